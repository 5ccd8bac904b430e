#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>

// The folder that holds the answer files, with a trailing separator: the one decided at
// start-up by StartInProgramFolder, else the folder of the program's executable.
QString ProgramFolder();
// Lets tests (and the benchmarks) put the program folder elsewhere; empty restores the real one.
void SetProgramFolder(const QString &folder);

// The name of the program's own folders under share/ and the user's data folder.
inline constexpr char ProgramDataName[] = "kvizo-practice";

// Where answer files live for an executable in executableFolder. Run from a build folder or a
// portable folder: beside the executable. Run from an installed layout (an executable in bin/
// with ../share/kvizo-practice/ beside it): the user's data folder, $XDG_DATA_HOME/kvizo-practice/,
// or ~/.local/share/kvizo-practice/ when that variable is unset, empty or not absolute.
// With a trailing separator.
QString ChooseProgramFolder(const QString &executableFolder, const QString &xdgDataHome, const QString &home);

// The program's installed share folder for an executable in executableFolder, with a trailing
// separator; empty when the executable is not in an installed layout.
QString InstalledShareFolder(const QString &executableFolder);

// Decides the program folder once for this run (from the executable's folder and the
// environment), creates it when it is the user's data folder, and makes ProgramFolder() return
// it. Returns an empty string, or the message to show when the folder cannot be used (the
// program folder is then left as it was).
QString StartInProgramFolder();
// The same for a given executable folder and environment.
QString StartInProgramFolder(const QString &executableFolder, const QString &xdgDataHome, const QString &home);

// The answer files of a folder: every kind of entry named *.KVZ in any letter case, hidden
// files, system files and directories too.
QList<QFileInfo> AnswerFileEntries(const QString &folder);
// An entry's last-write time as the file list shows it: local time, even seconds, 1980 to 2107
// (what a packed file date can hold).
QDateTime AnswerFileTime(const QFileInfo &info);

// The name without its folder: "/a/b/x.KVZ" gives "x.KVZ".
QString ExtractFileName(const QString &path);
// The name without its folder and its last extension: "/a/b/a.b.KVZ" gives "a.b".
QString ExtractTitle(const QString &path);

// True when a file or folder of that name exists (a broken link does not).
bool FileExists(const QString &path);
// A file whose owner-write bit is off is read-only, as the original's read-only attribute was
// (the program runs as root in places, where the system itself would let it write).
bool IsReadOnlyFile(const QString &path);
