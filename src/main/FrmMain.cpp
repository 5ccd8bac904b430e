#include "main/FrmMain.h"

#include "model/FrmInfo.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Format.h"
#include "platform/LabelFit.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/ScreenInfo.h"
#include "results/FrmResult.h"
#include "results/FrmReview.h"
#include "scaling/EngCom.h"
#include "sheet/FrmInput.h"
#include "ui_FrmMain.h"

#include <algorithm>
#include <optional>
#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>

namespace {
constexpr int TimeStampLength = 20;

} // namespace

TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFrmMain>())
{
    ui->setupUi(this);
    // The menu bar is measured once, in the window's final font.
    std::optional<TFontChangeHold> menuBarFont(std::in_place, ui->MnuSyori);
    PrepareForm(this);
    setWindowTitle(ApplicationTitle());

    TStringGrid *grid = ui->GrdDisp;
    grid->SetColCount(3);
    grid->SetRowCount(9);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(24);
    grid->SetColWidth(0, 35);
    grid->SetColWidth(1, 410);
    grid->SetColWidth(2, 161);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setShowGrid(true);
    grid->setAccessibleName(QStringLiteral("登録ファイル一覧"));

    connect(grid, &TStringGrid::SelectCell, this,
            [this](int col, int row, bool *canSelect) { GrdDispSelectCell(col, row, canSelect); });
    connect(grid, &TStringGrid::Click, this, &TFrmMain::GrdDispClick);
    connect(grid, &TStringGrid::DrawCell, this, &TFrmMain::GrdDispDrawCell);
    connect(ui->BtnNewRegister, &QPushButton::clicked, this, Guarded([this] { BtnNewRegisterClick(ui->BtnNewRegister); }));
    connect(ui->BtnRename, &QPushButton::clicked, this, Guarded([this] { BtnNewRegisterClick(ui->BtnRename); }));
    connect(ui->BtnDelete, &QPushButton::clicked, this, Guarded([this] { BtnDeleteClick(); }));
    connect(ui->BtnFolder, &QPushButton::clicked, this, Guarded([this] { BtnFolderClick(); }));
    for (QPushButton *button : {ui->BtnStartL, ui->BtnStartR, ui->BtnInputL, ui->BtnInputR, ui->BtnResult})
        connect(button, &QPushButton::clicked, this, Guarded([this, button] { BtnStartLClick(button); }));
    connect(ui->BtnReview, &QPushButton::clicked, this, Guarded([this] { BtnReviewClick(); }));
    connect(ui->BtnEnd, &QPushButton::clicked, this, &TFrmMain::BtnEndClick);
    connect(ui->MnuHelp, &QMenu::aboutToShow, this, &TFrmMain::MnuHelpClick);
    connect(ui->MnuOnLineHelp, &QAction::triggered, this, Guarded([this] { MnuOnLineHelpClick(); }));
    connect(ui->MnuExit, &QAction::triggered, this, &TFrmMain::MnuExitClick);
    connect(ui->MnuVersion, &QAction::triggered, this, Guarded([this] { MnuVersionClick(); }));
    connect(ui->MnuHistory, &QAction::triggered, this, Guarded([this] { MnuHistoryClick(); }));
    connect(ui->MnuExportCsv, &QAction::triggered, this, Guarded([this] { MnuExportCsvClick(); }));

    FormCreate();
    menuBarFont.reset();
    CentreOnScreen(this);
    grid->setFocus();
    // What killed saves and prints left behind goes once the window is up: never listed (not
    // *.KVZ), it need not hold up the start or any refresh.
    QTimer::singleShot(0, this, [] {
        RemoveSaveLeftovers(ProgramFolder());
        RemovePrintLeftovers(ProgramFolder());
    });
}

TFrmMain::~TFrmMain()
{
    FormDestroy();
}

void TFrmMain::FormCreate()
{
    FitFormToScreen(this, 700, 600);
    FollowScreen(this, 700, 600);
    FSmallFonts = ScreenPixelsPerInch() < 120;
    ui->GrdDisp->SetCell(0, 0, QStringLiteral("№"));
    ui->GrdDisp->SetCell(1, 0, QStringLiteral("ファイル（タイトル）名"));
    ui->GrdDisp->SetCell(2, 0, QStringLiteral("更新日"));
    RefreshFileList();
}

void TFrmMain::FormDestroy() {}

