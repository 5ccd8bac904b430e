// Attaching a recording: the dialog that picks its tracks (a folder, a range of it, files one by
// one, the question map), the main window's commands that keep it in the answer file, the offer
// to pick again tracks that are gone, and the review list's way to play a question's track.

#include "main/FrmNewReg.h"
#include "ModalDriver.h"
#include "player/FrmRecording.h"
#include "results/FrmReview.h"
#include "SheetFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {
// A folder of empty files of those names: the dialog reads names, not sound.
void MakeFiles(const QString &folder, const QStringList &names)
{
    // Succeeds when the folder already exists, so a test can call MakeFiles twice on one folder to
    // add to it.
    QDir().mkpath(folder);
    for (const QString &name : names)
        WriteBytes(folder + QLatin1Char('/') + name, QByteArray());
}

QStringList TwelveTracks()
{
    QStringList names;
    // Written out of order, so that the folder's own order proves nothing.
    for (int i : {7, 12, 1, 10, 3, 2, 11, 4, 9, 5, 8, 6})
        names << QStringLiteral("Track %1.mp3").arg(i);
    return names;
}

// Both ends are included: 3 and 6 give four paths, Track 3 to Track 6. A first above last gives an
// empty list.
QStringList Numbered(const QString &folder, int first, int last)
{
    QStringList paths;
    for (int i = first; i <= last; ++i)
        paths << folder + QStringLiteral("/Track %1.mp3").arg(i);
    return paths;
}

// The names the dialog's list shows, in its order.
QStringList ListedNames(TFrmRecording &dialog)
{
    // The name is in column 1 of the table, the column the tests also use when they select a row.
    auto *table = Control<QTableWidget>(dialog, QStringLiteral("TblTracks"));
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 1)->text();
    return names;
}

// The file dialog answered with that folder, or those files, for the guard's lifetime.
class TPickedPaths {
public:
    // The handler keeps a pointer to this object, which is why the guard cannot be copied and must
    // outlive the click that opens the file dialog. Kinds notes each request, so a test can tell a
    // folder dialog from a files dialog.
    explicit TPickedPaths(QStringList paths)
    {
        SetOpenDialogHandler([this, paths](TOpenDialog &dialog) {
            Kinds << dialog.Kind;
            if (dialog.Kind == TOpenDialog::TKind::Files)
                dialog.FileNames = paths;
            else
                dialog.FileName = paths.value(0);
            // True reports the dialog as accepted. With an empty list value(0) gives an empty name
            // instead of reading past the end.
            return true;
        });
    }
    ~TPickedPaths() { SetOpenDialogHandler({}); }
    TPickedPaths(const TPickedPaths &) = delete;
    TPickedPaths &operator=(const TPickedPaths &) = delete;
    QList<TOpenDialog::TKind> Kinds;
};

// Acts once on the first modal window of that class, however many others come before it: the
// sheet opens only after the recording dialog, from the same click.
template <typename TDialog> class TLaterModal : public QObject {
public:
    // Must be made before the click that opens the window: that call does not return until the
    // window closes, and only the timer, which the window's own event loop keeps serving, can act
    // meanwhile. Windows of another class are passed over until a later tick.
    explicit TLaterModal(std::function<void(TDialog &)> action) : FAction(std::move(action))
    {
        FTimer.setInterval(5);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<TDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the action runs, because the action may run an event loop of its own,
            // and another tick there would start it a second time.
            FTimer.stop();
            ++Seen;
            FAction(*dialog);
            // If the action left the window open, it is rejected here; otherwise the test would
            // hang in the call that opened it.
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        FTimer.start();
    }
    int Seen = 0;

private:
    std::function<void(TDialog &)> FAction;
    QTimer FTimer;
};

// A misspelt command name ends the whole run with that name, instead of crashing later on a null
// pointer.
QAction *MenuCommand(TFrmMain &main, const char *name)
{
    QAction *action = FindComponent<QAction>(&main, QLatin1String(name));
    if (!action)
        qFatal("no command named %s", name);
    return action;
}

// Reads the bytes on disk, so a test sees what was really written and not what a window remembers.
std::optional<TRecording> StoredRecording(const QString &path)
{
    return TFrmInfo::ReadRecording(ReadBytes(path));
}

// Leaves the place and speed at their defaults; tests that need them set the fields afterwards.
TRecording RecordingOf(const QStringList &tracks, const QList<int> &firstQuestion)
{
    TRecording recording;
    recording.Tracks = tracks;
    recording.FirstQuestion = firstQuestion;
    return recording;
}

