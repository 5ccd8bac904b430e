#pragma once

// Helpers shared by the tests, the model's tests included (no widget here): a recorder of what
// the program reports, a temporary program folder, preferences and a clock of a test's own, and
// small file utilities. TestSupport.h adds what the windows' tests need.

#include "model/ResultTally.h"
#include "platform/core/Reporter.h"

#include <memory>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <source_location>

// Records every report (a message box, for the windows) and answers from a queue (default: OK
// for OK boxes, the given default for Yes/No boxes). A model's record is handed Reporter();
// TMessageRecorder (TestSupport.h) answers the windows' message boxes the same way.
class TReportRecorder {
public:
    struct Entry {
        QString Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        QString Caption;
    };

    explicit TReportRecorder(int defaultYesNoAnswer = mrNo) : FDefaultYesNo(defaultYesNoAnswer) {}
    TReportRecorder(const TReportRecorder &) = delete;
    TReportRecorder &operator=(const TReportRecorder &) = delete;

    // What a model's record is handed: its reports land here. Valid for the recorder's lifetime.
    TReporter Reporter();
    // Records one report and returns its answer.
    int Record(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption = QString());

    void Answer(int result) { FAnswers.append(result); }
    // From now on, each report also checks that no one holds that folder's lock (TFolderLock):
    // a message shown under it would hold up every other copy's save until answered.
    void CheckFolderLock(const QString &folder) { FLockedFolder = folder; }
    // The reports made while the folder's lock was held.
    int ShownUnderLock() const { return FShownUnderLock; }
    const QList<Entry> &Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    QString LastText() const { return FEntries.isEmpty() ? QString() : FEntries.constLast().Text; }
    // The last report. When none came the test fails at the caller's line and an empty entry
    // comes back, so that the checks on it fail too rather than crash the run.
    Entry Last(std::source_location where = std::source_location::current()) const;
    // The report of that index (from 0); the same clean failure when there are fewer.
    Entry At(int index, std::source_location where = std::source_location::current()) const;
    QStringList Texts() const;
    void Clear() { FEntries.clear(); }

private:
    QList<Entry> FEntries;
    QList<int> FAnswers;
    int FDefaultYesNo;
    QString FLockedFolder;
    int FShownUnderLock = 0;
};

// A fresh, empty program folder for one test; restores the real one afterwards.
class TTempProgramFolder {
public:
    TTempProgramFolder();
    ~TTempProgramFolder();
    TTempProgramFolder(const TTempProgramFolder &) = delete;
    TTempProgramFolder &operator=(const TTempProgramFolder &) = delete;

    // The folder with a trailing "/".
    QString Path() const;
    QString FilePath(const QString &name) const { return Path() + name; }

private:
    QTemporaryDir FDir;
    // The user's preferences, as on a machine where the program never ran, unless the test
    // keeps preferences of its own (TTestSettings).
    QTemporaryDir FSettingsDir;
    bool FOwnsSettings = false;
};

// Preferences of a test's own for its lifetime, e.g. the split that new files follow.
class TTestSettings {
public:
    TTestSettings();
    ~TTestSettings();
    TTestSettings(const TTestSettings &) = delete;
    TTestSettings &operator=(const TTestSettings &) = delete;

private:
    QTemporaryDir FDir;
};

// The sheet's practice clock on a time that moves only when told, for its lifetime. Outside one,
// every test's sheet runs on a clock that stands still (TTempProgramFolder sets it), so that no
// test writes a time by taking long.
class TFakeClock {
public:
    TFakeClock();
    ~TFakeClock();
    TFakeClock(const TFakeClock &) = delete;
    TFakeClock &operator=(const TFakeClock &) = delete;

    void Advance(qint64 ms) { *FNow += ms; }
    void AdvanceSeconds(int seconds) { Advance(qint64(seconds) * 1000); }

private:
    std::shared_ptr<qint64> FNow = std::make_shared<qint64>(1'000'000);
};

// Someone holds the folder's lock (TFolderLock), this process included: the lock is a flock on
// the folder, which another open of it cannot take then.
bool FolderLockHeld(const QString &folder);

// count times the character c: "1111", a page's string of responses.
QString Repeat(char c, int count);
// A folder's entries by name, hidden ones included ("." and ".." not), but not the open marks'
// lock file, which a sheet opened there leaves (tst_twocopies checks it).
QStringList FolderEntries(const QString &folder);
// Millimetres on paper in typographic points.
double MmToPoints(double mm);

// An answer file's entry as a test writes it, "Answer1=1234": the key and the value. Without an
// "=" the whole entry is the key and the value is empty.
struct TEntry {
    QString Key;
    QString Value;
};
TEntry SplitEntry(const QString &entry);

// The page strings that "Answer<page>=…", "Check<page>=…" and "Correct<page>=…" entries set;
// the pages no entry names stay empty, and other keys are passed over.
struct TEntryStrings {
    TPageStrings Answers;
    TPageStrings Checks;
    TPageStrings Keys;
};
TEntryStrings PageStringsOf(const QStringList &entries);
// An answer file of the "[SETTING]" section and those "Key=value" lines, each ended by CR LF.
QByteArray SettingSection(const QStringList &lines);

QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);
// Sets a file's last-write time (local time).
void SetModified(const QString &path, const QDateTime &time);
// Turns the owner-write bit off or on.
void SetReadOnly(const QString &path, bool readOnly);

// A small file system (a 64 KiB tmpfs) mounted over a folder for the guard's lifetime, for a disk
// that fills up for real. Mounting needs root.
class TSmallFileSystem {
public:
    explicit TSmallFileSystem(const QString &folder);
    ~TSmallFileSystem();
    TSmallFileSystem(const TSmallFileSystem &) = delete;
    TSmallFileSystem &operator=(const TSmallFileSystem &) = delete;

    // Why it is not mounted, for the test to skip with; empty once mounted.
    const QString &Unmounted() const { return FUnmounted; }

private:
    QByteArray FMountPoint;
    QString FUnmounted;
};

// Writes that file until the file system has not a byte left: the kernel says when. False when
// the file cannot be opened.
bool FillFileSystem(const QString &path);
