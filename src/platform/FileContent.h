#pragma once

#include <QByteArray>
#include <QFile>

class QFileInfo;

// A file's bytes for reading keys out of: mapped rather than copied where possible, so that an
// oversized file needs no heap copy. Only regular files are read: a directory or a pipe has no
// content to offer (and opening a pipe would wait for a writer).
class TFileContent {
public:
    explicit TFileContent(const QString &fileName) : FFile(fileName) {}
    TFileContent(const TFileContent &) = delete;
    TFileContent &operator=(const TFileContent &) = delete;

    // False when the file is not a regular file or cannot be read. Files larger than mapAbove
    // bytes are mapped; smaller ones are read (mapping many small files costs more than reading).
    bool Load(qint64 mapAbove = 0);
    // The same, with what the caller already knows of the file.
    bool Load(const QFileInfo &info, qint64 mapAbove = 0);

    // Valid while this object lives.
    const QByteArray &Content() const { return FContent; }

private:
    QFile FFile;
    QByteArray FContent;
};
