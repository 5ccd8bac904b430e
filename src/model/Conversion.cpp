#include "model/Conversion.h"

#include "model/FrmInfo.h"
#include "model/PageStrings.h"
#include "platform/core/IniFile.h"

namespace {
const QByteArray Setting = QByteArrayLiteral("SETTING");
const QByteArray FormatKey = QByteArrayLiteral("Format");

// One kind of string (answers, key or checks) by question number: the character the file holds
// for each question, and whether its page's string reached it at all ('0' and no character read
// alike, but make a string of another length).
struct TQuestionChars {
    std::array<QChar, TotalQuestions + 2> Char{};
    std::array<bool, TotalQuestions + 2> Stored{};
};

// What a conversion records where the file's bytes could not otherwise come back from a
// conversion back, in one key: the questions where it wrote '0' though the file held no
// character there ("Answer101-130"), and the keys it added ("+Check7"). A string cut short or
// empty beside a longer one can only be written in the other split with '0's standing for
// nothing; the next conversion reads a listed question still at '0' as holding nothing, and
// removes a listed key left empty. Written only where a conversion back needs it.
const QByteArray RecordKey = QByteArrayLiteral("ConversionGaps");
constexpr qsizetype MaxRecordValue = 4096;

const char *const KindNames[3] = {"Answer", "Correct", "Check"};

struct TRecord {
    bool Present = false; // the key is there and reads whole
    std::array<std::array<bool, TotalQuestions + 2>, 3> Gaps{};
    std::array<std::array<bool, LastPage + 1>, 3> Added{};
};

// One number of 1 to limit, in decimal without leading zeros; 0 when it is not.
int ReadNumber(const QByteArray &digits, int limit)
{
    if (digits.isEmpty() || digits.size() > 3 || digits[0] == '0')
        return 0;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number <= limit ? number : 0;
}

// The record the file holds; none at all where its value is not wholly as written.
TRecord ReadRecord(const QByteArray &content)
{
    QByteArray value;
    if (!TIniFile::Lookup(content, Setting, RecordKey, value) || value.isEmpty() || value.size() > MaxRecordValue)
        return {};
    TRecord record;
    record.Present = true;
    for (const QByteArray &entry : value.split(',')) {
        const bool added = entry.startsWith('+');
        const QByteArray rest = entry.mid(added ? 1 : 0);
        int kind = 0;
        while (kind < 3 && !rest.startsWith(KindNames[kind]))
            ++kind;
        if (kind == 3)
            return {};
        const QByteArray numbers = rest.mid(qstrlen(KindNames[kind]));
        if (added) {
            const int page = ReadNumber(numbers, LastPage);
            if (page == 0)
                return {};
            record.Added[kind][page] = true;
            continue;
        }
        const qsizetype dash = numbers.indexOf('-');
        const int first = ReadNumber(dash < 0 ? numbers : numbers.left(dash), TotalQuestions);
        const int last = dash < 0 ? first : ReadNumber(numbers.mid(dash + 1), TotalQuestions);
        if (first == 0 || last < first)
            return {};
        for (int number = first; number <= last; ++number)
            record.Gaps[kind][number] = true;
    }
    return record;
}

QByteArray RecordValue(const TRecord &record)
{
    QList<QByteArray> entries;
    for (int kind = 0; kind < 3; ++kind) {
        const auto &gaps = record.Gaps[kind];
        for (int number = 1; number <= TotalQuestions; ++number) {
            if (!gaps[number] || gaps[number - 1])
                continue;
            int last = number;
            while (last < TotalQuestions && gaps[last + 1])
                ++last;
            entries.append(KindNames[kind] + QByteArray::number(number) +
                           (last > number ? '-' + QByteArray::number(last) : QByteArray()));
        }
    }
    for (int kind = 0; kind < 3; ++kind)
        for (TPartPage page = FirstPage; page <= LastPage; ++page)
            if (record.Added[kind][page])
                entries.append('+' + QByteArray(KindNames[kind]) + QByteArray::number(page));
    return entries.join(',');
}

// The length of a converted string (position 0 to the page's count). A page of one split ends
// inside a page of the other, so a string cut short, or empty, beside a longer one on the next
// page can only be written with '0' where there was no character. To the 2016 split a string
// runs to the highest question that had a character; to the classic split it runs as far as the
// questions from its first one had characters unbroken (the part on the 2016 page where it
// begins), and past a gap only to its last character other than '0'. The second undoes the '0's
// the first wrote, so a classic file whose strings are whole pages, empty or (page 8) absent, as
// the program writes them, converts there and back byte for byte, and so does the 2016 file that
// gave, with nothing recorded. Not every file can: a 2016 string that is empty or cut short,
// followed by an answer among the next page's first questions (7–10, 32–40, 131–140, 147–152,
// 176–180), needs a classic string reaching back over its questions. Recorded, every string runs
// to its highest question that had a character, and the record tells which '0's are nothing.
int ConvertedLength(const TTestFormat &source, const TTestFormat &target, TPartPage page, const TQuestionChars &q, bool recorded)
{
    const int offset = target.QuestionOffset(page);
    const int count = target.QuestionCount(page);
    int highest = 0;
    for (int position = 1; position <= count; ++position)
        if (q.Stored[offset + position])
            highest = position;
    if (recorded || target.Id() == TFormatId::Current)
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

QList<int> ConversionLosses(const TTestFormat &source, const TFileStrings &strings, const TTestFormat &target)
{
    QList<int> lost;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int choices = source.ChoiceCount(page);
        for (int position = 1; position <= source.QuestionCount(page); ++position) {
            const int number = source.QuestionOffset(page) + position;
            const int limit = target.ChoiceCount(target.PlaceOf(number).Page);
            const int response = StoredChoice(strings[ikAnswer][page], position, choices).digitValue();
            const int key = StoredChoice(strings[ikCorrect][page], position, choices).digitValue();
            if (response > limit || key > limit)
                lost.append(number);
        }
    }
    return lost;
}

namespace {
// Plain: the strings' lengths by the rules above, nothing recorded. Recorded: every string runs
// to its highest question that had a character, the keys the file has stay, and the record says
// which '0's stand for nothing and which keys were added.
enum class TMode { Plain, Recorded };

TConverted Convert(const QByteArray &content, const TTestFormat &source, const TFileStrings &strings, const TTestFormat &target,
                   TMode mode);

// What a plain conversion back makes of a converted file.
QByteArray BackAgain(const TConverted &converted, const TTestFormat &from, const TTestFormat &to)
{
    return Convert(converted.Content, from, converted.Strings, to, TMode::Plain).Content;
}

TConverted Convert(const QByteArray &content, const TTestFormat &source, const TFileStrings &strings, const TTestFormat &target,
                   TMode mode)
{
    // Every question's characters by its number, as the source pages hold them; characters past
    // a page's last question belong to no question and are not carried over.
    std::array<TQuestionChars, 3> questions;
    for (int kind = 0; kind < 3; ++kind) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const QString &text = strings[kind][page];
            for (int position = 1; position <= source.QuestionCount(page) && position <= text.size(); ++position) {
                const int number = source.QuestionOffset(page) + position;
                QChar c = text[position - 1];
                // A character keeps its meaning: a "4" on a three-choice question, no choice
                // there, is "0" where the question has four (a D going to three is refused).
                if (kind != ikCheck && StoredChoice(QString(c), 1, source.ChoiceCount(page)) !=
                                           StoredChoice(QString(c), 1, target.ChoiceCount(target.PlaceOf(number).Page)))
                    c = StoredChoice(QString(c), 1, source.ChoiceCount(page));
                questions[kind].Char[number] = c;
                questions[kind].Stored[number] = true;
            }
        }
    }

