#pragma once

// One answer file: its path, the split of questions it follows (its format) and a cache of its
// 24 strings (answers, key and check marks of each part page). A window is handed the file it
// works on and makes its own record of it; there is no shared record. Readers load what they
// are about to read: one item (LoadItem) or the whole file in one read (Load). Writers set
// items and save them: one key (SaveItem) or a page's items as one replacement of the file
// (SavePage). The file is never held open.
//
// A file in the 2016 split says so in the line "Format=2016" directly after "[SETTING]"; a file
// without the key follows the classic split and is read and written exactly as before. A file
// whose format this program does not know is opened by no window (ReadFileFormat, CheckFormat).
// The pages' times are TPageTimes's (model/PageTimes.h), the conversion's rules
// model/Conversion.h's. The record tells the user what went wrong but asks nothing: a save that
// needs the user's word returns so, and the window asks and saves again with the answer.

#include "model/PageTimes.h"
#include "model/Recording.h"
#include "model/Retry.h"
#include "model/TestFormat.h"
#include "platform/core/Reporter.h"

#include <array>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileInfo;

enum TInfoKind { ikAnswer = 0, ikCorrect = 1, ikCheck = 2 };

// What an answer file's bytes say of its format.
struct TFormatReading {
    const TTestFormat *Format = &TTestFormat::Classic(); // null when the value names no format
    QString Value;                                       // the value found (for the message)
    bool Known() const { return Format != nullptr; }
};

// What an answer file says of its format, read from the file (TFrmInfo::ReadFileFormat). A file
// far larger than any answer file, or one that cannot be read, is not read; its format then
// reads as the classic one.
struct TFileFormat : TFormatReading {
    bool Oversized = false;
    bool Read = false;  // the file's bytes were read
    QByteArray Content; // what was read
};

class TFrmInfo {
public:
    // The reporter tells the user of a missing, oversized or unknown file, and what a save found
    // another copy did; the windows hand theirs. Without one nothing is shown.
    explicit TFrmInfo(QString fileName = QString(), const TTestFormat &format = TTestFormat::Classic(),
                      TReporter reporter = TReporter());

    const QString &FileName() const { return FFileName; }
    const TTestFormat &Format() const { return *FFormat; }

    QString GetAnswer(TPartPage page) const { return FAnswer[page]; }
    void SetAnswer(TPartPage page, const QString &value) { FAnswer[page] = value; }
    QString GetCorrect(TPartPage page) const { return FCorrect[page]; }
    void SetCorrect(TPartPage page, const QString &value) { FCorrect[page] = value; }
    QString GetCheck(TPartPage page) const { return FCheck[page]; }
    void SetCheck(TPartPage page, const QString &value) { FCheck[page] = value; }
    // Every page's strings at once, indexed by page (index 0 unused), as the tallies take them.
    const TPageStrings &Answers() const { return FAnswer; }
    const TPageStrings &Corrects() const { return FCorrect; }
    const TPageStrings &Checks() const { return FCheck; }

    // The page's seconds as last read or written, -1 for none (a damaged value reads as none).
    int GetTime(TPartPage page) const { return FTimes.Stored(page); }
    const std::array<int, LastPage + 1> &Times() const { return FTimes.All(); }
    // Seconds spent on the page since; the next save of the page adds them to the file's time.
    void AddTime(TPartPage page, int seconds) { FTimes.Add(page, seconds); }
    int PendingTime(TPartPage page) const { return FTimes.Pending(page); }
    // Reads every page's time in one read of the file. False when the file cannot be read.
    bool LoadTimes();
    // Saves the page's added seconds alone, as one replacement of the file; a read-only file
    // keeps what it had and the seconds are dropped. False (after telling the user, once the
    // folder's lock is free) when the file does not exist.
    bool SaveTime(TPartPage page);
    // Removes every "Time" key in one replacement of the file; answers, keys and flags stay.
    // False (after telling the user) when the file does not exist.
    bool ResetTimes();

    // The workbook's recording attached to the file, as last read (Load, ReadItems): absent when the
    // file names none, or when its values do not read back whole (RecordingUnreadable then says so).
    const std::optional<TRecording> &Recording() const { return FRecording; }
    bool RecordingUnreadable() const { return FRecordingUnreadable; }
    // Attaches the recording (an empty one detaches it): its three keys ("Recording",
    // "RecordingMap", "RecordingPlace") are replaced as one replacement of the file under the
    // folder's lock, every other byte as it was; detached, the file is byte for byte what it was
    // before any was attached. False (after telling the user, once the lock is free) when the
    // file does not exist. A refused write throws EInOutError and the file keeps what it had.
    bool SaveRecording(const TRecording &recording);
    // The content with the recording's keys as the recording says (removed when it is empty).
    static QByteArray WithRecording(const QByteArray &content, const TRecording &recording);
    // The recording an answer file's bytes hold; nullopt when none or not whole.
    static std::optional<TRecording> ReadRecording(const QByteArray &content, bool *unreadable = nullptr);

