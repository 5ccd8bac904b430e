#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "MainFixture.h"
#include "ModalDriver.h"
#include "model/Attempt.h"
#include "model/FrmInfo.h"
#include "model/ScoreTable.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "SheetFixture.h"
#include "TestSupport.h"
#include "WrappedCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Saving and creating answer files when the disk fails. The failures are real: a fault injector
// sits between the program's file saving and the C library (this executable is linked with
// --wrap for each call below, see CMakeLists.txt) and fails one call of the save with a real
// errno; a small full file system and a file-size limit make the kernel itself refuse.

namespace {

// The injector's state. Disarmed, every call goes straight through.
struct TFault {
    bool Armed = false;
    int FailAt = 0;             // the call to fail, counted from 1 while armed; 0: none
    int Error = 0;              // its errno
    const char *Only = nullptr; // count only calls of this name
    int ShortWrite = 0;         // > 0: no write takes more than this many bytes
    int Calls = 0;
    const char *FailedCall = nullptr;
    bool Renamed = false; // a rename went through while armed
    bool RenamedBeforeFault = false;
    QList<QByteArray> Trace; // the names of the calls counted
} Fault;

bool Strike(const char *name)
{
    if (!Fault.Armed || (Fault.Only && std::strcmp(Fault.Only, name) != 0))
        return false;
    ++Fault.Calls;
    Fault.Trace.append(name);
    if (Fault.Calls != Fault.FailAt)
        return false;
    Fault.FailedCall = name;
    Fault.RenamedBeforeFault = Fault.Renamed;
    return true;
}

// Arms the injector for its lifetime.
class TInjection {
public:
    explicit TInjection(int failAt = 0, int error = 0, const char *only = nullptr)
    {
        Fault = TFault();
        Fault.FailAt = failAt;
        Fault.Error = error;
        Fault.Only = only;
        Fault.Armed = true;
    }
    ~TInjection() { Fault.Armed = false; }
    TInjection(const TInjection &) = delete;
    TInjection &operator=(const TInjection &) = delete;
};

} // namespace

