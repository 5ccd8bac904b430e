#pragma once

// The overall results window: the selected answer file's result by Part (Parts 1 to 7, the
// two halves of Part 7 together) and by section (Listening, Reading, Total), with the split of
// questions the file follows and each part's number of questions in it.
//
// Everything is counted while the window is created, from the answer and key strings of all
// eight part pages, read in one go from the file, and again after the review list ("見直し",
// which may open the sheet) has closed; the window itself writes nothing. The grids show the
// tally, and the print-out is drawn from the same tally (model/ResultTable.h). The main window
// hands over the selected file, its split, the screen's font class and what opens the sheet from
// the review list (TResultRequest), fits the window to the screen, shows it modally and frees it. A file holding times shows them
// under the tables (results/ResultTimes.h), in a window taller by that line (DesignHeight).

#include "model/PracticeClock.h"
#include "model/ResultTally.h"
#include "model/ScoreTable.h"
#include "model/TestFormat.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/StringGrid.h"
#include "results/FrmRetry.h"
#include "results/FrmReview.h"
#include "results/ResultEstimate.h"

#include <memory>
#include <QList>
#include <QString>

namespace Ui {
class TFrmResult;
}
class QLabel;
class QPushButton;
class QTableWidget;

// What the results window is opened with.
struct TResultRequest {
    QString FileName;                                    // the selected answer file, as the answer record has it
    const TTestFormat *Format = &TTestFormat::Classic(); // the split of questions it follows
    bool SmallFonts = false;                             // the screen's fonts are the small ones
    TQuestionOpener OpenQuestion = {};                   // for the review list
    TQuestionPlayer PlayQuestion = {};                   // for the review list
    TRetryOpener OpenRetry = {};                         // for the retry's dialog
};

class TFrmResult : public TForm {
    Q_OBJECT
public:
    explicit TFrmResult(const TResultRequest &request, QWidget *parent = nullptr);
    ~TFrmResult() override;

    // The answer file the results are of, and its split of questions.
    const QString &FileName() const { return FFileName; }
    const TTestFormat &Format() const { return *FFormat; }
    // The split as the window and the print-out state it.
    static QString FormatText(const TTestFormat &format);

    // Handlers, public so that tests can drive them as the toolkit would.
    void GrdSectionDrawCell(TStringGrid *sender, int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas);
    void BtnPrintClick();
    void BtnPrnSetClick();
    void BtnReviewClick();
    void BtnRetryClick();
    void BtnCloseClick();
    // Opens the score tables (model/ScoreTable.h) for the file, and shows its estimate again.
    void BtnScoreTableClick();
    // The estimated score's ranges as shown and printed.
    const TScoreEstimate &Estimate() const { return FEstimate; }

    // The file's times, and their two lines (none when the file holds no time).
    const TTimeTally &Times() const { return FTimes; }
    // The window's height on a 1024-pixel screen, as FitFormToScreen takes it.
    int DesignHeight() const;

private:
    void FormCreate(bool smallFonts);
    void TallyResults();

    std::unique_ptr<Ui::TFrmResult> ui;
    QString FFileName;
    const TTestFormat *FFormat = &TTestFormat::Classic();
    bool FSmallFonts = false;
    TQuestionOpener FOpenQuestion;
    TQuestionPlayer FPlayQuestion;
    TResultTally FTally;
    TTimeTally FTimes;
    QList<QLabel *> FLblTimes;
    TRetryOpener FOpenRetry;
    // The file's retry (model/Retry.h): its figures, and their table, made once the file has one.
    std::optional<TRetryTally> FRetryTally;
    QTableWidget *FGrdRetry = nullptr;
    TEstimateBlock FEstimateBlock;
    TScoreEstimate FEstimate;
};
