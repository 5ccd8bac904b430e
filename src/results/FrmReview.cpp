/*
 * Shows a file's questions as a tree of parts, groups and single questions, from which they can be
 * opened, played, retried, copied and printed. LoadReview reads the file into FReview, FRecording,
 * FRetryTally and FEstimate, and ShowReview rebuilds the tree from these; the two run in that
 * order in the constructor and again after each command that may have changed the file. The rows
 * carry page, position and group key as item data, which the commands act on and the rebuild uses
 * to find the user's place. Copying and printing work from the loaded results and not from the
 * tree, so folded rows are included.
 */
#include "results/FrmReview.h"

#include "model/FrmInfo.h"
#include "model/ResultTally.h"
#include "platform/core/FileContent.h"
#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/PrintCom.h"
#include "results/PrintJob.h"
#include "ui_FrmReview.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <utility>

namespace {
// What a question's row carries for opening the sheet.
constexpr int PageRole = Qt::UserRole;
// Together with PageRole this names the question for the sheet and the player. Only question rows
// have a PageRole, so the commands test whether it is valid to tell them from part, group and note
// rows.
constexpr int PositionRole = Qt::UserRole + 1;
constexpr int AnsweredRole = Qt::UserRole + 2;
// What a group's row carries, so that its state survives a refresh.
constexpr int GroupRole = Qt::UserRole + 3;
// Set on question rows only; CanPlay uses it to look up the recording's track.
constexpr int NumberRole = Qt::UserRole + 4;

// Enter on a question opens it as a double-click does.
class TEnterOpens : public QObject {
public:
    // Made a child of the tree, which therefore frees the filter along with itself.
    TEnterOpens(QTreeWidget *tree, TFrmReview *review) : QObject(tree), FTree(tree), FReview(review) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            QTreeWidgetItem *item = FTree->currentItem();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item && item->data(0, PageRole).isValid()) {
                // Opening a question ends in ShowReview, which clears the tree, so item must not
                // be used after this call.
                Guarded([this, item] { FReview->OpenQuestion(item); })();
                // Returning true consumes the key press, so the tree does not handle the same
                // Enter again.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget *FTree;
    TFrmReview *FReview;
};

// The title line shows as much of a long title as fits, ending in "…", and the whole title as
// its tip: a title of any length never widens the window past the screen.
class TElidedTitle : public QObject {
public:
    TElidedTitle(QLabel *label, QString title) : QObject(label), FLabel(label), FTitle(std::move(title))
    {
        // With the Ignored policy the layout takes no account of the text's own width, so a long
        // title cannot push the window wider and the label simply gets the room there is.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->setToolTip(FTitle);
        label->installEventFilter(this);
        Show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The font counts as well as the size, because FitReviewToScreen scales the fonts after
        // the constructor has already cut the title once.
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            Show();
        return QObject::eventFilter(watched, event);
    }

private:
    void Show()
    {
        // The room can come out negative while the label is still tiny, hence the lower bound of 0
        // below.
        const int room = FLabel->contentsRect().width() - 2 * FLabel->margin();
        FLabel->setText(FLabel->fontMetrics().elidedText(FTitle, Qt::ElideRight, qMax(0, room)));
    }

    QLabel *FLabel;
    QString FTitle;
};

// Scales what the window's layouts hold in pixels (margins, spacing, the controls' smallest sizes)
// by m/d, as ScaleBy scales the fonts.
void ScaleLayouts(QWidget *form, int m, int d)
{
    QList<QLayout *> layouts = form->findChildren<QLayout *>();
    for (QLayout *layout : layouts) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(MulDiv(margins.left(), m, d), MulDiv(margins.top(), m, d), MulDiv(margins.right(), m, d),
                                   MulDiv(margins.bottom(), m, d));
        // Leaves a spacing of 0 alone, and also the -1 that a QGridLayout reports when its
        // horizontal and vertical spacing differ.
        if (layout->spacing() > 0)
            layout->setSpacing(MulDiv(layout->spacing(), m, d));
    }
    for (QWidget *control : form->findChildren<QWidget *>()) {
        const QSize minimum = control->minimumSize();
        // A minimum of 0 by 0 means none was set, and the window itself is left out because
        // FitReviewToScreen sizes it.
        if (!control->isWindow() && !minimum.isNull())
            control->setMinimumSize(MulDiv(minimum.width(), m, d), MulDiv(minimum.height(), m, d));
    }
}
} // namespace

