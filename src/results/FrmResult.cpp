#include "results/FrmResult.h"

#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "model/ResultTally.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/FormScaling.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "ui_FrmResult.h"

#include <QKeyEvent>
#include <QPainter>

TFrmResult *FrmResult = nullptr;

namespace {
constexpr int DesignPixelsPerInch = 120;

const QStringList Headings = {QStringLiteral("問題数"), QStringLiteral("正解数"), QStringLiteral("正解率")};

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

void SetRow(TStringGrid *grid, int row, int answered, int correct)
{
    grid->SetCell(1, row, QString::number(answered));
    grid->SetCell(2, row, QString::number(correct));
    grid->SetCell(3, row, RateText(correct, answered));
}

void Widen(QWidget *control, int width, int height)
{
    control->resize(control->width() + width, control->height() + height);
}
} // namespace

TFrmResult::TFrmResult(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmResult>())
{
    ui->setupUi(this);
    ApplyLayoutProperties(this);
    SetupGrid(ui->GrdSection, 8);
    SetupGrid(ui->GrdTotal, 4);
    AdaptToScreenDpi(this, DesignPixelsPerInch);

    for (TStringGrid *grid : {ui->GrdSection, ui->GrdTotal})
        connect(grid, &TStringGrid::DrawCell, this,
                [this, grid](int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas) {
                    GrdSectionDrawCell(grid, col, row, rect, state, canvas);
                });
    connect(ui->BtnClose, &QPushButton::clicked, this, &TFrmResult::BtnCloseClick);
    connect(ui->BtnPrnSet, &QPushButton::clicked, this, Guarded([this] { BtnPrnSetClick(); }));
    connect(ui->BtnPrint, &QPushButton::clicked, this, Guarded([this] { BtnPrintClick(); }));

    FormCreate();
    ui->BtnClose->setFocus();
}

TFrmResult::~TFrmResult() = default;

QPushButton *TFrmResult::BtnClose() const
{
    return ui->BtnClose;
}

QLabel *TFrmResult::LblFName() const
{
    return ui->LblFName;
}

QLabel *TFrmResult::LblSection() const
{
    return ui->LblSection;
}

TStringGrid *TFrmResult::GrdSection() const
{
    return ui->GrdSection;
}

TStringGrid *TFrmResult::GrdTotal() const
{
    return ui->GrdTotal;
}

QLabel *TFrmResult::LblTotal() const
{
    return ui->LblTotal;
}

QPushButton *TFrmResult::BtnPrint() const
{
    return ui->BtnPrint;
}

QPushButton *TFrmResult::BtnPrnSet() const
{
    return ui->BtnPrnSet;
}

void TFrmResult::FormCreate()
{
    const QString fileName = FrmMain ? FrmMain->FFileName : QString();
    const bool smallFonts = FrmMain && FrmMain->FSmallFonts;
    ui->LblFName->setText(QStringLiteral("【タイトル】 ") + ExtractTitle(fileName));

    TStringGrid *section = ui->GrdSection;
    for (int col = 1; col <= 3; ++col)
        section->SetCell(col, 0, Headings[col - 1]);
    for (int row = 1; row <= 7; ++row)
        section->SetCell(0, row, QStringLiteral("Part ") + QString::number(row));
    SetCurrentCell(section, 1, 1);
    // The fonts of small-font screens need a little more room than the design gave them.
    if (smallFonts) {
        Widen(ui->LblSection, 8, 0);
        Widen(section, 8, 5);
    }

    TStringGrid *total = ui->GrdTotal;
    for (int col = 1; col <= 3; ++col)
        total->SetCell(col, 0, Headings[col - 1]);
    total->SetCell(0, 1, QStringLiteral("Listening"));
    total->SetCell(0, 2, QStringLiteral("Reading"));
    total->SetCell(0, 3, QStringLiteral("Total"));
    SetCurrentCell(total, 1, 1);
    if (smallFonts) {
        Widen(ui->LblTotal, 8, 0);
        Widen(total, 8, 3);
    }

    TallyResults();
}

void TFrmResult::TallyResults()
{
    // Each page's answers and key are loaded through the record, page by page; a missing file
    // is reported by the record itself and the count then runs over what it holds.
    TPageStrings answers;
    TPageStrings keys;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        FrmInfo->LoadItem(ikAnswer, page);
        FrmInfo->LoadItem(ikCorrect, page);
        answers[page] = FrmInfo->GetAnswer(page);
        keys[page] = FrmInfo->GetCorrect(page);
    }
    const TResultTally tally = ::TallyResults(answers, keys);

    TStringGrid *section = ui->GrdSection;
    for (int row = 1; row <= PartCount; ++row) {
        const TPageTally &part = tally.Parts[row];
        section->SetCell(1, row, QString::number(part.Answered));
        section->SetCell(2, row, QString::number(part.Correct));
        if (part.Answered > 0)
            section->SetCell(3, row, RateText(part.Correct, part.Answered));
    }

    TStringGrid *total = ui->GrdTotal;
    int row = 1;
    for (const TPageTally &sum : {tally.Listening, tally.Reading, tally.Total}) {
        if (sum.Answered > 0)
            SetRow(total, row, sum.Answered, sum.Correct);
        ++row;
    }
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

void TFrmResult::BtnPrnSetClick()
{
    ExecutePrinterSetup(Printer(), this);
}

void TFrmResult::BtnCloseClick()
{
    QDialog::reject();
}

void TFrmResult::reject()
{
    BtnCloseClick();
}

void TFrmResult::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
