#pragma once

// The score history window: the line chart of every graded answer file's rates and, below it,
// a table with a row per answer file (title, date, the seven parts' rates, Listening, Reading,
// Total). A file that is not graded, or cannot be read, gets a row saying so and no point.
//
// The caller reads the folder (ReadScoreHistory), hands the entries over with SetEntries, fits
// the window to the screen and shows it modally. Double-clicking a row accepts the window with
// that file as SelectedFileName(), for the caller to select in its list.

#include "history/HistoryTable.h"
#include "model/ScoreHistory.h"

#include "platform/widgets/Form.h"

#include <memory>

namespace Ui {
class TFrmHistory;
}
class QPushButton;
class QTableView;
class THistoryChart;

class TFrmHistory : public TForm {
    Q_OBJECT
public:
    explicit TFrmHistory(QWidget *parent = nullptr);
    ~TFrmHistory() override;

    void SetEntries(const QList<THistoryEntry> &entries);

    // The file whose row was double-clicked; empty otherwise.
    const QString &SelectedFileName() const { return FSelectedFileName; }

    void GrdHistoryDblClick(int row);
    void BtnCloseClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    THistoryChart *ChtHistory() const;
    QTableView *GrdHistory() const;
    void LayoutColumns();

    std::unique_ptr<Ui::TFrmHistory> ui;
    QList<THistoryEntry> FEntries;
    QString FSelectedFileName;
    THistoryTable *FTable;
};
