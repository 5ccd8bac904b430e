#pragma once

// The results' two tables as the window shows them and the print-out prints them, both from the
// same tally: the title line, the headings, each row's name and which of its figures stand; and
// the lines of the times under them.

#include "model/PracticeClock.h"
#include "model/ResultTally.h"

#include <QList>
#include <QString>
#include <QStringList>

// "【タイトル】 " and the file's title.
QString ResultTitle(const QString &fileName);

// "問題数", "正解数", "正解率": the headings of the three columns of figures.
QStringList ResultHeadings();

struct TResultRow {
    QString Name;
    TPageTally Tally;
    bool CountsShown = false; // a part's counts always stand; a section's only once answered
    bool RateShown = false;   // only once something is answered

    // The three figures' texts, empty where none stands.
    QStringList Cells() const;
};

// Part 1 to 7, and Listening, Reading and Total.
QList<TResultRow> SectionRows(const TResultTally &tally);
QList<TResultRow> TotalRows(const TResultTally &tally);

// "Part 1 03:10　Part 2 --:--　…　Listening 44:04" and the Reading line.
QStringList TimeLines(const TTimeTally &times);
