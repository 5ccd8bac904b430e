// A page's save, and what it finds another copy of the program did to the file meanwhile: a
// change of the same page, a conversion to the other split, a rename or a deletion.

#include "model/FrmInfo.h"

#include "model/PageScoring.h"
#include "model/PageStrings.h"
#include "model/PracticeClock.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray Setting = QByteArrayLiteral("SETTING");

// The file's bytes, read with the system's calls one by one, so that every failure is seen: a
// file that cannot be read is never taken for one that says something else.
bool ReadWhole(const QString &path, QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bytes.clear();
    bool read = true;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        bytes.append(buffer, got);
        if (bytes.size() > TFrmInfo::MaxAnswerFileBytes) {
            read = false;
            break;
        }
    }
    return ::close(fd) == 0 && read;
}

QString Value(const QByteArray &content, const QString &key)
{
    QByteArray value;
    if (!TIniFile::Lookup(content, Setting, key.toLatin1(), value))
        return QString();
    return QString::fromLatin1(value);
}

// The string with c at position (from 1), filled with "0" up to the page's length as needed.
void SetAt(QString &stored, int position, int length, QChar c)
{
    if (stored.size() < qMax(position, length))
        stored += QString(qMax(position, length) - stored.size(), QLatin1Char('0'));
    stored[position - 1] = c;
}

QString GoneText(const QString &title)
{
    return QCoreApplication::translate(
               "TFrmInfo", "「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で削除されたか名前が変更されたため、"
                           "見つかりません。")
        .arg(title);
}

// A name for the page's new file: the title and "（控え）" (then "（控え 2）" and so on), within
// the longest name the folder takes.
QString RescueName(const QString &folder, const QString &title, int attempt)
{
    const QString suffix = attempt == 1 ? QCoreApplication::translate("TFrmInfo", "（控え）")
                                        : QCoreApplication::translate("TFrmInfo", "（控え %1）").arg(attempt);
    const int longest = LongestFileName(folder);
    QString stem = title;
    while (!stem.isEmpty() && QFile::encodeName(stem + suffix + QStringLiteral(".KVZ")).size() > longest)
        stem.chop(1);
    return QDir(folder).filePath(stem + suffix + QStringLiteral(".KVZ"));
}

} // namespace

// What a save found under the folder's lock: what to tell once it is free, or what the user
// is to decide.
struct TFrmInfo::TSaveStep {
    enum TKind { Done, Missing, Changed, Unfitting, NotSaved } Kind = Done;
    QString Notice; // told when done (empty: nothing to tell), or why nothing was saved
    QStringList Theirs;
    int TheirTime = -1;
    QString Path;                        // Unfitting: where the file is now
    const TTestFormat *Target = nullptr; // Unfitting: the split it was converted to
    QList<int> Questions;                // Unfitting: the questions whose "D" that split cannot take
};

TFrmInfo::TFileIdentity TFrmInfo::IdentityOf(const QString &path)
{
    TFileIdentity identity;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return identity;
    identity.Device = st.st_dev;
    identity.Inode = st.st_ino;
    identity.Seconds = st.st_mtim.tv_sec;
    identity.Nanoseconds = st.st_mtim.tv_nsec;
    identity.Known = true;
    return identity;
}

namespace {
// The answer file of the folder (other than the one named) with that identity; empty when none.
QString FindByIdentity(const QString &folder, const TFrmInfo::TFileIdentity &identity, const QString &besides)
{
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.kvz")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path) != QFileInfo(besides) && TFrmInfo::IdentityOf(path) == identity)
            return path;
    }
    return QString();
}
} // namespace

