#pragma once

// The answer sheet: one part page of the practice test at a time, up to 40 questions in four
// panels of ten rows, each row a number label, the choice cells and a mark label.
//
// In answering mode the user picks a response per question (an aqua cell) and may flag a
// question as uncertain ("？" beside it). In scoring mode the user enters the key (a fuchsia
// cell); each question is graded at once against the stored response ("○", "×") and the
// result panel keeps the page's tally, the two halves of Part 7 (pages 7 and 8) counted
// together. The page's responses, flags and keys, the grading and the tally belong to
// TPageScoring (model/PageScoring.h); the sheet shows what it says and saves the strings it
// builds. A page is read from the answer file through the sheet's own record of it when it is
// shown, and written only when it was changed: on leaving it, and once when the sheet closes.
// The main window hands over the file and its format, the page to open on and the mode
// (TSheetRequest) and reads the page last shown (CurrentPart) when the sheet has closed. The
// format gives each page its questions, numbers, choices, caption and colour.

#include "model/FrmInfo.h"
#include "model/PageScoring.h"
#include "model/TestFormat.h"
#include "platform/widgets/Form.h"
#include "player/PlayerPanel.h"
#include "sheet/SheetAccessible.h"
#include "sheet/SheetCursor.h"
#include "sheet/SheetGrid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <QString>

namespace Ui {
class TFrmInput;
}
class QLabel;
class QPushButton;
class TOpenMark;
class TSheetClock;
class TSheetPlayer;

// What the sheet is opened with.
struct TSheetRequest {
    QString FileName;                                    // the selected answer file
    const TTestFormat *Format = &TTestFormat::Classic(); // the split of questions it follows
    TPartPage Part = FirstPage;                          // the page to open on
    bool AnswerMode = false;                             // answering; otherwise scoring
    bool SmallFonts = false;                             // the screen's fonts are the small ones
    int Question = 0;                                    // where the cursor starts; 0: the first open one
    bool PlayQuestion = false;                           // plays the recording's track of Question from its start
    TRecordingPicker PickRecording = {};                 // asks for the recording's tracks; empty: not offered
    bool Retry = false; // answering the file's retry (model/Retry.h) instead of the first attempt
};

class TFrmInput : public TForm, public TAccessibleSheet {
    Q_OBJECT
public:
    explicit TFrmInput(const TSheetRequest &request, QWidget *parent = nullptr);
    ~TFrmInput() override;

    // The page shown; after the sheet has closed, the page it was left on.
    TPartPage CurrentPart() const { return FCurrentPart; }
    bool IsAnswerMode() const override { return FAnswerMode; }
    // Answering the file's retry: only its questions take a mark, the first answers, flags and
    // keys are not shown, no time is kept, and each page's retry answers go to the retry's key.
    bool IsRetryMode() const { return FRetryMode; }
    // The file the sheet works on: the one it was opened on, unless a save followed it to the
    // name another copy gave it, or to a new file when another copy deleted it.
    const QString &FileName() const { return FInfo.FileName(); }

    // The keyboard's cursor: the question (its position on the page, from 1) that the keys
    // mark, flag and clear (TSheetCursor).
    int CursorPosition() const override { return FCursor->Position(); }
    void MoveCursor(int position) override { FCursor->MoveTo(position); }
    bool CursorHasAccessibleFocus() const override { return FCursor->HasAccessibleFocus(); }
    QWidget *CursorNumberLabel() const override { return FCursor->NumberLabel(); }

    // What assistive technology reads and does, by position on the page (and choice, 1 to 4).
    bool IsQuestionShown(int position) const override { return position >= 1 && position <= FQuestionCount; }
    QString QuestionStatus(int position) const override;
    QString ChoiceName(int position, int choice) const override;
    bool ChoiceChecked(int position, int choice) const override;
    void PressChoice(int position, int choice) override;
    void PressQuestion(int position) override;

