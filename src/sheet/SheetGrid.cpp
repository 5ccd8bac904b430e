/*
 * Creates the number, choice and mark labels of the answer sheet's question panels and finds them
 * again later by object name. BuildQuestionGrid takes each control's place from the tables and
 * small functions at the top and names it through the name functions. FindQuestionRows asks for
 * the same names and collects the pointers by position, with two x values read from the controls
 * as they then stand. The names are the link between the two, so the build has to come first.
 */
#include "sheet/SheetGrid.h"

#include "model/TestFormat.h"
#include "platform/core/Format.h"
#include "platform/widgets/ClickLabel.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"

#include <QLabel>

namespace {

// Designed tops of the number and mark labels per row (index 0 is row 1) and panel. They sit
// near the vertical middle of their row's cells, with the small drift the layout was drawn with.
constexpr int NumberTops[SheetRowsPerPanel][SheetPanels] = {
    {40, 39, 39, 38},     {84, 83, 83, 82},     {128, 127, 127, 126}, {172, 171, 171, 170}, {216, 215, 215, 214},
    {260, 259, 259, 258}, {304, 303, 303, 302}, {348, 347, 347, 346}, {391, 390, 390, 390}, {434, 434, 434, 433},
};
constexpr int MarkTops[SheetRowsPerPanel][SheetPanels] = {
    {38, 37, 37, 36},     {82, 81, 81, 80},     {126, 125, 125, 124}, {170, 169, 169, 168}, {214, 213, 213, 212},
    {258, 257, 257, 256}, {302, 301, 301, 300}, {345, 344, 344, 343}, {388, 387, 387, 386}, {431, 430, 430, 430},
};

constexpr int CellLefts[SheetMaxChoices] = {31, 65, 99, 133};
constexpr int CellWidth = 30;
constexpr int CellHeight = 40;
// Has to stay above CellHeight: the 4 pixels left between two rows are where
// TSheetCursor::PlaceFrame puts its frame, 3 pixels thick at this unscaled size.
constexpr int CellPitchY = 44;
constexpr int NumberHeight = 15;
constexpr int MarkLeft = 170;
constexpr int MarkWidth = 16;

// Panel 1 sits one pixel lower than the others: its row 3 starts at 27 + 44 * 2 = 115, theirs at
// 114.
int CellTop(int panel, int row)
{
    return (panel == 1 ? 27 : 26) + CellPitchY * (row - 1);
}

int MarkHeight(int panel, int row)
{
    // In these rows panel 1's marks start one pixel below panel 2's, and the shorter height makes
    // both end level: in row 1, 38 + 20 and 37 + 21 both give 58.
    if (row <= 7)
        return panel == 1 ? 20 : 21;
    return row == 10 && panel == 4 ? 20 : 21;
}

// Two pixels short of the cells: a three-digit number's ink then starts right of the cursor
// frame's left bar, which lies over the numbers.
int NumberRight(int position)
{
    return position == 30 ? 27 : 28;
}

} // namespace

QColor PartColor(TPartPage page)
{
    // The page is the index, so the entries must stay in page order. An invalid page is turned
    // away before the lookup and gets an invalid QColor.
    static const std::array<QColor, LastPage + 1> colors{QColor(), clGreen, clOlive,  clNavy,  clPurple,
                                                         clTeal,   clBlue,  clMaroon, clMaroon};
    return IsValidPage(page) ? colors[page] : QColor();
}

QString GetQuestionKey(std::uint16_t position)
{
    return FormatInt(2, 2, position);
}

QString ChoiceCellName(std::uint16_t position, int choice)
{
    // Position 7, choice 3 gives "Lbl073".
    return QLatin1String("Lbl") + GetQuestionKey(position) + QString::number(choice);
}

QString NumberLabelName(std::uint16_t position)
{
    return QLatin1String("LblNo") + GetQuestionKey(position);
}

QString MarkLabelName(std::uint16_t position)
{
    return QLatin1String("LblC") + GetQuestionKey(position);
}

QString PanelName(int panel)
{
    // TSheetPlayer::Place looks up "PnlPart1" and "PnlPart4" as literal names, so a change here
    // has to be made there too.
    return QLatin1String("PnlPart") + QString::number(panel);
}

void BuildQuestionGrid(const std::array<QWidget *, SheetPanels> &panels)
{
    for (int panel = 1; panel <= SheetPanels; ++panel) {
        QWidget *parent = panels[panel - 1];
        for (int row = 1; row <= SheetRowsPerPanel; ++row) {
            // Positions run down a panel before going on to the next: row 4 of panel 3 is 10 * 2 +
            // 4 = 24.
            const auto position = static_cast<std::uint16_t>(SheetRowsPerPanel * (panel - 1) + row);

            // The number first: a screen reader meets a row's number before its choices.
            // Sized to its text later; until then it is empty and takes up no room.
            auto *number = new TClickLabel(parent);
            number->setObjectName(NumberLabelName(position));
            // With a width of 0 the left edge is also the right edge, which is what
            // FindQuestionRows reads back as x plus width.
            number->setGeometry(NumberRight(position), NumberTops[row - 1][panel - 1], 0, NumberHeight);
            number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SetFontPixelSize(number, 15);
            SetTextColor(number, clBlack);
            SetBackgroundColor(number, clMoneyGreen);

            for (int choice = 1; choice <= SheetMaxChoices; ++choice) {
                auto *cell = new TClickLabel(parent);
                cell->setObjectName(ChoiceCellName(position, choice));
                cell->setGeometry(CellLefts[choice - 1], CellTop(panel, row), CellWidth, CellHeight);
                cell->setText(ChoiceLetter(choice));
                cell->setAlignment(Qt::AlignCenter);
                QFont font = cell->font();
                font.setBold(true);
                font.setPixelSize(13);
                cell->setFont(font);
                SetTextColor(cell, clWindowText);
                SetBackgroundColor(cell, clWhite);
                SetTag(cell, choice);
            }

            auto *mark = new QLabel(parent);
            mark->setObjectName(MarkLabelName(position));
            mark->setGeometry(MarkLeft, MarkTops[row - 1][panel - 1], MarkWidth, MarkHeight(panel, row));
            mark->setAlignment(Qt::AlignCenter);
            SetFontPixelSize(mark, 16);
            SetTextColor(mark, clRed);
            SetBackgroundColor(mark, clMoneyGreen);
        }
    }
}

TQuestionRows FindQuestionRows(QWidget *sheet)
{
    // Entry 0 keeps its null pointers, so that positions index the array directly from 1.
    TQuestionRows rows{};
    for (int q = 1; q <= SheetPositions; ++q) {
        const auto position = static_cast<std::uint16_t>(q);
        TQuestionRow &row = rows[q];
        for (int choice = 1; choice <= SheetMaxChoices; ++choice)
            row.Cells[choice] = FindComponent<TClickLabel>(sheet, ChoiceCellName(position, choice));
        row.Number = FindComponent<TClickLabel>(sheet, NumberLabelName(position));
        row.Mark = FindComponent<QLabel>(sheet, MarkLabelName(position));
        // Holds for an empty label and for one already widened to the left: 28 + 0 and 4 + 24 both
        // give 28.
        row.NumberRight = row.Number->x() + row.Number->width();
        row.FourthLeft = row.Cells[SheetMaxChoices]->x();
    }
    return rows;
}