    // The retry of some questions (model/Retry.h), as last read (Load, ReadItems): absent when the
    // file has none, or when its value does not read back whole (RetryUnreadable then says so).
    const std::optional<TRetry> &Retry() const { return FRetry; }
    bool RetryUnreadable() const { return FRetryUnreadable; }
    // Starts a retry (its "Retry" key replaced) or, with an empty one, clears it (the key removed:
    // the file byte for byte what it was before any retry), as one replacement of the file under
    // the folder's lock; answers, keys and flags stay. False (after telling the user, once the
    // lock is free) when the file does not exist. A refused write throws EInOutError.
    bool SaveRetry(const TRetry &retry);
    // Saves the retry's answers of the page's questions from the record's retry into the file's,
    // as one replacement under the folder's lock, so that another copy's retry answers on other
    // pages stay. False, writing nothing, after telling the user once the lock is free, when the
    // file does not exist or holds no retry any more (cleared meanwhile).
    bool SaveRetryPage(TPartPage page);
    void SetRetry(const TRetry &retry) { FRetry = retry; }
    // The content with the retry's key as the retry says (removed when it is empty).
    static QByteArray WithRetry(const QByteArray &content, const TRetry &retry);
    // The retry an answer file's bytes hold; nullopt when none or not whole.
    static std::optional<TRetry> ReadRetry(const QByteArray &content, bool *unreadable = nullptr);
    static QString RetryGoneText(const QString &fileName);

    // Reads the file's format. A file of an unknown format, or one far larger than any answer
    // file (MaxAnswerFileBytes), is reported in a message naming the file, and false is
    // returned: nothing may then be read or written. A missing or unreadable file is left to the
    // loads, which report it; its format stays as it was.
    bool CheckFormat();
    // Reads the format the file says, without a message: the one place a file's format is read.
    static TFileFormat ReadFileFormat(const QString &fileName);
    static TFileFormat ReadFileFormat(const QFileInfo &info);

    // Answer files are under 1 KB; a "file" past this is damaged (or no answer file at all) and
    // is never read whole: reading and rewriting it would take seconds and gigabytes.
    static constexpr qint64 MaxAnswerFileBytes = 4 * 1024 * 1024;
    static QString OversizedText(const QString &fileName);
    // Said when a file that is there cannot be read (an I/O error, no permission).
    static QString ReadErrorText(const QString &fileName);

    // Reads the item's key from the answer file into the record. False (after telling the
    // user) when the file does not exist; the record is then unchanged.
    bool LoadItem(TInfoKind kind, TPartPage page);
    // Writes the record's item to its key. False (after telling the user) when the file does
    // not exist; it is never created here. A refused write throws EInOutError.
    bool SaveItem(TInfoKind kind, TPartPage page);

    // Reads the format and every item in one read of the file. False (after telling the user,
    // once) when the file does not exist; the record is then unchanged.
    bool Load();
    // Takes every item from an answer file's bytes (absent items read as empty) in one pass,
    // and the pages' times.
    // False when none of an answer file's keys is in them.
    bool ReadItems(const QByteArray &content);
    // Saves the page's answer and check strings (answering) or its key string (scoring), and the
    // seconds added to the page (AddTime), as one replacement of the file, read and written
    // under the folder's lock; nothing is ever shown while the lock is held. A file that cannot
    // be read then is a failed save (EInOutError), never taken for another copy's change.
    //
    // What another copy of the program did since this record loaded the file decides:
    // - it changed the page's strings (to others than this record's): nothing is written and
    //   Changed returned; the user chooses, and the window saves again with the answer: to keep
    //   this record's (saved over them, TSaved::Saved), to take the file's (this record then
    //   holds them, TookTheirs); choosing nothing saves nothing;
    // - it converted the file to the other split: each question this record changed goes to
    //   its number in the new split, the others keep what the file has; a "D" that a
    //   three-choice question cannot take returns Unfitting, and the window saves again with
    //   SaveFitting when the user agrees to save the rest. The record then follows the new
    //   split (Format());
    // - it renamed the file: the save follows it to its new name when the file is surely the
    //   one loaded (FileName() then names it);
    // - it deleted it (or renamed it beyond telling): the page goes to a new file named after
    //   the title, never to the old name (FileName() then names the new file); when even that
    //   fails, nothing is written (NotSaved).
    // Each is told in a message once the lock is free. A record that never read its file, with
    // the file missing, tells so and writes nothing (Missing).
    //
    // The added seconds join the page's time as the file has it then, so time spent in both
    // copies counts; when the file's strings are taken, the seconds spent on the discarded ones
    // are dropped with them. What the record says was loaded changes only once the
    // replacement succeeded, so a retry after a failed save is no change by another copy.
    enum class TSaved { Saved, TookTheirs, Missing, NotSaved, Changed, Unfitting };
    // What the user said to the question the last save of the page returned (None: a save of
    // its own).
    enum class TSaveAnswer { None, KeepMine, TakeTheirs, SaveFitting };
    TSaved SavePage(TPartPage page, bool answers, TSaveAnswer answer = TSaveAnswer::None);
    // What the question of a save that returned Changed or Unfitting is about: the file as it is
    // named now, its split now, and (Unfitting) the questions whose "D" that split cannot take.
    struct TSaveQuestion {
        QString FileName;
        const TTestFormat *Format = nullptr;
        QList<int> Questions;
    };
    const TSaveQuestion &Question() const { return FQuestion; }
    // Puts the page's strings (and the other half's of Part 7) back to "not answered", as one
    // replacement under the folder's lock: answers and flags (answering) or keys (scoring).
    // False, writing nothing, after telling the user once the lock is free, when the file does
    // not exist or another copy converted it since it was loaded.
    bool ClearPages(TPartPage page, bool answers);

