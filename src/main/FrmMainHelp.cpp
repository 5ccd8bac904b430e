// The Help menu of the main window: the manual and the about box.

#include "about/FrmVersion.h"
#include "main/FrmMain.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"

void TFrmMain::MnuOnLineHelpClick()
{
    // No folder on purpose: the manual is looked for in the current folder, and whether
    // anything could open it is not reported.
    ShellOpen(QStringLiteral("manual2.mht"));
}

void TFrmMain::MnuVersionClick()
{
    TModalForm<TFrmVersion> dialog(FrmVersion, this);
    dialog.Exec();
}
