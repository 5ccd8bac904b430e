#pragma once

// A program of its own for a benchmark: a temporary program folder holding one answer file,
// settings beside it, the 1024-wide 96 DPI screen the figures are taken on, and message boxes
// answered No and counted (a benchmark expects none). Everything is put back when it goes.

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class TBenchProgram {
public:
    explicit TBenchProgram(const QByteArray &answerFile)
    {
        const QString folder = FDir.path() + QLatin1Char('/');
        SetProgramFolder(folder);
        SetSettingsFile(folder + QStringLiteral("settings.conf"));
        SetScreenOverride(1024, 96);
        QFile file(folder + QStringLiteral("Practice test 1.KVZ"));
        if (!file.open(QIODevice::WriteOnly) || file.write(answerFile) < 0)
            qFatal("cannot write the answer file");
        SetMessageDlgHandler([this](const QString &, TMsgDlgType, TMsgDlgButtons, const QString &) {
            ++FPrompts;
            return int(mrNo);
        });
    }
    ~TBenchProgram()
    {
        SetMessageDlgHandler(nullptr);
        ClearScreenOverride();
        SetSettingsFile(QString());
        SetProgramFolder(QString());
    }
    TBenchProgram(const TBenchProgram &) = delete;
    TBenchProgram &operator=(const TBenchProgram &) = delete;

    // Message boxes answered so far.
    int Prompts() const { return FPrompts; }

private:
    QTemporaryDir FDir;
    int FPrompts = 0;
};
