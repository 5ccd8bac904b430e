/*
 * Gives an answer file an identity shared by its repeat attempts and creates the next one beside
 * it. MakeAttempt drives the rest: under the folder lock it reads the source and links it if
 * needed, then, with the lock released, it scans the folder for files with the same id, picks a
 * number past them and creates the new file. The link text goes out through Value and comes back
 * through FromValue, which must stay exact opposites. The functions on byte arrays do no file
 * access; only SaveAttemptLink and MakeAttempt write to disk.
 */
#include "model/Attempt.h"

#include "model/FrmInfo.h"
#include "model/PageStrings.h"
#include "model/ScoreTable.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/FileContent.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QByteArray Setting = QByteArrayLiteral("SETTING");
const QByteArray AttemptKey = QByteArrayLiteral("Attempt");
// Must match what NewId produces, since FromValue refuses an id of another length.
constexpr int IdLength = 32;
// Names tried past the next number before giving up: a folder of that many taken names is no
// accident worth more tries.
constexpr int NameTries = 100;

void Tell(const TReporter &reporter, const QString &text)
{
    // An empty reporter is allowed: the text is then dropped and the caller sees only the empty
    // result.
    if (reporter)
        reporter(text, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
}

// The name of attempt number in folder, the base title shortened until the name fits the file
// system.
QString AttemptFileName(const QString &folder, const QString &baseTitle, int number)
{
    // The limit is compared with the encoded name, not with its character count: in UTF-8 "回目"
    // alone takes six bytes. Only the title is shortened, so the number and the extension survive.
    const int longest = LongestFileName(folder);
    QString stem = baseTitle;
    while (!stem.isEmpty() && QFile::encodeName(AttemptTitle(stem, number) + QStringLiteral(".KVZ")).size() > longest)
        stem.chop(1);
    return QDir(folder).filePath(AttemptTitle(stem, number) + QStringLiteral(".KVZ"));
}
} // namespace

QByteArray TAttemptLink::Value() const
{
    return Id + ':' + QByteArray::number(Number);
}

QByteArray TAttemptLink::NewId()
{
    // Id128 gives the digits without braces or hyphens; either would make FromValue refuse the id.
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

std::optional<TAttemptLink> TAttemptLink::FromValue(const QByteArray &value)
{
    // A missing colon gives -1 and fails the same comparison as one in the wrong place.
    const qsizetype colon = value.indexOf(':');
    if (colon != IdLength)
        return std::nullopt;
    const QByteArray id = value.left(IdLength);
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    const QByteArray digits = value.mid(IdLength + 1);
    // Three digits are enough for MaxNumber and keep toInt from overflowing.
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    const int number = digits.toInt();
    // Writing the number back catches leading zeros: "007" reads as 7, which writes as "7", so the
    // value is refused.
    if (number < 1 || number > MaxNumber || QByteArray::number(number) != digits)
        return std::nullopt;
    return TAttemptLink{id, number};
}

std::optional<TAttemptLink> ReadAttempt(const QByteArray &content)
{
    const QList<QByteArray> values = TIniFile::RawValues(content, Setting, AttemptKey);
    // Two lines could name two tests: neither is taken.
    if (values.size() != 1)
        return std::nullopt;
    QByteArray value;
    if (!TIniFile::Lookup(content, Setting, AttemptKey, value))
        return std::nullopt;
    return TAttemptLink::FromValue(value);
}

QByteArray WithAttempt(const QByteArray &content, const TAttemptLink &link)
{
    QByteArray old;
    // Content that already holds this link once comes back unchanged, which SaveAttemptLink relies
    // on to skip the write.
    if (TIniFile::Lookup(content, Setting, AttemptKey, old) && old == link.Value() &&
        TIniFile::RawValues(content, Setting, AttemptKey).size() == 1)
        return content;
    return TIniFile::ApplyWrite(TIniFile::RemoveKey(content, Setting, AttemptKey), Setting, AttemptKey, link.Value());
}

QString AttemptBaseTitle(const QString &title)
{
    // Only the suffix at the very end goes: "Practice 1 2回目" gives "Practice 1", while "A 2回目 3回目"
    // gives "A 2回目".
    static const QRegularExpression suffix(QStringLiteral("[ \u3000]+[0-9０-９]+回目$"));
    QString base = title;
    base.remove(suffix);
    // A title that is nothing but the suffix is kept whole, so the base is empty only for an empty
    // title.
    return base.isEmpty() ? title : base;
}

QString AttemptTitle(const QString &baseTitle, int number)
{
    return QCoreApplication::translate("TAttempt", "%1 %2回目").arg(baseTitle, QString::number(number));
}

QByteArray NewAttemptContent(const QByteArray &source, const TTestFormat &format, const TAttemptLink &link)
{
    // The format has to be the source's own split, because the keys below are copied page by page
    // without renumbering the questions.
    QByteArray bytes = TFrmInfo::AnswerFileTemplate(format);
    TFrmInfo record;
    record.ReadItems(source);
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const QString key = ReadableString(record.GetCorrect(page));
        // Page 8's key is not in the template: written only when there is one.
        if (!key.isEmpty())
            bytes = TIniFile::ApplyWrite(bytes, Setting, TFrmInfo::KeyName(ikCorrect, page).toLatin1(), key.toLatin1());
    }
    if (std::optional<TRecording> recording = TFrmInfo::ReadRecording(source)) {
        recording->Track = 0;
        recording->Milliseconds = 0;
        bytes = TFrmInfo::WithRecording(bytes, *recording);
    }
    // The same workbook's table estimates the new attempt too.
    if (const QString table = ReadScoreTableKey(source); !table.isEmpty())
        bytes = WithScoreTableKey(bytes, table);
    return TIniFile::ApplyWrite(bytes, Setting, AttemptKey, link.Value());
}

