// A key press on the answer sheet until the cell it marks is repainted: the key event goes
// where a user's key goes (the widget holding the focus, through the sheet's key filter), marks
// the cursor's question, moves the cursor and lets Qt repaint. Answering and scoring, on a
// 40-question page of a file whose every page is answered and keyed.
// Goal: the median within the sheet's page-change budget, 4 ms (a quarter of a frame).

#include "BenchProgram.h"
#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"
#include "sheet/FrmInput.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <vector>

namespace {

constexpr double BudgetMs = 4.0;
constexpr int Warmup = 30;

QByteArray AnsweredFile()
{
    QByteArray bytes = TFrmInfo::AnswerFileTemplate();
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int count = TTestFormat::Classic().QuestionCount(page);
        const int choices = TTestFormat::Classic().ChoiceCount(page);
        QByteArray answers, keys;
        for (int q = 0; q < count; ++q) {
            answers += char('1' + q % choices);
            keys += char('1' + (q * 3) % choices);
        }
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Answer" + QByteArray::number(page), answers);
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Correct" + QByteArray::number(page), keys);
    }
    return bytes;
}

void SendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

struct TStats {
    double Median, P10, P90, Max;
};

TStats Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double f) { return samples[static_cast<size_t>(f * double(samples.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.1), at(0.9), samples.back()};
}

TStats MeasureKeys(TFrmMain &main, bool answerMode, int samples)
{
    auto sheet = std::make_unique<TFrmInput>(main.SheetRequest(5, answerMode).value(), &main);
    sheet->show();
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < Warmup + samples; ++i) {
        // Each pass over the page's 40 questions types one letter, another than the pass before:
        // a press changes its cell (on the first pass, three in four).
        if (i % 40 == 0)
            SendKey(sheet->focusWidget(), Qt::Key_Home, QString());
        QApplication::processEvents();
        const int choice = (i / 40) % 4 + 1;
        const QChar letter(QLatin1Char(char('A' + choice - 1)));
        QElapsedTimer timer;
        timer.start();
        SendKey(sheet->focusWidget(), Qt::Key_A + choice - 1, QString(letter));
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i >= Warmup)
            times.push_back(ms);
    }
    sheet.reset();
    return Summarise(times);
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();

    TBenchProgram program(AnsweredFile());
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    {
        TFrmMain main;
        std::printf("key press until repainted (ms), budget %.1f ms\n", BudgetMs);
        std::printf("  %-12s %8s %8s %8s %8s  %s\n", "mode", "median", "p10", "p90", "max", "median within budget");
        for (const bool answerMode : {true, false}) {
            const TStats s = MeasureKeys(main, answerMode, samples);
            std::printf("  %-12s %8.3f %8.3f %8.3f %8.3f  %s\n", answerMode ? "answering" : "scoring", s.Median, s.P10, s.P90,
                        s.Max, s.Median <= BudgetMs ? "yes" : "NO");
        }
    }
    if (program.Prompts() > 0)
        std::printf("(%d unexpected prompts answered No)\n", program.Prompts());
    return 0;
}
