// A power cut at every file-system call of a save, a creation, a rename and a deletion, on real
// ext4 and xfs file systems: a loop-mounted image is shut down (EXT4_IOC_SHUTDOWN or
// XFS_IOC_GOINGDOWN, one request number, without flushing the log) just before call N by this
// executable started again as the saver. Either the saver stops there with the power, or it goes
// on as the program would: call N and every later one run against the shut-down file system, and
// the saver says whether the operation was reported done. The image is mounted again and
// checked: the old or the new state whole, and always the new one once the operation was
// reported done. The saver's calls are counted through --wrap (see CMakeLists.txt). Needs root.

#include "ModelSupport.h"
#include "WrappedCalls.h"

#include "model/Attempt.h"
#include "model/FrmInfo.h"
#include "model/ScoreTable.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/types.h>
#include <sys/ioctl.h>
#include <unistd.h>

#ifndef EXT4_IOC_SHUTDOWN
#define EXT4_IOC_SHUTDOWN _IOR('X', 125, __u32)
#endif
constexpr __u32 GoingDownNoLogFlush = 2;

namespace {
int CutAt = 0;          // the call to cut the power at, counted from 1; 0: none
bool StopAtCut = false; // the program stops with the power instead of going on
int Calls = 0;
int RootFd = -1;

// The power goes: the file system stops where it is. The program does not know yet; the call
// is made, and what the file system answers is all it learns.
void Cut(const char *name)
{
    if (CutAt == 0 || ++Calls != CutAt)
        return;
    __u32 flags = GoingDownNoLogFlush;
    ::ioctl(RootFd, EXT4_IOC_SHUTDOWN, &flags);
    std::fprintf(stdout, "cut before %s\n", name);
    std::fflush(stdout);
    if (StopAtCut)
        ::_exit(9);
}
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
    Cut("open");
    return __real_open(path, flags, mode);
}
ssize_t __wrap_write(int fd, const void *data, size_t size)
{
    Cut("write");
    return __real_write(fd, data, size);
}
int __wrap_fsync(int fd)
{
    Cut("fsync");
    return __real_fsync(fd);
}
int __wrap_close(int fd)
{
    Cut("close");
    return __real_close(fd);
}
int __wrap_rename(const char *from, const char *to)
{
    Cut("rename");
    return __real_rename(from, to);
}
int __wrap_renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    Cut("renameat2");
    return __real_renameat2(fromFolder, from, toFolder, to, flags);
}
int __wrap_link(const char *from, const char *to)
{
    Cut("link");
    return __real_link(from, to);
}
int __wrap_unlink(const char *path)
{
    Cut("unlink");
    return __real_unlink(path);
}
int __wrap_syncfs(int fd)
{
    Cut("syncfs");
    return __real_syncfs(fd);
}
}

