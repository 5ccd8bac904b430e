/*
 * Sorts a file's questions into groups to look at again, and puts those groups into words.
 * ReviewFile does the sorting once, part by part; ReviewLines turns its result into typed lines,
 * and ReviewText lays these out as plain text. Whether a part has any key decides which groups are
 * listed and whether a note stands above them. The status texts describe a single question and
 * share their wording with the retry's sheet.
 */
#include "model/Review.h"

#include "model/PageStrings.h"
#include <QCoreApplication>

namespace {
const QChar None = QLatin1Char('0');

QString ChoiceText(QChar choice)
{
    return choice == None ? QCoreApplication::translate("TReview", "なし") : ChoiceLetter(choice.digitValue());
}

} // namespace

// One keyed question anywhere is enough; ReviewLines opens with its notice only when there is
// none.
bool TFileReview::Keyed() const
{
    for (const TReviewPart &part : Parts) {
        if (part.KeyedCount > 0)
            return true;
    }
    return false;
}

// Counts one group over all parts. Adding the counts of several groups would count some questions
// twice, as one question can be in more than one.
int TFileReview::Count(TReviewGroup group) const
{
    int count = 0;
    for (const TReviewPart &part : Parts)
        count += static_cast<int>(part.Group(group).size());
    return count;
}

TFileReview ReviewFile(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &checks,
                       const TPageStrings &keys)
{
    TFileReview review;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const TPageScoring scoring(format, page, answers[page], checks[page], keys[page]);
        const int part = format.ResultsRow(page);
        TReviewPart &target = review.Parts[part];
        // Added to, not set, because the two pages of Part 7 share one entry.
        target.QuestionCount += scoring.QuestionCount();
        for (int position = 1; position <= scoring.QuestionCount(); ++position) {
            TReviewQuestion question;
            question.Number = format.QuestionOffset(page) + position;
            question.Page = page;
            question.Position = position;
            question.Response = scoring.Response(position);
            question.Key = scoring.Key(position);
            question.Flagged = scoring.Flagged(position);
            question.Grade = scoring.Grade(position);
            // Counts the keys present, answered or not, so a part with a key but no answers still
            // lists its graded groups.
            if (question.Key != None)
                ++target.KeyedCount;
            // Each list takes its own copy of the question, so every field must be filled in
            // before the first call.
            const auto add = [&target, &question](TReviewGroup group) { target.Groups[static_cast<int>(group)] << question; };
            if (question.Grade == TGrade::Wrong)
                add(TReviewGroup::Wrong);
            // A flagged wrong answer goes both here and into Wrong above: the flagged groups split
            // the flagged questions by grade and take nothing away from the others.
            if (question.Flagged) {
                if (question.Grade == TGrade::Correct)
                    add(TReviewGroup::FlaggedCorrect);
                else if (question.Grade == TGrade::Wrong)
                    add(TReviewGroup::FlaggedWrong);
                else if (question.Grade == TGrade::Ungraded)
                    add(TReviewGroup::FlaggedUnkeyed);
            }
            // Tested apart from grade and flag, so a question without a response is listed whether
            // or not its key is entered.
            if (question.Response == None)
                add(TReviewGroup::Unanswered);
        }
    }
    return review;
}

QString ReviewGroupCaption(TReviewGroup group)
{
    switch (group) {
    case TReviewGroup::Wrong:
        return QCoreApplication::translate("TReview", "不正解");
    case TReviewGroup::FlaggedCorrect:
        return QCoreApplication::translate("TReview", "？付きで正解");
    case TReviewGroup::FlaggedWrong:
        return QCoreApplication::translate("TReview", "？付きで不正解");
    case TReviewGroup::FlaggedUnkeyed:
        return QCoreApplication::translate("TReview", "？付きで正解未入力");
    case TReviewGroup::Unanswered:
        return QCoreApplication::translate("TReview", "未回答");
    }
    return QString();
}

QString QuestionStatusText(int number, QChar response, QChar key, bool flagged, bool withKey)
{
    // With withKey off the key is hidden from the mark as well as from the wording; a mark graded
    // with the real key would give the result away.
    const QChar shownKey = withKey ? key : None;
    QString text =
        shownKey != None
            ? QCoreApplication::translate("TReview", "問%1 回答 %2 正解 %3")
                  .arg(QString::number(number), ChoiceText(response), ChoiceText(shownKey))
            : QCoreApplication::translate("TReview", "問%1 回答 %2").arg(QString::number(number), ChoiceText(response));
    // The sheet's own mark.
    const TMark mark = MarkOf(GradeResponse(response, shownKey), flagged);
    // Without a mark the text stays as it is, with no space left at its end.
    if (mark != TMark::None)
        text =
            QCoreApplication::translate("TReview", "%1 %2", "a question's state and the sheet's mark").arg(text, MarkText(mark));
    return text;
}

