/*
 * Reads and rewrites the "[SETTING]" section of one answer file and keeps what was last read from
 * it: page strings, format, times, recording and retry. The static functions work on bytes alone,
 * so a change is made by taking the folder's lock, reading the file, building new bytes,
 * comparing, and replacing the file only when they differ. The record is updated after the
 * replacement, so a write that throws does not leave it claiming something the file lacks. FFormat
 * decides which questions a page stands for, so it has to be settled (CheckFormat, Load) before
 * pages are interpreted. FLoaded and FIdentity remember the file's state for detecting another
 * copy's changes.
 */
#include "model/FrmInfo.h"

#include "model/Conversion.h"
#include "model/PracticeClock.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/FileContent.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// The section's name in two types: text for reads and writes through a TIniFile object, bytes for
// the static functions that work on a file's content.
const QString SettingSection = QStringLiteral("SETTING");
const QByteArray SettingSectionBytes = QByteArrayLiteral("SETTING");
const QByteArray FormatKey = QByteArrayLiteral("Format");

// A value as a message can show it: no control characters, and not a megabyte of it.
QString Printable(const QString &value)
{
    // The cut comes before the loop, so a huge value costs no more than 40 steps. A value of 50
    // characters shows 40 and the ellipsis; one of exactly 40 is shown whole.
    constexpr int Longest = 40;
    QString shown = value.left(Longest);
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    if (value.size() > Longest)
        shown += QStringLiteral("…");
    return shown;
}

} // namespace

// Keeps the format's address, not a copy, so the format must outlive the record. The file is not
// looked at here.
TFrmInfo::TFrmInfo(QString fileName, const TTestFormat &format, TReporter reporter)
    : FFileName(std::move(fileName)), FFormat(&format), FReporter(std::move(reporter))
{
}

void TFrmInfo::Report(const QString &text, TMsgDlgType type) const
{
    if (FReporter)
        FReporter(text, type, TMsgDlgButtons::mbOK);
}

// The answer holds only for the moment of the call. SaveTime, ReplaceSettings and SaveRetryPage
// therefore look for the file themselves under the lock, and this is called after it for the
// message.
bool TFrmInfo::FileThere() const
{
    if (FileExists(FFileName))
        return true;
    Report(MissingFileText(), TMsgDlgType::mtError);
    return false;
}

// Throws rather than returning empty bytes: a caller would take those for a file without keys and
// write its result over the real content. Call it with the folder's lock held, so that the bytes
// are still current when the replacement is made.
QByteArray TFrmInfo::ContentToChange() const
{
    TFileContent file(FFileName);
    if (!file.Load())
        throw EInOutError(ReadErrorText(FFileName));
    // A copy of its own: the file's bytes may be mapped, and go with it.
    return QByteArray(file.Content().constData(), file.Content().size());
}

bool TFrmInfo::LoadTimes()
{
    TFileContent file(FFileName);
    if (!file.Load())
        return false;
    // Reached only with the file's bytes in hand, so a failed load leaves the times as they were.
    // The strings and what FLoaded says of them are not touched.
    FTimes.Read(file.Content());
    return true;
}

bool TFrmInfo::SaveTime(TPartPage page)
{
    // With nothing to add, the file is not even looked for, so a missing file goes unreported
    // here.
    if (FTimes.Pending(page) <= 0)
        return true;
    // A file the user made read-only is looked through, not worked in: the time spent looking is
    // let go rather than refused with an error that would hold the user on the page.
    if (IsReadOnlyFile(FFileName)) {
        FTimes.Drop(page);
        return true;
    }
    bool there = false;
    int seconds = -1;
    {
        // The stored time is read again inside the batch instead of being taken from the record,
        // so seconds another copy saved meanwhile are added to, not overwritten. If the record
        // last read 80, the file now says 100 and 20 are pending, 120 is written. A missing file
        // gets no write, so it is not created here.
        TIniWriteBatch batch(FFileName);
        there = FileExists(FFileName);
        if (there) {
            TIniFile ini(FFileName);
            const QString key = TimeKeyName(page);
            seconds =
                FTimes.Joined(page, TPracticeClock::ParseSeconds(ini.ReadString(SettingSection, key, QString()).toLatin1()));
            ini.WriteString(SettingSection, key, QString::number(seconds));
            batch.Commit();
            // Must follow the commit: a replacement gives the file a new identity, and one noted
            // earlier would be that of the file just replaced.
            NoteIdentity();
        }
    }
    // Told once the lock is free: another copy's save must not wait for the user.
    if (!there)
        return FileThere();
    // A write that throws never gets here, so the seconds are not marked as saved and the next
    // save can add them.
    FTimes.Saved(page, seconds);
    return true;
}

