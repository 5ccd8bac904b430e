#include "results/ResultTimes.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"

#include <QLabel>

namespace {

// The lines' place in the layout's units: from the left table's left edge to the right table's
// right edge, just above where the buttons were, each line 23 high. The layout's scale on this
// screen is read from the button's height (40 as designed).
constexpr int DesignButtonHeight = 40;
constexpr int DesignAboveButtons = 5;
constexpr int DesignLineHeight = 23;
} // namespace

QList<QLabel *> AddTimeLabels(QWidget *window, const TTimeTally &times, const QWidget *left, const QWidget *right,
                              const QList<QWidget *> &below)
{
    if (!times.Any() || below.isEmpty())
        return {};
    const double scale = double(below.constFirst()->height()) / DesignButtonHeight;
    const auto scaled = [scale](int design) { return qRound(design * scale); };
    const int top = below.constFirst()->y() - scaled(DesignAboveButtons);
    QList<QLabel *> labels;
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(window);
        label->setObjectName(i == 0 ? QStringLiteral("LblTimeL") : QStringLiteral("LblTimeR"));
        const int y = top + scaled(i * DesignLineHeight);
        label->setGeometry(left->x(), y, right->geometry().right() + 1 - left->x(), top + scaled((i + 1) * DesignLineHeight) - y);
        label->setAutoFillBackground(true);
        SetBackgroundColor(label, clWhite);
        label->setIndent(scaled(4));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->show();
        labels << label;
    }
    ShowTimes(labels, times);
    const int shift = scaled(TimeLinesHeight);
    for (QWidget *widget : below)
        widget->move(widget->x(), widget->y() + shift);
    window->resize(window->width(), window->height() + shift);
    return labels;
}

void ShowTimes(const QList<QLabel *> &labels, const TTimeTally &times)
{
    const QStringList lines = TimeLines(times);
    for (int i = 0; i < labels.size() && i < lines.size(); ++i)
        labels[i]->setText(lines[i]);
    // An overrun stands out, as on the sheet's clock.
    if (labels.size() == 2)
        SetTextColor(labels[1], times.Reading > TPracticeClock::ReadingSeconds ? QColor(0xd0, 0, 0) : clBlack);
}
