#pragma once

#include <QString>

// The folder of the program's executable, with a trailing separator. Answer files live here.
QString ProgramFolder();
// Lets tests (and the benchmarks) put the program folder elsewhere; empty restores the real one.
void SetProgramFolder(const QString &folder);

// The name without its folder: "/a/b/x.KVZ" gives "x.KVZ".
QString ExtractFileName(const QString &path);
// The name without its folder and its last extension: "/a/b/a.b.KVZ" gives "a.b".
QString ExtractTitle(const QString &path);

// True when a file or folder of that name exists (a broken link does not).
bool FileExists(const QString &path);
// A file whose owner-write bit is off is read-only, as the original's read-only attribute was
// (the program runs as root in places, where the system itself would let it write).
bool IsReadOnlyFile(const QString &path);
