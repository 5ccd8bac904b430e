/*
 * Picks the folder that holds the answer files, lists its entries and answers questions about
 * their names, times and permissions. StartInProgramFolder chooses and creates the folder, then
 * stores it in a static that ProgramFolder reads on each call. A test override beats that stored
 * folder, and the executable's folder serves while both are empty. Start-up must therefore come
 * before ProgramFolder is used, or an installed copy would look beside its executable.
 */
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
QString &FolderOverride()
{
    static QString folder;
    return folder;
}

QString &DecidedFolder()
{
    static QString folder;
    return folder;
}

QString WithSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString ProgramFolder()
{
    QString folder = FolderOverride();
    if (folder.isEmpty())
        folder = DecidedFolder();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return WithSeparator(folder);
}

QString InstalledShareFolder(const QString &executableFolder)
{
    const QDir bin(executableFolder);
    // Both conditions must hold: /usr/bin gives /usr/share/kvizo-practice/ only if that folder
    // exists, while /usr/build gives an empty string at once.
    if (bin.dirName() != QLatin1String("bin"))
        return QString();
    const QString share = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/") + QLatin1String(ProgramDataName)));
    return QFileInfo(share).isDir() ? WithSeparator(share) : QString();
}

QString ChooseProgramFolder(const QString &executableFolder, const QString &xdgDataHome, const QString &home)
{
    if (InstalledShareFolder(executableFolder).isEmpty())
        return WithSeparator(executableFolder);
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const QString dataHome =
        QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : QDir(home).filePath(QStringLiteral(".local/share"));
    return WithSeparator(QDir::cleanPath(QDir(dataHome).filePath(QLatin1String(ProgramDataName))));
}

QString StartInProgramFolder()
{
    return StartInProgramFolder(QCoreApplication::applicationDirPath(), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString StartInProgramFolder(const QString &executableFolder, const QString &xdgDataHome, const QString &home)
{
    const QString folder = ChooseProgramFolder(executableFolder, xdgDataHome, home);
    // mkpath also succeeds for a folder that already exists, so the same check serves a folder
    // beside the executable. The return comes before the store below, so a failure changes
    // nothing.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        return QCoreApplication::translate("TPaths", "ファイルを保存するフォルダー「%1」を作成できません。\n"
                                                     "フォルダーの場所と書き込み権限を確認して下さい。")
            .arg(QDir::toNativeSeparators(folder));
    }
    DecidedFolder() = folder;
    return QString();
}

void SetProgramFolder(const QString &folder)
{
    FolderOverride() = folder;
}

QList<QFileInfo> AnswerFileEntries(const QString &folder)
{
    // Names are matched here: a name filter would compile a regular expression for each listing,
    // a cost the start-up pays before the list can show.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QList<QFileInfo> entries;
    while (it.hasNext()) {
        it.next();
        if (it.fileName().endsWith(QLatin1String(".KVZ"), Qt::CaseInsensitive))
            entries << it.fileInfo();
    }
    return entries;
}

QDateTime AnswerFileTime(const QFileInfo &info)
{
    static const QDateTime earliest(QDate(1980, 1, 1), QTime(0, 0, 0));
    static const QDateTime latest(QDate(2107, 12, 31), QTime(23, 59, 58));
    QDateTime time = info.lastModified();
    // A QFileInfo may cache what it read, so a new one asks the file system again before the time
    // is given up as unknown.
    if (!time.isValid())
        time = QFileInfo(info.absoluteFilePath()).lastModified();
    if (!time.isValid() || time < earliest)
        return earliest;
    if (time > latest)
        return latest;
    const QTime clock = time.time();
    // An odd second goes down to the even one before it, 45 to 44, and the milliseconds are
    // dropped.
    return QDateTime(time.date(), QTime(clock.hour(), clock.minute(), clock.second() - clock.second() % 2));
}

QString ExtractFileName(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole path; a path ending in a
    // slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractTitle(const QString &path)
{
    const QString name = ExtractFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A name that starts with its only dot, such as .KVZ, has an empty title.
    return dot < 0 ? name : name.left(dot);
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing file is not read-only.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}
