#pragma once

#include <functional>
#include <QByteArray>
#include <QString>
#include <QStringList>

// Replaces the file at path with bytes, whole or not at all, and only reports success once the
// new content is on the disk: the bytes go to a new temporary file in the same folder, which is
// written completely, synced and closed, then renamed over path; the folder is synced after the
// rename so that a power cut cannot bring the old file back, and the new file is synced once
// more after that, since a file system that stopped working (a shut-down xfs) still says yes to
// a folder's sync but never to a file's. A file that does not exist yet is created this way
// (with the permission bits a plain creation would give it); an existing file keeps its
// permission bits, and a link is followed to the file it names. A file without its owner-write
// bit is read-only: it is refused with the same error and left as it is.
//
// Any failure on the way (no space, file-size limit, quota, I/O error, a refused rename, a
// folder sync not confirmed) throws EInOutError "<path> に書き込めません" with path as given.
// Before the rename the file at path is then exactly as it was, and the temporary file is gone.
// Nothing here goes through a buffered layer whose word that a write succeeded could hide a
// failure.
//
// Temporary files are named ".kvizo-save-" and six letters, whatever the file's own name, and
// are locked (flock) while a save uses them; RemoveSaveLeftovers removes those no save holds.
void ReplaceFileContents(const QString &path, const QByteArray &bytes);

// A new file at path with bytes, as ReplaceFileContents writes it, but never in place of a file
// that exists: the name is claimed exclusively. Throws EFileExists when the name is taken
// (nothing is then replaced), EInOutError on any other failure.
void CreateFileContents(const QString &path, const QByteArray &bytes);

// What became of a rename or a deletion. Refused: nothing changed (errno says why). Unconfirmed:
// the change is made, but the disk did not confirm that it is kept; after a power cut the old
// state may be back.
enum class TFileChange { Done, Refused, Unconfirmed };

// Gives the file at from the name to, unless a file of that name exists (Refused, errno EEXIST),
// and syncs the folder as a save does. It takes the folder's lock (TFolderLock), so that it never
// falls between another copy's read of the file and its replacement; the caller shows no box
// while it holds that lock itself.
TFileChange RenameWithoutReplacing(const QString &from, const QString &to);

// Removes the entry at path (a link itself, an empty folder as a folder) and syncs the folder as
// a save does, under the folder's lock as a rename.
TFileChange RemoveEntry(const QString &path);

// Syncs the folder that holds path, after a rename or a deletion in it, and checks that its file
// system still works. False (errno set) when either fails; a file system that cannot sync
// folders at all is no failure.
bool SyncFolderOf(const QString &path);

// Removes the temporary files of saves that ended without cleaning up (a killed program, a power
// cut) from folder: only the program's own names, only those no save holds and that are older
// than a save takes. Returns the names removed.
QStringList RemoveSaveLeftovers(const QString &folder);

// Removes from folder the files named prefix…suffix (letter case aside) that ours accepts as
// this program's own temporary names, only those older than ageSeconds and that no writer holds
// locked (flock). Returns the names removed.
QStringList RemoveLeftovers(const QString &folder, const QString &prefix, const QString &suffix,
                            const std::function<bool(const QString &)> &ours, qint64 ageSeconds);

// The message of that error, for callers that refuse a write themselves.
QString WriteErrorText(const QString &path);

// The longest file name, in bytes, the file system of folder takes (255 where it cannot say).
int LongestFileName(const QString &folder);

// Holds the folder's lock while it lives: every copy of the program takes it around each
// read-change-replace of a file of that folder, so that two copies never write from the same
// old content. The lock is on the folder itself, which a file's replacement, rename or deletion
// does not move. Taken again by the same process it nests. Throws EInOutError "<path> に書き込め
// ません" when the folder cannot be opened: no write is made without the lock.
class TFolderLock {
public:
    explicit TFolderLock(const QString &path);
    ~TFolderLock();
    TFolderLock(const TFolderLock &) = delete;
    TFolderLock &operator=(const TFolderLock &) = delete;

private:
    QByteArray FFolder;
};
