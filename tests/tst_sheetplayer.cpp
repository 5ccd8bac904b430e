// The recording's player on the answer sheet, with the real player library on tracks the tests
// make in code: where the panel shows, playing and pausing, the place and speed kept in the
// answer file, test mode, failures said in words while the sheet goes on, and the keys.

#include "model/PracticeClock.h"
#include "platform/core/MediaPlayer.h"
#include "player/PlayerPanel.h"
#include "SheetFixture.h"
#include "Tones.h"

#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// A tone of that length and pitch as a WAV file.
QString MakeTrack(const QTemporaryDir &dir, const QString &name, double seconds, int hertz = 440)
{
    const QString path = dir.filePath(name);
    if (!Tones::WriteWave(path, Tones::Steps({double(hertz)}, seconds)))
        qFatal("could not write the track %s", qPrintable(path));
    return path;
}

TRecording RecordingOf(const QStringList &tracks, const QList<int> &firstQuestions)
{
    TRecording recording;
    recording.Tracks = tracks;
    recording.FirstQuestion = firstQuestions;
    return recording;
}

QByteArray FileWith(const TRecording &recording)
{
    return TFrmInfo::WithRecording(TFrmInfo::AnswerFileTemplate(), recording);
}

TPlayerPanel *Panel(TFrmInput &sheet)
{
    return Control<TPlayerPanel>(sheet, QStringLiteral("PnlPlayer"));
}

QString StatusText(TFrmInput &sheet)
{
    return Control<QLabel>(sheet, QStringLiteral("LblPlayerStatus"))->text();
}

// A key as a user presses it: to what holds the focus in the active sheet.
void Press(TFrmInput &sheet, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    QWidget *target = sheet.focusWidget() ? sheet.focusWidget() : &sheet;
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

void Activate(TFrmInput &sheet)
{
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
}

TRecording Stored(const QString &fileName)
{
    return TFrmInfo::ReadRecording(ReadBytes(fileName)).value_or(TRecording());
}
} // namespace

class TestSheetPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir FTracksDir;
    QString FShort1, FShort2, FLong;

