#include "results/FrmResult.h"

#include "model/FrmInfo.h"
#include "model/ResultTable.h"
#include "model/ResultTally.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "results/FrmScoreTable.h"
#include "results/PrintJob.h"
#include "results/ResultEstimate.h"
#include "results/ResultPrint.h"
#include "results/ResultRetry.h"
#include "results/ResultTimes.h"
#include "ui_FrmResult.h"

#include "platform/core/FileContent.h"

#include <QFileInfo>
#include <QPainter>
#include <QTableWidget>

namespace {
void SetupGrid(TStringGrid *grid, int rowCount)
{
    grid->SetColCount(4);
    grid->SetRowCount(rowCount);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultColWidth(60);
    grid->SetDefaultRowHeight(32);
    const int widths[] = {84, 73, 73, 77};
    for (int col = 0; col < 4; ++col)
        grid->SetColWidth(col, widths[col]);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setShowGrid(true);
    // The draw handler repaints every cell, so a selection never shows; Qt must not paint
    // its own highlight at the edge of the current cell either.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
}

void SetCurrentCell(TStringGrid *grid, int col, int row)
{
    grid->SetCurrent(col, row);
    grid->clearSelection();
}

// The headings and the rows' names; the figures come with each count.
void ShowNames(TStringGrid *grid, const QList<TResultRow> &rows)
{
    const QStringList headings = ResultHeadings();
    for (int col = 1; col <= 3; ++col)
        grid->SetCell(col, 0, headings[col - 1]);
    for (int row = 1; row <= rows.size(); ++row)
        grid->SetCell(0, row, rows[row - 1].Name);
}

// Every figure, also one no longer standing, so that the grid shows this count alone.
void ShowFigures(TStringGrid *grid, const QList<TResultRow> &rows)
{
    for (int row = 1; row <= rows.size(); ++row) {
        const QStringList cells = rows[row - 1].Cells();
        for (int col = 1; col <= 3; ++col)
            grid->SetCell(col, row, cells[col - 1]);
    }
}

void Widen(QWidget *control, int width, int height)
{
    control->resize(control->width() + width, control->height() + height);
}
} // namespace

// Esc and the title bar's close box act as a click on "終了", the window's cancel button; Enter
// clicks the focused button, as it did in the original toolkit, and elsewhere does nothing.
TFrmResult::TFrmResult(const TResultRequest &request, QWidget *parent)
    : TForm(parent, EscCloses | EnterClicksFocused), ui(std::make_unique<Ui::TFrmResult>()), FFileName(request.FileName),
      FFormat(request.Format), FOpenQuestion(request.OpenQuestion), FPlayQuestion(request.PlayQuestion),
      FOpenRetry(request.OpenRetry)
{
    ui->setupUi(this);
    SetupGrid(ui->GrdSection, 8);
    SetupGrid(ui->GrdTotal, 4);
    ui->GrdSection->setAccessibleName(tr("Part別の結果"));
    ui->GrdTotal->setAccessibleName(tr("Section別の結果"));
    PrepareForm(this);

    for (TStringGrid *grid : {ui->GrdSection, ui->GrdTotal})
        connect(grid, &TStringGrid::DrawCell, this,
                [this, grid](int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas) {
                    GrdSectionDrawCell(grid, col, row, rect, state, canvas);
                });
    connect(ui->BtnClose, &QPushButton::clicked, this, &TFrmResult::BtnCloseClick);
    connect(ui->BtnPrnSet, &QPushButton::clicked, this, Guarded([this] { BtnPrnSetClick(); }));
    connect(ui->BtnPrint, &QPushButton::clicked, this, Guarded([this] { BtnPrintClick(); }));
    connect(ui->BtnReview, &QPushButton::clicked, this, Guarded([this] { BtnReviewClick(); }));
    connect(ui->BtnRetry, &QPushButton::clicked, this, Guarded([this] { BtnRetryClick(); }));

    FormCreate(request.SmallFonts);
    ui->BtnClose->setFocus();
}

TFrmResult::~TFrmResult() = default;

QString TFrmResult::FormatText(const TTestFormat &format)
{
    const auto counts = [&format](int first, int last) {
        QStringList parts;
        for (int part = first; part <= last; ++part)
            parts << QString::number(format.PartQuestionCount(part));
        return parts.join(QLatin1Char('/'));
    };
    return tr("【形式】 %1\nPart 1〜4：%2 問\nPart 5〜7：%3 問\n計 %4 問（L %5・R %6）")
        .arg(format.Name(), counts(1, 4), counts(5, PartCount), QString::number(TotalQuestions),
             QString::number(SectionQuestions), QString::number(SectionQuestions));
}

int TFrmResult::DesignHeight() const
{
    return 450 + EstimateLinesHeight + (FLblTimes.isEmpty() ? 0 : TimeLinesHeight) + (FGrdRetry ? RetryTableHeight : 0);
}

