#pragma once

// The answer sheet's keyboard and its cursor: the question the keys go to, framed in navy.
// A–D or 1–4 (the keypad's and the full-width forms too) mark that choice and move on, "?" or F
// flags it, 0, Delete and Backspace clear it, Up, Down, Home and End move the cursor. The keys
// reach the cursor whichever of the sheet's buttons holds the focus. The cursor's question is
// where assistive technology has its focus while the keys go to it. What a key does to the
// page is the sheet's: the cursor knows the page only by the actions it is handed.

#include "sheet/SheetGrid.h"

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TCursorFrame;

class TSheetCursor : public QObject {
public:
    // What the keys do to the question at a position (from 1) on the page.
    struct TActions {
        std::function<void(int position, int choice)> Mark; // marks the choice and moves on
        std::function<void(int position)> Withdraw;         // takes the choice back to none
        std::function<void(int position)> Flag;             // flags it or takes the flag off
    };

    TSheetCursor(QWidget *sheet, const TQuestionRows &rows, TActions actions);

    // Takes the keys sent to that control before it does: a button would take the arrows for
    // moving the focus.
    void Watch(QWidget *control);
    // The page shown has that many questions, each with that many choices.
    void PageShown(int questions, int choices);

    int Position() const { return FPosition; }
    // Moves the cursor there; a position outside the page does nothing.
    void MoveTo(int position);
    // The cursor's question is where assistive technology has its focus: after a key went to
    // it, or while the window itself holds the focus (not one of its buttons).
    bool HasAccessibleFocus() const;
    // The number label of the cursor's question; null when the page does not show it.
    QWidget *NumberLabel() const;

    // A key of the cursor's (a choice, a flag, a withdrawal, a move) is done and true returned;
    // false for any other key.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceFrame();
    // A key went to the cursor: what holds the focus leaves assistive technology's focus there.
    void TookKey();

    QWidget *FSheet;
    const TQuestionRows &FRows;
    TActions FActions;
    int FQuestions = 0;
    int FChoices = 4;
    int FPosition = 1;
    QPointer<QWidget> FKeyFocus; // what held the focus when a key last went to the cursor
    // Four bars over the current question's row, above every other control.
    TCursorFrame *FFrame;
};
