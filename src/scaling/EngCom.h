#pragma once

class QWidget;

// The layouts are drawn for a screen 1024 pixels wide. Fits a window to the real screen:
// its contents scale with the screen width (enlarged further at exactly 96 pixels per inch),
// its size becomes the given size for a 1024-pixel screen scaled by the screen width, and its
// string grids' columns and rows follow the screen width alone. Width 0 scales the contents only.
void FitFormToScreen(QWidget *form, int width, int height);

// Fits the window again, as FitFormToScreen did, whenever it is shown on a screen of another
// width: with several screens the window manager or the compositor decides where it appears.
void FollowScreen(QWidget *form, int width, int height);
