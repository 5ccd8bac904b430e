#pragma once

// The player of the workbook's recording, as a panel of the answer sheet: play and pause, the
// previous and next track, a seek bar with the time, the speed (0.5–2.0×, pitch kept), an A–B
// passage that repeats, the volume, the track list with the first question of each track (a
// guess from the file names, correctable), and a line that says in words what went wrong.
//
// In test mode (本番モード) the tracks play in order from where the learner started, at 1.0×, with
// no seek, speed or A–B: their controls are disabled and their actions do nothing. Practice mode
// (練習モード) allows everything. The mode is remembered for the user.
//
// The panel holds the recording and where it is (track, position, speed); it writes no file:
// whoever shows it saves what PlaceToSave and MapEdited hand over. The player's library is loaded
// on the first play, never when the panel is made.

#include "model/Recording.h"
#include "player/FrmRecording.h"

#include <functional>
#include <optional>
#include <QFrame>
#include <QList>
#include <QTimer>

class QAbstractSlider;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolButton;
class TMediaPlayer;

class TPlayerPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPlayerPanel(QWidget *parent = nullptr);
    ~TPlayerPanel() override;

    // The recording to play, from the place it keeps; replaces the one playing.
    void SetRecording(const TRecording &recording);
    // The recording with where it is now: track, position and speed.
    TRecording Recording() const;
    bool HasRecording() const { return !FRecording.IsEmpty(); }
    // The attach action asks this; without one the action is hidden. With one and nothing
    // attached, the panel is only the offer to attach.
    void SetPicker(TRecordingPicker picker);

    static bool TestModeSetting();
    bool TestMode() const { return FTestMode; }
    void SetTestMode(bool on);

    bool Playing() const;
    // The track playing or to play, -1 when none.
    int CurrentTrack() const { return FTrack; }
    QString Status() const;

    // The actions of the controls and keys; in test mode those of seek, speed and A–B do nothing.
    void TogglePlay();
    void Play();
    void Pause();
    void PlayTrack(int index);
    void PreviousTrack();
    void NextTrack();
    void SeekBy(double seconds);
    void ChangeSpeed(int tenths);
    void SetA();
    void SetB();
    void ClearAB();
    void Attach();

signals:
    void PlayingChanged(bool playing);
    // A track began playing (the first, or the next one reached by itself, or one chosen).
    void TrackStarted(int index);
    // Paused, or on to another track: the place is worth keeping.
    void PlaceToSave();
    // The track list or its questions changed (attached, or a first question corrected).
    void MapEdited();
    void TestModeChanged(bool on);

private:
    enum : int { ColumnNumber, ColumnName, ColumnQuestion }; // of the track list
    void BuildControls();
    void Connect();
    bool EnsureStarted();
    void StartTrack(int index, double seconds);
    void LoadPlayerTracks();
    int PlayableAfter(int index, int step) const;
    void ShowTrackList();
    void MarkPlayingRow();
    void TrackChangedInPlayer(int playerIndex);
    void PausedChangedInPlayer(bool paused);
    void TrackFailed(int playerIndex, const QString &reason);
    void Restarted();
    void CheckStart();
    void ShowPosition();
    void ShowLoop();
    void ShowPlayButton();
    void ShowMode();
    void ShowAttached();
    void SeekToSlider();
    void FirstQuestionEdited(int row, int column);
    void SetStatus(const QString &text);
    double EffectiveSpeed() const;

    TMediaPlayer *FPlayer;
    TRecording FRecording;
    TRecordingPicker FPicker;
    // The player gets only the tracks that are regular files: a pipe or a device would never end.
    QList<int> FPlayerTracks; // the panel's track of each of the player's
    int FTrack = -1;
    int FSpeedTenths = 10;
    bool FTestMode = false;
    bool FFilling = false;
    bool FLoadFailed = false;              // the player's track could not be loaded
    int FRequestedTrack = -1;              // asked of the player, not begun yet
    std::optional<double> FPendingSeconds; // where the track asked for is to start
    int FStartTries = 0;
    bool FSeekIssued = false;
    QTimer FTicker;

    QLabel *FBadge = nullptr;
    QPushButton *FModeButton = nullptr;
    QPushButton *FAttachButton = nullptr;
    QLabel *FNoRecording = nullptr;
    QToolButton *FAttachNewButton = nullptr;
    QList<QWidget *> FAttachedControls; // shown only once a recording is attached
    QPushButton *FPrevButton = nullptr;
    QPushButton *FPlayButton = nullptr;
    QPushButton *FNextButton = nullptr;
    QSlider *FSeek = nullptr;
    QLabel *FTime = nullptr;
    QDoubleSpinBox *FSpeed = nullptr;
    QPushButton *FAButton = nullptr;
    QPushButton *FBButton = nullptr;
    QPushButton *FClearButton = nullptr;
    QLabel *FLoopLabel = nullptr;
    QSlider *FVolume = nullptr;
    QTableWidget *FTracks = nullptr;
    QLabel *FStatus = nullptr;
};
