#include "model/FrmInfo.h"

#include "model/PageStrings.h"
#include "model/PracticeClock.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileContent.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace {
const QString SettingSection = QStringLiteral("SETTING");
const QByteArray SettingSectionBytes = QByteArrayLiteral("SETTING");
const QByteArray FormatKey = QByteArrayLiteral("Format");

// A value as a message can show it: no control characters, and not a megabyte of it.
QString Printable(const QString &value)
{
    constexpr int Longest = 40;
    QString shown = value.left(Longest);
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    if (value.size() > Longest)
        shown += QStringLiteral("…");
    return shown;
}

// One question's stored state, by its number in the test.
struct TQuestionState {
    QChar Response = QLatin1Char('0');
    QChar Key = QLatin1Char('0');
    bool Flagged = false;
    // The question had a character in each string (answers, key, checks), "0" included.
    std::array<bool, 3> Stored{};
};
} // namespace

TFrmInfo::TFrmInfo(QString fileName, const TTestFormat &format, TReporter reporter)
    : FFileName(std::move(fileName)), FFormat(&format), FReporter(std::move(reporter))
{
    FTime.fill(-1);
}

int TFrmInfo::Report(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) const
{
    if (!FReporter)
        return buttons == TMsgDlgButtons::mbOK ? mrOk : mrNo;
    return FReporter(text, type, buttons);
}

