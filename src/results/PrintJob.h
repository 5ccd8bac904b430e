#pragma once

// What every print-out of the program shares: the wait cursor while it prints, a document that
// is aborted unless it was ended, and where a PDF goes when the system has no printer.

#include "platform/Printer.h"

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

// Where a PDF goes when the system has no printer. False when the user cancels.
// The name proposed is the answer file's title followed by nameSuffix.
bool ChoosePdfFile(QWidget *parent, const QString &answerFile, QString &fileName, const QString &nameSuffix = QString());
