/*
 * Gives a test its own surroundings and resets the shared ones afterwards. The program folder, the
 * settings path and the default clock source are process-wide, so the guards set them in
 * constructors and reset them in destructors, and order matters: a TFakeClock made before the
 * TTempProgramFolder would be replaced by the folder's still clock. The recorder stands in for
 * message boxes; the other helpers build, read and change files for the tests.
 */
#include "ModelSupport.h"

#include "model/PracticeClock.h"
#include "platform/core/OpenMark.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

TReporter TReportRecorder::Reporter()
{
    return [this](const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) { return Record(text, type, buttons); };
}

int TReportRecorder::Record(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    if (!FLockedFolder.isEmpty() && FolderLockHeld(FLockedFolder))
        ++FShownUnderLock;
    FEntries.append({text, type, buttons, caption});
    // Queued answers go out in order, whatever buttons the box has. After them, a box with exactly
    // the OK button gets mrOk and any other set of buttons gets the default.
    if (!FAnswers.isEmpty())
        return FAnswers.takeFirst();
    return buttons == TMsgDlgButtons::mbOK ? int(mrOk) : FDefaultYesNo;
}

TReportRecorder::Entry TReportRecorder::Last(std::source_location where) const
{
    if (FEntries.isEmpty()) {
        // qFail only notes the failure and returns, so an entry still has to come back.
        QTest::qFail("a message box was expected, none appeared", where.file_name(), static_cast<int>(where.line()));
        return {};
    }
    return FEntries.constLast();
}

TReportRecorder::Entry TReportRecorder::At(int index, std::source_location where) const
{
    if (index < 0 || index >= FEntries.size()) {
        const QByteArray message =
            "message box " + QByteArray::number(index) + " was expected, " + QByteArray::number(FEntries.size()) + " appeared";
        QTest::qFail(message.constData(), where.file_name(), static_cast<int>(where.line()));
        return {};
    }
    return FEntries.at(index);
}

QStringList TReportRecorder::Texts() const
{
    QStringList texts;
    for (const Entry &entry : FEntries)
        texts << entry.Text;
    return texts;
}

namespace {
void StandStill()
{
    TPracticeClock::SetDefaultSource([] { return qint64(0); });
}
} // namespace

TFakeClock::TFakeClock()
{
    // The source shares ownership of the number: Advance shows through at once, and the source
    // stays valid even if it outlives the clock object.
    TPracticeClock::SetDefaultSource([now = FNow] { return *now; });
}

TFakeClock::~TFakeClock()
{
    // Back to the still clock, not the real one, since a TTempProgramFolder around it may still be
    // in use; that folder's destructor clears the source.
    StandStill();
}

TTempProgramFolder::TTempProgramFolder()
{
    StandStill();
    SetProgramFolder(Path());
    // A settings path that is already set, as by an earlier TTestSettings, stays; FOwnsSettings
    // then keeps the destructor from clearing it.
    if (SettingsFile().isEmpty()) {
        SetSettingsFile(FSettingsDir.filePath(QStringLiteral("kvizo-practice.conf")));
        FOwnsSettings = true;
    }
}

TTestSettings::TTestSettings()
{
    SetSettingsFile(FDir.filePath(QStringLiteral("kvizo-practice.conf")));
}

TTestSettings::~TTestSettings()
{
    SetSettingsFile(QString());
}

TTempProgramFolder::~TTempProgramFolder()
{
    TPracticeClock::SetDefaultSource({});
    SetProgramFolder(QString());
    if (FOwnsSettings)
        SetSettingsFile(QString());
}

QString TTempProgramFolder::Path() const
{
    return FDir.path() + QLatin1Char('/');
}

bool FolderLockHeld(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB fails at once instead of waiting. Only EWOULDBLOCK means held; other errors, like a
    // folder that cannot be opened, count as free. A lock won here is released by the close.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

QString Repeat(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

QStringList FolderEntries(const QString &folder)
{
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    entries.removeOne(OpenMarksFileName());
    return entries;
}

double MmToPoints(double mm)
{
    return mm * 72 / 25.4;
}

TEntry SplitEntry(const QString &entry)
{
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {entry, QString()};
    return {entry.left(eq), entry.mid(eq + 1)};
}

TEntryStrings PageStringsOf(const QStringList &entries)
{
    TEntryStrings strings;
    for (const QString &text : entries) {
        const TEntry entry = SplitEntry(text);
        // The page is the key's last digit: pages run from 1 to 8.
        const int page = entry.Key.right(1).toInt();
        // A last character that is no digit reads as 0 and is passed over here, as is an empty
        // key, which chopped(1) could not take. "Answer3" gives page 3 and the name "Answer";
        // "Answer12" gives page 2 and "Answer1", which matches no name. A repeated key overwrites
        // the earlier value.
        if (page < FirstPage || page > LastPage)
            continue;
        const QString name = entry.Key.chopped(1);
        if (name == QLatin1String("Answer"))
            strings.Answers[page] = entry.Value;
        else if (name == QLatin1String("Check"))
            strings.Checks[page] = entry.Value;
        else if (name == QLatin1String("Correct"))
            strings.Keys[page] = entry.Value;
    }
    return strings;
}

QByteArray SettingSection(const QStringList &lines)
{
    QByteArray bytes = "[SETTING]\r\n";
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void SetModified(const QString &path, const QDateTime &time)
{
    // utimensat also works on directories, which QFile cannot open.
    const qint64 seconds = time.toSecsSinceEpoch();
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    QVERIFY2(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0, qPrintable(path));
}

TSmallFileSystem::TSmallFileSystem(const QString &folder) : FMountPoint(QFile::encodeName(QDir::cleanPath(folder)))
{
    if (::geteuid() != 0)
        FUnmounted = QStringLiteral("mounting a small file system needs root; run as root (as CI does) for this test");
    else if (::mount("kvizo-test", FMountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
        FUnmounted = QStringLiteral("cannot mount a tmpfs here: ") + QString::fromLocal8Bit(std::strerror(errno));
}

TSmallFileSystem::~TSmallFileSystem()
{
    // An empty reason doubles as the mark that the mount succeeded. MNT_DETACH takes the mount
    // away even while files on it are open.
    if (FUnmounted.isEmpty())
        ::umount2(FMountPoint.constData(), MNT_DETACH);
}

bool FillFileSystem(const QString &path)
{
    QFile filler(path);
    // Unbuffered, so that each write's result comes from the kernel and not from a buffer in the
    // process.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    // A whole block no longer fits, yet some bytes may; single ones use them up. The file stays
    // and holds the space.
    const QByteArray byte(1, 'f');
    while (filler.write(byte) > 0) {
    }
    return true;
}

void SetReadOnly(const QString &path, bool readOnly)
{
    QFile::Permissions permissions = QFile::permissions(path);
    // Takes the write bit from everyone, while the other branch gives it back to the owner alone.
    // Root can write in spite of these bits.
    if (readOnly)
        permissions &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    QVERIFY(QFile::setPermissions(path, permissions));
}
