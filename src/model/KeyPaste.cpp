/*
 * Turns pasted text into answer keys by reading, planning and explaining. ReadKeyPaste tries the
 * text as a numbered list, then as a run of choices, and one unreadable piece discards the whole
 * reading. PlanKeyPaste sorts the choices read into keys, refused choices, repeats and a count out
 * of range. A repeat does not empty the plan's Keys, so KeyPasteRefusal has to be asked before
 * they are written.
 */
#include "model/KeyPaste.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

#include <algorithm>

namespace {
// What may stand between choices and list items: blanks, line ends and the usual punctuation.
bool IsSeparator(QChar c)
{
    static const QString marks = QStringLiteral(",;/|.・、。，");
    return c.isSpace() || marks.contains(c);
}

// Only capitals count, which ReadKeyPaste ensures by raising the case first. 0 means no choice, so
// callers can test the result as a flag.
int LetterChoice(QChar c)
{
    return c >= u'A' && c <= u'D' ? c.unicode() - u'A' + 1 : 0;
}

int DigitChoice(QChar c)
{
    return c >= u'1' && c <= u'4' ? c.unicode() - u'0' : 0;
}

// The piece of text around i, from the separator before it to the one after, as a message
// names it.
QString PieceAt(const QString &text, qsizetype i)
{
    while (i > 0 && !IsSeparator(text[i - 1]))
        --i;
    qsizetype end = i;
    while (end < text.size() && !IsSeparator(text[end]) && end - i < 10)
        ++end;
    // At least one character comes back, even when i itself stands on a separator.
    return text.mid(i, std::max<qsizetype>(end - i, 1));
}

// The piece of the text between items that is to blame: the first that is not a bare number
// ("102. X": the X), else the first.
QString GapPiece(const QString &text, qsizetype from, qsizetype to)
{
    static const QRegularExpression number(QStringLiteral("^[(\\[]?\\d+[)\\]:\\-]?$"));
    QString first;
    for (qsizetype i = from; i < to; ++i) {
        if (IsSeparator(text[i]))
            continue;
        // PieceAt looks back past from, so a mark stuck to the item before is reported with it:
        // after "101. B)" the piece is "B)", not ")".
        const QString piece = PieceAt(text, i);
        if (!number.match(piece).hasMatch())
            return piece;
        if (first.isEmpty())
            first = piece;
        while (i < to && !IsSeparator(text[i]))
            ++i;
    }
    return first;
}

// No value means that no item matched, and the caller may try a run. A reading with Junk set means
// a list with a bad piece, which is not tried again as a run.
std::optional<TKeyPasteReading> ReadNumbered(const QString &text)
{
    // A number (after "Q", "No." or "問", in brackets or not), then a letter, or a digit after a
    // mark that says the number has ended: "101. B", "(3) c", "問12：D", "7) 2". A digit after a
    // blank alone would make "1 2 3 4" a list.
    static const QRegularExpression item(QStringLiteral(
        "(?<![0-9A-Z])(?:Q|NO\\.?|問)?\\s*[(\\[]?\\s*(\\d{1,3})\\s*(?:[.)\\]:\\-]\\s*([A-D1-4])|\\s*([A-D]))(?![0-9A-Z])"));
    TKeyPasteReading reading;
    reading.Numbered = true;
    qsizetype at = 0;
    QRegularExpressionMatchIterator matches = item.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Only separators may stand between two items. The first offending piece is kept, since
        // later gaps are not looked at once Junk is set.
        if (reading.Junk.isEmpty())
            reading.Junk = GapPiece(text, at, match.capturedStart());
        at = match.capturedEnd();
        // The second group holds a choice after a closing mark ("101. B"), the third a letter
        // without one ("問3 C"); one of them is filled in each match.
        const QString choice = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
        const int value = LetterChoice(choice[0]) ? LetterChoice(choice[0]) : DigitChoice(choice[0]);
        reading.Choices.append({match.captured(1).toInt(), value});
    }
    // Not a list at all: read as a run of choices.
    if (reading.Choices.isEmpty())
        return std::nullopt;
    if (reading.Junk.isEmpty())
        reading.Junk = GapPiece(text, at, text.size());
    // Dropping the choices keeps a half-read list from being taken for a whole one.
    if (!reading.Junk.isEmpty())
        reading.Choices.clear();
    return reading;
}

