/*
 * Drives a media player from buttons, a slider and a track table, and mirrors the player's signals
 * back into those widgets. Two numberings of tracks meet here: FTrack and FRequestedTrack count in
 * FRecording.Tracks, while the player counts only the entries of FPlayerTracks, which translates
 * between them. StartTrack records what is wanted and asks the player for it; CheckStart, run from
 * Restarted and from the ticker, then seeks until the wanted place is reached. FRecording holds
 * the last kept place, and Recording() lays the live one over it. FFilling must be true while code
 * writes table cells, or the writes would pass for the user's edits.
 */
#include "player/PlayerPanel.h"

#include "model/PracticeClock.h"
#include "platform/core/MediaPlayer.h"
#include "platform/core/Settings.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {
const QString TestModeKey = QStringLiteral("Player/TestMode");
// While the player runs, the start check and the shown time are repeated four times a second.
constexpr int TickMs = 250;

// Cuts to whole seconds and holds negatives at zero: 61.9 is written as 61 seconds, -3 as 0.
QString Clock(double seconds)
{
    return TPracticeClock::DurationText(qMax<qint64>(0, qint64(seconds)));
}

} // namespace

TPlayerPanel::TPlayerPanel(QWidget *parent) : QFrame(parent), FPlayer(new TMediaPlayer(this)), FTestMode(TestModeSetting())
{
    setObjectName(QStringLiteral("PnlPlayer"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The widget pointers are null until this has run, so it must come before Connect and the Show
    // methods, which use them.
    BuildControls();
    Connect();
    FTicker.setInterval(TickMs);
    ShowTrackList();
    ShowMode();
    ShowPlayButton();
    ShowPosition();
    ShowLoop();
    ShowAttached();
}

TPlayerPanel::~TPlayerPanel() = default;

void TPlayerPanel::Connect()
{
    connect(FPlayButton, &QPushButton::clicked, this, &TPlayerPanel::TogglePlay);
    connect(FPrevButton, &QPushButton::clicked, this, &TPlayerPanel::PreviousTrack);
    connect(FNextButton, &QPushButton::clicked, this, &TPlayerPanel::NextTrack);
    connect(FAButton, &QPushButton::clicked, this, &TPlayerPanel::SetA);
    connect(FBButton, &QPushButton::clicked, this, &TPlayerPanel::SetB);
    connect(FClearButton, &QPushButton::clicked, this, &TPlayerPanel::ClearAB);
    connect(FAttachButton, &QPushButton::clicked, this, &TPlayerPanel::Attach);
    connect(FAttachNewButton, &QToolButton::clicked, this, &TPlayerPanel::Attach);
    connect(FModeButton, &QPushButton::clicked, this, [this] { SetTestMode(!FTestMode); });
    connect(FVolume, &QSlider::valueChanged, FPlayer, &TMediaPlayer::SetVolume);
    // In test mode the box shows 1.0, which must not overwrite the practice speed kept in
    // FSpeedTenths.
    connect(FSpeed, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (FFilling || FTestMode)
            return;
        // Kept as whole tenths, so repeated steps gather no binary fractions: 1.3 becomes 13, and
        // the bounds 5 and 20 stand for 0.5 and 2.0.
        FSpeedTenths = qBound(5, qRound(value * 10), 20);
        FPlayer->SetSpeed(EffectiveSpeed());
    });
    connect(FSeek, &QSlider::sliderReleased, this, &TPlayerPanel::SeekToSlider);
    connect(FSeek, &QSlider::actionTriggered, this, [this](int action) {
        // A click on the groove or a key moves the slider after this signal: seek once it has.
        if (action != QAbstractSlider::SliderMove)
            QTimer::singleShot(0, this, &TPlayerPanel::SeekToSlider);
    });
    // During a drag only the text follows the handle; the seek waits for the release. The slider
    // counts milliseconds, so 65000 is shown as 65 seconds.
    connect(FSeek, &QSlider::sliderMoved, this,
            [this](int ms) { FTime->setText(tr("%1 / %2").arg(Clock(ms / 1000.0), Clock(FPlayer->Duration()))); });
    // A double click in the question column is left to the cell's editor and starts nothing.
    connect(FTracks, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != ColumnQuestion)
            PlayTrack(row);
    });
    connect(FTracks, &QTableWidget::cellChanged, this, &TPlayerPanel::FirstQuestionEdited);
    // Gives CheckStart further chances when Restarted came before the duration was known.
    // PausedChangedInPlayer starts and stops this timer.
    connect(&FTicker, &QTimer::timeout, this, [this] {
        CheckStart();
        ShowPosition();
    });

    connect(FPlayer, &TMediaPlayer::TrackChanged, this, &TPlayerPanel::TrackChangedInPlayer);
    connect(FPlayer, &TMediaPlayer::PausedChanged, this, &TPlayerPanel::PausedChangedInPlayer);
    connect(FPlayer, &TMediaPlayer::DurationChanged, this, &TPlayerPanel::ShowPosition);
    connect(FPlayer, &TMediaPlayer::Restarted, this, &TPlayerPanel::Restarted);
    connect(FPlayer, &TMediaPlayer::LoopChanged, this, &TPlayerPanel::ShowLoop);
    connect(FPlayer, &TMediaPlayer::TrackFailed, this, &TPlayerPanel::TrackFailed);
    connect(FPlayer, &TMediaPlayer::OutputFailed, this, &TPlayerPanel::SetStatus);
    connect(FPlayer, &TMediaPlayer::Finished, this, [this] {
        // A last track that could not be played keeps its reason on show.
        if (!FLoadFailed)
            SetStatus(tr("最後のトラックまで再生しました。"));
    });
}

