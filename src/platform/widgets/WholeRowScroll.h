#pragma once

// Makes a table scroll by whole rows: the first row shown below its fixed rows (or below its
// header) is never cut, whether it was moved by the wheel, the scroll bar, a page key or the
// keyboard. Qt's own per-item scrolling aligns the last row with the bottom edge at the end of
// the list and so cuts the row at the top; here the list scrolls in pixels, and every position
// is moved on to a row boundary in the direction the list was moving.

#include <QObject>

class QTableView;

class TWholeRowScroll : public QObject {
    Q_OBJECT
public:
    // fixedRows: leading rows of the model drawn as a heading that never scrolls.
    TWholeRowScroll(QTableView *view, int fixedRows);

    void SetFixedRows(int fixedRows);
    // The scroll position that shows row first directly below the fixed rows.
    int OffsetOf(int first) const;

private:
    void RangeChanged();
    void ValueChanged(int value);
    int Snapped(int value, bool down) const;

    QTableView *FView;
    int FFixedRows;
    int FLastValue = 0;
    bool FAdjusting = false;
};
