/*
 * Joins a player panel for the test's recording to the answer sheet. The constructor reads the
 * recording from the answer file, and creates the panel only if there is a recording or a way to
 * pick one; otherwise FPanel stays null and the sheet's hooks return early. From then on the
 * panel's signals save the recording, turn the sheet's page and hold its clock, while window
 * shortcuts drive the panel. PageShown keeps the page that the clock and the panel's visibility
 * depend on. SheetClosing sets FClosed, after which saved places and page turns are ignored.
 */
#include "sheet/SheetPlayer.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "sheet/FrmInput.h"
#include "sheet/SheetClock.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {
std::optional<TRecording> ReadAttached(const QString &fileName)
{
    // The size is checked before readAll brings the whole file into memory; a file of exactly the
    // limit is still read.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > TFrmInfo::MaxAnswerFileBytes)
        return std::nullopt;
    return TFrmInfo::ReadRecording(file.readAll());
}
} // namespace

TSheetPlayer::TSheetPlayer(TFrmInput &sheet, TFrmInfo &info, TSheetClock *clock, TRecordingPicker picker)
    : QObject(&sheet), FSheet(sheet), FInfo(info), FClock(clock)
{
    const std::optional<TRecording> recording = ReadAttached(FInfo.FileName());
    // Nothing to play and nothing to pick (a file that cannot be read): the sheet is as it always was.
    if (!recording && !picker)
        return;
    // The sheet is the parent, so it deletes the panel along with its other children.
    FPanel = new TPlayerPanel(&sheet);
    FPanel->SetPicker(picker);
    if (recording) {
        FPanel->SetRecording(*recording);
        // Missing tracks are only reported: the recording stays set, and the status label names
        // the files without their folders.
        QStringList missing;
        for (const int track : recording->MissingTracks())
            missing.append(QFileInfo(recording->Tracks[track]).fileName());
        if (!missing.isEmpty())
            FPanel->findChild<QLabel *>(QStringLiteral("LblPlayerStatus"))
                ->setText(tr("録音のトラックが見つかりません：%1。フォルダーが移動されたか、ファイルが削除されました。")
                              .arg(missing.join(tr("、", "between the names of a list"))));
    }
    // Hidden until PageShown brings a Listening page, but already placed, so the sheet has its
    // final height from the start.
    FPanel->hide();
    Place();

    connect(FPanel, &TPlayerPanel::PlaceToSave, this, &TSheetPlayer::SavePlace);
    connect(FPanel, &TPlayerPanel::MapEdited, this, [this] {
        SaveRecording(FPanel->Recording());
        // Attached from the offer: the whole player takes the offer's place.
        Place();
    });
    connect(FPanel, &TPlayerPanel::TrackStarted, this, &TSheetPlayer::FollowTrack);
    connect(FPanel, &TPlayerPanel::PlayingChanged, this, &TSheetPlayer::HoldClock);
    connect(FPanel, &TPlayerPanel::TestModeChanged, this, &TSheetPlayer::HoldClock);

    // The action is copied into the connection, because the lambdas passed in are gone once the
    // constructor returns.
    const auto key = [this](QKeySequence keys, auto action) {
        auto *shortcut = new QShortcut(keys, &FSheet);
        shortcut->setContext(Qt::WindowShortcut);
        // Only while the panel shows: on the Reading pages the keys do nothing.
        connect(shortcut, &QShortcut::activated, this, Guarded([this, action] {
                    // Asks whether the panel itself is hidden within the sheet, not whether the
                    // sheet is on the screen.
                    if (FPanel->isVisibleTo(&FSheet))
                        action();
                }));
    };
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Space), QKeySequence(Qt::Key_MediaTogglePlayPause)})
        key(keys, [this] { FPanel->TogglePlay(); });
    key(QKeySequence(Qt::Key_MediaPlay), [this] { FPanel->Play(); });
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_MediaPause), QKeySequence(Qt::Key_MediaStop)})
        key(keys, [this] { FPanel->Pause(); });
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::Key_MediaPrevious)})
        key(keys, [this] { FPanel->PreviousTrack(); });
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::Key_MediaNext)})
        key(keys, [this] { FPanel->NextTrack(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { FPanel->SeekBy(-5); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { FPanel->SeekBy(5); });
    key(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), [this] { FPanel->ChangeSpeed(-1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { FPanel->ChangeSpeed(1); });
    // TSheetCursor::KeyPress turns down keys held with Ctrl, so Ctrl+A and Ctrl+B do not mark
    // choices A and B.
    key(QKeySequence(Qt::CTRL | Qt::Key_A), [this] { FPanel->SetA(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { FPanel->SetB(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Backspace), [this] { FPanel->ClearAB(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PlayCursorQuestion(); });
}

void TSheetPlayer::Place()
{
    // Below the buttons, as wide as the question panels; the sheet grows to hold it rather than
    // the panel covering a question.
    const QWidget *first = FindComponent(&FSheet, QStringLiteral("PnlPart1"));
    const QWidget *last = FindComponent(&FSheet, QStringLiteral("PnlPart4"));
    int buttonsBottom = 0;
    for (const char *name : {"BtnClose", "BtnClear", "BtnPrev", "BtnNext"})
        buttonsBottom = qMax(buttonsBottom, FindComponent(&FSheet, QLatin1String(name))->geometry().bottom());
    const int gap = qMax(4, FSheet.fontMetrics().height() / 3);
    // QRect's bottom() is the last row inside the rectangle, hence the 1 added; right() below
    // needs the same.
    const int top = buttonsBottom + 1 + gap;
    const int height = FPanel->minimumSizeHint().height();
    // The sheet only grows here. With top 520, a minimum height of 60 and a gap of 6, a sheet 560
    // high becomes 586, and the player then gets 586 - 6 - 520 = 60, just its minimum.
    if (top + height + gap > FSheet.height())
        FSheet.resize(FSheet.width(), top + height + gap);
    // The offer to attach is one line; the player fills the room down to the sheet's edge.
    const int shown = FPanel->HasRecording() ? FSheet.height() - gap - top : FPanel->sizeHint().height();
    FPanel->setGeometry(first->x(), top, last->geometry().right() + 1 - first->x(), shown);
}

void TSheetPlayer::PageShown(TPartPage page)
{
    if (!FPanel)
        return;
    // The page before tells leaving the Listening pages from moving between Reading pages, where
    // there is nothing to pause.
    const TPartPage before = FPage;
    FPage = page;
    const bool listening = IsListeningPage(page);
    FPanel->setVisible(listening);
    // Practice stops where the learner left the Listening pages; the test runs on.
    if (!listening && IsListeningPage(before) && !FPanel->TestMode())
        FPanel->Pause();
    // Comes after FPage is set, since HoldClock decides by it.
    HoldClock();
}

// Works out the whole condition afresh on each call, so callers need not know what changed. The
// clock is held only in test mode, on a Listening page, with a recording that is not playing;
// leaving any of these releases it.
void TSheetPlayer::HoldClock()
{
    if (FClock && FPanel)
        FClock->SetHeld(FPanel->TestMode() && FPanel->HasRecording() && IsListeningPage(FPage) && !FPanel->Playing());
}

void TSheetPlayer::PlayQuestion(int question)
{
    if (!FPanel)
        return;
    // A negative index means that the recording has no track for the question, and the request is
    // dropped.
    const int track = FPanel->Recording().TrackOfQuestion(question);
    if (track >= 0 && FPanel->isVisibleTo(&FSheet))
        FPanel->PlayTrack(track);
}

void TSheetPlayer::PlayCursorQuestion()
{
    // The cursor counts within the page while tracks go by question number: with an offset of 30,
    // position 5 is question 35.
    PlayQuestion(FInfo.Format().QuestionOffset(FSheet.CurrentPart()) + FSheet.CursorPosition());
}

void TSheetPlayer::FollowTrack(int index)
{
    if (!FPanel->TestMode() || FClosed)
        return;
    const int question = FPanel->Recording().FirstQuestion.value(index);
    // A track without a valid question number leaves the page alone, and PlaceOf is not asked
    // about it.
    if (question < 1 || question > TotalQuestions)
        return;
    const TPartPage page = FInfo.Format().PlaceOf(question).Page;
    // The next track often belongs to the same page, which then needs neither a save nor a redraw.
    if (page == FSheet.CurrentPart())
        return;
    // As "Next" leaves a page: saved first; a page that could not be saved is not left.
    Guarded([this, page] {
        if (FSheet.SavePart())
            FSheet.ShowPart(page);
    })();
}

void TSheetPlayer::SavePlace()
{
    if (!FClosed)
        SaveRecording(FPanel->Recording());
}

void TSheetPlayer::SaveRecording(const TRecording &recording)
{
    // The guarded call runs at once, so capturing the recording by reference is enough.
    Guarded([this, &recording] { FInfo.SaveRecording(recording); })();
}

void TSheetPlayer::SheetClosing()
{
    if (FClosed || !FPanel)
        return;
    // Copied before the pause, so what is written is the place as it stood when closing began.
    const TRecording place = FPanel->Recording();
    // Set before Pause, so that a signal it raises can neither save through SavePlace nor turn the
    // page; the one save is made below. A second call returns at the top.
    FClosed = true;
    FPanel->Pause();
    // An offer to attach that was never taken up leaves an empty recording, and the file is not
    // written for it.
    if (!place.IsEmpty())
        Guarded([this, &place] { FInfo.SaveRecording(place); })();
}