void TPlayerPanel::SetRecording(const TRecording &recording)
{
    FRecording = recording;
    // Gives each track an entry, with 0 for no question, because FirstQuestionEdited uses the
    // table row as an index into this list.
    while (FRecording.FirstQuestion.size() < FRecording.Tracks.size())
        FRecording.FirstQuestion.append(0);
    FSpeedTenths = qBound(5, FRecording.SpeedTenths, 20);
    // A kept track beyond the end falls back to the last one: 7 of 5 tracks becomes index 4. The
    // kept milliseconds belonged to another track then, so they are dropped below. An empty list
    // gives -1.
    FTrack = FRecording.Tracks.isEmpty() ? -1 : qBound(0, FRecording.Track, int(FRecording.Tracks.size()) - 1);
    if (FTrack != FRecording.Track)
        FRecording.Milliseconds = 0;
    FRecording.Track = qMax(0, FTrack);
    // A player that has not started needs nothing here: EnsureStarted hands it the tracks on the
    // first play.
    if (FPlayer->Started()) {
        FPlayer->SetPaused(true);
        LoadPlayerTracks();
    }
    SetStatus(QString());
    ShowTrackList();
    ShowMode();
    ShowPlayButton();
    ShowPosition();
    ShowAttached();
}

// The live position counts only when the player has a duration and its current entry maps to
// FTrack. Otherwise the kept place stands, so asking before the first play or during a change of
// track loses nothing. A position of 12.3456 seconds is returned as 12346 milliseconds.
TRecording TPlayerPanel::Recording() const
{
    TRecording recording = FRecording;
    recording.SpeedTenths = FSpeedTenths;
    if (FTrack >= 0 && FPlayer->Started() && FPlayer->Duration() > 0 && FPlayerTracks.value(FPlayer->Track(), -1) == FTrack) {
        recording.Track = FTrack;
        recording.Milliseconds = qMax(0, qRound(FPlayer->Position() * 1000));
    }
    return recording;
}

void TPlayerPanel::SetPicker(TRecordingPicker picker)
{
    FPicker = std::move(picker);
    ShowAttached();
}

void TPlayerPanel::ShowAttached()
{
    // With neither a recording nor a picker there is nothing to offer, so the ordinary controls
    // are shown, without the attach button.
    const bool offer = FRecording.IsEmpty() && FPicker;
    FNoRecording->setVisible(offer);
    FAttachNewButton->setVisible(offer);
    for (QWidget *control : std::as_const(FAttachedControls))
        control->setVisible(!offer);
    FAttachButton->setVisible(!offer && FPicker);
    // The offer is a line of its own, without the player's frame.
    setFrameShape(offer ? QFrame::NoFrame : QFrame::StyledPanel);
    const int margin = offer ? 0 : 4;
    layout()->setContentsMargins(margin, margin, margin, margin);
}

bool TPlayerPanel::TestModeSetting()
{
    return ReadSetting(TestModeKey, false).toBool();
}

