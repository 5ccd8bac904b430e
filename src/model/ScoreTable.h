#pragma once

// A workbook's score table: for Listening and Reading, bands of the number correct (0 to 100),
// each with the low and high scaled score its publisher gives. The test scales its scores per
// form, so the program never computes one number: it reads the learner's count in the table
// and shows the band's range, labelled as an estimate, with the table's name.
//
// The program ships no table. The learner enters one (or pastes or imports it as CSV); it is
// kept in the answer files' folder as "<name>.kvzscore", the CSV it was exported as, written as
// one atomic replacement under the folder's lock. The name never ends in ".KVZ", so a table is
// never listed as an answer file. An answer file names its table in the "ScoreTable" key of
// [SETTING] (percent-encoded, ASCII only); a value that does not read back whole reads as none.

#include "model/ResultTally.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class TScoreSection { Listening = 0, Reading = 1 };

struct TScoreBand {
    TScoreSection Section = TScoreSection::Listening;
    int LowCount = 0;
    int HighCount = 0;
    int LowScore = 0;
    int HighScore = 0;
    bool operator==(const TScoreBand &) const = default;
};

struct TScoreRange {
    int Low = 0;
    int High = 0;
    bool operator==(const TScoreRange &) const = default;
};

// What a check of a table's rows found: nothing (Row 0, empty text), or the first wrong row
// (1-based, as entered) and what is wrong with it, as one sentence for the user.
struct TScoreTableProblem {
    int Row = 0;
    QString Text;
    bool Ok() const { return Text.isEmpty(); }
};

struct TScoreTable {
    QString Name;
    QList<TScoreBand> Bands; // as entered

    static constexpr int LowestScore = 5;
    static constexpr int HighestScore = 495;
    static constexpr int ScoreStep = 5;
    static constexpr int MaxCount = 100;
    static constexpr int MaxRows = 2 * (MaxCount + 1);
    static constexpr int MaxNameLength = 40;
    static constexpr qint64 MaxFileBytes = 64 * 1024;

    // Each section's bands together cover 0 to 100 exactly once, every score is within 5–495 in
    // steps of 5, each band's low score is at most its high one, and neither falls as the count
    // rises. The first row that breaks a rule is named.
    static TScoreTableProblem Check(const QList<TScoreBand> &bands);

    // The band's range for the count, clamped to 5–495; nullopt when no band holds it.
    std::optional<TScoreRange> Range(TScoreSection section, int correct) const;
};

// A name a table may have: 1 to 40 characters, no control character, no "/" or "\", not
// beginning with "." nor with or ending in a blank. Empty when it may; otherwise why not.
QString ScoreTableNameProblem(const QString &name);

// The CSV of a table: a heading row, then one row per band ("L" or "R", the counts and the
// scores), UTF-8, CR LF. What ParseScoreCsv reads back.
QByteArray ScoreTableCsv(const QList<TScoreBand> &bands);

// Rows of a CSV or of a pasted text (commas, tabs or semicolons; full-width digits and a
// heading row allowed; empty lines skipped). A row that cannot be read is a problem naming it.
struct TScoreParse {
    QList<TScoreBand> Bands;
    TScoreTableProblem Problem;
};
TScoreParse ParseScoreCsv(const QString &text);
// Rows already split into their five fields (the window's cells), no heading row.
TScoreParse ParseScoreRows(const QList<QStringList> &rows);

// The tables of a folder, by name; the path of one; reading and writing one. A file that is
// not a regular file, is larger than MaxFileBytes, is not UTF-8 or does not hold a valid table
// is no table: its problem says why.
inline constexpr char ScoreTableSuffix[] = ".kvzscore";
QString ScoreTablePath(const QString &folder, const QString &name);
QStringList ScoreTableNames(const QString &folder);
struct TScoreTableRead {
    std::optional<TScoreTable> Table;
    QString Problem;
};
// A table's or a CSV file's text: nullopt when it is no regular file, too large or not UTF-8.
std::optional<QString> ReadScoreText(const QString &path);
TScoreTableRead ReadScoreTable(const QString &folder, const QString &name);
// Writes the table (checked first: a table that is not valid throws EAppError naming the row)
// as one replacement under the folder's lock; a refused write throws EInOutError and leaves the
// old table as it was.
void SaveScoreTable(const QString &folder, const TScoreTable &table);

// The answer file's key: the table's name as the file's bytes hold it (empty when none or not
// whole), the bytes with it set (an empty name removes the key, leaving every other byte), and
// its save as one replacement under the folder's lock (false when the file is missing).
QString ReadScoreTableKey(const QByteArray &content);
QByteArray WithScoreTableKey(const QByteArray &content, const QString &name);
bool SaveScoreTableKey(const QString &answerFile, const QString &name);

// The estimate as every view shows it: "推定スコア（参考）" with the table's name and the
// Listening, Reading and Total ranges; never one number. A section is estimated only once all its
// parts are keyed; the total only when both are.
struct TScoreEstimate {
    QString TableName;
    bool HasTable = false;
    QString TableProblem; // the named table could not be read
    std::optional<TScoreRange> Listening, Reading, Total;
};
TScoreEstimate EstimateScore(const TResultTally &tally, const TScoreTableRead &table, const QString &name);
// The estimate of an answer file in its folder, from its tally.
TScoreEstimate EstimateScoreOf(const QString &answerFile, const QByteArray &content, const TResultTally &tally);
// "255〜340", or "—" for none.
QString ScoreRangeText(const std::optional<TScoreRange> &range);
// Two lines: the heading with the table's name, and the three ranges; without a table, what to
// do to get one.
QStringList EstimateLines(const TScoreEstimate &estimate);
// One line, for a list or a table cell.
QString EstimateLine(const TScoreEstimate &estimate);
