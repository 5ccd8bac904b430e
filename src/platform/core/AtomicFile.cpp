#include "platform/core/AtomicFile.h"

#include "platform/core/Errors.h"
#include "platform/core/Paths.h"

#include <functional>
#include <map>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QCoreApplication>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The libc calls below are made directly, one each, so that every failure is seen where it
// happens (and so that the tests can make each of them fail in turn).

const QByteArray TemporaryPrefix = QByteArrayLiteral(".kvizo-save-");
constexpr int TemporaryLetters = 6;
// A save takes milliseconds; a temporary file this old and unlocked is a leftover.
constexpr qint64 LeftoverAgeSeconds = 120;

bool WriteAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            // No progress and no error: treat as a full disk rather than loop forever.
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QByteArray FolderOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : target.left(slash);
}

// A fresh hidden file beside the target, created exclusively so that it is ours alone, and
// locked so that no clean-up takes it while the save runs. Its name is short whatever the
// target's, so a target of the longest name the file system takes can still be saved.
int CreateTemporary(const QByteArray &target, QByteArray &temporary)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + '/' + TemporaryPrefix;
        for (int i = 0; i < TemporaryLetters; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The old file's permission bits on the new one; a new file keeps what the umask gave it.
bool KeepPermissions(int fd, const QByteArray &target)
{
    struct stat old {};
    if (::stat(target.constData(), &old) != 0)
        return errno == ENOENT;
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0)
        return false;
    if ((old.st_mode & 07777) == (fresh.st_mode & 07777))
        return true;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Some file systems cannot sync a folder at all; that says nothing about the change.
bool Synced(int result)
{
    return result == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
}

// Syncs the folder after a change of its entries, and believes it only once the file system
// still answers for a file afterwards: a shut-down xfs says yes to a folder's fsync, but never to
// a file's fsync nor to syncfs. The witness is a file of that folder the caller holds open (the
// new file of a save); without one the whole file system is synced.
bool SyncFolder(const QByteArray &folder, int witness = -1)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = Synced(::fsync(fd)) && Synced(witness >= 0 ? ::fsync(witness) : ::syncfs(fd));
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Writes the bytes to a new locked temporary file beside target and closes it; the lock stays
// with lockFd until the caller has put the file in place.
bool WriteTemporaryFile(const QByteArray &target, const QByteArray &bytes, bool keepPermissions, QByteArray &temporary,
                        int &lockFd)
{
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return false;
    lockFd = ::dup(fd);
    const bool written =
        (!keepPermissions || KeepPermissions(fd, target)) && WriteAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    // Some file systems report a failed write only when the file is closed.
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return true;
    ::unlink(temporary.constData());
    return false;
}

void ReleaseLock(int lockFd)
{
    if (lockFd >= 0)
        ::close(lockFd);
}

QByteArray Target(const QString &path)
{
    // A link stays a link: its file is the one replaced.
    const QFileInfo info(path);
    const QString resolved = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return QFile::encodeName(resolved);
}

// The folders this process holds locked, with how often each is held.
struct THeldLock {
    int Fd = -1;
    int Count = 0;
};
std::map<QByteArray, THeldLock> &HeldLocks()
{
    static std::map<QByteArray, THeldLock> locks;
    return locks;
}

// A rename or a deletion under the folder's lock, with errno as the change left it; Refused when
// the lock cannot be taken.
template <typename TChange> TFileChange UnderFolderLock(const QString &path, TChange change)
{
    TFileChange result = TFileChange::Refused;
    int error = 0;
    try {
        const TFolderLock lock(path);
        result = change();
        error = errno;
    } catch (const EInOutError &) {
        error = errno;
    }
    errno = error;
    return result;
}

} // namespace

QString WriteErrorText(const QString &path)
{
    return QCoreApplication::translate("TAtomicFile", "%1 に書き込めません").arg(path);
}

void ReplaceFileContents(const QString &path, const QByteArray &bytes)
{
    // A file without its owner-write bit is read-only for the program, as the original's
    // read-only attribute made it, also for root, who could rename over it.
    if (IsReadOnlyFile(path))
        throw EInOutError(WriteErrorText(path));
    const QByteArray target = Target(path);
    QByteArray temporary;
    int lockFd = -1;
    if (!WriteTemporaryFile(target, bytes, true, temporary, lockFd)) {
        ReleaseLock(lockFd);
        throw EInOutError(WriteErrorText(path));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        ReleaseLock(lockFd);
        throw EInOutError(WriteErrorText(path));
    }
    // The new content is in place, but a power cut may still bring the old one back: a save is
    // only reported done once the rename is confirmed on the disk.
    const bool synced = SyncFolder(FolderOf(target), lockFd);
    ReleaseLock(lockFd);
    if (!synced)
        throw EInOutError(WriteErrorText(path));
}

