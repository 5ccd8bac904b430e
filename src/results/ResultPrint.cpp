#include "results/ResultPrint.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
#include "platform/widgets/StringGrid.h"
#include "results/PrintCom.h"
#include "results/PrintJob.h"
#include "results/ResultTimes.h"

#include <array>
#include <memory>
#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>

namespace {

class TResultPage {
public:
    TResultPage(TSimplePrint &print, const TColumnTable &columns) : FPrint(print), FColumns(columns) {}

    void PrintText(int mm, const QString &text) { FPrint.Canvas().TextOut(FPrint.GetX(mm), FPrint.GetY(), text); }

    void PrintGrid(const QString &caption, const TStringGrid &grid)
    {
        const std::array<int, 5> &c = FColumns.C;
        int first = 0;
        int last = 0;
        PrintText(c[0], caption);
        FPrint.NewLine();
        // One pass more than the grid has rows: the last one only draws the closing rule.
        for (int row = 0; row <= grid.RowCount(); ++row) {
            FPrint.Advance(3);
            if (row == 0)
                first = FPrint.GetY();
            FPrint.Canvas().MoveTo(FPrint.GetX(c[0]), FPrint.GetY());
            FPrint.Canvas().LineTo(FPrint.GetX(c[4]), FPrint.GetY());
            last = FPrint.GetY();
            FPrint.Advance(3);
            if (row == grid.RowCount())
                break;
            for (int col = 0; col < grid.ColCount(); ++col) {
                const QString text = grid.Cell(col, row);
                if (text.isEmpty())
                    continue;
                if (row == 0 || col == 0)
                    PrintText(c[col] + 2, text);
                else if (col <= 2)
                    PrintText(c[col], FormatInt(FColumns.CountWidth, 0, text.toLongLong()));
                else
                    PrintText(c[3], FormatFloat(FColumns.RateWidth, 1, text.chopped(1).toDouble()) + QLatin1Char('%'));
            }
            FPrint.Advance(3);
        }
        for (const int column : c) {
            FPrint.Canvas().MoveTo(FPrint.GetX(column), first);
            FPrint.Canvas().LineTo(FPrint.GetX(column), last);
        }
    }

private:
    TSimplePrint &FPrint;
    const TColumnTable &FColumns;
};

} // namespace

void PrintResults(QWidget *window, const TResultPrintout &printout)
{
    const TColumnTable &columns = ResultColumns(IsPaperB5());
    auto print = std::make_unique<TSimplePrint>(window);
    const TWaitCursor waitCursor;
    // However the print ends, the component goes first, then the cursor.
    const auto freePrint = qScopeGuard([&print] { print.reset(); });

    TPrintCanvas &canvas = print->Canvas();
    canvas.Font.Name = window->font().family();
    canvas.Font.Height = window->font().pixelSize();
    canvas.Font.PixelsPerInch = ScreenPixelsPerInch();
    canvas.Font.Color = clWindowText;
    canvas.Font.Name = QStringLiteral("ＭＳ 明朝");
    print->SetPenWidth(2);
    const int left = columns.C[0];
    const int right = columns.C[4];

    TPrintJob job(canvas);
    TResultPage page(*print, columns);
    print->SetFontSize(16);
    page.PrintText(0, printout.Title);
    print->SetFontSize(12);
    page.PrintText(right - 20, FormatDateTime(QStringLiteral("yyyy/mm/dd"), QDateTime::currentDateTime()));
    for (int i = 0; i < 3; ++i)
        print->NewLine();
    page.PrintGrid(printout.SectionCaption, *printout.Section);
    print->NewLine();
    print->NewLine();
    page.PrintGrid(printout.TotalCaption, *printout.Total);
    print->NewLine();
    print->NewLine();
    // A file without times prints as it always has.
    if (printout.Times.Any()) {
        // Smaller than the page's text, so that the Reading line stays on the paper.
        print->SetFontSize(columns.TimesFontSize);
        for (const QString &line : TimeLines(printout.Times)) {
            page.PrintText(left, line);
            print->NewLine();
        }
        print->SetFontSize(12);
        print->NewLine();
    }
    page.PrintText(left, QStringLiteral("＜更新日＞ "));
    const QFileInfo info(printout.FileName);
    const QDateTime updated = info.exists() ? info.lastModified() : QDateTime();
    if (!updated.isValid())
        throw EAppError(
            QStringLiteral("「%1」が見つからないため、更新日を印刷できません。\nファイルが削除または移動された可能性があります。")
                .arg(ExtractFileName(printout.FileName)));
    page.PrintText(left + 22, FormatDateTime(QStringLiteral("yyyy/mm/dd hh:mm"), updated));
    // A file of the current split says so, with its parts' numbers of questions; the classic
    // page stays as it has always been printed.
    if (*printout.Format != TTestFormat::Classic()) {
        print->NewLine();
        print->NewLine();
        page.PrintText(left, QStringLiteral("＜形式＞ ") + printout.Format->Name());
        print->NewLine();
        page.PrintText(left + 22, printout.Format->SplitNote());
    }
    job.End();
}
