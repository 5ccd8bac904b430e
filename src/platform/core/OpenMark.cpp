#include "platform/core/OpenMark.h"

#include <map>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The marks this process holds, by folder and name, with how often each is held.
struct THeldMark {
    int Fd = -1;
    int Count = 0;
};
std::map<QByteArray, THeldMark> &HeldMarks()
{
    static std::map<QByteArray, THeldMark> marks;
    return marks;
}

// The byte of the lock file that stands for a name (FNV-1a, the same in every copy).
off_t ByteOf(const QByteArray &name)
{
    quint32 hash = 2166136261u;
    for (const char c : name) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return off_t(hash & 0x3fffffffu);
}

struct flock ByteLock(short type, off_t at)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = at;
    lock.l_len = 1;
    return lock;
}

const char FolderLockFile[] = ".kvizo-open.lock";

// Where the folder's own lock file cannot be made, the user's runtime folder holds one for every
// folder.
QString RuntimeLockFileName()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath() + QStringLiteral("/kvizo-practice-") + QString::number(::getuid());
    folder += QStringLiteral("/kvizo-practice");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + QStringLiteral("/open.lock");
}

// A regular file opened for locking, or -1; never a link, and never blocking on a FIFO.
int OpenLockFile(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString OpenMarksFileName()
{
    return QString::fromLatin1(FolderLockFile);
}

TOpenMark::TOpenMark(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    FKey = folder + '\0' + name;
    THeldMark &held = HeldMarks()[FKey];
    if (held.Count++ > 0)
        return;
    // The folder's own lock file knows its files by name, whatever path led to the folder; an
    // existing one in a read-only folder still takes marks (a read lock needs no write access).
    const QByteArray folderLock = folder + '/' + FolderLockFile;
    held.Fd = OpenLockFile(folderLock, O_RDWR | O_CREAT);
    if (held.Fd < 0)
        held.Fd = OpenLockFile(folderLock, O_RDONLY);
    off_t at = ByteOf(name);
    if (held.Fd < 0) {
        held.Fd = OpenLockFile(QFile::encodeName(RuntimeLockFileName()), O_RDWR | O_CREAT);
        at = ByteOf(FKey);
    }
    // Without a lock file nothing can be marked or seen; nothing is lost either.
    if (held.Fd < 0)
        return;
    struct flock probe = ByteLock(F_WRLCK, at);
    if (::fcntl(held.Fd, F_OFD_GETLK, &probe) == 0)
        FOpenElsewhere = probe.l_type != F_UNLCK;
    struct flock mark = ByteLock(F_RDLCK, at);
    ::fcntl(held.Fd, F_OFD_SETLK, &mark);
}

TOpenMark::~TOpenMark()
{
    auto it = HeldMarks().find(FKey);
    if (it == HeldMarks().end() || --it->second.Count > 0)
        return;
    if (it->second.Fd >= 0)
        ::close(it->second.Fd);
    HeldMarks().erase(it);
}
