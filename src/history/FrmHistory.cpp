/*
 * Shows a list of past results twice, as a chart and as a table, and lets the user pick one by
 * double-clicking its row. SetEntries keeps the list and hands it to both views, so a table row,
 * an entry of FEntries and a span share one row number. LayoutColumns then divides the grid's
 * width, and does so again on each show and resize. A double click stores the entry's file name
 * and accepts the dialog; the close button rejects it.
 */
#include "history/FrmHistory.h"

#include "history/HistoryChart.h"
#include "history/HistoryTable.h"
#include "platform/core/Format.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WholeRowScroll.h"
#include "ui_FrmHistory.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

TFrmHistory::TFrmHistory(QWidget *parent)
    : TForm(parent, EscCloses), ui(std::make_unique<Ui::TFrmHistory>()), FTable(new THistoryTable(this))
{
    ui->setupUi(this);
    PrepareForm(this);

    QTableView *grid = ui->GrdHistory;
    grid->setModel(FTable);
    grid->setAccessibleName(tr("成績の一覧"));
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The newest rows are shown first, scrolled to the end: the top row must not be cut by the header.
    new TWholeRowScroll(grid, 0);

    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { GrdHistoryDblClick(index.row()); });
    connect(ui->BtnClose, &QPushButton::clicked, this, &TFrmHistory::BtnCloseClick);
    grid->setFocus();
}

// Defined here because the unique_ptr needs the complete Ui::TFrmHistory, from ui_FrmHistory.h, to
// delete it.
TFrmHistory::~TFrmHistory() = default;

THistoryChart *TFrmHistory::ChtHistory() const
{
    return ui->ChtHistory;
}

QTableView *TFrmHistory::GrdHistory() const
{
    return ui->GrdHistory;
}

void TFrmHistory::SetEntries(const QList<THistoryEntry> &entries)
{
    FEntries = entries;
    ui->ChtHistory->SetEntries(FEntries);
    FTable->SetEntries(FEntries);

    QTableView *grid = ui->GrdHistory;
    // Spans belong to the view and are set by row number, so those of an earlier list are dropped
    // before the new ones are set.
    grid->clearSpans();
    // A row without figures says why across the figures' columns.
    for (int row = 0; row < FEntries.size(); ++row)
        if (FEntries[row].State != THistoryState::Graded)
            grid->setSpan(row, hcPart1, 1, hcCount - hcPart1);
    // Comes after FTable has its entries, as the table is asked which optional columns it has.
    LayoutColumns();
    // The newest files are the ones a learner looks for first.
    if (!FEntries.isEmpty()) {
        // The last entry is taken as the newest: of 12 entries, row 11 becomes current. An empty
        // list has no such row.
        grid->setCurrentIndex(FTable->index(static_cast<int>(FEntries.size()) - 1, hcTitle));
        grid->scrollToBottom();
    }
}

// Gives every column but the title a width of its own and adds it to used; the title gets what
// remains.
void TFrmHistory::LayoutColumns()
{
    // Measured in the table's font as it is now: the window's fitting scales fonts after the
    // rows are filled.
    QTableView *grid = ui->GrdHistory;
    const QFontMetrics metrics(grid->font());
    const int padding = 8;
    const int rowHeight = metrics.height() + 8;
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const QFontMetrics headerMetrics(grid->horizontalHeader()->font());
    // The weakest part's figure is bold.
    QFont bold = grid->font();
    bold.setBold(true);
    FTable->SetBoldFont(bold);
    const QFontMetrics boldMetrics(bold);
    // Figures are measured in bold, so a row's bold one fits as well; a heading wider than its
    // sample figure decides instead.
    const auto widest = [&](const QString &figure, const QString &heading) {
        return std::max(boldMetrics.horizontalAdvance(figure), headerMetrics.horizontalAdvance(heading)) + padding;
    };
    const int date = widest(QStringLiteral("2026/12/31"), THistoryTable::tr("日付"));
    const int part = widest(QStringLiteral("100.0%"), QStringLiteral("Part 7"));
    const int section = widest(QStringLiteral("100.0%"), QStringLiteral("Listening"));
    grid->setColumnWidth(hcDate, date);
    for (int col = hcPart1; col < hcListening; ++col)
        grid->setColumnWidth(col, part);
    for (int col = hcListening; col < hcCount; ++col)
        grid->setColumnWidth(col, section);
    int used = date + part * PartCount + section * 3;
    // A negative column number means the table has no such column, so it takes no width.
    if (FTable->AttemptColumn() >= 0) {
        const int attempt = widest(QCoreApplication::translate("THistory", "%1回目").arg(999), THistoryTable::tr("回"));
        grid->setColumnWidth(FTable->AttemptColumn(), attempt);
        used += attempt;
    }
    if (FTable->HasTimes()) {
        const int time = widest(QStringLiteral("123:45"), THistoryTable::tr("R 時間"));
        grid->setColumnWidth(hcListeningTime, time);
        grid->setColumnWidth(hcReadingTime, time);
        used += 2 * time;
    }
    if (const int estimate = FTable->EstimateColumn(); estimate >= 0) {
        grid->resizeColumnToContents(estimate);
        used += grid->columnWidth(estimate);
    }
    const int headerHeight = grid->horizontalHeader()->sizeHint().height();
    // Worked out from the row heights: with a 24-pixel header, 20 rows of 24 need 504, so a grid
    // 400 high with a 1-pixel frame (398 inside) scrolls, and the bar's width is kept from the
    // title.
    const bool scrolls = headerHeight + FTable->rowCount() * rowHeight > grid->height() - 2 * grid->frameWidth();
    const int scrollBar = scrolls ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) : 0;
    const int title = grid->width() - 2 * grid->frameWidth() - scrollBar - used;
    // In a narrow window the remainder may be small or negative; the title then keeps its
    // heading's width and the columns together outgrow the view.
    grid->setColumnWidth(hcTitle, std::max(headerMetrics.horizontalAdvance(THistoryTable::tr("タイトル")) + padding, title));
}

void TFrmHistory::showEvent(QShowEvent *event)
{
    LayoutColumns();
    TForm::showEvent(event);
}

void TFrmHistory::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    LayoutColumns();
}

void TFrmHistory::GrdHistoryDblClick(int row)
{
    // A row outside the list neither selects a file nor closes the window.
    if (row < 0 || row >= FEntries.size())
        return;
    // Set before accept, so the name is in place once the dialog reports its result.
    FSelectedFileName = FEntries[row].FileName;
    accept();
}

void TFrmHistory::BtnCloseClick()
{
    reject();
}