void TFrmResult::FormCreate(bool smallFonts)
{
    FSmallFonts = smallFonts;
    ui->LblFName->setText(ResultTitle(FFileName));

    TStringGrid *section = ui->GrdSection;
    ShowNames(section, SectionRows(TResultTally()));
    SetCurrentCell(section, 1, 1);
    // The fonts of small-font screens need a little more room than the design gave them.
    if (smallFonts) {
        Widen(ui->LblSection, 8, 0);
        Widen(section, 8, 5);
    }

    TStringGrid *total = ui->GrdTotal;
    ShowNames(total, TotalRows(TResultTally()));
    SetCurrentCell(total, 1, 1);
    if (smallFonts) {
        Widen(ui->LblTotal, 8, 0);
        Widen(total, 8, 3);
    }
    // The split's box stands under the grid, exactly as wide.
    ui->LblFormat->setGeometry(total->x(), ui->LblFormat->y(), total->width(), ui->LblFormat->height());

    FEstimateBlock = AddEstimateBlock(this, ui->GrdSection, ui->GrdTotal,
                                      {ui->BtnClose, ui->BtnReview, ui->BtnPrint, ui->BtnPrnSet, ui->BtnRetry});
    connect(FEstimateBlock.Button, &QPushButton::clicked, this, Guarded([this] { BtnScoreTableClick(); }));
    setTabOrder(ui->BtnPrnSet, FEstimateBlock.Button);
    TallyResults();
}

void TFrmResult::TallyResults()
{
    // The whole file in one read, in the split the main window found; a missing file is reported
    // once, and the count then runs over nothing.
    TFrmInfo info(FFileName, *FFormat, MessageDlg);
    info.Load();
    FTally = ::TallyResults(*FFormat, info.Answers(), info.Corrects());
    TFileContent content(FFileName);
    FEstimate = EstimateScoreOf(FFileName, content.Load() ? content.Content() : QByteArray(), FTally);
    ShowEstimate(FEstimateBlock, FEstimate);
    ui->LblFormat->setText(FormatText(*FFormat));
    FTimes = TallyTimes(info.Times());
    // Counted again, the window keeps its lines and shows the new times in them.
    if (FLblTimes.isEmpty())
        FLblTimes = AddTimeLabels(this, FTimes, ui->GrdSection, ui->GrdTotal,
                                  {ui->BtnClose, ui->BtnReview, ui->BtnPrint, ui->BtnPrnSet, ui->BtnRetry});
    else
        ShowTimes(FLblTimes, FTimes);
    FRetryTally.reset();
    if (info.Retry())
        FRetryTally = info.Retry()->Tally(*FFormat, info.Answers(), info.Corrects());
    if (FRetryTally && !FGrdRetry)
        FGrdRetry = AddRetryTable(this, ui->GrdSection, ui->GrdTotal,
                                  {ui->BtnClose, ui->BtnReview, ui->BtnPrint, ui->BtnPrnSet, ui->BtnRetry});
    if (FGrdRetry) {
        // A retry cleared here leaves the window's size as it is, and the table empty.
        FGrdRetry->setVisible(FRetryTally.has_value());
        if (FRetryTally)
            ShowRetryTable(FGrdRetry, *FRetryTally);
    }

    ShowFigures(ui->GrdSection, SectionRows(FTally));
    for (int row = 1; row <= PartCount; ++row)
        ui->GrdSection->SetCellHint(0, row, tr("Part %1：%2 問").arg(row).arg(FFormat->PartQuestionCount(row)));
    ShowFigures(ui->GrdTotal, TotalRows(FTally));
}

void TFrmResult::GrdSectionDrawCell(TStringGrid *sender, int col, int row, const QRect &rect, TGridDrawState state,
                                    QPainter *canvas)
{
    const QString text = sender->Cell(col, row);
    // The toolkit's rectangles end one past the last pixel.
    const int right = rect.left() + rect.width();
    QColor brush;
    QColor textColor;
    int x = rect.left() + 2;
    int y = rect.top() + 2;
    if (state & TGridDrawStateFlag::gdFocused) {
        brush = clBlue;
        textColor = clSilver;
    } else if (row == 0 || col == 0) {
        brush = clBtnFace;
        textColor = clBlack;
    } else {
        brush = clWhite;
        textColor = clBlack;
        // Measured in the window's font, drawn in the grid's: the numbers sit where the
        // original layout put them.
        const int w = QFontMetrics(font()).horizontalAdvance(text);
        x = right - w - 13;
        y = rect.top() + 6;
    }
    canvas->save();
    canvas->setClipRect(rect);
    canvas->fillRect(rect, brush);
    canvas->setPen(textColor);
    canvas->setFont(sender->font());
    canvas->drawText(x, y + QFontMetrics(sender->font()).ascent(), text);
    canvas->restore();
}

void TFrmResult::BtnPrintClick()
{
    const QString &answerFile = FileName();
    std::unique_ptr<TPdfOutput> pdfOutput;
    if (!ConfirmPrint(this, answerFile, pdfOutput))
        return;

    TResultPrintout printout;
    printout.SectionCaption = ui->LblSection->text();
    printout.TotalCaption = ui->LblTotal->text();
    printout.Tally = FTally;
    printout.Times = Times();
    printout.FileName = answerFile;
    printout.Format = &Format();
    if (FRetryTally)
        printout.RetryLines = RetryLines(*FRetryTally);
    printout.Estimate = FEstimate;
    PrintResults(this, printout);
}

void TFrmResult::BtnPrnSetClick()
{
    ExecutePrinterSetup(Printer(), this);
}

void TFrmResult::BtnReviewClick()
{
    ShowReview({FFileName, FFormat, FSmallFonts, FOpenQuestion, FPlayQuestion, FOpenRetry}, this);
    // Keys entered from the review count here at once.
    TallyResults();
}

void TFrmResult::BtnRetryClick()
{
    ShowRetry({FFileName, FFormat, FOpenRetry}, this);
    TallyResults();
}

void TFrmResult::BtnScoreTableClick()
{
    EditScoreTables(this, {QFileInfo(FFileName).absolutePath(), FFileName});
    // A table chosen, put aside or corrected shows at once.
    TallyResults();
}

void TFrmResult::BtnCloseClick()
{
    done(QDialog::Rejected);
}
