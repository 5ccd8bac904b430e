/*
 * A table addressed by column first and row second, whose leading fixed rows and columns act as
 * headings that the user cannot select. For painting, the delegate asks the grid for a cell's
 * state, lets it draw the default look and then emits DrawCell so that listeners can draw over it.
 * Changes of the current cell arrive in currentChanged, where a SelectCell listener may refuse
 * them. FPressed links the mouse handlers with currentChanged, so that a click is reported on
 * release and other moves at once.
 */
#include "platform/StringGrid.h"

#include "platform/Colors.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Qt counts the grid line as part of a section, while callers give sizes without it. It is added
// on every set and taken off on every read: SetColWidth(2, 50) stores 51 and ColWidth(2) returns
// 50.
constexpr int GridLineWidth = 1;

// Replaces Qt's item painting completely; the base class paint is never called.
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
        painter->setClipRect(cellRect);
        FGrid->DefaultDrawCell(*painter, col, row, cellRect, state);
        painter->restore();
        // Listeners get the painter as the view supplied it, with only the grid's font set; the
        // clip and pen of the default drawing are gone. The painter is valid only during the
        // signal.
        painter->save();
        painter->setFont(FGrid->font());
        emit FGrid->DrawCell(col, row, cellRect, state, painter);
        painter->restore();
    }

private:
    TStringGrid *FGrid;
};

} // namespace

TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the style's minimum would widen narrow columns and rows.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(FDefaultRowHeight + GridLineWidth);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view does not take ownership of a delegate; passing the grid as parent gets it deleted
    // with the grid.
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
    FFixedRows = count;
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

// Applies to the existing rows as well, so heights set one by one with SetRowHeight are lost.
void TStringGrid::SetDefaultRowHeight(int height)
{
    FDefaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height + GridLineWidth);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, height + GridLineWidth);
}

void TStringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width + GridLineWidth);
    for (int col = 0; col < columnCount(); ++col)
        setColumnWidth(col, width + GridLineWidth);
}

// Items are created on first use, with the flags that suit their place; setItem then makes the
// table their owner. Column and row must lie inside the table.
QTableWidgetItem *TStringGrid::ItemAt(int col, int row)
{
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        const bool isFixed = row < FFixedRows || col < FFixedCols;
        cell->setFlags(isFixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        setItem(row, col, cell);
    }
    return cell;
}

// A cell never written has no item and reads as empty. None is created here, so painting does not
// fill the table with items.
QString TStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

// Positions outside the table are ignored, before ItemAt could create an item for them.
void TStringGrid::SetCell(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    ItemAt(col, row)->setText(text);
}

// Existing items carry the flags of the earlier fixed counts, so this runs after each change of a
// count. The rule must stay the same as in ItemAt, which covers items created later.
void TStringGrid::ApplyFixedFlags()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            if (QTableWidgetItem *cell = item(row, col)) {
                const bool isFixed = row < FFixedRows || col < FFixedCols;
                cell->setFlags(isFixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            }
}

// Fixed cells and positions outside the table are ignored. A real change passes through
// currentChanged, so it can be refused and can emit Click.
void TStringGrid::SetCurrent(int col, int row)
{
    if (row < FFixedRows || col < FFixedCols || row >= rowCount() || col >= columnCount())
        return;
    // When whole rows are selected, the Rows flag is needed to extend the selection beyond the one
    // cell.
    setCurrentCell(row, col, selectionBehavior() == SelectRows ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                              : QItemSelectionModel::ClearAndSelect);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    return visualRect(model()->index(row, col));
}

// A fixed cell is only ever gdFixed. Others may be selected, focused or both; gdFocused also needs
// the grid itself to have the keyboard focus.
TGridDrawState TStringGrid::DrawState(int col, int row) const
{
    TGridDrawState state;
    if (row < FFixedRows || col < FFixedCols) {
        state |= TGridDrawStateFlag::gdFixed;
        return state;
    }
    const QModelIndex index = model()->index(row, col);
    if (selectionModel() && selectionModel()->isSelected(index))
        state |= TGridDrawStateFlag::gdSelected;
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
    // White lines along the top and left edges make a fixed cell look raised.
    if (state & TGridDrawStateFlag::gdFixed) {
        painter.setPen(clWhite);
        painter.drawLine(cellRect.topLeft(), cellRect.topRight());
        painter.drawLine(cellRect.topLeft(), cellRect.bottomLeft());
    }
    painter.setPen(text);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // drawText places the baseline here, so the ascent is added: with a top of 40 and an ascent of
    // 11 it lies at 53. Long text is not shortened; the clip set by the delegate cuts it.
    painter.drawText(cellRect.left() + 2, cellRect.top() + 2 + metrics.ascent(), Cell(col, row));
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Fixed cells take no clicks at all: they neither select nor move the current cell.
    if (index.isValid() && (index.row() < FFixedRows || index.column() < FFixedCols)) {
        event->accept();
        // Cleared so that the release after this press reports no click.
        FPressed = false;
        return;
    }
    // Must be set before the base class runs, because that may move the current cell, and
    // currentChanged then needs to see the press to leave Click to the release.
    FPressed = index.isValid();
    QTableWidget::mousePressEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (FPressed && event->button() == Qt::LeftButton) {
        // Cleared before the signal, so that a listener which moves the current cell gets that
        // move reported at once.
        FPressed = false;
        emit Click();
    }
}

// Keeps keyboard moves out of the fixed cells by raising row and column to the first free ones.
// With one fixed row and no fixed column, a move to row 0, column 0 ends at row 1, column 0.
QModelIndex TStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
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
    // Stays true when no listener is connected, so the move is then allowed.
    bool canSelect = true;
    emit SelectCell(current.column(), current.row(), &canSelect);
    // Without a valid previous cell there is nothing to return to, so the move stands.
    if (!canSelect && previous.isValid()) {
        // setCurrentIndex enters this method again; without the flag, the listeners would be asked
        // about the cell being restored and a Click could follow.
        FVetoing = true;
        setCurrentIndex(previous);
        FVetoing = false;
        return;
    }
    // A click is reported on release; keyboard and program moves report at once.
    if (!FPressed)
        emit Click();
}
