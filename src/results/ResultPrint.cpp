#include "results/ResultPrint.h"
#include "model/ResultTable.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/PrintCom.h"
#include "results/PrintJob.h"
#include "results/ResultTimes.h"

#include <array>
#include <memory>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>

namespace {

class TResultPage {
public:
    TResultPage(TSimplePrint &print, const TColumnTable &columns) : FPrint(print), FColumns(columns) {}

    void PrintText(int mm, const QString &text) { FPrint.Canvas().TextOut(FPrint.GetX(mm), FPrint.GetY(), text); }

    // The table as the window's grid shows it: the headings, then a line for each row.
    void PrintTable(const QString &caption, const QList<TResultRow> &rows)
    {
        const std::array<int, 5> &c = FColumns.C;
        int first = 0;
        int last = 0;
        PrintText(c[0], caption);
        FPrint.NewLine();
        const QStringList headings = ResultHeadings();
        const int rowCount = static_cast<int>(rows.size()) + 1;
        // One pass more than the table has rows: the last one only draws the closing rule.
        for (int row = 0; row <= rowCount; ++row) {
            FPrint.Advance(3);
            if (row == 0)
                first = FPrint.GetY();
            FPrint.Canvas().MoveTo(FPrint.GetX(c[0]), FPrint.GetY());
            FPrint.Canvas().LineTo(FPrint.GetX(c[4]), FPrint.GetY());
            last = FPrint.GetY();
            FPrint.Advance(3);
            if (row == rowCount)
                break;
            if (row == 0) {
                for (int col = 1; col <= 3; ++col)
                    PrintText(c[col] + 2, headings[col - 1]);
            } else {
                const TResultRow &shown = rows[row - 1];
                const TPageTally &tally = shown.Tally;
                PrintText(c[0] + 2, shown.Name);
                if (shown.CountsShown) {
                    PrintText(c[1], FormatInt(FColumns.CountWidth, 0, tally.Answered));
                    PrintText(c[2], FormatInt(FColumns.CountWidth, 0, tally.Correct));
                }
                // The rate as the window rounds it: the program's counts never lie so close to a
                // rounding step that fifteen digits and eleven differ.
                if (shown.RateShown)
                    PrintText(c[3],
                              FormatFloat(FColumns.RateWidth, 1, tally.Correct * 100.0 / tally.Answered) + QLatin1Char('%'));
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
    canvas.Font.PixelsPerInch = ScreenPixelsPerInch();
    canvas.Font.Color = clWindowText;
    canvas.Font.Name = QStringLiteral("ＭＳ 明朝");
    print->SetPenWidth(2);
    const int left = columns.C[0];
    const int right = columns.C[4];

    TPrintJob job(canvas);
    TResultPage page(*print, columns);
    print->SetFontSize(16);
    page.PrintText(0, ResultTitle(printout.FileName));
    print->SetFontSize(12);
    page.PrintText(right - 20, FormatDateTime(QStringLiteral("yyyy/mm/dd"), QDateTime::currentDateTime()));
    for (int i = 0; i < 3; ++i)
        print->NewLine();
    page.PrintTable(printout.SectionCaption, SectionRows(printout.Tally));
    print->NewLine();
    print->NewLine();
    page.PrintTable(printout.TotalCaption, TotalRows(printout.Tally));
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
    // The ranges with the table's name; a file without a table prints as it always has.
    if (printout.Estimate.HasTable || !printout.Estimate.TableProblem.isEmpty()) {
        print->SetFontSize(columns.TimesFontSize);
        for (const QString &line : EstimateLines(printout.Estimate)) {
            page.PrintText(left, line);
            print->NewLine();
        }
        print->SetFontSize(12);
        print->NewLine();
    }
    // A file without a retry prints as it always has.
    if (!printout.RetryLines.isEmpty()) {
        page.PrintText(left, QCoreApplication::translate("TFrmResult", "＜解き直し＞"));
        print->NewLine();
        print->SetFontSize(columns.TimesFontSize);
        for (const QString &line : printout.RetryLines) {
            page.PrintText(left + 5, line);
            print->NewLine();
        }
        print->SetFontSize(12);
        print->NewLine();
    }
    page.PrintText(left, QCoreApplication::translate("TFrmResult", "＜更新日＞ "));
    const QFileInfo info(printout.FileName);
    const QDateTime updated = info.exists() ? info.lastModified() : QDateTime();
    if (!updated.isValid())
        throw EAppError(
            QCoreApplication::translate(
                "TFrmResult",
                "「%1」が見つからないため、更新日を印刷できません。\nファイルが削除または移動された可能性があります。")
                .arg(ExtractFileName(printout.FileName)));
    page.PrintText(left + 22, FormatDateTime(QStringLiteral("yyyy/mm/dd hh:mm"), updated));
    // A file of the current split says so, with its parts' numbers of questions; the classic
    // page stays as it has always been printed.
    if (*printout.Format != TTestFormat::Classic()) {
        print->NewLine();
        print->NewLine();
        page.PrintText(left, QCoreApplication::translate("TFrmResult", "＜形式＞ %1").arg(printout.Format->Name()));
        print->NewLine();
        page.PrintText(left + 22, printout.Format->SplitNote());
    }
    job.End();
}
