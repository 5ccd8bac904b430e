/*
 * Turns a QTableWidget into a grid whose first rows and columns act as headings that stay put
 * while the other cells scroll beneath them. A cell is painted by the delegate, which takes its
 * state from the grid, has the grid draw it and then lets DrawCell handlers add to it; in a
 * scrolled grid, paintEvent draws the headings a second time over the moved cells. Hit testing,
 * scrolling to a cell and cursor keys are corrected to match that picture. FFixedRows and
 * FFixedCols steer all of this, and their setters also refresh the item flags. Changes of the
 * current cell arrive in currentChanged, which asks SelectCell handlers and raises Click, unless a
 * mouse press has put Click off until the release.
 */
#include "platform/widgets/StringGrid.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/WholeRowScroll.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Qt counts the grid line as part of a row or column, while callers count without it, so the size
// setters add this width and the getters take it off.
constexpr int GridLineWidth = 1;

// Paints through the grid rather than through Qt's item drawing, so both the normal paint and
// PaintFixedCells, which calls this delegate itself, give a cell the same look and the same
// DrawCell signal.
class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid *grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row();
        const TGridDrawState state = FGrid->DrawState(col, row);
        // QTableView already leaves the grid line out of the cell's rectangle, as the toolkit did.
        const QRect &cellRect = option.rect;
        painter->save();
        // This replaces any clip the painter came with, so long text stops at the cell's edge.
        // PaintFixedCells has to allow for it in the order it draws.
        painter->setClipRect(cellRect);
        FGrid->DefaultDrawCell(*painter, col, row, cellRect, state);
        painter->restore();
        // The cell clip ended with the restore above, so a handler may draw beyond the cell. The
        // second save keeps whatever pen, brush or font it sets from reaching the next cell.
        painter->save();
        painter->setFont(FGrid->font());
        emit FGrid->DrawCell(col, row, cellRect, state, painter);
        painter->restore();
    }

private:
    TStringGrid *FGrid;
};

} // namespace

// FFixedRows is declared before FScroll, so its default of 1 is already in place when it is passed
// here.
TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent), FScroll(new TWholeRowScroll(this, FFixedRows))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With the default of 24 a row takes 25 pixels in Qt's count.
    verticalHeader()->setDefaultSectionSize(FDefaultRowHeight + GridLineWidth);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Tab then moves the focus out of the grid instead of going from cell to cell.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // setItemDelegate does not take ownership; the delegate is freed because the grid is its
    // parent.
    setItemDelegate(new TStringGridDelegate(this));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void TStringGrid::SetColCount(int count)
{
    setColumnCount(count);
    ApplyFixedFlags();
}

void TStringGrid::SetRowCount(int count)
{
    setRowCount(count);
    ApplyFixedFlags();
}

void TStringGrid::SetFixedRows(int count)
{
    // The count is also held by FScroll and reflected in the item flags, so all three are brought
    // up to date together. ApplyFixedFlags reads the member, which must be set before it.
    FFixedRows = count;
    FScroll->SetFixedRows(count);
    ApplyFixedFlags();
}

void TStringGrid::SetFixedCols(int count)
{
    FFixedCols = count;
    ApplyFixedFlags();
}

int TStringGrid::ColWidth(int col) const
{
    return columnWidth(col) - GridLineWidth;
}

void TStringGrid::SetColWidth(int col, int width)
{
    // A width of 80 is stored as 81 and read back by ColWidth as 80. A negative width counts as 0,
    // which leaves a section of one pixel.
    setColumnWidth(col, qMax(0, width) + GridLineWidth);
}

int TStringGrid::RowHeight(int row) const
{
    return rowHeight(row) - GridLineWidth;
}

void TStringGrid::SetRowHeight(int row, int height)
{
    setRowHeight(row, qMax(0, height) + GridLineWidth);
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    FDefaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height + GridLineWidth);
    // The header's default serves rows added later; this loop also overrides heights given to
    // single rows with SetRowHeight.
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, height + GridLineWidth);
}

void TStringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width + GridLineWidth);
    for (int col = 0; col < columnCount(); ++col)
        setColumnWidth(col, width + GridLineWidth);
}

// Creates the item of an empty cell on demand. The position must be inside the grid, which callers
// check first: setItem takes ownership only of an item it can place.
QTableWidgetItem *TStringGrid::ItemAt(int col, int row)
{
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        const bool isFixed = row < FFixedRows || col < FFixedCols;
        // A heading stays enabled but not selectable. The rule is the same as in ApplyFixedFlags,
        // which only reaches items that already exist, so the two must agree.
        cell->setFlags(isFixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        setItem(row, col, cell);
    }
    return cell;
}

QString TStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    ItemAt(col, row)->setText(text);
    // Qt's own header stays hidden, but it is what assistive technology reads as the column's
    // heading: it gets the heading row's text.
    if (row == 0 && FFixedRows > 0) {
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
        horizontalHeaderItem(col)->setText(text);
    }
}

void TStringGrid::SetCellHint(int col, int row, const QString &hint)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    ItemAt(col, row)->setToolTip(hint);
}

void TStringGrid::ApplyFixedFlags()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            if (QTableWidgetItem *cell = item(row, col)) {
                const bool isFixed = row < FFixedRows || col < FFixedCols;
                cell->setFlags(isFixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            }
}

void TStringGrid::SetCurrent(int col, int row)
{
    // Headings and positions outside the grid are ignored without a signal. Negative positions
    // fail the first two tests even when there are no fixed rows or columns.
    if (row < FFixedRows || col < FFixedCols || row >= rowCount() || col >= columnCount())
        return;
    // With whole-row selection the Rows flag is needed, or only the one cell would be selected.
    setCurrentCell(row, col,
                   selectionBehavior() == SelectRows ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                     : QItemSelectionModel::ClearAndSelect);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    // Only the size is taken from Qt, whose position for a heading moves with scrolling. A hidden
    // cell has no valid rectangle and is returned as it is.
    const QRect rect = visualRect(model()->index(row, col));
    if (!rect.isValid())
        return rect;
    return QRect(CellLeft(col), CellTop(row), rect.width(), rect.height());
}

int TStringGrid::FixedRowsHeight() const
{
    int height = 0;
    // The fixed count may exceed the rows that exist, as in an empty grid; the minimum keeps the
    // sum to real rows.
    for (int row = 0; row < qMin(FFixedRows, rowCount()); ++row)
        height += rowHeight(row);
    return height;
}

int TStringGrid::FixedColsWidth() const
{
    int width = 0;
    for (int col = 0; col < qMin(FFixedCols, columnCount()); ++col)
        width += columnWidth(col);
    return width;
}

int TStringGrid::CellTop(int row) const
{
    if (row >= FFixedRows)
        return rowViewportPosition(row);
    // A heading's place is the sum of the heights before it, whatever the scroll position: with
    // rows of 25 pixels, fixed row 1 stays at 25.
    int top = 0;
    for (int above = 0; above < row; ++above)
        top += rowHeight(above);
    return top;
}

int TStringGrid::CellLeft(int col) const
{
    if (col >= FFixedCols)
        return columnViewportPosition(col);
    int left = 0;
    for (int before = 0; before < col; ++before)
        left += columnWidth(before);
    return left;
}

void TStringGrid::paintEvent(QPaintEvent *event)
{
    // Qt must finish first, because the headings cover the scrolled cells it draws.
    QTableWidget::paintEvent(event);
    PaintFixedCells();
}

