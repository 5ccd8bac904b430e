/*
 * Keeps a retry as one character per question and works out its figures. Select marks the
 * questions, TakePage stores what the sheet holds for them, and PageAnswers gives it back in the
 * sheet's form. Tally grades the first answers and the retry's against the same keys, and ToValue
 * and FromValue carry the characters to the answer file and back. Nearly all access goes through
 * Includes, which guards both the range and the mark.
 */
#include "model/Retry.h"

#include "model/PageStrings.h"
#include "model/Review.h"

#include <QCoreApplication>

namespace {
const QChar None = QLatin1Char('0');
// The constructor in the header fills the array with this same character; the two must change
// together.
constexpr char NotRetried = '-';
} // namespace

// The Total is built with this, so a figure added to the struct must be added here too.
TRetryPartTally &TRetryPartTally::operator+=(const TRetryPartTally &other)
{
    FirstGraded += other.FirstGraded;
    FirstCorrect += other.FirstCorrect;
    Retried += other.Retried;
    Answered += other.Answered;
    Right += other.Right;
    return *this;
}

TRetry TRetry::Select(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &checks,
                      const TPageStrings &keys, const TRetryChoice &choice)
{
    TRetry retry;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        if (!choice.Parts[format.ResultsRow(page)])
            continue;
        const TPageScoring scoring(format, page, answers[page], checks[page], keys[page]);
        for (int position = 1; position <= scoring.QuestionCount(); ++position) {
            // The groups overlap, since a question can be both wrong and flagged. One condition
            // joined by "or" marks it once.
            const bool picked = (choice.Group(TRetryGroup::Wrong) && scoring.Grade(position) == TGrade::Wrong) ||
                                (choice.Group(TRetryGroup::Flagged) && scoring.Flagged(position)) ||
                                (choice.Group(TRetryGroup::Unanswered) && scoring.Response(position) == None);
            // Question numbers start at 1 and the array at 0: with an offset of 100, position 1 is
            // question 101, kept at index 100.
            if (picked)
                retry.FState[format.QuestionOffset(page) + position - 1] = '0';
        }
    }
    return retry;
}

// The range is tested before the array is read, so callers may pass any number.
bool TRetry::Includes(int number) const
{
    return number >= 1 && number <= TotalQuestions && FState[number - 1] != NotRetried;
}

QList<int> TRetry::Questions() const
{
    QList<int> numbers;
    for (int number = 1; number <= TotalQuestions; ++number)
        if (Includes(number))
            numbers << number;
    return numbers;
}

QChar TRetry::Answer(int number) const
{
    return Includes(number) ? QLatin1Char(FState[number - 1]) : None;
}

// '0' is accepted and clears an earlier answer. A question outside the retry or any other
// character is ignored without notice.
void TRetry::SetAnswer(int number, QChar choice)
{
    if (Includes(number) && choice >= QLatin1Char('0') && choice <= QLatin1Char('4'))
        FState[number - 1] = choice.toLatin1();
}

bool TRetry::OnPage(const TTestFormat &format, TPartPage page) const
{
    for (int position = 1; position <= format.QuestionCount(page); ++position)
        if (Includes(format.QuestionOffset(page) + position))
            return true;
    return false;
}

QString TRetry::PageAnswers(const TTestFormat &format, TPartPage page) const
{
    const int count = format.QuestionCount(page);
    QString answers(count, None);
    for (int position = 1; position <= count; ++position) {
        const QChar answer = Answer(format.QuestionOffset(page) + position);
        // On a page with three choices a stored '4' is given out as '0', though the stored
        // character itself stays.
        if (answer.digitValue() <= format.ChoiceCount(page))
            answers[position - 1] = answer;
    }
    return answers;
}

// Every question of the page is offered, and SetAnswer drops those not retried.
void TRetry::TakePage(const TTestFormat &format, TPartPage page, const QString &answers)
{
    for (int position = 1; position <= format.QuestionCount(page); ++position)
        SetAnswer(format.QuestionOffset(page) + position, StoredChoice(answers, position, format.ChoiceCount(page)));
}

