/*
 * Fills FContent from a regular file, through a mapping when it is large and mappable, otherwise
 * by a heap read.
 */
#include "platform/core/FileContent.h"

#include <QFileInfo>

#include <new>

bool TFileContent::Load()
{
    return Load(QFileInfo(FFile.fileName()));
}

bool TFileContent::Load(const QFileInfo &info)
{
    if (!info.isFile() || !FFile.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = FFile.size();
    if (size == 0)
        return true;
    if (size > MapAbove) {
        if (uchar *mapped = FFile.map(0, size)) {
            // Wraps the mapped bytes without copying them, so they stay valid only while FFile
            // keeps the mapping.
            FContent = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
            return true;
        }
    }
    try {
        FContent = FFile.readAll();
    } catch (const std::bad_alloc &) {
        return false;
    }
    // readAll cannot report an error itself, so a read that broke off shows only here.
    return FFile.error() == QFileDevice::NoError;
}
