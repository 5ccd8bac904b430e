#include "platform/AtomicFile.h"

#include "platform/Errors.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The libc calls below are made directly, one each, so that every failure is seen where it
// happens (and so that the tests can make each of them fail in turn).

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

// A fresh file beside the target, created exclusively so that it is ours alone. Its name ends
// in random letters after the target's full name, so it never matches the target's pattern.
int CreateTemporary(const QByteArray &target, QByteArray &temporary)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + '.';
        for (int i = 0; i < 6; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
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

bool WriteTemporary(int fd, const QByteArray &target, const QByteArray &bytes)
{
    return KeepPermissions(fd, target) && WriteAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
}

// The rename is on the disk only once its folder is. A failure here is not reported: the
// replacement has already happened and the file holds the new content, so no error could say
// anything true about it (some file systems also refuse to sync a folder at all).
void SyncFolder(const QByteArray &target)
{
    QByteArray folder = target.left(target.lastIndexOf('/'));
    if (folder.isEmpty())
        folder = target.startsWith('/') ? QByteArray("/") : QByteArray(".");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString WriteErrorText(const QString &path)
{
    return QStringLiteral("%1 に書き込めません").arg(path);
}

void ReplaceFileContents(const QString &path, const QByteArray &bytes)
{
    // A file without its owner-write bit is read-only for the program, as the original's
    // read-only attribute made it, also for root, who could rename over it.
    if (IsReadOnlyFile(path))
        throw EInOutError(WriteErrorText(path));
    // A link stays a link: its file is the one replaced.
    const QFileInfo info(path);
    const QString resolved = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray target = QFile::encodeName(resolved);

    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        throw EInOutError(WriteErrorText(path));
    const bool written = WriteTemporary(fd, target, bytes);
    // Some file systems report a failed write only when the file is closed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        throw EInOutError(WriteErrorText(path));
    }
    SyncFolder(target);
}