TRetryTally TRetry::Tally(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &keys) const
{
    TRetryTally tally;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        // Both scorings get an empty string of checks, as flags have no part in these figures.
        const TPageScoring first(format, page, answers[page], QString(), keys[page]);
        const TPageScoring again(format, page, PageAnswers(format, page), QString(), keys[page]);
        TRetryPartTally &part = tally.Parts[format.ResultsRow(page)];
        for (int position = 1; position <= first.QuestionCount(); ++position) {
            const TGrade grade = first.Grade(position);
            if (grade == TGrade::Correct || grade == TGrade::Wrong)
                ++part.FirstGraded;
            if (grade == TGrade::Correct)
                ++part.FirstCorrect;
            // The first attempt's figures above count the whole page; those below only the retried
            // questions. The order of this test therefore matters.
            if (!Includes(format.QuestionOffset(page) + position))
                continue;
            ++part.Retried;
            if (again.Response(position) != None)
                ++part.Answered;
            if (again.Grade(position) == TGrade::Correct)
                ++part.Right;
        }
    }
    for (int part = 1; part <= PartCount; ++part)
        tally.Total += tally.Parts[part];
    return tally;
}

// An empty retry gives an empty value, which FromValue reads as absent; any other gives exactly
// one character per question.
QByteArray TRetry::ToValue() const
{
    return IsEmpty() ? QByteArray() : QByteArray(FState.data(), TotalQuestions);
}

std::optional<TRetry> TRetry::FromValue(const QByteArray &value)
{
    if (value.size() != TotalQuestions)
        return std::nullopt;
    TRetry retry;
    for (int i = 0; i < TotalQuestions; ++i) {
        const char c = value[i];
        if (c != NotRetried && (c < '0' || c > '4'))
            return std::nullopt;
        retry.FState[i] = c;
    }
    // A value of nothing but '-' has the right length and characters, yet holds no retry, and
    // ToValue does not write one.
    if (retry.IsEmpty())
        return std::nullopt;
    return retry;
}

// Each arg call fills the lowest placeholder left, so the calls must follow the numbers in the
// text.
QString RetryPartText(const TRetryPartTally &tally)
{
    return QCoreApplication::translate("TRetry", "初回 %1/%2 正解　解き直し %3 問（回答 %4 問）　解き直しで正解 %5 問")
        .arg(tally.FirstCorrect)
        .arg(tally.FirstGraded)
        .arg(tally.Retried)
        .arg(tally.Answered)
        .arg(tally.Right);
}

// Parts without retried questions get no line, but their first-attempt figures are still in the
// total, which can thus exceed the sum of the lines shown.
QStringList RetryLines(const TRetryTally &tally)
{
    QStringList lines;
    for (int part = 1; part <= PartCount; ++part)
        if (tally.Parts[part].Retried > 0)
            lines << QCoreApplication::translate("TRetry", "Part %1：%2").arg(part).arg(RetryPartText(tally.Parts[part]));
    lines << QCoreApplication::translate("TRetry", "合計：%1").arg(RetryPartText(tally.Total));
    return lines;
}

QString RetryGroupCaption(TRetryGroup group)
{
    switch (group) {
    case TRetryGroup::Wrong:
        return QCoreApplication::translate("TRetry", "不正解の問題");
    case TRetryGroup::Flagged:
        return QCoreApplication::translate("TRetry", "？を付けた問題");
    case TRetryGroup::Unanswered:
        break;
    }
    return QCoreApplication::translate("TRetry", "未回答の問題");
}

QString RetryQuestionStatus(int number, bool retried, QChar response)
{
    if (!retried)
        return QCoreApplication::translate("TRetry", "問%1 解き直しの対象外").arg(number);
    // No key and no flag are passed on, so the spoken text does not give away the first attempt or
    // the right answer.
    return QCoreApplication::translate("TRetry", "%1 解き直し").arg(QuestionStatusText(number, response, None, false, false));
}
