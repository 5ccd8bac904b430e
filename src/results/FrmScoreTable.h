#pragma once

// The score tables' window: the tables kept in the answer files' folder, one of them shown as
// its rows (Listening or Reading, the band of the number correct, its low and high score) to
// enter or correct; rows pasted from the clipboard or imported from a CSV file, and the table
// exported as CSV. Saving checks the table and refuses it, naming the wrong row, when it has a
// gap, an overlap, a score outside 5–495 or off the steps of 5, or a range that falls as the
// count rises. With an answer file, the table can be chosen for it (or none): the file then
// names it (model/ScoreTable.h), and the results show its ranges.

#include "model/ScoreTable.h"
#include "platform/widgets/Form.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

struct TScoreTableRequest {
    QString Folder;     // where the tables are kept (the answer files' folder)
    QString AnswerFile; // the file a table is chosen for; empty: only the tables
};

class TFrmScoreTable : public TForm {
    Q_OBJECT
public:
    explicit TFrmScoreTable(const TScoreTableRequest &request, QWidget *parent = nullptr);
    ~TFrmScoreTable() override;

    // The answer file's table was chosen or put aside here.
    bool FileChanged() const { return FFileChanged; }

    // Handlers, public so that tests drive them as the toolkit would.
    void ShowTable(const QString &name);
    void BtnAddRowClick();
    void BtnDeleteRowClick();
    // Takes the rows of a pasted or imported text in place of the rows shown.
    void TakeText(const QString &text);
    void BtnPasteClick();
    void BtnImportClick();
    void BtnExportClick();
    // Checks and saves the table shown; false (saying why) when it is refused.
    bool BtnSaveClick();
    void BtnUseClick();
    void BtnNoTableClick();

private:
    // The rows as entered, read from the cells; the problem names the first row that is wrong.
    TScoreParse Rows() const;
    void SetRows(const QList<TScoreBand> &bands);
    void ShowProblem(const QString &text);
    void ShowAttached();
    void FillTables(const QString &current);

    TScoreTableRequest FRequest;
    bool FFileChanged = false;
    QComboBox *FCmbTable = nullptr;
    QLineEdit *FEdtName = nullptr;
    QTableWidget *FTblBands = nullptr;
    QLabel *FLblProblem = nullptr;
    QLabel *FLblAttached = nullptr;
    QPushButton *FBtnUse = nullptr;
    QPushButton *FBtnNoTable = nullptr;
};

// The window above, shown modally; true when the answer file's table changed.
bool EditScoreTables(QWidget *parent, const TScoreTableRequest &request);
