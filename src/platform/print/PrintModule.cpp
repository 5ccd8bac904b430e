// The printing that needs Qt's print support library, built as a module of its own that the
// program loads on first use (platform/widgets/PrintModule.h). Everything here reaches the rest of
// the program only through that interface.

#include "platform/widgets/PrintModule.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Printer.h"

#include <memory>
#include <QAbstractPrintDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The top-left corner of the area the driver can print, in device dots from the paper's corner.
QPoint PrintableAreaOffset(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(layout.minimumMargins());
    const QMargins margins = layout.marginsPixels(printer.resolution());
    return {margins.left(), margins.top()};
}

// Draws with a QPainter on the printer between BeginDoc and EndDoc. The font and pen are
// the canvas's own state, so a print-out can set them before the document exists.
class TPrinterCanvas : public TPrintCanvas {
public:
    explicit TPrinterCanvas(QPrinter &printer) : FPrinter(printer) {}

    int PixelsPerInchY() const override { return FPrinter.logicalDpiY(); }

    void BeginDoc() override
    {
        // A PDF writer without a file refuses to begin and then stays "active" for good.
        if (FPrinter.outputFormat() == QPrinter::PdfFormat && FPrinter.outputFileName().isEmpty())
            throw EAppError(
                QCoreApplication::translate("TPrinter", "印刷先が選ばれていません。「プリント設定」で印刷先を選んで下さい。"));
        // Positions count from the device's printable area, never from margins that Qt invents
        // of its own: the painter works on the whole sheet, moved by the driver's unprintable
        // edge. A PDF page has no such edge, so there it starts at the paper's corner.
        // A PDF file goes to a temporary name beside it first and takes its place only once it
        // is complete, so that a full disk never leaves half a PDF or spoils an old one.
        if (FPrinter.outputFormat() == QPrinter::PdfFormat) {
            FFinalFile = FPrinter.outputFileName();
            FTemporaryFile = TemporaryNameBeside(FFinalFile);
            HoldTemporary();
            FPrinter.setOutputFileName(FTemporaryFile);
        }
        FSavedFullPage = FPrinter.fullPage();
        const QPoint origin = FPrinter.outputFormat() == QPrinter::PdfFormat ? QPoint() : PrintableAreaOffset(FPrinter);
        FPrinter.setFullPage(true);
        if (!FPainter.begin(&FPrinter)) {
            FPrinter.setFullPage(FSavedFullPage);
            DiscardTemporary();
            throw EAppError(QCoreApplication::translate("TPrinter", "印刷を開始できません。プリンターの設定を確かめて下さい。"));
        }
        FPainter.translate(origin);
    }

    void EndDoc() override
    {
        const bool ok = FPainter.end();
        FPrinter.setFullPage(FSavedFullPage);
        if (!ok) {
            DiscardTemporary();
            throw EAppError(QCoreApplication::translate("TPrinter", "印刷を終了できません。"));
        }
        if (FTemporaryFile.isEmpty())
            return;
        const QString temporary = FTemporaryFile;
        const QString final = FFinalFile;
        FPrinter.setOutputFileName(final);
        FTemporaryFile.clear();
        const bool placed = CompletePdf(temporary) && PutInPlace(temporary, final);
        if (!placed)
            QFile::remove(temporary);
        ReleaseTemporary();
        if (!placed)
            throw EInOutError(WriteErrorText(final));
    }

    void Abort() override
    {
        // PDF and CUPS output cannot abort; a file written so far is removed instead, so no
        // half page is left behind. A printer driver that cannot abort prints what was drawn.
        const bool aborted = FPrinter.abort();
        FPainter.end();
        FPrinter.setFullPage(FSavedFullPage);
        if (!FTemporaryFile.isEmpty())
            DiscardTemporary();
        else if (!aborted && !FPrinter.outputFileName().isEmpty())
            QFile::remove(FPrinter.outputFileName());
    }

    void TextOut(int x, int y, const QString &text) override
    {
        if (!FPainter.isActive())
            return;
        const QFont font = Font.ToQFont();
        FPainter.setFont(font);
        FPainter.setPen(Font.Color);
        const QFontMetrics metrics(FPainter.font(), &FPrinter);
        FPainter.drawText(QPoint(x, y + metrics.ascent()), text);
    }

    void NewPage() override
    {
        if (FPainter.isActive() && !FPrinter.newPage())
            throw EAppError(QCoreApplication::translate("TPrinter", "次のページを印刷できません。"));
    }

    int PageHeightDots() const override
    {
        // The paper less the driver's unprintable edges, as positions count (see BeginDoc).
        QPageLayout layout = FPrinter.pageLayout();
        layout.setMode(QPageLayout::FullPageMode);
        if (FPrinter.outputFormat() != QPrinter::PdfFormat)
            layout.setMargins(layout.minimumMargins());
        else
            layout.setMargins(QMarginsF());
        return layout.paintRectPixels(FPrinter.resolution()).height();
    }

protected:
    void DrawLine(const QPoint &from, const QPoint &to) override
    {
        if (!FPainter.isActive())
            return;
        FPainter.setPen(QPen(Qt::black, PenWidth, Qt::SolidLine, Qt::RoundCap));
        FPainter.drawLine(from, to);
    }

private:
    void DiscardTemporary()
    {
        if (FTemporaryFile.isEmpty())
            return;
        QFile::remove(FTemporaryFile);
        ReleaseTemporary();
        FPrinter.setOutputFileName(FFinalFile);
        FTemporaryFile.clear();
    }

