#pragma once

// Small services the windows expect of every control: a Tag, lookup by name, and the
// look that the stored layouts give as dynamic properties.

#include <QColor>
#include <QFont>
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
// The font ApplyLayoutProperties gives the window itself, from what it has now.
QFont LayoutFont(const QWidget *window);

// Colour setters on a control's palette, matching the layouts' properties.
void SetBackgroundColor(QWidget *control, const QColor &color);
void SetTextColor(QWidget *control, const QColor &color);
// A font of the given character height in pixels on the control, keeping its other attributes.
void SetFontPixelSize(QWidget *control, int pixels);

// Holds back a control's handling of font changes while its window is set up, and lets it
// handle one at the end, for the font it has then. A menu bar measures every item at each
// change of its font, and a window's font changes several times on its way to its final
// size: each measure in between loads a font of a size never shown.
class TFontChangeHold : public QObject {
public:
    explicit TFontChangeHold(QWidget *control);
    ~TFontChangeHold() override;
    TFontChangeHold(const TFontChangeHold &) = delete;
    TFontChangeHold &operator=(const TFontChangeHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *FControl;
    bool FHeld = false;
};
