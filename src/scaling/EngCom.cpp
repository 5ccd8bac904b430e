#include "scaling/EngCom.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/ScreenInfo.h"
#include "platform/widgets/StringGrid.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int ReferenceScreenWidth = 1024;

// 853, not 819: the enlargement at 96 pixels per inch is a fixed choice of the layouts.
int ScaleDenominator()
{
    return ScreenPixelsPerInch() == 96 ? 853 : ReferenceScreenWidth;
}
} // namespace

namespace {

void ScaleGrids(QWidget *form, int m, int d)
{
    const auto grids = form->findChildren<TStringGrid *>();
    for (TStringGrid *grid : grids) {
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->SetColWidth(col, grid->ColWidth(col) * m / d);
        for (int row = 0; row < grid->RowCount(); ++row)
            grid->SetRowHeight(row, grid->RowHeight(row) * m / d);
    }
}

// Fits a window again when it is shown on a screen of another width than the one it was
// fitted to: the window manager or the compositor, not the program, picks the screen.
class TScreenFollower : public QObject {
public:
    TScreenFollower(QWidget *form, int width, int height)
        : QObject(form), FForm(form), FWidth(width), FHeight(height), FFittedWidth(ScreenWidth()), FFirstWidth(FFittedWidth)
    {
        // Grid sizes are whole pixels: each refit starts from the first fit's, so that a window
        // moved to another screen and back gets its own sizes back.
        for (const TStringGrid *grid : form->findChildren<TStringGrid *>()) {
            QList<int> columns;
            for (int col = 0; col < grid->ColCount(); ++col)
                columns << grid->ColWidth(col);
            FGrids.append({grid, columns, grid->RowCount() > 0 ? grid->RowHeight(0) : grid->DefaultRowHeight()});
        }
        form->installEventFilter(this);
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Show && FForm->windowHandle() && !FConnected) {
            FConnected = true;
            connect(FForm->windowHandle(), &QWindow::screenChanged, this, &TScreenFollower::Refit);
            // Shown straight on another screen, it never changes screens: once it is up, its
            // screen is the one it appears on.
            QMetaObject::invokeMethod(this, &TScreenFollower::Refit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Refit()
    {
        const int screenWidth = ScreenWidth();
        if (screenWidth == FFittedWidth || FFittedWidth <= 0)
            return;
        ScaleBy(FForm, screenWidth, FFittedWidth, false);
        FForm->resize(screenWidth * FWidth / ReferenceScreenWidth, screenWidth * FHeight / ReferenceScreenWidth);
        for (const TGridSizes &sizes : FGrids) {
            auto *grid = const_cast<TStringGrid *>(sizes.Grid);
            for (int col = 0; col < qMin(grid->ColCount(), int(sizes.Columns.size())); ++col)
                grid->SetColWidth(col, sizes.Columns[col] * screenWidth / FFirstWidth);
            for (int row = 0; row < grid->RowCount(); ++row)
                grid->SetRowHeight(row, sizes.RowHeight * screenWidth / FFirstWidth);
        }
        FFittedWidth = screenWidth;
    }

    struct TGridSizes {
        const TStringGrid *Grid;
        QList<int> Columns;
        int RowHeight;
    };

    QWidget *FForm;
    int FWidth;
    int FHeight;
    int FFittedWidth;
    int FFirstWidth;
    QList<TGridSizes> FGrids;
    bool FConnected = false;
};

} // namespace

void FollowScreen(QWidget *form, int width, int height)
{
    new TScreenFollower(form, width, height);
}

void FitFormToScreen(QWidget *form, int width, int height)
{
    const int screenWidth = ScreenWidth();
    const int denominator = ScaleDenominator();
    ScaleBy(form, screenWidth, denominator, width == 0);
    if (width == 0)
        return;

    form->resize(screenWidth * width / ReferenceScreenWidth, screenWidth * height / ReferenceScreenWidth);
    if (screenWidth == ReferenceScreenWidth)
        return;

    ScaleGrids(form, screenWidth, ReferenceScreenWidth);
}

QFont FittedFont(const QWidget *form)
{
    QFont font = PreparedFont(form);
    const int screenWidth = ScreenWidth();
    const int denominator = ScaleDenominator();
    if (font.pixelSize() > 0 && screenWidth != denominator && denominator != 0)
        font.setPixelSize(qMax(1, MulDiv(font.pixelSize(), screenWidth, denominator)));
    return font;
}
