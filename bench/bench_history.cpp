// Measures the score history on 1,000 answer files: from reading the folder until the window is
// shown, against a bare read of the same files (enumerate, open, read every byte) in the same
// run. Goal: no more than 3 × the bare read, and under 0.5 s.

#include "history/FrmHistory.h"
#include "model/FrmInfo.h"
#include "model/ScoreHistory.h"
#include "platform/core/IniFile.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ScreenInfo.h"
#include "scaling/EngCom.h"

#include "Timing.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

// What any program reading every file must do: enumerate, stat, open, read.
qint64 BareRead(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, {QStringLiteral("*.KVZ")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QDateTime modified = it.fileInfo().lastModified();
        QFile file(it.filePath());
        if (modified.isValid() && file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

// Full answer files: every page answered and keyed, as after a finished practice test.
void FillWithFinishedFiles(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = TFrmInfo::AnswerFileTemplate();
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            QByteArray answers, key, checks;
            for (int q = 0; q < TTestFormat::Classic().QuestionCount(page); ++q) {
                answers += char('1' + (q + i) % TTestFormat::Classic().ChoiceCount(page));
                key += char('1' + (q * 3) % TTestFormat::Classic().ChoiceCount(page));
                checks += q % 4 == 0 ? '1' : '0';
            }
            bytes = TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::KeyName(ikAnswer, page).toLatin1(), answers);
            bytes = TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::KeyName(ikCorrect, page).toLatin1(), key);
            bytes = TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::KeyName(ikCheck, page).toLatin1(), checks);
        }
        QFile file(folder + QStringLiteral("Practice test %1.KVZ").arg(i, 5, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.flush();
        file.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(3600LL * i), QFileDevice::FileModificationTime);
    }
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    SetScreenOverride(1024, 96);

    const int count = 1000;
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    FillWithFinishedFiles(folder, count);
    BareRead(folder); // warm the page cache for both

    const int runs = 11;
    const double bare = MedianMs(Sample(runs, [&folder] { BareRead(folder); }));
    const double read = MedianMs(Sample(runs, [&folder] { ReadScoreHistory(folder); }));
    const double shown = MedianMs(Sample(runs, [&folder] {
        TFrmHistory window;
        window.SetEntries(ReadScoreHistory(folder));
        FitFormToScreen(&window, 1000, 640);
        window.show();
        QApplication::processEvents();
    }));
    std::printf("%-34s %12s %12s %8s\n", "score history, 1,000 files", "ms", "bare ms", "ratio");
    std::printf("%-34s %12.3f %12.3f %8.2f\n", "read and tallied", read, bare, read / bare);
    std::printf("%-34s %12.3f %12.3f %8.2f\n", "window shown", shown, bare, shown / bare);
    std::printf("goal: window shown <= 3 x bare and < 500 ms: %s\n", shown <= 3 * bare && shown < 500 ? "met" : "NOT met");
    return 0;
}
