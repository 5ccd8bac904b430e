/*
 * Scales a window's controls and fonts from the density it was designed for to that of the screen,
 * and centres windows. AdaptToScreenDpi feeds the screen's density to ScaleBy, which does all its
 * arithmetic with MulDiv.
 */
#include "platform/FormScaling.h"

#include "platform/ScreenInfo.h"

#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QScreen>
#include <QWidget>

// a * b / c, rounded to nearest with halves away from zero; -1 when c is 0. MulDiv(10, 120, 96) is
// (1200 + 48) / 96 = 13 for an exact 12.5, and -10 gives -13. The product is 64 bits wide so that
// it cannot overflow.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void ScaleBy(QWidget *window, int m, int d, bool scaleWindowSize)
{
    if (m == d || d == 0)
        return;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();

    // Fonts are read before any is changed: a child that inherits its size must not be
    // scaled twice, and one with its own size must scale from its own value.
    QList<QPair<QWidget *, int>> fonts;
    auto noteFont = [&fonts](QWidget *control) {
        const QFont font = control->font();
        if (font.pixelSize() > 0 && (control->isWindow() || (font.resolveMask() & QFont::SizeResolved)))
            fonts.append({control, font.pixelSize()});
    };
    noteFont(window);
    for (QWidget *control : controls)
        noteFont(control);

    for (QWidget *control : controls) {
        // A nested window's position is relative to the screen, not to this window, so its
        // geometry stays.
        if (control->isWindow())
            continue;
        const QRect g = control->geometry();
        const int left = MulDiv(g.left(), m, d);
        const int top = MulDiv(g.top(), m, d);
        control->setGeometry(left, top, MulDiv(g.width(), m, d), MulDiv(g.height(), m, d));
    }
    for (const auto &[control, pixels] : fonts) {
        QFont font = control->font();
        // Qt refuses a pixel size of 0 or less, hence the minimum of 1.
        font.setPixelSize(qMax(1, MulDiv(pixels, m, d)));
        control->setFont(font);
    }
    if (scaleWindowSize)
        window->resize(MulDiv(window->width(), m, d), MulDiv(window->height(), m, d));
}

// The window's own size is left to the caller; only its contents and fonts are scaled.
void AdaptToScreenDpi(QWidget *window, int designPixelsPerInch)
{
    ScaleBy(window, ScreenPixelsPerInch(), designPixelsPerInch, false);
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The larger of frame and window size is used in each direction.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}