TFrmReview::TFrmReview(const TReviewRequest &request, QWidget *parent)
    : TForm(parent, EscCloses | EnterClicksFocused), ui(std::make_unique<Ui::TFrmReview>()), FRequest(request)
{
    ui->setupUi(this);
    PrepareForm(this);
    QTreeWidget *tree = ui->TvwReview;
    // A list on white, as every list of the program is, whatever the window's own colour.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, clWhite);
    palette.setColor(QPalette::Text, clBlack);
    tree->setPalette(palette);
    tree->header()->setStretchLastSection(true);
    tree->header()->setSectionsMovable(false);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->installEventFilter(new TEnterOpens(tree, this));
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item, int) { Guarded([this, item] { OpenQuestion(item); })(); });
    connect(ui->BtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(ui->BtnCopy, &QPushButton::clicked, this, Guarded([this] { BtnCopyClick(); }));
    connect(ui->BtnPrint, &QPushButton::clicked, this, Guarded([this] { BtnPrintClick(); }));
    connect(ui->BtnPlay, &QPushButton::clicked, this, Guarded([this] { BtnPlayClick(); }));
    // Made in code as the second widget of the button row. It takes over the copy button's
    // smallest size, so that ScaleLayouts later grows both alike.
    auto *btnRetry = new QPushButton(tr("解き直し(&T)..."), this);
    btnRetry->setObjectName(QStringLiteral("BtnRetry"));
    btnRetry->setAutoDefault(false);
    btnRetry->setMinimumSize(ui->BtnCopy->minimumSize());
    ui->LayButtons->insertWidget(1, btnRetry);
    setTabOrder(ui->BtnClose, btnRetry);
    connect(btnRetry, &QPushButton::clicked, this, Guarded([this] { BtnRetryClick(); }));
    // The play command is also the row's menu and Ctrl+P, offered only where there is a track.
    auto *actPlay = new QAction(tr("この問題の音声を再生(&P)"), tree);
    actPlay->setObjectName(QStringLiteral("ActPlay"));
    actPlay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Lets Ctrl+P work wherever the focus is in the window, not just in the tree.
    actPlay->setShortcutContext(Qt::WindowShortcut);
    tree->addAction(actPlay);
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(actPlay, &QAction::triggered, this, Guarded([this] { BtnPlayClick(); }));
    // Connected before the first fill, so ShowPlayable also runs while ShowReview clears and
    // refills the tree; CanPlay therefore has to accept a null item.
    connect(tree, &QTreeWidget::currentItemChanged, this, &TFrmReview::ShowPlayable);
    ui->BtnPlay->setVisible(static_cast<bool>(FRequest.PlayQuestion));
    if (FRequest.PlayQuestion)
        ui->LblHint->setText(tr("問題をダブルクリックするか Enter キーを押すと、その問題のページを開きます。"
                                "▶ の付いた問題は、「音声を再生」か Ctrl+P で、その問題の録音を再生できます。"));

    // Belongs to the label it is given, which frees it; no pointer needs to be kept.
    new TElidedTitle(ui->LblFName, TitleText());
    FLblEstimate = new QLabel(this);
    FLblEstimate->setObjectName(QStringLiteral("LblEstimate"));
    FLblEstimate->setWordWrap(true);
    ui->LayMain->insertWidget(1, FLblEstimate);
    // The order matters: ShowReview draws what LoadReview has read, and FitColumns measures the
    // rows that ShowReview has made.
    LoadReview();
    ShowReview();
    FitColumns();
    tree->setFocus();
}

TFrmReview::~TFrmReview() = default;

