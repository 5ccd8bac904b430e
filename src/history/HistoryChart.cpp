#include "history/HistoryChart.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <QHelpEvent>
#include <QPainter>
#include <QtNumeric>
#include <QToolTip>

namespace {
struct TSeriesStyle {
    const char *Name;
    QColor Color;
    qreal Width;
};

const TSeriesStyle &Style(THistorySeries series)
{
    static const TSeriesStyle styles[HistorySeriesCount] = {
        {"Total", QColor(0x1f, 0x3f, 0x9f), 3.0},
        {"Listening", QColor(0xd8, 0x6a, 0x00), 2.0},
        {"Reading", QColor(0x1e, 0x8c, 0x3a), 2.0},
    };
    return styles[series];
}

constexpr int HitRadius = 8;
// Between the plot's bottom edge and the start of an upright axis label, and below its end.
constexpr int LabelGap = 10;
// Room enough for any label unshortened (Qt's text layout overflows far beyond it).
constexpr int UnlimitedRoom = 100000;
} // namespace

THistoryChart::THistoryChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void THistoryChart::SetEntries(const QList<THistoryEntry> &entries)
{
    FPoints.clear();
    for (const THistoryEntry &entry : entries)
        if (entry.State == THistoryState::Graded)
            FPoints.append(entry);
    FLabelWidth = -1;
    update();
}

const TPageTally &THistoryChart::SeriesTally(const THistoryEntry &entry, THistorySeries series)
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

QList<double> THistoryChart::SeriesValues(THistorySeries series) const
{
    QList<double> values;
    values.reserve(FPoints.size());
    for (const THistoryEntry &entry : FPoints)
        values << RateValue(SeriesTally(entry, series));
    return values;
}

QString THistoryChart::AxisLabel(const THistoryEntry &entry, const QFontMetrics &metrics, int room)
{
    // The date first, then the title shortened in the middle: tests of one series share the
    // beginning of their titles and differ at the end ("... 第12回").
    const QString date = FormatDateTime(QStringLiteral("mm/dd"), entry.Modified) + QLatin1Char(' ');
    return date + metrics.elidedText(entry.Title, Qt::ElideMiddle, std::max(0, room - metrics.horizontalAdvance(date)));
}

int THistoryChart::LongestLabel(const QFontMetrics &metrics) const
{
    if (FLabelFont != font() || FLabelWidth < 0) {
        FLabelFont = font();
        FLabelWidth = 0;
        for (const THistoryEntry &entry : FPoints)
            FLabelWidth = std::max(FLabelWidth, metrics.horizontalAdvance(AxisLabel(entry, metrics, UnlimitedRoom)));
    }
    return FLabelWidth;
}

QRectF THistoryChart::PlotArea() const
{
    const QFontMetrics metrics(font());
    const qreal left = metrics.horizontalAdvance(QStringLiteral("100%")) + 12;
    const qreal top = metrics.height() + 12;
    // The axis labels stand upright below the plot: as tall as the longest label, so that no
    // room is left blank, and at most two fifths of the height, so that the plot keeps the most.
    const qreal labels = LongestLabel(metrics) + LabelGap;
    const qreal bottom = std::clamp<qreal>(labels, metrics.height() * 2, height() * 0.4);
    return QRectF(left, top, width() - left - 12, height() - top - bottom);
}

int THistoryChart::IndexAtColumn(const QRectF &area, const QPoint &pos) const
{
    // Every point owns the column it stands in, down through its axis label.
    if (FPoints.isEmpty() || pos.x() < area.left() || pos.x() >= area.right() || pos.y() < area.top() || pos.y() >= height())
        return -1;
    const qreal step = area.width() / FPoints.size();
    return std::clamp(int((pos.x() - area.left()) / step), 0, int(FPoints.size()) - 1);
}

QPointF THistoryChart::PointPosition(THistorySeries series, int index) const
{
    return Position(PlotArea(), series, index);
}

QPointF THistoryChart::Position(const QRectF &area, THistorySeries series, int index) const
{
    const qreal step = area.width() / std::max<qsizetype>(FPoints.size(), 1);
    const qreal x = area.left() + step * (index + 0.5);
    const qreal value = index >= 0 && index < FPoints.size() ? RateValue(SeriesTally(FPoints[index], series)) : 0.0;
    return {x, area.bottom() - area.height() * value / 100.0};
}

