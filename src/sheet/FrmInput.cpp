#include "sheet/FrmInput.h"

#include "model/PageScoring.h"
#include "model/Review.h"
#include "platform/core/Format.h"
#include "platform/core/OpenMark.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ClickLabel.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"
#include "sheet/SheetAccessible.h"
#include "sheet/SheetClock.h"
#include "sheet/SheetCursor.h"
#include "sheet/SheetPlayer.h"
#include "sheet/SheetSave.h"
#include "ui_FrmInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace {

// A label whose width follows its text, as the layout's auto-sized labels do.
void SetAutoSizedText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->resize(text.isEmpty() ? 0 : label->fontMetrics().horizontalAdvance(text), label->height());
}

// QLabel::clear() repaints even a label that is empty already, as most marks are.
void ClearMark(QLabel *mark)
{
    if (!mark->text().isEmpty())
        mark->clear();
}

} // namespace

TFrmInput::TFrmInput(const TSheetRequest &request, QWidget *parent)
    : TForm(parent), ui(std::make_unique<Ui::TFrmInput>()), FInfo(request.FileName, *request.Format, MessageDlg),
      FCurrentPart(request.Part), FAnswerMode(request.AnswerMode || request.Retry), FSmallFonts(request.SmallFonts),
      FRetryMode(request.Retry)
{
    // Before any control exists: with a screen reader running, a label is given its accessible
    // interface as soon as its text is set, and keeps the first one it gets.
    InstallSheetAccessibility();
    ui->setupUi(this);
    BuildQuestionGrid({ui->PnlPart1, ui->PnlPart2, ui->PnlPart3, ui->PnlPart4});
    PrepareForm(this);
    FindQuestionControls();
    FCursor =
        new TSheetCursor(this, FRows,
                         {[this](int position, int choice) { MarkChoice(position, choice); },
                          [this](int position) { WithdrawChoice(position); }, [this](int position) { ToggleFlag(position); }});
    ConnectHandlers();
    FRequestedQuestion = request.Question;
    // The cursor's keys reach it whatever button holds the focus.
    for (QPushButton *button : {ui->BtnClose, ui->BtnClear, ui->BtnPrev, ui->BtnNext})
        FCursor->Watch(button);
    // The first button in tab order holds the focus at opening; labels never take it.
    ui->BtnClose->setFocus();
    FormCreate(request);
    CentreOnScreen(this);
    // The request's question is a place on the page; the recording maps question numbers.
    if (request.PlayQuestion && request.Question >= 1)
        FPlayer->PlayQuestion(FInfo.Format().QuestionOffset(FCurrentPart) + request.Question);
}

TFrmInput::~TFrmInput() = default;

void TFrmInput::FindQuestionControls()
{
    for (int panel = 1; panel <= SheetPanels; ++panel)
        FPanels[panel] = FindComponent(this, PanelName(panel));
    FRows = FindQuestionRows(this);
}

void TFrmInput::ConnectHandlers()
{
    // Each cell and number says which question (and choice) it is when it is connected; the
    // part's caption and the "№" captions take a click and do nothing.
    for (int q = 1; q <= SheetPositions; ++q) {
        for (int choice = 1; choice <= SheetMaxChoices; ++choice)
            connect(FRows[q].Cells[choice], &TClickLabel::clicked, this, Guarded([this, q, choice] { Lbl011Click(q, choice); }));
        connect(FRows[q].Number, &TClickLabel::clicked, this, Guarded([this, q] { LblNo01Click(q); }));
    }
    connect(ui->BtnClose, &QPushButton::clicked, this, Guarded([this] { BtnCloseClick(ui->BtnClose); }));
    connect(ui->BtnClear, &QPushButton::clicked, this, Guarded([this] { BtnClearClick(ui->BtnClear); }));
    connect(ui->BtnPrev, &QPushButton::clicked, this, Guarded([this] { BtnPrevClick(ui->BtnPrev); }));
    connect(ui->BtnNext, &QPushButton::clicked, this, Guarded([this] { BtnPrevClick(ui->BtnNext); }));
}

void TFrmInput::ShowTitle()
{
    if (FRetryMode)
        ui->LblFName->setText(tr("【解き直し】 %1").arg(ExtractTitle(FInfo.FileName())));
    else
        ui->LblFName->setText(tr("【タイトル】 %1").arg(ExtractTitle(FInfo.FileName())));
}

