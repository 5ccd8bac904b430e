/*
 * Gives the screen width and density used for layout. An override above 0 wins, then the primary
 * screen, then 1024 and 96 when there is no screen.
 */
#include "platform/ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
int overrideWidth = 0;
int overridePpi = 0;
} // namespace

int ScreenWidth()
{
    if (overrideWidth > 0)
        return overrideWidth;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

int ScreenPixelsPerInch()
{
    if (overridePpi > 0)
        return overridePpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

// A value of 0 leaves that one measure to the real screen.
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