void CreateFileContents(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray temporary;
    int lockFd = -1;
    if (!WriteTemporaryFile(target, bytes, false, temporary, lockFd)) {
        ReleaseLock(lockFd);
        throw EInOutError(WriteErrorText(path));
    }
    // The name is claimed only if it is free: renameat2 without replacing, or, on a file system
    // without it, a hard link, which never replaces either.
    int claimed = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (claimed != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        claimed = ::link(temporary.constData(), target.constData());
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
    }
    const int error = errno;
    if (claimed != 0) {
        ::unlink(temporary.constData());
        ReleaseLock(lockFd);
        if (error == EEXIST)
            throw EFileExists(WriteErrorText(path));
        throw EInOutError(WriteErrorText(path));
    }
    const bool synced = SyncFolder(FolderOf(target), lockFd);
    ReleaseLock(lockFd);
    if (!synced)
        throw EInOutError(WriteErrorText(path));
}

TFileChange RenameWithoutReplacing(const QString &from, const QString &to)
{
    return UnderFolderLock(from, [&] {
        const QByteArray source = QFile::encodeName(QFileInfo(from).absoluteFilePath());
        const QByteArray target = QFile::encodeName(QFileInfo(to).absoluteFilePath());
        int renamed = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
            // No such rename on this file system: a link claims the name without replacing.
            renamed = ::link(source.constData(), target.constData());
            if (renamed == 0 && ::unlink(source.constData()) != 0) {
                const int error = errno;
                ::unlink(target.constData());
                errno = error;
                renamed = -1;
            }
        }
        if (renamed != 0)
            return TFileChange::Refused;
        return SyncFolder(FolderOf(target)) ? TFileChange::Done : TFileChange::Unconfirmed;
    });
}

TFileChange RemoveEntry(const QString &path)
{
    return UnderFolderLock(path, [&] {
        const QByteArray entry = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        struct stat st {};
        if (::lstat(entry.constData(), &st) != 0)
            return TFileChange::Refused;
        if ((S_ISDIR(st.st_mode) ? ::rmdir(entry.constData()) : ::unlink(entry.constData())) != 0)
            return TFileChange::Refused;
        // Gone for good only once the folder is on the disk: a power cut must not bring it back.
        return SyncFolder(FolderOf(entry)) ? TFileChange::Done : TFileChange::Unconfirmed;
    });
}

bool SyncFolderOf(const QString &path)
{
    return SyncFolder(FolderOf(QFile::encodeName(QFileInfo(path).absoluteFilePath())));
}

QStringList RemoveLeftovers(const QString &folder, const QString &prefix, const QString &suffix,
                            const std::function<bool(const QString &)> &ours, qint64 ageSeconds)
{
    QStringList removed;
    const QDir dir(folder);
    // Names are matched here: a name filter would compile a regular expression, a cost the
    // start-up would pay for a folder that seldom holds any leftover.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString &name : names) {
        if (name.size() < prefix.size() + suffix.size() || !name.startsWith(prefix, Qt::CaseInsensitive) ||
            !name.endsWith(suffix, Qt::CaseInsensitive) || !ours(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool old = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                         QDateTime::fromSecsSinceEpoch(st.st_mtime, Qt::UTC).secsTo(now) > ageSeconds;
        // The writer holds its temporary file locked until it is in place.
        if (old && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            removed << name;
        ::close(fd);
    }
    if (!removed.isEmpty())
        SyncFolder(QFile::encodeName(QDir(folder).absolutePath()));
    return removed;
}

QStringList RemoveSaveLeftovers(const QString &folder)
{
    return RemoveLeftovers(
        folder, QString::fromLatin1(TemporaryPrefix), QString(),
        [](const QString &name) { return name.size() == TemporaryPrefix.size() + TemporaryLetters; }, LeftoverAgeSeconds);
}

int LongestFileName(const QString &folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? int(longest) : 255;
}

TFolderLock::TFolderLock(const QString &path) : FFolder(FolderOf(Target(path)))
{
    THeldLock &held = HeldLocks()[FFolder];
    if (held.Count++ > 0)
        return;
    held.Fd = ::open(FFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A write that cannot be kept from the other copies' is not made; without a folder there
    // is nothing to write into, and the write fails on its own.
    if (held.Fd < 0 && errno != ENOENT && errno != ENOTDIR) {
        HeldLocks().erase(FFolder);
        FFolder.clear();
        throw EInOutError(WriteErrorText(path));
    }
    while (held.Fd >= 0 && ::flock(held.Fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

TFolderLock::~TFolderLock()
{
    if (FFolder.isEmpty())
        return;
    auto it = HeldLocks().find(FFolder);
    if (it == HeldLocks().end() || --it->second.Count > 0)
        return;
    if (it->second.Fd >= 0)
        ::close(it->second.Fd);
    HeldLocks().erase(it);
}
