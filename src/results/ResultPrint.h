#pragma once

// The results print-out: one page with the title and the print date, the table by Part, the
// table by section and the time the answer file was last written, laid out in whole
// millimetres; the layout that depends on the paper.

#include "model/PracticeClock.h"
#include "model/ResultTally.h"
#include "model/ScoreTable.h"
#include "model/TestFormat.h"

#include <array>
#include <QString>
#include <QStringList>

class QWidget;

// What the page shows, as the results window shows it: the tally in its two tables under their
// captions, the file's times, and the answer file (for its title and its last-write time) with
// its split.
struct TResultPrintout {
    QString SectionCaption;
    QString TotalCaption;
    TResultTally Tally;
    TTimeTally Times;
    QString FileName;
    const TTestFormat *Format = &TTestFormat::Classic();
    // The retry's figures per part (model/Retry.h's RetryLines); none for a file without a retry.
    QStringList RetryLines;
    TScoreEstimate Estimate; // printed only when the file names a table
};

// Prints the page on the chosen printer (or the PDF file being written), for the window.
// Throws EAppError when the answer file has gone, so that its time cannot be printed.
void PrintResults(QWidget *window, const TResultPrintout &printout);

// Left edges of the grid's four columns and the table's right edge, in millimetres from the
// left margin, with the field widths (in characters) of the counts and of the rate, and the
// point size of the time lines (the Reading line is the longest line of the page).
struct TColumnTable {
    std::array<int, 5> C;
    int CountWidth;
    int RateWidth;
    int TimesFontSize;
};

inline constexpr TColumnTable B5Columns{{5, 30, 60, 90, 120}, 11, 10, 9};
inline constexpr TColumnTable OtherColumns{{10, 40, 80, 120, 160}, 16, 15, 10};

// The table for B5 paper (JIS) or for any other.
constexpr const TColumnTable &ResultColumns(bool paperB5)
{
    return paperB5 ? B5Columns : OtherColumns;
}
