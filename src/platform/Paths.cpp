/*
 * Finds the program's folder, takes paths apart at "/" and "." and answers simple questions about
 * files.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &FolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

// The override is tested on every call, so a change takes effect at once.
QString ProgramFolder()
{
    QString folder = FolderOverride();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SetProgramFolder(const QString &folder)
{
    FolderOverride() = folder;
}

// Without a slash lastIndexOf gives -1, so the whole text is returned.
QString ExtractFileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractTitle(const QString &path)
{
    const QString name = ExtractFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// A missing file is not read-only, so a new one may be created.
bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}