// The answer and the correct line differ in their tenth digit only, 1 against 2.
QByteArray PracticeFile()
{
    return AnswerFileWith(
        {QStringLiteral("Answer1=1231231231"), QStringLiteral("Correct1=1231231232"), QStringLiteral("Check1=0000000001")});
}

} // namespace

// Tests that open a modal window set up whatever will answer it first: the message recorder, the
// picked paths, then the driver. The command or click comes last, because it blocks until the
// window has closed. Results are then read back from the dialog or from the file's bytes.
class TestRecordingDialog : public QObject {
    Q_OBJECT

private slots:
    // A folder's audio files in natural order ("Track 2" before "Track 10"), whatever the letter
    // case of their extension; other files are left out.
    void folderInNaturalOrder()
    {
        TMessageRecorder messages;
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/CD 1");
        MakeFiles(folder, TwelveTracks() + QStringList{QStringLiteral("notes.txt"), QStringLiteral("cover.jpg")});
        MakeFiles(folder, {QStringLiteral("Track 13.FLAC")});
        // A folder with a track's name: it must not be listed, so matching the extension alone is
        // not enough.
        QDir().mkpath(folder + QStringLiteral("/Track 14.mp3"));
        TPickedPaths picked({folder});
        TFrmRecording dialog(TRecording{});
        QVERIFY(!Button(dialog, "BtnOK")->isEnabled());
        Click(Button(dialog, "BtnFolder"));
        QCOMPARE(picked.Kinds, QList<TOpenDialog::TKind>{TOpenDialog::TKind::Folder});
        QStringList expected;
        for (int i = 1; i <= 12; ++i)
            expected << QStringLiteral("Track %1.mp3").arg(i);
        expected << QStringLiteral("Track 13.FLAC");
        QCOMPARE(ListedNames(dialog), expected);
        const TRecording recording = dialog.Recording();
        QCOMPARE(recording.Tracks, Numbered(folder, 1, 12) + QStringList{folder + QStringLiteral("/Track 13.FLAC")});
        // Thirteen zeros: the names do contain numbers, but "Track 7" does not say that question 7
        // starts there.
        QCOMPARE(recording.FirstQuestion, QList<int>(13, 0));
        QVERIFY(Button(dialog, "BtnOK")->isEnabled());
        QCOMPARE(messages.Count(), 0);
    }

    // The first and last file make a range of the folder; the other end follows a choice that
    // would leave it empty.
    void rangeOfTheFolder()
    {
        TMessageRecorder messages;
        QTemporaryDir dir;
        MakeFiles(dir.path(), TwelveTracks());
        TPickedPaths picked({dir.path()});
        TFrmRecording dialog(TRecording{});
        Click(Button(dialog, "BtnFolder"));
        auto *first = Control<QComboBox>(dialog, QStringLiteral("CmbFirst"));
        auto *last = Control<QComboBox>(dialog, QStringLiteral("CmbLast"));
        QCOMPARE(first->count(), 12);
        QCOMPARE(first->itemText(1), QStringLiteral("Track 2.mp3"));
        // The indexes count from 0, so 2 and 5 select Track 3 to Track 6, four tracks.
        first->setCurrentIndex(2);
        last->setCurrentIndex(5);
        QCOMPARE(dialog.Recording().Tracks, Numbered(dir.path(), 3, 6));
        QCOMPARE(Control<QLabel>(dialog, QStringLiteral("LblCount"))->text(), QStringLiteral("4 個のトラックを選んでいます。"));
        // Index 8 lies beyond the last index, 5, so the last moves up to 8 and one track is left,
        // Track 9. Below, choosing 0 as the last pulls the first down from 8 in the same way.
        first->setCurrentIndex(8);
        QCOMPARE(last->currentIndex(), 8);
        QCOMPARE(dialog.Recording().Tracks, Numbered(dir.path(), 9, 9));
        last->setCurrentIndex(0);
        QCOMPARE(first->currentIndex(), 0);
        QCOMPARE(dialog.Recording().Tracks, Numbered(dir.path(), 1, 1));

        // Opened again on that recording, the dialog offers the same folder and range.
        TFrmRecording again(RecordingOf(Numbered(dir.path(), 3, 6), {1, 0, 0, 0}));
        // No folder is picked this time: the folder and the indexes 2 and 5 are worked out from
        // the recording's paths, so the files must still be on disk. The map is kept and not
        // guessed again, or its 1 would have become 0.
        QCOMPARE(Control<QComboBox>(again, QStringLiteral("CmbFirst"))->currentIndex(), 2);
        QCOMPARE(Control<QComboBox>(again, QStringLiteral("CmbLast"))->currentIndex(), 5);
        QCOMPARE(again.Recording().FirstQuestion, (QList<int>{1, 0, 0, 0}));
        QCOMPARE(messages.Count(), 0);
    }

