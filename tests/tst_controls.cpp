#include "platform/Colors.h"
#include "platform/Controls.h"
#include "TestSupport.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QTest>

namespace {

// Counts the palette changes a control is told of.
class TPaletteChangeCounter : public QObject {
public:
    explicit TPaletteChangeCounter(QWidget *control) { control->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++Count;
        return QObject::eventFilter(watched, event);
    }
};

// The state SetBackgroundColor promises: its own background in that colour in every group, filled.
bool HasOwnBackground(const QWidget *control, const QColor &color)
{
    if (!control->autoFillBackground())
        return false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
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
};

void TestControls::setBackgroundColor_data()
{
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
    if (before.startsWith(QLatin1String("inherited"))) {
        QPalette parentPalette = parent.palette();
        parentPalette.setColor(QPalette::Window, clAqua);
        parentPalette.setColor(QPalette::Base, clAqua);
        parent.setPalette(parentPalette);
        control->setAutoFillBackground(before.endsWith(QLatin1String("filled")));
    } else if (before == QLatin1String("unfilled")) {
        palette.setColor(QPalette::Window, clAqua);
        palette.setColor(QPalette::Base, clAqua);
        control->setPalette(palette);
    } else if (before == QLatin1String("base")) {
        SetBackgroundColor(control, clAqua);
        palette = control->palette();
        palette.setColor(QPalette::Base, clWhite);
        control->setPalette(palette);
    } else if (before == QLatin1String("disabled")) {
        SetBackgroundColor(control, clAqua);
        palette = control->palette();
        palette.setColor(QPalette::Disabled, QPalette::Window, clWhite);
        control->setPalette(palette);
    } else if (before == QLatin1String("other")) {
        SetBackgroundColor(control, clWhite);
    } else if (before == QLatin1String("same")) {
        SetBackgroundColor(control, clAqua);
    }
    QCOMPARE(BackgroundColor(control) == clAqua && HasOwnBackground(control, clAqua), !changes);

    TPaletteChangeCounter counter(control);
    SetBackgroundColor(control, clAqua);
    QVERIFY(HasOwnBackground(control, clAqua));
    // Setting what is there already changes nothing.
    if (!changes)
        QCOMPARE(counter.Count, 0);

    // The colour is the control's own: a change of its parent's leaves it alone.
    QPalette parentPalette = parent.palette();
    parentPalette.setColor(QPalette::Window, clFuchsia);
    parentPalette.setColor(QPalette::Base, clFuchsia);
    parent.setPalette(parentPalette);
    QVERIFY(HasOwnBackground(control, clAqua));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
