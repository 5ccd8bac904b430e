/*
 * Fits a score estimate and a button for the score tables into a results window that is already
 * laid out. AddEstimateBlock puts them where the lower widgets stand, then moves those widgets
 * down and makes the window taller by the same amount. ShowEstimate fills the label and can be
 * called again for a new estimate.
 */
#include "results/ResultEstimate.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {
// As the time lines: the layout's scale on this screen is read from a button's height.
constexpr int DesignButtonHeight = 40;
constexpr int DesignAboveButtons = 5;
constexpr int DesignButtonWidth = 110;
constexpr int DesignGap = 10;
} // namespace

TEstimateBlock AddEstimateBlock(QWidget *window, const QWidget *left, const QWidget *right, const QList<QWidget *> &below)
{
    TEstimateBlock block;
    if (below.isEmpty())
        return block;
    // The first widget below must be one designed 40 high: if it now measures 60, the scale is 1.5
    // and a gap of 10 becomes 15.
    const double scale = double(below.constFirst()->height()) / DesignButtonHeight;
    const auto scaled = [scale](int design) { return qRound(design * scale); };
    const int top = below.constFirst()->y() - scaled(DesignAboveButtons);
    const int height = scaled(EstimateLinesHeight - DesignAboveButtons);
    // QRect's right() is the last column inside the rectangle, so one is added to get the true
    // edge.
    const int rightEdge = right->geometry().right() + 1;
    const int buttonLeft = rightEdge - scaled(DesignButtonWidth);

    block.Label = new QLabel(window);
    block.Label->setObjectName(QStringLiteral("LblEstimate"));
    block.Label->setGeometry(left->x(), top, buttonLeft - scaled(DesignGap) - left->x(), height);
    block.Label->setAutoFillBackground(true);
    SetBackgroundColor(block.Label, clWhite);
    block.Label->setIndent(scaled(4));
    block.Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A child added to a window already on screen stays hidden until it is shown.
    block.Label->show();

    block.Button = new QPushButton(QCoreApplication::translate("TFrmResult", "スコア表(&S)..."), window);
    block.Button->setObjectName(QStringLiteral("BtnScoreTable"));
    block.Button->setAutoDefault(false);
    block.Button->setGeometry(buttonLeft, top + (height - scaled(DesignButtonHeight)) / 2, scaled(DesignButtonWidth),
                              scaled(DesignButtonHeight));
    block.Button->show();

    // Moved only now, because the block's top was taken from the first widget's old position.
    const int shift = scaled(EstimateLinesHeight);
    for (QWidget *widget : below)
        widget->move(widget->x(), widget->y() + shift);
    window->resize(window->width(), window->height() + shift);
    return block;
}

void ShowEstimate(const TEstimateBlock &block, const TScoreEstimate &estimate)
{
    if (!block.Label)
        return;
    const QStringList lines = EstimateLines(estimate);
    // A long table name is cut short on screen, never the ranges; the tip holds it whole.
    const int room = block.Label->contentsRect().width() - 2 * block.Label->indent();
    // Each line is shortened by itself before joining, so a long one does not cost the others any
    // text.
    QStringList shown;
    for (const QString &line : lines)
        shown << block.Label->fontMetrics().elidedText(line, Qt::ElideMiddle, room);
    block.Label->setText(shown.join(QLatin1Char('\n')));
    block.Label->setToolTip(lines.join(QLatin1Char('\n')));
    block.Label->setAccessibleName(lines.join(QLatin1Char(' ')));
}