namespace {

const QByteArray OldContent = TFrmInfo::AnswerFileTemplate() + "Answer8=12341234123412341234\r\n";

TRecording RecordingToSave()
{
    TRecording recording;
    recording.Tracks = {QStringLiteral("/home/a/問題集/Track 1.mp3"), QStringLiteral("/home/a/問題集/Track 2.mp3")};
    recording.FirstQuestion = {1, 7};
    recording.Milliseconds = 61234;
    return recording;
}

// A retry of some questions, two of them answered again.
TRetry RetryToSave()
{
    std::optional<TRetry> retry = TRetry::FromValue(QByteArray(5, '-') + "0120" + QByteArray(191, '-'));
    return retry ? *retry : TRetry();
}

// The link of a test's attempts, written into the file.
const TAttemptLink LinkToSave{QByteArrayLiteral("00112233445566778899aabbccddeeff"), 1};

// What a whole save makes of the file.
QByteArray SavedContent(const QString &operation)
{
    if (operation == QLatin1String("retry"))
        return TFrmInfo::WithRetry(OldContent, RetryToSave());
    if (operation == QLatin1String("recording"))
        return TFrmInfo::WithRecording(OldContent, RecordingToSave());
    if (operation == QLatin1String("score table"))
        return WithScoreTableKey(OldContent, QStringLiteral("公式問題集 8"));
    if (operation == QLatin1String("attempt"))
        return WithAttempt(OldContent, LinkToSave);
    return TIniFile::ApplyWrite(OldContent, "SETTING", "Answer1", "4444444444");
}

// The saver: one operation in the folder, the power cut at call N of it.
int RunCutOperation(const QString &folder, const QString &operation, int cutAt, bool stop)
{
    StopAtCut = stop;
    RootFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const QString path = folder + QStringLiteral("/answers.KVZ");
    CutAt = cutAt;
    try {
        if (operation == QLatin1String("recording")) {
            if (!TFrmInfo(path).SaveRecording(RecordingToSave()))
                throw EInOutError(QStringLiteral("recording"));
        } else if (operation == QLatin1String("retry")) {
            if (!TFrmInfo(path).SaveRetry(RetryToSave()))
                throw EInOutError(QStringLiteral("retry"));
        } else if (operation == QLatin1String("score table")) {
            if (!SaveScoreTableKey(path, QStringLiteral("公式問題集 8")))
                throw EInOutError(QStringLiteral("score table"));
        } else if (operation == QLatin1String("attempt")) {
            SaveAttemptLink(path, LinkToSave);
        } else if (operation == QLatin1String("save"))
            TIniFile(path).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("4444444444"));
        else if (operation == QLatin1String("create"))
            TFrmInfo::CreateAnswerFile(folder + QStringLiteral("/new.KVZ"));
        else if (operation == QLatin1String("rename")) {
            if (RenameWithoutReplacing(path, folder + QStringLiteral("/renamed.KVZ")) != TFileChange::Done)
                throw EInOutError(QStringLiteral("rename"));
        } else if (operation == QLatin1String("delete")) {
            if (RemoveEntry(path) != TFileChange::Done)
                throw EInOutError(QStringLiteral("delete"));
        }
    } catch (const EAppError &) {
        CutAt = 0;
        std::printf("failed\n");
        std::fflush(stdout);
        return 1;
    }
    // Reported done: the power goes right after.
    CutAt = 0;
    std::printf("done\n");
    std::fflush(stdout);
    __u32 flags = GoingDownNoLogFlush;
    ::ioctl(RootFd, EXT4_IOC_SHUTDOWN, &flags);
    return 0;
}