bool TFrmInfo::ResetTimes()
{
    if (!FileThere())
        return false;
    const TFolderLock lock(FFileName);
    const QByteArray content = ContentToChange();
    const QByteArray without = TPageTimes::WithoutTimes(content);
    if (without != content) {
        // Asked explicitly because a replacement puts a new file in the old one's place, which the
        // old file's read-only mark need not prevent. A read-only file without any times passes,
        // since there is nothing to write.
        if (IsReadOnlyFile(FFileName))
            throw EInOutError(WriteErrorText(FFileName));
        ReplaceFileContents(FFileName, without);
        NoteIdentity();
    }
    FTimes.Clear();
    return true;
}

QString TFrmInfo::KeyName(TInfoKind kind, TPartPage page)
{
    // Indexed by TInfoKind's values, so the order must match the enum: ikCorrect (1) with page 5
    // gives "Correct5".
    static const char *const prefixes[] = {"Answer", "Correct", "Check"};
    return QLatin1String(prefixes[kind]) + QString::number(page);
}

// Returns a reference into the record, through which the loads write. The page is used as an index
// unchecked, so it must lie between FirstPage and LastPage.
QString &TFrmInfo::Item(TInfoKind kind, TPartPage page)
{
    switch (kind) {
    case ikCorrect:
        return FCorrect[page];
    case ikCheck:
        return FCheck[page];
    case ikAnswer:
        break;
    }
    return FAnswer[page];
}

// No "Format" line leaves the classic default; exactly one line matching a format's key gives that
// format; anything else gives null, with Value holding what was found.
TFormatReading TFrmInfo::ReadFormat(const QByteArray &content)
{
    TFormatReading reading;
    const QList<QByteArray> values = TIniFile::RawValues(content, SettingSectionBytes, FormatKey);
    if (values.isEmpty())
        return reading;
    if (values.size() == 1) {
        reading.Value = QString::fromLatin1(values.constFirst());
        for (const TTestFormat *format : TTestFormat::All()) {
            // A format without a key is skipped, so a "Format=" line with nothing after it does
            // not pass for the classic format.
            if (!format->FileKey().isEmpty() && reading.Value == format->FileKey()) {
                reading.Format = format;
                return reading;
            }
        }
    } else {
        QStringList all;
        for (const QByteArray &value : values)
            all << QString::fromLatin1(value);
        // Several lines are refused even when they agree: two of "Format=2016" give the value
        // "2016, 2016" and no format.
        reading.Value = all.join(QStringLiteral(", "));
    }
    reading.Format = nullptr;
    return reading;
}

QString TFrmInfo::UnknownFormatText(const QString &fileName, const QString &value)
{
    // Both arguments go into one arg() call: with chained calls, a "%2" in the file's name would
    // itself be replaced by the value.
    return QCoreApplication::translate("TFrmInfo", "「%1」は、このプログラムの知らない形式（Format=%2）のため開けません。\n"
                                                   "ファイルには何も書き込んでいません。")
        .arg(ExtractFileName(fileName), Printable(value));
}

QString TFrmInfo::ReadErrorText(const QString &fileName)
{
    return QCoreApplication::translate("TFrmInfo", "「%1」を読み込めません。ファイルには何も書き込んでいません。")
        .arg(QDir::toNativeSeparators(fileName));
}

