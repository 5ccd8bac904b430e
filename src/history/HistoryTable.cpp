/*
 * Serves the score history to a table view as a flat, read-only model. SetEntries stores the
 * entries and works out once which optional columns exist and which parts are weakest in each row;
 * the other methods only read that state. The view reaches it through data, which takes its
 * display text from Text, while headerData names the same columns. Columns from 12 on shift with
 * the optional ones, so their positions must come from EstimateColumn and AttemptColumn.
 */
#include "history/HistoryTable.h"

#include "platform/core/Format.h"

#include <QColor>

namespace {
const QColor WeakestColor(0xff, 0xd6, 0xd6);

const TPageTally &Column(const TResultTally &t, int col)
{
    switch (col) {
    case hcListening:
        return t.Listening;
    case hcReading:
        return t.Reading;
    case hcTotal:
        return t.Total;
    default:
        // Parts is indexed from 1 here: column 2 gives Parts[1] and column 8 gives Parts[7]. Text
        // must deal with title, date and optional columns first, or they would end up here.
        return t.Parts[col - hcPart1 + 1];
    }
}
} // namespace

THistoryTable::THistoryTable(QObject *parent) : QAbstractTableModel(parent) {}

void THistoryTable::SetEntries(const QList<THistoryEntry> &entries)
{
    // The three flags change the column count, so they are set inside the reset together with the
    // rows.
    beginResetModel();
    FEntries = entries;
    FTimes = AnyTimes(entries);
    FEstimates = AnyEstimates(entries);
    FAttempts = AnyAttempts(entries);
    FWeakest.clear();
    FWeakest.reserve(entries.size());
    for (const THistoryEntry &entry : entries) {
        quint8 bits = 0;
        if (entry.State == THistoryState::Graded)
            for (int part : WeakestParts(entry.Tally))
                bits |= quint8(1u << part);
        // Ungraded entries append 0 too, which keeps FWeakest in step with FEntries row by row.
        FWeakest.append(bits);
    }
    endResetModel();
}

int THistoryTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FEntries.size());
}

int THistoryTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (FTimes ? hcCountWithTimes : hcCount) + (FEstimates ? 1 : 0) + (FAttempts ? 1 : 0);
}

int THistoryTable::EstimateColumn() const
{
    return FEstimates ? (FTimes ? hcCountWithTimes : hcCount) : -1;
}

QString THistoryTable::Text(int row, int col) const
{
    const THistoryEntry &entry = FEntries[row];
    if (col == hcTitle)
        return entry.Title;
    // Must come before the time columns: without times the estimate sits at 12, the value of
    // hcListeningTime. The attempt test below precedes them for the same reason.
    if (col == EstimateColumn())
        return EstimateLine(entry.Estimate);
    if (col == hcDate)
        return HistoryDateText(entry.Modified);
    if (col == AttemptColumn())
        return AttemptNumberText(entry);
    if (col == hcListeningTime)
        return TPracticeClock::TimeText(entry.Times.Listening);
    if (col == hcReadingTime)
        return TPracticeClock::TimeText(entry.Times.Reading);
    // An ungraded row tells its state in the Part 1 column and leaves the other rate columns
    // blank.
    if (entry.State != THistoryState::Graded)
        return col == hcPart1 ? StateText(entry.State) : QString();
    const TPageTally &tally = Column(entry.Tally, col);
    return RateText(tally.Correct, tally.Answered);
}

QVariant THistoryTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FEntries.size())
        return {};
    const int row = index.row();
    const int col = index.column();
    // Column 2 tests bit 1 and column 8 bit 7, so the mask fits a quint8.
    const bool weakest = col >= hcPart1 && col < hcListening && (FWeakest[row] & (1u << (col - hcPart1 + 1)));
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, col);
    case Qt::TextAlignmentRole:
        if (col == AttemptColumn())
            return int(Qt::AlignCenter);
        // Ungraded rows are left-aligned because they hold a state text instead of figures.
        if (col < hcPart1 || FEntries[row].State != THistoryState::Graded)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (col == hcTitle && FEntries[row].Attempt)
            return tr("%1（「%2」の%3回目）")
                .arg(FEntries[row].Title, FEntries[row].TestTitle, QString::number(FEntries[row].Attempt->Number));
        if (col == hcTitle)
            return FEntries[row].Title;
        if (col == hcDate)
            return HistoryTimeText(FEntries[row].Modified);
        if (col == EstimateColumn())
            return FEntries[row].Estimate.TableProblem.isEmpty() ? QVariant() : QVariant(FEntries[row].Estimate.TableProblem);
        if (weakest)
            return tr("最も弱いパート");
        return {};
    case Qt::BackgroundRole:
        return weakest ? QVariant(WeakestColor) : QVariant();
    case Qt::FontRole:
        return weakest ? QVariant(FBold) : QVariant();
    case WeakestRole:
        return weakest;
    default:
        return {};
    }
}

QVariant THistoryTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Tested before the switch, where 12 and 13 would otherwise be taken for the time columns.
    if (section == EstimateColumn())
        return tr("推定スコア（参考）");
    if (section == AttemptColumn())
        return tr("回");
    switch (section) {
    case hcTitle:
        return tr("タイトル");
    case hcDate:
        return tr("日付");
    case hcListening:
        return QStringLiteral("Listening");
    case hcReading:
        return QStringLiteral("Reading");
    case hcTotal:
        return QStringLiteral("Total");
    case hcListeningTime:
        return tr("L 時間");
    case hcReadingTime:
        return tr("R 時間");
    default:
        return QStringLiteral("Part %1").arg(section - hcPart1 + 1);
    }
}
