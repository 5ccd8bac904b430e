// The Help menu of the main window: the manual and the about box.

#include "about/FrmVersion.h"
#include "main/FrmMain.h"
#include "platform/Dialogs.h"

#include <QScopeGuard>

void TFrmMain::MnuOnLineHelpClick()
{
    // No folder on purpose: the manual is looked for in the current folder, and whether
    // anything could open it is not reported.
    ShellOpen(QStringLiteral("manual2.mht"));
}

void TFrmMain::MnuVersionClick()
{
    const auto dialog = std::make_unique<TFrmVersion>(this);
    FrmVersion = dialog.get();
    const auto forget = qScopeGuard([] { FrmVersion = nullptr; });
    dialog->exec();
}
