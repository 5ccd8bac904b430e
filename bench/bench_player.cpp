// The recording's player on the real libmpv, as a learner meets it, on tracks made here (a WAV,
// and an MP3 encoded from it by the library itself):
//   - press: from PlayTrack, the player started, the tracks set and paused, until playback has
//     restarted and until its position moves. The first press of a program (the library loaded,
//     the player started) is timed in a fresh process each time, and reported apart.
//   - seek: from Seek while playing until it plays at the new place again.
//   - A–B loop: how much is heard past B before A, in the WAV the library writes of a passage
//     of a staircase of tones; and, playing in real time, how long after B's time playback runs
//     from A again.
//   - processor time while playing at 1.0x: the whole process (libmpv's threads run in it), as a
//     share of one core.
// Goals: press <= 150 ms, seek <= 100 ms (medians), loop overrun <= 30 ms, playing <= 5 %.
// Sound goes nowhere (played in real time all the same) or to a file: no sound card needed.
// Arguments: [repetitions (15)] [seconds of play for the processor time (5)].

#include "platform/core/MediaPlayer.h"
#include "Timing.h"
#include "Tones.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <vector>

#include <mpv/client.h>

namespace {

constexpr double PressGoalMs = 150;
constexpr double SeekGoalMs = 100;
constexpr double LoopGoalMs = 30;
constexpr double CpuGoalPercent = 5;
constexpr int TimeoutMs = 10000;
const char *const FirstPressOption = "--first-press";

bool Failed = false;

const char *Verdict(bool met)
{
    return met ? "PASS" : "FAIL";
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double Ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop, finely, until done() or the time-out; false on the time-out.
bool Poll(const std::function<bool()> &done, int timeoutMs = TimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return true;
}

// The event loop alone for a while, so that nothing of the last step is left over for the next.
void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct TPlaying {
    double Restarted = 0; // the player said playback runs again
    double Moving = 0;    // its position then moved on
};

// Times action until the player is playing again: its Restarted signal, then the position past
// where it stood then.
std::optional<TPlaying> TimeUntilPlaying(TMediaPlayer &player, const std::function<void()> &action)
{
    std::optional<double> restarted;
    QElapsedTimer timer;
    const QMetaObject::Connection connection = QObject::connect(&player, &TMediaPlayer::Restarted, &player, [&] {
        if (!restarted)
            restarted = Ms(timer);
    });
    timer.start();
    action();
    const bool said = Poll([&] { return restarted.has_value(); });
    QObject::disconnect(connection);
    if (!said)
        return std::nullopt;
    const double from = player.Position();
    if (!Poll([&] { return player.Position() > from + 0.0005; }))
        return std::nullopt;
    return TPlaying{*restarted, Ms(timer)};
}

// An MP3 of the WAV, written by the library's own encoder (libavcodec's LAME).
bool EncodeMp3(const QString &wave, const QString &mp3)
{
    QLibrary library;
    library.setFileNameAndVersion(QStringLiteral("mpv"), 2);
    if (!library.load())
        return false;
    const auto create = reinterpret_cast<decltype(&mpv_create)>(library.resolve("mpv_create"));
    const auto option = reinterpret_cast<decltype(&mpv_set_option_string)>(library.resolve("mpv_set_option_string"));
    const auto initialize = reinterpret_cast<decltype(&mpv_initialize)>(library.resolve("mpv_initialize"));
    const auto command = reinterpret_cast<decltype(&mpv_command)>(library.resolve("mpv_command"));
    const auto wait = reinterpret_cast<decltype(&mpv_wait_event)>(library.resolve("mpv_wait_event"));
    const auto destroy = reinterpret_cast<decltype(&mpv_terminate_destroy)>(library.resolve("mpv_terminate_destroy"));
    if (!create || !option || !initialize || !command || !wait || !destroy)
        return false;
    mpv_handle *handle = create();
    if (!handle)
        return false;
    const QByteArray out = QFile::encodeName(mp3), in = QFile::encodeName(wave);
    option(handle, "config", "no");
    option(handle, "terminal", "no");
    option(handle, "o", out.constData());
    option(handle, "oac", "libmp3lame");
    bool done = false;
    if (initialize(handle) >= 0) {
        const char *load[] = {"loadfile", in.constData(), nullptr};
        command(handle, load);
        for (;;) {
            const mpv_event *event = wait(handle, 30);
            if (event->event_id == MPV_EVENT_NONE)
                break;
            if (event->event_id == MPV_EVENT_END_FILE) {
                done = static_cast<const mpv_event_end_file *>(event->data)->reason == MPV_END_FILE_REASON_EOF;
                break;
            }
        }
    }
    destroy(handle); // finishes the file
    return done && QFileInfo(mp3).size() > 0;
}

struct TTrack {
    const char *Name;
    QString Path;
};

// In a process of its own: the library loaded and the player started by the press itself.
int FirstPress(const QString &track)
{
    TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, {}});
    TMediaPlayer player;
    double started = 0;
    const auto playing = TimeUntilPlaying(player, [&] {
        QElapsedTimer timer;
        timer.start();
        if (!player.Start())
            return;
        started = Ms(timer);
        player.SetTracks({track});
        player.SetPaused(false);
        player.PlayTrack(0);
    });
    if (!playing) {
        std::fprintf(stderr, "the first press did not play: %s\n", qPrintable(player.Error()));
        return 1;
    }
    std::printf("%.3f %.3f %.3f\n", playing->Restarted, playing->Moving, started);
    return 0;
}

