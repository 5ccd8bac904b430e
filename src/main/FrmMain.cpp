#include "main/FrmMain.h"

#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/LabelFit.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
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
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>

namespace {
constexpr int TimeStampLength = 20;

// Gives the window its fitted font while setupUi builds it, as soon as the layout has set the
// window's own font size and before the first control exists: the controls then start in the
// font they keep. The grid's hidden headers measure their font as they are built, and any other
// size would load a font of its own, which is costly and never shown. Fitting later sets the
// same font again.
class TFittedFontFirst : public QObject {
public:
    explicit TFittedFontFirst(QWidget *window) : FWindow(window) { window->installEventFilter(this); }
    ~TFittedFontFirst() override { FWindow->removeEventFilter(this); }
    TFittedFontFirst(const TFittedFontFirst &) = delete;
    TFittedFontFirst &operator=(const TFittedFontFirst &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FWindow && event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "fontPx")
            FWindow->setFont(FittedFont(FWindow));
        return false;
    }

private:
    QWidget *FWindow;
};

} // namespace

TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFrmMain>())
{
    {
        const TFittedFontFirst fittedFont(this);
        ui->setupUi(this);
    }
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
    grid->setAccessibleName(tr("登録ファイル一覧"));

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
    connect(ui->MnuOnLineHelp, &QAction::triggered, this, Guarded([this] { MnuOnLineHelpClick(); }));
    connect(ui->MnuExit, &QAction::triggered, this, &TFrmMain::MnuExitClick);
    connect(ui->MnuVersion, &QAction::triggered, this, Guarded([this] { MnuVersionClick(); }));
    connect(ui->MnuHistory, &QAction::triggered, this, Guarded([this] { MnuHistoryClick(); }));
    connect(ui->MnuExportCsv, &QAction::triggered, this, Guarded([this] { MnuExportCsvClick(); }));
    connect(ui->MnuNextAttempt, &QAction::triggered, this, Guarded([this] { MnuNextAttemptClick(); }));
    connect(ui->MnuAttachRecording, &QAction::triggered, this, Guarded([this] { MnuAttachRecordingClick(); }));
    connect(ui->MnuDetachRecording, &QAction::triggered, this, Guarded([this] { MnuDetachRecordingClick(); }));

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

TFrmMain::~TFrmMain() = default;

void TFrmMain::FormCreate()
{
    FitFormToScreen(this, 700, 600);
    FollowScreen(this, 700, 600);
    FSmallFonts = ScreenPixelsPerInch() < 120;
    ui->GrdDisp->SetCell(0, 0, tr("№"));
    ui->GrdDisp->SetCell(1, 0, tr("ファイル（タイトル）名"));
    ui->GrdDisp->SetCell(2, 0, tr("更新日"));
    RefreshFileList();
}

void TFrmMain::ShowFileFormat()
{
    QString text;
    QString tip;
    if (!FFileName.isEmpty()) {
        // What the file says now, read without a message: a file gone or unreadable shows nothing.
        const TFileFormat reading = TFrmInfo::ReadFileFormat(FFileName);
        if (reading.Oversized) {
            text = tr("形式：不明（大きすぎるため開けません）");
        } else if (reading.Read) {
            if (reading.Known()) {
                text = tr("形式：%1").arg(reading.Format->Name());
                tip = reading.Format->SplitNote();
            } else {
                text = tr("形式：不明（このプログラムでは開けません）");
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

QList<TListedFile> TFrmMain::ScanAnswerFiles(const QString &folder)
{
    // Each file is sorted by its entry: its time stamp as the list shows it, then its name.
    std::vector<std::pair<QString, TListedFile>> entries;
    for (const QFileInfo &info : AnswerFileEntries(folder)) {
        const QDateTime modified = AnswerFileTime(info);
        entries.emplace_back(FormatDateTime(QStringLiteral("yyyy/mm/dd  hh:mm:ss"), modified) + info.fileName(),
                             TListedFile{folder + info.fileName(), info.fileName(), modified});
    }

    // Every entry starts with its time stamp, in one fixed width of digits and separators, so the
    // user's collation orders entries of different stamps exactly as the stamps' characters do.
    // Only entries of one stamp need the collation itself (ICU's tables, megabytes of memory), so
    // it is built only when two stamps are equal.
    const auto stamp = [](const QString &entry) { return QStringView(entry).left(TimeStampLength); };
    std::sort(entries.begin(), entries.end(), [&stamp](const auto &a, const auto &b) { return stamp(a.first) < stamp(b.first); });
    std::optional<QCollator> collator;
    for (std::size_t begin = 0; begin < entries.size();) {
        std::size_t end = begin + 1;
        while (end < entries.size() && stamp(entries[end].first) == stamp(entries[begin].first))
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
            std::vector<std::pair<QCollatorSortKey, std::size_t>> keys;
            keys.reserve(end - begin);
            for (std::size_t i = begin; i < end; ++i)
                keys.emplace_back(collator->sortKey(entries[i].first), i);
            std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
            std::vector<std::pair<QString, TListedFile>> sorted;
            sorted.reserve(end - begin);
            for (const auto &key : keys)
                sorted.push_back(entries[key.second]);
            std::move(sorted.begin(), sorted.end(), entries.begin() + static_cast<std::ptrdiff_t>(begin));
        }
        begin = end;
    }
    // The list shows the newest first.
    QList<TListedFile> files;
    files.reserve(static_cast<qsizetype>(entries.size()));
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        files.append(it->second);
    return files;
}

void TFrmMain::RefreshFileList()
{
    FFiles = ScanAnswerFiles(ProgramFolder());
    const int n = static_cast<int>(FFiles.size());

    TStringGrid *grid = ui->GrdDisp;
    grid->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(grid);
        grid->SetRowCount(n + 1);
        for (int row = 1; row <= n; ++row) {
            const TListedFile &file = FFiles[row - 1];
            grid->SetCell(0, row, FormatInt(3, 0, row));
            grid->SetCell(2, row, FormatDateTime(QStringLiteral("yyyy/mm/dd  hh:mm:ss"), file.Modified));
            grid->SetCell(1, row, file.Name);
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
        ui->LblNotice->setText(tr("新規登録ボタンから、ファイルを入力して下さい。"));
    }
    AutoSizeLabel(ui->LblNotice);
}

void TFrmMain::SelectFileRow(std::uint16_t row)
{
    if (row < 1 || row > FFiles.size())
        return;
    FSelectedRow = row;
    ui->GrdDisp->SetCurrent(0, row);
    const TListedFile &file = FFiles[row - 1];
    ui->PnlFileName->setText(file.Name);
    SetFileName(file.Path);
}

bool TFrmMain::SelectListedFile(const QString &path)
{
    const QFileInfo wanted(path);
    for (qsizetype i = 0; i < FFiles.size(); ++i) {
        if (QFileInfo(FFiles[i].Path) == wanted) {
            SelectFileRow(static_cast<std::uint16_t>(i + 1));
            return true;
        }
    }
    return false;
}

std::optional<TSheetRequest> TFrmMain::SheetRequest(TPartPage page, bool answerMode)
{
    const TTestFormat *format = CheckSelectedFormat();
    if (!format)
        return std::nullopt;
    TSheetRequest request{FFileName, format, page, answerMode, FSmallFonts};
    request.PickRecording = SheetRecordingPicker(FFileName);
    return request;
}

TResultRequest TFrmMain::ResultRequest(const TTestFormat *format) const
{
    return {FFileName,
            format,
            FSmallFonts,
            QuestionOpener(FFileName, format),
            QuestionPlayer(FFileName, format),
            RetryOpener(FFileName, format)};
}

TResultRequest TFrmMain::ResultRequest() const
{
    // Read without a message: the window that opens reports a missing file itself.
    const TFileFormat reading = TFrmInfo::ReadFileFormat(FFileName);
    return ResultRequest(reading.Known() ? reading.Format : &TTestFormat::Classic());
}

TQuestionOpener TFrmMain::QuestionOpener(const QString &fileName, const TTestFormat *format) const
{
    return [fileName, format, smallFonts = FSmallFonts](QWidget *over, TPartPage page, int question, bool answerMode) {
        TSheetRequest request{fileName, format, page, answerMode, smallFonts};
        request.Question = question;
        request.PickRecording = SheetRecordingPicker(fileName);
        std::make_unique<TFrmInput>(request, over)->exec();
    };
}

void TFrmMain::SetFileName(const QString &fileName)
{
    FFileName = fileName;
    ShowFileFormat();
}

bool TFrmMain::CheckFileSelected()
{
    if (FFileName.isEmpty()) {
        MessageDlg(tr("ファイルが選択されていません。新規登録ボタンでファイルを作成して下さい。"), TMsgDlgType::mtWarning,
                   TMsgDlgButtons::mbOK);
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
    if (sender->objectName() == QLatin1String("BtnResult")) {
        const TTestFormat *format = CheckSelectedFormat();
        if (!format)
            return;
        const auto form = std::make_unique<TFrmResult>(ResultRequest(format), this);
        FitFormToScreen(form.get(), 800, form->DesignHeight());
        CentreOnScreen(form.get());
        form->exec();
        return;
    }
    const std::optional<TSheetRequest> request =
        SheetRequest(static_cast<TPartPage>(Tag(sender) & 0xFFFF), sender->objectName().left(8) == QLatin1String("BtnStart"));
    if (!request)
        return;
    FCurrentPart = request->Part;
    FAnswerMode = request->AnswerMode;
    OfferMissingTracks(this, request->FileName, *request->Format, request->Part);
    // The sheet is freed as soon as its modal loop ends, also when an error escapes it; the page
    // it was left on is kept either way.
    const auto sheet = std::make_unique<TFrmInput>(*request, this);
    const auto keepPage = qScopeGuard([this, &sheet] {
        FCurrentPart = sheet->CurrentPart();
        // The sheet followed the file elsewhere: the list shows where its answers are.
        if (const QString followed = sheet->FileName(); followed != FFileName) {
            RefreshFileList();
            SelectListedFile(followed);
        }
    });
    sheet->exec();
}

void TFrmMain::BtnReviewClick()
{
    if (!CheckFileSelected())
        return;
    if (const TTestFormat *format = CheckSelectedFormat())
        ShowReview({FFileName, format, FSmallFonts, QuestionOpener(FFileName, format), QuestionPlayer(FFileName, format),
                    RetryOpener(FFileName, format)},
                   this);
}

void TFrmMain::BtnEndClick()
{
    close();
}

void TFrmMain::MnuExitClick()
{
    close();
}
