// The results print-out through a real print spooler: a private CUPS scheduler (its own
// configuration folder and socket) with a PDF queue whose default paper is A4 and then JIS B5,
// and the same driver with an unprintable edge on A4. Each print runs in a fresh process (this
// executable with --print-child), so that the program starts on the queue as a user's copy
// would, and the print library reads CUPS_SERVER before anything else talks to CUPS. The test
// then reads the document the spooler received. The queues are stopped, so the documents stay
// in the spool folder and no driver runs.

#include "TestSupport.h"

#include "main/FrmMain.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/FrmResult.h"
#include "results/ResultPrint.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

namespace {

constexpr char ChildOption[] = "--print-child";
const QString QueueName = QStringLiteral("KvizoTest");
const QString EdgeQueueName = QStringLiteral("KvizoTestEdge");
const QString Ppd = QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd");
// A4's printable area on the second queue, in points from the bottom-left corner: an edge of
// 18 pt (6.35 mm) on the left and 36 pt (12.70 mm) at the top.
const QByteArray EdgeArea = "18 24 577 806";
constexpr double EdgeLeftMm = 18 * 25.4 / 72;
constexpr double EdgeTopMm = 36 * 25.4 / 72;
const QString PpdFile = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QDateTime Updated{QDate(2023, 4, 5), QTime(6, 7, 8)};

// ---- The child: the program's own print-out, through the results window's print button ----

// Prints the results of a small answer file. With a PDF file name the page goes to that file
// on the given paper, chosen in the printer set-up as a user would (the route without a
// printer); without one it goes to the default printer. Reports the printer's resolution.
int RunPrintChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    InitializeApplication();
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QString::fromLatin1(ChildOption));
    const QString pdfFile = args.value(at + 1);
    const bool b5 = args.value(at + 2) == QLatin1String("b5");
    QTextStream out(stdout);
    QTextStream err(stderr);

    const TScreenOverride screen;
    int result = 0;
    {
        TTempProgramFolder folder;
        TMessageRecorder messages(mrYes);
        auto main = std::make_unique<TFrmMain>();
        const QString answerFile = folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteBytes(answerFile, "[SETTING]\r\nAnswer1=1234123412\r\nCorrect1=1234123412\r\nAnswer5=1234\r\nCorrect5=1233\r\n");
        SetModified(answerFile, Updated);
        main->SetFileName(answerFile);
        auto form = std::make_unique<TFrmResult>(main->ResultRequest(), main.get());
        SetSaveDialogHandler([](TSaveDialog &) { return false; });
        if (!pdfFile.isEmpty()) {
            SetPrinterSetupHandler([&pdfFile, b5](QPrinter &printer) {
                printer.setOutputFileName(pdfFile);
                printer.setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
                return true;
            });
            form->BtnPrnSetClick();
            SetPrinterSetupHandler(nullptr);
        }
        try {
            form->BtnPrintClick();
        } catch (const EAppError &error) {
            err << "print failed: " << error.Message() << "\n";
            result = 2;
        }
        if (messages.Texts() != QStringList{QStringLiteral("印刷しますか？")}) {
            err << "messages: " << messages.Texts().join(QLatin1String(" | ")) << "\n";
            result = 3;
        }
        out << "resolution " << Printer().resolution() << "\n";
        SetSaveDialogHandler(nullptr);
        form.reset();
        main.reset();
    }
    return result;
}

// ---- The scheduler ----

// A CUPS scheduler of the test's own: configuration, spool, logs and socket in a temporary
// folder. It never touches the machine's printers; it is stopped when the object goes.
class TPrivateSpooler {
public:
    TPrivateSpooler() = default;
    ~TPrivateSpooler() { Stop(); }
    TPrivateSpooler(const TPrivateSpooler &) = delete;
    TPrivateSpooler &operator=(const TPrivateSpooler &) = delete;

