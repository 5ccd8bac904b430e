#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes, whole or not at all, and only reports success once the
// new content is on the disk: the bytes go to a new temporary file in the same folder, which is
// written completely, synced and closed, then renamed over path; the folder is synced after the
// rename so that a power cut cannot bring the old file back. A file that does not exist yet is
// created this way (with the permission bits a plain creation would give it); an existing file
// keeps its permission bits, and a link is followed to the file it names. A file without its
// owner-write bit is read-only: it is refused with the same error and left as it is.
//
// Any failure on the way (no space, file-size limit, quota, I/O error, a refused rename) throws
// EInOutError "<path> に書き込めません" with path as given; the file at path is then exactly as it
// was, and the temporary file is gone. Nothing here goes through a buffered layer whose word
// that a write succeeded could hide a failure.
void ReplaceFileContents(const QString &path, const QByteArray &bytes);

// The message of that error, for callers that refuse a write themselves.
QString WriteErrorText(const QString &path);
