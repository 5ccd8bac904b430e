#pragma once

// Converting an answer file to the other split of the test's questions: every response, key
// and "？" flag keeps its question number. A conversion that would lose a choice (a "D" on a
// question that is three-choice in the target split) is refused.

#include "model/TestFormat.h"

#include <array>
#include <QByteArray>
#include <QList>

// The page strings of a file by kind: answers, key, checks (TInfoKind's order).
using TFileStrings = std::array<TPageStrings, 3>;

// The questions (by number) that would lose a choice in the target split: those whose response
// or key names a choice that the target's page of that question does not have. Empty when the
// conversion is lossless.
QList<int> ConversionLosses(const TTestFormat &source, const TFileStrings &strings, const TTestFormat &target);

// An answer file's bytes in the target split, and its strings there.
struct TConverted {
    QByteArray Content;
    TFileStrings Strings;
};
// Converts the bytes of a file in the source split, whose strings are given; the conversion must
// be lossless. A string the file already holds keeps its bytes (quotes, blanks), and converting
// the result back gives the file's bytes again (a "ConversionGaps" line records what the strings
// alone cannot tell).
TConverted ConvertContent(const QByteArray &content, const TTestFormat &source, const TFileStrings &strings,
                          const TTestFormat &target);