extern "C" {
int __wrap_open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (Strike("open")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_open(path, flags, mode);
}

ssize_t __wrap_write(int fd, const void *data, size_t size)
{
    if (Strike("write")) {
        errno = Fault.Error;
        return -1;
    }
    if (Fault.Armed && Fault.ShortWrite > 0 && size > size_t(Fault.ShortWrite))
        size = size_t(Fault.ShortWrite);
    return __real_write(fd, data, size);
}

int __wrap_fsync(int fd)
{
    if (Strike("fsync")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_close(int fd)
{
    // As on Linux, the descriptor is gone even when close reports an error.
    const bool fail = Strike("close");
    const int result = __real_close(fd);
    if (fail) {
        errno = Fault.Error;
        return -1;
    }
    return result;
}

int __wrap_rename(const char *from, const char *to)
{
    if (Strike("rename")) {
        errno = Fault.Error;
        return -1;
    }
    const int result = __real_rename(from, to);
    if (result == 0 && Fault.Armed)
        Fault.Renamed = true;
    return result;
}

// A new file claims its name with renameat2: the same step as a save's rename.
int __wrap_renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    if (Strike("rename")) {
        errno = Fault.Error;
        return -1;
    }
    const int result = __real_renameat2(fromFolder, from, toFolder, to, flags);
    if (result == 0 && Fault.Armed)
        Fault.Renamed = true;
    return result;
}

int __wrap_unlink(const char *path)
{
    if (Strike("unlink")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_unlink(path);
}

int __wrap_syncfs(int fd)
{
    if (Strike("syncfs")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_syncfs(fd);
}

// The reads of a save, before anything is written.
ssize_t __wrap_read(int fd, void *data, size_t size)
{
    if (Strike("read")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_read(fd, data, size);
}

int __wrap_fchmod(int fd, mode_t mode)
{
    if (Strike("fchmod")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_fchmod(fd, mode);
}

int __wrap_fstat(int fd, struct stat *buf)
{
    if (Strike("fstat")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_fstat(fd, buf);
}

int __wrap_stat(const char *path, struct stat *buf)
{
    if (Strike("stat")) {
        errno = Fault.Error;
        return -1;
    }
    return __real_stat(path, buf);
}
}

namespace {

// More than any save makes calls; faultPointsCovered checks it.
constexpr int MaxPoints = 24;

const QString FileName = QStringLiteral("answers.KVZ");
const QString NewName = QStringLiteral("new.KVZ");

QString ErrorText(const QString &path)
{
    return QStringLiteral("%1 に書き込めません").arg(path);
}

// An answer file with answers on pages 1 and 2, a little bigger than a new one.
QByteArray OldContent()
{
    return AnswerFileWith({QStringLiteral("Answer1=") + Repeat('3', 10), QStringLiteral("Check1=") + Repeat('1', 10),
                           QStringLiteral("Answer2=") + Repeat('2', 30)});
}

const QString PageAnswers = QStringLiteral("1234123412");
const QString PageChecks = QStringLiteral("0100000001");

// The operations under test, each on a file of the folder.
enum class TOperation { PageSave, OneKey, Creation, TimedPageSave, RecordingSave, RetrySave, ScoreTableKey, AttemptLink };

constexpr int PageSeconds = 754;

// A page's save as the sheet makes it: both strings of the page in one replacement.
void SavePage(const QString &path)
{
    TFrmInfo record = WindowRecord(path);
    TIniWriteBatch batch(path);
    record.SetAnswer(1, PageAnswers);
    record.SaveItem(ikAnswer, 1);
    record.SetCheck(1, PageChecks);
    record.SaveItem(ikCheck, 1);
    batch.Commit();
}

// The same through the answer record, carrying the time spent on the page.
void SaveTimedPage(const QString &path)
{
    TFrmInfo record = WindowRecord(path);
    {
        // Loaded when the page was shown, before the save: no fault there.
        const bool armed = std::exchange(Fault.Armed, false);
        record.Load();
        Fault.Armed = armed;
    }
    record.SetAnswer(1, PageAnswers);
    record.SetCheck(1, PageChecks);
    record.AddTime(1, PageSeconds);
    record.SavePage(1, true);
}

// The recording attached to the file, its keys a little longer than a page's.
TRecording RecordingToSave()
{
    TRecording recording;
    recording.Tracks = {QStringLiteral("/home/a/問題集/CD1/Track 1.mp3"), QStringLiteral("/home/a/問題集/CD1/Track 2.mp3")};
    recording.FirstQuestion = {1, 7};
    recording.Track = 1;
    recording.Milliseconds = 61234;
    recording.SpeedTenths = 12;
    return recording;
}

// A retry of some questions, two of them answered again.
TRetry RetryToSave()
{
    std::optional<TRetry> retry = TRetry::FromValue(QByteArray(5, '-') + "0120" + QByteArray(191, '-'));
    return retry ? *retry : TRetry();
}

// The score table the file names, a Japanese name in its ASCII key.
const QString ScoreTableName = QStringLiteral("公式問題集 8");

// The link of the test's attempts written into the file.
const TAttemptLink LinkToSave{QByteArrayLiteral("00112233445566778899aabbccddeeff"), 1};

QString TargetOf(TOperation operation, const QString &folder)
{
    return folder + (operation == TOperation::Creation ? NewName : FileName);
}

void Perform(TOperation operation, const QString &path)
{
    switch (operation) {
    case TOperation::PageSave:
        SavePage(path);
        break;
    case TOperation::OneKey:
        TIniFile(path).WriteString(QStringLiteral("SETTING"), QStringLiteral("Correct3"), QStringLiteral("1234"));
        break;
    case TOperation::Creation:
        TFrmInfo::CreateAnswerFile(path);
        break;
    case TOperation::TimedPageSave:
        SaveTimedPage(path);
        break;
    case TOperation::RecordingSave:
        WindowRecord(path).SaveRecording(RecordingToSave());
        break;
    case TOperation::RetrySave:
        WindowRecord(path).SaveRetry(RetryToSave());
        break;
    case TOperation::ScoreTableKey:
        SaveScoreTableKey(path, ScoreTableName);
        break;
    case TOperation::AttemptLink:
        SaveAttemptLink(path, LinkToSave);
        break;
    }
}

QByteArray ExpectedContent(TOperation operation)
{
    switch (operation) {
    case TOperation::PageSave:
        return AnswerFileWith({QStringLiteral("Answer1=") + PageAnswers, QStringLiteral("Check1=") + PageChecks}, OldContent());
    case TOperation::OneKey:
        return AnswerFileWith({QStringLiteral("Correct3=1234")}, OldContent());
    case TOperation::Creation:
        return TFrmInfo::AnswerFileTemplate();
    case TOperation::TimedPageSave:
        return AnswerFileWith({QStringLiteral("Answer1=") + PageAnswers, QStringLiteral("Check1=") + PageChecks,
                               QStringLiteral("Time1=%1").arg(PageSeconds)},
                              OldContent());
    case TOperation::RecordingSave:
        return TFrmInfo::WithRecording(OldContent(), RecordingToSave());
    case TOperation::RetrySave:
        return TFrmInfo::WithRetry(OldContent(), RetryToSave());
    case TOperation::ScoreTableKey:
        return WithScoreTableKey(OldContent(), ScoreTableName);
    case TOperation::AttemptLink:
        return WithAttempt(OldContent(), LinkToSave);
    }
    return {};
}

// A folder with the answer file (owner read and write, group read) and nothing else.
void PrepareFolder(const QString &folder)
{
    const QString path = folder + FileName;
    WriteBytes(path, OldContent());
    QVERIFY(QFile::setPermissions(path,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup));
}

QString TraceText(const TFault &fault)
{
    QStringList calls;
    for (const QByteArray &name : fault.Trace)
        calls << QString::fromLatin1(name);
    return calls.join(u' ');
}

} // namespace

class TestSaveFailures : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(!Fault.Armed); }
    void cleanup() { Fault.Armed = false; }

    void faultPointsCovered_data();
    void faultPointsCovered();
    void injectedFaults_data();
    void injectedFaults();
    void shortWritesComplete();
    void sheetShowsOneMessage_data();
    void sheetShowsOneMessage();
    void fullFileSystem();
    void retryAfterAFullDiskAsksNothing();
    void readErrorIsNoChange_data();
    void readErrorIsNoChange();
    void fileSizeLimit();
    void fileCommandFaults_data();
    void fileCommandFaults();
};

void TestSaveFailures::faultPointsCovered_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("page save") << int(TOperation::PageSave);
    QTest::newRow("one key") << int(TOperation::OneKey);
    QTest::newRow("creation") << int(TOperation::Creation);
    QTest::newRow("page save with its time") << int(TOperation::TimedPageSave);
    QTest::newRow("recording attached") << int(TOperation::RecordingSave);
    QTest::newRow("retry started") << int(TOperation::RetrySave);
    QTest::newRow("score table named") << int(TOperation::ScoreTableKey);
    QTest::newRow("attempt linked") << int(TOperation::AttemptLink);
}

// The table of injectedFaults must reach past the last call of every operation, and the calls
// that can fail must all be among the ones counted.
void TestSaveFailures::faultPointsCovered()
{
    QFETCH(int, operation);
    const auto op = TOperation(operation);
    TTempProgramFolder folder;
    PrepareFolder(folder.Path());
    {
        TInjection counting;
        Perform(op, TargetOf(op, folder.Path()));
    }
    qInfo("%d calls: %s", Fault.Calls, qPrintable(TraceText(Fault)));
    QVERIFY2(Fault.Calls < MaxPoints, qPrintable(TraceText(Fault)));
    for (const char *name : {"open", "write", "fsync", "close", "rename"})
        QVERIFY2(Fault.Trace.contains(name), name);
    // The folder is synced after the rename, and the new file once more after that: a file
    // system that stopped working still says yes to a folder's sync, never to a file's.
    QVERIFY(Fault.Trace.lastIndexOf("fsync") > Fault.Trace.indexOf("rename"));
    QCOMPARE(Fault.Trace.mid(Fault.Trace.indexOf("rename")).count("fsync"), 2);
    QCOMPARE(ReadBytes(TargetOf(op, folder.Path())), ExpectedContent(op));
}

void TestSaveFailures::injectedFaults_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("failAt");
    const QList<std::pair<const char *, TOperation>> operations = {{"page save", TOperation::PageSave},
                                                                   {"one key", TOperation::OneKey},
                                                                   {"creation", TOperation::Creation},
                                                                   {"page save with its time", TOperation::TimedPageSave},
                                                                   {"recording attached", TOperation::RecordingSave},
                                                                   {"retry started", TOperation::RetrySave},
                                                                   {"score table named", TOperation::ScoreTableKey},
                                                                   {"attempt linked", TOperation::AttemptLink}};
    const QList<std::pair<const char *, int>> errors = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EDQUOT", EDQUOT}, {"EFBIG", EFBIG}};
    for (const auto &[opName, op] : operations) {
        for (const auto &[errorName, error] : errors) {
            for (int n = 1; n <= MaxPoints; ++n)
                QTest::addRow("%s, %s at call %d", opName, errorName, n) << int(op) << error << n;
        }
    }
}

// Call N of the save fails: before the new file took the old one's place, the error is raised
// and the file is exactly as it was; once it has, the save stands, but a failed sync of the
// folder (its open or its fsync) is reported: the rename may not survive a power cut. Never a
// temporary file left.
void TestSaveFailures::injectedFaults()
{
    QFETCH(int, operation);
    QFETCH(int, error);
    QFETCH(int, failAt);
    const auto op = TOperation(operation);
    TTempProgramFolder folder;
    PrepareFolder(folder.Path());
    const QString path = TargetOf(op, folder.Path());
    const QStringList before = FolderEntries(folder.Path());
    const QFile::Permissions permissions = QFile::permissions(folder.Path() + FileName);

    QString raised;
    {
        TInjection injection(failAt, error);
        try {
            Perform(op, path);
        } catch (const EInOutError &e) {
            raised = e.Message();
        }
    }
    const TFault fault = Fault;
    const QString context = QStringLiteral("failed %1 of: %2")
                                .arg(QString::fromLatin1(fault.FailedCall ? fault.FailedCall : "nothing"), TraceText(fault));

    const QByteArray old = OldContent();
    if (op == TOperation::Creation)
        QCOMPARE(ReadBytes(folder.Path() + FileName), old);
    if (fault.FailedCall && !fault.RenamedBeforeFault) {
        QVERIFY2(raised == ErrorText(path), qPrintable(context + QStringLiteral("; raised: ") + raised));
        QVERIFY2(FolderEntries(folder.Path()) == before, qPrintable(context + u' ' + FolderEntries(folder.Path()).join(u' ')));
        if (op != TOperation::Creation)
            QCOMPARE(ReadBytes(path), old);
    } else {
        const bool syncFailed =
            fault.FailedCall && (qstrcmp(fault.FailedCall, "open") == 0 || qstrcmp(fault.FailedCall, "fsync") == 0);
        QVERIFY2(syncFailed ? raised == ErrorText(path) : raised.isEmpty(),
                 qPrintable(context + QStringLiteral("; raised: ") + raised));
        QCOMPARE(ReadBytes(path), ExpectedContent(op));
        QStringList expected = before;
        if (op == TOperation::Creation) {
            expected << NewName;
            expected.sort();
        }
        QVERIFY2(FolderEntries(folder.Path()) == expected, qPrintable(context + u' ' + FolderEntries(folder.Path()).join(u' ')));
    }
    // The replaced file keeps its permission bits, whatever happened.
    QCOMPARE(QFile::permissions(folder.Path() + FileName), permissions);
}

// A disk that takes a few bytes at a time still gets the whole file.
void TestSaveFailures::shortWritesComplete()
{
    TTempProgramFolder folder;
    PrepareFolder(folder.Path());
    const QString path = folder.FilePath(FileName);
    {
        TInjection injection(0, 0, "write");
        Fault.ShortWrite = 7;
        SavePage(path);
    }
    const QByteArray expected = ExpectedContent(TOperation::PageSave);
    QCOMPARE(Fault.Calls, int((expected.size() + 6) / 7));
    QCOMPARE(ReadBytes(path), expected);
    QCOMPARE(FolderEntries(folder.Path()), QStringList{FileName});
}

void TestSaveFailures::sheetShowsOneMessage_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<bool>("timeOnly");
    for (const char *how : {"Next", "End", "close box", "Clear"}) {
        for (const char *call : {"write", "fsync", "rename"})
            QTest::addRow("%s, %s fails", how, call) << QString::fromLatin1(how) << QByteArray(call) << false;
    }
    // A page only looked at, for long enough that its time alone is saved.
    for (const char *how : {"Next", "End", "close box"}) {
        for (const char *call : {"write", "fsync", "rename"})
            QTest::addRow("%s, time only, %s fails", how, call) << QString::fromLatin1(how) << QByteArray(call) << true;
    }
}

// One failure, one message: paging keeps the page, closing closes, and the file keeps every byte.
void TestSaveFailures::sheetShowsOneMessage()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, call);
    QFETCH(bool, timeOnly);
    TMessageRecorder messages(mrYes);
    const QByteArray original = OldContent();
    TSheetFixture fixture(original);
    TFakeClock time;
    TFrmInput &sheet = fixture.Open(1, true);
    if (timeOnly)
        time.AdvanceSeconds(PageSeconds);
    else
        ClickCell(sheet, 1, 4);
    {
        TInjection injection(1, ENOSPC, call.constData());
        if (how == QLatin1String("Next"))
            Click(Button(sheet, "BtnNext"));
        else if (how == QLatin1String("End"))
            Click(Button(sheet, "BtnClose"));
        else if (how == QLatin1String("close box"))
            sheet.windowHandle()->close();
        else
            Click(Button(sheet, "BtnClear"));
        QVERIFY2(Fault.FailedCall, "the save never reached the injected call");
    }

    QStringList errors;
    for (const TMessageRecorder::Entry &entry : messages.Entries()) {
        if (entry.Type == TMsgDlgType::mtError)
            errors << entry.Text;
    }
    QCOMPARE(errors, QStringList{ErrorText(fixture.FileName())});
    QCOMPARE(messages.Count(), how == QLatin1String("Clear") ? 2 : 1);
    QCOMPARE(fixture.Bytes(), original);
    QCOMPARE(FolderEntries(QFileInfo(fixture.FileName()).absolutePath()), QStringList{QFileInfo(fixture.FileName()).fileName()});
    const bool closing = how == QLatin1String("End") || how == QLatin1String("close box");
    QCOMPARE(sheet.isVisible(), !closing);
    QCOMPARE(int(fixture.Page()), 1);
}

