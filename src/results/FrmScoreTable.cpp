/*
 * Edits score tables and chooses which of them an answer file uses. Bands travel between the table
 * files in the request's folder and a grid of text cells: ShowTable and TakeText fill the grid
 * through SetRows, and saving and exporting read it back through Rows, so the cells alone hold
 * unsaved work. Choosing a table for the answer file saves the grid first and then writes the
 * table's name into that file. EditScoreTables runs the window modally and reports afterwards
 * whether the answer file was changed.
 */
#include "results/FrmScoreTable.h"

#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/FileContent.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormScaling.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QPushButton *NewButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the name field
    // would then press one of them.
    button->setAutoDefault(false);
    return button;
}

// SetRows writes the cells and Rows reads them in one fixed order: section, low count, high count,
// low score, high score. The headings follow it too, so a new or moved column has to be changed in
// all three places.
constexpr int ColumnCount = 5;
} // namespace

TFrmScoreTable::TFrmScoreTable(const TScoreTableRequest &request, QWidget *parent) : TForm(parent, EscCloses), FRequest(request)
{
    setObjectName(QStringLiteral("FrmScoreTable"));
    setWindowTitle(tr("スコア表"));
    QFont windowFont = font();
    windowFont.setPixelSize(13);
    setFont(windowFont);

    auto *lblHint =
        new QLabel(tr("問題集のスコア表（正解数の範囲ごとのスコアの範囲）を、Listening と Reading について入力します。"
                      "表計算ソフトからの貼り付けや CSV ファイルの読み込みもできます。表は問題集の出版社のものです。"),
                   this);
    lblHint->setObjectName(QStringLiteral("LblHint"));
    lblHint->setWordWrap(true);

    FCmbTable = new QComboBox(this);
    FCmbTable->setObjectName(QStringLiteral("CmbTable"));
    FCmbTable->setMinimumContentsLength(20);
    auto *lblTable = new QLabel(tr("スコア表(&T)："), this);
    lblTable->setBuddy(FCmbTable);
    FEdtName = new QLineEdit(this);
    FEdtName->setObjectName(QStringLiteral("EdtName"));
    FEdtName->setMaxLength(TScoreTable::MaxNameLength);
    auto *lblName = new QLabel(tr("名前(&M)："), this);
    lblName->setBuddy(FEdtName);

    FTblBands = new QTableWidget(0, ColumnCount, this);
    FTblBands->setObjectName(QStringLiteral("TblBands"));
    FTblBands->setAccessibleName(tr("スコア表の行"));
    FTblBands->setHorizontalHeaderLabels(
        {tr("区分（L/R）"), tr("正解数 下限"), tr("正解数 上限"), tr("スコア 下限"), tr("スコア 上限")});
    FTblBands->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Deleting works on the current cell's row, so the selection shows the whole row that would
    // go.
    FTblBands->setSelectionBehavior(QAbstractItemView::SelectRows);

    QPushButton *btnAdd = NewButton(this, "BtnAddRow", tr("行を追加(&A)"));
    QPushButton *btnDelete = NewButton(this, "BtnDeleteRow", tr("行を削除(&D)"));
    QPushButton *btnPaste = NewButton(this, "BtnPaste", tr("貼り付け(&P)"));
    QPushButton *btnImport = NewButton(this, "BtnImport", tr("CSV を読み込む(&I)..."));
    QPushButton *btnExport = NewButton(this, "BtnExport", tr("CSV に書き出す(&E)..."));
    QPushButton *btnSave = NewButton(this, "BtnSave", tr("保存(&S)"));

    FLblProblem = new QLabel(this);
    FLblProblem->setObjectName(QStringLiteral("LblProblem"));
    FLblProblem->setWordWrap(true);
    SetTextColor(FLblProblem, QColor(0xd0, 0, 0));
    FLblAttached = new QLabel(this);
    FLblAttached->setObjectName(QStringLiteral("LblAttached"));
    FLblAttached->setWordWrap(true);
    FBtnUse = NewButton(this, "BtnUse", tr("このファイルに使う(&U)"));
    FBtnNoTable = NewButton(this, "BtnNoTable", tr("使わない(&N)"));
    QPushButton *btnClose = NewButton(this, "BtnClose", tr("閉じる"));

    auto *layMain = new QVBoxLayout(this);
    layMain->addWidget(lblHint);
    auto *layName = new QGridLayout;
    layName->addWidget(lblTable, 0, 0);
    layName->addWidget(FCmbTable, 0, 1);
    layName->addWidget(lblName, 1, 0);
    layName->addWidget(FEdtName, 1, 1);
    layName->setColumnStretch(1, 1);
    layMain->addLayout(layName);
    layMain->addWidget(FTblBands, 1);
    auto *layRows = new QHBoxLayout;
    for (QPushButton *button : {btnAdd, btnDelete, btnPaste, btnImport, btnExport})
        layRows->addWidget(button);
    layRows->addStretch(1);
    layRows->addWidget(btnSave);
    layMain->addLayout(layRows);
    layMain->addWidget(FLblProblem);
    auto *layFile = new QHBoxLayout;
    layFile->addWidget(FLblAttached, 1);
    layFile->addWidget(FBtnUse);
    layFile->addWidget(FBtnNoTable);
    layFile->addWidget(btnClose);
    layMain->addLayout(layFile);

    connect(btnAdd, &QPushButton::clicked, this, Guarded([this] { BtnAddRowClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, Guarded([this] { BtnDeleteRowClick(); }));
    connect(btnPaste, &QPushButton::clicked, this, Guarded([this] { BtnPasteClick(); }));
    connect(btnImport, &QPushButton::clicked, this, Guarded([this] { BtnImportClick(); }));
    connect(btnExport, &QPushButton::clicked, this, Guarded([this] { BtnExportClick(); }));
    connect(btnSave, &QPushButton::clicked, this, Guarded([this] { BtnSaveClick(); }));
    connect(FBtnUse, &QPushButton::clicked, this, Guarded([this] { BtnUseClick(); }));
    connect(FBtnNoTable, &QPushButton::clicked, this, Guarded([this] { BtnNoTableClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so
    // FillTables can rebuild the list without reloading the grid over the rows shown. Entry 0 is
    // the "new table" line, whose text must not be looked up as a table's name.
    connect(FCmbTable, &QComboBox::activated, this,
            [this](int index) { Guarded([this, index] { ShowTable(index <= 0 ? QString() : FCmbTable->itemText(index)); })(); });

    // An answer file that cannot be loaded counts as one without a table.
    const QString attached = FRequest.AnswerFile.isEmpty() ? QString() : [this] {
        TFileContent file(FRequest.AnswerFile);
        return file.Load() ? ReadScoreTableKey(file.Content()) : QString();
    }();
    FillTables(attached);
    // The answer file may name a table that is not in the folder. The window then starts on an
    // empty new table, which agrees with FillTables falling back to entry 0.
    ShowTable(ScoreTableNames(FRequest.Folder).contains(attached) ? attached : QString());
    ShowAttached();
    AdaptToScreenDpi(this, 96);
    // At least 52 "M" widths by 30 text lines in the window's own font, or the layout's wish where
    // that is larger.
    resize(sizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 52, fontMetrics().height() * 30)));
}

TFrmScoreTable::~TFrmScoreTable() = default;

// Rebuilds the list from the folder and selects the given name again, since clearing loses the
// selection. A name that is not found gives -1, which qMax turns into 0, the "new table" entry.
void TFrmScoreTable::FillTables(const QString &current)
{
    FCmbTable->clear();
    FCmbTable->addItem(tr("（新しい表）"));
    FCmbTable->addItems(ScoreTableNames(FRequest.Folder));
    const int index = current.isEmpty() ? 0 : FCmbTable->findText(current);
    FCmbTable->setCurrentIndex(qMax(0, index));
}

void TFrmScoreTable::ShowTable(const QString &name)
{
    // Cleared first, so that a message about the table shown before does not stay beside this one.
    ShowProblem(QString());
    FEdtName->setText(name);
    if (name.isEmpty()) {
        SetRows({});
        return;
    }
    const TScoreTableRead read = ReadScoreTable(FRequest.Folder, name);
    if (!read.Table) {
        // A table that cannot be read is shown as far as its rows go, so that it can be put right.
        const std::optional<QString> text = ReadScoreText(ScoreTablePath(FRequest.Folder, name));
        // If not even the text can be read, the grid is left empty and only the problem is shown.
        SetRows(text ? ParseScoreCsv(*text).Bands : QList<TScoreBand>());
        ShowProblem(read.Problem);
        return;
    }
    SetRows(read.Table->Bands);
}

// Setting the row count first drops surplus rows and makes room for new ones. The grid owns the
// items it is given and deletes those they replace.
void TFrmScoreTable::SetRows(const QList<TScoreBand> &bands)
{
    FTblBands->setRowCount(int(bands.size()));
    for (int row = 0; row < bands.size(); ++row) {
        const TScoreBand &b = bands[row];
        const QStringList cells = {b.Section == TScoreSection::Listening ? QStringLiteral("L") : QStringLiteral("R"),
                                   QString::number(b.LowCount), QString::number(b.HighCount), QString::number(b.LowScore),
                                   QString::number(b.HighScore)};
        for (int col = 0; col < ColumnCount; ++col)
            FTblBands->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
}

// Reads the cells back as text and leaves the judging to ParseScoreRows. Blank rows are passed on,
// not skipped, so that a place in the list is also a place in the grid.
TScoreParse TFrmScoreTable::Rows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < FTblBands->rowCount(); ++row) {
        QStringList fields;
        for (int col = 0; col < ColumnCount; ++col) {
            const QTableWidgetItem *item = FTblBands->item(row, col);
            // A row added by hand has no items until its cells are filled, so a missing item is
            // read as empty text.
            fields << (item ? item->text().trimmed() : QString());
        }
        rows << fields;
    }
    return ParseScoreRows(rows);
}

void TFrmScoreTable::ShowProblem(const QString &text)
{
    FLblProblem->setText(text);
    FLblProblem->setVisible(!text.isEmpty());
}

// Reads the name from the answer file each time, so the label tells what is stored there and not
// what the grid shows. Without an answer file the label and both buttons are hidden, and the
// window only edits tables.
void TFrmScoreTable::ShowAttached()
{
    const bool file = !FRequest.AnswerFile.isEmpty();
    FBtnUse->setVisible(file);
    FBtnNoTable->setVisible(file);
    FLblAttached->setVisible(file);
    if (!file)
        return;
    TFileContent content(FRequest.AnswerFile);
    const QString name = content.Load() ? ReadScoreTableKey(content.Content()) : QString();
    // Both texts go into one arg call: with chained calls, a title containing "%2" would itself be
    // taken for a place to fill.
    FLblAttached->setText(name.isEmpty()
                              ? tr("「%1」はスコア表を使っていません。").arg(ExtractTitle(FRequest.AnswerFile))
                              : tr("「%1」はスコア表「%2」を使っています。").arg(ExtractTitle(FRequest.AnswerFile), name));
    FBtnNoTable->setEnabled(!name.isEmpty());
}

void TFrmScoreTable::BtnAddRowClick()
{
    // The count before inserting is the new row's index: with three rows, numbered 0 to 2, the new
    // one is row 3.
    const int row = FTblBands->rowCount();
    FTblBands->insertRow(row);
    FTblBands->setCurrentCell(row, 0);
}

void TFrmScoreTable::BtnDeleteRowClick()
{
    const int row = FTblBands->currentRow();
    // With no current cell the row is -1 and nothing is removed.
    if (row >= 0)
        FTblBands->removeRow(row);
}

// Text that cannot be parsed is refused in a message box and the grid keeps its rows. Rows that
// parse but break the table's rules are still taken, with the problem shown below, so that they
// can be corrected before saving.
void TFrmScoreTable::TakeText(const QString &text)
{
    const TScoreParse parse = ParseScoreCsv(text);
    if (!parse.Problem.Ok()) {
        MessageDlg(parse.Problem.Text, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    SetRows(parse.Bands);
    const TScoreTableProblem problem = TScoreTable::Check(parse.Bands);
    ShowProblem(problem.Text);
}

void TFrmScoreTable::BtnPasteClick()
{
    TakeText(QGuiApplication::clipboard()->text());
}

void TFrmScoreTable::BtnImportClick()
{
    TOpenDialog dialog;
    dialog.DefaultExt = QStringLiteral("csv");
    dialog.Filter = QStringLiteral("CSV files (*.csv)|*.csv");
    dialog.InitialDir = FRequest.Folder;
    if (!dialog.Execute(this))
        return;
    const std::optional<QString> text = ReadScoreText(dialog.FileName);
    if (!text) {
        MessageDlg(tr("「%1」を CSV として読み込めません（64 KB までの UTF-8 のテキストを読み込めます）。")
                       .arg(ExtractFileName(dialog.FileName)),
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    // A name already entered is kept. Otherwise the file's name without its last extension is
    // proposed, so "Book.1.csv" gives "Book.1", cut to the length the field allows.
    if (FEdtName->text().trimmed().isEmpty())
        FEdtName->setText(QFileInfo(dialog.FileName).completeBaseName().left(TScoreTable::MaxNameLength));
    TakeText(*text);
}

void TFrmScoreTable::BtnExportClick()
{
    // The rows must parse, but TScoreTable::Check is not run here, so an unfinished table can be
    // exported too.
    const TScoreParse parse = Rows();
    if (!parse.Problem.Ok()) {
        ShowProblem(parse.Problem.Text);
        return;
    }
    TSaveDialog dialog;
    dialog.DefaultExt = QStringLiteral("csv");
    dialog.Filter = QStringLiteral("CSV files (*.csv)|*.csv");
    dialog.InitialDir = FRequest.Folder;
    const QString name = FEdtName->text().trimmed();
    dialog.FileName = QDir(FRequest.Folder).filePath((name.isEmpty() ? tr("スコア表") : name) + QStringLiteral(".csv"));
    if (!dialog.Execute(this))
        return;
    ReplaceFileContents(dialog.FileName, ScoreTableCsv(parse.Bands));
}

// Name, cells and the table's rules are checked in that order, and nothing is written until all
// three pass.
bool TFrmScoreTable::BtnSaveClick()
{
    const QString name = FEdtName->text();
    if (const QString problem = ScoreTableNameProblem(name); !problem.isEmpty()) {
        ShowProblem(problem);
        return false;
    }
    TScoreParse parse = Rows();
    // Checked only when the cells parsed, since the result would otherwise replace the parse
    // problem.
    if (parse.Problem.Ok())
        parse.Problem = TScoreTable::Check(parse.Bands);
    if (!parse.Problem.Ok()) {
        ShowProblem(parse.Problem.Text);
        // The problem counts rows from 1 and the grid from 0, so problem row 3 selects grid row 2.
        // A number outside the grid moves nothing.
        if (parse.Problem.Row >= 1 && parse.Problem.Row <= FTblBands->rowCount())
            FTblBands->setCurrentCell(parse.Problem.Row - 1, 0);
        return false;
    }
    SaveScoreTable(FRequest.Folder, TScoreTable{name, parse.Bands});
    ShowProblem(QString());
    // Brings a new name into the list and selects it; the grid already shows the saved rows.
    FillTables(name);
    return true;
}

void TFrmScoreTable::BtnUseClick()
{
    // Saving comes first, so that the answer file is not made to name a table that was refused.
    if (!BtnSaveClick())
        return;
    if (!SaveScoreTableKey(FRequest.AnswerFile, FEdtName->text())) {
        MessageDlg(TFrmInfo::MissingFileText(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    // Set only after the key was written, since the caller takes it as the sign that the answer
    // file changed.
    FFileChanged = true;
    ShowAttached();
}

void TFrmScoreTable::BtnNoTableClick()
{
    // An empty name puts the table aside for this answer file only; the table itself stays in the
    // folder.
    if (!SaveScoreTableKey(FRequest.AnswerFile, QString())) {
        MessageDlg(TFrmInfo::MissingFileText(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    FFileChanged = true;
    ShowAttached();
}

bool EditScoreTables(QWidget *parent, const TScoreTableRequest &request)
{
    TFrmScoreTable form(request, parent);
    form.exec();
    // The flag holds however the window was closed, because each choice is written at once and not
    // on closing.
    return form.FileChanged();
}
