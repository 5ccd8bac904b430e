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

TConverted ConvertContent(const QByteArray &content, const TTestFormat &source, const TFileStrings &strings,
                          const TTestFormat &target)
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

    TConverted converted;
    converted.Content = TIniFile::RemoveKey(content, Setting, FormatKey);
    if (!target.FileKey().isEmpty())
        converted.Content = TIniFile::InsertFirst(converted.Content, Setting, FormatKey, target.FileKey().toLatin1());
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
            converted.Strings[kind][page] = text;
            const QByteArray name = TFrmInfo::KeyName(TInfoKind(kind), page).toLatin1();
            const bool present = TIniFile::Lookup(converted.Content, Setting, name, value);
            // A string the file already holds keeps its bytes (quotes, blanks). An empty one is
            // written where its key is and not added where it is not, except page 8's, which a
            // new file has not: it goes, so that a page 8 a conversion gave comes back absent.
            if (present && strings[kind][page] == text)
                continue;
            if (text.isEmpty() && (!present || page == LastPage)) {
                converted.Content = TIniFile::RemoveKey(converted.Content, Setting, name);
                continue;
            }
            converted.Content = TIniFile::ApplyWrite(converted.Content, Setting, name, text.toLatin1());
        }
    }
    return converted;
}