private slots:
    void initTestCase()
    {
        TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, QString()});
        QVERIFY(FTracksDir.isValid());
        FShort1 = MakeTrack(FTracksDir, QStringLiteral("Track 1.wav"), 1.0, 440);
        FShort2 = MakeTrack(FTracksDir, QStringLiteral("Track 2.wav"), 1.0, 660);
        FLong = MakeTrack(FTracksDir, QStringLiteral("Track 3.wav"), 3.0, 550);
    }
    void cleanup() { TMediaPlayer::SetLibraryNameForTests(QString()); }

    // Below the buttons on the Listening pages, hidden on the Reading pages: the player where a
    // recording is attached, a one-line offer to attach one where none is, nothing where the file
    // offers neither.
    void shownOnListeningPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("shown");
        for (int page = 1; page <= 8; ++page)
            QTest::addRow("page %d, attached", page) << page << true << true << (page <= 4);
        QTest::newRow("page 1, attached, no picker") << 1 << true << false << true;
        QTest::newRow("page 1, nothing attached, nothing to pick") << 1 << false << false << false;
        QTest::newRow("page 1, nothing attached") << 1 << false << true << true;
        QTest::newRow("page 4, nothing attached") << 4 << false << true << true;
        QTest::newRow("page 6, nothing attached") << 6 << false << true << false;
    }
    void shownOnListeningPages()
    {
        QFETCH(int, page);
        QFETCH(bool, attached);
        QFETCH(bool, picker);
        QFETCH(bool, shown);
        TMessageRecorder messages;
        TSheetFixture fixture(attached ? FileWith(RecordingOf({FShort1, FShort2}, {1, 32})) : TFrmInfo::AnswerFileTemplate());
        TSheetRequest request = fixture.Main().SheetRequest(TPartPage(page), true).value();
        // The main window offers the dialog for every file it can read.
        QVERIFY(request.PickRecording);
        if (!picker)
            request.PickRecording = {};
        TFrmInput sheet(request, &fixture.Main());
        sheet.show();
        if (!attached && !picker) {
            // Nothing to play or pick: the sheet is as it was without a player.
            QVERIFY(!FindComponent(&sheet, QStringLiteral("PnlPlayer")));
            QCOMPARE(sheet.size(), QSize(1000, 730));
            return;
        }
        TPlayerPanel *panel = Panel(sheet);
        QCOMPARE(panel->isVisible(), shown);
        QCOMPARE(Control(sheet, QStringLiteral("BtnPlayerAttach"))->isVisibleTo(panel), attached && picker);
        QCOMPARE(Control(sheet, QStringLiteral("BtnPlayerAttachNew"))->isVisibleTo(panel), !attached);
        QCOMPARE(Control(sheet, QStringLiteral("GrdPlayerTracks"))->isVisibleTo(panel), attached);
        QCOMPARE(Control(sheet, QStringLiteral("BtnPlayerPlay"))->isVisibleTo(panel), attached);
        const QRect buttons = Control(sheet, QStringLiteral("BtnClose"))->geometry();
        QVERIFY(panel->geometry().top() > buttons.bottom());
        QVERIFY(panel->geometry().bottom() < sheet.height());
        if (!attached) {
            // The offer is one line in the room the sheet already has.
            QCOMPARE(sheet.size(), QSize(1000, 730));
            QVERIFY(panel->height() < 3 * sheet.fontMetrics().height() + 20);
        }
        // Nothing is loaded before the first play.
        QVERIFY(!panel->Playing());
    }

    // With nothing attached, the sheet's offer attaches the tracks picked: the player takes the
    // offer's place, the file gets the recording's keys and nothing else changes in it.
    void attachFromTheSheet()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate());
        TSheetRequest request = fixture.Main().SheetRequest(1, true).value();
        int asked = 0;
        bool pick = false;
        bool offeredEmpty = true;
        const TRecording picked = RecordingOf({FShort1, FShort2}, {1, 7});
        request.PickRecording = [&](QWidget *, const TRecording &current) {
            ++asked;
            offeredEmpty = offeredEmpty && current.IsEmpty();
            return pick ? std::optional<TRecording>(picked) : std::nullopt;
        };
        TFrmInput sheet(request, &fixture.Main());
        sheet.show();
        TPlayerPanel *panel = Panel(sheet);
        const int offerHeight = panel->height();

        // Cancelled: nothing changes, in the file or on the sheet.
        Control<QAbstractButton>(sheet, QStringLiteral("BtnPlayerAttachNew"))->click();
        QCOMPARE(asked, 1);
        QCOMPARE(ReadBytes(fixture.FileName()), TFrmInfo::AnswerFileTemplate());
        QVERIFY(!panel->HasRecording());
        QCOMPARE(panel->height(), offerHeight);

        pick = true;
        Control<QAbstractButton>(sheet, QStringLiteral("BtnPlayerAttachNew"))->click();
        QCOMPARE(asked, 2);
        QVERIFY(offeredEmpty);
        QVERIFY(panel->HasRecording());
        QCOMPARE(Stored(fixture.FileName()).Tracks, picked.Tracks);
        QCOMPARE(Stored(fixture.FileName()).FirstQuestion, picked.FirstQuestion);
        QCOMPARE(TFrmInfo::WithRecording(ReadBytes(fixture.FileName()), TRecording{}), TFrmInfo::AnswerFileTemplate());
        QVERIFY(!Control(sheet, QStringLiteral("BtnPlayerAttachNew"))->isVisible());
        QVERIFY(Control(sheet, QStringLiteral("BtnPlayerAttach"))->isVisible());
        QCOMPARE(Control<QTableWidget>(sheet, QStringLiteral("GrdPlayerTracks"))->rowCount(), 2);
        QVERIFY(Button(sheet, "BtnPlayerPlay")->isEnabled());
        // The player below the buttons, whole within the sheet.
        QVERIFY(panel->height() >= panel->minimumSizeHint().height());
        QVERIFY(panel->height() > offerHeight);
        QVERIFY(panel->geometry().top() > Control(sheet, QStringLiteral("BtnClose"))->geometry().bottom());
        QVERIFY(panel->geometry().bottom() < sheet.height());
        QVERIFY(messages.Texts().isEmpty());
    }

    void playAndPause()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({FLong}, {1})));
        TFrmInput &sheet = fixture.Open(1, true);
        TPlayerPanel *panel = Panel(sheet);
        QSignalSpy playing(panel, &TPlayerPanel::PlayingChanged);
        Button(sheet, "BtnPlayerPlay")->click();
        QTRY_COMPARE(playing.count(), 1);
        QCOMPARE(playing.last().at(0).toBool(), true);
        QVERIFY(panel->Playing());
        QCOMPARE(panel->CurrentTrack(), 0);
        QTRY_VERIFY(Control<QSlider>(sheet, QStringLiteral("SldPlayerSeek"))->value() > 200);
        Button(sheet, "BtnPlayerPlay")->click();
        QTRY_COMPARE(playing.count(), 2);
        QCOMPARE(playing.last().at(0).toBool(), false);
        QVERIFY(!panel->Playing());
        QCOMPARE(StatusText(sheet), QString());
        // A pause keeps the place in the file.
        QVERIFY(Stored(fixture.FileName()).Milliseconds > 200);
    }

    // The place and speed go to the answer file when the sheet closes and come back with it.
    void placeAndSpeedRemembered()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({FShort1, FLong}, {1, 7})));
        {
            TFrmInput &sheet = fixture.Open(1, true);
            Activate(sheet);
            TPlayerPanel *panel = Panel(sheet);
            Press(sheet, Qt::Key_BracketRight, Qt::ControlModifier);
            Press(sheet, Qt::Key_BracketRight, Qt::ControlModifier);
            QCOMPARE(Control<QDoubleSpinBox>(sheet, QStringLiteral("SpnPlayerSpeed"))->text(), QStringLiteral("1.2×"));
            panel->PlayTrack(1);
            QTRY_VERIFY(panel->Playing());
            QTRY_VERIFY(Control<QSlider>(sheet, QStringLiteral("SldPlayerSeek"))->value() > 1800);
            QVERIFY(sheet.close());
        }
        const TRecording stored = Stored(fixture.FileName());
        QCOMPARE(stored.Track, 1);
        QCOMPARE(stored.SpeedTenths, 12);
        QVERIFY2(stored.Milliseconds > 1800 && stored.Milliseconds < 3000, qPrintable(QString::number(stored.Milliseconds)));
        QCOMPARE(stored.Tracks, QStringList({FShort1, FLong}));

        TFrmInput &again = fixture.Open(1, true);
        TPlayerPanel *panel = Panel(again);
        QCOMPARE(Control<QDoubleSpinBox>(again, QStringLiteral("SpnPlayerSpeed"))->value(), 1.2);
        QCOMPARE(panel->CurrentTrack(), 1);
        QCOMPARE(Control<QLabel>(again, QStringLiteral("LblPlayerTime"))->text().left(5),
                 TPracticeClock::DurationText(stored.Milliseconds / 1000));
        Button(again, "BtnPlayerPlay")->click();
        QTRY_VERIFY(panel->Playing());
        // On from the place kept: played from the start, it would not get there within the time.
        QTRY_VERIFY_WITH_TIMEOUT(Control<QSlider>(again, QStringLiteral("SldPlayerSeek"))->value() >= stored.Milliseconds - 100,
                                 1000);
    }

    // Test mode: 1.0×, no seek, speed or A–B (their controls disabled, their keys ignored).
    void testModeLocksSeekSpeedAndLoop()
    {
        TMessageRecorder messages;
        TRecording recording = RecordingOf({FLong}, {1});
        recording.SpeedTenths = 15;
        TSheetFixture fixture(FileWith(recording));
        TFrmInput &sheet = fixture.Open(1, true);
        Activate(sheet);
        TPlayerPanel *panel = Panel(sheet);
        auto *speed = Control<QDoubleSpinBox>(sheet, QStringLiteral("SpnPlayerSpeed"));
        QCOMPARE(speed->value(), 1.5);
        QVERIFY(Control(sheet, QStringLiteral("SldPlayerSeek"))->isEnabled());
        Button(sheet, "BtnPlayerMode")->click();
        QVERIFY(panel->TestMode());
        QCOMPARE(Control<QLabel>(sheet, QStringLiteral("LblPlayerMode"))->text(), QStringLiteral("本番モード"));
        QCOMPARE(speed->value(), 1.0);
        for (const char *name : {"SldPlayerSeek", "SpnPlayerSpeed", "BtnPlayerA", "BtnPlayerB", "BtnPlayerClearAB"})
            QVERIFY2(!Control(sheet, QLatin1String(name))->isEnabled(), name);
        Press(sheet, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(panel->Playing());
        QTRY_VERIFY(Control<QSlider>(sheet, QStringLiteral("SldPlayerSeek"))->value() > 300);
        Press(sheet, Qt::Key_BracketRight, Qt::ControlModifier);
        Press(sheet, Qt::Key_A, Qt::ControlModifier);
        Press(sheet, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(speed->value(), 1.0);
        QCOMPARE(Control<QLabel>(sheet, QStringLiteral("LblPlayerAB"))->text(), QString());
        QVERIFY(Control<QSlider>(sheet, QStringLiteral("SldPlayerSeek"))->value() < 2500);
        // The practice speed is kept for practice.
        Press(sheet, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(!panel->Playing());
        QCOMPARE(Stored(fixture.FileName()).SpeedTenths, 15);
        Button(sheet, "BtnPlayerMode")->click();
        QCOMPARE(speed->value(), 1.5);
        QCOMPARE(Control<QLabel>(sheet, QStringLiteral("LblPlayerMode"))->text(), QStringLiteral("練習モード"));
    }

    // In test mode the track that reads out question 32 turns the sheet to its page, saving the
    // page left; the Listening clock runs only while the recording plays.
    void testModeTurnsThePage()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({FShort1, FShort2}, {1, 32})));
        TFrmInput &sheet = fixture.Open(1, true);
        Activate(sheet);
        TPlayerPanel *panel = Panel(sheet);
        panel->SetTestMode(true);
        auto *clock = Control<QLabel>(sheet, QStringLiteral("LblClock"));
        QVERIFY2(clock->text().contains(QStringLiteral("停止中")), qPrintable(clock->text()));
        Press(sheet, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCOMPARE(sheet.Scoring().Response(1), QLatin1Char('1'));
        Press(sheet, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(panel->Playing());
        QTRY_VERIFY2(!clock->text().contains(QStringLiteral("停止中")), qPrintable(clock->text()));
        QTRY_COMPARE(sheet.CurrentPart(), TPartPage(2));
        QCOMPARE(panel->CurrentTrack(), 1);
        QVERIFY(panel->isVisible());
        QVERIFY(StoredValue(fixture.Bytes(), "Answer1").startsWith(QLatin1Char('1')));
        // At the end the recording stops, and so does the clock.
        QTRY_VERIFY(!panel->Playing());
        QTRY_VERIFY(clock->text().contains(QStringLiteral("停止中")));
    }

    // What cannot be played is said in words in the panel; the sheet answers and saves as ever.
    void failuresSaidInWords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("damaged file") << QStringLiteral("damaged") << QStringLiteral("「broken.mp3」を再生できません");
        QTest::newRow("pipe") << QStringLiteral("fifo") << QStringLiteral("「pipe.mp3」は通常のファイルではない");
        QTest::newRow("missing file") << QStringLiteral("missing") << QStringLiteral("「gone.mp3」が見つかりません");
        QTest::newRow("no library") << QStringLiteral("library") << QStringLiteral("libmpv2");
    }
    void failuresSaidInWords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QString track = FShort1;
        if (kind == QLatin1String("damaged")) {
            track = dir.filePath(QStringLiteral("broken.mp3"));
            QByteArray junk(20000, '\0');
            for (int i = 0; i < junk.size(); ++i)
                junk[i] = char((i * 7919) % 251);
            WriteBytes(track, junk);
        } else if (kind == QLatin1String("fifo")) {
            track = dir.filePath(QStringLiteral("pipe.mp3"));
            QCOMPARE(::mkfifo(QFile::encodeName(track).constData(), 0600), 0);
        } else if (kind == QLatin1String("missing")) {
            track = dir.filePath(QStringLiteral("gone.mp3"));
        } else {
            TMediaPlayer::SetLibraryNameForTests(QStringLiteral("nonexistent"));
        }
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({track}, {1})));
        TFrmInput &sheet = fixture.Open(1, true);
        Activate(sheet);
        Button(sheet, "BtnPlayerPlay")->click();
        QTRY_VERIFY2(StatusText(sheet).contains(said), qPrintable(StatusText(sheet)));
        // The library reports the end of the file and the idle state in events of their own.
        QTRY_VERIFY(!Panel(sheet)->Playing());
        Press(sheet, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QVERIFY(sheet.close());
        QVERIFY(StoredValue(fixture.Bytes(), "Answer1").startsWith(QLatin1Char('2')));
        QCOMPARE(messages.Count(), 0);
    }

    // A sheet asked to play a question plays its track from its start.
    void playQuestionPlaysItsTrack()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({FShort1, FLong, FShort2}, {1, 11, 41})));
        TSheetRequest request = fixture.Main().SheetRequest(2, true).value();
        // Classic split: page 2 holds questions 11 to 40; the cursor's question is 22.
        request.Question = 12;
        request.PlayQuestion = true;
        TFrmInput sheet(request, &fixture.Main());
        sheet.show();
        TPlayerPanel *panel = Panel(sheet);
        QCOMPARE(panel->CurrentTrack(), 1);
        QTRY_VERIFY(panel->Playing());
        QTRY_VERIFY(Control<QSlider>(sheet, QStringLiteral("SldPlayerSeek"))->maximum() > 2500);
        QVERIFY(Control<QSlider>(sheet, QStringLiteral("SldPlayerSeek"))->value() < 1500);
    }

    // The Ctrl keys drive the player wherever the focus is; plain keys still mark answers.
    void ctrlKeysDriveThePlayer()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({FLong, FShort1, FShort2}, {1, 7, 11})));
        TFrmInput &sheet = fixture.Open(1, true);
        Activate(sheet);
        TPlayerPanel *panel = Panel(sheet);
        Press(sheet, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(panel->Playing());
        QCOMPARE(panel->CurrentTrack(), 0);
        Press(sheet, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        QCOMPARE(sheet.Scoring().Response(1), QLatin1Char('3'));
        QCOMPARE(sheet.CursorPosition(), 2);
        Press(sheet, Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY(!Control<QLabel>(sheet, QStringLiteral("LblPlayerAB"))->text().isEmpty());
        QVERIFY(Control(sheet, QStringLiteral("BtnPlayerClearAB"))->isEnabled());
        QCOMPARE(sheet.Scoring().Response(2), QLatin1Char('0'));
        sheet.MoveCursor(1);
        Press(sheet, Qt::Key_Backspace, Qt::ControlModifier);
        QTRY_COMPARE(Control<QLabel>(sheet, QStringLiteral("LblPlayerAB"))->text(), QString());
        QCOMPARE(sheet.Scoring().Response(1), QLatin1Char('3'));
        Press(sheet, Qt::Key_BracketLeft, Qt::ControlModifier);
        QCOMPARE(Control<QDoubleSpinBox>(sheet, QStringLiteral("SpnPlayerSpeed"))->value(), 0.9);
        Press(sheet, Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_COMPARE(panel->CurrentTrack(), 1);
        Press(sheet, Qt::Key_PageUp, Qt::ControlModifier);
        QTRY_COMPARE(panel->CurrentTrack(), 0);
        // The cursor's question 7 is read out by the second track.
        sheet.MoveCursor(7);
        Press(sheet, Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(panel->CurrentTrack(), 1);
        Press(sheet, Qt::Key_MediaTogglePlayPause);
        QTRY_VERIFY(!panel->Playing());
        QCOMPARE(sheet.Scoring().Response(7), QLatin1Char('0'));
    }

    // A corrected first question goes to the answer file.
    void mapEditsSaved()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(FileWith(RecordingOf({FShort1, FShort2}, {1, 0})));
        TFrmInput &sheet = fixture.Open(1, true);
        auto *tracks = Control<QTableWidget>(sheet, QStringLiteral("GrdPlayerTracks"));
        QCOMPARE(tracks->rowCount(), 2);
        QCOMPARE(tracks->item(1, 1)->text(), QStringLiteral("Track 2.wav"));
        tracks->item(1, 2)->setData(Qt::EditRole, 11);
        QCOMPARE(Stored(fixture.FileName()).FirstQuestion, QList<int>({1, 11}));
        tracks->item(1, 2)->setData(Qt::EditRole, 250);
        QCOMPARE(tracks->item(1, 2)->data(Qt::EditRole).toInt(), 11);
        QCOMPARE(Stored(fixture.FileName()).FirstQuestion, QList<int>({1, 11}));
    }
};

QTEST_MAIN(TestSheetPlayer)
#include "tst_sheetplayer.moc"