TStringGrid *TFrmMain::GrdDisp() const
{
    return ui->GrdDisp;
}

QLabel *TFrmMain::PnlFileName() const
{
    return ui->PnlFileName;
}

QLabel *TFrmMain::LblNotice() const
{
    return ui->LblNotice;
}

QLabel *TFrmMain::LblFileFormat() const
{
    return ui->LblFileFormat;
}

void TFrmMain::ShowFileFormat()
{
    QString text;
    QString tip;
    if (!FFileName.isEmpty()) {
        // What the file says now, read without a message: a file gone or unreadable shows nothing.
        const TFileFormat reading = TFrmInfo::ReadFileFormat(FFileName);
        if (reading.Oversized) {
            text = QStringLiteral("形式：不明（大きすぎるため開けません）");
        } else if (reading.Read) {
            if (reading.Known()) {
                text = QStringLiteral("形式：") + reading.Format->Name();
                tip = reading.Format->SplitNote();
            } else {
                text = QStringLiteral("形式：不明（このプログラムでは開けません）");
            }
        }
    }
    ui->LblFileFormat->setText(text);
    ui->LblFileFormat->setToolTip(tip);
}

const TTestFormat *TFrmMain::CheckSelectedFormat()
{
    TFrmInfo info(FFileName, TTestFormat::Classic(), MessageDlg);
    return info.CheckFormat() ? &info.Format() : nullptr;
}

QStringList TFrmMain::ScanAnswerFiles(const QString &folder)
{
    QStringList entries;
    for (const QFileInfo &info : AnswerFileEntries(folder))
        entries << FormatDateTime(QStringLiteral("yyyy/mm/dd  hh:mm:ss"), AnswerFileTime(info)) + info.fileName();

    // Every entry starts with its time stamp, in one fixed width of digits and separators, so the
    // user's collation orders entries of different stamps exactly as the stamps' characters do.
    // Only entries of one stamp need the collation itself (ICU's tables, megabytes of memory), so
    // it is built only when two stamps are equal.
    const auto stamp = [](const QString &entry) { return QStringView(entry).left(TimeStampLength); };
    std::sort(entries.begin(), entries.end(), [&stamp](const QString &a, const QString &b) { return stamp(a) < stamp(b); });
    std::optional<QCollator> collator;
    for (qsizetype begin = 0; begin < entries.size();) {
        qsizetype end = begin + 1;
        while (end < entries.size() && stamp(entries[end]) == stamp(entries[begin]))
            ++end;
        if (end - begin > 1) {
            if (!collator) {
                // The user's collation; a machine without a locale (C) gets the Japanese one the
                // program's texts are written for, since C's byte order is not case-insensitive.
                QLocale locale = QLocale::system();
                if (locale.language() == QLocale::C)
                    locale = QLocale(QLocale::Japanese, QLocale::Japan);
                collator.emplace(locale);
                collator->setCaseSensitivity(Qt::CaseInsensitive);
            }
            std::vector<std::pair<QCollatorSortKey, QString>> keys;
            keys.reserve(end - begin);
            for (qsizetype i = begin; i < end; ++i)
                keys.emplace_back(collator->sortKey(entries[i]), entries[i]);
            std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
            for (qsizetype i = begin; i < end; ++i)
                entries[i] = keys[i - begin].second;
        }
        begin = end;
    }
    return entries;
}

void TFrmMain::RefreshFileList()
{
    const QStringList entries = ScanAnswerFiles(ProgramFolder());
    const int n = static_cast<int>(entries.size());

    TStringGrid *grid = ui->GrdDisp;
    grid->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(grid);
        grid->SetRowCount(n + 1);
        for (int row = 1; row <= n; ++row) {
            const QString &entry = entries[n - row];
            grid->SetCell(0, row, FormatInt(3, 0, row));
            grid->SetCell(2, row, entry.left(TimeStampLength));
            grid->SetCell(1, row, entry.mid(TimeStampLength));
        }
    }
    grid->setUpdatesEnabled(true);

    if (n > 0) {
        SelectFileRow(1);
        ui->LblNotice->clear();
    } else {
        grid->clearSelection();
        ui->PnlFileName->clear();
        SetFileName(QString());
        ui->LblNotice->setText(QStringLiteral("新規登録ボタンから、ファイルを入力して下さい。"));
    }
    AutoSizeLabel(ui->LblNotice);
}