void TStringGrid::PaintFixedCells()
{
    const int fixedRows = qMin(FFixedRows, rowCount());
    const int fixedCols = qMin(FFixedCols, columnCount());
    const bool rowsMoved = fixedRows > 0 && rowViewportPosition(0) != 0;
    const bool colsMoved = fixedCols > 0 && columnViewportPosition(0) != 0;
    // Unscrolled, Qt has drawn the fixed cells in their places already.
    if (!rowsMoved && !colsMoved)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int gridSize = showGrid() ? GridLineWidth : 0;
    const int gridHint = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
    const QColor gridColor = QColor::fromRgba(static_cast<QRgb>(gridHint));
    const QRect band(0, 0, viewport()->width(), FixedRowsHeight());
    const QRect column(0, 0, FixedColsWidth(), viewport()->height());
    auto paintCell = [&](int col, int row, const QRect &clip) {
        if (isColumnHidden(col) || isRowHidden(row))
            return;
        // The cell's rectangle leaves out its grid line, which is drawn with it.
        const QRect cell = CellRect(col, row);
        // Widened by the line to the right and below: an 80 × 24 cell becomes 81 × 25. Filled with
        // the grid colour and then covered by the cell, it leaves just the line showing.
        const QRect lined = cell.adjusted(0, 0, gridSize, gridSize);
        if (!lined.intersects(clip))
            return;
        painter.save();
        painter.setClipRect(clip);
        painter.fillRect(lined, showGrid() ? gridColor : palette().color(QPalette::Base));
        option.rect = cell;
        itemDelegate()->paint(&painter, option, model()->index(row, col));
        painter.restore();
    };
    // The heading rows over the scrolled rows, the heading columns over the scrolled columns,
    // and the corner where they meet over both.
    for (int row = 0; row < fixedRows; ++row)
        for (int col = fixedCols; col < columnCount(); ++col)
            paintCell(col, row, band.adjusted(column.width(), 0, 0, 0));
    for (int col = 0; col < fixedCols; ++col)
        for (int row = fixedRows; row < rowCount(); ++row)
            paintCell(col, row, column.adjusted(0, band.height(), 0, 0));
    // The corner must come last. The delegate sets its own clip, so a heading partly scrolled
    // under the corner can paint into it, and these cells cover that.
    for (int row = 0; row < fixedRows; ++row)
        for (int col = 0; col < fixedCols; ++col)
            paintCell(col, row, band.intersected(column));
}

void TStringGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // Qt moves the drawn pixels, headings included; the headings must be drawn in place again.
    viewport()->update();
}

QModelIndex TStringGrid::indexAt(const QPoint &point) const
{
    // What lies under a fixed row or column is hidden: the fixed cell is hit.
    int row = -1;
    int col = -1;
    // Finds the first fixed row whose bottom edge lies below the point: with two rows of 25
    // pixels, y = 30 fails 30 < 25, passes 30 < 50 and gives row 1.
    if (point.y() >= 0 && point.y() < FixedRowsHeight())
        for (int r = 0; r < qMin(FFixedRows, rowCount()) && row < 0; ++r)
            if (point.y() < CellTop(r) + rowHeight(r))
                row = r;
    if (point.x() >= 0 && point.x() < FixedColsWidth())
        for (int c = 0; c < qMin(FFixedCols, columnCount()) && col < 0; ++c)
            if (point.x() < CellLeft(c) + columnWidth(c))
                col = c;
    if (row < 0 && col < 0)
        return QTableWidget::indexAt(point);
    // Only one direction hit a heading; the other follows the scroll position, so a click on the
    // heading row finds the column shown there now. Past the last row or column this gives -1 and
    // an invalid index.
    if (row < 0)
        row = rowAt(point.y());
    if (col < 0)
        col = columnAt(point.x());
    return row < 0 || col < 0 ? QModelIndex() : model()->index(row, col);
}

void TStringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // Qt scrolls a cell to the viewport's edge, which is under the fixed cells here.
    QScrollBar *vertical = verticalScrollBar();
    if (index.row() >= FFixedRows) {
        const int band = FixedRowsHeight();
        // A row at 10 under a band of 25 needs the view moved back by 15 pixels. When the bar
        // counts rows instead, it goes back one at a time until the row clears the band, and the
        // minimum ends the loop if it cannot.
        if (verticalScrollMode() == ScrollPerPixel)
            vertical->setValue(vertical->value() - qMax(0, band - rowViewportPosition(index.row())));
        else
            while (rowViewportPosition(index.row()) < band && vertical->value() > vertical->minimum())
                vertical->setValue(vertical->value() - 1);
    }
    QScrollBar *horizontal = horizontalScrollBar();
    // The same correction sideways, where the constructor has chosen scrolling by pixels.
    if (index.column() >= FFixedCols) {
        const int band = FixedColsWidth();
        if (horizontalScrollMode() == ScrollPerPixel)
            horizontal->setValue(horizontal->value() - qMax(0, band - columnViewportPosition(index.column())));
        else
            while (columnViewportPosition(index.column()) < band && horizontal->value() > horizontal->minimum())
                horizontal->setValue(horizontal->value() - 1);
    }
}