TFrmInfo::TSaved TFrmInfo::SavePage(TPartPage page, bool answers, TSaveAnswer answer)
{
    const QList<TInfoKind> kinds = answers ? QList<TInfoKind>{ikAnswer, ikCheck} : QList<TInfoKind>{ikCorrect};
    switch (answer) {
    case TSaveAnswer::None:
        // A save of its own: nothing decided before counts.
        FDropUnfitting = false;
        FConflict = {};
        break;
    case TSaveAnswer::SaveFitting:
        FDropUnfitting = true;
        break;
    case TSaveAnswer::KeepMine:
    case TSaveAnswer::TakeTheirs:
        if (FConflict.Page != page || FConflict.Theirs.size() != kinds.size())
            break;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            FLoaded[kinds[i]][page] = FConflict.Theirs[i];
            FLoadedKnown[kinds[i]][page] = true;
            if (answer == TSaveAnswer::TakeTheirs)
                Item(kinds[i], page) = FConflict.Theirs[i];
        }
        if (answer == TSaveAnswer::TakeTheirs) {
            FTimes.TakeTheirs(page, FConflict.TheirTime);
            FConflict = {};
            return TSaved::TookTheirs;
        }
        // Kept: saved over what the other copy wrote, unless it changed them once more meanwhile.
        FConflict = {};
        break;
    }
    TSaveStep step;
    {
        // Read and written under the folder's lock: no other copy writes between this read and
        // the replacement. Nothing is shown while it is held.
        const TFolderLock lock(FFileName);
        step = SaveLocked(page, kinds, FDropUnfitting);
    }
    switch (step.Kind) {
    case TSaveStep::Done:
        // A conversion the user was asked about already is not told again.
        if (!step.Notice.isEmpty() && !FDropUnfitting)
            Report(step.Notice, TMsgDlgType::mtInformation);
        return TSaved::Saved;
    case TSaveStep::Missing:
        Report(MissingFileText(), TMsgDlgType::mtError);
        return TSaved::Missing;
    case TSaveStep::NotSaved:
        Report(step.Notice, TMsgDlgType::mtError);
        return TSaved::NotSaved;
    case TSaveStep::Unfitting:
        FQuestion = {step.Path, step.Target, step.Questions};
        return TSaved::Unfitting;
    case TSaveStep::Changed:
        break;
    }
    // Decided without the lock, so that the other copy is not held up while the user decides.
    FQuestion = {FFileName, FFormat, {}};
    FConflict = {page, step.Theirs, step.TheirTime};
    return TSaved::Changed;
}

TFrmInfo::TSaveStep TFrmInfo::SaveLocked(TPartPage page, const QList<TInfoKind> &kinds, bool dropUnfitting)
{
    // Where the file loaded is now: under its name, unless another copy renamed it (it keeps
    // its identity) and perhaps put another file under the old name.
    QString path = FFileName;
    TFileIdentity now = IdentityOf(path);
    if (!now.Known && errno != ENOENT && errno != ENOTDIR)
        throw EInOutError(WriteErrorText(FFileName));
    if (FIdentity.Known && now != FIdentity) {
        const QString renamed = FindByIdentity(QFileInfo(FFileName).absolutePath(), FIdentity, FFileName);
        if (!renamed.isEmpty())
            path = renamed;
        else if (!now.Known)
            return SaveToNewFile(page, kinds);
    } else if (!now.Known) {
        TSaveStep missing;
        missing.Kind = TSaveStep::Missing;
        return missing;
    }

    QByteArray content;
    if (!ReadWhole(path, content))
        throw EInOutError(WriteErrorText(FFileName));
    const TFormatReading reading = ReadFormat(content);
    if (!reading.Known())
        throw EAppError(UnknownFormatText(path, reading.Value));
    if (IsReadOnlyFile(path))
        throw EInOutError(WriteErrorText(path));
    TSaveStep step;
    if (path != FFileName)
        step.Notice =
            QCoreApplication::translate(
                "TFrmInfo", "「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「%2」に名前が変更されました。\n"
                            "この PART の内容は「%2」に保存しました。")
                .arg(ExtractTitle(FFileName), ExtractTitle(path));
    if (*reading.Format != Format()) {
        TSaveStep converted = SaveConverted(page, kinds, dropUnfitting, path, content, *reading.Format);
        if (converted.Kind == TSaveStep::Done && !step.Notice.isEmpty())
            converted.Notice = step.Notice + QLatin1Char('\n') + converted.Notice;
        return converted;
    }

    // Another copy changed the page's strings since they were loaded, to others than these.
    QStringList theirs;
    bool changedElsewhere = false;
    for (const TInfoKind kind : kinds) {
        theirs << Value(content, KeyName(kind, page));
        if (FLoadedKnown[kind][page] && theirs.last() != FLoaded[kind][page] && theirs.last() != Item(kind, page))
            changedElsewhere = true;
    }
    if (changedElsewhere) {
        step.Kind = TSaveStep::Changed;
        step.Theirs = theirs;
        step.TheirTime = TPracticeClock::ParseSeconds(Value(content, TimeKeyName(page)).toLatin1());
        return step;
    }

    QByteArray updated = content;
    for (const TInfoKind kind : kinds)
        updated = TIniFile::ApplyWrite(updated, Setting, KeyName(kind, page).toLatin1(), Item(kind, page).toLatin1());
    const int time = FTimes.JoinedIn(page, content);
    if (time >= 0)
        updated = TIniFile::ApplyWrite(updated, Setting, TimeKeyName(page).toLatin1(), QByteArray::number(time));
    if (updated != content)
        ReplaceFileContents(path, updated);
    // Only now does the record say the file holds these.
    FFileName = path;
    NoteIdentity();
    for (const TInfoKind kind : kinds) {
        FLoaded[kind][page] = Item(kind, page);
        FLoadedKnown[kind][page] = true;
    }
    FTimes.Saved(page, time);
    return step;
}

