#include "platform/widgets/ScreenInfo.h"

#include <cmath>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {
int overrideWidth = 0;
int overridePpi = 0;
} // namespace

// The screen windows are fitted to: the one the program's main window is shown on (a window
// manager or a Wayland compositor may put it on any screen), before that the primary one.
const QScreen *FittingScreen()
{
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows)
        if (window->isVisible() && window->type() == Qt::Window && !window->transientParent() && window->screen())
            return window->screen();
    return QGuiApplication::primaryScreen();
}

int ScreenWidth()
{
    if (overrideWidth > 0)
        return overrideWidth;
    const QScreen *screen = FittingScreen();
    return screen ? screen->geometry().width() : 1024;
}

int ScreenPixelsPerInch()
{
    if (overridePpi > 0)
        return overridePpi;
    const QScreen *screen = FittingScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

void SetScreenOverride(int width, int pixelsPerInch)
{
    overrideWidth = width;
    overridePpi = pixelsPerInch;
}

void ClearScreenOverride()
{
    overrideWidth = 0;
    overridePpi = 0;
}
