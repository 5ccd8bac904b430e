/*
 * Starts the program: the environment is prepared before the application object exists, then the
 * main window opens, freeing itself on close.
 */
#include "main/FrmMain.h"
#include "platform/Application.h"

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    FrmMain = new TFrmMain;
    FrmMain->setAttribute(Qt::WA_DeleteOnClose);
    FrmMain->show();
    return TApplication::exec();
}
