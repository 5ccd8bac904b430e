#pragma once

// The retry's figures in the results window: a table under the results, one column per part
// and the total, with the first attempt's correct answers, the questions retried and those right
// on retry. Only for a file with a retry; the window of a file without one stays as it was.

#include "model/Retry.h"

#include <QList>

class QTableWidget;
class QWidget;

// How much taller (in the layout's units) the window grows for the table.
inline constexpr int RetryTableHeight = 124;

// Adds the table "GrdRetry" under the results, from left's left edge to right's right edge,
// moves the buttons (below) down and makes the window taller by RetryTableHeight, scaled as
// the layout is (read from the first button's height, 40 as designed).
QTableWidget *AddRetryTable(QWidget *window, const QWidget *left, const QWidget *right, const QList<QWidget *> &below);

// The figures of each part and of the total.
void ShowRetryTable(QTableWidget *table, const TRetryTally &tally);