// A real full file system: a small tmpfs over the program folder, filled to the last byte.
void TestSaveFailures::fullFileSystem()
{
    TMessageRecorder messages;
    TTempProgramFolder folder;
    const TSmallFileSystem small(folder.Path());
    if (!small.Unmounted().isEmpty())
        QSKIP(qPrintable(small.Unmounted()));

    const QString path = folder.FilePath(FileName);
    WriteBytes(path, OldContent());
    QVERIFY(FillFileSystem(folder.FilePath(QStringLiteral("filler.bin"))));
    const QStringList before = FolderEntries(folder.Path());
    QCOMPARE(before, (QStringList{FileName, QStringLiteral("filler.bin")}));

    const TScreenOverride screen;
    TFrmMain main;
    QCOMPARE(main.FileName(), path);

    // A changed page, then "End": one message, every byte kept.
    {
        TFrmInput sheet(main.SheetRequest(1, true).value(), &main);
        sheet.show();
        ClickCell(sheet, 1, 4);
        Click(Button(sheet, "BtnClose"));
        QCOMPARE(messages.Texts(), QStringList{ErrorText(path)});
        QVERIFY(!sheet.isVisible());
    }
    QCOMPARE(ReadBytes(path), OldContent());
    QCOMPARE(FolderEntries(folder.Path()), before);

    // A changed page carrying the time spent on it, then "End": the same.
    messages.Clear();
    {
        TFakeClock time;
        TFrmInput sheet(main.SheetRequest(2, true).value(), &main);
        sheet.show();
        time.AdvanceSeconds(PageSeconds);
        ClickCell(sheet, 1, 3);
        Click(Button(sheet, "BtnClose"));
        QCOMPARE(messages.Texts(), QStringList{ErrorText(path)});
    }
    QCOMPARE(ReadBytes(path), OldContent());
    QCOMPARE(FolderEntries(folder.Path()), before);

    // A new file there: refused with the dialog still open; nothing left, nothing listed.
    messages.Clear();
    bool stayedOpen = false;
    TModalDriver<TFrmNewReg> driver([&](TFrmNewReg &dialog) {
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("new"));
        FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->click();
        stayedOpen = dialog.isVisible();
        FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->click();
    });
    FindComponent<QPushButton>(&main, QStringLiteral("BtnNewRegister"))->click();
    QVERIFY(driver.Seen);
    QVERIFY(stayedOpen);
    QCOMPARE(messages.Texts(), QStringList{ErrorText(folder.FilePath(NewName))});
    QCOMPARE(messages.Entries().constFirst().Type, TMsgDlgType::mtError);
    QCOMPARE(FolderEntries(folder.Path()), before);
    main.RefreshFileList();
    QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(), 2);
    QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(1, 1), FileName);
    QCOMPARE(ReadBytes(path), OldContent());

    // The recording attached to the file: refused in words, every byte kept, nothing attached.
    TFrmInfo record = WindowRecord(path);
    QVERIFY(record.Load());
    QString raised;
    try {
        record.SaveRecording(RecordingToSave());
    } catch (const EInOutError &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, ErrorText(path));
    QVERIFY(!record.Recording());
    QCOMPARE(ReadBytes(path), OldContent());
    QCOMPARE(FolderEntries(folder.Path()), before);

    // A retry started on the file: likewise.
    raised.clear();
    try {
        record.SaveRetry(RetryToSave());
    } catch (const EInOutError &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, ErrorText(path));
    QVERIFY(!record.Retry());
    QCOMPARE(ReadBytes(path), OldContent());

    // The score table the file names: refused in words, every byte kept.
    raised.clear();
    try {
        SaveScoreTableKey(path, ScoreTableName);
    } catch (const EInOutError &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, ErrorText(path));
    QCOMPARE(ReadBytes(path), OldContent());

    // Another attempt of the file from the score menu: the link cannot be written; refused in
    // words, every byte kept, no new file.
    messages.Clear();
    messages.Answer(mrYes);
    main.findChild<QAction *>(QStringLiteral("MnuNextAttempt"))->trigger();
    QCOMPARE(messages.Count(), 2);
    QCOMPARE(messages.At(1).Text, ErrorText(path));
    QCOMPARE(ReadBytes(path), OldContent());
    QCOMPARE(FolderEntries(folder.Path()), before);
}