void TPlayerPanel::SetTestMode(bool on)
{
    if (on == FTestMode)
        return;
    // Set before the calls below, which read it. FSpeedTenths stays untouched: at 15, switching
    // test mode on sends 1.0 to the player and switching it off sends 1.5 again.
    FTestMode = on;
    WriteSetting(TestModeKey, on);
    // The real test plays at its own pace, straight through.
    if (on)
        FPlayer->SetLoop(std::nullopt, std::nullopt);
    FPlayer->SetSpeed(EffectiveSpeed());
    ShowMode();
    ShowLoop();
    emit TestModeChanged(on);
}

double TPlayerPanel::EffectiveSpeed() const
{
    return FTestMode ? 1.0 : FSpeedTenths / 10.0;
}

bool TPlayerPanel::Playing() const
{
    return FPlayer->Started() && !FPlayer->Paused();
}

QString TPlayerPanel::Status() const
{
    return FStatus->text();
}

void TPlayerPanel::SetStatus(const QString &text)
{
    FStatus->setText(text);
    FStatus->setToolTip(text);
}

// Starts the player on first need and then hands over volume, speed and tracks, which were only
// held by the panel until now. On failure the player's error is shown and the caller must give up.
bool TPlayerPanel::EnsureStarted()
{
    if (FPlayer->Started())
        return true;
    if (!FPlayer->Start()) {
        SetStatus(FPlayer->Error());
        return false;
    }
    FPlayer->SetVolume(FVolume->value());
    FPlayer->SetSpeed(EffectiveSpeed());
    LoadPlayerTracks();
    return true;
}

// Builds the player's list and its translation in step. With tracks 0, 1 and 2 and the file of 1
// missing, FPlayerTracks is [0, 2], so the player's entry 1 is the panel's track 2.
void TPlayerPanel::LoadPlayerTracks()
{
    FPlayerTracks.clear();
    QStringList paths;
    for (int i = 0; i < FRecording.Tracks.size(); ++i) {
        if (QFileInfo(FRecording.Tracks[i]).isFile()) {
            FPlayerTracks.append(i);
            paths.append(FRecording.Tracks[i]);
        }
    }
    FPlayer->SetTracks(paths);
}

// Looks from the neighbour of index onwards, skipping tracks whose file is missing. The step must
// be 1 or -1, as 0 would never end; running off either end gives -1.
int TPlayerPanel::PlayableAfter(int index, int step) const
{
    for (int i = index + step; i >= 0 && i < FRecording.Tracks.size(); i += step)
        if (QFileInfo(FRecording.Tracks[i]).isFile())
            return i;
    return -1;
}

void TPlayerPanel::StartTrack(int index, double seconds)
{
    // The index is tested first, so a wrong one does not load the library.
    if (index < 0 || index >= FRecording.Tracks.size() || !EnsureStarted())
        return;
    const QFileInfo file(FRecording.Tracks[index]);
    if (!file.isFile()) {
        SetStatus(file.exists() ? tr("「%1」は通常のファイルではないため、再生しません。").arg(file.fileName())
                                : tr("「%1」が見つかりません。録音を選び直して下さい。").arg(file.fileName()));
        return;
    }
    SetStatus(QString());
    FLoadFailed = false;
    FTrack = index;
    MarkPlayingRow();
    // The request is complete before PlayTrack is called, because TrackChangedInPlayer and
    // CheckStart judge the player's signals by it. The try count and the seek flag of an earlier
    // request are cleared with it.
    FRequestedTrack = index;
    FStartTries = 0;
    FSeekIssued = false;
    // No value means the beginning; CheckStart reads it as 0 and still checks that the track
    // starts there.
    FPendingSeconds = seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
    FPlayer->SetPaused(false);
    FPlayer->PlayTrack(int(FPlayerTracks.indexOf(index)), seconds);
}

void TPlayerPanel::TogglePlay()
{
    if (Playing())
        Pause();
    else
        Play();
}

void TPlayerPanel::Play()
{
    if (FRecording.IsEmpty()) {
        SetStatus(tr("録音が選ばれていません。"));
        return;
    }
    // Paused within the loaded track: on from there; otherwise from the kept place.
    if (FPlayer->Started() && !FLoadFailed && FPlayerTracks.value(FPlayer->Track(), -1) == FTrack && FTrack >= 0) {
        FPlayer->SetPaused(false);
        return;
    }
    const int track = qMax(0, FTrack);
    // The kept milliseconds belong to FRecording.Track alone, so another track begins at 0. A kept
    // 83500 resumes at 83.5 seconds.
    StartTrack(track, track == FRecording.Track ? FRecording.Milliseconds / 1000.0 : 0);
}

