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

QList<QLabel *> AddTimeLabels(QWidget *window, const TTimeTally &times, const QList<QWidget *> &below)
{
    if (!times.Any())
        return {};
    const double scale = double(window->width()) / DesignWidth;
    const auto scaled = [scale](int design) { return qRound(design * scale); };
    const QStringList lines = TimeLines(times);
    QList<QLabel *> labels;
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(lines[i], window);
        label->setObjectName(i == 0 ? QStringLiteral("LblTimeL") : QStringLiteral("LblTimeR"));
        const int top = DesignTop + i * DesignLabelHeight / 2;
        label->setGeometry(scaled(DesignLeft), scaled(top), scaled(DesignLabelWidth),
                           scaled(DesignTop + (i + 1) * DesignLabelHeight / 2) - scaled(top));
        label->setAutoFillBackground(true);
        SetBackgroundColor(label, clWhite);
        label->setIndent(scaled(4));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->show();
        labels << label;
    }
    // An overrun stands out, as on the sheet's clock.
    if (times.Reading > TPracticeClock::ReadingSeconds)
        SetTextColor(labels[1], QColor(0xd0, 0, 0));
    const int shift = scaled(TimeLinesHeight);
    for (QWidget *widget : below)
        widget->move(widget->x(), widget->y() + shift);
    window->resize(window->width(), window->height() + shift);
    return labels;
}