    // The questions (by number) that would lose a choice in the other format, as the record
    // holds the strings (model/Conversion.h). Empty when the conversion is lossless.
    QList<int> ConversionLosses(const TTestFormat &target) const;
    // Converts the file to the target format (model/Conversion.h) as one replacement. Refused,
    // with nothing written, when it would lose a choice: returns those questions. Reads the file
    // first; a refused write throws EInOutError and the file keeps what it had.
    QList<int> ConvertTo(const TTestFormat &target);

    // Writes the template of a new answer file: "[SETTING]", the format's line if it has one,
    // and the empty keys of pages 1 to 7. Throws EFileExists when the name is taken (the file
    // there is left as it is), EInOutError when the file cannot be written.
    static void CreateAnswerFile(const QString &path, const TTestFormat &format = TTestFormat::Classic());
    // The template's bytes: 22 lines, 221 bytes, CR LF for the classic format; one line
    // "Format=2016" more for the 2016 format.
    static QByteArray AnswerFileTemplate(const TTestFormat &format = TTestFormat::Classic());

    // "Answer3", "Correct5", "Check8".
    static QString KeyName(TInfoKind kind, TPartPage page);
    // "Time5".
    static QString TimeKeyName(TPartPage page) { return TPageTimes::KeyName(page); }
    // The format an answer file's bytes say: the "Format" key of "[SETTING]", absent for the
    // classic format. Any value but "2016" (blanks and letter case count), or more than one
    // "Format" line, names no format.
    static TFormatReading ReadFormat(const QByteArray &content);
    // The message for a file of an unknown format.
    static QString UnknownFormatText(const QString &fileName, const QString &value);
    // The message for a file that is not there (any more).
    static QString MissingFileText();
    // What is said first of a file another copy converted to the target split meanwhile.
    static QString ConvertedElsewhereText(const QString &fileName, const TTestFormat &target);

    // What identifies a file across a rename: a replacement makes another, with new bytes.
    struct TFileIdentity {
        quint64 Device = 0;
        quint64 Inode = 0;
        qint64 Seconds = 0;
        qint64 Nanoseconds = 0;
        bool Known = false;
        bool operator==(const TFileIdentity &) const = default;
    };
    // The file's, or an unknown one (with errno) when it cannot be looked at.
    static TFileIdentity IdentityOf(const QString &path);

private:
    struct TSaveStep;
    TSaveStep SaveLocked(TPartPage page, const QList<TInfoKind> &kinds, bool dropUnfitting);
    TSaveStep SaveConverted(TPartPage page, const QList<TInfoKind> &kinds, bool dropUnfitting, const QString &path,
                            const QByteArray &content, const TTestFormat &target);
    TSaveStep SaveToNewFile(TPartPage page, const QList<TInfoKind> &kinds);
    void NoteIdentity() { FIdentity = IdentityOf(FFileName); }
    void Report(const QString &text, TMsgDlgType type) const;
    // The file's bytes for a change under the folder's lock; a file that cannot be read then
    // throws EInOutError.
    QByteArray ContentToChange() const;
    // Replaces the file's content by what change makes of it, in one replacement under the
    // folder's lock (nothing written when it changes nothing); false when the file is gone.
    bool ReplaceSettings(const std::function<QByteArray(const QByteArray &)> &change);
    // True when the file exists; otherwise tells the user and returns false.
    bool FileThere() const;
    QString &Item(TInfoKind kind, TPartPage page);

    TPageStrings FAnswer;
    TPageStrings FCorrect;
    TPageStrings FCheck;
    // What each item held when it was last read from or written to the file; only a loaded
    // item can tell whether another copy changed it since.
    std::array<std::array<QString, LastPage + 1>, 3> FLoaded;
    std::array<std::array<bool, LastPage + 1>, 3> FLoadedKnown{};
    TPageTimes FTimes;
    std::optional<TRecording> FRecording;
    bool FRecordingUnreadable = false;
    std::optional<TRetry> FRetry;
    bool FRetryUnreadable = false;
    QString FFileName;
    // The file as this record last read or wrote it.
    TFileIdentity FIdentity;
    const TTestFormat *FFormat;
    TReporter FReporter;
    // What the last save left for the user to decide, and what was decided in the save so far.
    TSaveQuestion FQuestion;
    struct TConflict {
        TPartPage Page = 0;
        QStringList Theirs;
        int TheirTime = -1;
    } FConflict;
    bool FDropUnfitting = false;
};