// A save refused by a full disk, then tried again once there is room: the file still holds what
// the page was loaded from, which is no change by another copy; nothing is asked.
void TestSaveFailures::retryAfterAFullDiskAsksNothing()
{
    TMessageRecorder messages;
    TTempProgramFolder folder;
    const TSmallFileSystem small(folder.Path());
    if (!small.Unmounted().isEmpty())
        QSKIP(qPrintable(small.Unmounted()));
    const QString path = folder.FilePath(FileName);
    WriteBytes(path, OldContent());
    const QString filler = folder.FilePath(QStringLiteral("filler.bin"));
    QVERIFY(FillFileSystem(filler));

    const TScreenOverride screen;
    TFrmMain main;
    TFrmInput sheet(main.SheetRequest(1, true).value(), &main);
    sheet.show();
    ClickCell(sheet, 1, 4);
    Click(Button(sheet, "BtnNext"));
    QCOMPARE(messages.Texts(), QStringList{ErrorText(path)});
    QCOMPARE(int(sheet.CurrentPart()), 1);
    QCOMPARE(ReadBytes(path), OldContent());

    QVERIFY(QFile::remove(filler));
    messages.Clear();
    Click(Button(sheet, "BtnNext"));
    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(int(sheet.CurrentPart()), 2);
    QCOMPARE(StoredValue(ReadBytes(path), "Answer1"), QStringLiteral("4333333333"));
}

