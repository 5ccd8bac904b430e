/*
 * Checks three helpers for widgets: setting a control's background colour, holding back its font
 * changes, and a style whose icons must match Fusion's. The first two checks put an event filter
 * on a control and count the change events that reach it, since needless events cannot be seen in
 * the final state. A counter therefore has to be installed after the preparation and before the
 * call under test. The icon check compares pictures pixel by pixel against a Fusion style created
 * beside the program's own.
 */
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ProgramStyle.h"
#include "TestSupport.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// Counts the changes of one kind (palette, font) a control is told of.
class TChangeCounter : public QObject {
public:
    // The filter is installed on this one control, so eventFilter need not check which object an
    // event is for.
    TChangeCounter(QWidget *control, QEvent::Type type) : FType(type) { control->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == FType)
            ++Count;
        // The event is passed on, so the control still reacts to it as it would without the
        // counter.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type FType;
};

// A window with a menu bar of two menus, in the layouts' font.
struct TMenuWindow {
    // Must stay the first member: members are initialised in order, and the menu bar is created as
    // a child of this window, which also deletes it.
    QWidget Window;
    QMenuBar *Bar = new QMenuBar(&Window);
    QAction *Score = Bar->addMenu(QStringLiteral("成績(&S)"))->menuAction();
    QAction *Help = Bar->addMenu(QStringLiteral("ヘルプ(&H)"))->menuAction();
};

// The state SetBackgroundColor promises: its own background in that colour in every group, filled.
bool HasOwnBackground(const QWidget *control, const QColor &color)
{
    if (!control->autoFillBackground())
        return false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
            // The colour alone would also match when it is inherited from the parent. isBrushSet
            // tells whether the control's own palette sets it.
            if (!control->palette().isBrushSet(group, role) || control->palette().color(group, role) != color)
                return false;
        }
    }
    return true;
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void setBackgroundColor_data();
    void setBackgroundColor();
    void fontChangeHold();
    void programStyleIcons_data();
    void programStyleIcons();
};

void TestControls::setBackgroundColor_data()
{
    // The word selects the branch in the test that prepares the control; "none" matches no branch
    // and leaves the label as created.
    QTest::addColumn<QString>("before"); // how the control got its present background
    QTest::addColumn<bool>("changes");   // whether setting clAqua changes the control

    QTest::newRow("nothing of its own") << QStringLiteral("none") << true;
    QTest::newRow("same colour, inherited from its parent") << QStringLiteral("inherited") << true;
    QTest::newRow("same colour, inherited and filled") << QStringLiteral("inherited, filled") << true;
    QTest::newRow("same colour, set but not filled") << QStringLiteral("unfilled") << true;
    QTest::newRow("same colour, base differs") << QStringLiteral("base") << true;
    QTest::newRow("same colour, disabled group differs") << QStringLiteral("disabled") << true;
    QTest::newRow("another colour of its own") << QStringLiteral("other") << true;
    QTest::newRow("same colour of its own") << QStringLiteral("same") << false;
}

void TestControls::setBackgroundColor()
{
    QFETCH(QString, before);
    QFETCH(bool, changes);

    QWidget parent;
    auto *control = new QLabel(&parent);
    QPalette palette = control->palette();
    // Covers both inherited rows. The colours go to the parent's palette and reach the label by
    // inheritance, so the label has no brush of its own.
    if (before.startsWith(QLatin1String("inherited"))) {
        QPalette parentPalette = parent.palette();
        parentPalette.setColor(QPalette::Window, clAqua);
        parentPalette.setColor(QPalette::Base, clAqua);
        parent.setPalette(parentPalette);
        control->setAutoFillBackground(before.endsWith(QLatin1String("filled")));
    } else if (before == QLatin1String("unfilled")) {
        // Colours set directly on the palette, without the fill flag that SetBackgroundColor also
        // sets.
        palette.setColor(QPalette::Window, clAqua);
        palette.setColor(QPalette::Base, clAqua);
        control->setPalette(palette);
    } else if (before == QLatin1String("base")) {
        SetBackgroundColor(control, clAqua);
        palette = control->palette();
        // Starts from the finished state and spoils one role, so a check of the Window colour
        // alone would wrongly find nothing to do.
        palette.setColor(QPalette::Base, clWhite);
        control->setPalette(palette);
    } else if (before == QLatin1String("disabled")) {
        SetBackgroundColor(control, clAqua);
        palette = control->palette();
        // Spoils a single colour group, which cannot be seen while the control is enabled.
        palette.setColor(QPalette::Disabled, QPalette::Window, clWhite);
        control->setPalette(palette);
    } else if (before == QLatin1String("other")) {
        SetBackgroundColor(control, clWhite);
    } else if (before == QLatin1String("same")) {
        SetBackgroundColor(control, clAqua);
    }
    // Checks the preparation itself: the full state may already be there in the one row that
    // expects no change.
    QCOMPARE(BackgroundColor(control) == clAqua && HasOwnBackground(control, clAqua), !changes);

    // Installed after the preparation, whose own palette changes must not be counted.
    TChangeCounter counter(control, QEvent::PaletteChange);
    SetBackgroundColor(control, clAqua);
    QVERIFY(HasOwnBackground(control, clAqua));
    // Setting what is there already changes nothing.
    if (!changes)
        QCOMPARE(counter.Count, 0);

    // The colour is the control's own: a change of its parent's leaves it alone.
    QPalette parentPalette = parent.palette();
    // A colour different from the one set, so that a control still following its parent would show
    // it.
    parentPalette.setColor(QPalette::Window, clFuchsia);
    parentPalette.setColor(QPalette::Base, clFuchsia);
    parent.setPalette(parentPalette);
    QVERIFY(HasOwnBackground(control, clAqua));
}

