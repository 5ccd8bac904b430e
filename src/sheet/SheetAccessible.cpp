/*
 * Gives Qt's accessibility layer its own interfaces for the answer sheet: the window, the question
 * numbers and the choice cells. Qt hands SheetFactory a class name and an object; a label's place
 * is worked out from its object name once, when its interface is made. The interfaces keep no page
 * state: names, checks and focus are asked of the sheet at each call, and actions go back to it.
 * The Notify functions run the other way, prompting assistive technology to ask again.
 */
#include "sheet/SheetAccessible.h"

#include "platform/widgets/ClickLabel.h"
#include "sheet/SheetGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Where a question label or cell sits: its position (1 to 40) and choice (0 for the number).
struct TPlace {
    // Null means that the object has no place on a sheet; SheetFactory tests this first.
    TAccessibleSheet *Sheet = nullptr;
    int Position = 0;
    int Choice = 0;
};

// Reads the place out of the object name: "LblNo07" gives position 7, choice 0, and "Lbl123" gives
// position 12, choice 3. Digits that don't parse give 0, which the factory rejects as a position.
TPlace PlaceOf(QObject *object)
{
    auto *label = qobject_cast<TClickLabel *>(object);
    if (!label)
        return {};
    // TAccessibleSheet is not a QObject, so the cast has to be dynamic. A click label in some
    // other window ends here.
    auto *sheet = dynamic_cast<TAccessibleSheet *>(label->window());
    if (!sheet)
        return {};
    const QString name = label->objectName();
    if (name.size() == 7 && name.startsWith(QLatin1String("LblNo")))
        return {sheet, name.mid(5, 2).toInt(), 0};
    // The digit test keeps a six-letter name such as "LblNo1" from being read as a cell.
    if (name.size() == 6 && name.startsWith(QLatin1String("Lbl")) && name[3].isDigit())
        return {sheet, name.mid(3, 2).toInt(), name.mid(5, 1).toInt()};
    return {};
}

class TQuestionAccessible : public QAccessibleWidget {
public:
    TQuestionAccessible(QWidget *label, const TPlace &place) : QAccessibleWidget(label, QAccessible::ListItem), FPlace(place) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return FPlace.Sheet->QuestionStatus(FPlace.Position);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = s.invisible || !FPlace.Sheet->IsQuestionShown(FPlace.Position);
        s.focusable = true;
        // Focus needs both the cursor here and the keys going to it; selected, below, stays with
        // the cursor even when the focus is elsewhere.
        s.focused = FPlace.Sheet->CursorHasAccessibleFocus() && FPlace.Sheet->CursorPosition() == FPlace.Position;
        s.selectable = true;
        s.selected = FPlace.Sheet->CursorPosition() == FPlace.Position;
        return s;
    }
    QStringList actionNames() const override
    {
        // Pressing the number flags the question, as a click does; only while answering.
        return FPlace.Sheet->IsAnswerMode() ? QStringList{pressAction(), setFocusAction()} : QStringList{setFocusAction()};
    }
    void doAction(const QString &actionName) override
    {
        // Setting the focus moves the sheet's cursor; the label itself is not given Qt's keyboard
        // focus.
        if (actionName == pressAction())
            FPlace.Sheet->PressQuestion(FPlace.Position);
        else if (actionName == setFocusAction())
            FPlace.Sheet->MoveCursor(FPlace.Position);
    }

private:
    TPlace FPlace;
};

class TChoiceAccessible : public QAccessibleWidget {
public:
    TChoiceAccessible(QWidget *cell, const TPlace &place) : QAccessibleWidget(cell, QAccessible::RadioButton), FPlace(place) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return FPlace.Sheet->ChoiceName(FPlace.Position, FPlace.Choice);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = FPlace.Sheet->ChoiceChecked(FPlace.Position, FPlace.Choice);
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            FPlace.Sheet->PressChoice(FPlace.Position, FPlace.Choice);
    }

private:
    TPlace FPlace;
};

// The sheet itself: its focus is the question under the cursor while the keys go there.
class TSheetAccessible : public QAccessibleWidget {
public:
    TSheetAccessible(QWidget *window, TAccessibleSheet *sheet) : QAccessibleWidget(window, QAccessible::Dialog), FSheet(sheet) {}

    QAccessibleInterface *focusChild() const override
    {
        // When the cursor has no focus or no label, Qt's own search for the focused child decides.
        if (FSheet->CursorHasAccessibleFocus()) {
            if (QWidget *number = FSheet->CursorNumberLabel())
                return QAccessible::queryAccessibleInterface(number);
        }
        return QAccessibleWidget::focusChild();
    }

private:
    TAccessibleSheet *FSheet;
};

// Qt tries an object's class names from the most derived up, so returning null for a name leaves
// the object to its base class and the standard interface. Qt takes ownership of the interface
// returned.
QAccessibleInterface *SheetFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TFrmInput")) {
        auto *window = qobject_cast<QWidget *>(object);
        if (auto *sheet = dynamic_cast<TAccessibleSheet *>(window))
            return new TSheetAccessible(window, sheet);
        return nullptr;
    }
    if (className != QLatin1String("TClickLabel"))
        return nullptr;
    const TPlace place = PlaceOf(object);
    if (!place.Sheet || place.Position < 1 || place.Position > SheetPositions)
        return nullptr;
    // PlaceOf has already proved that the object is a TClickLabel, so the static cast holds.
    auto *widget = static_cast<QWidget *>(object);
    if (place.Choice == 0)
        return new TQuestionAccessible(widget, place);
    if (place.Choice <= SheetMaxChoices)
        return new TChoiceAccessible(widget, place);
    return nullptr;
}

} // namespace

void InstallSheetAccessibility()
{
    // The static's initializer runs once per process; later calls find it done.
    static const bool installed = [] {
        QAccessible::installFactory(SheetFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void NotifyQuestionFocus(QWidget *number)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent focus(number, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void NotifyQuestionChanged(QWidget *number)
{
    if (!QAccessible::isActive())
        return;
    // The event carries no text: the listener asks the interface for the name, so the sheet must
    // hold the new state before this is called.
    QAccessibleEvent changed(number, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void NotifyChoiceChecked(QWidget *cell)
{
    if (!QAccessible::isActive())
        return;
    // The state in this event says which flag changed, not its new value, so the same call serves
    // for checking and unchecking.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent changed(cell, checked);
    QAccessible::updateAccessibility(&changed);
}
