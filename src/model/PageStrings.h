#pragma once

// How the windows read the strings stored for a page. The program writes one character per
// question, "0" to the page's last choice digit; a hand-edited or damaged file may hold
// anything, and is read without failing and without touching questions outside the page.

#include "model/TestFormat.h"

#include <cstdint>
#include <QString>

// The choice stored for the question at position (1-based): '1' to the page's last choice,
// or '0' for none: a "0", a character past the string's end, or one that names no choice.
QChar StoredChoice(const QString &stored, int position, int choiceCount);

// The question at position is flagged: its check character is "1".
bool StoredFlag(const QString &checks, int position);

// Every character of code 32 or below goes at both ends, as the original's Trim did.
QString TrimControls(const QString &text);

// The string with each character that names nothing and stands where reading a value drops it (a
// blank at either end, a pair of quotes round it) written as '0', which names nothing either:
// written as a key's value, it reads back with every question in its place.
QString ReadableString(QString text);

struct TPageTally {
    std::uint16_t Answered = 0;
    std::uint16_t Correct = 0;
};

// The key (trimmed) is at least as long as the answers (trimmed): only then does a page's key
// count for the overall results.
bool KeyCoversAnswers(const QString &answers, const QString &key);

// The overall results' count of one page: answered questions, and those whose response equals
// the key. A key (trimmed) shorter than the answers (trimmed) is no key for the page: nothing
// on it counts as correct. Only the page's own questions and choices count.
TPageTally CountAnswered(const QString &answers, const QString &key, const TTestFormat &format, TPartPage page);