void TFrmReview::LoadReview()
{
    // Read in one go; a missing file is reported once and reviews as empty.
    TFrmInfo info(FRequest.FileName, *FRequest.Format, MessageDlg);
    info.Load();
    FReview = ReviewFile(*FRequest.Format, info.Answers(), info.Checks(), info.Corrects());
    FRecording = info.Recording();
    // Emptied first, so that a retry cleared in its dialog also disappears from the tree, the
    // copied text and the print-out.
    FRetryTally.reset();
    if (info.Retry())
        FRetryTally = info.Retry()->Tally(*FRequest.Format, info.Answers(), info.Corrects());
    // The estimate takes the file's raw content besides the tally. If this second read fails, it
    // gets an empty array and the window still opens.
    TFileContent content(FRequest.FileName);
    FEstimate = EstimateScoreOf(FRequest.FileName, content.Load() ? content.Content() : QByteArray(),
                                TallyResults(*FRequest.Format, info.Answers(), info.Corrects()));
}

void TFrmReview::ShowReview()
{
    QTreeWidget *tree = ui->TvwReview;
    // What the user had opened stays open across a refresh, and the row they were on stays
    // current: the same question (its text changes as it is answered or keyed), or, when it left
    // its group, the group's row.
    const bool firstFill = tree->topLevelItemCount() == 0;
    QSet<QString> expanded;
    // Notes the keys of the open rows, such as "3" for Part 3 and "3/1" for the group numbered 1
    // in it. Keys outlive the rebuild, while the row objects do not.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString key = (*it)->data(0, GroupRole).toString();
        if (!key.isEmpty() && (*it)->isExpanded())
            expanded.insert(key);
    }
    QString currentGroup;
    std::pair<int, int> currentQuestion{0, 0};
    if (const QTreeWidgetItem *item = tree->currentItem()) {
        currentGroup = item->data(0, GroupRole).toString();
        currentQuestion = {item->data(0, PageRole).toInt(), item->data(0, PositionRole).toInt()};
    }
    // Deletes every row, so no item pointer taken earlier may be used from here on; the user's
    // place was copied above as plain keys and numbers.
    tree->clear();

    ui->LblNotice->setText(FReview.Keyed() ? QString()
                                           : tr("正解が入力されていません。不正解や正解の一覧は、採点画面で正解を"
                                                "入力すると表示されます。"));
    ui->LblNotice->setVisible(!FReview.Keyed());
    FLblEstimate->setText(EstimateLines(FEstimate).join(QLatin1Char('\n')));

    QTreeWidgetItem *restored = nullptr;
    QTreeWidgetItem *restoredGroup = nullptr;
    for (int part = 1; part <= PartCount; ++part) {
        const TReviewPart &reviewPart = FReview.Parts[part];
        auto *partItem =
            new QTreeWidgetItem(tree, {QStringLiteral("Part %1").arg(part), QString::number(reviewPart.QuestionCount)});
        partItem->setData(0, GroupRole, QStringLiteral("%1").arg(part));
        partItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = partItem->font(0);
        bold.setBold(true);
        partItem->setFont(0, bold);
        if (reviewPart.KeyedCount == 0) {
            auto *note = new QTreeWidgetItem(partItem, {UnkeyedPartNote()});
            // Spanning, like expanding further down, takes effect only on a row that is already in
            // a tree, which is why each row is created with its parent. The note carries no roles,
            // so it can be neither opened nor played.
            note->setFirstColumnSpanned(true);
            note->setForeground(0, clMaroon);
        }
        for (const TReviewGroup group : ReviewGroupsShown(reviewPart)) {
            const QList<TReviewQuestion> &questions = reviewPart.Group(group);
            const QString numbers = ReviewNumbersText(questions);
            auto *groupItem =
                new QTreeWidgetItem(partItem, {ReviewGroupCaption(group), QString::number(questions.size()), numbers});
            const QString key = QStringLiteral("%1/%2").arg(part).arg(int(group));
            groupItem->setData(0, GroupRole, key);
            groupItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            groupItem->setToolTip(2, numbers);
            if (questions.isEmpty())
                groupItem->setForeground(2, clGray);
            for (const TReviewQuestion &question : questions) {
                auto *item = new QTreeWidgetItem(groupItem, {QuestionStatusText(question)});
                item->setFirstColumnSpanned(true);
                item->setData(0, PageRole, int(question.Page));
                item->setData(0, PositionRole, question.Position);
                // A response of '0' counts as unanswered. OpenQuestion reads this flag to decide
                // how the sheet is opened.
                item->setData(0, AnsweredRole, question.Response != QLatin1Char('0'));
                // The question row repeats its group's key, so that the group's row can be found
                // again when the question is no longer in it.
                item->setData(0, GroupRole, key);
                item->setData(0, NumberRole, question.Number);
                // Must follow the setData calls above, since CanPlay reads the page and number
                // from the row.
                if (CanPlay(item)) {
                    item->setIcon(0, style()->standardIcon(QStyle::SP_MediaPlay));
                    item->setToolTip(0, tr("この問題の録音を Ctrl+P で再生できます。"));
                }
                // The group's key is compared too, so a question listed under two groups comes
                // back in the one the user was in.
                if (key == currentGroup && currentQuestion == std::pair<int, int>(question.Page, question.Position))
                    restored = item;
            }
            groupItem->setExpanded(expanded.contains(key));
            if (key == currentGroup)
                restoredGroup = groupItem;
        }
        // The retry's figures of the part, when some of its questions are retried.
        if (FRetryTally && FRetryTally->Parts[part].Retried > 0) {
            const TRetryPartTally &retried = FRetryTally->Parts[part];
            auto *retryItem =
                new QTreeWidgetItem(partItem, {tr("解き直し"), QString::number(retried.Retried), RetryPartText(retried)});
            // The word after the slash keeps this key apart from those of the groups, which end in
            // a number.
            retryItem->setData(0, GroupRole, QStringLiteral("%1/retry").arg(part));
            retryItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            retryItem->setToolTip(2, RetryPartText(retried));
            retryItem->setForeground(0, clNavy);
        }
        const QString partKey = partItem->data(0, GroupRole).toString();
        // On the first fill the parts stand open and their groups closed; after that the user's
        // own folding decides.
        partItem->setExpanded(firstFill || expanded.contains(partKey));
        if (partKey == currentGroup)
            restoredGroup = partItem;
    }
    // Tries the same question first, then the group or part row noted before the rebuild, and last
    // the first part.
    tree->setCurrentItem(restored ? restored : (restoredGroup ? restoredGroup : tree->topLevelItem(0)));
    ShowPlayable();
}