    // Empty when the scheduler runs, else why it does not.
    QString Start()
    {
        const QStringList sbin{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
        FLpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
        FCupsdisable = QStandardPaths::findExecutable(QStringLiteral("cupsdisable"), sbin);
        if (cupsd.isEmpty() || FLpadmin.isEmpty() || FCupsdisable.isEmpty())
            return QStringLiteral("the CUPS scheduler (package cups) is not installed");
        if (!QFile::exists(PpdFile))
            return QStringLiteral("the PDF printer driver (package printer-driver-cups-pdf) is not installed");
        if (!FDir.isValid())
            return QStringLiteral("no temporary folder");
        const QString dir = FDir.path();
        for (const char *sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd", "client"})
            QDir(dir).mkpath(QString::fromLatin1(sub));
        WriteBytes(dir + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("Listen %1\n"
                                  "LogLevel info\n"
                                  "Browsing No\n"
                                  "WebInterface No\n"
                                  "PreserveJobFiles Yes\n"
                                  "DefaultAuthType None\n"
                                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                  "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n")
                       .arg(Socket())
                       .toUtf8());
        WriteBytes(dir + QStringLiteral("/cups-files.conf"), QStringLiteral("ServerRoot %1\n"
                                                                            "RequestRoot %1/spool\n"
                                                                            "TempDir %1/spool/tmp\n"
                                                                            "CacheDir %1/cache\n"
                                                                            "StateDir %1/state\n"
                                                                            "AccessLog %1/log/access_log\n"
                                                                            "ErrorLog %1/log/error_log\n"
                                                                            "PageLog %1/log/page_log\n"
                                                                            "Printcap %1/printcap\n"
                                                                            "SystemGroup root\n")
                                                                 .arg(dir)
                                                                 .toUtf8());
        FDaemon.setProgram(cupsd);
        FDaemon.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), dir + QStringLiteral("/cupsd.conf"),
                              QStringLiteral("-s"), dir + QStringLiteral("/cups-files.conf")});
        FDaemon.setProcessChannelMode(QProcess::MergedChannels);
        FDaemon.start();
        if (!FDaemon.waitForStarted(10000))
            return QStringLiteral("cupsd cannot be started: %1").arg(FDaemon.errorString());
        // The scheduler is ready when its socket answers an administration command.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (FDaemon.state() != QProcess::Running)
                break;
            if (QFile::exists(Socket()) && Admin({QStringLiteral("-p"), QueueName, QStringLiteral("-E"), QStringLiteral("-v"),
                                                  QStringLiteral("cups-pdf:/"), QStringLiteral("-m"), Ppd}))
                break;
            QThread::msleep(100);
        }
        if (FDaemon.state() != QProcess::Running || !Admin({QStringLiteral("-d"), QueueName}))
            return QStringLiteral("cupsd did not start or refused the queue: %1 %2")
                .arg(QString::fromLocal8Bit(FDaemon.readAll()).simplified(), FLastOutput.simplified());
        // The same driver for a device with an unprintable edge on A4.
        QByteArray ppd = ReadBytes(PpdFile);
        const QByteArray fullSheet = "*ImageableArea A4/A4: \"0 0 595 842\"";
        if (!ppd.contains(fullSheet))
            return QStringLiteral("the PDF printer driver's A4 printable area is not the whole sheet");
        ppd.replace(fullSheet, "*ImageableArea A4/A4: \"" + EdgeArea + "\"");
        const QString edgePpd = dir + QStringLiteral("/edge.ppd");
        WriteBytes(edgePpd, ppd);
        if (!Admin({QStringLiteral("-p"), EdgeQueueName, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                    QStringLiteral("-P"), edgePpd}))
            return QStringLiteral("the scheduler refused a second queue: %1").arg(FLastOutput);
        // A stopped queue accepts jobs and keeps their documents in the spool; no driver runs.
        for (const QString &queue : {QueueName, EdgeQueueName})
            if (!Run(FCupsdisable, {queue}))
                return QStringLiteral("the queue cannot be stopped: %1").arg(FLastOutput);
        return {};
    }

    void Stop()
    {
        if (FDaemon.state() == QProcess::NotRunning)
            return;
        FDaemon.terminate();
        if (!FDaemon.waitForFinished(10000)) {
            FDaemon.kill();
            FDaemon.waitForFinished(5000);
        }
    }

    QString Socket() const { return FDir.path() + QStringLiteral("/cups.sock"); }
    QString SpoolFolder() const { return FDir.path() + QStringLiteral("/spool"); }
    const QString &LastOutput() const { return FLastOutput; }

    // The environment of a client of this scheduler: no setting of the machine's own CUPS
    // clients (server, default destination, options) applies.
    QProcessEnvironment ClientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), Socket());
        env.insert(QStringLiteral("CUPS_SERVERROOT"), FDir.path() + QStringLiteral("/client"));
        env.remove(QStringLiteral("PRINTER"));
        env.remove(QStringLiteral("LPDEST"));
        return env;
    }

    bool Admin(const QStringList &args) { return Run(FLpadmin, args); }

    bool Run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(ClientEnvironment());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        const bool finished = process.waitForFinished(30000);
        FLastOutput = QString::fromLocal8Bit(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

private:
    QTemporaryDir FDir{QDir::tempPath() + QStringLiteral("/kvizo-cups-XXXXXX")};
    QProcess FDaemon;
    QString FLpadmin;
    QString FCupsdisable;
    QString FLastOutput;
};