TGridDrawState TStringGrid::DrawState(int col, int row) const
{
    TGridDrawState state;
    // Returns before looking at the selection, so a heading keeps its look even when a whole
    // selected row includes it.
    if (row < FFixedRows || col < FFixedCols) {
        state |= TGridDrawStateFlag::gdFixed;
        return state;
    }
    const QModelIndex index = model()->index(row, col);
    if (selectionModel() && selectionModel()->isSelected(index))
        state |= TGridDrawStateFlag::gdSelected;
    // Passed on for DrawCell handlers; DefaultDrawCell draws nothing special for the focused cell.
    if (hasFocus() && row == currentRow() && col == currentColumn())
        state |= TGridDrawStateFlag::gdFocused;
    return state;
}

void TStringGrid::DefaultDrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state) const
{
    QColor background = clWhite;
    QColor text = clWindowText;
    if (state & TGridDrawStateFlag::gdFixed) {
        background = clBtnFace;
    } else if (state & TGridDrawStateFlag::gdSelected) {
        background = clHighlight;
        text = clHighlightText;
    }
    const QRect &cellRect = rect;
    painter.fillRect(cellRect, background);
    if (state & TGridDrawStateFlag::gdFixed) {
        // White top and left edges make the heading look raised.
        painter.setPen(clWhite);
        painter.drawLine(cellRect.topLeft(), cellRect.topRight());
        painter.drawLine(cellRect.topLeft(), cellRect.bottomLeft());
    }
    painter.setPen(text);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // drawText takes the baseline, so the ascent is added to put the top of the text 2 pixels
    // below the cell's top. Text that is too long is neither wrapped nor shortened; cutting it is
    // left to the caller's clip.
    painter.drawText(cellRect.left() + 2, cellRect.top() + 2 + metrics.ascent(), Cell(col, row));
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Fixed cells take no clicks at all: they neither select nor move the current cell.
    if (index.isValid() && (index.row() < FFixedRows || index.column() < FFixedCols)) {
        event->accept();
        FPressed = false;
        return;
    }
    // Set before Qt handles the press, because that call may change the current cell at once and
    // currentChanged reads the flag to hold Click back.
    FPressed = index.isValid();
    QTableWidget::mousePressEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (FPressed && event->button() == Qt::LeftButton) {
        // Cleared before the signal, so that if a handler moves the current cell, currentChanged
        // reports that move at once.
        FPressed = false;
        emit Click();
    }
}

QModelIndex TStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    // Qt counts headings as ordinary cells, so a key such as Home may aim at column 0; with one
    // fixed column it lands on column 1 instead.
    if (next.isValid() && (next.row() < FFixedRows || next.column() < FFixedCols)) {
        const int row = qMax(next.row(), FFixedRows);
        const int col = qMax(next.column(), FFixedCols);
        next = model()->index(row, col);
    }
    return next;
}

void TStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    if (FVetoing || !current.isValid() || current == previous)
        return;
    bool canSelect = true;
    emit SelectCell(current.column(), current.row(), &canSelect);
    // Going back needs a cell to go back to: when none was current before, the move stands despite
    // a refusal.
    if (!canSelect && previous.isValid()) {
        // setCurrentIndex calls this method again; the flag keeps the way back from asking
        // SelectCell or raising Click.
        FVetoing = true;
        setCurrentIndex(previous);
        FVetoing = false;
        return;
    }
    // A click is reported on release; keyboard and program moves report at once.
    if (!FPressed)
        emit Click();
}