void ReportPlaying(const char *what, const std::vector<TPlaying> &samples, int runs, double goalMs)
{
    if (int(samples.size()) < runs) {
        std::printf("  %-4s playback did not start after %lld of %d runs\n", what, qlonglong(samples.size()), runs);
        Failed = true;
        return;
    }
    std::vector<double> restarted, moving;
    for (const TPlaying &sample : samples) {
        restarted.push_back(sample.Restarted);
        moving.push_back(sample.Moving);
    }
    const double median = MedianMs(moving);
    std::printf("  %-4s restarted %7.1f ms, position moving %7.1f ms (max %7.1f ms)", what, MedianMs(restarted), median,
                *std::max_element(moving.begin(), moving.end()));
    if (goalMs > 0)
        std::printf("   goal <= %.0f ms: %s", goalMs, Verdict(median <= goalMs));
    std::printf("\n");
}

void FirstPresses(const std::vector<TTrack> &tracks, int runs)
{
    std::printf("first press of a program (library loaded, player started, tracks set; a fresh process each, median of %d):\n",
                runs);
    // Interleaved, so that a neighbour's load or a cold cache falls on every format alike.
    std::vector<std::vector<TPlaying>> samples(tracks.size());
    std::vector<std::vector<double>> starts(tracks.size());
    for (int run = 0; run < runs; ++run)
        for (size_t index = 0; index < tracks.size(); ++index) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(FirstPressOption), tracks[index].Path});
            if (!child.waitForFinished(TimeoutMs * 2) || child.exitCode() != 0) {
                std::fprintf(stderr, "%s", child.readAllStandardError().constData());
                continue;
            }
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            if (figures.size() == 3) {
                samples[index].push_back({figures[0].toDouble(), figures[1].toDouble()});
                starts[index].push_back(figures[2].toDouble());
            }
        }
    for (size_t index = 0; index < tracks.size(); ++index) {
        ReportPlaying(tracks[index].Name, samples[index], runs, 0);
        if (!starts[index].empty())
            std::printf("       of which loading the library and starting the player %7.1f ms\n", MedianMs(starts[index]));
    }
}

void Presses(TMediaPlayer &player, const std::vector<TTrack> &tracks, int runs)
{
    std::printf("press -> playing (player started, tracks set, paused; median of %d):\n", runs);
    for (int index = 0; index < int(tracks.size()); ++index) {
        std::vector<TPlaying> samples;
        for (int run = 0; run < runs; ++run) {
            player.SetPaused(true);
            Settle(100);
            const auto playing = TimeUntilPlaying(player, [&] {
                player.SetPaused(false);
                player.PlayTrack(index);
            });
            if (!playing)
                break;
            samples.push_back(*playing);
            Settle(150);
        }
        ReportPlaying(tracks[index].Name, samples, runs, PressGoalMs);
    }
}

