#include "model/FrmInfo.h"

#include "model/PageStrings.h"
#include "model/PracticeClock.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/FileContent.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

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

// One kind of string (answers, key or checks) by question number: the character the file holds
// for each question, and whether its page's string reached it at all ('0' and no character read
// alike, but make a string of another length).
struct TQuestionChars {
    std::array<QChar, TotalQuestions + 2> Char{};
    std::array<bool, TotalQuestions + 2> Stored{};
};

// The length of a converted string (position 0 to the page's count). A page of one split ends
// inside a page of the other, so a string cut short, or empty, beside a longer one on the next
// page can only be written with '0' where there was no character. To the 2016 split a string
// runs to the highest question that had a character; to the classic split it runs as far as the
// questions from its first one had characters unbroken (the part on the 2016 page where it
// begins), and past a gap only to its last character other than '0'. The second undoes the '0's
// the first wrote, so a classic file whose strings are whole pages, empty or (page 8) absent, as
// the program writes them, converts there and back byte for byte, and so does the 2016 file that
// gave. Not every file can: a 2016 string that is empty or cut short, followed by an answer among
// the next page's first questions (7–10, 32–40, 131–140, 147–152, 176–180), needs a classic
// string reaching back over its questions, and so comes back as '0's; the same classic file comes
// from the 2016 file with those '0's, which does come back.
int ConvertedLength(const TTestFormat &source, const TTestFormat &target, TPartPage page, const TQuestionChars &q)
{
    const int offset = target.QuestionOffset(page);
    const int count = target.QuestionCount(page);
    int highest = 0;
    for (int position = 1; position <= count; ++position)
        if (q.Stored[offset + position])
            highest = position;
    if (target.Id() == TFormatId::Current)
        return highest;
    const TPartPage startsIn = source.PlaceOf(offset + 1).Page;
    bool unbroken = true;
    for (int position = 1; position <= count && source.PlaceOf(offset + position).Page == startsIn; ++position)
        unbroken = unbroken && q.Stored[offset + position];
    if (unbroken)
        return highest;
    int length = 0;
    for (int position = 1; position <= count; ++position) {
        const int number = offset + position;
        if (q.Stored[number] && (source.PlaceOf(number).Page == startsIn || q.Char[number] != QLatin1Char('0')))
            length = position;
    }
    return length;
}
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

    // Every question's characters by its number, as the source pages hold them; characters past
    // a page's last question belong to no question and are not carried over.
    const TTestFormat &source = *reading.Format;
    std::array<TQuestionChars, 3> questions;
    for (int kind = 0; kind < 3; ++kind) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const QString &text = Item(TInfoKind(kind), page);
            for (int position = 1; position <= source.QuestionCount(page) && position <= text.size(); ++position) {
                const int number = source.QuestionOffset(page) + position;
                QChar c = text[position - 1];
                // A character keeps its meaning: a "4" on a three-choice question, no choice
                // there, is "0" where the question has four (a D going to three is refused above).
                if (kind != ikCheck && StoredChoice(QString(c), 1, source.ChoiceCount(page)) !=
                                           StoredChoice(QString(c), 1, target.ChoiceCount(target.PlaceOf(number).Page)))
                    c = StoredChoice(QString(c), 1, source.ChoiceCount(page));
                questions[kind].Char[number] = c;
                questions[kind].Stored[number] = true;
            }
        }
    }

    content = TIniFile::RemoveKey(content, SettingSectionBytes, FormatKey);
    if (!target.FileKey().isEmpty())
        content = TIniFile::InsertFirst(content, SettingSectionBytes, FormatKey, target.FileKey().toLatin1());
    std::array<TPageStrings, 3> converted;
    QByteArray value;
    for (int kind = 0; kind < 3; ++kind) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const int length = ConvertedLength(source, target, page, questions[kind]);
            QString text(length, QLatin1Char('0'));
            for (int position = 1; position <= length; ++position) {
                const int number = target.QuestionOffset(page) + position;
                if (questions[kind].Stored[number])
                    text[position - 1] = questions[kind].Char[number];
            }
            converted[kind][page] = text;
            const QByteArray name = KeyName(TInfoKind(kind), page).toLatin1();
            const bool present = TIniFile::Lookup(content, SettingSectionBytes, name, value);
            // A string the file already holds keeps its bytes (quotes, blanks). An empty one is
            // written where its key is and not added where it is not, except page 8's, which a
            // new file has not: it goes, so that a page 8 a conversion gave comes back absent.
            if (present && Item(TInfoKind(kind), page) == text)
                continue;
            if (text.isEmpty() && (!present || page == LastPage)) {
                content = TIniFile::RemoveKey(content, SettingSectionBytes, name);
                continue;
            }
            content = TIniFile::ApplyWrite(content, SettingSectionBytes, name, text.toLatin1());
        }
    }
    if (IsReadOnlyFile(FFileName))
        throw EInOutError(WriteErrorText(FFileName));
    ReplaceFileContents(FFileName, content);
    FFormat = &target;
    FAnswer = converted[ikAnswer];
    FCorrect = converted[ikCorrect];
    FCheck = converted[ikCheck];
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
