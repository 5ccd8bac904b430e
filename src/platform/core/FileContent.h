#pragma once

#include <QByteArray>
#include <QFile>

class QFileInfo;

// A file's bytes for reading keys out of; an oversized file is mapped rather than copied, so that
// it needs no heap copy. Only regular files are read: a directory or a pipe has no
// content to offer (and opening a pipe would wait for a writer).
class TFileContent {
public:
    explicit TFileContent(const QString &fileName) : FFile(fileName) {}
    TFileContent(const TFileContent &) = delete;
    TFileContent &operator=(const TFileContent &) = delete;

    // Answer files are small, and reading one costs less than setting up a mapping; only a file
    // larger than this is mapped.
    static constexpr qint64 MapAbove = 1024 * 1024;

    // False when the file is not a regular file or cannot be read.
    bool Load();
    // The same, with what the caller already knows of the file.
    bool Load(const QFileInfo &info);

    // Valid while this object lives.
    const QByteArray &Content() const { return FContent; }

private:
    QFile FFile;
    QByteArray FContent;
};
