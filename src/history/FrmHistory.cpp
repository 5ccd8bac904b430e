#include "history/FrmHistory.h"

#include "history/HistoryChart.h"
#include "platform/Controls.h"
#include "platform/Format.h"
#include "platform/FormScaling.h"
#include "ui_FrmHistory.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

TFrmHistory *FrmHistory = nullptr;

namespace {
constexpr int DesignPixelsPerInch = 120;

const QColor WeakestColor(0xff, 0xd6, 0xd6);

QTableWidgetItem *NewItem(const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}
} // namespace

TFrmHistory::TFrmHistory(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmHistory>())
{
    ui->setupUi(this);
    ApplyLayoutProperties(this);
    AdaptToScreenDpi(this, DesignPixelsPerInch);

    QTableWidget *grid = ui->GrdHistory;
    grid->setColumnCount(hcCount);
    QStringList headings = {QStringLiteral("タイトル"), QStringLiteral("日付")};
    for (int part = 1; part <= PartCount; ++part)
        headings << QStringLiteral("Part ") + QString::number(part);
    headings << QStringLiteral("Listening") << QStringLiteral("Reading") << QStringLiteral("Total");
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);

    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { GrdHistoryDblClick(row); });
    connect(ui->BtnClose, &QPushButton::clicked, this, &TFrmHistory::BtnCloseClick);
    grid->setFocus();
}

TFrmHistory::~TFrmHistory() = default;

THistoryChart *TFrmHistory::ChtHistory() const
{
    return ui->ChtHistory;
}

QTableWidget *TFrmHistory::GrdHistory() const
{
    return ui->GrdHistory;
}

QPushButton *TFrmHistory::BtnClose() const
{
    return ui->BtnClose;
}

void TFrmHistory::SetEntries(const QList<THistoryEntry> &entries)
{
    FEntries = entries;
    ui->ChtHistory->SetEntries(FEntries);
    FillTable();
}

void TFrmHistory::FillTable()
{
    QTableWidget *grid = ui->GrdHistory;
    grid->setUpdatesEnabled(false);
    grid->clearSpans();
    grid->setRowCount(static_cast<int>(FEntries.size()));
    for (int row = 0; row < FEntries.size(); ++row) {
        const THistoryEntry &entry = FEntries[row];
        auto *title = NewItem(entry.Title, Qt::AlignLeft);
        title->setToolTip(entry.Title);
        grid->setItem(row, hcTitle, title);
        auto *date = NewItem(HistoryDateText(entry.Modified), Qt::AlignLeft);
        date->setToolTip(HistoryTimeText(entry.Modified));
        grid->setItem(row, hcDate, date);
        if (entry.State != THistoryState::Graded) {
            grid->setSpan(row, hcPart1, 1, hcCount - hcPart1);
            grid->setItem(row, hcPart1, NewItem(StateText(entry.State), Qt::AlignLeft));
            continue;
        }
        const TResultTally &t = entry.Tally;
        for (int part = 1; part <= PartCount; ++part)
            grid->setItem(row, hcPart1 + part - 1,
                          NewItem(RateText(t.Parts[part].Correct, t.Parts[part].Answered), Qt::AlignRight));
        grid->setItem(row, hcListening, NewItem(RateText(t.Listening.Correct, t.Listening.Answered), Qt::AlignRight));
        grid->setItem(row, hcReading, NewItem(RateText(t.Reading.Correct, t.Reading.Answered), Qt::AlignRight));
        grid->setItem(row, hcTotal, NewItem(RateText(t.Total.Correct, t.Total.Answered), Qt::AlignRight));
        for (int part : WeakestParts(t)) {
            QTableWidgetItem *item = grid->item(row, hcPart1 + part - 1);
            item->setBackground(WeakestColor);
            QFont bold = grid->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setToolTip(QStringLiteral("最も弱いパート"));
            item->setData(Qt::UserRole, true);
        }
    }
    grid->setUpdatesEnabled(true);
    LayoutColumns();
    // The newest files are the ones a learner looks for first.
    if (grid->rowCount() > 0) {
        grid->setCurrentCell(grid->rowCount() - 1, hcTitle);
        grid->scrollToBottom();
    }
}

void TFrmHistory::LayoutColumns()
{
    // Measured in the table's font as it is now: the window's fitting scales fonts after the
    // rows are filled.
    QTableWidget *grid = ui->GrdHistory;
    const QFontMetrics metrics(grid->font());
    const int padding = 8;
    const int rowHeight = metrics.height() + 8;
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const QFontMetrics headerMetrics(grid->horizontalHeader()->font());
    // The weakest part's figure is bold.
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const auto widest = [&](const QString &figure, const QString &heading) {
        return std::max(boldMetrics.horizontalAdvance(figure), headerMetrics.horizontalAdvance(heading)) + padding;
    };
    const int date = widest(QStringLiteral("2026/12/31"), QStringLiteral("日付"));
    const int part = widest(QStringLiteral("100.0%"), QStringLiteral("Part 7"));
    const int section = widest(QStringLiteral("100.0%"), QStringLiteral("Listening"));
    grid->setColumnWidth(hcDate, date);
    for (int col = hcPart1; col < hcListening; ++col)
        grid->setColumnWidth(col, part);
    for (int col = hcListening; col < hcCount; ++col)
        grid->setColumnWidth(col, section);
    const int used = date + part * PartCount + section * 3;
    const int headerHeight = grid->horizontalHeader()->sizeHint().height();
    const bool scrolls = headerHeight + grid->rowCount() * rowHeight > grid->height() - 2 * grid->frameWidth();
    const int scrollBar = scrolls ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) : 0;
    const int title = grid->width() - 2 * grid->frameWidth() - scrollBar - used;
    grid->setColumnWidth(hcTitle, std::max(headerMetrics.horizontalAdvance(QStringLiteral("タイトル")) + padding, title));
}

void TFrmHistory::showEvent(QShowEvent *event)
{
    LayoutColumns();
    QDialog::showEvent(event);
}

void TFrmHistory::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutColumns();
}

void TFrmHistory::GrdHistoryDblClick(int row)
{
    if (row < 0 || row >= FEntries.size())
        return;
    FSelectedFileName = FEntries[row].FileName;
    accept();
}

void TFrmHistory::BtnCloseClick()
{
    reject();
}
