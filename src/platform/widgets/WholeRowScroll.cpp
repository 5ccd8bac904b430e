/*
 * Keeps a table's vertical position on a row boundary by answering its scroll bar's signals. A
 * range change goes to RangeChanged, which sets the bar's limits and steps and then hands the
 * current value to ValueChanged; a value change goes there directly and is replaced by the
 * boundary Snapped picks. Both write to the bar themselves, so FAdjusting mutes the signals that
 * this raises.
 */
#include "platform/widgets/WholeRowScroll.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

TWholeRowScroll::TWholeRowScroll(QTableView *view, int fixedRows) : QObject(view), FView(view), FFixedRows(fixedRows)
{
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScrollBar *bar = view->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &TWholeRowScroll::RangeChanged);
    connect(bar, &QScrollBar::valueChanged, this, &TWholeRowScroll::ValueChanged);
}

void TWholeRowScroll::SetFixedRows(int fixedRows)
{
    FFixedRows = fixedRows;
    RangeChanged();
}

int TWholeRowScroll::OffsetOf(int first) const
{
    const QHeaderView *rows = FView->verticalHeader();
    const int fixed = qBound(0, FFixedRows, rows->count());
    return rows->sectionPosition(first) - (fixed > 0 ? rows->sectionPosition(fixed) : 0);
}

// Offsets rise from row to row, so the first one at or past value ends the search. With 20-pixel
// rows, value 30 gives below 20 and above 40, while value 40 gives 40 for both. Past the last
// boundary either direction returns that last one.
int TWholeRowScroll::Snapped(int value, bool down) const
{
    const QHeaderView *rows = FView->verticalHeader();
    const int first = qMax(0, FFixedRows);
    int below = 0;  // the largest row boundary at or above value
    int above = -1; // the smallest row boundary at or below value
    for (int row = first; row < rows->count(); ++row) {
        if (rows->isSectionHidden(row))
            continue;
        const int offset = OffsetOf(row);
        if (offset <= value)
            below = offset;
        if (offset >= value) {
            above = offset;
            break;
        }
    }
    if (above < 0)
        return below;
    return down ? above : below;
}

void TWholeRowScroll::RangeChanged()
{
    if (FAdjusting)
        return;
    QScrollBar *bar = FView->verticalScrollBar();
    const QHeaderView *rows = FView->verticalHeader();
    const int fixed = qBound(0, FFixedRows, rows->count());
    const int band = fixed > 0 ? rows->sectionPosition(fixed) : 0;
    const int room = FView->viewport()->height() - band;
    const int length = rows->length() - band;
    // The end of the list: the first position at which the last row shows whole.
    const int needed = qMax(0, length - room);
    // With 70 pixels needed and 20-pixel rows the maximum becomes 80, which leaves 10 blank pixels
    // under the last row.
    const int maximum = needed > 0 ? Snapped(needed, true) : 0;
    const int rowHeight = qMax(1, rows->defaultSectionSize());
    FAdjusting = true;
    bar->setRange(0, qMax(maximum, needed));
    bar->setSingleStep(rowHeight);
    bar->setPageStep(qMax(rowHeight, room / rowHeight * rowHeight));
    FAdjusting = false;
    // Equal to the value passed next, so a position the new range left between two boundaries
    // snaps back, not on.
    FLastValue = bar->value();
    ValueChanged(bar->value());
}

void TWholeRowScroll::ValueChanged(int value)
{
    if (FAdjusting)
        return;
    const int snapped = Snapped(value, value > FLastValue);
    FLastValue = snapped;
    if (snapped != value) {
        FAdjusting = true;
        FView->verticalScrollBar()->setValue(snapped);
        FAdjusting = false;
    }
}
