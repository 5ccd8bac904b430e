#pragma once

// The overall results window: the selected answer file's result by Part (Parts 1 to 7, the
// two halves of Part 7 together) and by section (Listening, Reading, Total).
//
// Everything is counted once, while the window is created, from the answer and key strings
// of all eight part pages (sixteen loads through the answer record); the window never
// refreshes and writes nothing. The two grids hold the whole result as cell text, and the
// print-out reads them back from there. The main window creates the window, fits it to the
// screen, shows it modally and frees it.

#include "platform/StringGrid.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TFrmResult;
}
class QLabel;
class QPushButton;

class TFrmResult : public QDialog {
    Q_OBJECT
public:
    explicit TFrmResult(QWidget *parent = nullptr);
    ~TFrmResult() override;

    // Handlers, public so that tests can drive them as the toolkit would.
    void GrdSectionDrawCell(TStringGrid *sender, int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas);
    void BtnPrintClick();
    void BtnPrnSetClick();
    void BtnCloseClick();

    QPushButton *BtnClose() const;
    QLabel *LblFName() const;
    QLabel *LblSection() const;
    TStringGrid *GrdSection() const;
    TStringGrid *GrdTotal() const;
    QLabel *LblTotal() const;
    QPushButton *BtnPrint() const;
    QPushButton *BtnPrnSet() const;

protected:
    // Esc and the title bar's close box act as a click on "終了", the window's cancel button.
    void reject() override;
    // Enter clicks the focused button, as it did in the original toolkit; elsewhere it does nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void TallyResults();

    std::unique_ptr<Ui::TFrmResult> ui;
};

// The results window while it is open.
extern TFrmResult *FrmResult;
