/*
 * Scales a window's controls and fonts by a whole-number ratio and places windows on a screen.
 * ScaleBy does the work for AdaptToScreenDpi, passing each length through MulDiv. It starts from
 * the current sizes, so a second call scales again: adapt a window once, and before centring it.
 */
#include "platform/widgets/FormScaling.h"

#include "platform/widgets/ScreenInfo.h"

#include <algorithm>
#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QScreen>
#include <QWidget>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product of two ints can exceed 32 bits.
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Working on magnitudes makes both signs round alike: 5 × 1 ÷ 2 gives (5 + 1) / 2 = 3, and -5
    // gives -3.
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void ScaleBy(QWidget *window, int m, int d, bool scaleWindowSize)
{
    // A zero divisor must stop here, or MulDiv's -1 would be used as a size.
    if (m == d || d == 0)
        return;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();

    // Fonts are read before any is changed: a child that inherits its size must not be
    // scaled twice, and one with its own size must scale from its own value.
    QList<QPair<QWidget *, int>> fonts;
    auto noteFont = [&fonts](QWidget *control) {
        const QFont font = control->font();
        // A font sized in points reports -1 and is left out. The resolve mask tells a control's
        // own size from an inherited one.
        if (font.pixelSize() > 0 && (control->isWindow() || (font.resolveMask() & QFont::SizeResolved)))
            fonts.append({control, font.pixelSize()});
    };
    noteFont(window);
    for (QWidget *control : controls)
        noteFont(control);

    for (QWidget *control : controls) {
        // A child window's position is on the screen, not in its parent, so its geometry is left
        // alone; its font still scales.
        if (control->isWindow())
            continue;
        const QRect g = control->geometry();
        const int left = MulDiv(g.left(), m, d);
        const int top = MulDiv(g.top(), m, d);
        control->setGeometry(left, top, MulDiv(g.width(), m, d), MulDiv(g.height(), m, d));
    }
    for (const auto &[control, pixels] : fonts) {
        QFont font = control->font();
        // Qt rejects a pixel size of zero or less.
        font.setPixelSize(qMax(1, MulDiv(pixels, m, d)));
        control->setFont(font);
    }
    if (scaleWindowSize)
        window->resize(MulDiv(window->width(), m, d), MulDiv(window->height(), m, d));
}

void AdaptToScreenDpi(QWidget *window, int designPixelsPerInch)
{
    ScaleBy(window, ScreenPixelsPerInch(), designPixelsPerInch, false);
}

void CentreOnScreen(QWidget *window)
{
    // A window opened from another one goes to that window's screen.
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen *screen = owner && owner->isVisible() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void CentreOnWindow(QWidget *window, const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before its first show a window's frame is not known: the owner's, drawn by the same
    // window manager, stands in for it.
    QSize frame = window->frameGeometry().size() - window->size();
    if (!window->isVisible() && owner && owner->isVisible())
        frame = frame.expandedTo(owner->frameGeometry().size() - owner->size());
    // Leaves room for the frame, which resize() does not count.
    window->resize(window->size().boundedTo(area.size() - frame));
    const QSize size = window->size() + frame;
    const QRect over = owner ? owner->frameGeometry() : area;
    const QPoint centre = over.center();
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires.
    // QRect::right() is one less than left plus width, hence the + 1. On a 1920-pixel area at 0, a
    // window 800 wide centred on 1800 would start at 1400 and is moved back to 1120.
    const int left =
        std::clamp(centre.x() - size.width() / 2, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int top =
        std::clamp(centre.y() - size.height() / 2, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    window->move(left, top);
}
