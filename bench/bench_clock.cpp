// The answer sheet's clock while the sheet stands idle in answering mode: what its once-a-second
// tick costs the processor.
//   - idle sheet: the process's processor time over a stretch of real time with the sheet open
//     on a Reading page and the event loop running, timing on, as a share of one core. Baseline:
//     the same sheet with timing switched off (no tick at all), measured in the same run.
//   - one tick: the tick itself (the clock's reading, the label's text) and the label's repaint,
//     per call, times the ticks in a second.
// Goal: under 1 % of one core.

#include "BenchProgram.h"
#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"
#include "sheet/FrmInput.h"
#include "sheet/SheetClock.h"
#include "Timing.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Processor time per wall time over `seconds` of the event loop, in per cent of one core.
double IdleLoad(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double before = CpuSeconds();
    loop.exec();
    return 100.0 * (CpuSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();

    TBenchProgram program(TFrmInfo::AnswerFileTemplate());
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int ticks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

    TFrmMain main;
    double withClock = 0;
    double without = 0;
    // Interleaved, twice each, so that a neighbour's load falls on both alike.
    for (int run = 0; run < 2; ++run) {
        for (const bool timing : {true, false}) {
            TSheetClock::SetTimingOn(timing);
            auto sheet = std::make_unique<TFrmInput>(main.SheetRequest(5, true).value(), &main);
            sheet->show();
            QApplication::processEvents();
            (timing ? withClock : without) += IdleLoad(seconds) / 2;
            sheet->close();
        }
    }
    std::printf("idle sheet on a Reading page, %d s x 2 each:\n", seconds);
    std::printf("  %-30s %8.3f %% of one core\n", "timing on (one tick a second)", withClock);
    std::printf("  %-30s %8.3f %% of one core\n", "timing off (baseline)", without);
    std::printf("  %-30s %8.3f %% of one core  (goal < 1 %%)\n", "the clock's share", withClock - without);

    TSheetClock::SetTimingOn(true);
    auto sheet = std::make_unique<TFrmInput>(main.SheetRequest(5, true).value(), &main);
    sheet->show();
    QApplication::processEvents();
    auto *clock = sheet->findChild<TSheetClock *>(QStringLiteral("LblClock"));
    const std::vector<double> samples = Sample(ticks, [clock] {
        clock->Tick();
        clock->repaint();
    });
    const double perTick = MedianMs(samples);
    std::printf("one tick with its repaint, median of %d: %.4f ms = %.4f %% of one core at one tick a second\n", ticks, perTick,
                perTick / 1000.0 * 100.0);
    sheet->close();
    sheet.reset();
    return 0;
}
