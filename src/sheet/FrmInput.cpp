#include "sheet/FrmInput.h"

#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "model/PageStrings.h"
#include "platform/Application.h"
#include "platform/ClickLabel.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/FormScaling.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ScreenInfo.h"
#include "ui_FrmInput.h"

#include <QCloseEvent>
#include <QKeyEvent>

TFrmInput *FrmInput = nullptr;

namespace {
constexpr int DesignPixelsPerInch = 96;
const QChar NoResponse = QLatin1Char('0');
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

TFrmInput::TFrmInput(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmInput>())
{
    ui->setupUi(this);
    BuildQuestionGrid({ui->PnlPart1, ui->PnlPart2, ui->PnlPart3, ui->PnlPart4});
    ApplyLayoutProperties(this);
    AdaptToScreenDpi(this, DesignPixelsPerInch);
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
    ui->LblFName->setText(QStringLiteral("【タイトル】 ") + ExtractTitle(FrmMain->FFileName));
    if (FrmMain->FAnswerMode)
        ui->PnlResult->hide();
    else
        setWindowTitle(QStringLiteral("採点画面"));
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

QChar TFrmInput::ResponseAt(int position) const
{
    return StoredChoice(FAnswerString, position, FChoiceCount);
}

void TFrmInput::ShowPart()
{
    const TPartPage p = FrmMain->FCurrentPart;
    ui->LblPart->setText(QLatin1String("Part") + PartCaption(p));
    SetBackgroundColor(ui->LblPart, PartColor(p));
    FQuestionCount = PartQuestionCounts[p];
    const int numberingOffset = PartQuestionOffset(p);
    SetNavigationEnabled(ui->BtnPrev, p != FirstPage);
    SetNavigationEnabled(ui->BtnNext, p != LastPage);
    FChoiceCount = static_cast<std::uint16_t>(PartChoiceCount(p));
    FModified = false;

    // The page's strings are read first, so that every cell and mark is set once, straight to
    // what it shows: setting a cell white and then to its colour repaints it twice.
    const bool scoring = !FrmMain->FAnswerMode;
    FrmInfo->LoadItem(ikAnswer, p);
    FAnswerString = FrmInfo->GetAnswer(p);
    FrmInfo->LoadItem(ikCheck, p);
    FCheckString = FrmInfo->GetCheck(p);
    if (scoring) {
        FrmInfo->LoadItem(ikCorrect, p);
        FKeyString = FrmInfo->GetCorrect(p);
    }
    // Characters beyond the page's questions are ignored, and anything but a choice of the
    // page counts as no response (or no key).
    FAnsweredCount = 0;
    for (int k = 1; k <= FQuestionCount; ++k) {
        if (ResponseAt(k) != NoResponse)
            ++FAnsweredCount;
    }
    FIncompleteAtLoad = FAnsweredCount < FQuestionCount;
    if (scoring && FAnswerString.size() < FQuestionCount)
        FAnswerString = FAnswerString.leftJustified(FQuestionCount, NoResponse);

    // The small-fonts layout drew the fourth cell one pixel further left.
    const int fourthShift = FrmMain->FSmallFonts && ScreenWidth() <= 1024 && FChoiceCount == 4 ? 1 : 0;
    for (int panel = 1; panel <= SheetPanels; ++panel) {
        const int rowCount =
            panel == 1 ? SheetRowsPerPanel : qMin(SheetRowsPerPanel, FQuestionCount - SheetRowsPerPanel * (panel - 1));
        if (rowCount <= 0) {
            FPanels[panel]->hide();
            continue;
        }
        FPanels[panel]->show();
        for (int r = 1; r <= SheetRowsPerPanel; ++r) {
            const int q = SheetRowsPerPanel * (panel - 1) + r;
            TQuestionRow &row = FRows[q];
            for (int choice = 1; choice <= FChoiceCount; ++choice)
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
            const QChar key = scoring ? StoredChoice(FKeyString, q, FChoiceCount) : NoResponse;
            if (key != NoResponse) {
                GradeQuestion(static_cast<std::uint16_t>(q), QString(key));
                continue;
            }
            const QChar response = ResponseAt(q);
            for (int choice = 1; choice <= FChoiceCount; ++choice)
                SetBackgroundColor(row.Cells[choice], response.digitValue() == choice ? clAqua : clWhite);
            if (StoredFlag(FCheckString, q))
                row.Mark->setText(CheckMark);
            else
                ClearMark(row.Mark);
        }
    }

    if (scoring)
        UpdateTally();
}

void TFrmInput::Lbl011Click(QObject *sender)
{
    // LblPart and the "№" captions share this handler and do nothing.
    if (!IsChoiceCellName(sender->objectName()))
        return;
    auto *cell = qobject_cast<QWidget *>(sender);
    if (FrmMain->FAnswerMode)
        SelectAnswer(cell);
    else
        SelectKey(cell);
}

void TFrmInput::SelectAnswer(QWidget *cell)
{
    // A response can be changed but not withdrawn; only "Clear" empties a page.
    if (BackgroundColor(cell) == clAqua)
        return;
    FModified = true;
    SetBackgroundColor(cell, clAqua);
    const int position = PositionInName(cell->objectName(), 3);
    for (int choice = 1; choice <= FChoiceCount; ++choice) {
        if (choice == Tag(cell))
            continue;
        if (BackgroundColor(Cell(position, choice)) == clAqua) {
            SetBackgroundColor(Cell(position, choice), clWhite);
            --FAnsweredCount;
            break;
        }
    }
    ++FAnsweredCount;
    OfferNextPart(FAnsweredCount);
}

void TFrmInput::LblNo01Click(QObject *sender)
{
    // Check marks belong to the answers; scoring cannot change them.
    if (!FrmMain->FAnswerMode)
        return;
    FModified = true;
    QLabel *mark = FRows[PositionInName(sender->objectName(), 5)].Mark;
    if (mark->text().isEmpty())
        mark->setText(CheckMark);
    else
        mark->clear();
}

void TFrmInput::OfferNextPart(std::uint16_t count)
{
    // A page that was complete when it was loaded never asks: its user is revising it.
    if (!ui->BtnNext->isEnabled() || !FIncompleteAtLoad || count != FQuestionCount)
        return;
    const QString text = FrmMain->FCurrentPart == 7 ? QStringLiteral("入力が全て完了しましたので、(2/2)に移動しますか？")
                                                    : QStringLiteral("入力が全て完了しましたので、次のPARTに移動しますか？");
    if (MessageDlg(text, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == mrYes)
        BtnPrevClick(ui->BtnNext);
}

QString TFrmInput::PageString(const QColor &color) const
{
    QString text(FQuestionCount, NoResponse);
    for (int q = 1; q <= FQuestionCount; ++q) {
        for (int choice = 1; choice <= FChoiceCount; ++choice) {
            if (BackgroundColor(Cell(q, choice)) == color) {
                text[q - 1] = QChar(QLatin1Char(char('0' + choice)));
                break;
            }
        }
    }
    return text;
}

void TFrmInput::SavePart()
{
    // An unchanged page leaves the file untouched.
    if (!FModified)
        return;
    const TPartPage p = FrmMain->FCurrentPart;
    if (FrmMain->FAnswerMode) {
        QString checks(FQuestionCount, NoResponse);
        for (int q = 1; q <= FQuestionCount; ++q) {
            if (FRows[q].Mark->text() == CheckMark)
                checks[q - 1] = QLatin1Char('1');
        }
        // Both strings in one replacement of the file: each replacement waits for the disk.
        TIniWriteBatch batch(SelectedAnswerFile());
        FrmInfo->SetAnswer(p, PageString(clAqua));
        FrmInfo->SaveItem(ikAnswer, p);
        FrmInfo->SetCheck(p, checks);
        FrmInfo->SaveItem(ikCheck, p);
        batch.Commit();
    } else {
        FrmInfo->SetCorrect(p, PageString(clFuchsia));
        FrmInfo->SaveItem(ikCorrect, p);
    }
}

void TFrmInput::BtnClearClick(QObject * /*sender*/)
{
    if (MessageDlg(QStringLiteral("入力内容を全てクリアして、このPARTを最初からやり直しますか？"), TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    // The two halves of Part 7 are one Part to the user: clearing one clears both.
    const TPartPage p = FrmMain->FCurrentPart;
    TIniWriteBatch batch(SelectedAnswerFile());
    for (const TPartPage page : {p, OtherHalf(p)}) {
        if (page == 0)
            continue;
        const QString zeros(PartQuestionCounts[page], NoResponse);
        if (FrmMain->FAnswerMode) {
            FrmInfo->SetAnswer(page, zeros);
            FrmInfo->SetCheck(page, zeros);
            FrmInfo->SaveItem(ikAnswer, page);
            FrmInfo->SaveItem(ikCheck, page);
        } else {
            FrmInfo->SetCorrect(page, zeros);
            FrmInfo->SaveItem(ikCorrect, page);
        }
    }
    batch.Commit();
    ShowPart();
}

void TFrmInput::BtnPrevClick(QObject *sender)
{
    SavePart();
    FrmMain->FCurrentPart = static_cast<TPartPage>(FrmMain->FCurrentPart + Tag(sender));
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
    try {
        SavePart();
    } catch (const std::exception &error) {
        ShowException(error);
    }
    canClose = true;
}

void TFrmInput::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the modal loop as "End"'s cancel result did. QDialog's own close handling would go
    // through reject(), which the sheet disables for Esc.
    done(QDialog::Rejected);
}

void TFrmInput::reject() {}

void TFrmInput::keyPressEvent(QKeyEvent *event)
{
    // Qt hands a key that a focused button ignores on to the window; the sheet's keys work
    // only while the window itself holds the focus.
    const QWidget *focused = focusWidget();
    if (!focused || focused == this)
        Guarded([this, key = event->key(), modifiers = event->modifiers()] { FormKeyDown(this, key, modifiers); })();
    QDialog::keyPressEvent(event);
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
    if (BackgroundColor(cell) == clFuchsia)
        return;
    FModified = true;
    const auto position = static_cast<std::uint16_t>(PositionInName(cell->objectName(), 3));
    GradeQuestion(position, QString::number(Tag(cell)));
    UpdateTally();
    OfferNextPart(FGradedCount);
}

bool TFrmInput::GradeQuestion(std::uint16_t position, const QString &key)
{
    const QChar response = ResponseAt(position);
    for (int choice = 1; choice <= FChoiceCount; ++choice) {
        const QChar c = QLatin1Char(char('0' + choice));
        SetBackgroundColor(Cell(position, choice), c == key[0] ? clFuchsia : (c == response ? clAqua : clWhite));
    }
    QLabel *mark = FRows[position].Mark;
    if (response == key[0]) {
        mark->setText(CorrectMark);
        return true;
    }
    if (response == NoResponse)
        ClearMark(mark);
    else
        mark->setText(WrongMark);
    return false;
}

void TFrmInput::UpdateTally()
{
    int correct = 0;
    int wrong = 0;
    for (int q = 1; q <= FQuestionCount; ++q) {
        const QString mark = FRows[q].Mark->text();
        if (mark == CorrectMark)
            ++correct;
        else if (mark == WrongMark)
            ++wrong;
    }

    // The other half of Part 7 counts by the rule of the page shown: a question without a
    // response is neither right nor wrong. Page 8 is read afresh; page 7, shown before page 8,
    // is in the record as it was left.
    const auto addOtherHalf = [&correct, &wrong](TPartPage other) {
        if (other == 8) {
            FrmInfo->LoadItem(ikAnswer, other);
            FrmInfo->LoadItem(ikCorrect, other);
        }
        const QString answers = FrmInfo->GetAnswer(other);
        const QString keys = FrmInfo->GetCorrect(other);
        const int choices = PartChoiceCount(other);
        for (int k = 1; k <= PartQuestionCounts[other]; ++k) {
            const QChar key = StoredChoice(keys, k, choices);
            const QChar response = StoredChoice(answers, k, choices);
            if (key == NoResponse || response == NoResponse)
                continue;
            if (response == key)
                ++correct;
            else
                ++wrong;
        }
    };
    if (const TPartPage other = OtherHalf(FrmMain->FCurrentPart))
        addOtherHalf(other);

    SetAutoSizedText(ui->LblCValue, QString::number(correct));
    SetAutoSizedText(ui->LblWValue, QString::number(wrong));
    const int graded = correct + wrong;
    SetAutoSizedText(ui->LblPValue, graded > 0 ? RateText(correct, graded) : QString());
    FGradedCount = static_cast<std::uint16_t>(graded);
}
