#include "sheet/SheetCursor.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ClickLabel.h"
#include "sheet/CursorFrame.h"
#include "sheet/SheetAccessible.h"

#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace {

// The choice a key names: A to D (either case), 1 to 4 (the keypad's too) and their
// full-width forms, as an input method in direct mode may send them; 0 when none.
int ChoiceOfKey(int key, const QString &text)
{
    if (key >= Qt::Key_A && key <= Qt::Key_D)
        return key - Qt::Key_A + 1;
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        return key - Qt::Key_1 + 1;
    if (text.size() == 1) {
        const char16_t c = text[0].unicode();
        if (c >= u'Ａ' && c <= u'Ｄ')
            return c - u'Ａ' + 1;
        if (c >= u'ａ' && c <= u'ｄ')
            return c - u'ａ' + 1;
        if (c >= u'１' && c <= u'４')
            return c - u'１' + 1;
    }
    return 0;
}

bool IsWithdrawKey(int key, const QString &text)
{
    return key == Qt::Key_0 || key == Qt::Key_Delete || key == Qt::Key_Backspace || text == QStringLiteral("０");
}

bool IsFlagKey(int key, const QString &text)
{
    return key == Qt::Key_Question || key == Qt::Key_F || text == QStringLiteral("？") || text == QStringLiteral("ｆ") ||
           text == QStringLiteral("Ｆ");
}

} // namespace

TSheetCursor::TSheetCursor(QWidget *sheet, const TQuestionRows &rows, TActions actions)
    : QObject(sheet), FSheet(sheet), FRows(rows), FActions(std::move(actions)), FFrame(new TCursorFrame(this))
{
}

void TSheetCursor::Watch(QWidget *control)
{
    control->installEventFilter(this);
}

void TSheetCursor::PageShown(int questions, int choices)
{
    FQuestions = questions;
    FChoices = choices;
}

void TSheetCursor::MoveTo(int position)
{
    if (position < 1 || position > FQuestions)
        return;
    FPosition = position;
    PlaceFrame();
    if (HasAccessibleFocus())
        NotifyQuestionFocus(FRows[FPosition].Number);
}

void TSheetCursor::PlaceFrame()
{
    const TQuestionRow &row = FRows[FPosition];
    QWidget *panel = row.Cells[1]->parentWidget();
    // Against the row's cells, as wide as the gap between the rows allows less one pixel, so
    // that it never touches the next row: the gap grows with the resolution.
    const int gap = FRows[2].Cells[1]->y() - FRows[1].Cells[1]->y() - FRows[1].Cells[1]->height();
    const int w = qMax(2, gap - 1);
    const QRect cells = row.Cells[1]->geometry();
    const QRect area(1, cells.top() - w, panel->width() - 2, cells.height() + 2 * w);
    FFrame->Place(panel, area, w);
}

bool TSheetCursor::HasAccessibleFocus() const
{
    // Until the focus moves on, what last sent a key to the cursor leaves its focus there.
    const QWidget *focused = FSheet->focusWidget();
    return !focused || focused == FSheet || focused == FKeyFocus;
}

QWidget *TSheetCursor::NumberLabel() const
{
    return FPosition >= 1 && FPosition <= FQuestions ? FRows[FPosition].Number : nullptr;
}

void TSheetCursor::TookKey()
{
    FKeyFocus = FSheet->focusWidget();
}

bool TSheetCursor::KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Shortcuts and mnemonics keep their modifiers; Shift is how "?" is typed.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int position = FPosition;
    if (const int choice = ChoiceOfKey(key, text)) {
        TookKey();
        // A choice the page does not have does nothing.
        if (choice <= FChoices)
            FActions.Mark(position, choice);
        return true;
    }
    if (IsWithdrawKey(key, text)) {
        TookKey();
        FActions.Withdraw(position);
        if (key == Qt::Key_Backspace)
            MoveTo(position - 1);
        // A cursor that moved has told the screen reader already.
        if (FPosition == position)
            NotifyQuestionFocus(FRows[FPosition].Number);
        return true;
    }
    if (IsFlagKey(key, text)) {
        TookKey();
        FActions.Flag(position);
        return true;
    }
    int target = 0;
    switch (key) {
    case Qt::Key_Up:
        target = position - 1;
        break;
    case Qt::Key_Down:
        target = position + 1;
        break;
    case Qt::Key_Home:
        target = 1;
        break;
    case Qt::Key_End:
        target = FQuestions;
        break;
    default:
        return false;
    }
    TookKey();
    MoveTo(target);
    return true;
}

bool TSheetCursor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool handled = false;
        Guarded([this, key, &handled] { handled = KeyPress(key->key(), key->modifiers(), key->text()); })();
        if (handled)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