void Seeks(TMediaPlayer &player, const std::vector<TTrack> &tracks, int runs)
{
    std::printf("seek -> playing again (while playing; median of %d):\n", runs);
    for (int index = 0; index < int(tracks.size()); ++index) {
        player.SetPaused(false);
        player.PlayTrack(index);
        std::vector<TPlaying> samples;
        for (int run = 0; run < runs; ++run) {
            Settle(150);
            // Back and forth over the track, never to where it already is.
            const double to = 3.0 + (run * 17) % 40 + 0.25;
            const auto playing = TimeUntilPlaying(player, [&] { player.Seek(to); });
            if (!playing || std::abs(player.Position() - to) > 0.2) {
                std::fprintf(stderr, "a seek to %.2f s played at %.2f s\n", to, player.Position());
                break;
            }
            samples.push_back(*playing);
        }
        ReportPlaying(tracks[index].Name, samples, runs, SeekGoalMs);
    }
}

// The staircase of the loop's track: steps of a quarter second, each tone a whole number of
// cycles in a 5 ms window, far enough apart to be told apart there.
const QList<double> LoopSteps{600, 1000, 1400, 1800, 2200, 2600};
constexpr double StepSeconds = 0.25;
constexpr double LoopA = 2 * StepSeconds; // the 1400 Hz step starts
constexpr double LoopB = 4 * StepSeconds; // the 1800 Hz step ends; 2200 Hz is past B

void PrintSpread(const char *what, std::vector<double> values, double goal)
{
    const double median = MedianMs(values);
    std::printf("  %-44s median %6.1f ms, max %6.1f ms   goal <= %.0f ms: %s\n", what, median,
                *std::max_element(values.begin(), values.end()), goal, Verdict(median <= goal));
}

// What was written, pass by pass: the tone past B heard before the passage starts again.
void LoopHeard(const QString &folder, const QString &track, int passes)
{
    const QString heard = folder + QStringLiteral("/loop-heard.wav");
    TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::WaveFile, heard});
    {
        TMediaPlayer player;
        if (!player.Start()) {
            std::printf("  no player: %s\n", qPrintable(player.Error()));
            Failed = true;
            return;
        }
        player.SetTracks({track});
        player.SetLoop(LoopA, LoopB);
        player.SetPaused(false);
        player.PlayTrack(0);
        const qint64 bytes = 2 * qint64(Tones::Rate * (LoopA + (passes + 1) * (LoopB - LoopA) + 0.5));
        if (!Poll([&] { return QFileInfo(heard).size() > bytes; }, TimeoutMs * 3)) {
            std::printf("  the passage was not written\n");
            Failed = true;
            return;
        }
    }
    const QList<Tones::TRun> runs = Tones::Runs(Tones::ReadWave(heard), LoopSteps);
    std::vector<double> past, error;
    qsizetype i = 0;
    while (i < runs.size() && runs[i].Hertz != LoopSteps[2])
        ++i;
    // Each pass: 1400 Hz, 1800 Hz, then perhaps what lies past B, then 1400 Hz again.
    for (; i + 2 < runs.size() && int(past.size()) < passes;) {
        if (runs[i].Hertz != LoopSteps[2] || runs[i + 1].Hertz != LoopSteps[3])
            break;
        qsizetype next = i + 2;
        int over = 0;
        while (next < runs.size() && runs[next].Hertz != LoopSteps[2])
            over += runs[next++].Milliseconds;
        if (next == runs.size())
            break;
        past.push_back(over);
        error.push_back(std::abs(runs[i].Milliseconds + runs[i + 1].Milliseconds + over - 1000 * (LoopB - LoopA)));
        i = next;
    }
    if (int(past.size()) < passes) {
        std::printf("  the passage was not heard as written, %lld passes: %s\n", qlonglong(past.size()),
                    qPrintable(Tones::Describe(runs.mid(0, 40))));
        Failed = true;
        return;
    }
    std::printf("A-B loop %.2f-%.2f s, %d passes (written output, 5 ms windows):\n", LoopA, LoopB, passes);
    PrintSpread("heard past B before A", past, LoopGoalMs);
    PrintSpread("a pass's length off the passage's", error, LoopGoalMs);
}

