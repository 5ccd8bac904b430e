#pragma once

// The screen as the window fitting sees it: the primary display's width in pixels and its
// logical pixels per inch. Tests set both through the override.
int ScreenWidth();
int ScreenPixelsPerInch();
void SetScreenOverride(int width, int pixelsPerInch);
void ClearScreenOverride();
