#pragma once

// The main window: the hub of the program, open for the whole run.
//
// It lists the answer files of the program folder newest first and keeps the state every
// other window reads through the global FrmMain: FFileName (the selected answer file),
// FCurrentPart and FAnswerMode (which page the answer sheet shows, and whether to answer
// or to score), FSmallFonts. It owns the answer record FrmInfo, through which every window
// reaches the answer file one item at a time. The naming dialog, the answer sheet, the
// results window and the about box are created on demand, shown modally over this window
// and freed as soon as they close; the naming dialog hands back its path in FNewFileName,
// the answer sheet leaves its last page in FCurrentPart.

#include "model/TestLayout.h"
#include "platform/StringGrid.h"

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace Ui {
class TFrmMain;
}
class QLabel;
class QPushButton;

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    std::uint16_t FSelectedRow = 0;
    bool FAnswerMode = false;
    bool FSmallFonts = false;
    TPartPage FCurrentPart = 1;
    QString FFileName;

    void RefreshFileList();
    void SelectFileRow(std::uint16_t row);
    bool CheckFileSelected();

    // Handlers, public so that tests and the platform can drive them as the toolkit would.
    void GrdDispSelectCell(int col, int row, bool *canSelect);
    void GrdDispClick();
    void GrdDispDrawCell(int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas);
    void BtnStartLClick(QObject *sender);
    void BtnEndClick();
    void MnuExitClick();
    void MnuHelpClick();
    // The file commands.
    void BtnNewRegisterClick(QObject *sender);
    void BtnDeleteClick();
    void BtnFolderClick();
    // The Help menu.
    void MnuOnLineHelpClick();
    void MnuVersionClick();
    // The score menu.
    void MnuHistoryClick();
    void MnuExportCsvClick();

    TStringGrid *GrdDisp() const;
    QLabel *PnlFileName() const;
    QLabel *LblNotice() const;

private:
    void FormCreate();
    void FormDestroy();
    // The list entries (20-character time stamp + name), sorted as the list shows them reversed.
    static QStringList ScanAnswerFiles(const QString &folder);

    std::unique_ptr<Ui::TFrmMain> ui;
};

extern TFrmMain *FrmMain;