void TPlayerPanel::Pause()
{
    if (FPlayer->Started())
        FPlayer->SetPaused(true);
}

void TPlayerPanel::PlayTrack(int index)
{
    // The test goes on in order once it plays.
    if (FTestMode && Playing())
        return;
    StartTrack(index, 0);
}

void TPlayerPanel::PreviousTrack()
{
    if (FTestMode && Playing())
        return;
    // From the first track the search begins at -1 and finds nothing, so the current track simply
    // goes on.
    const int track = PlayableAfter(qMax(0, FTrack), -1);
    if (track >= 0)
        StartTrack(track, 0);
}

void TPlayerPanel::NextTrack()
{
    if (FTestMode && Playing())
        return;
    // With no current track, -1 plus the step makes track 0 the first candidate.
    const int track = PlayableAfter(qMax(-1, FTrack), 1);
    if (track >= 0)
        StartTrack(track, 0);
}

void TPlayerPanel::SeekBy(double seconds)
{
    if (FTestMode || !FPlayer->Started() || FPlayer->Duration() <= 0)
        return;
    // Held within the track: five seconds back from 3 gives 0, and a jump past the end stops at
    // the duration.
    FPlayer->Seek(qBound(0.0, FPlayer->Position() + seconds, FPlayer->Duration()));
    ShowPosition();
}

void TPlayerPanel::SeekToSlider()
{
    if (FTestMode || !FPlayer->Started() || FPlayer->Duration() <= 0)
        return;
    FPlayer->Seek(FSeek->sliderPosition() / 1000.0);
}

void TPlayerPanel::ChangeSpeed(int tenths)
{
    if (FTestMode)
        return;
    // Goes through the spin box, whose valueChanged handler stores and applies the speed, so box
    // and player agree. From 19, three tenths more is held at 20.
    FSpeed->setValue(qBound(5, FSpeedTenths + tenths, 20) / 10.0);
}

void TPlayerPanel::SetA()
{
    if (FTestMode || !FPlayer->Started())
        return;
    const double at = FPlayer->Position();
    const std::optional<double> b = FPlayer->LoopEnd();
    // B survives only when it lies after the new A: with B at 30 seconds, setting A at 40 drops
    // it, and A waits alone for a new B.
    FPlayer->SetLoop(at, b && *b > at ? b : std::nullopt);
    ShowLoop();
}

void TPlayerPanel::SetB()
{
    if (FTestMode || !FPlayer->Started())
        return;
    const double at = FPlayer->Position();
    // Without an A the passage runs from the start of the track. A B at or before A would leave
    // nothing to repeat and is ignored.
    const double a = FPlayer->LoopStart().value_or(0);
    if (at <= a)
        return;
    FPlayer->SetLoop(a, at);
    ShowLoop();
}

void TPlayerPanel::ClearAB()
{
    if (FTestMode)
        return;
    FPlayer->SetLoop(std::nullopt, std::nullopt);
    ShowLoop();
}

void TPlayerPanel::Attach()
{
    if (!FPicker)
        return;
    // Noted before the pause, so that a cancelled choice can resume what was playing. The pause
    // also makes the place passed to the picker stand still.
    const bool wasPlaying = Playing();
    Pause();
    const std::optional<TRecording> picked = FPicker(window(), Recording());
    if (!picked) {
        if (wasPlaying)
            Play();
        return;
    }
    SetRecording(*picked);
    emit MapEdited();
}

void TPlayerPanel::TrackChangedInPlayer(int playerIndex)
{
    const int track = FPlayerTracks.value(playerIndex, -1);
    // The library may pass through another entry on its way to the one asked for.
    if (track < 0 || (FRequestedTrack >= 0 && track != FRequestedTrack))
        return;
    // Compared before FRecording.Track is updated below. Starting the kept track again therefore
    // announces TrackStarted but asks for no saving.
    const bool other = track != FRecording.Track;
    FLoadFailed = false;
    FTrack = track;
    MarkPlayingRow();
    ShowPosition();
    emit TrackStarted(track);
    if (other) {
        FRecording.Track = track;
        FRecording.Milliseconds = 0;
        emit PlaceToSave();
    }
}

