#pragma once

// A key pasted as text in scoring mode: a run of choices ("ABCD…", "1234…", blanks and commas
// between them or not) that fills the keys from the cursor's question on, or a numbered list
// ("101. B 102. D", "1) a", "問3 C") that names its questions. Reading the text and planning what
// it writes are free of the sheet: nothing is written here.

#include "model/TestFormat.h"

#include <QList>
#include <QString>

struct TPastedChoice {
    int Question = 0; // numbered lists: the number given; runs: 0, the next question
    int Choice = 0;   // 1 to 4 (A to D)
};

struct TKeyPasteReading {
    QList<TPastedChoice> Choices;
    bool Numbered = false;
    // The first piece that is no choice (or, in a run, a digit among letters or a letter among
    // digits); empty when the text was read whole.
    QString Junk;
    bool Read() const { return Junk.isEmpty() && !Choices.isEmpty(); }
};

TKeyPasteReading ReadKeyPaste(const QString &text);

struct TKeyPasteItem {
    int Question = 0;
    int Choice = 0;
    bool operator==(const TKeyPasteItem &) const = default;
};

struct TKeyPastePlan {
    QList<TKeyPasteItem> Keys;    // what the paste writes, by question
    QList<TKeyPasteItem> Refused; // a choice its question does not have (a D in a three-choice part)
    int Outside = 0;              // choices past question 200, or numbers outside 1 to 200
    QList<int> Repeated;          // questions a numbered list names twice: the paste is refused
};

// What the reading writes from question fromQuestion (1 to 200) on, in the format's split.
TKeyPastePlan PlanKeyPaste(const TTestFormat &format, const TKeyPasteReading &reading, int fromQuestion);

// The confirmation's text: which questions get which key, what is refused and why.
QString KeyPasteConfirmation(const TTestFormat &format, const TKeyPastePlan &plan);
// Why nothing can be pasted: the text read as no key, or a numbered list naming a question
// twice; empty when the plan has keys to write.
QString KeyPasteRefusal(const TTestFormat &format, const TKeyPasteReading &reading, const TKeyPastePlan &plan);