// Passes withKey as true, so this form tells the right answer wherever one is entered; it suits
// the review, not a sheet still being answered.
QString QuestionStatusText(const TReviewQuestion &question)
{
    QString text = QuestionStatusText(question.Number, question.Response, question.Key, question.Flagged, true);
    // The review names the flag even where the sheet shows the grade in its place.
    if (question.Flagged && question.Grade != TGrade::Ungraded)
        text = QCoreApplication::translate("TReview", "%1 ？", "a question's state; the question is flagged").arg(text);
    return text;
}

QList<TReviewGroup> ReviewGroupsShown(const TReviewPart &part)
{
    // Without a single key nothing in the part can be graded, so the three groups that need a
    // grade would only be empty.
    if (part.KeyedCount == 0)
        return {TReviewGroup::FlaggedUnkeyed, TReviewGroup::Unanswered};
    // FlaggedUnkeyed stays in the list, as a part may have keys for only some of its questions.
    return {TReviewGroup::Wrong, TReviewGroup::FlaggedCorrect, TReviewGroup::FlaggedWrong, TReviewGroup::FlaggedUnkeyed,
            TReviewGroup::Unanswered};
}

QString ReviewNumbersText(const QList<TReviewQuestion> &questions)
{
    // A word stands for an empty group, so its line does not end in a blank.
    if (questions.isEmpty())
        return QCoreApplication::translate("TReview", "なし");
    QList<int> numbers;
    numbers.reserve(questions.size());
    for (const TReviewQuestion &question : questions)
        numbers << question.Number;
    return QuestionNumbersText(numbers);
}

QString UnkeyedPartNote()
{
    return QCoreApplication::translate("TReview", "正解が未入力です（採点には正解の入力が必要です）");
}

// The order is fixed: the notice if no key exists at all, then for each part its heading, its note
// and its groups. A reader of the list can tell which part a group belongs to only by the Part
// line before it.
QList<TReviewLine> ReviewLines(const TFileReview &review)
{
    using TKind = TReviewLine::TKind;
    QList<TReviewLine> lines;
    if (!review.Keyed())
        lines.append(
            {TKind::Notice,
             QCoreApplication::translate("TReview", "正解が入力されていないため、採点の結果（不正解など）はまだありません。"),
             {}});
    for (int part = 1; part <= PartCount; ++part) {
        const TReviewPart &reviewPart = review.Parts[part];
        lines.append({TKind::Part,
                      QCoreApplication::translate("TReview", "Part %1（%2 問）").arg(part).arg(reviewPart.QuestionCount),
                      {}});
        if (reviewPart.KeyedCount == 0)
            lines.append({TKind::PartNote, UnkeyedPartNote(), {}});
        // Empty groups get a line too, with a count of 0, so parts with a key all show the same
        // set.
        for (const TReviewGroup group : ReviewGroupsShown(reviewPart)) {
            const QList<TReviewQuestion> &questions = reviewPart.Group(group);
            lines.append({TKind::Group,
                          QCoreApplication::translate("TReview", "%1（%2）", "a group and its count")
                              .arg(ReviewGroupCaption(group))
                              .arg(questions.size()),
                          ReviewNumbersText(questions)});
        }
    }
    return lines;
}

QString ReviewText(const TFileReview &review, const QString &title, const TTestFormat &format)
{
    // Title and format name go in with one call, so a title that itself holds "%2" is left as
    // written.
    QString text = QCoreApplication::translate("TReview", "見直し：%1\n形式：%2\n").arg(title, format.Name());
    for (const TReviewLine &line : ReviewLines(review)) {
        switch (line.Kind) {
        case TReviewLine::TKind::Notice:
            text += line.Text + QLatin1Char('\n');
            break;
        case TReviewLine::TKind::Part:
            // The line break in front puts a blank line before each part; notes and groups are
            // indented by two spaces beneath it.
            text += QLatin1Char('\n') + line.Text + QLatin1Char('\n');
            break;
        case TReviewLine::TKind::PartNote:
            text += QStringLiteral("  ") + line.Text + QLatin1Char('\n');
            break;
        case TReviewLine::TKind::Group:
            text += QCoreApplication::translate("TReview", "  %1：%2\n", "a group and its question numbers")
                        .arg(line.Text, line.Numbers);
            break;
        }
    }
    return text;
}