    // The page's model: what the sheet shows of the page, and what leaving it saves.
    const TPageScoring &Scoring() const { return FPage; }
    // The page changed since it was shown; leaving it then saves it.
    bool Modified() const { return FModified; }
    // The page was shown with questions left open (the offer of the next part depends on it).
    bool IncompleteAtLoad() const { return FIncompleteAtLoad; }

    void ShowPart();
    // Shows that page instead.
    void ShowPart(TPartPage page);

    // Handlers, public so that tests can drive them as the toolkit would. Each may throw
    // (a refused write), which ends the command; the event that called it shows the error.
    // A click on a choice cell, or on a question's number, at a position on the page (from 1).
    void Lbl011Click(int position, int choice);
    void LblNo01Click(int position);
    void BtnClearClick(QObject *sender);
    void BtnPrevClick(QObject *sender);
    void BtnCloseClick(QObject *sender);
    void FormCloseQuery(QObject *sender, bool &canClose);
    void FormKeyDown(QObject *sender, int key, Qt::KeyboardModifiers shift);

    // Answering.
    void OfferNextPart(std::uint16_t count);
    // Saves the page when it changed; false when nothing was written and the user stays on it.
    bool SavePart();
    // Scoring.
    void UpdateTally();
    // A key pasted as text (model/KeyPaste.h) fills the keys from the cursor's question on,
    // once the user has confirmed which question gets which key; then one save per page. Ctrl+V
    // and the sheet's context menu paste the clipboard's text (SheetPaste.cpp).
    void PasteKey(const QString &text);

protected:
    // Esc does nothing here: only "End" and the close box end the sheet, both saving first.
    bool CloseQuery() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(const TSheetRequest &request);
    void SetUpKeyPaste();
    void FindQuestionControls();
    void ConnectHandlers();
    void SetNavigationEnabled(QPushButton *button, bool enabled);
    void SetNumberCaption(int position, const QString &text);
    // Colours the question's cells and sets its mark as the model has them.
    void ShowQuestion(int position);
    // Marks a choice for the question as a click does, then moves the cursor to the next one.
    void MarkChoice(int position, int choice);
    // Takes the question's response (answering) or key (scoring) back to none.
    void WithdrawChoice(int position);
    // Flags the question or takes its flag off (answering only); false when nothing changed.
    bool ToggleFlag(int position);
    void ShowTitle();
    // Retry mode: the question at the page's position is one of the retry's.
    bool Retried(int position) const;
    // The next (step 1) or previous (-1) page with a retried question; 0 when none.
    TPartPage RetryPage(int step) const;
    int FirstRetryOpen() const;
    void ShowRetryNote();
    // The page's response or key there changed: the row, the counts and the tally follow.
    void ChoiceChanged(int position);
    void AfterQuestionChanged(int position);

    std::unique_ptr<Ui::TFrmInput> ui;
    // The page shown.
    bool FModified = false;
    bool FIncompleteAtLoad = false;
    std::uint16_t FChoiceCount = 4;
    std::uint16_t FQuestionCount = 0;
    // Responses given, and questions counted in the tally shown (both halves of the last part).
    std::uint16_t FAnsweredCount = 0;
    std::uint16_t FGradedCount = 0;
    TFrmInfo FInfo;
    std::unique_ptr<TOpenMark> FOpenMark; // the file is open here, for other copies to see
    TPartPage FCurrentPart;
    bool FAnswerMode;
    bool FSmallFonts;
    TPageScoring FPage;
    TQuestionRows FRows{};                            // by position 1 to 40
    std::array<QWidget *, SheetPanels + 1> FPanels{}; // by panel 1 to 4
    TSheetCursor *FCursor = nullptr;
    int FRequestedQuestion = 0;    // the cursor's place on the first page shown, then 0
    TSheetClock *FClock = nullptr; // answering only
    TSheetPlayer *FPlayer = nullptr;
    bool FRetryMode = false;
    QLabel *FRetryNote = nullptr; // retry mode: what the sheet is doing, in the tally's place
};
