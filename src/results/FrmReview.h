#pragma once

// The review list of one answer file ("見直し"): by part, the questions answered wrongly, the
// flagged ones that were right, wrong or not yet keyed, and the unanswered ones, each group with
// its count and its numbers written compactly, and each question below its group. Double-clicking
// a question (or Enter on it) opens the answer sheet on its page with the cursor on it: answering
// for an unanswered question, scoring otherwise; the list is read again when the sheet closes.
// It can be printed and copied as text. Opened from the main window and from the results window,
// over the file and split handed over (TReviewRequest); the sheet is opened by whoever opened
// the list, through the request's OpenQuestion, so that the list knows nothing of the sheet. A
// Listening question whose track the file's recording maps offers that track (the play button,
// Ctrl+P, the row's menu), played on the sheet through the request's PlayQuestion.

#include "model/Recording.h"
#include "model/Review.h"
#include "model/ScoreTable.h"
#include "model/TestFormat.h"
#include "platform/widgets/Form.h"
#include "results/FrmRetry.h"

#include <functional>
#include <memory>
#include <optional>
#include <QString>

namespace Ui {
class TFrmReview;
}
class QTreeWidgetItem;

// Opens the answer sheet of the reviewed file modally over the window given, on that page with
// the cursor on that question (from 1), answering or scoring; returns once the sheet has closed.
using TQuestionOpener = std::function<void(QWidget *over, TPartPage page, int question, bool answerMode)>;

// Opens the answer sheet of the reviewed file modally over the window given, on that page with
// the cursor on that question (from 1), and plays the recording's track of that question from
// its start; returns once the sheet has closed.
using TQuestionPlayer = std::function<void(QWidget *over, TPartPage page, int question)>;

struct TReviewRequest {
    QString FileName;
    const TTestFormat *Format = &TTestFormat::Classic();
    bool SmallFonts = false;
    // Without one, a question opens nothing.
    TQuestionOpener OpenQuestion = {};
    // Without one, no question offers its recording.
    TQuestionPlayer PlayQuestion = {};
    // Without one, the retry's dialog opens no sheet.
    TRetryOpener OpenRetry = {};
};

class TFrmReview : public TForm {
    Q_OBJECT
public:
    explicit TFrmReview(const TReviewRequest &request, QWidget *parent = nullptr);
    ~TFrmReview() override;

    const TFileReview &Review() const { return FReview; }
    // Sizes the list's columns to their texts in the window's present fonts.
    void FitColumns();
    // The review as the clipboard gets it.
    QString Text() const;

    // Handlers, public so that tests can drive them as the toolkit would.
    void BtnPrintClick();
    void BtnCopyClick();
    void OpenQuestion(QTreeWidgetItem *item);
    // Plays the question's track: only a Listening question whose track is mapped offers it.
    bool CanPlay(const QTreeWidgetItem *item) const;
    void PlayQuestion(QTreeWidgetItem *item);
    void BtnPlayClick();
    void BtnRetryClick();

private:
    // The title line: "【タイトル】 " and the file's title, whole.
    QString TitleText() const;
    void LoadReview();
    void ShowReview();
    void ShowPlayable();

    std::unique_ptr<Ui::TFrmReview> ui;
    TReviewRequest FRequest;
    TFileReview FReview;
    std::optional<TRecording> FRecording;
    std::optional<TRetryTally> FRetryTally;
    // The heading's estimated score (model/ScoreTable.h), under the title.
    TScoreEstimate FEstimate;
    class QLabel *FLblEstimate = nullptr;
};

// Sizes the review window for the screen's resolution and centres it.
void FitReviewToScreen(TFrmReview &form);
// Opens the review of that file modally over parent, fitted to the screen.
void ShowReview(const TReviewRequest &request, QWidget *parent);
