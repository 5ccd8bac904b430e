#include "platform/widgets/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

QPixmap ReadPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {

// The overflow button's pictures, read the first time they are asked for: every menu bar makes
// its overflow button at once, hidden, and most never show it.
class TOverflowIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As Qt's own picture icons paint: the picture for the rectangle, drawn into it.
        const QPaintDevice *device = painter->device();
        const qreal scale = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return Icon().availableSizes(mode, state); }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new TOverflowIconEngine(*this); }

private:
    const QIcon &Icon()
    {
        if (FIcon.isNull()) {
            // The pictures the common style falls back to.
            for (const int size : {8, 16, 32})
                FIcon.addPixmap(
                    ReadPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(size)));
        }
        return FIcon;
    }

    QIcon FIcon;
};

} // namespace

TProgramStyle::TProgramStyle(const QString &key) : QProxyStyle(key) {}

QIcon TProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const Qt::LayoutDirection direction =
        option ? option->direction : (widget ? widget->layoutDirection() : QApplication::layoutDirection());
    if (standardIcon != SP_ToolBarHorizontalExtensionButton || direction != Qt::LeftToRight)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new TOverflowIconEngine);
}
