#include "sheet/CursorFrame.h"

#include <QPainter>
#include <QRegion>

namespace {
const QColor CursorColor(0, 0, 128);
} // namespace

TCursorFrame::TCursorFrame(QWidget *parent) : QWidget(parent)
{
    hide();
    setObjectName(QStringLiteral("CursorFrame"));
    // Clicks go through it to the cells and numbers, as if it were painted on the panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TCursorFrame::Place(QWidget *panel, const QRect &area, int w)
{
    if (parentWidget() != panel)
        setParent(panel);
    setGeometry(area);
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(w, w, -w, -w))));
    raise();
    show();
}

void TCursorFrame::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), CursorColor);
}
