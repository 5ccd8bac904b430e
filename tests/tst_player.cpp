// The recording's player with the real libmpv, heard through a WAV file that the library writes
// faster than real time: tracks this test makes itself (tones, per-second frequency staircases),
// and what came out, read back by frequency in 5 ms windows.

#include "platform/core/MediaPlayer.h"

#include "Tones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

using namespace Tones;

namespace {

const QList<double> Staircase{300, 400, 500, 600, 700, 800, 900, 1000};

} // namespace

class TestPlayer : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::WaveFile, FDir.filePath(QStringLiteral("heard.wav"))});
    }
    void cleanup()
    {
        QFile::remove(FDir.filePath(QStringLiteral("heard.wav")));
        TMediaPlayer::SetOutputForTests({});
        TMediaPlayer::SetLibraryNameForTests({});
    }

    void speedKeepsPitch_data();
    void speedKeepsPitch();
    void loopRepeatsExactlyThePassage();
    void startsWhereAsked_data();
    void startsWhereAsked();
    void tracksFollowEachOther();
    void damagedTrackIsSaidAndSkipped();
    void notARegularFileIsRefused_data();
    void notARegularFileIsRefused();
    void noDescriptorIsLeft();
    void noOutputIsSaid_data();
    void noOutputIsSaid();
    void missingLibraryIsSaid();

private:
    QString Heard() const { return FDir.filePath(QStringLiteral("heard.wav")); }
    QTemporaryDir FDir;
};

void TestPlayer::speedKeepsPitch_data()
{
    QTest::addColumn<double>("speed");
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("0.75x") << 0.75;
    QTest::newRow("1.0x") << 1.0;
}

// A 440 Hz tone stays 440 Hz at any speed and lasts 1/speed as long.
void TestPlayer::speedKeepsPitch()
{
    QFETCH(double, speed);
    const QString tone = FDir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(WriteWave(tone, Steps({440}, 3.0)));
    {
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks({tone});
        player.SetSpeed(speed);
        QSignalSpy finished(&player, &TMediaPlayer::Finished);
        player.SetPaused(false);
        player.PlayTrack(0);
        QVERIFY(finished.wait(20000));
    }
    // The file is whole once the player has gone.
    const QVector<qint16> heard = ReadWave(Heard());
    const double seconds = double(heard.size()) / Rate;
    QVERIFY2(std::abs(seconds - 3.0 / speed) < 0.03, qPrintable(QStringLiteral("lasted %1 s").arg(seconds)));
    for (const double at : {0.25, 0.5, 0.75}) {
        const double hertz = Strongest(heard, qsizetype(heard.size() * at), Rate / 4, 200, 1000);
        QVERIFY2(std::abs(hertz - 440) <= 2, qPrintable(QStringLiteral("%1 Hz at %2 of the output").arg(hertz).arg(at)));
    }
}

// A–B from 2.0 to 4.0 s: the passage repeats, each pass exactly the two steps it holds; cleared,
// the track goes on to its end.
void TestPlayer::loopRepeatsExactlyThePassage()
{
    const QString stairs = FDir.filePath(QStringLiteral("stairs.wav"));
    QVERIFY(WriteWave(stairs, Steps(Staircase, 1.0)));
    {
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks({stairs});
        player.SetLoop(2.0, 4.0);
        QCOMPARE(player.LoopStart(), std::optional<double>(2.0));
        QSignalSpy finished(&player, &TMediaPlayer::Finished);
        player.SetPaused(false);
        player.PlayTrack(0);
        // At least three passes written (4 s, then 2 s each), then cleared.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Heard()).size() > 2 * Rate * 11, 20000);
        player.SetLoop(std::nullopt, std::nullopt);
        const bool done = finished.wait(8000);
        QVERIFY2(
            done,
            qPrintable(
                QStringLiteral("paused %1 at %2 s of track %3").arg(player.Paused()).arg(player.Position()).arg(player.Track())));
    }
    const QList<TRun> runs = Runs(ReadWave(Heard()), Staircase);
    const QString seen = Describe(runs);
    QVERIFY2(runs.size() >= 2 + 2 * 3 + 4, qPrintable(seen));
    const auto near = [](const TRun &run, double hertz) { return run.Hertz == hertz && std::abs(run.Milliseconds - 1000) <= 30; };
    QVERIFY2(near(runs[0], 300) && near(runs[1], 400), qPrintable(seen));
    int passes = 0;
    qsizetype i = 2;
    for (; i + 1 < runs.size() && runs[i].Hertz == 500 && runs[i + 1].Hertz == 600; i += 2) {
        // The pass cut short by clearing is the last; every other lasts exactly the passage.
        if (i + 2 < runs.size() && runs[i + 2].Hertz == 500)
            QVERIFY2(near(runs[i], 500) && near(runs[i + 1], 600), qPrintable(seen));
        ++passes;
    }
    QVERIFY2(passes >= 3, qPrintable(seen));
    // Cleared just as the library jumped back to A, a few milliseconds of either side of the
    // jump may be heard once; a longer run there would be a passage played twice.
    if (runs.mid(i).size() == 5 && runs[i].Milliseconds <= 30)
        ++i;
    QVERIFY2(runs.mid(i).size() == 4, qPrintable(Describe(runs.mid(qMax<qsizetype>(0, i - 4)))));
    for (const double hertz : {700, 800, 900, 1000})
        QVERIFY2(near(runs[i++], hertz), qPrintable(seen));
}