    // Files picked one by one join the list in natural order, each once; a track can be removed
    // or moved.
    void filesOneByOne()
    {
        TMessageRecorder messages;
        QTemporaryDir dir;
        MakeFiles(dir.path(), TwelveTracks());
        TFrmRecording dialog(TRecording{});
        {
            // Given as 10, then 2, to show that the dialog sorts a pick itself.
            TPickedPaths picked(Numbered(dir.path(), 10, 10) + Numbered(dir.path(), 2, 2));
            Click(Button(dialog, "BtnFiles"));
            QCOMPARE(picked.Kinds, QList<TOpenDialog::TKind>{TOpenDialog::TKind::Files});
        }
        QCOMPARE(ListedNames(dialog), (QStringList{QStringLiteral("Track 2.mp3"), QStringLiteral("Track 10.mp3")}));
        {
            // Track 2 is already listed and is skipped. Track 1 goes to the end, after Track 10:
            // the natural order holds within one pick, and the rows already there, which may have
            // been moved by hand, keep their order.
            TPickedPaths picked(Numbered(dir.path(), 1, 2));
            Click(Button(dialog, "BtnFiles"));
        }
        QCOMPARE(ListedNames(dialog),
                 (QStringList{QStringLiteral("Track 2.mp3"), QStringLiteral("Track 10.mp3"), QStringLiteral("Track 1.mp3")}));
        auto *table = Control<QTableWidget>(dialog, QStringLiteral("TblTracks"));
        // The track just added is selected. It is in the last row, so it can move up but not down.
        QCOMPARE(table->currentRow(), 2);
        QVERIFY(!Button(dialog, "BtnDown")->isEnabled());
        // The selection follows the moved track from row 2 to 1 to 0; if it stayed behind, the
        // second click would move another track back down the list.
        Click(Button(dialog, "BtnUp"));
        Click(Button(dialog, "BtnUp"));
        QVERIFY(!Button(dialog, "BtnUp")->isEnabled());
        QCOMPARE(ListedNames(dialog),
                 (QStringList{QStringLiteral("Track 1.mp3"), QStringLiteral("Track 2.mp3"), QStringLiteral("Track 10.mp3")}));
        table->setCurrentCell(1, 1);
        Click(Button(dialog, "BtnRemove"));
        QCOMPARE(dialog.Recording().Tracks, Numbered(dir.path(), 1, 1) + Numbered(dir.path(), 10, 10));
        // Row 1 now holds Track 10, which moved up into the gap. The next click removes it and the
        // selection falls back to Track 1, so repeated clicks empty the list.
        QCOMPARE(table->currentRow(), 1);
        Click(Button(dialog, "BtnRemove"));
        Click(Button(dialog, "BtnRemove"));
        QVERIFY(dialog.Recording().IsEmpty());
        QVERIFY(!Button(dialog, "BtnOK")->isEnabled());
        QVERIFY(!Button(dialog, "BtnRemove")->isEnabled());
        QCOMPARE(messages.Count(), 0);
    }

    // Where the learner stopped and the speed survive only the same tracks.
    void placeKeptForTheSameTracks()
    {
        QTemporaryDir dir;
        MakeFiles(dir.path(), TwelveTracks());
        TRecording current = RecordingOf(Numbered(dir.path(), 1, 3), {1, 7, 32});
        current.Track = 2;
        current.Milliseconds = 61500;
        current.SpeedTenths = 8;
        TFrmRecording same(current);
        // The dialog opens with the first row selected, so the spin box changes that track's 1 to
        // 3. The tracks themselves stay as they were, and so does the place.
        Control<QSpinBox>(same, QStringLiteral("SpnFirstQuestion"))->setValue(3);
        const TRecording kept = same.Recording();
        QCOMPARE(kept.FirstQuestion, (QList<int>{3, 7, 32}));
        QCOMPARE(kept.Track, 2);
        QCOMPARE(kept.Milliseconds, 61500);
        QCOMPARE(kept.SpeedTenths, 8);

        TFrmRecording moved(current);
        // Moving row 2 up gives Tracks 1, 3, 2, and each first question travels with its track:
        // {1, 7, 32} becomes {1, 32, 7}.
        Control<QTableWidget>(moved, QStringLiteral("TblTracks"))->setCurrentCell(2, 1);
        Click(Button(moved, "BtnUp"));
        const TRecording other = moved.Recording();
        QCOMPARE(other.Tracks, Numbered(dir.path(), 1, 1) + Numbered(dir.path(), 3, 3) + Numbered(dir.path(), 2, 2));
        QCOMPARE(other.FirstQuestion, (QList<int>{1, 32, 7}));
        // The saved index 2 would now mean Track 2 instead of Track 3, so the place goes back to
        // the very start. The speed does not depend on the order and stays at 8.
        QCOMPARE(other.Track, 0);
        QCOMPARE(other.Milliseconds, 0);
        QCOMPARE(other.SpeedTenths, 8);
    }