TKeyPasteReading ReadRun(const QString &text)
{
    TKeyPasteReading reading;
    bool letters = false, digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsSeparator(c))
            continue;
        const int letter = LetterChoice(c), digit = DigitChoice(c);
        // A run sticks to the kind of its first choice. "A B 3" stops at the 3 with Junk "3";
        // "AB3" has no separators, so Junk is "AB3".
        if ((letter && digits) || (digit && letters) || (!letter && !digit)) {
            reading.Choices.clear();
            reading.Junk = PieceAt(text, i);
            return reading;
        }
        letters = letters || letter;
        digits = digits || digit;
        reading.Choices.append({0, letter ? letter : digit});
    }
    return reading;
}

QString QuestionList(const QList<int> &questions)
{
    QStringList texts;
    for (int q : questions)
        texts << QCoreApplication::translate("TKeyPaste", "問%1").arg(q);
    return texts.join(QCoreApplication::translate("TKeyPaste", "、", "between the questions of a list"));
}
} // namespace

TKeyPasteReading ReadKeyPaste(const QString &pasted)
{
    // Full-width letters and digits as their ASCII forms, lower case as upper, one character for
    // one, so that a message names the piece as it was pasted.
    QString text = pasted.normalized(QString::NormalizationForm_KC);
    // Keeps the case as pasted. Raising the case below works in place, character by character, so
    // an offset in text is also valid in written.
    const QString written = text;
    for (QChar &c : text)
        c = c.toUpper();
    TKeyPasteReading reading;
    if (std::optional<TKeyPasteReading> numbered = ReadNumbered(text))
        reading = *numbered;
    else
        reading = ReadRun(text);
    // For "1. b 2. xy" the Junk found is "XY", and the same stretch of written gives "xy" for the
    // message.
    if (!reading.Junk.isEmpty())
        reading.Junk = written.mid(text.indexOf(reading.Junk), reading.Junk.size());
    return reading;
}

TKeyPastePlan PlanKeyPaste(const TTestFormat &format, const TKeyPasteReading &reading, int fromQuestion)
{
    TKeyPastePlan plan;
    if (!reading.Read())
        return plan;
    QList<int> seen;
    for (qsizetype i = 0; i < reading.Choices.size(); ++i) {
        const TPastedChoice &pasted = reading.Choices[i];
        // A run counts up from fromQuestion: "ABCD" from question 199 gives 199 and 200, and the
        // last two choices are counted in Outside.
        const int question = reading.Numbered ? pasted.Question : fromQuestion + int(i);
        // Tested before PlaceOf is called, so the format is asked only about questions in range.
        if (question < 1 || question > TotalQuestions) {
            ++plan.Outside;
            continue;
        }
        // The first choice for a question stays in the plan and later ones are only noted, once
        // per question. A run cannot get here, as its numbers keep rising.
        if (seen.contains(question)) {
            if (!plan.Repeated.contains(question))
                plan.Repeated.append(question);
            continue;
        }
        seen.append(question);
        const TTestFormat::TPlace place = format.PlaceOf(question);
        // A D is 4, so it is refused where the page has 3 choices.
        if (pasted.Choice > format.ChoiceCount(place.Page))
            plan.Refused.append({question, pasted.Choice});
        else
            plan.Keys.append({question, pasted.Choice});
    }
    const auto byQuestion = [](const TKeyPasteItem &a, const TKeyPasteItem &b) { return a.Question < b.Question; };
    // A list may be pasted in any order. Questions are unique within Keys and within Refused, so
    // no ties arise.
    std::sort(plan.Keys.begin(), plan.Keys.end(), byQuestion);
    std::sort(plan.Refused.begin(), plan.Refused.end(), byQuestion);
    std::sort(plan.Repeated.begin(), plan.Repeated.end());
    return plan;
}

