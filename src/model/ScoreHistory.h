#pragma once

// The score history: every answer file of a folder with its overall results, oldest first, and
// the same table as CSV. Each file is read once and counted through the results' own tally, by
// the file's own split of questions, so a row shows what the results window shows for that
// file. Free of widgets.

#include "model/Attempt.h"
#include "model/PracticeClock.h"
#include "model/ResultTally.h"
#include "model/ScoreTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

enum class THistoryState {
    Graded,        // at least one question answered and keyed
    Ungraded,      // an answer file with nothing graded yet
    Damaged,       // readable, but none of an answer file's keys is in it
    UnknownFormat, // an answer file of a split this program does not know
    Unreadable,    // not a regular file, gone, or refused
};

struct THistoryEntry {
    QString FileName; // full path
    QString Title;    // the name without folder and extension
    QDateTime Modified;
    const TTestFormat *Format = nullptr; // null when unknown or unreadable
    THistoryState State = THistoryState::Unreadable;
    TResultTally Tally;
    TTimeTally Times; // the times kept in the file, if any
    TScoreEstimate Estimate; // from the score table the file names, if any
    std::optional<TAttemptLink> Attempt; // the test's attempt this file is, if linked
    QString TestTitle;                   // linked: the title of the test's first attempt in the folder (else of the lowest)
};

// One answer file, read in one go: its answer and key strings as the INI layer reads them.
THistoryEntry ReadHistoryEntry(const QString &fileName, const QDateTime &modified);

// Every *.KVZ entry of the folder (any case, hidden ones and directories too, as the main
// window lists them), oldest last-write time first, then by name; the attempts of one test
// together, by number, where its oldest stands (GroupAttempts).
QList<THistoryEntry> ReadScoreHistory(const QString &folder);

// Moves the attempts of each test to the place of its oldest, by number (then as they were),
// and gives each its test's title; the other entries keep their order.
void GroupAttempts(QList<THistoryEntry> &entries);
// Some entry is a linked attempt: the table and the CSV then end with the attempts' columns.
bool AnyAttempts(const QList<THistoryEntry> &entries);
// "2回目", empty for a file that is no linked attempt.
QString AttemptNumberText(const THistoryEntry &entry);

bool AnyGraded(const QList<THistoryEntry> &entries);

// What a row shows instead of rates: "未採点" and the like; empty for a graded file.
QString StateText(THistoryState state);

// The rate as a number (0 to 100) for the chart, NaN where nothing was answered (the results
// show no rate there); the texts come from RateText.
double RateValue(const TPageTally &tally);

// The parts (1 to 7) with the lowest rate among the keyed ones; empty when fewer than two parts
// are keyed or all graded parts share one rate (then none stands out).
QList<int> WeakestParts(const TResultTally &tally);

// The date of the table's date column, and the date and time of a point's description.
QString HistoryDateText(const QDateTime &time);
QString HistoryTimeText(const QDateTime &time);

// Some entry's file holds a time: the table and the CSV then end with the two sections' times.
bool AnyTimes(const QList<THistoryEntry> &entries);

// Some entry's file names a score table: the table and the CSV then end with its estimate.
bool AnyEstimates(const QList<THistoryEntry> &entries);

// The CSV of the table: UTF-8 with a byte-order mark, CR LF, one heading row, one row per entry.
QByteArray HistoryCsv(const QList<THistoryEntry> &entries);

// One CSV field: quoted when it holds a comma, a quote or a line end (quotes doubled), and
// prefixed with "'" when a spreadsheet would take it for a formula.
QString CsvField(const QString &text);
