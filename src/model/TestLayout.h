#pragma once

// The fixed shape of the test: eight part pages (pages 7 and 8 are the two halves of Part 7),
// their captions, question counts, colours, choices and numbering. Every table starts at
// page 1; index 0 is unused.

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

using TPartPage = std::uint16_t;

inline constexpr TPartPage FirstPage = 1;
inline constexpr TPartPage LastPage = 8;
inline constexpr TPartPage ListeningFirstPage = 1;
inline constexpr TPartPage ReadingFirstPage = 5;
inline constexpr int MaxQuestionsPerPage = 40;
inline constexpr int TotalQuestions = 200;

inline constexpr std::array<std::uint16_t, 9> PartQuestionCounts{0, 10, 30, 30, 30, 40, 12, 28, 20};

// What follows the word "Part" on the answer sheet: "1" … "6", "7 (1/2)", "7 (2/2)".
QString PartCaption(TPartPage page);
// The background colour of the sheet's part caption while the page is shown.
QColor PartColor(TPartPage page);

// 3 on page 2, 4 elsewhere.
constexpr int PartChoiceCount(TPartPage page)
{
    return page == 2 ? 3 : 4;
}

// The number of questions on the pages before this one: question i of page p is number offset + i.
constexpr int PartQuestionOffset(TPartPage page)
{
    int offset = 0;
    for (TPartPage p = 1; p < page; ++p)
        offset += PartQuestionCounts[p];
    return offset;
}

constexpr bool IsListeningPage(TPartPage page)
{
    return page >= 1 && page <= 4;
}

// The row of the overall results (1 to 7) that a page counts in: pages 7 and 8 share row 7.
constexpr int ResultsRow(TPartPage page)
{
    return page >= 7 ? 7 : page;
}

// Page 7 and page 8 are each other's other half; 0 for the other pages.
constexpr TPartPage OtherHalf(TPartPage page)
{
    return page == 7 ? 8 : (page == 8 ? 7 : 0);
}

// Choice k (1 to 4) as its letter "A" to "D".
QString ChoiceLetter(int choice);
