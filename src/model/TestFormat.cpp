/*
 * Builds the two fixed 200-question splits and answers lookups on them by page, part or question
 * number. Each split is one shared constant object, created on first use, whose constructor turns
 * the page sizes into running offsets. The page lookups check their index before reading the
 * arrays, while part totals and question places are found by walking the pages. Two free functions
 * format choices and question numbers as text.
 */
#include "model/TestFormat.h"
#include <QCoreApplication>

TTestFormat::TTestFormat(TFormatId id, std::array<TPageShape, LastPage + 1> pages) : FId(id), FPages(pages)
{
    // Each pass needs the offset stored by the one before; page 1 starts from the zero
    // initialiser. The last pass fills the extra entry after page 8 with the total, which PlaceOf
    // needs as that page's upper bound. Current gives 0, 6, 31, 70, 100, 130, 146, 175, 200.
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        FOffsets[page + 1] = FOffsets[page] + FPages[page].Questions;
}

const TTestFormat &TTestFormat::Classic()
{
    static const TTestFormat format(TFormatId::Classic,
                                    {{{0, 0}, {10, 4}, {30, 3}, {30, 4}, {30, 4}, {40, 4}, {12, 4}, {28, 4}, {20, 4}}});
    return format;
}

const TTestFormat &TTestFormat::Current()
{
    static const TTestFormat format(TFormatId::Current,
                                    {{{0, 0}, {6, 4}, {25, 3}, {39, 4}, {30, 4}, {30, 4}, {16, 4}, {29, 4}, {25, 4}}});
    return format;
}

const TTestFormat &TTestFormat::Of(TFormatId id)
{
    // An id other than Current falls back to the classic split.
    return id == TFormatId::Current ? Current() : Classic();
}

const std::array<const TTestFormat *, 2> &TTestFormat::All()
{
    static const std::array<const TTestFormat *, 2> all{&Current(), &Classic()};
    return all;
}

QString TTestFormat::FileKey() const
{
    return FId == TFormatId::Current ? QStringLiteral("2016") : QString();
}

QString TTestFormat::Name() const
{
    return QCoreApplication::translate("TTestFormat", "%1の形式").arg(ShortName());
}

QString TTestFormat::ShortName() const
{
    return FId == TFormatId::Current ? QCoreApplication::translate("TTestFormat", "2016年5月以降")
                                     : QCoreApplication::translate("TTestFormat", "2016年4月まで");
}

QString TTestFormat::SplitNote() const
{
    QStringList counts;
    for (int part = 1; part <= PartCount; ++part)
        counts << QString::number(PartQuestionCount(part));
    return QCoreApplication::translate("TTestFormat", "Part 1–7: %1 問").arg(counts.join(QStringLiteral(" / ")));
}

QString TTestFormat::Caption(TPartPage page) const
{
    if (!IsValidPage(page))
        return {};
    if (page >= 7)
        return page == 7 ? QStringLiteral("7 (1/2)") : QStringLiteral("7 (2/2)");
    return QString::number(page);
}

int TTestFormat::QuestionCount(TPartPage page) const
{
    return IsValidPage(page) ? FPages[page].Questions : 0;
}

int TTestFormat::ChoiceCount(TPartPage page) const
{
    return IsValidPage(page) ? FPages[page].Choices : 4;
}

int TTestFormat::QuestionOffset(TPartPage page) const
{
    return IsValidPage(page) ? FOffsets[page] : 0;
}

int TTestFormat::ResultsRow(TPartPage page) const
{
    return page >= 7 ? 7 : page;
}

int TTestFormat::PartQuestionCount(int part) const
{
    int count = 0;
    // Adds up the pages sharing a row, so part 7 of the current split gives 29 + 25 = 54; a part
    // without pages gives 0.
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        if (ResultsRow(page) == part)
            count += FPages[page].Questions;
    return count;
}

int TTestFormat::MaxQuestionsPerPage() const
{
    int most = 0;
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        most = qMax(most, FPages[page].Questions);
    return most;
}

TTestFormat::TPlace TTestFormat::PlaceOf(int number) const
{
    // Offsets count the questions before a page, so the lower bound is exclusive: in the current
    // split, 32 lies in 31 < n <= 70 and becomes page 3, position 1.
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        if (number > FOffsets[page] && number <= FOffsets[page + 1])
            return {page, number - FOffsets[page]};
    return {};
}

QString ChoiceLetter(int choice)
{
    return choice >= 1 && choice <= 4 ? QString(QLatin1Char(char('A' + choice - 1))) : QString();
}

QString QuestionNumbersText(const QList<int> &numbers)
{
    QStringList runs;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype end = i;
        // A run grows only while the next number is exactly one higher, so the list should be
        // ascending; a repeated number starts a new run.
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        runs << (end == i ? QString::number(numbers[i])
                          : QString::number(numbers[i]) + QStringLiteral("–") + QString::number(numbers[end]));
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}
