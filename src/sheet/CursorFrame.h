#pragma once

#include <array>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// The navy frame round the current question's row: four bars, each a control of its own over
// the panel's controls. No caption or question number near the row ever covers it, and between
// its bars everything shows as it is.
class TCursorFrame : public QObject {
public:
    explicit TCursorFrame(QObject *parent);

    // Puts the frame on that panel, round the area, its bars w pixels wide.
    void Place(QWidget *panel, const QRect &area, int w);

private:
    std::array<QPointer<QWidget>, 4> FBars;
};