bool TFrmInfo::FileThere() const
{
    if (FileExists(FFileName))
        return true;
    Report(QStringLiteral("情報ﾌｧｲﾙが存在しません。"), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    return false;
}

QString TFrmInfo::TimeKeyName(TPartPage page)
{
    return QStringLiteral("Time") + QString::number(page);
}

bool TFrmInfo::LoadTimes()
{
    TFileContent file(FFileName);
    if (!file.Load())
        return false;
    ReadTimes(file.Content());
    return true;
}

void TFrmInfo::ReadTimes(const QByteArray &content)
{
    // The first line of a key counts, as for a lookup.
    FTime.fill(-1);
    std::array<bool, LastPage + 1> seen{};
    TIniFile::ForEachValue(content, SettingSectionBytes, [&](QByteArrayView key, QByteArrayView value) {
        if (key.size() == 5 && qstrnicmp(key.data(), "time", 4) == 0 && key.back() >= '1' && key.back() <= '8') {
            const auto page = static_cast<TPartPage>(key.back() - '0');
            if (!seen[page])
                FTime[page] = TPracticeClock::ParseSeconds(value);
            seen[page] = true;
        }
    });
}

void TFrmInfo::WriteTime(TPartPage page)
{
    if (FTimeAdded[page] <= 0)
        return;
    TIniFile ini(FFileName);
    const int now = TPracticeClock::ParseSeconds(ini.ReadString(SettingSection, TimeKeyName(page), QString()).toLatin1());
    FTime[page] = int(qMin<qint64>(qint64(qMax(now, 0)) + FTimeAdded[page], TPracticeClock::MaxPageSeconds));
    ini.WriteString(SettingSection, TimeKeyName(page), QString::number(FTime[page]));
}

bool TFrmInfo::SaveTime(TPartPage page)
{
    if (FTimeAdded[page] <= 0)
        return true;
    // A file the user made read-only is looked through, not worked in: the time spent looking is
    // let go rather than refused with an error that would hold the user on the page.
    if (IsReadOnlyFile(FFileName)) {
        FTimeAdded[page] = 0;
        return true;
    }
    bool there = false;
    {
        TIniWriteBatch batch(FFileName);
        there = FileExists(FFileName);
        if (there) {
            WriteTime(page);
            batch.Commit();
            NoteIdentity();
        }
    }
    // Told once the lock is free: another copy's save must not wait for the user.
    if (!there)
        return FileThere();
    FTimeAdded[page] = 0;
    return true;
}

bool TFrmInfo::ResetTimes()
{
    if (!FileThere())
        return false;
    const TFolderLock lock(FFileName);
    TFileContent file(FFileName);
    if (!file.Load())
        throw EInOutError(QStringLiteral("%1 を読み込めません").arg(FFileName));
    QByteArray content = file.Content();
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        content = TIniFile::RemoveKey(content, SettingSectionBytes, TimeKeyName(page).toLatin1());
    if (content != file.Content()) {
        if (IsReadOnlyFile(FFileName))
            throw EInOutError(WriteErrorText(FFileName));
        ReplaceFileContents(FFileName, content);
        NoteIdentity();
    }
    FTime.fill(-1);
    FTimeAdded.fill(0);
    return true;
}

QString TFrmInfo::KeyName(TInfoKind kind, TPartPage page)
{
    static const char *const prefixes[] = {"Answer", "Correct", "Check"};
    return QLatin1String(prefixes[kind]) + QString::number(page);
}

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

TFormatReading TFrmInfo::ReadFormat(const QByteArray &content)
{
    TFormatReading reading;
    const QList<QByteArray> values = TIniFile::RawValues(content, SettingSectionBytes, FormatKey);
    if (values.isEmpty())
        return reading;
    if (values.size() == 1) {
        reading.Value = QString::fromLatin1(values.constFirst());
        for (const TTestFormat *format : TTestFormat::All()) {
            if (!format->FileKey().isEmpty() && reading.Value == format->FileKey()) {
                reading.Format = format;
                return reading;
            }
        }
    } else {
        QStringList all;
        for (const QByteArray &value : values)
            all << QString::fromLatin1(value);
        reading.Value = all.join(QStringLiteral(", "));
    }
    reading.Format = nullptr;
    return reading;
}

QString TFrmInfo::UnknownFormatText(const QString &fileName, const QString &value)
{
    return QStringLiteral("「%1」は、このプログラムの知らない形式（Format=%2）のため開けません。\n"
                          "ファイルには何も書き込んでいません。")
        .arg(ExtractFileName(fileName), Printable(value));
}

bool TFrmInfo::Oversized(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && info.size() > MaxAnswerFileBytes;
}

QString TFrmInfo::OversizedText(const QString &fileName)
{
    return QStringLiteral(
               "「%1」は %2 バイトあり、解答ファイルとしては大きすぎるため開けません（解答ファイルは 1 KB 未満です）。\n"
               "ファイルが壊れている可能性があります。ファイルには何も書き込んでいません。")
        .arg(ExtractFileName(fileName))
        .arg(QFileInfo(fileName).size());
}

bool TFrmInfo::CheckFormat()
{
    if (Oversized(FFileName)) {
        Report(OversizedText(FFileName), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return false;
    }
    TFileContent file(FFileName);
    if (!file.Load())
        return true;
    const TFormatReading reading = ReadFormat(file.Content());
    if (!reading.Known()) {
        Report(UnknownFormatText(FFileName, reading.Value), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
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
    FLoaded[kind][page] = Item(kind, page);
    FLoadedKnown[kind][page] = true;
    return true;
}

bool TFrmInfo::Load()
{
    if (!FileThere())
        return false;
    TFileContent file(FFileName);
    // An entry that cannot be read reads as empty, as each of its keys would.
    const QByteArray content = file.Load() ? file.Content() : QByteArray();
    const TFormatReading reading = ReadFormat(content);
    if (reading.Known())
        FFormat = reading.Format;
    ReadItems(content);
    NoteIdentity();
    return true;
}

bool TFrmInfo::ReadItems(const QByteArray &content)
{
    // One pass over the section; the first line of a key counts, as for a lookup.
    std::array<std::array<bool, LastPage + 1>, 3> seen{};
    bool anyKey = false;
    TIniFile::ForEachValue(content, SettingSectionBytes, [&](QByteArrayView key, QByteArrayView value) {
        static const std::array<QByteArrayView, 3> prefixes{"answer", "correct", "check"};
        for (int kind = 0; kind < 3; ++kind) {
            const QByteArrayView prefix = prefixes[kind];
            if (key.size() != prefix.size() + 1 || qstrnicmp(key.data(), prefix.data(), prefix.size()) != 0)
                continue;
            const char digit = key.back();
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
    for (int kind = 0; kind < 3; ++kind)
        for (TPartPage page = FirstPage; page <= LastPage; ++page)
            if (!seen[kind][page])
                Item(TInfoKind(kind), page).clear();
    for (int kind = 0; kind < 3; ++kind) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            FLoaded[kind][page] = Item(TInfoKind(kind), page);
            FLoadedKnown[kind][page] = true;
        }
    }
    ReadTimes(content);
    return anyKey;
}

QList<int> TFrmInfo::ConversionLosses(const TTestFormat &target) const
{
    QList<int> lost;
    const TTestFormat &source = Format();
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int choices = source.ChoiceCount(page);
        for (int position = 1; position <= source.QuestionCount(page); ++position) {
            const int number = source.QuestionOffset(page) + position;
            const int limit = target.ChoiceCount(target.PlaceOf(number).Page);
            const int response = StoredChoice(FAnswer[page], position, choices).digitValue();
            const int key = StoredChoice(FCorrect[page], position, choices).digitValue();
            if (response > limit || key > limit)
                lost.append(number);
        }
    }
    return lost;
}

QList<int> TFrmInfo::ConvertTo(const TTestFormat &target)
{
    if (!FileThere())
        return {};
    const TFolderLock lock(FFileName);
    TFileContent file(FFileName);
    if (!file.Load())
        throw EInOutError(QStringLiteral("%1 を読み込めません").arg(FFileName));
    QByteArray content = file.Content();
    const TFormatReading reading = ReadFormat(content);
    if (!reading.Known())
        throw EAppError(UnknownFormatText(FFileName, reading.Value));
    FFormat = reading.Format;
    ReadItems(content);
    if (*reading.Format == target)
        return {};
    const QList<int> lost = ConversionLosses(target);
    if (!lost.isEmpty())
        return lost;

    // Every question by its number, as the source pages hold it.
    const TTestFormat &source = *reading.Format;
    std::array<TQuestionState, TotalQuestions + 1> questions;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        for (int position = 1; position <= source.QuestionCount(page); ++position) {
            TQuestionState &q = questions[source.QuestionOffset(page) + position];
            q.Response = StoredChoice(FAnswer[page], position, source.ChoiceCount(page));
            q.Key = StoredChoice(FCorrect[page], position, source.ChoiceCount(page));
            q.Flagged = StoredFlag(FCheck[page], position);
            q.Stored = {position <= FAnswer[page].size(), position <= FCorrect[page].size(), position <= FCheck[page].size()};
        }
    }

    content = TIniFile::RemoveKey(content, SettingSectionBytes, FormatKey);
    if (!target.FileKey().isEmpty())
        content = TIniFile::InsertFirst(content, SettingSectionBytes, FormatKey, target.FileKey().toLatin1());
    std::array<QString, LastPage + 1> answers;
    std::array<QString, LastPage + 1> keys;
    std::array<QString, LastPage + 1> checks;
    QByteArray value;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int count = target.QuestionCount(page);
        QString a(count, QLatin1Char('0'));
        QString k(count, QLatin1Char('0'));
        QString c(count, QLatin1Char('0'));
        std::array<bool, 3> stored{};
        for (int position = 1; position <= count; ++position) {
            const TQuestionState &q = questions[target.QuestionOffset(page) + position];
            a[position - 1] = q.Response;
            k[position - 1] = q.Key;
            c[position - 1] = q.Flagged ? QLatin1Char('1') : QLatin1Char('0');
            for (int item = 0; item < 3; ++item)
                stored[item] = stored[item] || q.Stored[item];
        }
        // A string none of whose questions had one stays empty, as a new file's are; so a
        // conversion there and back gives the file's bytes again.
        answers[page] = stored[0] ? a : QString();
        keys[page] = stored[1] ? k : QString();
        checks[page] = stored[2] ? c : QString();
        for (const TInfoKind kind : {ikAnswer, ikCorrect, ikCheck}) {
            const QString &text = kind == ikAnswer ? answers[page] : (kind == ikCorrect ? keys[page] : checks[page]);
            const QByteArray name = KeyName(kind, page).toLatin1();
            // An absent key and an empty one read alike; an absent one is not added.
            if (text.isEmpty() && !TIniFile::Lookup(content, SettingSectionBytes, name, value))
                continue;
            content = TIniFile::ApplyWrite(content, SettingSectionBytes, name, text.toLatin1());
        }
    }
    if (IsReadOnlyFile(FFileName))
        throw EInOutError(WriteErrorText(FFileName));
    ReplaceFileContents(FFileName, content);
    FFormat = &target;
    FAnswer = answers;
    FCorrect = keys;
    FCheck = checks;
    return {};
}

QByteArray TFrmInfo::AnswerFileTemplate(const TTestFormat &format)
{
    QByteArray bytes = "[SETTING]\r\n";
    if (!format.FileKey().isEmpty())
        bytes += FormatKey + '=' + format.FileKey().toLatin1() + "\r\n";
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