QString TFrmInfo::OversizedText(const QString &fileName)
{
    // The size is looked up again for the message, so it can differ from the one ReadFileFormat
    // judged if the file is changing.
    return QCoreApplication::translate(
               "TFrmInfo",
               "「%1」は %2 バイトあり、解答ファイルとしては大きすぎるため開けません（解答ファイルは 1 KB 未満です）。\n"
               "ファイルが壊れている可能性があります。ファイルには何も書き込んでいません。")
        .arg(ExtractFileName(fileName), QString::number(QFileInfo(fileName).size()));
}

TFileFormat TFrmInfo::ReadFileFormat(const QString &fileName)
{
    return ReadFileFormat(QFileInfo(fileName));
}

// An oversized or unreadable file still carries the classic default, for which Known() is true, so
// callers must look at Oversized and Read first. A file of exactly 4,194,304 bytes is still read;
// one byte more is not.
TFileFormat TFrmInfo::ReadFileFormat(const QFileInfo &info)
{
    TFileFormat reading;
    if (info.isFile() && info.size() > MaxAnswerFileBytes) {
        reading.Oversized = true;
        return reading;
    }
    TFileContent file(info.filePath());
    if (!file.Load(info))
        return reading;
    // Assigns the base part only, leaving the fields TFileFormat adds as they are.
    static_cast<TFormatReading &>(reading) = ReadFormat(file.Content());
    reading.Read = true;
    // A copy of its own: the file's bytes may be mapped, and go with it.
    reading.Content = QByteArray(file.Content().constData(), file.Content().size());
    return reading;
}

bool TFrmInfo::CheckFormat()
{
    const TFileFormat reading = ReadFileFormat(FFileName);
    if (reading.Oversized) {
        Report(OversizedText(FFileName), TMsgDlgType::mtError);
        return false;
    }
    // FFormat stays untouched here, because the classic default of a reading that never took place
    // says nothing about the file.
    if (!reading.Read)
        return true;
    if (!reading.Known()) {
        Report(UnknownFormatText(FFileName, reading.Value), TMsgDlgType::mtError);
        return false;
    }
    FFormat = reading.Format;
    return true;
}

bool TFrmInfo::LoadItem(TInfoKind kind, TPartPage page)
{
    if (!FileThere())
        return false;
    const TIniFile ini(FFileName);
    Item(kind, page) = ini.ReadString(SettingSection, KeyName(kind, page), QString());
    // The setters change only the item, so this copy goes on telling what the file held.
    FLoaded[kind][page] = Item(kind, page);
    FLoadedKnown[kind][page] = true;
    NoteIdentity();
    return true;
}

bool TFrmInfo::SaveItem(TInfoKind kind, TPartPage page)
{
    if (!FileThere())
        return false;
    TIniFile ini(FFileName);
    ini.WriteString(SettingSection, KeyName(kind, page), Item(kind, page));
    // After the write, so that one that throws leaves the earlier loaded value in place.
    FLoaded[kind][page] = Item(kind, page);
    FLoadedKnown[kind][page] = true;
    return true;
}

bool TFrmInfo::Load()
{
    if (!FileThere())
        return false;
    // Has to live until the function ends: content may share bytes that are mapped and go with
    // this object.
    TFileContent file(FFileName);
    // An entry that cannot be read reads as empty, as each of its keys would.
    const QByteArray content = file.Load() ? file.Content() : QByteArray();
    const TFormatReading reading = ReadFormat(content);
    // An unknown format keeps the previous one and gives no message; refusing such a file is
    // CheckFormat's part.
    if (reading.Known())
        FFormat = reading.Format;
    ReadItems(content);
    NoteIdentity();
    return true;
}

