/*
 * Reads single questions out of stored page strings and counts a page for the overall results.
 * CountAnswered trims both strings first, so its positions start at the first character kept, and
 * then passes each one through StoredChoice. ReadableString instead keeps the length and replaces
 * characters in place.
 */
#include "model/PageStrings.h"

QChar StoredChoice(const QString &stored, int position, int choiceCount)
{
    if (position < 1 || position > stored.size())
        return QLatin1Char('0');
    const QChar c = stored[position - 1];
    // With a choiceCount of 4 the upper bound is '5', itself excluded, so '1' to '4' pass and the
    // rest becomes '0'.
    return c >= QLatin1Char('1') && c.unicode() < QLatin1Char('1').unicode() + choiceCount ? c : QLatin1Char('0');
}

bool StoredFlag(const QString &checks, int position)
{
    return position >= 1 && position <= checks.size() && checks[position - 1] == QLatin1Char('1');
}

QString TrimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

bool KeyCoversAnswers(const QString &answers, const QString &key)
{
    return TrimControls(key).size() >= TrimControls(answers).size();
}

TPageTally CountAnswered(const QString &answers, const QString &key, const TTestFormat &format, TPartPage page)
{
    TPageTally tally;
    const QString trimmedAnswers = TrimControls(answers);
    if (trimmedAnswers.isEmpty())
        return tally;
    const QString trimmedKey = TrimControls(key);
    const bool keyComplete = KeyCoversAnswers(answers, key);
    const int questions = static_cast<int>(qMin<qsizetype>(trimmedAnswers.size(), format.QuestionCount(page)));
    for (int position = 1; position <= questions; ++position) {
        const QChar response = StoredChoice(trimmedAnswers, position, format.ChoiceCount(page));
        if (response == QLatin1Char('0'))
            continue;
        ++tally.Answered;
        // keyComplete also guards the index: the trimmed key is then at least as long as the
        // trimmed answers, which bound the loop.
        if (keyComplete && trimmedKey[position - 1] == response)
            ++tally.Correct;
    }
    return tally;
}

QString ReadableString(QString text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    for (qsizetype i = 0; i < text.size() && blank(text[i]); ++i)
        text[i] = QLatin1Char('0');
    for (qsizetype i = text.size() - 1; i >= 0 && blank(text[i]); --i)
        text[i] = QLatin1Char('0');
    // Replacing the opening quote is enough to break the pair, and the length stays: "12" in
    // quotes becomes 012 and a closing quote.
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        text[0] = QLatin1Char('0');
    return text;
}