void TestSaveFailures::readErrorIsNoChange_data()
{
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<int>("failAt");
    // The folder's lock opens the folder first; the file is opened, read and closed after.
    QTest::newRow("the file's open") << QByteArray("open") << 2;
    QTest::newRow("its read") << QByteArray("read") << 1;
    QTest::newRow("its close") << QByteArray("close") << 1;
    QTest::newRow("its look-up") << QByteArray("stat") << 1;
}

// The file cannot be read while the page's save checks it for another copy's change: a failed
// save like any other (EInOutError, the file as it was), never a question of whose page to keep;
// the save tried again then goes through without one.
void TestSaveFailures::readErrorIsNoChange()
{
    QFETCH(QByteArray, call);
    QFETCH(int, failAt);
    TReportRecorder reports(mrNo);
    TTempProgramFolder folder;
    PrepareFolder(folder.Path());
    const QString path = folder.FilePath(FileName);
    TFrmInfo record(path, TTestFormat::Classic(), reports.Reporter());
    QVERIFY(record.Load());
    record.SetAnswer(1, PageAnswers);
    record.AddTime(1, PageSeconds);
    QString raised;
    {
        TInjection injection(failAt, EIO, call.constData());
        try {
            record.SavePage(1, true);
        } catch (const EInOutError &e) {
            raised = e.Message();
        }
        QVERIFY2(Fault.FailedCall, qPrintable(TraceText(Fault)));
    }
    QCOMPARE(raised, ErrorText(path));
    QCOMPARE(reports.Count(), 0);
    QCOMPARE(ReadBytes(path), OldContent());
    QCOMPARE(record.GetAnswer(1), PageAnswers);
    QCOMPARE(record.SavePage(1, true), TFrmInfo::TSaved::Saved);
    QCOMPARE(reports.Count(), 0);
    QCOMPARE(ReadBytes(path),
             AnswerFileWith({QStringLiteral("Answer1=") + PageAnswers, QStringLiteral("Check1=") + Repeat('1', 10),
                             QStringLiteral("Time1=%1").arg(PageSeconds)},
                            OldContent()));
}