// Replaces the strings, times, recording and retry even when it returns false. The result speaks
// only of answer, correct and check keys, so bytes holding just a "Recording" line give false.
bool TFrmInfo::ReadItems(const QByteArray &content)
{
    // One pass over the section; the first line of a key counts, as for a lookup.
    std::array<std::array<bool, LastPage + 1>, 3> seen{};
    bool anyKey = false;
    TIniFile::ForEachValue(content, SettingSectionBytes, [&](QByteArrayView key, QByteArrayView value) {
        static const std::array<QByteArrayView, 3> prefixes{"answer", "correct", "check"};
        for (int kind = 0; kind < 3; ++kind) {
            const QByteArrayView prefix = prefixes[kind];
            // The length is compared first, which keeps the prefix comparison inside the key and
            // leaves one character for the page. "CORRECT5" has 8 characters, 7 for the prefix and
            // 1 for the digit, so it is page 5's key; "Answer10" is one too long for "answer" and
            // is passed over.
            if (key.size() != prefix.size() + 1 || qstrnicmp(key.data(), prefix.data(), prefix.size()) != 0)
                continue;
            const char digit = key.back();
            // Keeps the page within the arrays; "Answer0" and "Answer9" are ignored as foreign
            // keys.
            if (digit < '1' || digit > '8')
                continue;
            const auto page = static_cast<TPartPage>(digit - '0');
            if (!seen[kind][page]) {
                seen[kind][page] = true;
                Item(TInfoKind(kind), page) = QString::fromLatin1(value);
            }
            anyKey = true;
        }
    });
    // Without this, strings from an earlier read would linger for keys the file no longer has.
    for (int kind = 0; kind < 3; ++kind)
        for (TPartPage page = FirstPage; page <= LastPage; ++page)
            if (!seen[kind][page])
                Item(TInfoKind(kind), page).clear();
    // An absent key is recorded as loaded and empty, so that its later appearance can be told as a
    // change.
    for (int kind = 0; kind < 3; ++kind) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            FLoaded[kind][page] = Item(TInfoKind(kind), page);
            FLoadedKnown[kind][page] = true;
        }
    }
    FTimes.Read(content);
    FRecording = ReadRecording(content, &FRecordingUnreadable);
    FRetry = ReadRetry(content, &FRetryUnreadable);
    return anyKey;
}

QList<int> TFrmInfo::ConversionLosses(const TTestFormat &target) const
{
    // The "::" is needed because the member of the same name hides the free function. The strings
    // compared are the record's, including any set but not yet saved.
    return ::ConversionLosses(Format(), {FAnswer, FCorrect, FCheck}, target);
}

// An empty list also comes back when the file is missing or already in the target split, so it
// does not by itself mean that the file was rewritten.
QList<int> TFrmInfo::ConvertTo(const TTestFormat &target)
{
    if (!FileThere())
        return {};
    const TFolderLock lock(FFileName);
    const QByteArray content = ContentToChange();
    const TFormatReading reading = ReadFormat(content);
    if (!reading.Known())
        throw EAppError(UnknownFormatText(FFileName, reading.Value));
    // Format and strings are taken from the bytes just read, because ConversionLosses judges the
    // record's. Strings set but not saved are overwritten by the file's.
    FFormat = reading.Format;
    ReadItems(content);
    if (*reading.Format == target)
        return {};
    const QList<int> lost = ConversionLosses(target);
    if (!lost.isEmpty())
        return lost;
    const TConverted converted = ConvertContent(content, *reading.Format, {FAnswer, FCorrect, FCheck}, target);
    if (IsReadOnlyFile(FFileName))
        throw EInOutError(WriteErrorText(FFileName));
    ReplaceFileContents(FFileName, converted.Content);
    // The record turns to the target split only once the replacement has succeeded; a throw leaves
    // it in the source split as just read. The target's address is kept, so it must outlive the
    // record.
    FFormat = &target;
    FAnswer = converted.Strings[ikAnswer];
    FCorrect = converted.Strings[ikCorrect];
    FCheck = converted.Strings[ikCheck];
    return {};
}

