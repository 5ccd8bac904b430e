#pragma once

// What every print-out of the program shares: the wait cursor while it prints, a document that
// is aborted unless it was ended, and where a PDF goes when the system has no printer.

#include "platform/widgets/Printer.h"

#include <memory>
#include <QApplication>
#include <QString>

class QWidget;

class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// A begun document that is aborted unless it was ended: an error half-way never leaves the
// printer inside a document.
class TPrintJob {
public:
    explicit TPrintJob(TPrintCanvas &canvas) : FCanvas(canvas) { FCanvas.BeginDoc(); }
    ~TPrintJob()
    {
        if (!FEnded)
            FCanvas.Abort();
    }
    TPrintJob(const TPrintJob &) = delete;
    TPrintJob &operator=(const TPrintJob &) = delete;
    void End()
    {
        FEnded = true;
        FCanvas.EndDoc();
    }

private:
    TPrintCanvas &FCanvas;
    bool FEnded = false;
};

// What comes before every print-out: the question "印刷しますか？" and, where the system has no
// printer, the PDF file to write instead (held in pdfOutput for the print-out's lifetime; the
// name proposed is the answer file's title followed by nameSuffix). False
// when the user answers No or cancels the choice: nothing is printed then.
bool ConfirmPrint(QWidget *parent, const QString &answerFile, std::unique_ptr<TPdfOutput> &pdfOutput,
                  const QString &nameSuffix = QString());