void TFrmInput::FormCreate(const TSheetRequest &request)
{
    ShowTitle();
    // Two copies of the program on one file lose nothing (each save checks what the other wrote),
    // but the user should know before answering twice.
    FOpenMark = std::make_unique<TOpenMark>(FInfo.FileName());
    if (FOpenMark->OpenElsewhere())
        MessageDlg(tr("「%1」は、別に起動した KVIZO PRACTICE Ⅱ でも開かれています。\n"
                      "同じ PART を両方で変更したときは、保存するときにどちらを残すか確認します。")
                       .arg(ExtractTitle(FInfo.FileName())),
                   TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    if (FRetryMode) {
        // No clock: the times are the first attempt's. The note takes the tally's place.
        ui->PnlResult->hide();
        ui->BtnClear->hide();
        setWindowTitle(tr("解き直し画面"));
        FRetryNote = new QLabel(this);
        FRetryNote->setObjectName(QStringLiteral("LblRetry"));
        FRetryNote->setGeometry(ui->PnlResult->geometry());
        FRetryNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        FRetryNote->setIndent(4);
        FRetryNote->setFrameShape(QFrame::Box);
        QFont bold = FRetryNote->font();
        bold.setBold(true);
        FRetryNote->setFont(bold);
        SetBackgroundColor(FRetryNote, clInfoBk);
        FRetryNote->show();
    } else if (FAnswerMode) {
        ui->PnlResult->hide();
        // The clock takes the tally's place, which answering leaves empty.
        FClock = new TSheetClock(FInfo, this);
        FClock->Place(ui->PnlResult->geometry());
    } else {
        setWindowTitle(tr("採点画面"));
        SetUpKeyPaste();
    }
    FPlayer = new TSheetPlayer(*this, FInfo, FClock, request.PickRecording);
    ShowPart();
}

void TFrmInput::SetNavigationEnabled(QPushButton *button, bool enabled)
{
    // Qt would pass the focus of a button being disabled on to the next button; the sheet
    // takes it itself, so that F6 to F8 work from then on.
    const bool takeFocus = !enabled && focusWidget() == button;
    button->setEnabled(enabled);
    if (takeFocus)
        setFocus();
}

void TFrmInput::SetNumberCaption(int position, const QString &text)
{
    // Sized and placed in one step: a resize followed by a move would invalidate the area twice.
    TClickLabel *label = FRows[position].Number;
    label->setText(text);
    const int width = text.isEmpty() ? 0 : label->fontMetrics().horizontalAdvance(text);
    label->setGeometry(FRows[position].NumberRight - width, label->y(), width, label->height());
}

void TFrmInput::ShowQuestion(int position)
{
    const TQuestionRow &row = FRows[position];
    for (int choice = 1; choice <= FChoiceCount; ++choice) {
        const TCellState state = FPage.Cell(position, choice);
        // A question the retry leaves out takes no mark and shows none.
        if (FRetryMode && !Retried(position))
            SetBackgroundColor(row.Cells[choice], clBtnFace);
        else
            SetBackgroundColor(row.Cells[choice],
                               state == TCellState::Key ? clFuchsia : (state == TCellState::Response ? clAqua : clWhite));
    }
    const QString mark = MarkText(FPage.Mark(position));
    if (mark.isEmpty())
        ClearMark(row.Mark);
    else
        row.Mark->setText(mark);
}

void TFrmInput::AfterQuestionChanged(int position)
{
    ShowQuestion(position);
    NotifyQuestionChanged(FRows[position].Number);
    for (int choice = 1; choice <= FChoiceCount; ++choice)
        NotifyChoiceChecked(FRows[position].Cells[choice]);
}

void TFrmInput::ShowPart()
{
    const TPartPage p = FCurrentPart;
    const TTestFormat &format = FInfo.Format();
    ui->LblPart->setText(QLatin1String("Part") + format.Caption(p));
    SetBackgroundColor(ui->LblPart, PartColor(p));
    FQuestionCount = static_cast<std::uint16_t>(format.QuestionCount(p));
    const int numberingOffset = format.QuestionOffset(p);
    // The retry as the file has it now: the pages it leads to and the answers shown.
    if (FRetryMode)
        FInfo.Load();
    SetNavigationEnabled(ui->BtnPrev, FRetryMode ? RetryPage(-1) != 0 : p != FirstPage);
    SetNavigationEnabled(ui->BtnNext, FRetryMode ? RetryPage(1) != 0 : p != LastPage);
    FChoiceCount = static_cast<std::uint16_t>(format.ChoiceCount(p));
    FCursor->PageShown(FQuestionCount, FChoiceCount);
    FModified = false;

    // The page's strings are read first, so that every cell and mark is set once, straight to
    // what it shows: setting a cell white and then to its colour repaints it twice.
    const bool scoring = !FAnswerMode;
    QString answers;
    QString checks;
    QString keys;
    if (FRetryMode) {
        // The retry's own answers only: the first attempt's are not shown.
        if (FInfo.Retry())
            answers = FInfo.Retry()->PageAnswers(format, p);
    } else {
        FInfo.LoadItem(ikAnswer, p);
        answers = FInfo.GetAnswer(p);
        FInfo.LoadItem(ikCheck, p);
        checks = FInfo.GetCheck(p);
    }
    if (scoring) {
        FInfo.LoadItem(ikCorrect, p);
        keys = FInfo.GetCorrect(p);
    }
    FPage = TPageScoring(format, p, answers, checks, keys);
    FAnsweredCount = static_cast<std::uint16_t>(FPage.AnsweredCount());
    FIncompleteAtLoad = FAnsweredCount < FQuestionCount;

    // The small-fonts layout drew the fourth cell one pixel further left.
    const int fourthShift = FSmallFonts && ScreenWidth() <= 1024 && FChoiceCount == 4 ? 1 : 0;
    for (int panel = 1; panel <= SheetPanels; ++panel) {
        // ⌈n/10⌉ panels, the last with the remaining rows.
        const int rowCount = qMin(SheetRowsPerPanel, FQuestionCount - SheetRowsPerPanel * (panel - 1));
        if (rowCount <= 0) {
            FPanels[panel]->hide();
            continue;
        }
        FPanels[panel]->show();
        for (int r = 1; r <= SheetRowsPerPanel; ++r) {
            const int q = SheetRowsPerPanel * (panel - 1) + r;
            TQuestionRow &row = FRows[q];
            // A row past the page's questions shows no cell at all, the fourth of a
            // three-choice page included.
            for (int choice = 1; choice <= (r <= rowCount ? FChoiceCount : SheetMaxChoices); ++choice)
                row.Cells[choice]->setVisible(r <= rowCount);
            if (r > rowCount) {
                SetNumberCaption(q, QString());
                ClearMark(row.Mark);
                continue;
            }
            SetNumberCaption(q, FormatInt(3, 0, numberingOffset + q));
            TClickLabel *fourth = row.Cells[SheetMaxChoices];
            fourth->setVisible(FChoiceCount == 4);
            fourth->move(row.FourthLeft - fourthShift, fourth->y());
            ShowQuestion(q);
        }
    }

    if (scoring)
        UpdateTally();

    // A new page starts at its first open question, or where the sheet was asked to start.
    const int requested = std::exchange(FRequestedQuestion, 0);
    MoveCursor(requested >= 1 && requested <= FQuestionCount ? requested
                                                             : (FRetryMode ? FirstRetryOpen() : FPage.FirstOpen(scoring)));
    if (FRetryMode)
        ShowRetryNote();
    if (FClock)
        FClock->PageShown(p);
    FPlayer->PageShown(p);
}

void TFrmInput::ShowPart(TPartPage page)
{
    FCurrentPart = page;
    ShowPart();
}

void TFrmInput::Lbl011Click(int position, int choice)
{
    MarkChoice(position, choice);
}

void TFrmInput::MarkChoice(int position, int choice)
{
    if (FRetryMode && !Retried(position))
        return;
    // A click replaces a response or key but never withdraws it.
    const bool changed = FAnswerMode ? FPage.SelectResponse(position, choice) : FPage.SelectKey(position, choice);
    if (changed)
        ChoiceChanged(position);
    // On to the next question before the offer to move on, which may show another page.
    int next = qMin(position + 1, int(FQuestionCount));
    if (FRetryMode) {
        next = position;
        for (int q = position + 1; q <= FQuestionCount; ++q)
            if (Retried(q)) {
                next = q;
                break;
            }
    }
    MoveCursor(next);
    if (changed)
        OfferNextPart(FAnswerMode ? FAnsweredCount : FGradedCount);
}

void TFrmInput::WithdrawChoice(int position)
{
    if (FAnswerMode ? FPage.ClearResponse(position) : FPage.ClearKey(position))
        ChoiceChanged(position);
}

void TFrmInput::ChoiceChanged(int position)
{
    FModified = true;
    AfterQuestionChanged(position);
    if (FRetryMode)
        ShowRetryNote();
    if (FAnswerMode)
        FAnsweredCount = static_cast<std::uint16_t>(FPage.AnsweredCount());
    else
        UpdateTally();
}

QString TFrmInput::QuestionStatus(int position) const
{
    if (!IsQuestionShown(position))
        return QString();
    if (FRetryMode)
        return RetryQuestionStatus(FInfo.Format().QuestionOffset(FCurrentPart) + position, Retried(position),
                                   FPage.Response(position));
    return QuestionStatusText(FInfo.Format().QuestionOffset(FCurrentPart) + position, FPage.Response(position),
                              FPage.Key(position), FPage.Flagged(position), !FAnswerMode);
}

QString TFrmInput::ChoiceName(int position, int choice) const
{
    return tr("問%1 %2", "a question and one of its choices")
        .arg(FInfo.Format().QuestionOffset(FCurrentPart) + position)
        .arg(ChoiceLetter(choice));
}

bool TFrmInput::ChoiceChecked(int position, int choice) const
{
    const QChar digit = QChar(QLatin1Char(char('0' + choice)));
    return (FAnswerMode ? FPage.Response(position) : FPage.Key(position)) == digit;
}

void TFrmInput::PressChoice(int position, int choice)
{
    if (IsQuestionShown(position) && choice >= 1 && choice <= FChoiceCount)
        Guarded([this, position, choice] { MarkChoice(position, choice); })();
}

void TFrmInput::PressQuestion(int position)
{
    if (IsQuestionShown(position))
        Guarded([this, position] { LblNo01Click(position); })();
}

void TFrmInput::LblNo01Click(int position)
{
    if (ToggleFlag(position))
        MoveCursor(position);
}

bool TFrmInput::ToggleFlag(int position)
{
    // Check marks belong to the answers; scoring cannot change them.
    if (!FAnswerMode || FRetryMode || !FPage.ToggleFlag(position))
        return false;
    FModified = true;
    AfterQuestionChanged(position);
    return true;
}

void TFrmInput::OfferNextPart(std::uint16_t count)
{
    // A page that was complete when it was loaded never asks: its user is revising it.
    if (FRetryMode || !ui->BtnNext->isEnabled() || !FIncompleteAtLoad || count != FQuestionCount)
        return;
    const QString text = FCurrentPart == 7 ? tr("入力が全て完了しましたので、(2/2)に移動しますか？")
                                           : tr("入力が全て完了しましたので、次のPARTに移動しますか？");
    if (MessageDlg(text, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == mrYes)
        BtnPrevClick(ui->BtnNext);
}

bool TFrmInput::SavePart()
{
    const TPartPage p = FCurrentPart;
    if (FClock)
        FClock->HandOver(p);
    // An unchanged page leaves the file untouched, but for the time spent on it.
    if (!FModified) {
        if (FClock)
            FClock->SaveTimeAlone(p);
        return true;
    }
    if (FRetryMode) {
        // A retry cleared meanwhile has nowhere to go: the record says so, and the sheet lets the user leave.
        if (FInfo.Retry()) {
            TRetry retry = *FInfo.Retry();
            retry.TakePage(FInfo.Format(), p, FPage.AnswerString());
            FInfo.SetRetry(retry);
            FInfo.SaveRetryPage(p);
        }
        FModified = false;
        return true;
    }
    if (FAnswerMode) {
        FInfo.SetAnswer(p, FPage.AnswerString());
        FInfo.SetCheck(p, FPage.CheckString());
    } else {
        FInfo.SetCorrect(p, FPage.KeyString());
    }
    const QString before = FInfo.FileName();
    // Nothing written (a question closed unanswered, nowhere left to write): the user stays on
    // the page with it as it is.
    if (SaveSheetPage(FInfo, p, FAnswerMode) == TFrmInfo::TSaved::NotSaved)
        return false;
    FModified = false;
    // Saved under the name another copy gave the file, or in a new file: the sheet follows it.
    if (FInfo.FileName() != before) {
        ShowTitle();
        FOpenMark = std::make_unique<TOpenMark>(FInfo.FileName());
    }
    if (FClock)
        FClock->Saved(p);
    return true;
}

void TFrmInput::BtnClearClick(QObject * /*sender*/)
{
    if (MessageDlg(tr("入力内容を全てクリアして、このPARTを最初からやり直しますか？"), TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    // The two halves of Part 7 are one Part to the user: clearing one clears both.
    if (FInfo.ClearPages(FCurrentPart, FAnswerMode))
        ShowPart();
}

void TFrmInput::BtnPrevClick(QObject *sender)
{
    const TTestFormat &format = FInfo.Format();
    const int first = format.QuestionOffset(FCurrentPart) + 1;
    const int last = format.QuestionOffset(FCurrentPart) + format.QuestionCount(FCurrentPart);
    if (!SavePart())
        return;
    if (FRetryMode) {
        if (const TPartPage page = RetryPage(Tag(sender)))
            FCurrentPart = page;
    } else if (FInfo.Format() == format) {
        FCurrentPart = static_cast<TPartPage>(FCurrentPart + Tag(sender));
    } else {
        // The file now follows the other split: on to the page of the question after (or
        // before) this page's, by its number.
        const int number = Tag(sender) > 0 ? qMin(last + 1, TotalQuestions) : qMax(first - 1, 1);
        FCurrentPart = FInfo.Format().PlaceOf(number).Page;
    }
    ShowPart();
}

void TFrmInput::BtnCloseClick(QObject * /*sender*/)
{
    close();
}

void TFrmInput::FormCloseQuery(QObject * /*sender*/, bool &canClose)
{
    // A file that refuses the write must not keep the user in the sheet: the error is shown
    // and the file keeps what it had. A save that wrote nothing without an error (a question
    // closed unanswered, nowhere left to write) keeps the sheet open with the page.
    bool saved = true;
    Guarded([this, &saved] { saved = SavePart(); })();
    if (!saved) {
        canClose = false;
        return;
    }
    if (FClock)
        FClock->Stop();
    FPlayer->SheetClosing();
    canClose = true;
}

bool TFrmInput::CloseQuery()
{
    bool canClose = true;
    FormCloseQuery(this, canClose);
    return canClose;
}

void TFrmInput::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    Guarded([this, event, &handled] { handled = FCursor->KeyPress(event->key(), event->modifiers(), event->text()); })();
    if (handled) {
        event->accept();
        return;
    }
    // The clock's menu from the keyboard, as a context menu opens: whatever holds the focus.
    if (FClock && FClock->isVisible() &&
        (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier))) {
        event->accept();
        FClock->OpenMenu(FClock->mapToGlobal(QPoint(0, FClock->height())));
        return;
    }
    // Qt hands a key that a focused button ignores on to the window; the function keys work
    // only while the window itself holds the focus.
    const QWidget *focused = focusWidget();
    if (!focused || focused == this)
        Guarded([this, key = event->key(), modifiers = event->modifiers()] { FormKeyDown(this, key, modifiers); })();
    TForm::keyPressEvent(event);
}

void TFrmInput::FormKeyDown(QObject * /*sender*/, int key, Qt::KeyboardModifiers /*shift*/)
{
    const auto usable = [this](const QPushButton *button) { return button->isEnabled() && button->isVisibleTo(this); };
    switch (key) {
    case Qt::Key_F6:
        if (usable(ui->BtnClear))
            BtnClearClick(ui->BtnClear);
        break;
    case Qt::Key_F7:
        if (usable(ui->BtnPrev))
            BtnPrevClick(ui->BtnPrev);
        break;
    case Qt::Key_F8:
        if (usable(ui->BtnNext))
            BtnPrevClick(ui->BtnNext);
        break;
    default:
        break;
    }
}

void TFrmInput::UpdateTally()
{
    // The other half of Part 7 comes from the sheet's record: page 8 is read afresh; page 7,
    // shown before page 8, is in the record as it was left.
    QString otherAnswers;
    QString otherKeys;
    if (const TPartPage other = OtherHalf(FPage.Page())) {
        if (other == 8) {
            FInfo.LoadItem(ikAnswer, other);
            FInfo.LoadItem(ikCorrect, other);
        }
        otherAnswers = FInfo.GetAnswer(other);
        otherKeys = FInfo.GetCorrect(other);
    }
    const TScoreTally tally = SheetTally(FPage, otherAnswers, otherKeys);

    SetAutoSizedText(ui->LblCValue, QString::number(tally.Correct));
    SetAutoSizedText(ui->LblWValue, QString::number(tally.Wrong));
    SetAutoSizedText(ui->LblPValue, tally.Graded() > 0 ? RateText(tally.Correct, tally.Graded()) : QString());
    FGradedCount = static_cast<std::uint16_t>(tally.Graded());
}