QByteArray TFrmInfo::AnswerFileTemplate(const TTestFormat &format)
{
    QByteArray bytes = "[SETTING]\r\n";
    // The counterpart of ReadFormat: a format without a key gets no line, and a file without the
    // line reads as classic.
    if (!format.FileKey().isEmpty())
        bytes += FormatKey + '=' + format.FileKey().toLatin1() + "\r\n";
    // Page 8 is read but gets no empty keys here; ReadItems takes the absent ones as empty. With
    // CR LF, a page's three lines are 10, 11 and 9 bytes, so the classic template is 11 + 7 × 30 =
    // 221 bytes.
    for (int page = 1; page <= 7; ++page)
        for (const char *prefix : {"Answer", "Correct", "Check"})
            bytes += prefix + QByteArray::number(page) + "=\r\n";
    return bytes;
}

void TFrmInfo::CreateAnswerFile(const QString &path, const TTestFormat &format)
{
    // Written whole or not at all, so a failed creation never leaves an empty or half template,
    // and never in place of a file another copy of the program created meanwhile.
    CreateFileContents(path, AnswerFileTemplate(format));
}

namespace {
const QByteArray RecordingKey = QByteArrayLiteral("Recording");
const QByteArray RecordingMapKey = QByteArrayLiteral("RecordingMap");
const QByteArray RecordingPlaceKey = QByteArrayLiteral("RecordingPlace");
} // namespace

std::optional<TRecording> TFrmInfo::ReadRecording(const QByteArray &content, bool *unreadable)
{
    TRecording::TKeys keys;
    // The "Recording" key alone decides whether a recording is named; a map or place without it is
    // ignored.
    const bool named = TIniFile::Lookup(content, SettingSectionBytes, RecordingKey, keys.Tracks);
    TIniFile::Lookup(content, SettingSectionBytes, RecordingMapKey, keys.Map);
    TIniFile::Lookup(content, SettingSectionBytes, RecordingPlaceKey, keys.Place);
    std::optional<TRecording> recording = named ? TRecording::FromKeys(keys) : std::nullopt;
    // Both cases return nullopt; this tells a recording that is named but does not read back
    // (true) from none at all (false).
    if (unreadable)
        *unreadable = named && !recording;
    return recording;
}

QByteArray TFrmInfo::WithRecording(const QByteArray &content, const TRecording &recording)
{
    const TRecording::TKeys keys = recording.ToKeys();
    QByteArray result = content;
    // The pairs hold references, so keys must stay alive as a named local while the loop runs.
    const std::pair<const QByteArray &, const QByteArray &> values[] = {
        {RecordingKey, keys.Tracks}, {RecordingMapKey, keys.Map}, {RecordingPlaceKey, keys.Place}};
    for (const auto &[key, value] : values) {
        // Unchanged values leave their lines alone, so a save that changes nothing writes nothing.
        QByteArray old;
        // Each step works on the result of the one before, so the three keys end up in a single
        // block of bytes. A missing key is written even if its value is empty, since a failed
        // lookup counts as a difference.
        if (recording.IsEmpty())
            result = TIniFile::RemoveKey(result, SettingSectionBytes, key);
        else if (!TIniFile::Lookup(result, SettingSectionBytes, key, old) || old != value)
            result = TIniFile::ApplyWrite(result, SettingSectionBytes, key, value);
    }
    return result;
}

// The change runs while the lock is held and gets the bytes as they are then. It must build on its
// argument, not on content read earlier, or another copy's save would be undone.
bool TFrmInfo::ReplaceSettings(const std::function<QByteArray(const QByteArray &)> &change)
{
    // Reported by the caller once the lock is free: another copy's save must not wait for the user.
    const TFolderLock lock(FFileName);
    if (!FileExists(FFileName))
        return false;
    const QByteArray content = ContentToChange();
    const QByteArray changed = change(content);
    // Equal bytes mean success without a write, so a change that alters nothing also succeeds on a
    // read-only file.
    if (changed != content) {
        if (IsReadOnlyFile(FFileName))
            throw EInOutError(WriteErrorText(FFileName));
        ReplaceFileContents(FFileName, changed);
        NoteIdentity();
    }
    return true;
}

