// The player panel's controls and their layout: a column of rows (mode, playing, speed and A-B,
// the status line) beside the track list, so that a longer translation grows the panel.

#include "player/PlayerPanel.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The tool tip doubles as the accessible name, cut at its first line break, so extra lines of help
// are not read out as part of the name. Text and icon are left to the caller.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &toolTip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip.section(QLatin1Char('\n'), 0, 0));
    button->setAutoDefault(false);
    // The sheet's keys stay with the sheet: the panel's buttons take the focus only when clicked.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}
} // namespace

// Must run once, since it installs the panel's top layout and creates the controls. Widgets get
// the panel as their parent at once, while inner layouts are created without one and get their
// owner from addLayout. Along the way FAttachedControls gathers the controls that belong to an
// attached recording; the offer row's label and button and FAttachButton are left out of it.
void TPlayerPanel::BuildControls()
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    columns->setSpacing(6);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(3);
    // Stretch 3 here against 2 for the track list: of 500 pixels to share, about 300 go to the
    // rows and 200 to the list, as far as their minimum sizes allow.
    columns->addLayout(rows, 3);

    // With nothing attached the panel is one line: what is missing and how to attach it.
    auto *offerRow = new QHBoxLayout;
    FNoRecording = new QLabel(tr("この回答ファイルには録音が付いていません。"), this);
    FNoRecording->setObjectName(QStringLiteral("LblPlayerNone"));
    // A tool button: as tall as the text, so the offer fits the room below the sheet's buttons.
    FAttachNewButton = new QToolButton(this);
    FAttachNewButton->setObjectName(QStringLiteral("BtnPlayerAttachNew"));
    FAttachNewButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FAttachNewButton->setText(tr("録音を付ける..."));
    FAttachNewButton->setToolTip(tr("ワークブックの音声ファイルを選んで、この回答ファイルに付けます。"));
    FAttachNewButton->setAccessibleName(FAttachNewButton->text());
    FAttachNewButton->setFocusPolicy(Qt::ClickFocus);
    offerRow->addWidget(FNoRecording);
    offerRow->addWidget(FAttachNewButton);
    offerRow->addStretch(1);
    rows->addLayout(offerRow);

    auto *modeRow = new QHBoxLayout;
    FBadge = new QLabel(this);
    FBadge->setObjectName(QStringLiteral("LblPlayerMode"));
    FBadge->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its palette's background colour, and a coloured badge
    // would show as text only.
    FBadge->setAutoFillBackground(true);
    FBadge->setMargin(2);
    QFont bold = FBadge->font();
    bold.setBold(true);
    FBadge->setFont(bold);
    FModeButton = MakeButton(this, "BtnPlayerMode", tr("本番モードと練習モードを切り替えます。"));
    FAttachButton = MakeButton(this, "BtnPlayerAttach", tr("この回答ファイルの録音を選びます。"));
    FAttachButton->setText(tr("録音を選ぶ..."));
    // Hidden explicitly, so showing the panel does not bring it up; it needs a show call of its
    // own.
    FAttachButton->hide();
    auto *volumeLabel = new QLabel(tr("音量"), this);
    FVolume = new QSlider(Qt::Horizontal, this);
    FVolume->setObjectName(QStringLiteral("SldPlayerVolume"));
    FVolume->setRange(0, 100);
    FVolume->setValue(100);
    FVolume->setToolTip(tr("音量"));
    FVolume->setAccessibleName(tr("音量"));
    FVolume->setFocusPolicy(Qt::ClickFocus);
    // Measured in digits, so the limit grows with the font. It keeps the slider from spreading
    // along the row.
    FVolume->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    volumeLabel->setBuddy(FVolume);
    // This assigns the list, dropping anything in it, so it has to come before the appends further
    // down. The volume label is a local variable, and the list is what keeps it reachable along
    // with its slider.
    FAttachedControls = {FBadge, FModeButton, volumeLabel, FVolume};
    modeRow->addWidget(FBadge);
    modeRow->addWidget(FModeButton);
    modeRow->addWidget(FAttachButton);
    modeRow->addStretch(1);
    modeRow->addWidget(volumeLabel);
    modeRow->addWidget(FVolume);
    rows->addLayout(modeRow);

    auto *playRow = new QHBoxLayout;
    FPrevButton = MakeButton(this, "BtnPlayerPrev", tr("前のトラック（Ctrl+PageUp）"));
    FPrevButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    FPlayButton = MakeButton(this, "BtnPlayerPlay", tr("再生・一時停止（Ctrl+Space）"));
    FNextButton = MakeButton(this, "BtnPlayerNext", tr("次のトラック（Ctrl+PageDown）"));
    FNextButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    FSeek = new QSlider(Qt::Horizontal, this);
    FSeek->setObjectName(QStringLiteral("SldPlayerSeek"));
    FSeek->setToolTip(tr("再生位置（Ctrl+←、Ctrl+→ で 5 秒戻す・進める）"));
    FSeek->setAccessibleName(tr("再生位置"));
    FSeek->setFocusPolicy(Qt::ClickFocus);
    FTime = new QLabel(this);
    FTime->setObjectName(QStringLiteral("LblPlayerTime"));
    FTime->setAccessibleName(tr("再生時間"));
    // The casts give the braced list one element type, which the loop needs because the members
    // are pointers to different classes. The order is the order on screen, and the seek slider
    // alone gets a stretch, so it takes up the row's spare width.
    for (QWidget *control : {static_cast<QWidget *>(FPrevButton), static_cast<QWidget *>(FPlayButton),
                             static_cast<QWidget *>(FNextButton), static_cast<QWidget *>(FSeek), static_cast<QWidget *>(FTime)}) {
        playRow->addWidget(control, control == FSeek ? 1 : 0);
        FAttachedControls.append(control);
    }
    rows->addLayout(playRow);

    auto *loopRow = new QHBoxLayout;
    auto *speedLabel = new QLabel(tr("速度"), this);
    FSpeed = new QDoubleSpinBox(this);
    FSpeed->setObjectName(QStringLiteral("SpnPlayerSpeed"));
    FSpeed->setRange(0.5, 2.0);
    FSpeed->setSingleStep(0.1);
    // One decimal rounds the value to whole tenths, matching the step: 0.5 to 2.0 is 15 steps.
    FSpeed->setDecimals(1);
    FSpeed->setValue(1.0);
    FSpeed->setSuffix(QStringLiteral("×"));
    FSpeed->setToolTip(tr("再生速度（Ctrl+[、Ctrl+] で 0.1 ずつ変えます）"));
    FSpeed->setAccessibleName(tr("再生速度"));
    FSpeed->setFocusPolicy(Qt::ClickFocus);
    speedLabel->setBuddy(FSpeed);
    // Its editor too: Tab stays with the sheet's buttons.
    for (QWidget *editor : FSpeed->findChildren<QWidget *>())
        editor->setFocusPolicy(Qt::ClickFocus);
    FAButton = MakeButton(this, "BtnPlayerA", tr("ここを A 地点にします（Ctrl+A）"));
    FAButton->setText(QStringLiteral("A"));
    FBButton = MakeButton(this, "BtnPlayerB", tr("ここを B 地点にして A から B を繰り返します（Ctrl+B）"));
    FBButton->setText(QStringLiteral("B"));
    FClearButton = MakeButton(this, "BtnPlayerClearAB", tr("A-B の繰り返しを解除します（Ctrl+BackSpace）"));
    FClearButton->setText(tr("解除"));
    FLoopLabel = new QLabel(this);
    FLoopLabel->setObjectName(QStringLiteral("LblPlayerAB"));
    FLoopLabel->setAccessibleName(tr("A-B の繰り返し"));
    // Each control goes into the row and the list in one pass, so neither can be forgotten when
    // one is added here. The speed label is included so that it is handled together with its box.
    for (QWidget *control :
         {static_cast<QWidget *>(speedLabel), static_cast<QWidget *>(FSpeed), static_cast<QWidget *>(FAButton),
          static_cast<QWidget *>(FBButton), static_cast<QWidget *>(FClearButton), static_cast<QWidget *>(FLoopLabel)}) {
        loopRow->addWidget(control);
        FAttachedControls.append(control);
    }
    loopRow->addStretch(1);
    rows->addLayout(loopRow);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("LblPlayerStatus"));
    FStatus->setWordWrap(true);
    FStatus->setAccessibleName(tr("再生の状態"));
    // The width hint is ignored, so a long message wraps within the column and does not push the
    // panel wider.
    FStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The stretch hands spare height to the status line, which keeps the rows above it together at
    // the top.
    rows->addWidget(FStatus, 1);

    FTracks = new QTableWidget(0, 3, this);
    FTracks->setObjectName(QStringLiteral("GrdPlayerTracks"));
    FTracks->setAccessibleName(tr("トラックの一覧"));
    FTracks->setToolTip(
        tr("ダブルクリック：そのトラックを再生します。「最初の問題」はそのトラックが読み上げる最初の問題番号です（0：なし）。"));
    FTracks->setHorizontalHeaderLabels({tr("No."), tr("ファイル名"), tr("最初の問題")});
    FTracks->verticalHeader()->hide();
    // The minimum lies 2 pixels under the default height and so does not override it: a font 16
    // pixels high gives rows of 20 with a minimum of 18. The list's minimum height below uses the
    // same sum for three rows, 60 pixels plus the header, so the two have to change together.
    FTracks->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    FTracks->verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    FTracks->horizontalHeader()->setSectionResizeMode(ColumnNumber, QHeaderView::ResizeToContents);
    FTracks->horizontalHeader()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    FTracks->horizontalHeader()->setSectionResizeMode(ColumnQuestion, QHeaderView::ResizeToContents);
    FTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTracks->setSelectionMode(QAbstractItemView::SingleSelection);
    // The triggers hold for the whole table. Which cells really open an editor depends on each
    // item's Qt::ItemIsEditable flag, so an item meant only to be read or double-clicked has to be
    // created without it.
    FTracks->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    FTracks->setFocusPolicy(Qt::ClickFocus);
    FTracks->setWordWrap(false);
    // A few rows are enough: the list scrolls to the track playing.
    FTracks->setMinimumHeight(FTracks->horizontalHeader()->sizeHint().height() + 3 * (fontMetrics().height() + 4));
    columns->addWidget(FTracks, 2);
    // The status line and the track list join the list last, as they are added to their layouts
    // outside the loops above.
    FAttachedControls << FStatus << FTracks;
}
