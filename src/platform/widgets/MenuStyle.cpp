#include "platform/widgets/MenuStyle.h"

#include <cmath>
#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Qt's Fusion style sizes a menu item for its text without the mnemonic's "&" and a check
// column of fixed width, but paints the text in what is left of the item beside a check column
// of 0.79 × the item's height, elided in the middle to that room as measured with the "&". With
// the fonts the fitting enlarges (18 and 19 pixels at 96 pixels per inch) the room falls a few
// pixels short: "CSVに書き…E)...". The item is widened by both differences.
class TMenuItemStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator)
            return size;
        const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
        const int elisionWidth = static_cast<int>(std::ceil(QFontMetricsF(item->font).horizontalAdvance(text)));
        const int dpi = widget ? widget->logicalDpiX() : 96;
        const int fixedColumn = qMax(item->maxIconWidth, (SmallestCheckColumn * dpi + 48) / 96);
        const int paintedColumn = static_cast<int>(std::ceil(size.height() * 0.79));
        size.rwidth() += qMax(0, elisionWidth - contents.width()) + qMax(0, paintedColumn - fixedColumn) + 1;
        return size;
    }

private:
    static constexpr int SmallestCheckColumn = 21;
};

} // namespace

void KeepMenuItemsWhole(QMenu *menu)
{
    // One style for every menu, wrapping the application's, alive as long as the application.
    static QPointer<TMenuItemStyle> style;
    if (!style) {
        style = new TMenuItemStyle;
        style->setParent(qApp);
    }
    menu->setStyle(style);
}