void SaveAttemptLink(const QString &fileName, const TAttemptLink &link)
{
    // Held from the read to the replacement, so that no other holder of the lock can change the
    // file in between. MakeAttempt calls this with its own lock on the same file still held, so
    // the lock must allow nesting.
    const TFolderLock lock(fileName);
    TFileContent file(fileName);
    if (!file.Load())
        throw EInOutError(TFrmInfo::ReadErrorText(fileName));
    const QByteArray content(file.Content().constData(), file.Content().size());
    const QByteArray linked = WithAttempt(content, link);
    if (linked == content)
        return;
    // Asked only when there is something to write: a read-only file that already has the link
    // passes.
    if (IsReadOnlyFile(fileName))
        throw EInOutError(WriteErrorText(fileName));
    // Taken before the replacement, which would otherwise be the time read. It is split into
    // seconds and nanoseconds below: 1500 ms becomes 1 s and 500000000 ns.
    const qint64 modified = QFileInfo(fileName).lastModified().toMSecsSinceEpoch();
    ReplaceFileContents(fileName, linked);
    // The link is no work on the test: the file keeps its time, and with it its place in the
    // list and the history. Where the time cannot be set, the link holds all the same.
    const timespec times[2] = {{0, UTIME_OMIT}, {modified / 1000, (modified % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, QFile::encodeName(fileName).constData(), times, 0);
}

QList<TAttemptFile> AttemptsInFolder(const QString &folder, const QByteArray &id)
{
    QList<TAttemptFile> files;
    for (const QFileInfo &info : AnswerFileEntries(folder)) {
        const TFileFormat reading = TFrmInfo::ReadFileFormat(info);
        if (!reading.Read)
            continue;
        if (const std::optional<TAttemptLink> link = ReadAttempt(reading.Content); link && link->Id == id)
            files.append({info.absoluteFilePath(), *link});
    }
    // Files with the same number, such as copies of one attempt, stay in the order the folder
    // listing gave them.
    std::stable_sort(files.begin(), files.end(),
                     [](const TAttemptFile &a, const TAttemptFile &b) { return a.Link.Number < b.Link.Number; });
    return files;
}

TNewAttempt MakeAttempt(const QString &fileName, const TReporter &reporter)
{
    TNewAttempt made;
    const QString folder = QFileInfo(fileName).absolutePath();
    bool there = false;
    QString refusal;
    TAttemptLink link;
    QByteArray source;
    // Set only in the branch that goes on to create a file; the early returns below leave before
    // it is dereferenced.
    const TTestFormat *format = nullptr;
    {
        const TFolderLock lock(fileName);
        const TFileFormat reading = TFrmInfo::ReadFileFormat(fileName);
        // Checked after the read, so a file that is gone is reported as missing instead of raising
        // a read error.
        there = FileExists(fileName);
        if (reading.Oversized) {
            refusal = TFrmInfo::OversizedText(fileName);
        } else if (there && !reading.Read) {
            throw EInOutError(TFrmInfo::ReadErrorText(fileName));
        } else if (there && !reading.Known()) {
            refusal = TFrmInfo::UnknownFormatText(fileName, reading.Value);
        } else if (there) {
            format = reading.Format;
            source = reading.Content;
            const std::optional<TAttemptLink> found = ReadAttempt(source);
            link = found.value_or(TAttemptLink{TAttemptLink::NewId(), 1});
            if (!found) {
                // If this throws, no new file has been made. If creation fails later, the link
                // stays and the next call uses it again.
                SaveAttemptLink(fileName, link);
                source = WithAttempt(source, link);
            }
        }
    }
    // Told once the lock is free: another copy's save must not wait for the user.
    if (!there) {
        Tell(reporter, TFrmInfo::MissingFileText());
        return made;
    }
    if (!refusal.isEmpty()) {
        Tell(reporter, refusal);
        return made;
    }

    const QList<TAttemptFile> attempts = AttemptsInFolder(folder, link.Id);
    // Gaps are not refilled: from attempt 2 in a folder holding 1, 2 and 4, the next is 5.
    int next = link.Number + 1;
    // Used when attempt 1 is not in the folder; otherwise the loop replaces it with that file's
    // present title, so a renamed first attempt names the later ones.
    QString baseTitle = AttemptBaseTitle(ExtractTitle(fileName));
    for (const TAttemptFile &attempt : attempts) {
        next = std::max(next, attempt.Link.Number + 1);
        if (attempt.Link.Number == 1)
            baseTitle = ExtractTitle(attempt.FileName);
    }
    // After attempt 999 the loop does not run at all, and the user is told that no name is left.
    for (int number = next; number < next + NameTries && number <= TAttemptLink::MaxNumber; ++number) {
        const QString name = AttemptFileName(folder, baseTitle, number);
        try {
            // The lock is already released, so failing on an existing name is what keeps two
            // running copies from taking the same file. Name and link are rebuilt with each number
            // and so agree: if the name for 3 is taken, both say 4. Other errors go to the caller.
            CreateFileContents(name, NewAttemptContent(source, *format, TAttemptLink{link.Id, number}));
        } catch (const EFileExists &) {
            continue;
        }
        made.FileName = name;
        made.Number = number;
        return made;
    }
    Tell(reporter,
         QCoreApplication::translate("TAttempt", "「%1」の次の回に使える名前がないため、新しいファイルは作っていません。")
             .arg(baseTitle));
    return made;
}
