// The answer sheet's page change and the results window's creation, the two waits a user sees
// inside a session, each against the file work it cannot avoid, measured in the same run:
//   - page change: one answer (or key) changed, then "Next"/"Previous" = save the changed page
//     and show the other one; as the handler alone and until the sheet is repainted, in wall
//     time and in processor time (the rest is the wait for the disk). Baseline: the same saves
//     and loads through the answer record without the sheet (for answering also with the two
//     strings written one replacement each, as the sheet once did).
//   - results window: created with its sixteen loads, fitted to the screen and freed. Baseline:
//     the sixteen loads alone.
// Every figure is also given as a share of one frame (16.7 ms at 60 Hz).
// Goal: the median of each well under one frame.

#include "BenchProgram.h"
#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ClickLabel.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/FrmResult.h"
#include "scaling/EngCom.h"
#include "sheet/FrmInput.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
constexpr int Warmup = 20;

struct TStats {
    double Median = 0;
    double Min = 0;
    double P10 = 0;
    double P90 = 0;
    double Max = 0;
    int Count = 0;
};

TStats Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double fraction) {
        return samples[static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5)];
    };
    return {at(0.5), samples.front(), at(0.1), at(0.9), samples.back(), static_cast<int>(samples.size())};
}

void PrintHeader(const char *title)
{
    std::printf("\n%-34s %5s %8s %8s %8s %8s %8s %8s\n", title, "n", "median", "min", "p10", "p90", "max", "frames");
}

void PrintRow(const char *name, const TStats &s)
{
    std::printf("  %-32s %5d %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", name, s.Count, s.Median, s.Min, s.P10, s.P90, s.Max,
                s.Median / FrameMs);
}

void PrintRatio(const char *name, const TStats &figure, const TStats &baseline)
{
    std::printf("  %-32s %8.2f x the file work alone (median over median)\n", name, figure.Median / baseline.Median);
}

double TimeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall time and the processor time of this thread: the difference is the wait for the disk.
struct TTimed {
    double Wall = 0;
    double Cpu = 0;
};

TTimed Time(const std::function<void()> &work)
{
    const double cpu = ThreadCpuMs();
    const double wall = TimeMs(work);
    return {wall, ThreadCpuMs() - cpu};
}

// A file as a user leaves it after a whole test: every page answered, some questions flagged,
// the whole key entered (about three answers in four right).
QByteArray RealisticAnswerFile()
{
    QByteArray bytes = TFrmInfo::AnswerFileTemplate();
    unsigned seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int choices = TTestFormat::Classic().ChoiceCount(page);
        QByteArray answers, keys, checks;
        for (int q = 0; q < TTestFormat::Classic().QuestionCount(page); ++q) {
            const char key = static_cast<char>('1' + next(choices));
            keys += key;
            answers += next(4) < 3 ? key : static_cast<char>('1' + next(choices));
            checks += next(6) == 0 ? '1' : '0';
        }
        const QByteArray p = QByteArray::number(page);
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Answer" + p, answers);
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Correct" + p, keys);
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Check" + p, checks);
    }
    return bytes;
}

// A cell of the position that is not yet in the colour: clicking it is a change.
TClickLabel *OtherCell(TFrmInput &sheet, int position, const QColor &color)
{
    const auto choices = sheet.Scoring().ChoiceCount();
    int current = 0;
    for (int c = 1; c <= choices; ++c) {
        const auto *cell = FindComponent<TClickLabel>(&sheet, ChoiceCellName(static_cast<std::uint16_t>(position), c));
        if (cell->palette().color(QPalette::Window) == color)
            current = c;
    }
    const int choice = current % choices + 1;
    return FindComponent<TClickLabel>(&sheet, ChoiceCellName(static_cast<std::uint16_t>(position), choice));
}

struct TPageChangeResult {
    TStats Handler;
    TStats Painted;
    TStats PaintedCpu;
};

// Alternates between two neighbouring pages; before every step one question of the page shown
// is changed, so every step writes the page it leaves and reads the one it enters.
TPageChangeResult MeasurePageChange(TFrmMain &main, TPartPage low, bool answerMode, int samples)
{
    auto sheet = std::make_unique<TFrmInput>(main.SheetRequest(low, answerMode).value(), &main);
    sheet->show();
    QApplication::processEvents();
    QPushButton *next = FindComponent<QPushButton>(sheet.get(), QStringLiteral("BtnNext"));
    QPushButton *prev = FindComponent<QPushButton>(sheet.get(), QStringLiteral("BtnPrev"));
    const QColor chosen = answerMode ? clAqua : clFuchsia;

    std::vector<double> handler, painted, paintedCpu;
    int position = 0;
    for (int i = 0; i < Warmup + samples; ++i) {
        position = position % sheet->Scoring().QuestionCount() + 1;
        emit OtherCell(*sheet, position, chosen)->clicked();
        if (!sheet->Modified())
            qFatal("the click changed nothing");
        QApplication::processEvents();
        QPushButton *button = sheet->CurrentPart() == low ? next : prev;
        double handlerMs = 0;
        const TTimed step = Time([&] {
            handlerMs = TimeMs([&] { sheet->BtnPrevClick(button); });
            QApplication::processEvents();
        });
        if (i >= Warmup) {
            handler.push_back(handlerMs);
            painted.push_back(step.Wall);
            paintedCpu.push_back(step.Cpu);
        }
    }
    sheet.reset();
    return {Summarise(handler), Summarise(painted), Summarise(paintedCpu)};
}

// The answer record's part of the same steps: the saves of the page left and the loads of the
// page entered, as the sheet makes them (answering: both strings in one replacement of the
// file, or, with separateSaves, one replacement each).
// A record of the answer file, as the sheet keeps one, for the file work measured alone.
TFrmInfo *FrmInfo = nullptr;

