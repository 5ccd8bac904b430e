#include "scaling/EngCom.h"

#include "platform/FormScaling.h"
#include "platform/ScreenInfo.h"
#include "platform/StringGrid.h"

#include <QWidget>

namespace {
constexpr int ReferenceScreenWidth = 1024;
} // namespace

void FitFormToScreen(QWidget *form, int width, int height)
{
    const int screenWidth = ScreenWidth();
    // 853, not 819: the enlargement at 96 pixels per inch is a fixed choice of the layouts.
    const int denominator = ScreenPixelsPerInch() == 96 ? 853 : ReferenceScreenWidth;
    ScaleBy(form, screenWidth, denominator, width == 0);
    if (width == 0)
        return;

    form->resize(screenWidth * width / ReferenceScreenWidth, screenWidth * height / ReferenceScreenWidth);
    if (screenWidth == ReferenceScreenWidth)
        return;

    const auto grids = form->findChildren<TStringGrid *>();
    for (TStringGrid *grid : grids) {
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->SetColWidth(col, grid->ColWidth(col) * screenWidth / ReferenceScreenWidth);
        for (int row = 0; row < grid->RowCount(); ++row)
            grid->SetRowHeight(row, grid->RowHeight(row) * screenWidth / ReferenceScreenWidth);
    }
}