// A file-size limit below the answer file's size: the write itself fails (EFBIG), the program
// having set SIGXFSZ aside at start-up. The limit is set in a child process: this executable.
void TestSaveFailures::fileSizeLimit()
{
    TTempProgramFolder folder;
    PrepareFolder(folder.Path());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--size-limited"), folder.Path()});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QCOMPARE(output, QByteArray("page save: ") + ErrorText(folder.FilePath(FileName)).toUtf8() +
                         "\ncreation: " + ErrorText(folder.FilePath(NewName)).toUtf8() +
                         "\nrecording attached: " + ErrorText(folder.FilePath(FileName)).toUtf8() +
                         "\nretry started: " + ErrorText(folder.FilePath(FileName)).toUtf8() +
                         "\nscore table named: " + ErrorText(folder.FilePath(FileName)).toUtf8() +
                         "\nattempt linked: " + ErrorText(folder.FilePath(FileName)).toUtf8() + "\n");
    QCOMPARE(ReadBytes(folder.FilePath(FileName)), OldContent());
    QCOMPARE(FolderEntries(folder.Path()), QStringList{FileName});
}

void TestSaveFailures::fileCommandFaults_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("convert");
    for (const bool rename : {true, false}) {
        const char *command = rename ? "rename" : "delete";
        QTest::addRow("%s, refused", command) << rename << QByteArray(rename ? "rename" : "unlink") << 1 << false << false;
        QTest::addRow("%s, the folder's fsync fails", command) << rename << QByteArray("fsync") << 1 << true << false;
        QTest::addRow("%s, the file system's sync fails", command) << rename << QByteArray("syncfs") << 1 << true << false;
        // The first open is the folder's lock's.
        QTest::addRow("%s, the folder cannot be opened to sync it", command)
            << rename << QByteArray("open") << 2 << true << false;
    }
    // The conversion asked for with the new name is not made on a disk that did not keep the name.
    QTest::newRow("rename and convert, the folder's fsync fails") << true << QByteArray("fsync") << 1 << true << true;
}

