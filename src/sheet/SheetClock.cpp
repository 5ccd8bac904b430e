/*
 * Shows the time in a label and keeps FClock, which counts, in step with FInfo, which holds the
 * stored and pending seconds of each page. PageShown starts a page, HandOver passes its new
 * seconds to FInfo, and after a save Saved takes the stored time back as the clock's base. Tick
 * redraws the label and sets the timer for the next change, so what alters the clock while the
 * sheet is in use ends with it.
 */
#include "sheet/SheetClock.h"

#include "platform/core/Settings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MenuStyle.h"

#include <QMenu>
#include <QMouseEvent>

namespace {
const QString TimingKey = QStringLiteral("Sheet/Timing");
const QColor ClockFace{255, 255, 255};
} // namespace

TSheetClock::TSheetClock(TFrmInfo &info, QWidget *parent) : QLabel(parent), FInfo(info), FOn(TimingOn())
{
    setObjectName(QStringLiteral("LblClock"));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setToolTip(tr("クリック（またはメニューキー、Shift+F10）：時間を計る・計らない、時間のリセット"));
    // Each shot is set anew by Schedule, since the wait differs from one change to the next.
    FTimer.setSingleShot(true);
    // A coarse timer may be off by some five percent, enough to show a second late.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TSheetClock::Tick);
    // A question that waits for the user stops the clock until it is answered.
    FOuterListener = SetMessageWaitListener([this](bool waiting) {
        if (waiting)
            FClock.Pause();
        else
            FClock.Resume();
        Tick();
    });
    if (FOn && FInfo.LoadTimes()) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page)
            FClock.SetStored(page, FInfo.GetTime(page));
    }
}

TSheetClock::~TSheetClock()
{
    // The listener holds this object's pointer, so it must go before the object does. Putting the
    // outer one back means that nested clocks must end in reverse order.
    SetMessageWaitListener(FOuterListener);
}

void TSheetClock::Place(const QRect &geometry)
{
    setGeometry(geometry);
    // Three quarters of the height, but at least 10: a height of 24 gives 18 pixels, and 12 gives
    // 10 rather than 9.
    SetFontPixelSize(this, qMax(10, geometry.height() * 3 / 4));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

bool TSheetClock::TimingOn()
{
    return ReadSetting(TimingKey, true).toBool();
}

void TSheetClock::SetTimingOn(bool on)
{
    WriteSetting(TimingKey, on);
}

void TSheetClock::PageShown(TPartPage page)
{
    // Kept even with timing off, so that SwitchTiming knows which page to start.
    FPage = page;
    if (FOn)
        FClock.Show(page);
    Tick();
}

void TSheetClock::HandOver(TPartPage page)
{
    FInfo.AddTime(page, FClock.TakeUnsaved(page));
}

void TSheetClock::SaveTimeAlone(TPartPage page)
{
    // With nothing pending the file is not written.
    if (FInfo.PendingTime(page) <= 0)
        return;
    FInfo.SaveTime(page);
    Saved(page);
}

// While seconds are still pending the stored time lacks them, so the clock's base is left alone.
void TSheetClock::Saved(TPartPage page)
{
    // Another copy may have added time of its own meanwhile, or its answers (and their time, or
    // none) were taken: the file's time is what counts.
    if (FInfo.PendingTime(page) == 0)
        FClock.SetStored(page, FInfo.GetTime(page));
}

void TSheetClock::Stop()
{
    FClock.Stop();
    FTimer.stop();
}

void TSheetClock::SetHeld(bool held)
{
    // Keeps pauses and resumes paired when the same state is set twice.
    if (held == FHeld)
        return;
    FHeld = held;
    if (held)
        FClock.Pause();
    else
        FClock.Resume();
    Tick();
}

void TSheetClock::SwitchTiming(bool on)
{
    if (on == FOn)
        return;
    FOn = on;
    SetTimingOn(on);
    if (on) {
        if (FInfo.LoadTimes())
            for (TPartPage page = FirstPage; page <= LastPage; ++page) {
                // Seconds handed over but not saved yet count as well.
                const int stored = FInfo.GetTime(page);
                // Stored 120 with 15 pending gives 135. A negative stored time counts as 0 when
                // seconds are pending (-1 and 15 give 15), but is passed on unchanged when none
                // are.
                const int pending = FInfo.PendingTime(page);
                FClock.SetStored(page, pending > 0 ? qMax(stored, 0) + pending : stored);
            }
        // FPage is 0 until the first page is shown; PageShown then starts the clock.
        if (FPage != 0)
            FClock.Show(FPage);
    } else {
        // What was counted so far is still saved with the page; nothing more is counted.
        FClock.Stop();
    }
    Tick();
}

void TSheetClock::ResetTimesClick()
{
    if (MessageDlg(tr("この解答ファイルに記録した時間を全て消して、0 から計り直しますか？\n解答は消えません。"),
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    // The file's times go first, so if that throws, the clock keeps its count.
    FInfo.ResetTimes();
    FClock.Reset();
    Tick();
}

void TSheetClock::Tick()
{
    QString text;
    bool overrun = false;
    TStyle style = TStyle::Plain;
    if (!FOn) {
        text = tr("時間を計っていません");
        style = TStyle::Off;
    } else if (FPage != 0) {
        const TClockFace face = FClock.Face();
        overrun = face.Overrun;
        text =
            (face.Reading ? (overrun ? tr("Reading 超過 %1") : tr("Reading 残り %1")) : tr("Listening 経過 %1")).arg(face.Text);
        // The stopped note needs a page on the clock; without one there is nothing to call
        // stopped.
        if (!FClock.Running() && FClock.Shown() != 0)
            text = tr("%1（停止中）").arg(text);
    }
    if (overrun)
        style = TStyle::Overrun;
    // Only what changed is set: an unchanged text or colour would still repaint the label.
    if (style != FStyle) {
        FStyle = style;
        SetBackgroundColor(this, style == TStyle::Overrun ? clRed : ClockFace);
        SetTextColor(this, style == TStyle::Overrun ? clWhite : (style == TStyle::Off ? clGrayText : clBlack));
    }
    if (text != this->text())
        setText(text);
    Schedule();
}

void TSheetClock::Schedule()
{
    // The 2 ms extra make the timer fire just after the change: with 340 ms left it waits 342.
    // Firing just before would find the old text still valid.
    if (FClock.Running())
        FTimer.start(FClock.MsToNextChange() + 2);
    else
        FTimer.stop();
}

void TSheetClock::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the label that was pressed, even outside it; dragging off thus
    // cancels the click.
    if (!rect().contains(event->position().toPoint())) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    OpenMenu(event->globalPosition().toPoint());
}

void TSheetClock::OpenMenu(const QPoint &at)
{
    QMenu menu(this);
    KeepMenuItemsWhole(&menu);
    QAction *timing = menu.addAction(tr("時間を計る"));
    timing->setCheckable(true);
    timing->setChecked(FOn);
    QAction *reset = menu.addAction(tr("記録した時間のリセット..."));
    // Null when the menu is dismissed, which matches neither action. Choosing the checkable item
    // has already toggled it, so isChecked below gives the new setting.
    const QAction *chosen = menu.exec(at);
    if (chosen == timing)
        Guarded([this, on = timing->isChecked()] { SwitchTiming(on); })();
    else if (chosen == reset)
        Guarded([this] { ResetTimesClick(); })();
}
