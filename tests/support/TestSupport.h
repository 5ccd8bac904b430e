#pragma once

// Helpers shared by the tests: answers to message boxes without a window, a temporary program
// folder, and small file utilities.

#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <source_location>
#include <utility>

// Records every message box and answers from a queue (default: OK for OK boxes, the
// given default for Yes/No boxes). Installs itself for its lifetime.
class TMessageRecorder {
public:
    struct Entry {
        QString Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        QString Caption;
    };

    explicit TMessageRecorder(int defaultYesNoAnswer = mrNo);
    ~TMessageRecorder();
    TMessageRecorder(const TMessageRecorder &) = delete;
    TMessageRecorder &operator=(const TMessageRecorder &) = delete;

    void Answer(int result) { FAnswers.append(result); }
    const QList<Entry> &Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    QString LastText() const { return FEntries.isEmpty() ? QString() : FEntries.constLast().Text; }
    // The last message box. When none appeared the test fails at the caller's line and an
    // empty entry comes back, so that the checks on it fail too rather than crash the run.
    Entry Last(std::source_location where = std::source_location::current()) const;
    // The message box of that index (from 0); the same clean failure when there are fewer.
    Entry At(int index, std::source_location where = std::source_location::current()) const;
    QStringList Texts() const;
    void Clear() { FEntries.clear(); }

private:
    QList<Entry> FEntries;
    QList<int> FAnswers;
    int FDefaultYesNo;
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

QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);
// Sets a file's last-write time (local time).
void SetModified(const QString &path, const QDateTime &time);
// Turns the owner-write bit off or on.
void SetReadOnly(const QString &path, bool readOnly);

// Runs a handler as its connection does (Guarded): an error it raises goes to the general error
// box, which a TMessageRecorder records, and never ends the test executable.
template <typename F> void CallGuarded(F handler)
{
    Guarded(std::move(handler))();
}
