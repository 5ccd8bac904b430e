/*
 * Builds the dialog that picks questions for a second attempt, writes that pick to the answer file
 * and hands over to the sheet. Load reads the file's answers, checks, keys and stored retry into
 * members, and ShowCounts redraws the counts, texts and button states from those members and the
 * boxes. Starting a retry saves first and opens the sheet afterwards, because the opener is told
 * only a window and a page. Once the sheet has closed, Load runs again so that the figures follow
 * the file.
 */
#include "results/FrmRetry.h"

#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/ScreenInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFrmRetry::TFrmRetry(const TRetryRequest &request, QWidget *parent) : TForm(parent, EscCloses), FRequest(request)
{
    setObjectName(QStringLiteral("FrmRetry"));
    setWindowTitle(tr("解き直し"));
    // Drawn for 96 pixels per inch, and grown with the screen's resolution.
    QFont windowFont = font();
    // At 192 pixels per inch, for instance, the 13 pixels become 26.
    windowFont.setPixelSize(MulDiv(13, ScreenPixelsPerInch(), 96));
    setFont(windowFont);

    auto *title = new QLabel(tr("【タイトル】 %1").arg(ExtractTitle(request.FileName)), this);
    title->setObjectName(QStringLiteral("LblFName"));
    auto *hint = new QLabel(tr("解き直す問題を選んで下さい。解き直しでは最初の回答を表示せず、解き直しの回答は最初の回答とは"
                               "別に保存します。"),
                            this);
    hint->setObjectName(QStringLiteral("LblHint"));
    hint->setWordWrap(true);

    auto *groups = new QGroupBox(tr("問題の種類"), this);
    groups->setObjectName(QStringLiteral("GrpGroups"));
    auto *groupLayout = new QVBoxLayout(groups);
    const char *groupNames[] = {"ChkWrong", "ChkFlagged", "ChkUnanswered"};
    // The index g doubles as the TRetryGroup value, so the entries of groupNames must stand in
    // that enum's order. The captions are left empty here, since ShowCounts writes them with their
    // counts.
    for (int g = 0; g < RetryGroupCount; ++g) {
        FGroups[g] = new QCheckBox(groups);
        FGroups[g]->setObjectName(QLatin1String(groupNames[g]));
        groupLayout->addWidget(FGroups[g]);
    }
    // Ticked before any signal is connected: a ShowCounts at this point would write to labels and
    // buttons that are still null.
    FGroups[int(TRetryGroup::Wrong)]->setChecked(true);
    FGroups[int(TRetryGroup::Flagged)]->setChecked(true);

    auto *parts = new QGroupBox(tr("Part"), this);
    parts->setObjectName(QStringLiteral("GrpParts"));
    auto *partLayout = new QGridLayout(parts);
    FAllParts = new QCheckBox(tr("すべての Part(&A)"), parts);
    FAllParts->setObjectName(QStringLiteral("ChkAllParts"));
    FAllParts->setChecked(true);
    partLayout->addWidget(FAllParts, 0, 0, 1, 2);
    for (int part = 1; part <= PartCount; ++part) {
        FParts[part] = new QCheckBox(parts);
        FParts[part]->setObjectName(QStringLiteral("ChkPart%1").arg(part));
        FParts[part]->setChecked(true);
        // Four parts to a column, below the box for all parts in row 0: Part 4 lands in row 4,
        // column 0, and Part 5 in row 1, column 1.
        partLayout->addWidget(FParts[part], 1 + (part - 1) % 4, (part - 1) / 4);
    }

    FLblCount = new QLabel(this);
    FLblCount->setObjectName(QStringLiteral("LblCount"));
    FLblCurrent = new QLabel(this);
    FLblCurrent->setObjectName(QStringLiteral("LblCurrent"));
    FLblCurrent->setWordWrap(true);

    FBtnStart = new QPushButton(tr("解き直す(&S)"), this);
    FBtnStart->setObjectName(QStringLiteral("BtnStart"));
    FBtnContinue = new QPushButton(tr("続きから(&C)"), this);
    FBtnContinue->setObjectName(QStringLiteral("BtnContinue"));
    FBtnClear = new QPushButton(tr("解き直しを消去(&D)..."), this);
    FBtnClear->setObjectName(QStringLiteral("BtnClearRetry"));
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton *button : {FBtnStart, FBtnContinue, FBtnClear, close})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FBtnStart);
    buttons->addWidget(FBtnContinue);
    buttons->addWidget(FBtnClear);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *choices = new QHBoxLayout;
    choices->addWidget(groups);
    choices->addWidget(parts);
    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addWidget(hint);
    main->addLayout(choices);
    main->addWidget(FLblCount);
    main->addWidget(FLblCurrent);
    main->addLayout(buttons);

    for (QCheckBox *box : FGroups)
        connect(box, &QCheckBox::toggled, this, &TFrmRetry::ShowCounts);
    // Starts at 1 because the index is the part number and slot 0 of FParts stays null.
    for (int part = 1; part <= PartCount; ++part)
        connect(FParts[part], &QCheckBox::toggled, this, [this] {
            bool all = true;
            for (int p = 1; p <= PartCount; ++p)
                all = all && FParts[p]->isChecked();
            // Without the blocker, unticking Part 3 would untick the box for all parts, whose
            // handler would then untick every other part as well.
            const QSignalBlocker blocker(FAllParts);
            FAllParts->setChecked(all);
            ShowCounts();
        });
    connect(FAllParts, &QCheckBox::toggled, this, [this](bool on) {
        for (int part = 1; part <= PartCount; ++part) {
            // Blocked so that the counts are made once, after the last box is set, and not again
            // for each part that changes.
            const QSignalBlocker blocker(FParts[part]);
            FParts[part]->setChecked(on);
        }
        ShowCounts();
    });
    connect(FBtnStart, &QPushButton::clicked, this, Guarded([this] { BtnStartClick(); }));
    connect(FBtnContinue, &QPushButton::clicked, this, Guarded([this] { BtnContinueClick(); }));
    connect(FBtnClear, &QPushButton::clicked, this, Guarded([this] { BtnClearClick(); }));
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // Comes after all widgets exist, because Load ends in ShowCounts, which writes to them.
    Load();
    FBtnStart->setFocus();
}

