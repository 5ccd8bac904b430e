#pragma once

// Helpers shared by the tests: answers to message boxes without a window, a temporary program
// folder, and small file utilities.

#include "platform/Dialogs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <source_location>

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
};

QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);
// Sets a file's last-write time (local time).
void SetModified(const QString &path, const QDateTime &time);
// Turns the owner-write bit off or on.
void SetReadOnly(const QString &path, bool readOnly);
