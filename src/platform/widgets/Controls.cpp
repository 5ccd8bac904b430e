#include "platform/widgets/Controls.h"

#include "platform/widgets/MenuStyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QPalette>
#include <QVariant>

int Tag(const QObject *control)
{
    return control ? control->property("tag").toInt() : 0;
}

void SetTag(QObject *control, int tag)
{
    control->setProperty("tag", tag);
}

namespace {
// True when the control already has its own background in that colour, as SetBackgroundColor
// leaves it: setting it again would change nothing, yet Qt would still rebuild the palette.
bool HasBackgroundColor(const QWidget *control, const QColor &color)
{
    if (!control->autoFillBackground())
        return false;
    const QPalette &palette = control->palette();
    const QBrush brush(color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
            if (!palette.isBrushSet(group, role) || palette.brush(group, role) != brush)
                return false;
        }
    }
    return true;
}
} // namespace

void SetBackgroundColor(QWidget *control, const QColor &color)
{
    // The answer sheet recolours 160 cells on every page change, most of them to the colour
    // they already have.
    if (HasBackgroundColor(control, color))
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void SetTextColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

void SetFontPixelSize(QWidget *control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

// The layouts were measured in pixels with the Windows fonts; the IPA fonts that stand in for
// them set text wider, enough to overflow the designed controls. Every window's font is
// narrowed to this width (percent of normal), which brings the substitute's advances back
// within the designed rooms.
constexpr int LayoutFontStretch = 80;

static void ApplyOne(QWidget *control)
{
    // The layouts' properties are dynamic ones, and most controls have one of them or none:
    // QObject::property would first search every declared property of the control's classes by
    // name for each absent one.
    const QList<QByteArray> names = control->dynamicPropertyNames();
    if (names.contains("fontPx"))
        SetFontPixelSize(control, control->property("fontPx").toInt());
    if (names.contains("bgColor"))
        SetBackgroundColor(control, control->property("bgColor").value<QColor>());
    if (names.contains("fgColor"))
        SetTextColor(control, control->property("fgColor").value<QColor>());
}

void ApplyLayoutProperties(QWidget *window)
{
    // A drop-down menu is a window of its own and would keep the desktop's menu font while its
    // bar grows with the window: it takes the window's font as the bar does.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        menu->setAttribute(Qt::WA_WindowPropagation);
        KeepMenuItemsWhole(menu);
    }
    // Set once on the window, the stretch reaches every control through font inheritance.
    QFont font = window->font();
    font.setStretch(LayoutFontStretch);
    window->setFont(font);
    ApplyOne(window);
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls)
        ApplyOne(control);
}

QFont LayoutFont(const QWidget *window)
{
    QFont font = window->font();
    font.setStretch(LayoutFontStretch);
    if (const QVariant fontPx = window->property("fontPx"); fontPx.isValid())
        font.setPixelSize(fontPx.toInt());
    return font;
}

TFontChangeHold::TFontChangeHold(QWidget *control) : FControl(control)
{
    control->installEventFilter(this);
}

TFontChangeHold::~TFontChangeHold()
{
    FControl->removeEventFilter(this);
    if (FHeld) {
        QEvent change(QEvent::FontChange);
        QCoreApplication::sendEvent(FControl, &change);
    }
}

bool TFontChangeHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FControl || event->type() != QEvent::FontChange)
        return false;
    FHeld = true;
    return true;
}
