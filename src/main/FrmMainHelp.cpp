// The Help menu of the main window: the manual and the about box.

#include "about/FrmManual.h"
#include "about/FrmVersion.h"
#include "main/FrmMain.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/FormScaling.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

void TFrmMain::MnuOnLineHelpClick()
{
    // The current folder comes first, as it always has; an installed copy is found beside the
    // program. A missing or unreadable manual is not reported.
    const QString path = FindManual(QDir::currentPath(), QCoreApplication::applicationDirPath());
    if (path.isEmpty())
        return;
    // One viewer at a time: choosing the item again brings it forward.
    static QPointer<TFrmManual> viewer;
    if (viewer.isNull()) {
        auto manual = std::make_unique<TFrmManual>(this);
        if (!manual->LoadFile(path))
            return;
        // Over the window it was opened from, as the other windows open, not at the screen's corner.
        CentreOnWindow(manual.get(), this);
        viewer = manual.release();
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void TFrmMain::MnuVersionClick()
{
    std::make_unique<TFrmVersion>(this)->exec();
}