// Playing in real time: each pass's length in wall time beyond the passage's, which is what
// playing on past B, or a pause before A, adds. The position cannot say it directly: the
// library jumps back to A seamlessly, ahead of what is heard, and reads A less the sound it
// still holds for a while after. So each pass is timed from one jump to the next, both seen as
// the position falling; the library updates the position in steps (tens of milliseconds for a
// WAV), so the mean over all passes counts, each pass's own figure is rougher.
void LoopInRealTime(const QString &track, int passes)
{
    TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, {}});
    TMediaPlayer player;
    if (!player.Start()) {
        Failed = true;
        return;
    }
    player.SetTracks({track});
    player.SetLoop(LoopA, LoopB);
    player.SetPaused(false);
    player.PlayTrack(0);
    const double passage = LoopB - LoopA;
    std::vector<double> jumps;
    QElapsedTimer timer;
    timer.start();
    double last = 0;
    const bool done = Poll(
        [&] {
            const double at = Ms(timer) / 1000;
            const double position = player.Position();
            // A fall, and not the second step of the last one.
            if (position < last - 0.001 && (jumps.empty() || at - jumps.back() > passage / 2))
                jumps.push_back(at);
            last = position;
            return int(jumps.size()) > passes;
        },
        int(1000 * (LoopB + (passes + 1) * passage)) + TimeoutMs);
    if (!done) {
        std::printf("  the passage did not repeat in real time\n");
        Failed = true;
        return;
    }
    std::vector<double> beyond;
    for (size_t i = 1; i < jumps.size(); ++i)
        beyond.push_back(1000 * (jumps[i] - jumps[i - 1] - passage));
    const double mean = 1000 * ((jumps.back() - jumps.front()) / passes - passage);
    std::printf("A-B loop %.2f-%.2f s, %d passes in real time (Silent output, position polled):\n", LoopA, LoopB, passes);
    std::printf("  %-44s mean %6.1f ms (each pass %+.0f to %+.0f ms)   goal <= %.0f ms: %s\n",
                "a pass's length beyond the passage's", mean, *std::min_element(beyond.begin(), beyond.end()),
                *std::max_element(beyond.begin(), beyond.end()), LoopGoalMs, Verdict(mean <= LoopGoalMs));
}

// Processor time per real time while a track plays at 1.0x, in per cent of one core.
double PlayingLoad(TMediaPlayer &player, int track, bool paused, int seconds)
{
    player.SetPaused(paused);
    player.PlayTrack(track);
    Settle(300);
    QElapsedTimer wall;
    wall.start();
    const double before = CpuSeconds();
    Settle(seconds * 1000);
    return 100.0 * (CpuSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], FirstPressOption) == 0)
        return FirstPress(QString::fromLocal8Bit(argv[2]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir folder;
    // A minute of a tone that changes every second, so that a seek lands somewhere different.
    QList<double> minute;
    for (int second = 0; second < 60; ++second)
        minute << 300 + 50 * (second % 12);
    std::vector<TTrack> tracks{{"WAV", folder.filePath(QStringLiteral("minute.wav"))}};
    const QString staircase = folder.filePath(QStringLiteral("staircase.wav"));
    if (!Tones::WriteWave(tracks[0].Path, Tones::Steps(minute, 1.0)) ||
        !Tones::WriteWave(staircase, Tones::Steps(LoopSteps, StepSeconds))) {
        std::fprintf(stderr, "cannot write the tracks in %s\n", qPrintable(folder.path()));
        return 1;
    }
    const QString mp3 = folder.filePath(QStringLiteral("minute.mp3"));
    if (EncodeMp3(tracks[0].Path, mp3))
        tracks.push_back({"MP3", mp3});
    else
        std::printf("(no MP3: the library could not encode one; WAV only)\n");

    FirstPresses(tracks, runs);
    {
        TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, {}});
        TMediaPlayer player;
        if (!player.Start()) {
            std::fprintf(stderr, "no player: %s\n", qPrintable(player.Error()));
            return 1;
        }
        QStringList paths;
        for (const TTrack &track : tracks)
            paths << track.Path;
        player.SetTracks(paths);
        Presses(player, tracks, runs);
        Seeks(player, tracks, runs);

        std::printf("processor time while playing at 1.0x, %d s each (the whole process, share of one core):\n", seconds);
        for (int index = 0; index < int(tracks.size()); ++index) {
            const double load = PlayingLoad(player, index, false, seconds);
            std::printf("  %-4s playing %6.2f %%   goal <= %.0f %%: %s\n", tracks[index].Name, load, CpuGoalPercent,
                        Verdict(load <= CpuGoalPercent));
        }
        std::printf("  %-4s paused  %6.2f %%   (baseline)\n", tracks[0].Name, PlayingLoad(player, 0, true, seconds));
    }
    LoopHeard(folder.path(), staircase, runs);
    LoopInRealTime(staircase, runs);
    TMediaPlayer::SetOutputForTests({});
    if (Failed)
        std::printf("some figures could not be taken\n");
    return Failed ? 1 : 0;
}