TFrmRetry::~TFrmRetry() = default;

void TFrmRetry::Load()
{
    TFrmInfo info(FRequest.FileName, *FRequest.Format, MessageDlg);
    info.Load();
    FAnswers = info.Answers();
    FChecks = info.Checks();
    FKeys = info.Corrects();
    FRetry = info.Retry();
    ShowCounts();
}

TRetryChoice TFrmRetry::Choice() const
{
    TRetryChoice choice;
    for (int g = 0; g < RetryGroupCount; ++g)
        choice.Groups[g] = FGroups[g]->isChecked();
    for (int part = 1; part <= PartCount; ++part)
        choice.Parts[part] = FParts[part]->isChecked();
    return choice;
}

// Worked out anew on each call from the boxes and the strings last loaded; a change in the file
// shows only after the next Load.
TRetry TFrmRetry::Picked() const
{
    return TRetry::Select(*FRequest.Format, FAnswers, FChecks, FKeys, Choice());
}

void TFrmRetry::ShowCounts()
{
    const TTestFormat &format = *FRequest.Format;
    // Each box says how many questions it adds with the others as ticked.
    for (int g = 0; g < RetryGroupCount; ++g) {
        // Keeps the ticked parts but narrows the groups to this one, so the number changes with
        // the parts and is the same whether or not the group's own box is ticked.
        TRetryChoice alone = Choice();
        alone.Groups.fill(false);
        alone.Groups[g] = true;
        const auto count = TRetry::Select(format, FAnswers, FChecks, FKeys, alone).Questions().size();
        FGroups[g]->setText(tr("%1（%2 問）").arg(RetryGroupCaption(TRetryGroup(g))).arg(count));
    }
    for (int part = 1; part <= PartCount; ++part) {
        // The other way round: the ticked groups, narrowed to this one part.
        TRetryChoice alone = Choice();
        alone.Parts.fill(false);
        alone.Parts[part] = true;
        const auto count = TRetry::Select(format, FAnswers, FChecks, FKeys, alone).Questions().size();
        FParts[part]->setText(tr("Part %1（%2 問）").arg(part).arg(count));
    }
    const QList<int> picked = Picked().Questions();
    // A long list of numbers is cut to the window's width; the tip holds it whole.
    const QString numbers = QuestionNumbersText(picked);
    const int room = MulDiv(420, ScreenPixelsPerInch(), 96);
    FLblCount->setText(picked.isEmpty() ? tr("選んだ種類と Part には、解き直す問題がありません。")
                                        : tr("解き直す問題：%1 問（問 %2）")
                                              .arg(picked.size())
                                              .arg(FLblCount->fontMetrics().elidedText(numbers, Qt::ElideRight, room)));
    FLblCount->setToolTip(picked.isEmpty() ? QString() : tr("問 %1").arg(numbers));
    FBtnStart->setEnabled(!picked.isEmpty());
    // Going on needs both a stored retry and something to open the sheet with, while clearing
    // needs only the retry. Starting asks for neither; without an opener the pick is still saved
    // and OpenSheet returns at once.
    FBtnContinue->setEnabled(FRetry.has_value() && static_cast<bool>(FRequest.OpenRetry));
    FBtnClear->setEnabled(FRetry.has_value());
    if (FRetry) {
        const TRetryTally tally = FRetry->Tally(format, FAnswers, FKeys);
        FLblCurrent->setText(tr("解き直しの途中です。\n%1").arg(RetryLines(tally).join(QLatin1Char('\n'))));
    } else {
        FLblCurrent->setText(tr("解き直しはまだありません。"));
    }
    // The figures may add lines: the window grows with them rather than cutting them.
    adjustSize();
}