    // The temporary file is locked while this print writes it, so that another copy of the
    // program, clearing what killed prints left, never takes it.
    void HoldTemporary()
    {
        FTemporaryFd = ::open(QFile::encodeName(FTemporaryFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (FTemporaryFd >= 0)
            ::flock(FTemporaryFd, LOCK_EX);
    }

    void ReleaseTemporary()
    {
        if (FTemporaryFd >= 0)
            ::close(FTemporaryFd);
        FTemporaryFd = -1;
    }

    // Qt's PDF writer says nothing of a write the disk refused: the file must end as a PDF does
    // and be on the disk before it replaces anything.
    static bool CompletePdf(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
            return false;
        file.seek(file.size() - 16);
        if (!file.read(16).trimmed().endsWith("%%EOF"))
            return false;
        const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        return synced;
    }

    static bool PutInPlace(const QString &temporary, const QString &final)
    {
        return ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(final).constData()) == 0 &&
               SyncFolderOf(final);
    }

    static QString TemporaryNameBeside(const QString &fileName)
    {
        const QFileInfo info(fileName);
        return info.absolutePath() + QLatin1Char('/') + PdfTemporaryPrefix +
               QString::number(QRandomGenerator::global()->generate64(), 36) + PdfTemporarySuffix;
    }

    QPrinter &FPrinter;
    QPainter FPainter;
    bool FSavedFullPage = false;
    QString FFinalFile;     // the PDF file the user chose
    QString FTemporaryFile; // where it is written until it is complete
    int FTemporaryFd = -1;  // holds the temporary file's lock
};

struct TPrinterObjects {
    std::unique_ptr<QPrinter> Printer;
    std::unique_ptr<TPrinterCanvas> Canvas;
};

TPrinterObjects &Objects()
{
    static TPrinterObjects objects;
    return objects;
}

void FreePrinter()
{
    Objects().Canvas.reset();
    Objects().Printer.reset();
}

class TModule final : public TPrintModule {
public:
    QPrinter &Printer() override
    {
        TPrinterObjects &objects = Objects();
        if (!objects.Printer) {
            // With no default printer Qt falls back to PDF output.
            const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
            objects.Printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
            // Qt starts every printer on its own default paper; the queue's own default is the one
            // a print-out uses until the printer set-up dialog changes it.
            const QPageSize queuePaper = defaultPrinter.isNull() ? QPageSize() : defaultPrinter.defaultPageSize();
            if (queuePaper.isValid())
                objects.Printer->setPageSize(queuePaper);
            objects.Canvas = std::make_unique<TPrinterCanvas>(*objects.Printer);
            // Freed while the application object still exists, before Qt unloads the print plugins.
            qAddPostRoutine(FreePrinter);
        }
        return *objects.Printer;
    }

    TPrintCanvas &Canvas() override
    {
        Printer();
        return *Objects().Canvas;
    }

    bool IsPaperB5() override
    {
        const QPageSize pageSize = Printer().pageLayout().pageSize();
        return pageSize.isValid() && pageSize.id() == QPageSize::JisB5;
    }

    bool HasPrinters() override { return !QPrinterInfo::availablePrinters().isEmpty(); }

    QString OutputFileName() override { return Printer().outputFileName(); }

    void SetOutputFileName(const QString &fileName) override { Printer().setOutputFileName(fileName); }

    void SetPdfOutput(const QString &fileName) override
    {
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(fileName);
    }

    QPrintDialog *MakePrinterSetupDialog(QPrinter &printer, QWidget *parent, const QString &folder) override
    {
        auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
        dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog->setOption(QAbstractPrintDialog::PrintCollateCopies, false);
        // Qt's dialog is made for printing ("印刷", "印刷(P)"); here it only chooses where the
        // results will go, and the results window's own button prints.
        dialog->setWindowTitle(QCoreApplication::translate("TPrinter", "プリンターの設定"));
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            if (QPushButton *confirm = buttons->button(QDialogButtonBox::Ok))
                confirm->setText(QStringLiteral("OK"));
        // Qt proposes its PDF file in the home folder; printing without a printer proposes the
        // answer files' folder, and so does the set-up.
        if (printer.outputFileName().isEmpty())
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"))) {
                const QString proposed = QFileInfo(file->text()).fileName();
                file->setText(folder + (proposed.isEmpty() ? QStringLiteral("print.pdf") : proposed));
            }
        return dialog.release();
    }

    bool ExecutePrinterSetup(QPrinter &printer, QWidget *parent, const QString &folder) override
    {
        const std::unique_ptr<QPrintDialog> dialog(MakePrinterSetupDialog(printer, parent, folder));
        return dialog->exec() == QDialog::Accepted;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT TPrintModule *KvizoPrintModule(int version)
{
    static TModule module;
    return version == PrintModuleVersion ? &module : nullptr;
}
