#pragma once

#include <QWidget>

// The navy frame round the current question's row. A control of its own, over the panel's
// controls and shown only where its bars are: no caption or question number near the row ever
// covers it, and between its bars everything shows as it is.
class TCursorFrame : public QWidget {
public:
    explicit TCursorFrame(QWidget *parent);

    // Puts the frame on that panel, round the area, its bars w pixels wide.
    void Place(QWidget *panel, const QRect &area, int w);

protected:
    void paintEvent(QPaintEvent *event) override;
};