// Opens the sheet on the first page that holds a retried question, or on FirstPage if the loop
// finds none. The call returns when the sheet has closed, and the file is then read again for the
// answers given there.
void TFrmRetry::OpenSheet()
{
    if (!FRequest.OpenRetry || !FRetry)
        return;
    TPartPage first = FirstPage;
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        if (FRetry->OnPage(*FRequest.Format, page)) {
            first = page;
            break;
        }
    FRequest.OpenRetry(this, first);
    Load();
}

void TFrmRetry::BtnStartClick()
{
    const TRetry picked = Picked();
    if (picked.IsEmpty())
        return;
    // Asks only if answers would be lost: a stored retry with none answered is replaced without a
    // question. Any reply but yes leaves the file and the dialog as they were.
    if (FRetry && FRetry->Tally(*FRequest.Format, FAnswers, FKeys).Total.Answered > 0 &&
        MessageDlg(tr("今の解き直しの回答を消して、選んだ %1 問で新しく解き直しますか？最初の回答はそのまま残ります。")
                       .arg(picked.Questions().size()),
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    TFrmInfo info(FRequest.FileName, *FRequest.Format, MessageDlg);
    // When saving fails, FRetry keeps the old retry and the sheet stays shut, so the dialog does
    // not show a retry that was not saved.
    if (!info.SaveRetry(picked))
        return;
    // Set by hand because OpenSheet needs the new retry to find its first page, and its own Load
    // comes only after the sheet has closed.
    FRetry = picked;
    ShowCounts();
    OpenSheet();
}

void TFrmRetry::BtnContinueClick()
{
    OpenSheet();
}

void TFrmRetry::BtnClearClick()
{
    if (!FRetry)
        return;
    if (MessageDlg(tr("「%1」の解き直しを消去しますか？解き直しの回答は消えますが、最初の回答・採点・？はそのまま残ります。")
                       .arg(ExtractTitle(FRequest.FileName)),
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    TFrmInfo info(FRequest.FileName, *FRequest.Format, MessageDlg);
    // Clearing is done by saving an empty retry. The dialog is refreshed only if that succeeded.
    if (info.SaveRetry(TRetry()))
        Load();
}

// The form has a parent but is owned by the unique_ptr: deleting it here takes it off the parent's
// list of children, so it is not freed twice.
void ShowRetry(const TRetryRequest &request, QWidget *parent)
{
    const auto form = std::make_unique<TFrmRetry>(request, parent);
    CentreOnScreen(form.get());
    form->exec();
}
