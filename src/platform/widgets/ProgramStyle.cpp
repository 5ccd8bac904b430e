#include "platform/widgets/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

QPixmap ReadPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

TProgramStyle::TProgramStyle(const QString &key) : QProxyStyle(key) {}

QIcon TProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const Qt::LayoutDirection direction =
        option ? option->direction : (widget ? widget->layoutDirection() : QApplication::layoutDirection());
    if (standardIcon != SP_ToolBarHorizontalExtensionButton || direction != Qt::LeftToRight)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The pictures the common style falls back to.
    QIcon icon;
    for (const int size : {8, 16, 32})
        icon.addPixmap(ReadPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(size)));
    return icon;
}
