#pragma once

// The clock of the answer sheet in answering mode, in the place the scoring tally takes in
// scoring mode: the Listening section's elapsed time, or the Reading section's time left out of
// its 75 minutes and then, in white on red, the time over. A click on it offers to switch timing
// off (remembered for the user) or on, and to reset the file's recorded times. The counting is
// TPracticeClock's; this label shows it, ticks once a second while it runs, pauses it while a
// message box waits, and hands each page's seconds to the sheet's record for the page's save.

#include "model/FrmInfo.h"
#include "model/PracticeClock.h"
#include "platform/widgets/Dialogs.h"

#include <QLabel>
#include <QTimer>

class TSheetClock : public QLabel {
    Q_OBJECT
public:
    TSheetClock(TFrmInfo &info, QWidget *parent);
    ~TSheetClock() override;

    // The user's choice: timing on (the default) or off.
    static bool TimingOn();
    static void SetTimingOn(bool on);

    // Puts the clock there, in a font that fills the height.
    void Place(const QRect &geometry);

    // Hooks of the sheet.
    void PageShown(TPartPage page);
    // Before the page is saved: its counted seconds join the record's page.
    void HandOver(TPartPage page);
    // The page's strings were not changed: its time alone is saved, if it has one to save.
    void SaveTimeAlone(TPartPage page);
    // After the page's save: shows the page's time as the file has it now.
    void Saved(TPartPage page);
    // The sheet closes: nothing is counted any more.
    void Stop();
    // Held, the clock stands still (the test's recording is not playing) until released.
    void SetHeld(bool held);

    // The menu a click opens, there (the keyboard opens it too: the menu key, Shift+F10).
    void OpenMenu(const QPoint &at);
    // What the click offers, public so that tests can drive them as the menu would.
    void SwitchTiming(bool on);
    void ResetTimesClick();

    const TPracticeClock &Clock() const { return FClock; }
    // Shows what the clock says now (the timer calls it once a second).
    void Tick();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Schedule();

    TFrmInfo &FInfo;
    TPracticeClock FClock;
    QTimer FTimer;
    TMessageWaitListener FOuterListener;
    TPartPage FPage = 0;
    bool FOn;
    bool FHeld = false;
    enum class TStyle { None, Plain, Overrun, Off };
    TStyle FStyle = TStyle::None;
};
