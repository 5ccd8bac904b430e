#pragma once

// The overall results of one answer file, counted from its stored answer and key strings: each
// part (the two halves of Part 7 together), Listening (Parts 1 to 4), Reading (Parts 5 to 7)
// and the Total. The results window, the score history and its CSV all count through here, so
// a file shows the same figures wherever it is shown. Free of widgets.

#include "model/PageStrings.h"
#include "model/TestFormat.h"

#include <array>
#include <QString>

struct TResultTally {
    // Index 1 to 7 is the part; index 0 stays empty.
    std::array<TPageTally, PartCount + 1> Parts;
    TPageTally Listening;
    TPageTally Reading;
    TPageTally Total;
    // Index 1 to 7: some page of the part has answers and a key that covers them, so its
    // correct count means something (without a key nothing counts as correct).
    std::array<bool, PartCount + 1> Keyed{};
    // Index 1 to 7: every page of the part has a key for each of its questions, so its correct
    // count is the test's, an unanswered question counting as wrong.
    std::array<bool, PartCount + 1> KeyWhole{};

    // Some part has answers and their key: the file has been scored at least in part.
    bool Graded() const;
};

TResultTally TallyResults(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &keys);