    // Attached from the main window: the map guessed from the names, one correction, kept in the
    // file; every other byte as it was.
    void attachKeepsTheGuessedMapAndACorrection()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(PracticeFile());
        const QByteArray before = fixture.Bytes();
        QTemporaryDir dir;
        // Each name begins with a running number that must not be taken for a question. "04
        // Directions" names no question at all, and its guess of 0 is the one corrected by hand
        // below.
        const QStringList names{QStringLiteral("01 Q1-6.mp3"), QStringLiteral("02 Q7-31.mp3"), QStringLiteral("03 Q32-34.m4a"),
                                QStringLiteral("04 Directions.mp3"), QStringLiteral("05 問71-73.mp3")};
        MakeFiles(dir.path(), names);
        TPickedPaths picked({dir.path()});
        QList<int> guessed;
        TModalDriver<TFrmRecording> driver([&](TFrmRecording &dialog) {
            Click(Button(dialog, "BtnFolder"));
            // Read before the correction, to keep the guesses apart from what the learner then
            // sets.
            guessed = dialog.Recording().FirstQuestion;
            Control<QTableWidget>(dialog, QStringLiteral("TblTracks"))->setCurrentCell(3, 1);
            Control<QSpinBox>(dialog, QStringLiteral("SpnFirstQuestion"))->setValue(35);
            Click(Button(dialog, "BtnOK"));
        });
        MenuCommand(fixture.Main(), "MnuAttachRecording")->trigger();
        QVERIFY(driver.Seen);
        // The dialog has to close through its own OK button, not because the driver had to end it.
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(driver.Caption, QStringLiteral("録音（音声トラック）を選ぶ"));
        QCOMPARE(guessed, (QList<int>{1, 7, 32, 0, 71}));
        const std::optional<TRecording> stored = StoredRecording(fixture.FileName());
        QVERIFY(stored);
        QStringList paths;
        for (const QString &name : names)
            paths << dir.path() + QLatin1Char('/') + name;
        QCOMPARE(stored->Tracks, paths);
        QCOMPARE(stored->FirstQuestion, (QList<int>{1, 7, 32, 35, 71}));
        // The starts are 1, 7, 32, 35 and 71. 36 lies from 35 up to but not including 71, so index
        // 3 plays it, which is the corrected track.
        QCOMPARE(stored->TrackOfQuestion(36), 3);
        // The expected file is computed from the old bytes and the stored recording, so a change
        // to anything else in it would show.
        QCOMPARE(fixture.Bytes(), TFrmInfo::WithRecording(before, *stored));
        QCOMPARE(StoredValue(fixture.Bytes(), "Answer1"), QStringLiteral("1231231231"));

