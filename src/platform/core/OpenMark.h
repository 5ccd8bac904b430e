#pragma once

// Marks a file as open in this copy of the program while it lives, so that another copy opening
// the same file can say so. The marks are locks on a byte of a lock file, one byte per file, that
// every copy honours and the system releases when a copy ends, however it ends. The lock file is
// a hidden file in the file's own folder (OpenMarksFileName), so that any two copies working on
// that folder see each other's marks, whatever their environment; where it cannot be made there
// (a read-only folder), the marks go to the user's runtime folder instead, seen by the copies of
// the same session. A copy does not see its own marks.

#include <QByteArray>
#include <QString>

// The lock file's name in an answer files' folder: never an answer file, never needed for a backup.
QString OpenMarksFileName();

class TOpenMark {
public:
    explicit TOpenMark(const QString &path);
    ~TOpenMark();
    TOpenMark(const TOpenMark &) = delete;
    TOpenMark &operator=(const TOpenMark &) = delete;

    // Another copy of the program had the file open when this mark was made.
    bool OpenElsewhere() const { return FOpenElsewhere; }

private:
    QByteArray FKey;
    bool FOpenElsewhere = false;
};
