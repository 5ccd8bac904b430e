/*
 * Turns graded history entries into chart geometry. SetEntries fixes the list of points, and the
 * layout and lookup methods work from that list and the rectangle passed in, keeping no layout
 * between calls. An index counts graded entries only, so it must not be used on the list given to
 * SetEntries. IndexAt measures against Position, so a point is found where Position puts it.
 */
#include "model/HistoryPlot.h"

#include <algorithm>

void THistoryPlot::SetEntries(const QList<THistoryEntry> &entries)
{
    FPoints.clear();
    for (const THistoryEntry &entry : entries)
        if (entry.State == THistoryState::Graded)
            FPoints.append(entry);
}

const TPageTally &THistoryPlot::SeriesTally(const THistoryEntry &entry, THistorySeries series)
{
    switch (series) {
    case hsListening:
        return entry.Tally.Listening;
    case hsReading:
        return entry.Tally.Reading;
    case hsTotal:
        break;
    }
    return entry.Tally.Total;
}

QString THistoryPlot::SeriesName(THistorySeries series)
{
    switch (series) {
    case hsListening:
        return QStringLiteral("Listening");
    case hsReading:
        return QStringLiteral("Reading");
    case hsTotal:
        break;
    }
    return QStringLiteral("Total");
}

QList<double> THistoryPlot::Values(THistorySeries series) const
{
    QList<double> values;
    values.reserve(FPoints.size());
    for (const THistoryEntry &entry : FPoints)
        values << RateValue(SeriesTally(entry, series));
    return values;
}

QPointF THistoryPlot::Position(const QRectF &area, int index, double value) const
{
    // With 4 points in an area 200 wide, Step is 50 and index 1 stands at left + 75. Y grows
    // downward, hence the subtraction from the bottom.
    return {area.left() + Step(area) * (index + 0.5), area.bottom() - area.height() * value / 100.0};
}

QPointF THistoryPlot::Position(const QRectF &area, THistorySeries series, int index) const
{
    // An index outside the points reads no entry and lands on the bottom edge as value 0.
    const double value = index >= 0 && index < Count() ? RateValue(SeriesTally(FPoints[index], series)) : 0.0;
    return Position(area, index, value);
}

int THistoryPlot::IndexAt(const QRectF &area, const QPointF &pos, qreal radius, qreal bottom) const
{
    int found = -1;
    // Squared distances need no root, and the extra 1 lets a point exactly at radius pass the
    // strict test: for radius 5, 25 < 26. A NaN position fails the test, so it is never the
    // nearest.
    qreal nearest = radius * radius + 1;
    for (int i = 0; i < Count(); ++i) {
        for (int s = 0; s < HistorySeriesCount; ++s) {
            const QPointF d = Position(area, THistorySeries(s), i) - pos;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance < nearest) {
                nearest = distance;
                found = i;
            }
        }
    }
    if (found >= 0)
        return found;
    // Away from every point, the column under the mouse names its file: where labels are thinned
    // out, this is how each point is found.
    if (FPoints.isEmpty() || pos.x() < area.left() || pos.x() >= area.right() || pos.y() < area.top() || pos.y() >= bottom)
        return -1;
    return std::clamp(int((pos.x() - area.left()) / Step(area)), 0, Count() - 1);
}

QList<std::pair<int, int>> THistoryPlot::AttemptRuns() const
{
    QList<std::pair<int, int>> runs;
    int first = 0;
    // Runs one step past the last point, so that a run reaching the end is closed too. Attempt ids
    // 7, 7, none, 9, 9 give {0, 1} and {3, 4}.
    for (int i = 1; i <= Count(); ++i) {
        const bool joins =
            i < Count() && FPoints[i].Attempt && FPoints[first].Attempt && FPoints[i].Attempt->Id == FPoints[first].Attempt->Id;
        if (joins)
            continue;
        if (i - 1 > first)
            runs.append({first, i - 1});
        first = i;
    }
    return runs;
}