// ---- Reading a printed document ----

struct TPrintedPage {
    QSizeF Size; // points
    int Pages = 0;
    QList<TWord> Words;

    std::optional<TWord> Find(const QString &text) const
    {
        for (const TWord &word : Words)
            if (word.Text == text)
                return word;
        return std::nullopt;
    }
};

QString Output(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TPrintedPage ReadDocument(const QString &pdf)
{
    TPrintedPage page;
    const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (size.hasMatch())
        page.Size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    page.Pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    page.Words = PdfWords(pdf, nullptr);
    return page;
}

double PointsToMm(double points)
{
    return points * 25.4 / 72;
}

// A position in millimetres as the print-out places it: whole millimetres turned into device
// dots, counted from the printable area's corner (offsetMm from the paper's corner).
double PlacedMm(int mm, int dpi, double offsetMm)
{
    return std::nearbyint(mm * dpi / 25.4) * 25.4 / dpi + offsetMm;
}

// Where each text of the page must begin, in millimetres from the left margin and lines below
// the top margin (both 20 mm); x from the print-out's own column table.
struct TPlace {
    QString Text;
    int X;
    int Line;
};

QList<TPlace> Places(bool b5)
{
    const std::array<int, 5> &c = ResultColumns(b5).C;
    return {
        {QStringLiteral("【タイトル】"), 0, 0},       {QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), c[4] - 20, 0},
        {QStringLiteral("【Part別】"), c[0], 12},     {QStringLiteral("問題数"), c[1] + 2, 22},
        {QStringLiteral("正解率"), c[3] + 2, 22},     {QStringLiteral("Part"), c[0] + 2, 31},
        {QStringLiteral("【Section別】"), c[0], 102}, {QStringLiteral("Listening"), c[0] + 2, 121},
        {QStringLiteral("＜更新日＞"), c[0], 156},    {QStringLiteral("2023/04/05"), c[0] + 22, 156}};
}

// Runs the print-out in a fresh program; returns the printer's resolution, or 0.
int PrintInChild(const QProcessEnvironment &env, const QStringList &childArgs, QString *log)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(ChildOption)} + childArgs);
    const bool finished = child.waitForFinished(120000);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    *log = out + QString::fromLocal8Bit(child.readAllStandardError());
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return 0;
    return QRegularExpression(QStringLiteral("resolution (\\d+)")).match(out).captured(1).toInt();
}

QStringList SpooledDocuments(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
}

} // namespace

class TestPrintSpooler : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsOnTheQueuesPaper_data();
    void printsOnTheQueuesPaper();

private:
    std::unique_ptr<TPrivateSpooler> FSpooler;
    QString FSkipReason;
};

void TestPrintSpooler::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdfinfo and pdftotext (package poppler-utils) are not installed: a printed document cannot be read.");
    FSpooler = std::make_unique<TPrivateSpooler>();
    const QString reason = FSpooler->Start();
    if (!reason.isEmpty()) {
        FSpooler.reset();
        QSKIP(qPrintable(QStringLiteral("No private print scheduler: %1.").arg(reason)));
    }
}

void TestPrintSpooler::cleanupTestCase()
{
    FSpooler.reset();
}

void TestPrintSpooler::printsOnTheQueuesPaper_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("pageSizeOption");
    QTest::addColumn<bool>("b5");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<double>("leftMm"); // the device's unprintable edges
    QTest::addColumn<double>("topMm");
    QTest::newRow("A4") << QueueName << QStringLiteral("A4") << false << 210.0 << 297.0 << 0.0 << 0.0;
    QTest::newRow("JIS B5") << QueueName << QStringLiteral("JISB5") << true << 182.0 << 257.0 << 0.0 << 0.0;
    QTest::newRow("A4 with an unprintable edge")
        << EdgeQueueName << QStringLiteral("A4") << false << 210.0 << 297.0 << EdgeLeftMm << EdgeTopMm;
}

