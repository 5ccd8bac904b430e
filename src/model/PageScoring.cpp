/*
 * Turns the stored strings of a page into three strings of equal length for responses, keys and
 * flags, and derives grades, marks, cell states and tallies from them on each call. Nothing graded
 * is cached, so a Select, Clear or ToggleFlag call shows in the next Grade, Mark or Tally. Those
 * edits keep the lengths and write only '0' or a valid digit, which is why the strings can be
 * saved as they are. SheetTally builds a second page object when the shown page has another half.
 */
#include "model/PageScoring.h"

#include "model/PageStrings.h"
#include <QCoreApplication>

namespace {
const QChar None = QLatin1Char('0');

QChar ChoiceDigit(int choice)
{
    return QChar(QLatin1Char(char('0' + choice)));
}
} // namespace

TGrade GradeResponse(QChar response, QChar key)
{
    // The order of the tests matters: a question without a key is ungraded even if it has a
    // response, and a missing response must leave before the comparison, where '0' against key '2'
    // would count as wrong.
    if (key == None)
        return TGrade::Ungraded;
    if (response == None)
        return TGrade::Unanswered;
    return response == key ? TGrade::Correct : TGrade::Wrong;
}

TMark MarkOf(TGrade grade, bool flagged)
{
    switch (grade) {
    case TGrade::Correct:
        return TMark::Correct;
    case TGrade::Wrong:
        return TMark::Wrong;
    case TGrade::Unanswered:
        return TMark::None;
    case TGrade::Ungraded:
        // Only an ungraded question leaves the switch, so the flag can show only while there is no
        // key.
        break;
    }
    return flagged ? TMark::Flag : TMark::None;
}

QString MarkText(TMark mark)
{
    switch (mark) {
    case TMark::Flag:
        return QCoreApplication::translate("TPageScoring", "？", "the mark of a flagged question");
    case TMark::Correct:
        return QCoreApplication::translate("TPageScoring", "○", "the mark of a right answer");
    case TMark::Wrong:
        return QCoreApplication::translate("TPageScoring", "×", "the mark of a wrong answer");
    case TMark::None:
        break;
    }
    return QString();
}

// Only the address of format is kept, so the format must outlive this object.
TPageScoring::TPageScoring(const TTestFormat &format, TPartPage page, const QString &answers, const QString &checks,
                           const QString &keys)
    : FFormat(&format), FPage(page)
{
    const int count = format.QuestionCount(page);
    const int choices = format.ChoiceCount(page);
    // The strings get their full length before the loop, because QuestionCount and OnPage take the
    // page's size from FResponses. A stored string that is too short thus leaves '0' in the
    // remaining places.
    FResponses = QString(count, None);
    FKeys = QString(count, None);
    FFlags = QString(count, None);
    for (int position = 1; position <= count; ++position) {
        FResponses[position - 1] = StoredChoice(answers, position, choices);
        FKeys[position - 1] = StoredChoice(keys, position, choices);
        if (StoredFlag(checks, position))
            FFlags[position - 1] = QLatin1Char('1');
    }
}

QChar TPageScoring::Response(int position) const
{
    return OnPage(position) ? FResponses[position - 1] : None;
}

QChar TPageScoring::Key(int position) const
{
    return OnPage(position) ? FKeys[position - 1] : None;
}

bool TPageScoring::Flagged(int position) const
{
    return OnPage(position) && FFlags[position - 1] == QLatin1Char('1');
}

TGrade TPageScoring::Grade(int position) const
{
    return GradeResponse(Response(position), Key(position));
}

TMark TPageScoring::Mark(int position) const
{
    return MarkOf(Grade(position), Flagged(position));
}

TCellState TPageScoring::Cell(int position, int choice) const
{
    const QChar digit = ChoiceDigit(choice);
    if (Key(position) == digit)
        return TCellState::Key;
    return Response(position) == digit ? TCellState::Response : TCellState::Plain;
}

int TPageScoring::AnsweredCount() const
{
    // Each character other than '0' is a response: "0230" gives 4 - 2 = 2.
    return static_cast<int>(QuestionCount() - FResponses.count(None));
}

TScoreTally TPageScoring::Tally() const
{
    TScoreTally tally;
    for (int position = 1; position <= QuestionCount(); ++position) {
        const TGrade grade = Grade(position);
        if (grade == TGrade::Correct)
            ++tally.Correct;
        else if (grade == TGrade::Wrong)
            ++tally.Wrong;
    }
    return tally;
}

bool TPageScoring::SelectResponse(int position, int choice)
{
    // OnPage stands first because it guards the index in the last test. Choosing the digit already
    // held returns false, so the caller sees no change.
    if (!OnPage(position) || !IsChoice(choice) || FResponses[position - 1] == ChoiceDigit(choice))
        return false;
    FResponses[position - 1] = ChoiceDigit(choice);
    return true;
}

bool TPageScoring::SelectKey(int position, int choice)
{
    if (!OnPage(position) || !IsChoice(choice) || FKeys[position - 1] == ChoiceDigit(choice))
        return false;
    FKeys[position - 1] = ChoiceDigit(choice);
    return true;
}

bool TPageScoring::ClearResponse(int position)
{
    if (!OnPage(position) || FResponses[position - 1] == None)
        return false;
    FResponses[position - 1] = None;
    return true;
}

bool TPageScoring::ClearKey(int position)
{
    if (!OnPage(position) || FKeys[position - 1] == None)
        return false;
    FKeys[position - 1] = None;
    return true;
}

int TPageScoring::FirstOpen(bool keys) const
{
    // The index found is 0-based and positions are 1-based: in "2010" the first '0' is at index 1,
    // so the result is 2.
    const qsizetype open = (keys ? FKeys : FResponses).indexOf(None);
    return open < 0 ? 1 : static_cast<int>(open) + 1;
}

bool TPageScoring::ToggleFlag(int position)
{
    if (!OnPage(position))
        return false;
    QChar &flag = FFlags[position - 1];
    flag = flag == None ? QLatin1Char('1') : None;
    return true;
}

TScoreTally SheetTally(const TPageScoring &shown, const QString &otherAnswers, const QString &otherKeys)
{
    TScoreTally tally = shown.Tally();
    // A page of 0 from OtherHalf ends the matter with the page's own tally. The other half is read
    // with the same format, and its flags are left empty because Tally doesn't look at them.
    if (const TPartPage other = OtherHalf(shown.Page()))
        tally += TPageScoring(shown.Format(), other, otherAnswers, QString(), otherKeys).Tally();
    return tally;
}

QString ClearedPageString(const TTestFormat &format, TPartPage page)
{
    return QString(format.QuestionCount(page), None);
}
