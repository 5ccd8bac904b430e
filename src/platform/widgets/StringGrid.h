#pragma once

// The toolkit's string grid on a QTableWidget. The fixed heading row and column stay real
// row 0 / column 0, so that cell (column, row) means what the layouts say. Qt's own headers
// are hidden; fixed cells are drawn as headings and can never become current. Fixed rows stay
// at the top and fixed columns at the left however the grid scrolls: the rows and columns
// scroll underneath them, by whole rows, so that the row below the heading is never cut.

#include <QFlags>
#include <QTableWidget>

class TWholeRowScroll;

class QPainter;

enum class TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int count);

    // Widths and heights exclude the 1-pixel grid line, as the toolkit counts them.
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int height);
    void SetDefaultColWidth(int width);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    // The tooltip of a cell.
    void SetCellHint(int col, int row, const QString &hint);

    // The current cell. Moving it raises SelectCell and then Click, as the toolkit did.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    void SetCurrent(int col, int row);
    void SetRow(int row) { SetCurrent(qMax(Col(), FFixedCols), row); }

    // The rectangle of a cell in viewport coordinates (where a fixed cell is drawn).
    QRect CellRect(int col, int row) const;
    // The drawing state of a cell right now.
    TGridDrawState DrawState(int col, int row) const;

    // Draws a cell as the toolkit's default drawing does (used before OnDrawCell handlers).
    void DefaultDrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state) const;

signals:
    // A cell is about to become current; a handler may refuse by setting *canSelect to false.
    void SelectCell(int col, int row, bool *canSelect);
    // After a row was chosen with the mouse (on release), moved with the keyboard, or moved
    // by the program.
    void Click();
    // A cell was drawn by default; a handler may draw over it.
    void DrawCell(int col, int row, const QRect &rect, TGridDrawState state, QPainter *painter);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    void ApplyFixedFlags();
    // The height of the fixed rows and the width of the fixed columns, grid lines included.
    int FixedRowsHeight() const;
    int FixedColsWidth() const;
    // Where a cell is drawn, grid line included: fixed rows and columns do not scroll.
    int CellTop(int row) const;
    int CellLeft(int col) const;
    void PaintFixedCells();
    QTableWidgetItem *ItemAt(int col, int row);

    int FFixedRows = 1;
    int FFixedCols = 1;
    int FDefaultRowHeight = 24;
    bool FPressed = false;
    bool FVetoing = false;
    TWholeRowScroll *FScroll;
};
