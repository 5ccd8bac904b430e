#pragma once

// Small services the windows expect of every control: a Tag, lookup by name, and the
// look that the stored layouts give as dynamic properties.

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

// The control's Tag (the layouts store it as the dynamic property "tag"; 0 when absent).
int Tag(const QObject *control);
void SetTag(QObject *control, int tag);

// The control of that exact name among the window's controls, or nullptr.
template <typename T = QWidget> T *FindComponent(const QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

// Applies what the layouts store beside Qt's own properties, to the window and every control:
//  "fontPx"   the font's character height in pixels,
//  "bgColor"  the background colour (filled),
//  "fgColor"  the text colour.
void ApplyLayoutProperties(QWidget *window);

// Colour setters on a control's palette, matching the layouts' properties.
void SetBackgroundColor(QWidget *control, const QColor &color);
void SetTextColor(QWidget *control, const QColor &color);
// A font of the given character height in pixels on the control, keeping its other attributes.
void SetFontPixelSize(QWidget *control, int pixels);
