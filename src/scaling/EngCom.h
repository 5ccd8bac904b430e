#pragma once

#include <QFont>

class QWidget;

// The layouts are drawn for a screen 1024 pixels wide. Fits a window to the real screen:
// its contents scale with the screen width (enlarged further at exactly 96 pixels per inch),
// its size becomes the given size for a 1024-pixel screen scaled by the screen width, and its
// string grids' columns and rows follow the screen width alone. Width 0 scales the contents only.
void FitFormToScreen(QWidget *form, int width, int height);
// The font a window has once PrepareForm and then FitFormToScreen have run, known as soon as
// its layout has set the window's own properties: a window given it before its controls are
// built spares them measuring a font of a size never shown.
QFont FittedFont(const QWidget *form);

// Fits the window again, as FitFormToScreen did, whenever it is shown on a screen of another
// width: with several screens the window manager or the compositor decides where it appears.
void FollowScreen(QWidget *form, int width, int height);
