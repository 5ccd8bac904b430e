#pragma once

// The answer sheet's rules without the sheet: one page's responses, flags and keys, how a
// question is graded, the page's tally (the two halves of the last reading part counted
// together) and the strings saved for the page. The sheet shows what this says and saves
// what it builds; it keeps no scoring state of its own.

#include "model/TestFormat.h"

#include <QChar>
#include <QString>

// How one question stands: no key yet, a key but no response (neither right nor wrong), or
// the response equal to the key or not.
enum class TGrade { Ungraded, Unanswered, Correct, Wrong };

// '0' is no response or no key; any other character is a choice digit.
TGrade GradeResponse(QChar response, QChar key);

// What a question's mark label shows.
enum class TMark { None, Flag, Correct, Wrong };
// The mark of a question so graded and flagged: a grade replaces the flag; a keyed question
// without a response shows nothing.
TMark MarkOf(TGrade grade, bool flagged);
// The mark's text: "？", "○", "×", or empty for none.
QString MarkText(TMark mark);

// What a choice cell shows: nothing, the response, or the key (the key wins over the response).
enum class TCellState { Plain, Response, Key };

struct TScoreTally {
    int Correct = 0;
    int Wrong = 0;

    int Graded() const { return Correct + Wrong; }
    TScoreTally &operator+=(const TScoreTally &other)
    {
        Correct += other.Correct;
        Wrong += other.Wrong;
        return *this;
    }
};

class TPageScoring {
public:
    TPageScoring() = default;
    // Read tolerantly from the strings stored for the page: characters past the page's
    // questions are ignored, and anything but a choice of the page is no response (no key, no flag).
    TPageScoring(const TTestFormat &format, TPartPage page, const QString &answers, const QString &checks, const QString &keys);

    TPartPage Page() const { return FPage; }
    int QuestionCount() const { return static_cast<int>(FResponses.size()); }
    int ChoiceCount() const { return FFormat->ChoiceCount(FPage); }
    const TTestFormat &Format() const { return *FFormat; }

    // Positions are 1-based; outside the page every question is empty.
    QChar Response(int position) const;
    QChar Key(int position) const;
    bool Flagged(int position) const;
    TGrade Grade(int position) const;
    TMark Mark(int position) const;
    TCellState Cell(int position, int choice) const;

    // Questions with a response.
    int AnsweredCount() const;
    // This page's questions that have both a key and a response.
    TScoreTally Tally() const;

    // Each returns whether the page changed. A click replaces a response or key but never
    // withdraws it; the keyboard's 0, Delete and Backspace withdraw it (Clear*). A position or
    // choice outside the page changes nothing.
    bool SelectResponse(int position, int choice);
    bool SelectKey(int position, int choice);
    bool ClearResponse(int position);
    bool ClearKey(int position);
    bool ToggleFlag(int position);

    // The first question without a response (or, when keys, without a key); 1 when there is none.
    int FirstOpen(bool keys) const;

    // The strings to save: one character per question of the page, "0" for none.
    const QString &AnswerString() const { return FResponses; }
    const QString &CheckString() const { return FFlags; }
    const QString &KeyString() const { return FKeys; }

private:
    bool OnPage(int position) const { return position >= 1 && position <= QuestionCount(); }
    bool IsChoice(int choice) const { return choice >= 1 && choice <= ChoiceCount(); }

    const TTestFormat *FFormat = &TTestFormat::Classic();
    TPartPage FPage = 0;
    QString FResponses;
    QString FKeys;
    QString FFlags; // '1' flagged, '0' not
};

// The tally the sheet shows for a page: its own questions, and on either half of the last
// reading part the other half's stored answers and keys too, by the same rule.
TScoreTally SheetTally(const TPageScoring &shown, const QString &otherAnswers, const QString &otherKeys);

// What "Clear" stores for a page: no response, flag or key on any of its questions.
QString ClearedPageString(const TTestFormat &format, TPartPage page);
