#pragma once

#include "platform/core/AtomicFile.h"
#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

// One INI file, read and written one key at a time as the system's profile functions do:
// names match without regard to case, a write changes only its own line or adds one line,
// every other byte stays as it was. Each call opens and closes the file (while a TIniWriteBatch
// holds the file, writes wait in memory for its commit).
class TIniFile {
public:
    explicit TIniFile(QString fileName);

    const QString &FileName() const { return FFileName; }

    // The value of Key in Section (blanks around it removed, then one pair of surrounding double
    // quotes), or Default when either is absent.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Replaces the value of an existing key, adds the key to its section, or adds the section.
    // The file is replaced whole or not at all. Throws EInOutError "<file> に書き込めません"
    // when the file cannot be written (a read-only file among them); the file is then unchanged.
    void WriteString(const QString &section, const QString &key, const QString &value);

    // The edit itself, on bytes: what WriteString makes of the file's content. A line it adds
    // ends with lineEnd (CR LF, as the system's profile functions write).
    static QByteArray ApplyWrite(const QByteArray &content, const QByteArray &section, const QByteArray &key,
                                 const QByteArray &value, const QByteArray &lineEnd = QByteArrayLiteral("\r\n"));
    // The lookup itself, on bytes, with the same unquoting; false when the key or the section is absent.
    static bool Lookup(const QByteArray &content, const QByteArray &section, const QByteArray &key, QByteArray &value);
    // Every key line of the section in file order, its name and its value as Lookup reads it;
    // the views hold while content does.
    static void ForEachValue(const QByteArray &content, const QByteArray &section,
                             const std::function<void(QByteArrayView key, QByteArrayView value)> &visit);
    // Every line of the key in the section, as its value stands after the "=" (nothing removed),
    // in file order: a lookup that sees repeated keys and blanks.
    static QList<QByteArray> RawValues(const QByteArray &content, const QByteArray &section, const QByteArray &key);
    // The content with the line "key=value" first in the section (the section is added at the
    // end when it is missing), or with every line of the key in the section removed.
    static QByteArray InsertFirst(const QByteArray &content, const QByteArray &section, const QByteArray &key,
                                  const QByteArray &value, const QByteArray &lineEnd = QByteArrayLiteral("\r\n"));
    // The ending of the content's first line (CR LF, LF or CR); CR LF where no line has one.
    static QByteArray LineEnd(const QByteArray &content);
    static QByteArray RemoveKey(const QByteArray &content, const QByteArray &section, const QByteArray &key);

private:
    QString FFileName;
};

// Makes the writes to one file while it lives one replacement of the file, for a command that
// writes several keys at once (each replacement waits for the disk). Meanwhile WriteString on
// that file refuses as always, but keeps the edited content in memory, and ReadString reads it
// from there; Commit() then writes it. The folder's lock is held while the batch lives. Without Commit() (an error on the way)
// the file keeps what it had. Batches on different files may be nested.
class TIniWriteBatch {
public:
    explicit TIniWriteBatch(QString fileName);
    ~TIniWriteBatch();
    TIniWriteBatch(const TIniWriteBatch &) = delete;
    TIniWriteBatch &operator=(const TIniWriteBatch &) = delete;

    // Throws EInOutError "<file> に書き込めません" when the file cannot be written; nothing is
    // written when nothing was.
    void Commit();

private:
    friend class TIniFile;
    static TIniWriteBatch *For(const QString &fileName);

    QString FFileName;
    // Held from the first read of the file to the commit, so that no other copy of the program
    // writes between them.
    TFolderLock FLock;
    QByteArray FContent;
    bool FPending = false;
    TIniWriteBatch *FOuter = nullptr;
};
