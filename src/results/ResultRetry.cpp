/*
 * Puts a read-only grid of retry figures where the buttons stood, shifts those buttons down and
 * lengthens the window by the same amount. AddRetryTable builds the empty grid with its headings,
 * and ShowRetryTable then fills it, as often as the figures change. Sizes are design units
 * multiplied by one scale.
 */
#include "results/ResultRetry.h"

#include "platform/widgets/Colors.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace {
constexpr int DesignButtonHeight = 40;
constexpr int DesignAboveButtons = 8;

} // namespace

QTableWidget *AddRetryTable(QWidget *window, const QWidget *left, const QWidget *right, const QList<QWidget *> &below)
{
    // Without a button there is neither a scale nor a place for the table. ShowRetryTable uses its
    // pointer unchecked, so a null result must not reach it.
    if (below.isEmpty())
        return nullptr;
    const double scale = double(below.constFirst()->height()) / DesignButtonHeight;
    const auto scaled = [scale](int design) { return qRound(design * scale); };
    auto *table = new QTableWidget(3, PartCount + 1, window);
    table->setObjectName(QStringLiteral("GrdRetry"));
    table->setAccessibleName(QCoreApplication::translate("TFrmResult", "解き直しの結果"));
    QStringList columns;
    for (int part = 1; part <= PartCount; ++part)
        columns << QStringLiteral("Part %1").arg(part);
    columns << QCoreApplication::translate("TFrmResult", "合計");
    table->setHorizontalHeaderLabels(columns);
    table->setVerticalHeaderLabels({QCoreApplication::translate("TFrmResult", "初回の正解"), QCoreApplication::translate("TFrmResult", "解き直し"), QCoreApplication::translate("TFrmResult", "解き直しで正解")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::TabFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The rows share the table's height, also once the window is fitted to the screen.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, clWhite);
    palette.setColor(QPalette::Text, clBlack);
    table->setPalette(palette);

    // Read before the loop below moves the buttons, as the table takes their old place.
    const int top = below.constFirst()->y();
    // The 8 units held back become the gap above the buttons: with buttons 50 high the scale is
    // 1.25, the table is 145 high and the buttons move 155, leaving 10.
    const int height = scaled(RetryTableHeight - DesignAboveButtons);
    table->setGeometry(left->x(), top, right->geometry().right() + 1 - left->x(), height);
    table->show();
    const int shift = scaled(RetryTableHeight);
    for (QWidget *widget : below)
        widget->move(widget->x(), widget->y() + shift);
    window->resize(window->width(), window->height() + shift);
    return table;
}

void ShowRetryTable(QTableWidget *table, const TRetryTally &tally)
{
    for (int column = 0; column <= PartCount; ++column) {
        // Parts is read from index 1, so column 0 shows Parts[1]; the column after the last part
        // shows the total.
        const TRetryPartTally &part = column < PartCount ? tally.Parts[column + 1] : tally.Total;
        // With nothing retried the last row stays blank instead of showing 0.
        const QString cells[] = {QStringLiteral("%1/%2").arg(part.FirstCorrect).arg(part.FirstGraded),
                                 QString::number(part.Retried), part.Retried > 0 ? QString::number(part.Right) : QString()};
        for (int row = 0; row < 3; ++row) {
            auto *item = new QTableWidgetItem(cells[row]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table owns the item and deletes the one it replaces, so refilling leaks nothing.
            table->setItem(row, column, item);
        }
    }
}
