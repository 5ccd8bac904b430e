#pragma once

// The recording's player on the answer sheet: shown below the sheet's buttons on the Listening
// pages when the file has a recording or one can be picked, hidden on the Reading pages. Leaving
// the Listening pages pauses it in practice mode; in test mode the recording runs on, as in the
// real test. Ctrl keys and the media keys drive it; the sheet's own keys are left to the sheet.
// It keeps the recording's place and speed in the answer file on a pause, on a change of track
// and when the sheet closes, and saves the track list's questions when they are corrected. In
// test mode the Listening clock runs while the recording plays, and a track that starts turns
// the sheet to the page of its first question, saving the page left as "Next" would.

#include "model/FrmInfo.h"
#include "player/PlayerPanel.h"

#include <QObject>

class TFrmInput;
class TSheetClock;

class TSheetPlayer : public QObject {
    Q_OBJECT
public:
    TSheetPlayer(TFrmInput &sheet, TFrmInfo &info, TSheetClock *clock, TRecordingPicker picker);

    TPlayerPanel *Panel() const { return FPanel; }

    // Hooks of the sheet.
    void PageShown(TPartPage page);
    // Plays the track of the question from its start (nothing when no track reads it out).
    void PlayQuestion(int question);
    // The sheet closes: playing stops and the place is kept; an error is shown, never keeping
    // the sheet open.
    void SheetClosing();

private:
    void Place();
    void SavePlace();
    void SaveRecording(const TRecording &recording);
    void FollowTrack(int index);
    void HoldClock();
    void PlayCursorQuestion();

    TFrmInput &FSheet;
    TFrmInfo &FInfo;
    TSheetClock *FClock;
    TPlayerPanel *FPanel = nullptr; // none when nothing is attached and nothing can be picked
    TPartPage FPage = 0;
    bool FClosed = false;
};