    // A '0' that an earlier conversion wrote for nothing is nothing again.
    const TRecord earlier = ReadRecord(content);
    for (int kind = 0; kind < 3; ++kind)
        for (int number = 1; number <= TotalQuestions; ++number)
            if (earlier.Gaps[kind][number] && questions[kind].Char[number] == QLatin1Char('0'))
                questions[kind].Stored[number] = false;

    // Lines the conversion adds end as the file's own do, so that a conversion back, which
    // removes them, leaves the bytes as they were.
    const QByteArray lineEnd = TIniFile::LineEnd(content);
    TConverted converted;
    converted.Content = TIniFile::RemoveKey(TIniFile::RemoveKey(content, Setting, RecordKey), Setting, FormatKey);
    if (!target.FileKey().isEmpty())
        converted.Content = TIniFile::InsertFirst(converted.Content, Setting, FormatKey, target.FileKey().toLatin1(), lineEnd);
    QByteArray value;
    TRecord record;
    for (int kind = 0; kind < 3; ++kind) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const int length = ConvertedLength(source, target, page, questions[kind], mode == TMode::Recorded);
            QString text(length, QLatin1Char('0'));
            for (int position = 1; position <= length; ++position) {
                const int number = target.QuestionOffset(page) + position;
                if (questions[kind].Stored[number])
                    text[position - 1] = questions[kind].Char[number];
                else
                    record.Gaps[kind][number] = true;
            }
            text = ReadableString(text);
            converted.Strings[kind][page] = text;
            const QByteArray name = TFrmInfo::KeyName(TInfoKind(kind), page).toLatin1();
            const bool present = TIniFile::Lookup(converted.Content, Setting, name, value);
            // A string the file already holds keeps its bytes (quotes, blanks). An empty one is
            // written where its key is and not added where it is not. A key that an earlier
            // conversion added goes when it is empty again; without its record, a plain
            // conversion takes page 8's, which a new file has not, for one.
            if (present && strings[kind][page] == text)
                continue;
            const bool added = earlier.Present ? earlier.Added[kind][page] : mode == TMode::Plain && page == LastPage;
            if (text.isEmpty() && (!present || added)) {
                converted.Content = TIniFile::RemoveKey(converted.Content, Setting, name);
                continue;
            }
            record.Added[kind][page] = !present;
            converted.Content = TIniFile::ApplyWrite(converted.Content, Setting, name, text.toLatin1(), lineEnd);
        }
    }
    if (mode == TMode::Recorded)
        converted.Content = TIniFile::ApplyWrite(converted.Content, Setting, RecordKey, RecordValue(record), lineEnd);
    return converted;
}
} // namespace

TConverted ConvertContent(const QByteArray &content, const TTestFormat &source, const TFileStrings &strings,
                          const TTestFormat &target)
{
    // Plain where that comes back as the file was (every file the program writes does), recorded
    // where only that does.
    const QByteArray unrecorded = TIniFile::RemoveKey(content, Setting, RecordKey);
    const TConverted plain = Convert(content, source, strings, target, TMode::Plain);
    if (BackAgain(plain, target, source) == unrecorded)
        return plain;
    const TConverted recorded = Convert(content, source, strings, target, TMode::Recorded);
    return BackAgain(recorded, target, source) == unrecorded ? recorded : plain;
}