std::pair<TStats, TStats> MeasurePageFileWork(TPartPage low, bool answerMode, int samples, bool separateSaves = false)
{
    std::vector<double> wall, cpu;
    TPartPage page = low;
    for (int i = 0; i < Warmup + samples; ++i) {
        const TPartPage to = page == low ? static_cast<TPartPage>(low + 1) : low;
        // A changed string each time, as a changed page gives.
        QString item = answerMode ? FrmInfo->GetAnswer(page) : FrmInfo->GetCorrect(page);
        item[i % item.size()] = QLatin1Char(item[i % item.size()] == QLatin1Char('1') ? '2' : '1');
        const TTimed t = Time([&] {
            if (answerMode) {
                std::optional<TIniWriteBatch> batch;
                if (!separateSaves)
                    batch.emplace(FrmInfo->FileName());
                FrmInfo->SetAnswer(page, item);
                FrmInfo->SaveItem(ikAnswer, page);
                FrmInfo->SaveItem(ikCheck, page);
                if (batch)
                    batch->Commit();
                FrmInfo->LoadItem(ikAnswer, to);
                FrmInfo->LoadItem(ikCheck, to);
            } else {
                FrmInfo->SetCorrect(page, item);
                FrmInfo->SaveItem(ikCorrect, page);
                FrmInfo->LoadItem(ikAnswer, to);
                FrmInfo->LoadItem(ikCheck, to);
                FrmInfo->LoadItem(ikCorrect, to);
                // The tally of Part 7 reads the other half afresh when page 7 is shown.
                if (to == 7) {
                    FrmInfo->LoadItem(ikAnswer, 8);
                    FrmInfo->LoadItem(ikCorrect, 8);
                }
            }
        });
        if (i >= Warmup) {
            wall.push_back(t.Wall);
            cpu.push_back(t.Cpu);
        }
        page = to;
    }
    return {Summarise(wall), Summarise(cpu)};
}

void PreloadRecord()
{
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        for (TInfoKind kind : {ikAnswer, ikCorrect, ikCheck})
            FrmInfo->LoadItem(kind, page);
}

void BenchPageChanges(TFrmMain &main, int samples)
{
    struct TCase {
        const char *Name;
        TPartPage Low;
        bool AnswerMode;
    };
    const TCase cases[] = {
        {"answering, pages 4 <-> 5", 4, true},
        {"scoring, pages 4 <-> 5", 4, false},
        {"scoring, pages 7 <-> 8", 7, false},
    };
    PrintHeader("page change (ms)");
    for (const TCase &c : cases) {
        const TPageChangeResult sheet = MeasurePageChange(main, c.Low, c.AnswerMode, samples);
        PreloadRecord();
        const auto [files, filesCpu] = MeasurePageFileWork(c.Low, c.AnswerMode, samples);
        std::printf("  %s\n", c.Name);
        PrintRow("handler", sheet.Handler);
        PrintRow("handler + repaint", sheet.Painted);
        PrintRow("file work alone", files);
        PrintRow("handler + repaint, CPU", sheet.PaintedCpu);
        PrintRow("file work alone, CPU", filesCpu);
        if (c.AnswerMode) {
            PreloadRecord();
            PrintRow("same, a replacement per string", MeasurePageFileWork(c.Low, c.AnswerMode, samples, true).first);
        }
        PrintRatio("handler", sheet.Handler, files);
        PrintRatio("handler + repaint", sheet.Painted, files);
        PrintRatio("handler + repaint, CPU", sheet.PaintedCpu, filesCpu);
    }
}

void BenchResults(TFrmMain &main, int samples)
{
    std::vector<double> created, shown, files;
    for (int i = 0; i < Warmup + samples; ++i) {
        const double ms = TimeMs([&main] {
            auto form = std::make_unique<TFrmResult>(main.ResultRequest(), &main);
            FitFormToScreen(form.get(), 800, 450);
        });
        if (i >= Warmup)
            created.push_back(ms);
    }
    // As the user meets it: until it is on the screen, painted.
    for (int i = 0; i < Warmup + samples; ++i) {
        const double ms = TimeMs([&main] {
            auto form = std::make_unique<TFrmResult>(main.ResultRequest(), &main);
            FitFormToScreen(form.get(), 800, 450);
            form->show();
            QApplication::processEvents();
        });
        QApplication::processEvents();
        if (i >= Warmup)
            shown.push_back(ms);
    }
    for (int i = 0; i < Warmup + samples; ++i) {
        const double ms = TimeMs([] {
            // The results window reads the whole file once.
            FrmInfo->Load();
        });
        if (i >= Warmup)
            files.push_back(ms);
    }
    const TStats c = Summarise(created), s = Summarise(shown), f = Summarise(files);
    PrintHeader("results window (ms)");
    PrintRow("created, fitted, freed", c);
    PrintRow("created, fitted, shown, freed", s);
    PrintRow("16 loads alone", f);
    PrintRatio("created, fitted, freed", c, f);
    PrintRatio("created, fitted, shown, freed", s, f);
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();

    TBenchProgram program(RealisticAnswerFile());
    const int pageSamples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int resultSamples = argc > 2 ? std::max(1, std::atoi(argv[2])) : 150;
    {
        TFrmMain main;
        if (main.FileName().isEmpty())
            qFatal("no answer file selected");
        TFrmInfo record(main.FileName());
        FrmInfo = &record;
        std::printf("one frame = %.1f ms; 'frames' = median / frame\n", FrameMs);
        BenchPageChanges(main, pageSamples);
        BenchResults(main, resultSamples);
    }
    if (program.Prompts() > 0)
        std::printf("\n(%d unexpected prompts answered No)\n", program.Prompts());
    return 0;
}
