#pragma once

// The times of the results window and its print-out: one line per section with each part's time
// and the section's, Reading against its 75 minutes. Shown under the two tables only for a file
// that holds a time; the window of a file without one stays as it always was.

#include "model/PracticeClock.h"
#include "model/ResultTable.h"

#include <QList>
#include <QStringList>

class QLabel;
class QWidget;

// How much taller (in the layout's units) the window grows for the lines.
inline constexpr int TimeLinesHeight = 54;

// Adds the lines under the tables, from left's left edge to right's right edge, as the labels
// "LblTimeL" and "LblTimeR" (the Reading line in red when over its time), moves the buttons
// (below) down and makes the window taller by TimeLinesHeight, scaled as the layout is. None
// when the file has no time.
QList<QLabel *> AddTimeLabels(QWidget *window, const TTimeTally &times, const QWidget *left, const QWidget *right,
                              const QList<QWidget *> &below);

// Shows the times in the labels AddTimeLabels made, when the results are counted again.
void ShowTimes(const QList<QLabel *> &labels, const TTimeTally &times);
