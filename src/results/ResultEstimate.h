#pragma once

// The estimated score's block of the results window: two lines under the tables with
// "推定スコア（参考）", the table's name and the Listening, Reading and Total ranges (or, without a
// table, how to add one), and the button that opens the score tables beside them. It is always
// there, so the window is taller by EstimateLinesHeight than its stored layout.

#include "model/ScoreTable.h"

#include <QList>

class QLabel;
class QPushButton;
class QWidget;

// How much taller (in the layout's units) the window grows for the block.
inline constexpr int EstimateLinesHeight = 50;

struct TEstimateBlock {
    QLabel *Label = nullptr;       // "LblEstimate"
    QPushButton *Button = nullptr; // "BtnScoreTable"
};

// Adds the block from left's left edge to right's right edge, just above the buttons (below),
// moves them down and makes the window taller by EstimateLinesHeight, scaled as the layout is.
TEstimateBlock AddEstimateBlock(QWidget *window, const QWidget *left, const QWidget *right, const QList<QWidget *> &below);

void ShowEstimate(const TEstimateBlock &block, const TScoreEstimate &estimate);