        // Cancelled, the dialog changes nothing.
        const QByteArray attached = fixture.Bytes();
        TModalDriver<TFrmRecording> cancel([](TFrmRecording &dialog) { Click(Button(dialog, "BtnCancel")); });
        MenuCommand(fixture.Main(), "MnuAttachRecording")->trigger();
        QVERIFY(cancel.Seen);
        QCOMPARE(fixture.Bytes(), attached);
        QCOMPARE(messages.Count(), 0);
    }

    // Detached after a confirmation, the file is byte for byte what it was before; declined, the
    // recording stays.
    void detachRestoresTheFile()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(PracticeFile());
        const QByteArray before = fixture.Bytes();
        QTemporaryDir dir;
        MakeFiles(dir.path(), TwelveTracks());
        // Saved without the window's own attach command, after the window was opened, so the
        // detach command must find a recording it did not attach itself.
        QVERIFY(WindowRecord(fixture.FileName()).SaveRecording(RecordingOf(Numbered(dir.path(), 1, 4), {1, 7, 32, 71})));
        const QByteArray attached = fixture.Bytes();
        QVERIFY(attached != before);

        MenuCommand(fixture.Main(), "MnuDetachRecording")->trigger();
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtConfirmation);
        QVERIFY(messages.Last().Text.contains(QStringLiteral("録音を外しますか")));
        QCOMPARE(fixture.Bytes(), attached);

        // The same command is asked again with the other reply; the count of 2 shows that the
        // earlier refusal was not remembered.
        messages.Answer(mrYes);
        MenuCommand(fixture.Main(), "MnuDetachRecording")->trigger();
        QCOMPARE(messages.Count(), 2);
        QCOMPARE(fixture.Bytes(), before);

        // Nothing attached: said so, nothing asked.
        MenuCommand(fixture.Main(), "MnuDetachRecording")->trigger();
        QCOMPARE(messages.Count(), 3);
        // An information message and not a confirmation: with no recording there is nothing to
        // decide.
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtInformation);
        QCOMPARE(fixture.Bytes(), before);
    }

    // A file the system refuses to write keeps what it had, and the learner is told.
    void refusedWriteKeepsTheFile()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(PracticeFile());
        QTemporaryDir dir;
        MakeFiles(dir.path(), TwelveTracks());
        const QByteArray before = fixture.Bytes();
        SetReadOnly(fixture.FileName(), true);
        // Runs on an early return from a failed check as well. Being declared after the fixture,
        // it runs before the fixture is destroyed, so the file is writable again by then.
        const auto writable = qScopeGuard([&fixture] { SetReadOnly(fixture.FileName(), false); });
        TPickedPaths picked({dir.path()});
        TModalDriver<TFrmRecording> driver([](TFrmRecording &dialog) {
            Click(Button(dialog, "BtnFolder"));
            Click(Button(dialog, "BtnOK"));
        });
        MenuCommand(fixture.Main(), "MnuAttachRecording")->trigger();
        QVERIFY(driver.Seen);
        QCOMPARE(fixture.Bytes(), before);
        // One error and no more: the failed write is reported once, though the dialog itself was
        // accepted.
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtError);
    }

    // Tracks that are gone are reported once as the sheet opens on a Listening page, with the offer
    // to pick them again; declined, nothing of the file changes; taken, only the recording does.
    void missingTracksOffered_data()
    {
        QTest::addColumn<bool>("pickAgain");
        QTest::newRow("not now") << false;
        QTest::newRow("pick again") << true;
    }
    void missingTracksOffered()
    {
        QFETCH(bool, pickAgain);
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(PracticeFile());
        QTemporaryDir dir;
        const QString moved = dir.path() + QStringLiteral("/moved");
        MakeFiles(moved, TwelveTracks());
        // The "old" folder is never created, so all three paths lead nowhere, while "moved" holds
        // real files to choose instead.
        const TRecording gone = RecordingOf(Numbered(dir.path() + QStringLiteral("/old"), 1, 3), {1, 7, 32});
        QVERIFY(WindowRecord(fixture.FileName()).SaveRecording(gone));
        const QByteArray before = fixture.Bytes();

        if (pickAgain)
            messages.Answer(mrYes);
        // Set up in both rows, though only "pick again" should reach it. In the other row the
        // dialog's count must stay 0.
        TPickedPaths picked({moved});
        // Both helpers wait at once, because one click may open the recording dialog and then the
        // sheet, and each acts only on its own class.
        TLaterModal<TFrmRecording> dialog([](TFrmRecording &recording) {
            Click(Button(recording, "BtnFolder"));
            // Indexes 0 to 2 are Track 1 to Track 3, the same number of tracks as the recording
            // that is gone.
            recording.SelectRange(0, 2);
            Click(Button(recording, "BtnOK"));
        });
        TLaterModal<TFrmInput> sheet([](TFrmInput &input) { Click(Button(input, "BtnClose")); });
        Click(Button(fixture.Main(), "BtnStartL"));
        // The sheet opens whichever reply was given: missing tracks hold nobody back from
        // answering.
        QCOMPARE(sheet.Seen, 1);
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtConfirmation);
        QCOMPARE(messages.Last().Buttons, TMsgDlgButtons::mbYesNo);
        QVERIFY(messages.Last().Text.contains(QDir::toNativeSeparators(gone.Tracks[0])));
        QVERIFY(messages.Last().Text.contains(QStringLiteral("選び直しますか")));
        QCOMPARE(dialog.Seen, pickAgain ? 1 : 0);
        if (pickAgain) {
            const std::optional<TRecording> stored = StoredRecording(fixture.FileName());
            QVERIFY(stored);
            QCOMPARE(stored->Tracks, Numbered(moved, 1, 3));
            // Computed from the bytes with the missing recording in them, so the new one must
            // replace it and leave the rest alone.
            QCOMPARE(fixture.Bytes(), TFrmInfo::WithRecording(before, *stored));
        } else {
            QCOMPARE(fixture.Bytes(), before);
        }

        // A Reading page plays nothing: no word of the recording there.
        messages.Clear();
        TModalDriver<TFrmInput> reading([](TFrmInput &input) { Click(Button(input, "BtnClose")); });
        Click(Button(fixture.Main(), "BtnStartR"));
        QVERIFY(reading.Seen);
        QCOMPARE(messages.Count(), 0);
    }

    // Renamed, then converted to the other split, the file still holds its recording.
    void renameAndConversionCarryTheRecording()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(PracticeFile());
        QTemporaryDir dir;
        MakeFiles(dir.path(), TwelveTracks());
        TRecording recording = RecordingOf(Numbered(dir.path(), 1, 4), {1, 7, 32, 71});
        recording.Track = 1;
        recording.Milliseconds = 4200;
        recording.SpeedTenths = 12;
        QVERIFY(WindowRecord(fixture.FileName()).SaveRecording(recording));

        // Takes the place of the window that asks for a name and only notes what NameFile reports:
        // the new path, a refusal with its text, or that it may close. When Closed is false, the
        // refusal text becomes the failure message.
        class TReply : public TNamingReply {
        public:
            void SetNewFileName(const QString &path) override { NewFileName = path; }
            void Refuse(const QString &warning) override { Refused = warning; }
            void Close() override { Closed = true; }
            QString NewFileName, Refused;
            bool Closed = false;
        };
        // Gives no value both when the file does not load and when it holds no recording, so one
        // check on the result covers the two. The format passed in is the one the file is expected
        // to have.
        const auto stored = [](const QString &path, const TTestFormat &format) {
            TFrmInfo info(path, format, MessageDlg);
            return info.Load() ? info.Recording() : std::nullopt;
        };
        TReply renamed;
        // Both formats are Classic, so only the name changes in this call. The next call keeps the
        // name "Renamed" and changes the format.
        TFrmMain::NameFile({fixture.FileName(), &TTestFormat::Classic(), QStringLiteral("Renamed"), &TTestFormat::Classic()},
                           renamed);
        QVERIFY2(renamed.Closed, qPrintable(renamed.Refused));
        QVERIFY(!QFileInfo::exists(fixture.FileName()));
        std::optional<TRecording> read = stored(renamed.NewFileName, TTestFormat::Classic());
        QVERIFY(read);
        // Comparing the encoded values covers the tracks, the map and the place, with its track,
        // time and speed, in three checks.
        QCOMPARE(read->ToKeys().Tracks, recording.ToKeys().Tracks);
        QCOMPARE(read->ToKeys().Map, recording.ToKeys().Map);
        QCOMPARE(read->ToKeys().Place, recording.ToKeys().Place);

        TReply converted;
        // Starts from the path the first reply received, since the original file no longer exists.
        TFrmMain::NameFile({renamed.NewFileName, &TTestFormat::Classic(), QStringLiteral("Renamed"), &TTestFormat::Current()},
                           converted);
        QVERIFY2(converted.Closed, qPrintable(converted.Refused));
        // Asks the file itself for its format, so the conversion is confirmed on disk before the
        // recording is read from it.
        QCOMPARE(TFrmInfo::ReadFileFormat(converted.NewFileName).Format, &TTestFormat::Current());
        read = stored(converted.NewFileName, TTestFormat::Current());
        QVERIFY(read);
        QCOMPARE(read->Tracks, recording.Tracks);
        QCOMPARE(read->FirstQuestion, recording.FirstQuestion);
        QCOMPARE(read->Milliseconds, 4200);
        QCOMPARE(read->SpeedTenths, 12);
        QCOMPARE(messages.Count(), 0);
    }
};

// Only the type is passed on: the helper makes the test object itself, and its result becomes the
// exit code that reports failed tests.
int main(int argc, char **argv)
{
    return RunWithProgramApplication<TestRecordingDialog>(argc, argv);
}
#include "tst_recordingdialog.moc"
