// The print module: Qt's print support is loaded by the first print or printer set-up, never by
// starting the program or opening its windows, and a module that is missing or unusable is a
// message naming it, never a crash. This test does not link Qt's print support itself.

#include "TestSupport.h"

#include "MainFixture.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/PrintModule.h"
#include "results/FrmResult.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// True once Qt's print support library is mapped into this process.
bool PrintSupportLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libQt6PrintSupport");
}

class TFixture : public TMainFixture {
public:
    TFixture() : Messages(mrYes)
    {
        Open();
        const QString path = Folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteBytes(path, SettingSection({QStringLiteral("Answer1=1234"), QStringLiteral("Correct1=1243")}));
        Select(path);
    }
    ~TFixture() { Main.reset(); }

    TMessageRecorder Messages;
};

} // namespace

class TestPrintModule : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    // In this order: the first checks a process that has not printed yet.
    void startingAndOpeningTheResultsLoadNoPrintSupport();
    void unusableModuleIsAMessage_data();
    void unusableModuleIsAMessage();
    void firstPrintLoadsTheModule();
};

void TestPrintModule::cleanup()
{
    SetPrintModuleFolders({});
    SetPrinterSetupHandler(nullptr);
}

void TestPrintModule::startingAndOpeningTheResultsLoadNoPrintSupport()
{
    TFixture fixture;
    fixture.Main->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.Main.get()));
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    QVERIFY(!PrintSupportLoaded());
    QCOMPARE(fixture.Messages.Count(), 0);
}

void TestPrintModule::unusableModuleIsAMessage_data()
{
    QTest::addColumn<QString>("contents"); // what the folder's kvizo-print.so holds
    QTest::addColumn<QString>("reason");

    QTest::newRow("no module") << QString() << QStringLiteral("が見つかりません");
    QTest::newRow("not a library") << QStringLiteral("junk") << QStringLiteral("を読み込めません");
    QTest::newRow("another build's module") << QStringLiteral("other build")
                                            << QStringLiteral("はこのプログラムのものではありません");
}

void TestPrintModule::unusableModuleIsAMessage()
{
    QFETCH(QString, contents);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString moduleFolder = folder.path();
    if (contents == QLatin1String("junk"))
        WriteBytes(folder.filePath(QStringLiteral(KVIZO_PRINT_MODULE_FILE)), "\x7f"
                                                                             "ELF, or so it says\n");
    else if (contents == QLatin1String("other build"))
        moduleFolder = QStringLiteral(KVIZO_OTHER_PRINT_MODULE_FOLDER);
    SetPrintModuleFolders({moduleFolder});

    TFixture fixture;
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    // Both buttons that need the printer: the set-up, and printing after its question.
    FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))->click();
    QCOMPARE(fixture.Messages.Count(), 1);
    FindComponent<QPushButton>(&form, QStringLiteral("BtnPrint"))->click();
    QCOMPARE(fixture.Messages.Count(), 3);
    QCOMPARE(fixture.Messages.At(1).Type, TMsgDlgType::mtConfirmation);
    for (const int index : {0, 2}) {
        const TReportRecorder::Entry entry = fixture.Messages.At(index);
        QCOMPARE(entry.Type, TMsgDlgType::mtError);
        QVERIFY2(entry.Text.contains(QStringLiteral(KVIZO_PRINT_MODULE_FILE)) && entry.Text.contains(reason) &&
                     entry.Text.contains(QStringLiteral("インストールし直して")),
                 qPrintable(entry.Text));
    }
    QVERIFY(!PrintSupportLoaded());
}

void TestPrintModule::firstPrintLoadsTheModule()
{
    // The module where the build puts it, found from this executable's folder as an installed
    // program finds its own.
    QVERIFY(!PrintSupportLoaded());
    TFixture fixture;
    const QString pdf = fixture.Folder.FilePath(QStringLiteral("results.pdf"));
    {
        TPdfOutput output(pdf);
        QVERIFY(PrintSupportLoaded());
        TPrintCanvas &canvas = PrinterCanvas();
        canvas.Font.Name = QStringLiteral("IPAGothic");
        canvas.Font.SetSize(12);
        canvas.BeginDoc();
        canvas.TextOut(100, 100, QStringLiteral("総合結果"));
        canvas.MoveTo(100, 200);
        canvas.LineTo(1000, 200);
        canvas.EndDoc();
    }
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
    QCOMPARE(fixture.Messages.Count(), 0);

    // The set-up goes to the same printer, through the loaded module.
    int setups = 0;
    SetPrinterSetupHandler([&setups](QPrinter &printer) {
        ++setups;
        return &printer == &Printer();
    });
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))->click();
    QCOMPARE(setups, 1);
    QCOMPARE(fixture.Messages.Count(), 0);
}

QTEST_MAIN(TestPrintModule)
#include "tst_printmodule.moc"
