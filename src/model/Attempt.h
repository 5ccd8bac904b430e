#pragma once

// Attempts of one practice test: another answer file of the same split with the same key and
// nothing answered, named after the first ("… 2回目"), and linked to it by an id both files
// keep in their "Attempt" key of "[SETTING]" ("<32 hex digits>:<number>"). The link is inside
// the files, so it survives a rename of either and a conversion to the other split. A value
// that does not read back whole is no link at all.

#include "model/TestFormat.h"
#include "platform/core/Reporter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct TAttemptLink {
    QByteArray Id;  // 32 lowercase hex digits, shared by every attempt of the test
    int Number = 0; // 1 for the first attempt

    QByteArray Value() const;
    bool operator==(const TAttemptLink &) const = default;

    static constexpr int MaxNumber = 999;
    // A new id, never one another test already has.
    static QByteArray NewId();
    // nullopt unless the value is exactly what Value() writes.
    static std::optional<TAttemptLink> FromValue(const QByteArray &value);
};

// The link an answer file's bytes hold; nullopt when none, or when its value (or any of its
// lines: a repeated key is no link) is not whole.
std::optional<TAttemptLink> ReadAttempt(const QByteArray &content);
// The content with the link written; every other byte as it was.
QByteArray WithAttempt(const QByteArray &content, const TAttemptLink &link);

// The title a later attempt is named after: the title without its " 2回目" (any number, blank
// half or full width).
QString AttemptBaseTitle(const QString &title);
// "Practice 1 2回目".
QString AttemptTitle(const QString &baseTitle, int number);

// A new attempt's bytes: the template of the format, the source's key strings of every page,
// its recording from the start of the first track, and the link; no answers, flags or times.
QByteArray NewAttemptContent(const QByteArray &source, const TTestFormat &format, const TAttemptLink &link);

// What MakeAttempt made.
struct TNewAttempt {
    QString FileName; // empty when nothing was made
    int Number = 0;
};

// Makes the next attempt of the answer file beside it: links the file first when it has no link
// yet (as attempt 1, one replacement of the file under the folder's lock), then creates the new
// file exclusively under the first free name "<first's title> N回目" whose N is past every
// attempt of the test in the folder; a name that is taken is passed over, never written. Tells
// the user through the reporter why nothing was made (a missing file, one of an unknown split,
// no free name). A refused write throws EInOutError and leaves every file as it was.
TNewAttempt MakeAttempt(const QString &fileName, const TReporter &reporter);

// Writes the link into the answer file as one replacement under the folder's lock, every other
// byte as it was; the file keeps its last-write time. A refused write throws EInOutError and the
// file keeps what it had.
void SaveAttemptLink(const QString &fileName, const TAttemptLink &link);

// The attempts of the test in the folder (the files whose link has the id), by number.
struct TAttemptFile {
    QString FileName;
    TAttemptLink Link;
};
QList<TAttemptFile> AttemptsInFolder(const QString &folder, const QByteArray &id);
