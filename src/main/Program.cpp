#include "main/Program.h"

#include "main/FrmMain.h"
#include "platform/Application.h"

#include <QTimer>
#include <memory>

namespace {
bool quitWhenIdle = false;
} // namespace

void SetQuitWhenIdle(bool quit)
{
    quitWhenIdle = quit;
}

int RunProgram(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    auto mainWindow = std::make_unique<TFrmMain>();
    FrmMain = mainWindow.get();
    mainWindow->show();
    if (quitWhenIdle)
        QTimer::singleShot(0, &app, &QApplication::quit);
    // Closing the main window ends the loop; the window (and the answer record) go with it.
    return TApplication::exec();
}
