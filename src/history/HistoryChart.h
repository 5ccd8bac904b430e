#pragma once

// The score history's line chart, drawn with QPainter: the rates (0 to 100 %) of Total,
// Listening and Reading, one point per graded file, oldest on the left, the axis labelled with
// each file's title (shortened) and date. Resting the mouse on a point, or anywhere in its
// column or on its label, shows its title, date and counts.

#include "model/HistoryPlot.h"

#include <QFontMetrics>
#include <QWidget>

class THistoryChart : public QWidget {
    Q_OBJECT
public:
    explicit THistoryChart(QWidget *parent = nullptr);

    // Keeps the graded entries, in the given order.
    void SetEntries(const QList<THistoryEntry> &entries);

    // What is plotted; its positions are in widget coordinates within PlotArea().
    const THistoryPlot &Plot() const { return FPlot; }
    // The text shown for the point under pos; empty when no point is near.
    QString ToolTipAt(const QPoint &pos) const;
    // The axis label of a point in room pixels: its date and its title, shortened in the
    // middle where long.
    static QString AxisLabel(const THistoryEntry &entry, const QFontMetrics &metrics, int room);

    // The plot's rectangle: the axis labels stand below it.
    QRectF PlotArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The width of the longest axis label, unshortened, in the chart's font.
    int LongestLabel(const QFontMetrics &metrics) const;

    THistoryPlot FPlot;
    mutable QFont FLabelFont;
    mutable int FLabelWidth = -1;
};