// A rename or a deletion the disk refuses changes nothing and says so; one made but not confirmed
// on the disk says that it may not survive a power cut, and the window shows the folder as it is.
void TestSaveFailures::fileCommandFaults()
{
    QFETCH(bool, rename);
    QFETCH(QByteArray, call);
    QFETCH(int, failAt);
    QFETCH(bool, changed);
    QFETCH(bool, convert);
    TMessageRecorder messages(mrYes);
    const TScreenOverride screen;
    TMainFixture fixture;
    const QString path = fixture.Folder.FilePath(FileName);
    const QString renamed = fixture.Folder.FilePath(QStringLiteral("renamed.KVZ"));
    WriteBytes(path, OldContent());
    fixture.Open();
    QCOMPARE(fixture.Main->FileName(), path);

    QString failed;
    bool stayedOpen = false;
    if (rename) {
        TModalDriver<TFrmNewReg> driver([&](TFrmNewReg &dialog) {
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("renamed"));
            if (convert) {
                auto *current = FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatCurrent"));
                (current->isChecked() ? FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatClassic")) : current)
                    ->setChecked(true);
            }
            {
                TInjection injection(failAt, EIO, call.constData());
                FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->click();
                failed = QString::fromLatin1(Fault.FailedCall);
            }
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->click();
        });
        FindComponent<QPushButton>(fixture.Main.get(), QStringLiteral("BtnRename"))->click();
        QVERIFY(driver.Seen);
    } else {
        TInjection injection(failAt, EIO, call.constData());
        FindComponent<QPushButton>(fixture.Main.get(), QStringLiteral("BtnDelete"))->click();
        failed = QString::fromLatin1(Fault.FailedCall);
    }
    QCOMPARE(failed, QString::fromLatin1(call));

    const QStringList texts = messages.Texts();
    if (rename) {
        QCOMPARE(stayedOpen, !changed);
        const QString unconfirmed = QStringLiteral("「answers」の名前を「renamed」に変更しましたが、ディスクに書き込まれたことを"
                                                   "確認できませんでした。電源が切れると、元の名前に戻っていることがあります。") +
                                    (convert ? QStringLiteral("\n形式は変換していません。") : QString());
        QCOMPARE(texts, QStringList{changed ? unconfirmed : QStringLiteral("不正なファイル名です。")});
        QCOMPARE(FolderEntries(fixture.Folder.Path()), QStringList{changed ? QStringLiteral("renamed.KVZ") : FileName});
        QCOMPARE(ReadBytes(changed ? renamed : path), OldContent());
        QCOMPARE(fixture.Main->FileName(), changed ? renamed : path);
    } else {
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(1),
                 changed ? QStringLiteral("「answers.KVZ」を削除しましたが、ディスクに書き込まれたことを確認できませんでした。"
                                          "電源が切れると、ファイルが元に戻っていることがあります。")
                         : QStringLiteral("「answers.KVZ」を削除できませんでした。ファイルはそのまま残っています。"));
        QCOMPARE(FolderEntries(fixture.Folder.Path()), changed ? QStringList() : QStringList{FileName});
        if (!changed)
            QCOMPARE(ReadBytes(path), OldContent());
        QCOMPARE(fixture.Main->FileName(), changed ? QString() : path);
    }
    QCOMPARE(messages.Last().Type, changed ? TMsgDlgType::mtWarning : rename ? TMsgDlgType::mtWarning : TMsgDlgType::mtError);
    QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(),
             changed ? (rename ? QStringLiteral("renamed.KVZ") : QString()) : FileName);
}

namespace {
int RunSizeLimited(const QString &folder)
{
    // The program's own start-up, which keeps the limit from killing it.
    PrepareEnvironment();
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    for (const auto &[name, op] :
         {std::pair{"page save", TOperation::PageSave}, std::pair{"creation", TOperation::Creation},
          std::pair{"recording attached", TOperation::RecordingSave}, std::pair{"retry started", TOperation::RetrySave},
          std::pair{"score table named", TOperation::ScoreTableKey}, std::pair{"attempt linked", TOperation::AttemptLink}}) {
        try {
            Perform(op, TargetOf(op, folder));
            std::printf("%s: no error\n", name);
        } catch (const EInOutError &error) {
            std::printf("%s: %s\n", name, error.Message().toUtf8().constData());
        }
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--size-limited") == 0)
        return RunSizeLimited(QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestSaveFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefailures.moc"
