#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Errors.h"

#include <QFont>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Start-up services: title, Japanese texts of Qt's own dialogs, fonts, and the general error box.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleAndTranslations()
    {
        QCOMPARE(ApplicationTitle(), QStringLiteral("KVIZO PRACTICE Ⅱ"));
        QCOMPARE(QApplication::applicationDisplayName(), ApplicationTitle());
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    }

    void fontSubstitutions()
    {
        // The fonts the layouts name resolve to the installed IPA fonts, not to a fallback.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family(), QStringLiteral("IPAMincho"));
    }

    // An error escaping a click is shown once in the general error box and the window stays usable.
    void escapedErrorIsShownAndTheProgramCarriesOn()
    {
        TMessageRecorder messages;
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, Guarded([&clicks] {
                             ++clicks;
                             throw EInOutError(QStringLiteral("/tmp/x.KVZ に書き込めません"));
                         }));
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.At(0).Text, QStringLiteral("/tmp/x.KVZ に書き込めません"));
        QCOMPARE(messages.At(0).Caption, ApplicationTitle());
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtError);
        QCOMPARE(messages.At(0).Buttons, TMsgDlgButtons::mbOK);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(messages.Count(), 2);
    }

    // The last line of defence: an error that leaves any event handler at all.
    void errorsEscapingAnEventReachTheErrorBox()
    {
        class TThrowing : public QObject {
        public:
            bool event(QEvent *) override { throw std::runtime_error("out of range"); }
        } target;
        TMessageRecorder messages;
        QEvent event(QEvent::User);
        QCOMPARE(QApplication::sendEvent(&target, &event), false);
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.LastText(), QStringLiteral("out of range"));
        QCOMPARE(messages.At(0).Caption, ApplicationTitle());
    }
};

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
