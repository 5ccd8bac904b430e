#pragma once

// The question grid of the answer sheet: four panels of ten rows, each row a number label,
// up to four choice cells and a mark label. The rows are built in a loop from one table of
// designed positions, and every control carries the name the sheet addresses it by.

#include "model/TestFormat.h"

#include <array>
#include <cstdint>
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class TClickLabel;

inline constexpr int SheetPanels = 4;
inline constexpr int SheetRowsPerPanel = 10;
inline constexpr int SheetPositions = SheetPanels * SheetRowsPerPanel;
inline constexpr int SheetMaxChoices = 4;

// Position q (1 to 40) as its two-digit question key: 1 gives "01", 40 gives "40".
QString GetQuestionKey(std::uint16_t position);

// The background colour of the sheet's part caption while the page is shown; the same in both
// splits, and both pages of the last reading part share one.
QColor PartColor(TPartPage page);

// "Lbl" + key + choice digit, "LblNo" + key, "LblC" + key, "PnlPart" + panel digit.
QString ChoiceCellName(std::uint16_t position, int choice);
QString NumberLabelName(std::uint16_t position);
QString MarkLabelName(std::uint16_t position);
QString PanelName(int panel);

// Creates the controls of all 40 positions inside the four panels (index 0 is panel 1).
// Number and mark labels are created empty, choice cells white with their letters.
void BuildQuestionGrid(const std::array<QWidget *, SheetPanels> &panels);

// One position's controls, as the grid built them.
struct TQuestionRow {
    std::array<TClickLabel *, SheetMaxChoices + 1> Cells{}; // by choice 1 to 4
    TClickLabel *Number = nullptr;
    QLabel *Mark = nullptr;
    int NumberRight = 0; // where the number's right edge stays, however wide its text
    int FourthLeft = 0;  // the fourth cell's designed left
};
using TQuestionRows = std::array<TQuestionRow, SheetPositions + 1>; // by position 1 to 40

// The rows of the grid inside the sheet, by their names. Taken after the sheet was adapted to
// the screen, so that the places kept follow the scaled layout.
TQuestionRows FindQuestionRows(QWidget *sheet);
