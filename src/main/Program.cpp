#include "main/Program.h"

#include "main/FrmMain.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"

#include <memory>

int RunProgram(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    // Lets the desktop match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kvizo.KvizoPractice"));
    if (const QString problem = StartInProgramFolder(); !problem.isEmpty()) {
        // Without its folder the program could neither list nor keep an answer file.
        ShowErrorBox(problem);
        return 1;
    }
    auto mainWindow = std::make_unique<TFrmMain>();
    mainWindow->show();
    // Closing the main window ends the loop; the window (and the answer record) go with it.
    return TApplication::exec();
}
