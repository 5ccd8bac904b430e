/*
 * Adds up each page's counts into its part and its section, and the two sections into the Total.
 * The two flags work in opposite ways: KeyWhole starts true and one page with a short key clears
 * it, while Keyed starts false and one page with covered answers sets it.
 */
#include "model/ResultTally.h"

TResultTally TallyResults(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &keys)
{
    TResultTally tally;
    tally.KeyWhole.fill(true);
    tally.KeyWhole[0] = false;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        if (TrimControls(keys[page]).size() < format.QuestionCount(page))
            tally.KeyWhole[format.ResultsRow(page)] = false;
        const TPageTally counted = CountAnswered(answers[page], keys[page], format, page);
        // A reference, not a copy: both pages of Part 7 add to the same entry.
        TPageTally &part = tally.Parts[format.ResultsRow(page)];
        if (counted.Answered > 0 && KeyCoversAnswers(answers[page], keys[page]))
            tally.Keyed[format.ResultsRow(page)] = true;
        part.Answered += counted.Answered;
        part.Correct += counted.Correct;
        TPageTally &section = IsListeningPage(page) ? tally.Listening : tally.Reading;
        section.Answered += counted.Answered;
        section.Correct += counted.Correct;
    }
    tally.Total.Answered = tally.Listening.Answered + tally.Reading.Answered;
    tally.Total.Correct = tally.Listening.Correct + tally.Reading.Correct;
    return tally;
}

bool TResultTally::Graded() const
{
    for (int part = 1; part <= PartCount; ++part)
        if (Keyed[part])
            return true;
    return false;
}