QString THistoryChart::ToolTipAt(const QPoint &pos) const
{
    const QRectF area = PlotArea();
    int found = -1;
    qreal nearest = HitRadius * HitRadius + 1;
    for (int i = 0; i < FPoints.size(); ++i) {
        for (int s = 0; s < HistorySeriesCount; ++s) {
            const QPointF d = Position(area, THistorySeries(s), i) - QPointF(pos);
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance < nearest) {
                nearest = distance;
                found = i;
            }
        }
    }
    // Away from every point, the column under the mouse names its file: where labels are thinned
    // out, this is how each point is found.
    if (found < 0)
        found = IndexAtColumn(area, pos);
    if (found < 0)
        return {};
    const THistoryEntry &entry = FPoints[found];
    QStringList lines = {entry.Title, HistoryTimeText(entry.Modified)};
    for (THistorySeries series : {hsTotal, hsListening, hsReading}) {
        const TPageTally &t = SeriesTally(entry, series);
        lines << QStringLiteral("%1: 正解 %2 / %3 (%4)")
                     .arg(QLatin1String(Style(series).Name))
                     .arg(t.Correct)
                     .arg(t.Answered)
                     .arg(t.Answered > 0 ? RateText(t.Correct, t.Answered) : QStringLiteral("-"));
    }
    return lines.join(QLatin1Char('\n'));
}

bool THistoryChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void THistoryChart::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QRectF area = PlotArea();
    if (area.width() <= 0 || area.height() <= 0)
        return;

    // Grid and vertical axis every 20 %.
    for (int rate = 0; rate <= 100; rate += 20) {
        const qreal y = area.bottom() - area.height() * rate / 100.0;
        painter.setPen(QPen(rate == 0 ? Qt::black : QColor(0xd0, 0xd0, 0xd0), 1));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(Qt::black);
        const QString label = QString::number(rate) + QLatin1Char('%');
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, area.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.drawLine(area.bottomLeft(), area.topLeft());

    // The legend, above the plot on the right.
    qreal legendX = area.right();
    for (int s = HistorySeriesCount - 1; s >= 0; --s) {
        const TSeriesStyle &style = Style(THistorySeries(s));
        const QString name = QLatin1String(style.Name);
        legendX -= metrics.horizontalAdvance(name);
        const qreal y = 4 + metrics.height() / 2.0;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX, 4 + metrics.ascent()), name);
        legendX -= 26;
        painter.setPen(QPen(style.Color, style.Width));
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + 20, y));
        legendX -= 14;
    }

    const int n = static_cast<int>(FPoints.size());
    if (n == 0)
        return;

    // Axis labels upright, as many as fit side by side.
    const qreal step = area.width() / n;
    const int every = std::max(1, int(std::ceil(metrics.height() * 1.2 / step)));
    const qreal labelRoom = height() - area.bottom() - LabelGap;
    painter.setPen(Qt::black);
    for (int i = 0; i < n; i += every) {
        const qreal x = area.left() + step * (i + 0.5);
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        const QString label = AxisLabel(FPoints[i], metrics, int(labelRoom));
        painter.save();
        painter.translate(x + metrics.ascent() / 2.0 - metrics.descent() / 2.0, area.bottom() + 6);
        painter.rotate(-90);
        painter.drawText(QPointF(-metrics.horizontalAdvance(label), 0), label);
        painter.restore();
    }

    // Reading and Listening first, so that the Total stays on top where lines cross.
    for (THistorySeries series : {hsReading, hsListening, hsTotal}) {
        const TSeriesStyle &style = Style(series);
        // A file without answers in the section has no rate there: the line breaks. Where
        // points stand closer than a few pixels the lines are one pixel wide: a wide stroke over
        // a dense zigzag costs far more and shows nothing more.
        const bool dense = step < 4;
        QPen pen(style.Color, dense ? 1.0 : style.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(dense);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QList<QPointF> run;
        run.reserve(n);
        const auto flush = [&painter, &run, dense] {
            if (dense && run.size() > 1) {
                painter.drawPolyline(run.constData(), int(run.size()));
            } else {
                // Separate segments: one wide stroke along the whole line costs much more.
                for (qsizetype i = 1; i < run.size(); ++i)
                    painter.drawLine(run[i - 1], run[i]);
            }
            run.clear();
        };
        for (int i = 0; i < n; ++i) {
            const QPointF p = Position(area, series, i);
            if (qIsNaN(p.y()))
                flush();
            else
                run.append(p);
        }
        flush();
        if (step >= 6) {
            painter.setBrush(style.Color);
            for (int i = 0; i < n; ++i)
                if (const QPointF p = Position(area, series, i); !qIsNaN(p.y()))
                    painter.drawEllipse(p, 3.0, 3.0);
        }
    }
}
