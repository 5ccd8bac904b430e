#include "results/ResultTimes.h"

#include "platform/Colors.h"
#include "platform/Controls.h"

#include <QLabel>

namespace {
QString PartTime(int part, int seconds)
{
    return QStringLiteral("Part %1 %2")
        .arg(part)
        .arg(seconds < 0 ? QStringLiteral("--:--") : TPracticeClock::DurationText(seconds));
}

// The layout the lines are placed in: the results window as designed.
constexpr int DesignWidth = 800;
constexpr int DesignLeft = 52;
constexpr int DesignTop = 360;
constexpr int DesignLabelWidth = 691;
constexpr int DesignLabelHeight = 46;
} // namespace

QStringList TimeLines(const TTimeTally &times)
{
    const QString gap = QStringLiteral("　");
    QStringList listening;
    for (int part = 1; part <= 4; ++part)
        listening << PartTime(part, times.Parts[part]);
    listening << QStringLiteral("Listening ") +
                     (times.Listening < 0 ? QStringLiteral("--:--") : TPracticeClock::DurationText(times.Listening));
    QStringList reading;
    for (int part = 5; part <= PartCount; ++part)
        reading << PartTime(part, times.Parts[part]);
    reading << QStringLiteral("Reading ") +
                   (times.Reading < 0 ? QStringLiteral("--:--")
                                      : TPracticeClock::DurationText(times.Reading) + QStringLiteral("（75:00 のうち、") +
                                            ReadingLimitText(times.Reading) + QStringLiteral("）"));
    return {QStringLiteral("【時間】 ") + listening.join(gap), QStringLiteral("【時間】 ") + reading.join(gap)};
}

QLabel *AddTimeLabel(QWidget *window, const TTimeTally &times, const QList<QWidget *> &below)
{
    if (!times.Any())
        return nullptr;
    const double scale = double(window->width()) / DesignWidth;
    const auto scaled = [scale](int design) { return qRound(design * scale); };
    auto *label = new QLabel(window);
    label->setObjectName(QStringLiteral("LblTime"));
    label->setGeometry(scaled(DesignLeft), scaled(DesignTop), scaled(DesignLabelWidth), scaled(DesignLabelHeight));
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    SetBackgroundColor(label, clWhite);
    label->setIndent(scaled(4));
    QStringList lines = TimeLines(times);
    // An overrun stands out in red, as on the sheet's clock.
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    if (times.Reading > TPracticeClock::ReadingSeconds) {
        const QString over = ReadingLimitText(times.Reading).toHtmlEscaped();
        lines[1].replace(over, QStringLiteral("<span style=\"color:#d00000; font-weight:bold\">%1</span>").arg(over));
    }
    label->setTextFormat(Qt::RichText);
    label->setText(lines.join(QStringLiteral("<br>")));
    label->show();
    const int shift = scaled(TimeLinesHeight);
    for (QWidget *widget : below)
        widget->move(widget->x(), widget->y() + shift);
    window->resize(window->width(), window->height() + shift);
    return label;
}
