/*
 * Checks the behaviour a form inherits from TForm, using a small probe form that counts its
 * button's clicks and the questions asked before closing. The key tests send one key to a chosen
 * control and look at both counters and the visibility. The close tests do the same for close().
 * The last test pretends a screen resolution and checks how PrepareForm rescales the controls, so
 * it has to set the override before the form is prepared.
 */
#include "platform/widgets/Form.h"
#include "platform/widgets/ScreenInfo.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// A form with one button that does not take Enter by itself and one edit.
class TProbeForm : public TForm {
public:
    // The keys are passed on to TForm unchanged, while canClose fixes the answer CloseQuery gives
    // for the whole life of the form.
    TProbeForm(int keys, bool canClose) : TForm(nullptr, keys), FCanClose(canClose)
    {
        resize(200, 100);
        Edit = new QLineEdit(this);
        Button = new QPushButton(QStringLiteral("OK"), this);
        Button->setGeometry(10, 40, 80, 30);
        // With auto default off, a click on Enter can only come from the form's own key handling.
        Button->setAutoDefault(false);
        connect(Button, &QPushButton::clicked, this, [this] { ++Clicks; });
    }

    QLineEdit *Edit;
    QPushButton *Button;
    int Clicks = 0;
    int Queries = 0;

protected:
    // Counts each question, so that a test can tell a form that was asked and agreed from one that
    // was never asked.
    bool CloseQuery() override
    {
        ++Queries;
        return FCanClose;
    }

private:
    bool FCanClose;
};
} // namespace

// The form base: what Esc, Enter and the close box do, and the set-up from the stored layout.
class TestForm : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ClearScreenOverride(); }

    void keys_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Esc ignored") << int(TForm::EscIgnored) << int(Qt::Key_Escape) << true << true << 0;
        QTest::newRow("Esc closes") << int(TForm::EscCloses) << int(Qt::Key_Escape) << true << false << 0;
        QTest::newRow("Enter on the button") << int(TForm::EnterClicksFocused) << int(Qt::Key_Return) << true << true << 1;
        // Qt reports the keypad's Enter as a key of its own, Key_Enter, apart from Key_Return, so
        // both need a row.
        QTest::newRow("keypad Enter on the button") << int(TForm::EnterClicksFocused) << int(Qt::Key_Enter) << true << true << 1;
        QTest::newRow("Enter in the edit") << int(TForm::EnterClicksFocused) << int(Qt::Key_Return) << false << true << 0;
        QTest::newRow("Enter not taken") << int(TForm::EscIgnored) << int(Qt::Key_Return) << true << true << 0;
    }
    void keys()
    {
        QFETCH(int, keys);
        QFETCH(int, key);
        QFETCH(bool, onButton);
        QFETCH(bool, open);
        QFETCH(int, clicks);
        TProbeForm form(keys, true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *target = onButton ? static_cast<QWidget *>(form.Button) : form.Edit;
        // Which control has the focus decides whether Enter clicks, so the focus is set before the
        // key is sent.
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(form.isVisible(), open);
        QCOMPARE(form.Clicks, clicks);
        // Esc closes the form without asking CloseQuery; only the close box asks, as the next test
        // shows.
        QCOMPARE(form.Queries, 0);
    }

    // The close box asks the form first; a form that agrees ends its loop as cancelled.
    void closeBox_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("canClose");
        for (const int keys : {int(TForm::EscIgnored), int(TForm::EscCloses)}) {
            const QByteArray esc = keys == TForm::EscCloses ? "Esc closes, " : "Esc ignored, ";
            QTest::newRow(esc + "closes") << keys << true;
            QTest::newRow(esc + "refuses") << keys << false;
        }
    }
    void closeBox()
    {
        QFETCH(int, keys);
        QFETCH(bool, canClose);
        TProbeForm form(keys, canClose);
        form.show();
        // Rejected is also the result a new dialog starts with, so it is set to Accepted first;
        // otherwise the last check would pass without close() doing anything.
        form.setResult(QDialog::Accepted);
        QCOMPARE(form.close(), canClose);
        QCOMPARE(form.Queries, 1);
        QCOMPARE(form.isVisible(), !canClose);
        if (canClose)
            QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    // The design resolution comes from the layout; a layout without one was drawn at 96.
    void designResolution_data()
    {
        QTest::addColumn<QVariant>("designPpi");
        QTest::addColumn<int>("screenPpi");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QRect>("button");
        QTest::newRow("none, 96") << QVariant() << 96 << 96 << QRect(10, 40, 80, 30);
        // Scaled by 120 / 96 = 1.25 and rounded: 10 gives 12.5, so 13, and 30 gives 37.5, so 38.
        QTest::newRow("none, 120") << QVariant() << 120 << 96 << QRect(13, 50, 100, 38);
        QTest::newRow("120, 120") << QVariant(120) << 120 << 120 << QRect(10, 40, 80, 30);
        QTest::newRow("120, 96") << QVariant(120) << 96 << 120 << QRect(8, 32, 64, 24);
    }
    void designResolution()
    {
        QFETCH(QVariant, designPpi);
        QFETCH(int, screenPpi);
        QFETCH(int, expected);
        QFETCH(QRect, button);
        SetScreenOverride(1024, screenPpi);
        TProbeForm form(TForm::EscIgnored, true);
        // The property has to be in place before PrepareForm, which scales by the screen's
        // resolution over this one: 120 on a 96 screen gives 0.8, so 80 becomes 64.
        if (designPpi.isValid())
            form.setProperty("designPpi", designPpi);
        QCOMPARE(DesignPixelsPerInch(&form), expected);
        PrepareForm(&form);
        QCOMPARE(form.Button->geometry(), button);
        // The form's own size is the layout's: only its controls adapt.
        QCOMPARE(form.size(), QSize(200, 100));
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
