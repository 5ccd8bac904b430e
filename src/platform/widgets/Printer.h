#pragma once

// The application's one printer and the canvas that print-outs draw on.
//
// The printer starts as the system's default printer on that printer's default paper; the
// printer set-up dialog changes either, and the next print-out uses whatever was chosen there.
// On a system without printers Qt makes it a PDF writer, which needs an output file before it
// can print.
//
// A print-out sets the canvas font and pen, begins the document, draws text and lines in
// device dots, and ends (or aborts) the document. Tests put a canvas of their own in place
// of the printer's to see every call.
//
// The printer and its canvas are the print module's (PrintModule.h), loaded by the first call
// below that needs them; while it cannot be loaded, those calls throw EAppError saying why.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

class QPrinter;

// The application-wide printer, created on first use and freed with the application object.
QPrinter &Printer();

// True when the current printer's paper is B5 as the original system knew it: JIS B5,
// 182 × 257 mm (not ISO B5, 176 × 250 mm). When the paper size cannot be obtained (the
// printer reports no valid page size), the answer is False: the layout for any other paper.
bool IsPaperB5();

// True when there is no printer on the system and no output file has been chosen for the
// printer (in the printer set-up dialog): a print-out must then ask where to write a PDF.
bool NeedsPdfFile();

// Removes from the folder the temporary PDF files that killed prints left there: only names a
// print makes, only files untouched for two minutes, none a print still holds. Returns their names.
QStringList RemovePrintLeftovers(const QString &folder);

// Points the printer at a PDF file for the next document; the destructor goes back to the
// printer's previous output file, so that the following print-out asks again.
class TPdfOutput {
public:
    explicit TPdfOutput(const QString &fileName);
    ~TPdfOutput();
    TPdfOutput(const TPdfOutput &) = delete;
    TPdfOutput &operator=(const TPdfOutput &) = delete;

private:
    QString FPreviousFileName;
};

// The canvas font as the original toolkit's font object saw it: a character height in device
// pixels (internal leading excluded) and the pixels per inch that turn it into points.
struct TPrintFont {
    QString Name;
    int Height = 0;
    int PixelsPerInch = 96;
    QColor Color = Qt::black;

    // The integer point size derived from the height.
    int Size() const;
    // Sets the height from a point size at the font's pixels per inch.
    void SetSize(int points);
    QFont ToQFont() const
    {
        QFont font(Name);
        if (Height > 0)
            font.setPixelSize(Height);
        return font;
    }
};

// What a print-out draws on. Positions are device dots from the top-left corner of the
// printable area.
class TPrintCanvas {
public:
    TPrintCanvas() = default;
    virtual ~TPrintCanvas() = default;
    TPrintCanvas(const TPrintCanvas &) = delete;
    TPrintCanvas &operator=(const TPrintCanvas &) = delete;

    TPrintFont Font;
    int PenWidth = 1; // dots

    // The device's vertical resolution in dots per inch.
    virtual int PixelsPerInchY() const = 0;

    // Begins the document; throws EAppError when the device refuses.
    virtual void BeginDoc() = 0;
    // Ends the document: the page goes to the printer.
    virtual void EndDoc() = 0;
    // Closes the document without printing it, where the device allows.
    virtual void Abort() = 0;

    // Draws the text in Font with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const QString &text) = 0;
    // Ends the page and goes on on a new one; a canvas of one page ignores it.
    virtual void NewPage() {}
    // The printable height in dots; 0 where the canvas has no end (a print-out then never
    // breaks its page).
    virtual int PageHeightDots() const { return 0; }
    void MoveTo(int x, int y) { FPenPos = QPoint(x, y); }
    // A line in the pen's width from the pen position to (x, y), which becomes the pen position.
    void LineTo(int x, int y);

protected:
    virtual void DrawLine(const QPoint &from, const QPoint &to) = 0;

private:
    QPoint FPenPos;
};

// The application printer's canvas, or the canvas a test has put in its place.
TPrintCanvas &PrinterCanvas();
// nullptr gives the printer's own canvas back.
void SetPrinterCanvasOverride(TPrintCanvas *canvas);
