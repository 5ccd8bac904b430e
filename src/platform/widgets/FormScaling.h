#pragma once

class QWidget;

// Windows MulDiv: a × b ÷ c with a 64-bit intermediate, rounded half away from zero.
int MulDiv(int a, int b, int c);

// The toolkit's ScaleBy(M, D): the positions and sizes of every control and every font's
// pixel size scale by M/D, each result a whole pixel. String grids keep their column widths
// and row heights. With scaleWindowSize the window's own client size scales too.
void ScaleBy(QWidget *window, int m, int d, bool scaleWindowSize = true);

// The load-time adaptation of a window from the pixels per inch its layout was drawn at to
// the screen's: its controls and fonts scale, its own size stays as stored.
void AdaptToScreenDpi(QWidget *window, int designPixelsPerInch);

// Places a top-level window at the centre of the screen its owner window is shown on, else of
// the primary screen (there may be no window manager to do it).
void CentreOnScreen(QWidget *window);

// Places a top-level window at the centre of its owner window, kept within the owner's screen
// (the one the owner is shown on, which need not be the primary one), and makes it no larger
// than that screen's free area.
void CentreOnWindow(QWidget *window, const QWidget *owner);
