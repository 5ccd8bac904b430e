// Start-up: the program from process start until its main window is shown and the event loop
// is idle, against a bare Qt window program (same toolkit, same platform plugin) started the
// same way; the bare program shows one line of text, as every window program does. Wall time and peak memory (RSS) per run;
// medians, spread and ratios. Goals: at most 1.3 × the bare program in time and in memory.

#include "main/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QWidget>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// Ends the message loop the first time it becomes idle: the window is shown and everything its
// showing set off has been handled. Set up from the application object's constructor, so that
// the program starts exactly as it does for a user.
void QuitWhenFirstIdle()
{
    qAddPreRoutine([] {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
            static bool quitting = false;
            // Idle before the message loop runs (a wait inside the start-up) does not count.
            if (quitting || QThread::currentThread()->loopLevel() == 0)
                return;
            quitting = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        });
    });
}

int RunBare(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    // The least a Qt window program shows: a window with one line of text (which, like any
    // program with text, loads the system's font configuration).
    QWidget window;
    window.resize(700, 600);
    QLabel label(QStringLiteral("KVIZO"), &window);
    window.show();
    return QApplication::exec();
}

struct TRun {
    double ms;
    long maxRssKb;
};

TRun Spawn(const char *self, const char *mode)
{
    char *args[] = {const_cast<char *>(self), const_cast<char *>(mode), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <typename T> void Stats(std::vector<T> values, T &median, T &low, T &high)
{
    std::sort(values.begin(), values.end());
    median = values[values.size() / 2];
    low = values.front();
    high = values.back();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0) {
        QuitWhenFirstIdle();
        return RunProgram(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        QuitWhenFirstIdle();
        return RunBare(argc, argv);
    }

    const int runs = 15;
    std::vector<double> programMs, bareMs;
    std::vector<long> programKb, bareKb;
    Spawn(argv[0], "--program"); // warm the caches for both
    Spawn(argv[0], "--bare");
    for (int i = 0; i < runs; ++i) {
        const TRun program = Spawn(argv[0], "--program");
        const TRun bare = Spawn(argv[0], "--bare");
        programMs.push_back(program.ms);
        programKb.push_back(program.maxRssKb);
        bareMs.push_back(bare.ms);
        bareKb.push_back(bare.maxRssKb);
    }
    double pm, pl, ph, bm, bl, bh;
    long pk, pkl, pkh, bk, bkl, bkh;
    Stats(programMs, pm, pl, ph);
    Stats(bareMs, bm, bl, bh);
    Stats(programKb, pk, pkl, pkh);
    Stats(bareKb, bk, bkl, bkh);
    std::printf("start-up (%d runs)      median      min      max\n", runs);
    std::printf("  program ms         %8.1f %8.1f %8.1f\n", pm, pl, ph);
    std::printf("  bare Qt ms         %8.1f %8.1f %8.1f\n", bm, bl, bh);
    std::printf("  time ratio         %8.2f   (goal <= 1.30)\n", pm / bm);
    std::printf("  program RSS KiB    %8ld %8ld %8ld\n", pk, pkl, pkh);
    std::printf("  bare Qt RSS KiB    %8ld %8ld %8ld\n", bk, bkl, bkh);
    std::printf("  memory ratio       %8.2f   (goal <= 1.30)\n", double(pk) / double(bk));
    return 0;
}