void TFrmReview::ShowPlayable()
{
    const bool playable = CanPlay(ui->TvwReview->currentItem());
    ui->BtnPlay->setEnabled(playable);
    // Goes over all the tree's actions, so an action added there for another purpose would be
    // enabled and disabled along with playing.
    for (QAction *action : ui->TvwReview->actions())
        action->setEnabled(playable);
}

// A row can be played only if it is a question, the window was given a player, the file has a
// recording and that recording has a track for the question.
bool TFrmReview::CanPlay(const QTreeWidgetItem *item) const
{
    if (!item || !FRequest.PlayQuestion || !FRecording || !item->data(0, PageRole).isValid())
        return false;
    const int number = item->data(0, NumberRole).toInt();
    // The range is tested first, so TrackOfQuestion is asked only for numbers 1 to 100; a negative
    // result means no track.
    return number >= 1 && number <= 100 && FRecording->TrackOfQuestion(number) >= 0;
}

void TFrmReview::PlayQuestion(QTreeWidgetItem *item)
{
    if (!CanPlay(item))
        return;
    FRequest.PlayQuestion(this, static_cast<TPartPage>(item->data(0, PageRole).toInt()), item->data(0, PositionRole).toInt());
    // Playing may have changed the file, so it is read again. The refresh deletes item, whose page
    // and position were taken out before the call.
    LoadReview();
    ShowReview();
}