void TestPlayer::startsWhereAsked_data()
{
    QTest::addColumn<bool>("bySeek");
    QTest::newRow("started at 2.5 s") << false;
    QTest::newRow("sought to 2.5 s while paused") << true;
}

// Playing from a second, or seeking there first, is heard from exactly there: never the start.
void TestPlayer::startsWhereAsked()
{
    QFETCH(bool, bySeek);
    const QString stairs = FDir.filePath(QStringLiteral("stairs.wav"));
    QVERIFY(WriteWave(stairs, Steps(Staircase, 1.0)));
    {
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks({stairs});
        QSignalSpy finished(&player, &TMediaPlayer::Finished);
        if (bySeek) {
            QSignalSpy restarted(&player, &TMediaPlayer::Restarted);
            player.PlayTrack(0);
            QVERIFY(restarted.wait(5000));
            player.Seek(2.5);
            QVERIFY(restarted.wait(5000));
            QVERIFY2(std::abs(player.Position() - 2.5) < 0.03, qPrintable(QString::number(player.Position())));
            player.SetPaused(false);
        } else {
            player.SetPaused(false);
            player.PlayTrack(0, 2.5);
        }
        QVERIFY(finished.wait(20000));
    }
    const QList<TRun> runs = Runs(ReadWave(Heard()), Staircase);
    QVERIFY2(!runs.isEmpty() && runs.first().Hertz == 500 && std::abs(runs.first().Milliseconds - 500) <= 30,
             qPrintable(Describe(runs)));
}

// The tracks play one after another, in the order given, and the player says which plays.
void TestPlayer::tracksFollowEachOther()
{
    QStringList tracks;
    for (const double hertz : {300.0, 500.0, 700.0}) {
        tracks << FDir.filePath(QStringLiteral("track %1.wav").arg(hertz));
        QVERIFY(WriteWave(tracks.last(), Steps({hertz}, 0.5)));
    }
    QList<int> playing;
    {
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks(tracks);
        connect(&player, &TMediaPlayer::TrackChanged, this, [&playing](int index) { playing << index; });
        QSignalSpy finished(&player, &TMediaPlayer::Finished);
        player.SetPaused(false);
        player.PlayTrack(0);
        QVERIFY(finished.wait(20000));
        QCOMPARE(player.Track(), 2);
    }
    QCOMPARE(playing, (QList<int>{0, 1, 2}));
    const QList<TRun> runs = Runs(ReadWave(Heard()), {300, 500, 700});
    QCOMPARE(runs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(runs[i].Hertz, QList<double>({300, 500, 700})[i]);
        QVERIFY2(std::abs(runs[i].Milliseconds - 500) <= 30, qPrintable(Describe(runs)));
    }
}

// A file that is no sound is named with the library's reason; the next track still plays.
void TestPlayer::damagedTrackIsSaidAndSkipped()
{
    const QString damaged = FDir.filePath(QStringLiteral("damaged.mp3"));
    QByteArray junk(64 * 1024, 0);
    for (qsizetype i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) % 251);
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();
    const QString tone = FDir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(WriteWave(tone, Steps({440}, 0.5)));

    TMediaPlayer player;
    QVERIFY2(player.Start(), qPrintable(player.Error()));
    player.SetTracks({damaged, tone});
    QSignalSpy failed(&player, &TMediaPlayer::TrackFailed);
    QSignalSpy finished(&player, &TMediaPlayer::Finished);
    player.SetPaused(false);
    player.PlayTrack(0);
    QVERIFY(finished.wait(20000));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 0);
    QVERIFY(!failed.first().at(1).toString().isEmpty());
    QCOMPARE(player.Track(), 1);
}