void TestControls::fontChangeHold()
{
    TMenuWindow held;
    // Installed before the hold, the counter sees only what the hold lets through.
    TChangeCounter counter(held.Bar, QEvent::FontChange);
    {
        TFontChangeHold hold(held.Bar);
        // The bar has no font of its own and takes on each size from the window.
        for (const int pixels : {12, 14, 17})
            SetFontPixelSize(&held.Window, pixels);
        // The hold keeps back the event, not the font: the bar already has the last size while it
        // has been told of nothing.
        QCOMPARE(held.Bar->font().pixelSize(), 17);
        QCOMPARE(counter.Count, 0);
    }
    // The end of the block releases the hold, and three changes arrive as one.
    QCOMPARE(counter.Count, 1);

    // The bar then measures its items in the final font, as a bar that only ever had it does.
    TMenuWindow fresh;
    SetFontPixelSize(&fresh.Window, 17);
    // Both windows get the same size, because the bar's item positions also depend on the width it
    // has.
    held.Window.resize(400, 100);
    fresh.Window.resize(400, 100);
    QCOMPARE(held.Bar->sizeHint(), fresh.Bar->sizeHint());
    QCOMPARE(held.Bar->actionGeometry(held.Score), fresh.Bar->actionGeometry(fresh.Score));
    QCOMPARE(held.Bar->actionGeometry(held.Help), fresh.Bar->actionGeometry(fresh.Help));
    // Two empty rectangles would also be equal, so this makes sure that the items were really laid
    // out.
    QVERIFY(held.Bar->actionGeometry(held.Help).width() > 0);

    // Released, the bar follows each change again.
    SetFontPixelSize(&held.Window, 12);
    QCOMPARE(counter.Count, 2);
}

void TestControls::programStyleIcons_data()
{
    // The icons are compared for the given layout direction, since an arrow may be mirrored when
    // the layout runs from right to left.
    QTest::addColumn<QStyle::StandardPixmap>("standardIcon");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("menu bar overflow") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight;
    QTest::newRow("menu bar overflow, right to left") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft;
    QTest::newRow("tool bar overflow, vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight;
    QTest::newRow("message box warning") << QStyle::SP_MessageBoxWarning << Qt::LeftToRight;
    QTest::newRow("title bar close") << QStyle::SP_TitleBarCloseButton << Qt::LeftToRight;
}

void TestControls::programStyleIcons()
{
    QFETCH(QStyle::StandardPixmap, standardIcon);
    QFETCH(Qt::LayoutDirection, direction);
    // The program's style draws every icon exactly as the style it dresses.
    TProgramStyle style(QStringLiteral("Fusion"));
    // QStyleFactory::create gives ownership to the caller, and it returns null for a style it does
    // not know, hence the check.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);
    QWidget widget;
    // The style learns the direction from the widget passed to standardIcon, so it is set before
    // the icons are requested.
    widget.setLayoutDirection(direction);
    const QIcon icon = style.standardIcon(standardIcon, nullptr, &widget);
    const QIcon expected = fusion->standardIcon(standardIcon, nullptr, &widget);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (const int size : {8, 12, 16, 24, 32}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image, expected.pixmap(QSize(size, size)).toImage());
        QCOMPARE(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
        // Painting is checked apart from pixmap, because an icon may draw itself by another path
        // there.
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            QImage painted(size, size, QImage::Format_ARGB32_Premultiplied);
            QImage expectedPainted = painted;
            // A new QImage has undefined content. Both are cleared, or the comparison would
            // include leftover pixels.
            painted.fill(Qt::transparent);
            expectedPainted.fill(Qt::transparent);
            {
                // The inner block ends both painters before their images are compared.
                QPainter painter(&painted);
                icon.paint(&painter, painted.rect(), Qt::AlignCenter, mode);
                QPainter expectedPainter(&expectedPainted);
                expected.paint(&expectedPainter, expectedPainted.rect(), Qt::AlignCenter, mode);
            }
            QCOMPARE(painted, expectedPainted);
        }
    }
    // The comparison above would hold for whatever size both styles gave. This fixes the actual
    // one: a request for 16 by 16 gives 16 by 10, not a square.
    if (standardIcon == QStyle::SP_ToolBarHorizontalExtensionButton)
        QCOMPARE(icon.pixmap(QSize(16, 16)).size(), QSize(16, 10));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
