#pragma once

// The shape of the test as the answer sheet pages it: eight part pages (pages 7 and 8 are the
// two halves of Part 7), each with its caption, question count, choices, colour and first
// question number, and the results row it counts in. The test has been printed in two splits
// of its 200 questions, so the shape is a value: the classic split and the one used since
// 2016. An answer file says which of them it follows. Every table starts at page 1.

#include <array>
#include <cstdint>
#include <QList>
#include <QString>

using TPartPage = std::uint16_t;

inline constexpr TPartPage FirstPage = 1;
inline constexpr TPartPage LastPage = 8;
// The strings of each part page, indexed by page (1 to 8; index 0 unused).
using TPageStrings = std::array<QString, LastPage + 1>;
inline constexpr TPartPage ListeningFirstPage = 1;
inline constexpr TPartPage ReadingFirstPage = 5;
// The results rows: Parts 1 to 7.
inline constexpr int PartCount = 7;

enum class TFormatId { Classic, Current };

class TTestFormat {
public:
    // The split of the original workbooks: 10/30/30/30/40/12/48 questions for Parts 1 to 7.
    static const TTestFormat &Classic();
    // The split of every workbook printed since 2016: 6/25/39/30/30/16/54.
    static const TTestFormat &Current();
    static const TTestFormat &Of(TFormatId id);
    // Both, the current one first: the order in which they are offered.
    static const std::array<const TTestFormat *, 2> &All();

    TFormatId Id() const { return FId; }
    bool operator==(const TTestFormat &other) const { return FId == other.FId; }

    // The value of the answer file's "Format" key; empty for the classic split, which has none.
    QString FileKey() const;
    // "2016年5月以降の形式" / "2016年4月までの形式": what the user chooses between.
    QString Name() const;
    // "2016年5月以降" / "2016年4月まで": the same, where room is short (lists, CSV).
    QString ShortName() const;
    // The split in one line: "Part 1–7: 6 / 25 / 39 / 30 / 30 / 16 / 54 問".
    QString SplitNote() const;

    // What follows the word "Part" on the answer sheet: "1" … "6", "7 (1/2)", "7 (2/2)".
    QString Caption(TPartPage page) const;
    // 0 for a page outside 1 to 8.
    int QuestionCount(TPartPage page) const;
    // 3 on the page of Part 2, 4 elsewhere.
    int ChoiceCount(TPartPage page) const;
    // The number of questions on the pages before this one: position i of page p is question offset + i.
    int QuestionOffset(TPartPage page) const;
    // The results row (Part 1 to 7) that a page counts in: the last two pages share row 7.
    int ResultsRow(TPartPage page) const;
    // The questions of a results row (Part 1 to 7), both halves of Part 7 together.
    int PartQuestionCount(int part) const;
    // The largest page, which the sheet must have room for.
    int MaxQuestionsPerPage() const;
    // The page and the position on it of question number (1 to 200); {0, 0} outside.
    struct TPlace {
        TPartPage Page = 0;
        int Position = 0;
    };
    TPlace PlaceOf(int number) const;

private:
    struct TPageShape {
        int Questions;
        int Choices;
    };
    TTestFormat(TFormatId id, std::array<TPageShape, LastPage + 1> pages);

    TFormatId FId;
    std::array<TPageShape, LastPage + 1> FPages;
    std::array<int, LastPage + 2> FOffsets{};
};

inline constexpr int TotalQuestions = 200;
inline constexpr int SectionQuestions = 100;

constexpr bool IsValidPage(TPartPage page)
{
    return page >= FirstPage && page <= LastPage;
}

constexpr bool IsListeningPage(TPartPage page)
{
    return page >= 1 && page <= 4;
}

// Page 7 and page 8 are each other's other half; 0 for the other pages.
constexpr TPartPage OtherHalf(TPartPage page)
{
    return page == 7 ? 8 : (page == 8 ? 7 : 0);
}

// Choice k (1 to 4) as its letter "A" to "D".
QString ChoiceLetter(int choice);

// Question numbers written compactly, runs as ranges: "7, 9–10, 35".
QString QuestionNumbersText(const QList<int> &numbers);