void TFrmMain::SelectFileRow(std::uint16_t row)
{
    TStringGrid *grid = ui->GrdDisp;
    if (row < 1 || row >= grid->RowCount())
        return;
    FSelectedRow = row;
    grid->SetCurrent(0, row);
    ui->PnlFileName->setText(grid->Cell(1, FSelectedRow));
    SetFileName(ProgramFolder() + ui->PnlFileName->text());
}

TSheetRequest TFrmMain::SheetRequest(TPartPage page, bool answerMode) const
{
    // Read without a message: the window that opens reports a missing file itself.
    const TFileFormat reading = TFrmInfo::ReadFileFormat(FFileName);
    return {FFileName, reading.Known() ? reading.Format : &TTestFormat::Classic(), page, answerMode, FSmallFonts};
}

TResultRequest TFrmMain::ResultRequest() const
{
    return {FFileName, FSmallFonts};
}

void TFrmMain::SetFileName(const QString &fileName)
{
    FFileName = fileName;
    ShowFileFormat();
}

bool TFrmMain::CheckFileSelected()
{
    if (ui->PnlFileName->text().isEmpty()) {
        MessageDlg(QStringLiteral("ファイルが選択されていません。新規登録ボタンでファイルを作成して下さい。"),
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return false;
    }
    return true;
}

void TFrmMain::GrdDispSelectCell(int /*col*/, int row, bool * /*canSelect*/)
{
    FSelectedRow = static_cast<std::uint16_t>(row);
}

void TFrmMain::GrdDispClick()
{
    SelectFileRow(FSelectedRow);
}

void TFrmMain::GrdDispDrawCell(int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas)
{
    if (row == 0 || col != 0)
        return;
    // Measured in the window's own font, drawn in the grid's: the row numbers sit where the
    // original layout put them.
    const QFontMetrics windowMetrics(font());
    const QString text = ui->GrdDisp->Cell(col, row);
    const int w = windowMetrics.horizontalAdvance(text);
    const int h = windowMetrics.height();
    const bool selected = state & TGridDrawStateFlag::gdSelected;
    canvas->setClipRect(rect);
    canvas->fillRect(rect, selected ? clHighlight : clWhite);
    canvas->setPen(selected ? clHighlightText : clBlack);
    canvas->setFont(ui->GrdDisp->font());
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    canvas->drawText(right - w - 2, bottom - h - 6 + QFontMetrics(ui->GrdDisp->font()).ascent(), text);
}

void TFrmMain::BtnStartLClick(QObject *sender)
{
    if (!CheckFileSelected())
        return;
    const TTestFormat *format = CheckSelectedFormat();
    if (!format)
        return;
    if (sender->objectName() == QLatin1String("BtnResult")) {
        TModalForm<TFrmResult> form(FrmResult, ResultRequest(), this);
        FitFormToScreen(&*form, 800, form->DesignHeight());
        CentreOnScreen(&*form);
        form.Exec();
        return;
    }
    FCurrentPart = static_cast<TPartPage>(Tag(sender) & 0xFFFF);
    FAnswerMode = sender->objectName().left(8) == QLatin1String("BtnStart");
    // The sheet is freed as soon as its modal loop ends, also when an error escapes it; the page
    // it was left on is kept either way.
    // The split just checked, not read once more.
    TModalForm<TFrmInput> sheet(FrmInput, TSheetRequest{FFileName, format, FCurrentPart, FAnswerMode, FSmallFonts}, this);
    const auto keepPage = qScopeGuard([this, &sheet] {
        FCurrentPart = sheet->CurrentPart();
        // The sheet followed the file elsewhere: the list shows where its answers are.
        if (const QString followed = sheet->FileName(); followed != FFileName) {
            RefreshFileList();
            for (int row = 1; row < ui->GrdDisp->RowCount(); ++row)
                if (QFileInfo(ProgramFolder() + ui->GrdDisp->Cell(1, row)) == QFileInfo(followed))
                    SelectFileRow(static_cast<std::uint16_t>(row));
        }
    });
    sheet.Exec();
}

void TFrmMain::BtnReviewClick()
{
    if (!CheckFileSelected())
        return;
    if (const TTestFormat *format = CheckSelectedFormat())
        ShowReview({FFileName, format, FSmallFonts}, this);
}

void TFrmMain::BtnEndClick()
{
    close();
}

void TFrmMain::MnuExitClick()
{
    close();
}

void TFrmMain::MnuHelpClick() {}