void TFrmReview::BtnPlayClick()
{
    PlayQuestion(ui->TvwReview->currentItem());
}

// Called by the constructor and again by FitReviewToScreen, because widths measured in the
// unscaled fonts no longer fit once these have changed.
void TFrmReview::FitColumns()
{
    // The columns fit their texts in the window's fonts; the numbers take the rest.
    QTreeWidget *tree = ui->TvwReview;
    tree->resizeColumnToContents(0);
    tree->setColumnWidth(0, tree->columnWidth(0) + tree->indentation());
    tree->resizeColumnToContents(1);
}

QString TFrmReview::TitleText() const
{
    return tr("【タイトル】 %1").arg(ExtractTitle(FRequest.FileName));
}

// The text for the clipboard: the review, followed by the retry's lines under a heading of their
// own if the file holds a retry.
QString TFrmReview::Text() const
{
    QString text = ReviewText(FReview, ExtractTitle(FRequest.FileName), *FRequest.Format);
    if (FRetryTally)
        text += QLatin1Char('\n') + tr("＜解き直し＞") + QLatin1Char('\n') + RetryLines(*FRetryTally).join(QLatin1Char('\n')) +
                QLatin1Char('\n');
    return text;
}

void TFrmReview::BtnRetryClick()
{
    ShowRetry({FRequest.FileName, FRequest.Format, FRequest.OpenRetry}, this);
    // The dialog can save, answer or clear a retry before it returns, so both the tally and the
    // tree are made anew.
    LoadReview();
    ShowReview();
}

void TFrmReview::OpenQuestion(QTreeWidgetItem *item)
{
    // A double-click on a part, group or note row ends here, as such rows have no page.
    if (!item || !item->data(0, PageRole).isValid())
        return;
    if (!FRequest.OpenQuestion)
        return;
    // An unanswered question is answered; any other is keyed.
    FRequest.OpenQuestion(this, static_cast<TPartPage>(item->data(0, PageRole).toInt()), item->data(0, PositionRole).toInt(),
                          !item->data(0, AnsweredRole).toBool());
    LoadReview();
    ShowReview();
}

void TFrmReview::BtnCopyClick()
{
    QGuiApplication::clipboard()->setText(Text());
}

