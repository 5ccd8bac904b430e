#pragma once

// Marks a file as open in this copy of the program while it lives, so that another copy opening
// the same file can say so. The marks are locks on a byte of a lock file in the user's runtime
// folder, one byte per file (by its full path), that every copy honours and the system releases
// when a copy ends, however it ends. A copy does not see its own marks.

#include <QByteArray>
#include <QString>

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