QString KeyPasteRefusal(const TTestFormat &format, const TKeyPasteReading &reading, const TKeyPastePlan &plan)
{
    // Comes before the test for no choices: a reading with Junk has its choices cleared, and would
    // otherwise get the less exact message.
    if (!reading.Junk.isEmpty())
        return QCoreApplication::translate(
                   "TKeyPaste", "貼り付けた文字を正解として読めません。「%1」は選択肢（A〜D または 1〜4）ではありません。\n"
                                "正解は何も変更していません。")
            .arg(reading.Junk);
    if (reading.Choices.isEmpty())
        return QCoreApplication::translate("TKeyPaste",
                                           "貼り付けた文字に正解（A〜D または 1〜4）がありません。正解は何も変更していません。");
    if (!plan.Repeated.isEmpty())
        return QCoreApplication::translate("TKeyPaste",
                                           "貼り付けた一覧には、同じ問題番号が2回以上あります: %1\n正解は何も変更していません。")
            .arg(QuestionList(plan.Repeated));
    // The reading has choices and none is repeated, so two empty lists mean that all of them were
    // counted in Outside.
    if (plan.Keys.isEmpty() && plan.Refused.isEmpty())
        return QCoreApplication::translate(
            "TKeyPaste", "貼り付けた正解の問題番号が 1〜200 の外にあるため、入れられません。正解は何も変更していません。");
    // The plan passed on holds the refused choices alone, so the confirmation's text shrinks to
    // the lines that give the reasons.
    if (plan.Keys.isEmpty())
        return QCoreApplication::translate("TKeyPaste",
                                           "貼り付けた正解はどれも、その問題にない選択肢です:\n%1\n正解は何も変更していません。")
            .arg(KeyPasteConfirmation(format, TKeyPastePlan{{}, plan.Refused, 0, {}}).trimmed());
    // Some refused or outside choices do not stop the paste while there are keys to write;
    // KeyPasteConfirmation lists them.
    return {};
}

QString KeyPasteConfirmation(const TTestFormat &format, const TKeyPastePlan &plan)
{
    QStringList lines;
    if (!plan.Keys.isEmpty()) {
        lines << QCoreApplication::translate("TKeyPaste", "次の %1 問に正解を入れます（入っている正解は置き換えます）。")
                     .arg(plan.Keys.size());
        QStringList row;
        for (const TKeyPasteItem &item : plan.Keys) {
            row << QCoreApplication::translate("TKeyPaste", "問%1 %2").arg(item.Question).arg(ChoiceLetter(item.Choice));
            // Eight questions to a line: 20 keys make lines of 8, 8 and 4. The rest is added after
            // the loop, and with 16 keys no empty line follows.
            if (row.size() == 8) {
                lines << row.join(QCoreApplication::translate("TKeyPaste", "　", "between the questions of a line"));
                row.clear();
            }
        }
        if (!row.isEmpty())
            lines << row.join(QCoreApplication::translate("TKeyPaste", "　", "between the questions of a line"));
    }
    for (const TKeyPasteItem &item : plan.Refused)
        lines << QCoreApplication::translate("TKeyPaste",
                                             "問%1 には選択肢 %2 がないため入れません（この問題の選択肢は A〜%3 です）。")
                     .arg(item.Question)
                     .arg(ChoiceLetter(item.Choice), ChoiceLetter(format.ChoiceCount(format.PlaceOf(item.Question).Page)));
    if (plan.Outside > 0)
        lines << QCoreApplication::translate("TKeyPaste", "問200 を超える分と 1〜200 の外の番号、%1 個は入れません。")
                     .arg(plan.Outside);
    return lines.join(QLatin1Char('\n'));
}
