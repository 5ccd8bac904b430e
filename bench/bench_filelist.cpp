// Measures RefreshFileList on 10, 1,000 and 10,000 answer files against a bare scan of the same
// folder (enumerate, stat, sort) in the same run, and the main window's creation until shown.
// Goal: 10,000 files in no more than 3 × the bare scan.

#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"

#include "Timing.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace {

// What any program listing the folder must do: enumerate, stat, sort by time.
qsizetype BareScan(const QString &folder)
{
    std::vector<std::pair<qint64, QString>> entries;
    QDirIterator it(folder, {QStringLiteral("*.KVZ")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        entries.emplace_back(it.fileInfo().lastModified().toSecsSinceEpoch(), it.fileName());
    }
    std::sort(entries.begin(), entries.end());
    return static_cast<qsizetype>(entries.size());
}

void FillWithNewFiles(const QString &folder, int count)
{
    const QByteArray bytes = TFrmInfo::AnswerFileTemplate();
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("Practice test %1.KVZ").arg(i, 5, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();

    std::printf("%-28s %12s %12s %8s\n", "file list", "refresh ms", "bare ms", "ratio");
    for (int count : {10, 1000, 10000}) {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        FillWithNewFiles(folder, count);
        SetProgramFolder(folder);
        TFrmMain main;
        const int runs = count >= 10000 ? 7 : 21;
        BareScan(folder); // warm the directory cache for both
        const double refresh = MedianMs(Sample(runs, [&main] { main.RefreshFileList(); }));
        const double bare = MedianMs(Sample(runs, [&folder] { BareScan(folder); }));
        std::printf("%-28s %12.3f %12.3f %8.2f\n", qPrintable(QStringLiteral("%1 files").arg(count)), refresh, bare,
                    refresh / bare);
    }

    QTemporaryDir empty;
    SetProgramFolder(empty.path());
    const double shown = MedianMs(Sample(11, [] {
        TFrmMain main;
        main.show();
        QApplication::processEvents();
    }));
    const double bareWindow = MedianMs(Sample(11, [] {
        QWidget window;
        window.resize(700, 600);
        window.show();
        QApplication::processEvents();
    }));
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "main window shown", shown, bareWindow, shown / bareWindow);
    return 0;
}