TFrmInfo::TSaveStep TFrmInfo::SaveConverted(TPartPage page, const QList<TInfoKind> &kinds, bool dropUnfitting,
                                            const QString &path, const QByteArray &content, const TTestFormat &target)
{
    // The file's strings in its new split; each question changed here goes to its number there.
    const TTestFormat &source = Format();
    TFrmInfo file(path, target);
    file.ReadItems(content);
    std::array<std::array<bool, LastPage + 1>, 3> touched{};
    TSaveStep step;
    for (int position = 1; position <= source.QuestionCount(page); ++position) {
        const int number = source.QuestionOffset(page) + position;
        const TTestFormat::TPlace place = target.PlaceOf(number);
        for (const TInfoKind kind : kinds) {
            const QString &mine = Item(kind, page);
            const QString &loaded = FLoaded[kind][page];
            QChar value;
            if (kind == ikCheck) {
                const bool flagged = StoredFlag(mine, position);
                if (FLoadedKnown[kind][page] && flagged == StoredFlag(loaded, position))
                    continue;
                value = flagged ? QLatin1Char('1') : QLatin1Char('0');
            } else {
                value = StoredChoice(mine, position, source.ChoiceCount(page));
                if (FLoadedKnown[kind][page] && value == StoredChoice(loaded, position, source.ChoiceCount(page)))
                    continue;
                if (value.digitValue() > target.ChoiceCount(place.Page)) {
                    if (!step.Questions.contains(number))
                        step.Questions << number;
                    continue;
                }
            }
            SetAt(file.Item(kind, place.Page), place.Position, target.QuestionCount(place.Page), value);
            touched[kind][place.Page] = true;
        }
    }
    if (!step.Questions.isEmpty() && !dropUnfitting) {
        step.Kind = TSaveStep::Unfitting;
        step.Path = path;
        step.Target = &target;
        return step;
    }
    QByteArray updated = content;
    for (const TInfoKind kind : kinds)
        for (TPartPage p = FirstPage; p <= LastPage; ++p)
            if (touched[kind][p])
                updated = TIniFile::ApplyWrite(updated, Setting, KeyName(kind, p).toLatin1(), file.Item(kind, p).toLatin1());
    const int time = FTimes.JoinedIn(page, content);
    if (time >= 0)
        updated = TIniFile::ApplyWrite(updated, Setting, TimeKeyName(page).toLatin1(), QByteArray::number(time));
    if (updated != content)
        ReplaceFileContents(path, updated);
    FFileName = path;
    FFormat = &target;
    ReadItems(updated);
    NoteIdentity();
    FTimes.Drop(page);
    step.Notice =
        ConvertedElsewhereText(path, target) + QLatin1Char('\n') +
        QCoreApplication::translate("TFrmInfo", "この PART で変更した内容は、問題番号どおりに新しい形式で保存しました。");
    return step;
}