void TPlayerPanel::PausedChangedInPlayer(bool paused)
{
    ShowPlayButton();
    // Needed on each pause and resume because test mode frees the previous and next buttons only
    // while nothing plays.
    ShowMode();
    if (paused)
        FTicker.stop();
    else
        FTicker.start();
    ShowPosition();
    emit PlayingChanged(!paused);
    if (paused) {
        // The live place is taken over before the signal, so a receiver that saves at once, and a
        // later Play, find the place of this pause.
        FRecording = Recording();
        emit PlaceToSave();
    }
}

void TPlayerPanel::TrackFailed(int playerIndex, const QString &reason)
{
    const int track = FPlayerTracks.value(playerIndex, -1);
    const QString name = track >= 0 ? QFileInfo(FRecording.Tracks[track]).fileName() : QString();
    SetStatus(tr("「%1」を再生できません。壊れているか、音声のファイルではありません（%2）。").arg(name, reason));
    // Stopped there, said in words; play tries it again, next goes on.
    FLoadFailed = true;
    FPlayer->SetPaused(true);
}

void TPlayerPanel::Restarted()
{
    // Must be cleared before CheckStart, which otherwise returns at once and never measures where
    // the seek ended.
    FSeekIssued = false;
    CheckStart();
    ShowPosition();
}

void TPlayerPanel::CheckStart()
{
    // A track asked for from a place starts there, even when the library began it elsewhere
    // (it may pass through another entry first, which is let go by).
    if (FRequestedTrack < 0 || FSeekIssued || FPlayer->Duration() <= 0 ||
        FPlayerTracks.value(FPlayer->Track(), -1) != FRequestedTrack)
        return;
    // Asked for 83.5 seconds with the player at 0, the gap is over 0.25, so a seek follows. If
    // Restarted then finds it at 83.4, the gap of 0.1 passes and the request is closed.
    const double seconds = FPendingSeconds.value_or(0);
    // Checked again after the seek, a few times at most.
    if (std::abs(FPlayer->Position() - seconds) > 0.25 && ++FStartTries <= 3) {
        // Holds off further checks until Restarted, since the ticker would otherwise count the old
        // position as another failed try.
        FSeekIssued = true;
        FPlayer->Seek(seconds);
    } else {
        // Reached on arrival or after three seeks that missed, when the present place is accepted.
        // From here TrackChangedInPlayer again accepts any listed track, such as the next one
        // reached in order.
        FRequestedTrack = -1;
        FPendingSeconds.reset();
    }
}

void TPlayerPanel::ShowPosition()
{
    const bool loaded = FPlayer->Started() && FPlayer->Duration() > 0;
    const double duration = loaded ? FPlayer->Duration() : 0;
    // Before a track is loaded the kept place is shown, though only for the track it belongs to.
    double position = loaded ? FPlayer->Position() : (FTrack == FRecording.Track ? FRecording.Milliseconds / 1000.0 : 0);
    // A handle held by the user is left alone, or the ticker would pull it away during the drag.
    if (!FSeek->isSliderDown()) {
        const QSignalBlocker quiet(FSeek);
        // The range comes before the value, which the slider clamps to it. With nothing loaded the
        // range is 0 to 0, so the handle rests at the start while the text still shows the kept
        // place.
        FSeek->setRange(0, qRound(duration * 1000));
        FSeek->setValue(qRound(position * 1000));
    }
    FTime->setText(tr("%1 / %2").arg(Clock(position), Clock(duration)));
}

void TPlayerPanel::ShowLoop()
{
    const std::optional<double> a = FPlayer->LoopStart();
    const std::optional<double> b = FPlayer->LoopEnd();
    QString text;
    if (a && b)
        text = tr("A %1 – B %2 を繰り返し中").arg(Clock(*a), Clock(*b));
    else if (a)
        text = tr("A %1").arg(Clock(*a));
    FLoopLabel->setText(text);
    FClearButton->setEnabled(!FTestMode && (a || b));
}

void TPlayerPanel::ShowPlayButton()
{
    const bool playing = Playing();
    FPlayButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    FPlayButton->setAccessibleName(playing ? tr("一時停止") : tr("再生"));
    FPlayButton->setEnabled(HasRecording());
}

