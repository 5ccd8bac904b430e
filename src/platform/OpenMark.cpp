#include "platform/OpenMark.h"

#include <map>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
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

// In the user's runtime folder, where every copy of the program of this user looks, and not in
// the answer files' folder, which is the user's own.
QString LockFileName()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath() + QStringLiteral("/kvizo-practice-") + QString::number(::getuid());
    folder += QStringLiteral("/kvizo-practice");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + QStringLiteral("/open.lock");
}

} // namespace

TOpenMark::TOpenMark(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    FKey = folder + '\0' + name;
    THeldMark &held = HeldMarks()[FKey];
    if (held.Count++ > 0)
        return;
    // Without a lock file nothing can be marked or seen; nothing is lost either.
    held.Fd = ::open(QFile::encodeName(LockFileName()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (held.Fd < 0)
        return;
    const off_t at = ByteOf(FKey);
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