void TestPrintSpooler::printsOnTheQueuesPaper()
{
    QFETCH(QString, queue);
    QFETCH(QString, pageSizeOption);
    QFETCH(bool, b5);
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(double, leftMm);
    QFETCH(double, topMm);
    QVERIFY(FSpooler);

    QVERIFY2(FSpooler->Admin({QStringLiteral("-d"), queue}), qPrintable(FSpooler->LastOutput()));
    QVERIFY2(FSpooler->Admin({QStringLiteral("-p"), queue, QStringLiteral("-o"), QStringLiteral("PageSize=") + pageSizeOption}),
             qPrintable(FSpooler->LastOutput()));
    const QStringList before = SpooledDocuments(FSpooler->SpoolFolder());
    QString log;
    const int dpi = PrintInChild(FSpooler->ClientEnvironment(), {}, &log);
    QVERIFY2(dpi > 0, qPrintable(log));
    QStringList spooled = SpooledDocuments(FSpooler->SpoolFolder());
    for (const QString &old : before)
        spooled.removeAll(old);
    QCOMPARE(spooled.size(), 1);
    const TPrintedPage printed = ReadDocument(FSpooler->SpoolFolder() + QLatin1Char('/') + spooled.constFirst());

    // The same print-out without a printer: a PDF file on the same paper, chosen in the
    // printer set-up. It has no unprintable edge either, so both must agree.
    QTemporaryDir output;
    const QString pdf = output.filePath(QStringLiteral("result.pdf"));
    QProcessEnvironment noPrinter = FSpooler->ClientEnvironment();
    noPrinter.insert(QStringLiteral("CUPS_SERVER"), output.filePath(QStringLiteral("no-scheduler.sock")));
    const int pdfDpi = PrintInChild(noPrinter, {pdf, b5 ? QStringLiteral("b5") : QStringLiteral("a4")}, &log);
    QVERIFY2(pdfDpi > 0, qPrintable(log));
    const TPrintedPage filed = ReadDocument(pdf);

    // The queue's default paper: the PDF's page box is written in whole points.
    QCOMPARE(printed.Pages, 1);
    qInfo("%s: page %.3f x %.3f pt = %.2f x %.2f mm at %d dpi", qPrintable(pageSizeOption), printed.Size.width(),
          printed.Size.height(), PointsToMm(printed.Size.width()), PointsToMm(printed.Size.height()), dpi);
    QVERIFY2(std::abs(printed.Size.width() - MmToPoints(widthMm)) <= 0.501 &&
                 std::abs(printed.Size.height() - MmToPoints(heightMm)) <= 0.501,
             qPrintable(QStringLiteral("page %1 x %2 pt").arg(printed.Size.width()).arg(printed.Size.height())));

    // Every text where the paper's table puts it, to 0.01 mm from the printable area; where
    // that is the whole sheet, as in a PDF file, both routes agree. pdftotext gives a word's
    // pen position across and the font's ascent above the baseline, which is the text's top.
    for (const TPlace &place : Places(b5)) {
        const std::optional<TWord> word = printed.Find(place.Text);
        QVERIFY2(word, qPrintable(QStringLiteral("\"%1\" is not on the printed page").arg(place.Text)));
        const double x = PointsToMm(word->XMin);
        const double y = PointsToMm(word->YMin);
        const double expectedX = PlacedMm(20 + place.X, dpi, leftMm);
        const double expectedY = PlacedMm(20 + place.Line, dpi, topMm);
        qInfo("  %-14s x %7.3f mm (expected %7.3f), y %7.3f mm (expected %7.3f)", qPrintable(place.Text), x, expectedX, y,
              expectedY);
        QVERIFY2(std::abs(x - expectedX) < 0.01 && std::abs(y - expectedY) < 0.01,
                 qPrintable(QStringLiteral("printer: %1 at (%2, %3) mm, expected (%4, %5)")
                                .arg(place.Text)
                                .arg(x)
                                .arg(y)
                                .arg(expectedX)
                                .arg(expectedY)));

        const std::optional<TWord> same = filed.Find(place.Text);
        QVERIFY2(same, qPrintable(QStringLiteral("\"%1\" is not in the PDF file").arg(place.Text)));
        const double pdfX = PointsToMm(same->XMin);
        const double pdfY = PointsToMm(same->YMin);
        const double pdfExpectedX = PlacedMm(20 + place.X, pdfDpi, 0);
        const double pdfExpectedY = PlacedMm(20 + place.Line, pdfDpi, 0);
        QVERIFY2(std::abs(pdfX - pdfExpectedX) < 0.01 && std::abs(pdfY - pdfExpectedY) < 0.01,
                 qPrintable(QStringLiteral("PDF file: %1 at (%2, %3) mm, expected (%4, %5)")
                                .arg(place.Text)
                                .arg(pdfX)
                                .arg(pdfY)
                                .arg(pdfExpectedX)
                                .arg(pdfExpectedY)));
    }
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ChildOption) == 0)
            return RunPrintChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPrintSpooler test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_spooler.moc"
