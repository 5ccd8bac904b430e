#include "sheet/FrmInput.h"

#include "model/PageScoring.h"
#include "platform/Application.h"
#include "platform/ClickLabel.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/OpenMark.h"
#include "platform/Paths.h"
#include "platform/ScreenInfo.h"
#include "sheet/SheetClock.h"
#include "ui_FrmInput.h"

#include <QKeyEvent>

TFrmInput *FrmInput = nullptr;

namespace {
const QString CheckMark = QStringLiteral("？");
const QString CorrectMark = QStringLiteral("○");
const QString WrongMark = QStringLiteral("×");

// The question key inside a control's name: "Lbl" + key + choice, "LblNo" + key.
int PositionInName(const QString &name, int keyStart)
{
    return name.mid(keyStart, 2).toInt();
}

bool IsChoiceCellName(const QString &name)
{
    if (name.size() != 6 || !name.startsWith(QLatin1String("Lbl")))
        return false;
    for (int i = 3; i < 6; ++i) {
        if (!name[i].isDigit())
            return false;
    }
    return true;
}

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
    : TForm(parent), ui(std::make_unique<Ui::TFrmInput>()), FInfo(request.FileName, *request.Format), FCurrentPart(request.Part),
      FAnswerMode(request.AnswerMode), FSmallFonts(request.SmallFonts)
{
    ui->setupUi(this);
    BuildQuestionGrid({ui->PnlPart1, ui->PnlPart2, ui->PnlPart3, ui->PnlPart4});
    PrepareForm(this);
    FindQuestionControls();
    ConnectHandlers();
    // The first button in tab order holds the focus at opening; labels never take it.
    ui->BtnClose->setFocus();
    FormCreate();
    CentreOnScreen(this);
}

TFrmInput::~TFrmInput() = default;

void TFrmInput::FindQuestionControls()
{
    for (int panel = 1; panel <= SheetPanels; ++panel)
        FPanels[panel] = FindComponent(this, PanelName(panel));
    for (int q = 1; q <= SheetPositions; ++q) {
        const auto position = static_cast<std::uint16_t>(q);
        TQuestionRow &row = FRows[q];
        for (int choice = 1; choice <= SheetMaxChoices; ++choice)
            row.Cells[choice] = FindComponent<TClickLabel>(this, ChoiceCellName(position, choice));
        row.Number = FindComponent<TClickLabel>(this, NumberLabelName(position));
        row.Mark = FindComponent<QLabel>(this, MarkLabelName(position));
        // Taken after the adaptation to the screen, so that both follow the scaled layout.
        row.NumberRight = row.Number->x() + row.Number->width();
        row.FourthLeft = row.Cells[SheetMaxChoices]->x();
    }
}

void TFrmInput::ConnectHandlers()
{
    for (int q = 1; q <= SheetPositions; ++q) {
        for (int choice = 1; choice <= SheetMaxChoices; ++choice) {
            TClickLabel *cell = FRows[q].Cells[choice];
            connect(cell, &TClickLabel::clicked, this, Guarded([this, cell] { Lbl011Click(cell); }));
        }
        TClickLabel *number = FRows[q].Number;
        connect(number, &TClickLabel::clicked, this, Guarded([this, number] { LblNo01Click(number); }));
    }
    for (TClickLabel *label : {ui->LblPart, ui->LblNoCap1, ui->LblNoCap2, ui->LblNoCap3, ui->LblNoCap4})
        connect(label, &TClickLabel::clicked, this, Guarded([this, label] { Lbl011Click(label); }));
    connect(ui->BtnClose, &QPushButton::clicked, this, Guarded([this] { BtnCloseClick(ui->BtnClose); }));
    connect(ui->BtnClear, &QPushButton::clicked, this, Guarded([this] { BtnClearClick(ui->BtnClear); }));
    connect(ui->BtnPrev, &QPushButton::clicked, this, Guarded([this] { BtnPrevClick(ui->BtnPrev); }));
    connect(ui->BtnNext, &QPushButton::clicked, this, Guarded([this] { BtnPrevClick(ui->BtnNext); }));
}

void TFrmInput::FormCreate()
{
    ui->LblFName->setText(QStringLiteral("【タイトル】 ") + ExtractTitle(FInfo.FileName()));
    // Two copies of the program on one file lose nothing (each save checks what the other wrote),
    // but the user should know before answering twice.
    FOpenMark = std::make_unique<TOpenMark>(FInfo.FileName());
    if (FOpenMark->OpenElsewhere())
        MessageDlg(QStringLiteral("「%1」は、別に起動した KVIZO PRACTICE Ⅱ でも開かれています。\n"
                                  "同じ PART を両方で変更したときは、保存するときにどちらを残すか確認します。")
                       .arg(ExtractTitle(FInfo.FileName())),
                   TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    if (FAnswerMode) {
        ui->PnlResult->hide();
        // The clock takes the tally's place, which answering leaves empty.
        FClock = new TSheetClock(FInfo, this);
        FClock->Place(ui->PnlResult->geometry());
    } else {
        setWindowTitle(QStringLiteral("採点画面"));
    }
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
        SetBackgroundColor(row.Cells[choice],
                           state == TCellState::Key ? clFuchsia : (state == TCellState::Response ? clAqua : clWhite));
    }
    switch (FPage.Mark(position)) {
    case TMark::None:
        ClearMark(row.Mark);
        break;
    case TMark::Flag:
        row.Mark->setText(CheckMark);
        break;
    case TMark::Correct:
        row.Mark->setText(CorrectMark);
        break;
    case TMark::Wrong:
        row.Mark->setText(WrongMark);
        break;
    }
}

void TFrmInput::ShowPart()
{
    const TPartPage p = FCurrentPart;
    const TTestFormat &format = FInfo.Format();
    ui->LblPart->setText(QLatin1String("Part") + format.Caption(p));
    SetBackgroundColor(ui->LblPart, format.Color(p));
    FQuestionCount = static_cast<std::uint16_t>(format.QuestionCount(p));
    const int numberingOffset = format.QuestionOffset(p);
    SetNavigationEnabled(ui->BtnPrev, p != FirstPage);
    SetNavigationEnabled(ui->BtnNext, p != LastPage);
    FChoiceCount = static_cast<std::uint16_t>(format.ChoiceCount(p));
    FModified = false;

    // The page's strings are read first, so that every cell and mark is set once, straight to
    // what it shows: setting a cell white and then to its colour repaints it twice.
    const bool scoring = !FAnswerMode;
    FInfo.LoadItem(ikAnswer, p);
    const QString answers = FInfo.GetAnswer(p);
    FInfo.LoadItem(ikCheck, p);
    const QString checks = FInfo.GetCheck(p);
    QString keys;
    if (scoring) {
        FInfo.LoadItem(ikCorrect, p);
        keys = FInfo.GetCorrect(p);
    }
    FPage = TPageScoring(format, p, answers, checks, keys);
    FAnsweredCount = static_cast<std::uint16_t>(FPage.AnsweredCount());
    FAnswerString = FPage.AnswerString();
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
    if (FClock)
        FClock->PageShown(p);
}

void TFrmInput::ShowPart(TPartPage page)
{
    FCurrentPart = page;
    ShowPart();
}

void TFrmInput::Lbl011Click(QObject *sender)
{
    // LblPart and the "№" captions share this handler and do nothing.
    if (!IsChoiceCellName(sender->objectName()))
        return;
    auto *cell = qobject_cast<QWidget *>(sender);
    if (FAnswerMode)
        SelectAnswer(cell);
    else
        SelectKey(cell);
}

void TFrmInput::SelectAnswer(QWidget *cell)
{
    // A response can be changed but not withdrawn; only "Clear" empties a page.
    const int position = PositionInName(cell->objectName(), 3);
    if (!FPage.SelectResponse(position, Tag(cell)))
        return;
    FModified = true;
    ShowQuestion(position);
    FAnsweredCount = static_cast<std::uint16_t>(FPage.AnsweredCount());
    FAnswerString = FPage.AnswerString();
    OfferNextPart(FAnsweredCount);
}

void TFrmInput::LblNo01Click(QObject *sender)
{
    // Check marks belong to the answers; scoring cannot change them.
    if (!FAnswerMode)
        return;
    const int position = PositionInName(sender->objectName(), 5);
    if (!FPage.ToggleFlag(position))
        return;
    FModified = true;
    ShowQuestion(position);
}

void TFrmInput::OfferNextPart(std::uint16_t count)
{
    // A page that was complete when it was loaded never asks: its user is revising it.
    if (!ui->BtnNext->isEnabled() || !FIncompleteAtLoad || count != FQuestionCount)
        return;
    const QString text = FCurrentPart == 7 ? QStringLiteral("入力が全て完了しましたので、(2/2)に移動しますか？")
                                           : QStringLiteral("入力が全て完了しましたので、次のPARTに移動しますか？");
    if (MessageDlg(text, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == mrYes)
        BtnPrevClick(ui->BtnNext);
}

void TFrmInput::SavePart()
{
    const TPartPage p = FCurrentPart;
    if (FClock)
        FClock->HandOver(p);
    // An unchanged page leaves the file untouched, but for the time spent on it.
    if (!FModified) {
        if (FClock)
            FClock->SaveTimeAlone(p);
        return;
    }
    if (FAnswerMode) {
        FInfo.SetAnswer(p, FPage.AnswerString());
        FInfo.SetCheck(p, FPage.CheckString());
    } else {
        FInfo.SetCorrect(p, FPage.KeyString());
    }
    FInfo.SavePage(p, FAnswerMode);
    if (FClock)
        FClock->Saved(p);
}

void TFrmInput::BtnClearClick(QObject * /*sender*/)
{
    if (MessageDlg(QStringLiteral("入力内容を全てクリアして、このPARTを最初からやり直しますか？"), TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    // The two halves of Part 7 are one Part to the user: clearing one clears both.
    const TPartPage p = FCurrentPart;
    TIniWriteBatch batch(FInfo.FileName());
    for (const TPartPage page : {p, OtherHalf(p)}) {
        if (page == 0)
            continue;
        const QString zeros = ClearedPageString(FInfo.Format(), page);
        if (FAnswerMode) {
            FInfo.SetAnswer(page, zeros);
            FInfo.SetCheck(page, zeros);
            FInfo.SaveItem(ikAnswer, page);
            FInfo.SaveItem(ikCheck, page);
        } else {
            FInfo.SetCorrect(page, zeros);
            FInfo.SaveItem(ikCorrect, page);
        }
    }
    batch.Commit();
    ShowPart();
}

void TFrmInput::BtnPrevClick(QObject *sender)
{
    SavePart();
    FCurrentPart = static_cast<TPartPage>(FCurrentPart + Tag(sender));
    ShowPart();
}

void TFrmInput::BtnCloseClick(QObject * /*sender*/)
{
    close();
}

void TFrmInput::FormCloseQuery(QObject * /*sender*/, bool &canClose)
{
    // A file that refuses the write must not keep the user in the sheet: the error is shown
    // and the file keeps what it had.
    Guarded([this] { SavePart(); })();
    if (FClock)
        FClock->Stop();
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
    // Qt hands a key that a focused button ignores on to the window; the sheet's keys work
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

void TFrmInput::SelectKey(QWidget *cell)
{
    // A key can be changed but not withdrawn; only "Clear" empties the keys of a page.
    const int position = PositionInName(cell->objectName(), 3);
    if (!FPage.SelectKey(position, Tag(cell)))
        return;
    FModified = true;
    ShowQuestion(position);
    UpdateTally();
    OfferNextPart(FGradedCount);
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