void TFrmReview::BtnPrintClick()
{
    // Declared before the print objects, so it is destroyed after them, as locals go in reverse
    // order.
    std::unique_ptr<TPdfOutput> pdfOutput;
    if (!ConfirmPrint(this, FRequest.FileName, pdfOutput, tr(" 見直し", "added to the proposed name of the PDF file")))
        return;
    auto print = std::make_unique<TSimplePrint>(this);
    const TWaitCursor waitCursor;
    // Holds print by reference, so it frees whichever object print points to by then, after any
    // number of page changes. It runs after job is gone and while waitCursor still exists.
    const auto freePrint = qScopeGuard([&print] { print.reset(); });
    TPrintCanvas &canvas = print->Canvas();
    canvas.Font.Name = QStringLiteral("ＭＳ 明朝");
    canvas.Font.PixelsPerInch = ScreenPixelsPerInch();
    canvas.Font.Color = clWindowText;
    print->SetPenWidth(2);

    TPrintJob job(canvas);
    const int pageHeight = canvas.PageHeightDots();
    // The space kept free at the foot of the page equals the top margin.
    const int bottomMargin = print->CalcDotsY(print->VATopMargin());
    // One line of text, on a new page when this one is full.
    const auto line = [&](int indentMm, const QString &text) {
        // Breaks the page before a line that would reach into the bottom margin. With a page of
        // 3000 dots, a margin of 100 and 80 dots for the line, a line may start at 2820 but not at
        // 2821. A page height of 0 or less turns the breaks off.
        if (pageHeight > 0 && print->GetY() + print->CalcDotsY(8) > pageHeight - bottomMargin) {
            canvas.NewPage();
            // Each new page gets its own TSimplePrint on the same canvas, and the font size has to
            // be set again. It is always the 11 of the body text, since the 16 is used only for
            // the title, the first line printed.
            print = std::make_unique<TSimplePrint>(canvas, this);
            print->SetFontSize(11);
        }
        canvas.TextOut(print->GetX(indentMm), print->GetY(), text);
        print->NewLine();
    };
    print->SetFontSize(16);
    line(0, TitleText());
    print->SetFontSize(11);
    line(0, tr("見直し　%1　形式：%2")
                .arg(FormatDateTime(QStringLiteral("yyyy/mm/dd"), QDateTime::currentDateTime()), FRequest.Format->Name()));
    for (const TReviewLine &reviewLine : ReviewLines(FReview)) {
        switch (reviewLine.Kind) {
        case TReviewLine::TKind::Notice:
            line(0, reviewLine.Text);
            break;
        case TReviewLine::TKind::Part:
            print->Advance(2);
            line(0, reviewLine.Text);
            break;
        case TReviewLine::TKind::PartNote:
            line(5, reviewLine.Text);
            break;
        case TReviewLine::TKind::Group: {
            // The caption takes a line of its own, and the numbers follow below it, indented to
            // 45.
            line(5, reviewLine.Text);
            // Long lists go on over as many lines as they need, broken after a comma.
            QString rest = reviewLine.Numbers;
            while (!rest.isEmpty()) {
                constexpr int PerLine = 60;
                // Looks back from index 60 for a comma and cuts just after it, so the comma ends
                // the line. In a longer text with commas at 58 and 62, the first piece is 59
                // characters; a rest of 60 or fewer is printed whole.
                qsizetype cut = rest.size() <= PerLine ? rest.size() : rest.lastIndexOf(QLatin1Char(','), PerLine) + 1;
                // With no comma found the cut is -1 + 1 = 0, which would leave rest unchanged and
                // the loop endless; 60 characters are then taken regardless.
                if (cut <= 0)
                    cut = qMin<qsizetype>(PerLine, rest.size());
                line(45, rest.left(cut).trimmed());
                rest = rest.mid(cut).trimmed();
            }
            break;
        }
        }
    }
    if (FRetryTally) {
        print->Advance(2);
        line(0, tr("＜解き直し＞"));
        for (const QString &retryLine : RetryLines(*FRetryTally))
            line(5, retryLine);
    }
    job.End();
}

void FitReviewToScreen(TFrmReview &form)
{
    // Fitted as the other windows are: its fonts scale with the screen width (enlarged at exactly 96
    // pixels per inch); its layout's pixels and its size, designed at 96 pixels per inch for a
    // 1024-pixel screen, scale with the resolution as well. Never past the screen.
    const int screenWidth = ScreenWidth();
    const int ppi = ScreenPixelsPerInch();
    const int denominator = ppi == 96 ? 853 : 1024;
    ScaleBy(&form, screenWidth, denominator, false);
    ScaleLayouts(&form, screenWidth * ppi, denominator * 96);
    // On a screen 1920 pixels wide at 144 pixels per inch, the width is 640 * 1920 * 144 / (1024 *
    // 96) = 1800 pixels. The height comes to about 1462 by the same factor, before the limits
    // below.
    QSize size(MulDiv(640, screenWidth * ppi, denominator * 96), MulDiv(520, screenWidth * ppi, denominator * 96));
    // The width is limited by the whole screen, but the height by the available area, which leaves
    // out a taskbar.
    size = size.boundedTo(QSize(screenWidth, size.height()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(QSize(size.width(), screen->availableGeometry().height()));
    form.resize(size);
    // Needs the scaled fonts, and the centring after it needs the final size, so both stand at the
    // end.
    form.FitColumns();
    CentreOnScreen(&form);
}

// The window is filled by its constructor, fitted while still hidden, and freed once exec returns.
void ShowReview(const TReviewRequest &request, QWidget *parent)
{
    const auto form = std::make_unique<TFrmReview>(request, parent);
    FitReviewToScreen(*form);
    form->exec();
}
