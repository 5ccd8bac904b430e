#pragma once

// The score history's table as a model: a row per answer file, the texts made when the view
// asks for them, so that a thousand files cost nothing until they are scrolled into view.

#include "model/ScoreHistory.h"

#include <QAbstractTableModel>
#include <QFont>

// The table's columns.
// The two time columns follow only when some file holds a time, and the attempt's column
// (AttemptColumn) last only when some file is a linked attempt.
enum THistoryColumn {
    hcTitle = 0,
    hcDate = 1,
    hcPart1 = 2,
    hcListening = 9,
    hcReading = 10,
    hcTotal = 11,
    hcCount = 12,
    hcListeningTime = 12,
    hcReadingTime = 13,
    hcCountWithTimes = 14
};

// Set on the cells of a row's weakest parts (Qt::UserRole).
inline constexpr int WeakestRole = Qt::UserRole;

class THistoryTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit THistoryTable(QObject *parent = nullptr);

    void SetEntries(const QList<THistoryEntry> &entries);
    void SetBoldFont(const QFont &font) { FBold = font; }
    // The column of the attempts' numbers ("2回目"), -1 when there is none.
    int AttemptColumn() const { return FAttempts ? (FTimes ? hcCountWithTimes : hcCount) + (FEstimates ? 1 : 0) : -1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool HasTimes() const { return FTimes; }
    // The estimated score's column, last, when some file names a score table; -1 otherwise.
    int EstimateColumn() const;

private:
    QString Text(int row, int col) const;

    QList<THistoryEntry> FEntries;
    QList<quint8> FWeakest; // bit p: part p is among the row's weakest
    bool FTimes = false;
    bool FEstimates = false;
    bool FAttempts = false;
    QFont FBold;
};
