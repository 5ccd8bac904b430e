#pragma once

// What the score history's chart plots, without the widget: one point per graded answer file,
// oldest on the left, each with three values (Total, Listening, Reading rates, 0 to 100), and
// where each stands in a plot rectangle. The chart draws, and finds the point under the
// mouse, through it alone.

#include "model/ScoreHistory.h"

#include <QList>
#include <QPointF>
#include <QRectF>

enum THistorySeries { hsTotal = 0, hsListening = 1, hsReading = 2 };
inline constexpr int HistorySeriesCount = 3;

class THistoryPlot {
public:
    // Keeps the graded entries, in the given order.
    void SetEntries(const QList<THistoryEntry> &entries);

    int Count() const { return static_cast<int>(FPoints.size()); }
    const THistoryEntry &Entry(int index) const { return FPoints[index]; }
    const QList<THistoryEntry> &Entries() const { return FPoints; }

    // The values of one series, left to right; NaN where a file has no answers in it (the
    // line breaks there).
    QList<double> Values(THistorySeries series) const;
    // Where a point stands in area: its column's middle, 0 % on the bottom edge, 100 % on the top.
    QPointF Position(const QRectF &area, THistorySeries series, int index) const;
    QPointF Position(const QRectF &area, int index, double value) const;
    // The width of one point's column in area.
    qreal Step(const QRectF &area) const { return area.width() / std::max(Count(), 1); }

    // The point nearest pos within radius pixels of any series; else the point whose column
    // holds pos, from the area's top down to bottom (through the axis labels); else -1.
    int IndexAt(const QRectF &area, const QPointF &pos, qreal radius, qreal bottom) const;

    // The runs of neighbouring points that are attempts of one test (first index, last index),
    // each of two points or more: the chart marks each run's columns as one.
    QList<std::pair<int, int>> AttemptRuns() const;

    static const TPageTally &SeriesTally(const THistoryEntry &entry, THistorySeries series);
    // The series' name as the legend and the tool tip show it.
    static QString SeriesName(THistorySeries series);

private:
    QList<THistoryEntry> FPoints;
};