bool TFrmInfo::SaveRecording(const TRecording &recording)
{
    if (!ReplaceSettings([&recording](const QByteArray &content) { return WithRecording(content, recording); }))
        return FileThere();
    FRecording = recording.IsEmpty() ? std::nullopt : std::optional<TRecording>(recording);
    // The keys now come from a whole recording or are gone, so an earlier unreadable value no
    // longer counts.
    FRecordingUnreadable = false;
    return true;
}

namespace {
const QByteArray RetryKey = QByteArrayLiteral("Retry");
} // namespace

std::optional<TRetry> TFrmInfo::ReadRetry(const QByteArray &content, bool *unreadable)
{
    QByteArray value;
    const bool named = TIniFile::Lookup(content, SettingSectionBytes, RetryKey, value);
    std::optional<TRetry> retry = named ? TRetry::FromValue(value) : std::nullopt;
    if (unreadable)
        *unreadable = named && !retry;
    return retry;
}

QByteArray TFrmInfo::WithRetry(const QByteArray &content, const TRetry &retry)
{
    if (retry.IsEmpty())
        return TIniFile::RemoveKey(content, SettingSectionBytes, RetryKey);
    QByteArray old;
    const QByteArray value = retry.ToValue();
    // Returning the content as it came is what lets the callers' comparison skip the replacement.
    if (TIniFile::Lookup(content, SettingSectionBytes, RetryKey, old) && old == value)
        return content;
    return TIniFile::ApplyWrite(content, SettingSectionBytes, RetryKey, value);
}

QString TFrmInfo::RetryGoneText(const QString &fileName)
{
    return QCoreApplication::translate("TFrmInfo", "「%1」の解き直しは、別に起動した KVIZO PRACTICE Ⅱ で消去されました。\n"
                                                   "この画面での解き直しの回答は保存していません。")
        .arg(ExtractTitle(fileName));
}

// Puts this retry in place of the whole stored value, including answers another copy saved in it;
// SaveRetryPage is the one that merges.
bool TFrmInfo::SaveRetry(const TRetry &retry)
{
    if (!ReplaceSettings([&retry](const QByteArray &content) { return WithRetry(content, retry); }))
        return FileThere();
    FRetry = retry.IsEmpty() ? std::nullopt : std::optional<TRetry>(retry);
    FRetryUnreadable = false;
    return true;
}

bool TFrmInfo::SaveRetryPage(TPartPage page)
{
    // Without a retry in the record there is nothing to save, which counts as success.
    if (!FRetry)
        return true;
    // Both outcomes are carried out of the locked block, so that the messages can follow it.
    bool there = false;
    bool gone = false;
    {
        const TFolderLock lock(FFileName);
        there = FileExists(FFileName);
        if (there) {
            const QByteArray content = ContentToChange();
            std::optional<TRetry> stored = ReadRetry(content);
            gone = !stored;
            if (stored) {
                // By question number, which a conversion by another copy keeps.
                stored->TakePage(Format(), page, FRetry->PageAnswers(Format(), page));
                const QByteArray changed = WithRetry(content, *stored);
                if (changed != content) {
                    if (IsReadOnlyFile(FFileName))
                        throw EInOutError(WriteErrorText(FFileName));
                    ReplaceFileContents(FFileName, changed);
                    NoteIdentity();
                }
                // The record takes over the merged retry, with the other pages' answers as the
                // file has them; its own unsaved answers on those pages are not kept. A refused
                // write throws before this and leaves the record's retry alone.
                FRetry = stored;
            }
        }
    }
    // Told once the lock is free: another copy's save must not wait for the user.
    if (!there)
        return FileThere();
    if (gone) {
        Report(RetryGoneText(FFileName), TMsgDlgType::mtWarning);
        return false;
    }
    return true;
}