TFrmInfo::TSaveStep TFrmInfo::SaveToNewFile(TPartPage page, const QList<TInfoKind> &kinds)
{
    // Never under the old name, which the other copy gave up: in a new file of the title's.
    QByteArray bytes = AnswerFileTemplate(Format());
    for (const TInfoKind kind : kinds)
        bytes = TIniFile::ApplyWrite(bytes, Setting, KeyName(kind, page).toLatin1(), Item(kind, page).toLatin1());
    if (FTimes.Pending(page) > 0) {
        const int time = FTimes.Joined(page, FTimes.Stored(page));
        bytes = TIniFile::ApplyWrite(bytes, Setting, TimeKeyName(page).toLatin1(), QByteArray::number(time));
    }
    const QString folder = QFileInfo(FFileName).absolutePath();
    const QString title = ExtractTitle(FFileName);
    TSaveStep step;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString name = RescueName(folder, title, attempt);
        try {
            CreateFileContents(name, bytes);
        } catch (const EFileExists &) {
            continue;
        } catch (const EInOutError &) {
            step.Kind = TSaveStep::NotSaved;
            step.Notice =
                GoneText(title) + QLatin1Char('\n') +
                QCoreApplication::translate(
                    "TFrmInfo", "この PART の内容を新しいファイル「%1」に保存しようとしましたが、書き込めませんでした。\n"
                                "内容はこの画面に残っています。")
                    .arg(ExtractTitle(name));
            return step;
        }
        FFileName = name;
        ReadItems(bytes);
        NoteIdentity();
        FTimes.Drop(page);
        step.Notice = GoneText(title) + QLatin1Char('\n') +
                      QCoreApplication::translate("TFrmInfo", "この PART の内容は、新しいファイル「%1」に保存しました。")
                          .arg(ExtractTitle(name));
        return step;
    }
    step.Kind = TSaveStep::NotSaved;
    step.Notice = GoneText(title) + QLatin1Char('\n') +
                  QCoreApplication::translate(
                      "TFrmInfo", "新しいファイルの名前が見つからないため、保存できませんでした。内容はこの画面に残っています。");
    return step;
}

bool TFrmInfo::ClearPages(TPartPage page, bool answers)
{
    const QList<TInfoKind> kinds = answers ? QList<TInfoKind>{ikAnswer, ikCheck} : QList<TInfoKind>{ikCorrect};
    QString refusal;
    {
        const TFolderLock lock(FFileName);
        QByteArray content;
        const bool there = FileExists(FFileName);
        if (there && !ReadWhole(FFileName, content))
            throw EInOutError(WriteErrorText(FFileName));
        const TFormatReading reading = ReadFormat(content);
        if (!there) {
            refusal = MissingFileText();
        } else if (!reading.Known() || *reading.Format != Format()) {
            refusal = QCoreApplication::translate(
                          "TFrmInfo", "「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で別の形式に変換されたため、"
                                      "クリアしませんでした。\n画面を閉じて、開き直して下さい。")
                          .arg(ExtractTitle(FFileName));
        } else {
            if (IsReadOnlyFile(FFileName))
                throw EInOutError(WriteErrorText(FFileName));
            QByteArray updated = content;
            for (const TPartPage p : {page, OtherHalf(page)}) {
                if (p == 0)
                    continue;
                const QByteArray zeros = ClearedPageString(Format(), p).toLatin1();
                for (const TInfoKind kind : kinds)
                    updated = TIniFile::ApplyWrite(updated, Setting, KeyName(kind, p).toLatin1(), zeros);
            }
            if (updated != content)
                ReplaceFileContents(FFileName, updated);
            NoteIdentity();
            for (const TPartPage p : {page, OtherHalf(page)}) {
                if (p == 0)
                    continue;
                for (const TInfoKind kind : kinds) {
                    Item(kind, p) = ClearedPageString(Format(), p);
                    FLoaded[kind][p] = Item(kind, p);
                    FLoadedKnown[kind][p] = true;
                }
            }
        }
    }
    if (refusal.isEmpty())
        return true;
    Report(refusal, TMsgDlgType::mtError);
    return false;
}

QString TFrmInfo::MissingFileText()
{
    return QCoreApplication::translate("TFrmInfo", "情報ﾌｧｲﾙが存在しません。");
}

QString TFrmInfo::ConvertedElsewhereText(const QString &fileName, const TTestFormat &target)
{
    return QCoreApplication::translate("TFrmInfo",
                                       "「%1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「%2」に変換されました。")
        .arg(ExtractTitle(fileName), target.Name());
}