bool RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestPowerCut : public QObject {
    Q_OBJECT

private slots:
    void everyCall_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("stop");
        for (const char *fileSystem : {"ext4", "xfs"})
            for (const char *operation : {"save", "recording", "retry", "score table", "attempt", "create", "rename", "delete"})
                for (const bool stop : {false, true})
                    QTest::addRow("%s, %s, %s", fileSystem, operation, stop ? "the program stops" : "the program goes on")
                        << QString::fromLatin1(fileSystem) << QString::fromLatin1(operation) << stop;
    }
    void everyCall()
    {
        QFETCH(QString, fileSystem);
        QFETCH(QString, operation);
        QFETCH(bool, stop);
        if (::geteuid() != 0)
            QSKIP("mounting a file system image needs root; run as root (as CI does) for this test");
        const QString mkfs = QStringLiteral("mkfs.") + fileSystem;
        if (QStandardPaths::findExecutable(mkfs).isEmpty() &&
            QStandardPaths::findExecutable(mkfs, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty())
            QSKIP(qPrintable(mkfs + QStringLiteral(" is not installed")));
        QTemporaryDir work;
        const QString image = work.filePath(QStringLiteral("disk.img"));
        const QString mountPoint = work.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(mountPoint));
        // xfs wants 300 MB at least; the image is sparse either way.
        QVERIFY(RunProgram(
            QStringLiteral("truncate"),
            {QStringLiteral("-s"), fileSystem == QLatin1String("xfs") ? QStringLiteral("320M") : QStringLiteral("16M"), image}));
        QVERIFY(RunProgram(mkfs, {QStringLiteral("-q"),
                                  fileSystem == QLatin1String("xfs") ? QStringLiteral("-f") : QStringLiteral("-F"), image}));
        const auto mount = [&] {
            return RunProgram(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint});
        };
        const auto unmount = [&] { return RunProgram(QStringLiteral("umount"), {mountPoint}); };
        if (!mount())
            QSKIP(qPrintable(QStringLiteral("cannot loop-mount an %1 image here").arg(fileSystem)));
        auto cleanup = qScopeGuard([&] { unmount(); });

        const QString path = mountPoint + QStringLiteral("/answers.KVZ");
        const QString other =
            mountPoint + (operation == QLatin1String("create") ? QStringLiteral("/new.KVZ") : QStringLiteral("/renamed.KVZ"));
        int cuts = 0;
        int cutButDone = 0;
        for (int cutAt = 1; cutAt <= 40; ++cutAt) {
            // A clean start: the old file on the disk, nothing else.
            for (const QString &name : QDir(mountPoint).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(mountPoint + QLatin1Char('/') + name);
            WriteBytes(path, OldContent);
            ::sync();

            QProcess saver;
            saver.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--saver"), mountPoint, operation, QString::number(cutAt),
                         stop ? QStringLiteral("stop") : QStringLiteral("go-on")});
            QVERIFY(saver.waitForFinished(60000));
            const QByteArray said = saver.readAllStandardOutput();
            const bool done = said.contains("done");
            QVERIFY2(unmount(), "umount after the cut");
            QVERIFY2(mount(), "mount after the cut");

            const QString context =
                QStringLiteral("%1, cut at call %2: %3").arg(operation).arg(cutAt).arg(QString::fromLatin1(said.trimmed()));
            const bool oldThere = QFile::exists(path) && ReadBytes(path) == OldContent;
            if (operation == QLatin1String("save") || operation == QLatin1String("recording") ||
                operation == QLatin1String("retry") ||
                operation == QLatin1String("score table") ||
                operation == QLatin1String("attempt")) {
                const QByteArray now = ReadBytes(path);
                QVERIFY2(now == OldContent || now == SavedContent(operation),
                         qPrintable(context + QStringLiteral(": ") + QString::fromLatin1(now.left(80))));
                if (done)
                    QVERIFY2(now == SavedContent(operation), qPrintable(context));
            } else if (operation == QLatin1String("create")) {
                QVERIFY2(oldThere, qPrintable(context));
                const bool created = QFile::exists(other);
                QVERIFY2(!created || ReadBytes(other) == TFrmInfo::AnswerFileTemplate(), qPrintable(context));
                if (done)
                    QVERIFY2(created, qPrintable(context));
            } else if (operation == QLatin1String("rename")) {
                const bool renamed = QFile::exists(other);
                QVERIFY2(renamed != QFile::exists(path), qPrintable(context));
                QVERIFY2(ReadBytes(renamed ? other : path) == OldContent, qPrintable(context));
                if (done)
                    QVERIFY2(renamed, qPrintable(context));
            } else {
                QVERIFY2(!QFile::exists(path) || oldThere, qPrintable(context));
                if (done)
                    QVERIFY2(!QFile::exists(path), qPrintable(context));
            }
            // Past the operation's last call: nothing was cut, and it must have been done.
            if (!said.contains("cut before")) {
                QVERIFY2(done, qPrintable(context));
                break;
            }
            ++cuts;
            if (done)
                ++cutButDone;
        }
        qInfo("%s, %s: %d cuts (%d still reported done, the new state kept), then done", qPrintable(fileSystem),
              qPrintable(operation), cuts, cutButDone);
        QVERIFY(cuts > 0 && cuts < 40);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 4 && qstrcmp(argv[1], "--saver") == 0) {
        QCoreApplication app(argc, argv);
        return RunCutOperation(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]), std::atoi(argv[4]),
                               argc > 5 && qstrcmp(argv[5], "stop") == 0);
    }
    QCoreApplication app(argc, argv);
    TestPowerCut test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_powercut.moc"