void TestPlayer::notARegularFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("last");
    for (const bool last : {false, true})
        for (const char *kind : {"pipe", "device", "folder", "vanished"})
            QTest::addRow("%s, %s", kind, last ? "last track" : "then a track") << QString::fromLatin1(kind) << last;
}

// What is named x.mp3 but could block the library (a pipe with no writer) or never end (a
// device) is refused before the library sees it, in words naming it, and the player goes on.
void TestPlayer::notARegularFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, last);
    QTemporaryDir here;
    const QString bad = here.filePath(QStringLiteral("%1.mp3").arg(kind));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), bad));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(bad));
    const QString tone = FDir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(WriteWave(tone, Steps({440}, 0.5)));
    const QStringList tracks = last ? QStringList{tone, bad} : QStringList{bad, tone};
    const int badIndex = last ? 1 : 0;
    {
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks(tracks);
        QSignalSpy failed(&player, &TMediaPlayer::TrackFailed);
        QSignalSpy finished(&player, &TMediaPlayer::Finished);
        player.SetPaused(false);
        player.PlayTrack(0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), badIndex);
        QVERIFY2(failed.first().at(1).toString().contains(bad), qPrintable(failed.first().at(1).toString()));
        QCOMPARE(player.Track(), last ? 0 : 1);
        // Asked for by itself, it is refused again, and the end is said again.
        player.PlayTrack(badIndex);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, 5000);
        QCOMPARE(failed.last().at(0).toInt(), badIndex);
        if (last)
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 5000);
    }
    // The tone once or twice, and nothing of the refused file.
    const qsizetype heard = ReadWave(Heard()).size();
    QVERIFY2(heard >= Rate / 2 - Window && heard <= Rate + Window, qPrintable(QString::number(heard)));
}

// Tracks loaded one over the other, faster than they can start, and a player destroyed while
// loading: every file the player opened is closed again.
void TestPlayer::noDescriptorIsLeft()
{
    const auto open = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    const QString tone = FDir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(WriteWave(tone, Steps({440}, 0.5)));
    TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, {}});
    {
        // The library's own threads and pipes are there from its first start on.
        TMediaPlayer warm;
        QVERIFY(warm.Start());
    }
    const qsizetype before = open();
    {
        TMediaPlayer player;
        QVERIFY2(player.Start(), qPrintable(player.Error()));
        player.SetTracks(QStringList(8, tone));
        for (int round = 0; round < 40; ++round)
            player.PlayTrack(round % 8);
        QSignalSpy restarted(&player, &TMediaPlayer::Restarted);
        QVERIFY(restarted.wait(5000));
        for (int round = 0; round < 40; ++round)
            player.PlayTrack(round % 8, 0.1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(open(), before, 5000);
}

void TestPlayer::noOutputIsSaid_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("said");
    QTest::newRow("no such sound device") << int(TMediaPlayer::TOutput::Unavailable) << true;
    QTest::newRow("a WAV file") << int(TMediaPlayer::TOutput::WaveFile) << false;
}

// With no sound output the learner is told that nothing can be heard, once; the track still
// plays to its end and nothing hangs.
void TestPlayer::noOutputIsSaid()
{
    QFETCH(int, output);
    QFETCH(bool, said);
    TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::TKind(output), Heard()});
    const QString tone = FDir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(WriteWave(tone, Steps({440}, 0.3)));
    TMediaPlayer player;
    QVERIFY2(player.Start(), qPrintable(player.Error()));
    player.SetTracks({tone, tone});
    QSignalSpy outputFailed(&player, &TMediaPlayer::OutputFailed);
    QSignalSpy finished(&player, &TMediaPlayer::Finished);
    player.SetPaused(false);
    player.PlayTrack(0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(outputFailed.size(), said ? 1 : 0);
    if (said)
        QVERIFY(!outputFailed.first().at(0).toString().isEmpty());
}

// Without the library the player says what to install, and nothing else is touched.
void TestPlayer::missingLibraryIsSaid()
{
    TMediaPlayer::SetLibraryNameForTests(QStringLiteral("kvizo-no-such-library"));
    TMediaPlayer player;
    QVERIFY(!player.Start());
    QVERIFY(!player.Started());
    QVERIFY2(player.Error().contains(QStringLiteral("libmpv2")), qPrintable(player.Error()));
    // Every control is harmless without a player.
    player.SetTracks({FDir.filePath(QStringLiteral("none.mp3"))});
    player.PlayTrack(0);
    player.SetPaused(false);
    player.Seek(3);
    player.SetSpeed(1.2);
    player.SetLoop(1.0, 2.0);
    QCOMPARE(player.Position(), 0.0);
}

QTEST_GUILESS_MAIN(TestPlayer)
#include "tst_player.moc"