void TPlayerPanel::ShowMode()
{
    FBadge->setText(FTestMode ? tr("本番モード") : tr("練習モード"));
    FBadge->setAccessibleName(FBadge->text());
    QPalette palette = FBadge->palette();
    palette.setColor(QPalette::Window, FTestMode ? QColor(200, 40, 40) : QColor(30, 140, 60));
    palette.setColor(QPalette::WindowText, Qt::white);
    FBadge->setPalette(palette);
    FModeButton->setText(FTestMode ? tr("練習モードにする") : tr("本番モードにする"));
    const bool practice = !FTestMode;
    // In test mode the tracks can still be chosen while paused, which settles where the test
    // begins.
    const bool free = practice || !Playing();
    for (QWidget *control : {static_cast<QWidget *>(FSeek), static_cast<QWidget *>(FSpeed), static_cast<QWidget *>(FAButton),
                             static_cast<QWidget *>(FBButton)})
        control->setEnabled(practice && HasRecording());
    FClearButton->setEnabled(practice && (FPlayer->LoopStart() || FPlayer->LoopEnd()));
    FPrevButton->setEnabled(free && HasRecording());
    FNextButton->setEnabled(free && HasRecording());
    {
        // Showing 1.0 for test mode is not a choice of speed, so the valueChanged handler must not
        // hear of it.
        const QSignalBlocker quiet(FSpeed);
        FSpeed->setValue(EffectiveSpeed());
    }
}

void TPlayerPanel::ShowTrackList()
{
    // Each setItem below raises cellChanged, which FirstQuestionEdited would otherwise take for a
    // correction.
    FFilling = true;
    FTracks->setRowCount(int(FRecording.Tracks.size()));
    for (int i = 0; i < FRecording.Tracks.size(); ++i) {
        auto *number = new QTableWidgetItem(QString::number(i + 1));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *name = new QTableWidgetItem(QFileInfo(FRecording.Tracks[i]).fileName());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        name->setToolTip(FRecording.Tracks[i]);
        auto *question = new QTableWidgetItem;
        // Stored as a number under EditRole, so the cell's editor works on a number and
        // FirstQuestionEdited can read it back.
        question->setData(Qt::EditRole, FRecording.FirstQuestion.value(i));
        question->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        question->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        FTracks->setItem(i, ColumnNumber, number);
        FTracks->setItem(i, ColumnName, name);
        FTracks->setItem(i, ColumnQuestion, question);
    }
    // Cleared before MarkPlayingRow, which sets and clears the same flag itself; called inside the
    // filling, it would end the protection early.
    FFilling = false;
    MarkPlayingRow();
}

// Needs an item in each cell, so ShowTrackList must have filled the rows first. The number and
// font of all rows are written anew, which also takes the mark and the bold type off the row that
// played before.
void TPlayerPanel::MarkPlayingRow()
{
    FFilling = true;
    for (int row = 0; row < FTracks->rowCount(); ++row) {
        QTableWidgetItem *number = FTracks->item(row, ColumnNumber);
        const bool current = row == FTrack;
        number->setText(current ? QStringLiteral("▶%1").arg(row + 1) : QString::number(row + 1));
        for (int column = 0; column < FTracks->columnCount(); ++column) {
            QFont font = FTracks->font();
            font.setBold(current);
            FTracks->item(row, column)->setFont(font);
        }
    }
    if (FTrack >= 0 && FTrack < FTracks->rowCount())
        FTracks->scrollToItem(FTracks->item(FTrack, ColumnNumber));
    FFilling = false;
}

void TPlayerPanel::FirstQuestionEdited(int row, int column)
{
    if (FFilling || column != ColumnQuestion || row < 0 || row >= FRecording.FirstQuestion.size())
        return;
    QTableWidgetItem *item = FTracks->item(row, column);
    bool number = false;
    const int value = item->data(Qt::EditRole).toInt(&number);
    // Anything but a number from 0 to 100 falls back to the stored one: typing 130 over 12 puts 12
    // back and shows the hint.
    const int question = number && value >= 0 && value <= 100 ? value : FRecording.FirstQuestion[row];
    if (!number || question != value) {
        // Putting the old number back would raise cellChanged and enter this method again.
        const QSignalBlocker quiet(FTracks);
        item->setData(Qt::EditRole, question);
        SetStatus(tr("最初の問題は 1 から 100 までの番号で入力して下さい（0：なし）。"));
    }
    // Covers both a rejected entry and the same number typed again, so MapEdited is sent only for
    // a real change.
    if (question == FRecording.FirstQuestion[row])
        return;
    FRecording.FirstQuestion[row] = question;
    emit MapEdited();
}
