#include "history/HistoryChart.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <QHelpEvent>
#include <QPainter>
#include <QtNumeric>
#include <QToolTip>

namespace {
struct TSeriesStyle {
    QColor Color;
    qreal Width;
};

const TSeriesStyle &Style(THistorySeries series)
{
    static const TSeriesStyle styles[HistorySeriesCount] = {
        {QColor(0x1f, 0x3f, 0x9f), 3.0}, // Total
        {QColor(0xd8, 0x6a, 0x00), 2.0}, // Listening
        {QColor(0x1e, 0x8c, 0x3a), 2.0}, // Reading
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
    FPlot.SetEntries(entries);
    FLabelWidth = -1;
    update();
}

QString THistoryChart::AxisLabel(const THistoryEntry &entry, const QFontMetrics &metrics, int room)
{
    // The date first, then the title shortened in the middle: tests of one series share the
    // beginning of their titles and differ at the end ("... 第12回").
    QString date = FormatDateTime(QStringLiteral("mm/dd"), entry.Modified) + QLatin1Char(' ');
    if (entry.Attempt)
        date += AttemptNumberText(entry) + QLatin1Char(' ');
    return date + metrics.elidedText(entry.Title, Qt::ElideMiddle, std::max(0, room - metrics.horizontalAdvance(date)));
}

int THistoryChart::LongestLabel(const QFontMetrics &metrics) const
{
    if (FLabelFont != font() || FLabelWidth < 0) {
        FLabelFont = font();
        FLabelWidth = 0;
        for (const THistoryEntry &entry : FPlot.Entries())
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

QString THistoryChart::ToolTipAt(const QPoint &pos) const
{
    const int found = FPlot.IndexAt(PlotArea(), pos, HitRadius, height());
    if (found < 0)
        return {};
    const THistoryEntry &entry = FPlot.Entry(found);
    QStringList lines = {entry.Title, HistoryTimeText(entry.Modified)};
    if (entry.Attempt)
        lines << tr("「%1」の%2回目").arg(entry.TestTitle, QString::number(entry.Attempt->Number));
    for (THistorySeries series : {hsTotal, hsListening, hsReading}) {
        const TPageTally &t = THistoryPlot::SeriesTally(entry, series);
        lines << tr("%1: 正解 %2 / %3 (%4)")
                     .arg(THistoryPlot::SeriesName(series), QString::number(t.Correct), QString::number(t.Answered),
                          t.Answered > 0 ? RateText(t.Correct, t.Answered) : QStringLiteral("-"));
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

    // The attempts of one test stand side by side on a tinted band of their columns; neighbouring
    // tests' bands differ in tint and keep a gap between them.
    const QList<std::pair<int, int>> runs = FPlot.AttemptRuns();
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const auto &[first, last] = runs[r];
        const qreal half = FPlot.Step(area) / 2;
        const qreal gap = std::min<qreal>(3, half / 4);
        const qreal left = FPlot.Position(area, first, 0).x() - half + gap;
        const qreal right = FPlot.Position(area, last, 0).x() + half - gap;
        painter.fillRect(QRectF(left, area.top(), right - left, area.height()),
                         r % 2 == 0 ? QColor(0xe8, 0xee, 0xfa) : QColor(0xf3, 0xec, 0xdf));
    }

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
        const QString name = THistoryPlot::SeriesName(THistorySeries(s));
        legendX -= metrics.horizontalAdvance(name);
        const qreal y = 4 + metrics.height() / 2.0;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX, 4 + metrics.ascent()), name);
        legendX -= 26;
        painter.setPen(QPen(style.Color, style.Width));
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + 20, y));
        legendX -= 14;
    }

    const int n = FPlot.Count();
    if (n == 0)
        return;

    // Axis labels upright, as many as fit side by side.
    const qreal step = FPlot.Step(area);
    const int every = std::max(1, int(std::ceil(metrics.height() * 1.2 / step)));
    const qreal labelRoom = height() - area.bottom() - LabelGap;
    painter.setPen(Qt::black);
    for (int i = 0; i < n; i += every) {
        const qreal x = FPlot.Position(area, i, 0).x();
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        const QString label = AxisLabel(FPlot.Entry(i), metrics, int(labelRoom));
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
        const QList<double> values = FPlot.Values(series);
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
            if (qIsNaN(values[i]))
                flush();
            else
                run.append(FPlot.Position(area, i, values[i]));
        }
        flush();
        if (step >= 6) {
            painter.setBrush(style.Color);
            for (int i = 0; i < n; ++i)
                if (!qIsNaN(values[i]))
                    painter.drawEllipse(FPlot.Position(area, i, values[i]), 3.0, 3.0);
        }
    }
}
