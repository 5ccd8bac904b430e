#include "platform/core/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ProgramStyle.h"
#include "TestSupport.h"

#include <cstdio>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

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

    // The windows' icon shows the installed icon's picture, pixel for pixel.
    void windowIconIsTheInstalledIcon()
    {
        const QImage installed = ReadPng(QStringLiteral(":/kvizo/icon.png")).toImage();
        QCOMPARE(installed.size(), QSize(32, 32));
        const QImage shown = installed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(ProgramIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied), shown);
        QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
        QCOMPARE(QApplication::windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 shown);
    }

    // A question that offers to discard something has a Cancel button; Esc and the close box
    // answer it, so that closing the question chooses nothing.
    void closingAQuestionCancels_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("close box") << false;
    }
    void closingAQuestionCancels()
    {
        QFETCH(bool, escape);
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        // Whatever the box did, it does not outlive the test.
        QTimer::singleShot(3000, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Rejected);
        });
        const int answer = MessageDlg(QStringLiteral("保存しますか？"), TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNoCancel);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)"), QStringLiteral("キャンセル")}));
        QCOMPARE(answer, int(mrCancel));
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

    // Started outside a login session (no XDG_RUNTIME_DIR, as under su or a virtual display),
    // the program says nothing on the console: Qt's warning about the variable is not the
    // user's business. Its private folder is made as Qt would make it.
    void quietWithoutALoginSession()
    {
        QTemporaryDir temp;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--runtime-folder")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(!errors.contains(QStringLiteral("XDG_RUNTIME_DIR")) && !errors.contains(QStringLiteral("QStandardPaths")),
                 qPrintable(errors));
        const QString folder = temp.path() + QStringLiteral("/runtime-") + QString::number(geteuid());
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(), folder);
        QCOMPARE(QFileInfo(folder).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                               QFileDevice::WriteUser | QFileDevice::ExeUser);
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--runtime-folder") == 0) {
        PrepareEnvironment();
        TApplication app(argc, argv);
        InitializeApplication();
        std::printf("%s\n", qPrintable(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
        return 0;
    }
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
