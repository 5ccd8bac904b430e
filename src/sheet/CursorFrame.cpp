/*
 * Outlines an area with four thin child widgets, leaving its middle uncovered. Place creates them
 * on first use and afterwards only moves them, to another panel if needed. A bar destroyed along
 * with its panel reads as null through its QPointer and is built again.
 */
#include "sheet/CursorFrame.h"

#include <QPalette>
#include <QWidget>

namespace {
const QColor CursorColor(0, 0, 128);
const char *const BarNames[] = {"CursorFrameTop", "CursorFrameBottom", "CursorFrameLeft", "CursorFrameRight"};
} // namespace

TCursorFrame::TCursorFrame(QObject *parent) : QObject(parent) {}

void TCursorFrame::Place(QWidget *panel, const QRect &area, int w)
{
    // In the order of BarNames. The side bars fit between the other two: for an area 20 high with
    // w 2, they start 2 down and are 16 high.
    const std::array<QRect, 4> places{QRect(area.left(), area.top(), area.width(), w),
                                      QRect(area.left(), area.bottom() - w + 1, area.width(), w),
                                      QRect(area.left(), area.top() + w, w, area.height() - 2 * w),
                                      QRect(area.right() - w + 1, area.top() + w, w, area.height() - 2 * w)};
    for (std::size_t i = 0; i < FBars.size(); ++i) {
        if (!FBars[i]) {
            auto *bar = new QWidget(panel);
            bar->setObjectName(QLatin1String(BarNames[i]));
            // Clicks go through it to the cells and numbers, as if it were painted on the panel.
            bar->setAttribute(Qt::WA_TransparentForMouseEvents);
            bar->setFocusPolicy(Qt::NoFocus);
            QPalette palette = bar->palette();
            palette.setColor(QPalette::Window, CursorColor);
            bar->setPalette(palette);
            bar->setAutoFillBackground(true);
            FBars[i] = bar;
        } else if (FBars[i]->parentWidget() != panel) {
            // setParent hides the widget, so the show() below is needed on reuse too.
            FBars[i]->setParent(panel);
        }
        FBars[i]->setGeometry(places[i]);
        FBars[i]->raise();
        FBars[i]->show();
    }
}
