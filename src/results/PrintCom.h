#pragma once

// TSimplePrint lays out one printed page in whole millimetres: horizontal positions count
// from a left margin, and the vertical position is a current line that starts at the top
// margin and only moves down. It converts millimetres to device dots, sets font sizes and pen
// widths in device terms, and hands out the canvas, on which the caller draws itself. It
// neither begins nor ends documents.

#include "platform/widgets/Printer.h"

#include <QObject>

class TSimplePrint : public QObject {
    Q_OBJECT
    Q_PROPERTY(int VALeftMargin READ VALeftMargin WRITE SetVALeftMargin)
    Q_PROPERTY(int VATopMargin READ VATopMargin WRITE SetVATopMargin)
public:
    // On the application printer's canvas: the printer and its paper must be chosen by now,
    // since the resolution is read here, once.
    explicit TSimplePrint(QObject *owner = nullptr);
    TSimplePrint(TPrintCanvas &canvas, QObject *owner);

    int VALeftMargin() const { return FVALeftMargin; }
    void SetVALeftMargin(int mm) { FVALeftMargin = mm; }
    int VATopMargin() const { return FVATopMargin; }
    void SetVATopMargin(int mm) { FVATopMargin = mm; }

    TPrintCanvas &Canvas() const { return *FCanvas; }

    int CalcDotsX(int mm) const;
    int CalcDotsY(int mm) const;
    // Device x of a position in millimetres from the left margin.
    int GetX(int mm) const;
    // Device y of the current line.
    int GetY() const;
    void Advance(int mm);
    // Moves the current line down by the height of the canvas font, in whole millimetres.
    void NewLine();
    void SetFontSize(int points);
    // A width in 1/144 inch; never thinner than one dot.
    void SetPenWidth(int width);

private:
    int FVALeftMargin = 20;
    int FVATopMargin = 20;
    int FLineOffset = 0;
    TPrintCanvas *FCanvas;
    int FResolution;
};
