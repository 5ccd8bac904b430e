#pragma once

// A retry of some of a file's questions: the learner picks groups (wrong, flagged, unanswered)
// in some parts or all, and answers those questions again on the sheet without seeing the
// first answers. The first attempt's strings are never touched: the retry lives in an answer
// file key of its own ("Retry"), one character per question number (so that a conversion to the
// other split keeps it): '-' not retried, '0' retried and not answered yet, '1'–'4' the retry's
// answer. A value that does not read back whole is treated as absent, never half-used.

#include "model/PageScoring.h"
#include "model/TestFormat.h"

#include <array>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class TRetryGroup { Wrong, Flagged, Unanswered };
inline constexpr int RetryGroupCount = 3;

// What the learner ticked: groups, and parts (index 1 to 7; index 0 unused).
struct TRetryChoice {
    std::array<bool, RetryGroupCount> Groups{};
    std::array<bool, PartCount + 1> Parts{};

    void SetGroup(TRetryGroup group, bool on = true) { Groups[static_cast<int>(group)] = on; }
    bool Group(TRetryGroup group) const { return Groups[static_cast<int>(group)]; }
    void SetAllParts(bool on = true)
    {
        Parts.fill(on);
        Parts[0] = false;
    }
};

// One part's figures: the first attempt's graded questions and correct ones (as the results
// count them), the questions retried, those answered on retry and those right on retry.
struct TRetryPartTally {
    int FirstGraded = 0;
    int FirstCorrect = 0;
    int Retried = 0;
    int Answered = 0;
    int Right = 0;

    TRetryPartTally &operator+=(const TRetryPartTally &other);
};

struct TRetryTally {
    // Index 1 to 7 is the part; index 0 stays empty.
    std::array<TRetryPartTally, PartCount + 1> Parts;
    TRetryPartTally Total;
};

class TRetry {
public:
    TRetry() { FState.fill('-'); }

    // The questions of the ticked groups in the ticked parts, graded as the sheet grades them:
    // wrong (a response that differs from the key), flagged ("？"), unanswered (no response).
    static TRetry Select(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &checks,
                         const TPageStrings &keys, const TRetryChoice &choice);

    bool IsEmpty() const { return Questions().isEmpty(); }
    // Question numbers 1 to 200.
    bool Includes(int number) const;
    QList<int> Questions() const;
    // The retry's answer: '0' for none (and for a question not retried).
    QChar Answer(int number) const;
    void SetAnswer(int number, QChar choice);

    // The page's string as the sheet reads answers: each retried question's retry answer, '0'
    // elsewhere. A choice the page's question cannot take reads as none.
    QString PageAnswers(const TTestFormat &format, TPartPage page) const;
    // Takes the sheet's string for the page: only retried questions change.
    void TakePage(const TTestFormat &format, TPartPage page, const QString &answers);
    // Some question of the page is retried.
    bool OnPage(const TTestFormat &format, TPartPage page) const;

    // Per part, against the file's first answers and keys.
    TRetryTally Tally(const TTestFormat &format, const TPageStrings &answers, const TPageStrings &keys) const;

    // The answer file's value, and back: nullopt when the value is not whole (wrong length, a
    // character other than '-' and '0'–'4', or no question retried).
    QByteArray ToValue() const;
    static std::optional<TRetry> FromValue(const QByteArray &value);

    bool operator==(const TRetry &other) const = default;

private:
    std::array<char, TotalQuestions> FState;
};

// "初回 8/10 正解　解き直し 2 問　解き直しで正解 1 問", as the windows and the print-out show a part.
QString RetryPartText(const TRetryPartTally &tally);
// The lines of the retry's figures under their heading: one per part with retried questions, and the total.
QStringList RetryLines(const TRetryTally &tally);
// The caption of a group, as the retry's dialog offers it.
QString RetryGroupCaption(TRetryGroup group);
// What a screen reader says of a question on the retry's sheet: "問35 回答 D 解き直し", or
// "問12 解き直しの対象外" for one the retry leaves out.
QString RetryQuestionStatus(int number, bool retried, QChar response);
