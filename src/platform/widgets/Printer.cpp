#include "platform/widgets/Printer.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

// Qt's print support is never linked here: everything that needs it is in the print module.

namespace {

// A temporary PDF file not touched for this long, and not locked, belongs to a print that died.
constexpr qint64 PdfLeftoverAgeSeconds = 120;

QStringList &ModuleFolders()
{
    static QStringList folders;
    return folders;
}

TPrintModule *LoadPrintModule()
{
    QStringList folders = ModuleFolders();
    if (folders.isEmpty()) {
        const QString executable = QCoreApplication::applicationDirPath();
        folders = {QDir::cleanPath(executable + QStringLiteral("/../" KVIZO_PRINT_MODULE_FOLDER)),
                   QDir::cleanPath(executable + QStringLiteral("/" KVIZO_PRINT_MODULE_FOLDER))};
    }
    const QString file = QStringLiteral(KVIZO_PRINT_MODULE_FILE);
    QString path;
    for (const QString &folder : std::as_const(folders)) {
        const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + file);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty())
        throw EAppError(
            QCoreApplication::translate(
                "TPrinter", "印刷に必要なファイル %1 が見つかりません（%2）。プログラムをインストールし直して下さい。")
                .arg(file, folders.join(QCoreApplication::translate("TPrinter", "、", "between the folders of a list"))));
    QLibrary library(path);
    // The module keeps the printer until the application object ends: it stays loaded.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        throw EAppError(
            QCoreApplication::translate(
                "TPrinter", "印刷に必要なファイル %1 を読み込めません（%2）。プログラムをインストールし直して下さい。")
                .arg(path, library.errorString()));
    const auto entry = reinterpret_cast<TPrintModuleEntry>(library.resolve(KVIZO_PRINT_MODULE_ENTRY));
    TPrintModule *module = entry ? entry(PrintModuleVersion) : nullptr;
    if (!module)
        throw EAppError(
            QCoreApplication::translate(
                "TPrinter",
                "印刷に必要なファイル %1 はこのプログラムのものではありません。プログラムをインストールし直して下さい。")
                .arg(path));
    return module;
}

TPrintCanvas *&CanvasOverride()
{
    static TPrintCanvas *canvas = nullptr;
    return canvas;
}

} // namespace

TPrintModule &PrintModule()
{
    // A module that failed is looked for again on the next print: the user may have repaired it.
    static TPrintModule *module = nullptr;
    if (!module)
        module = LoadPrintModule();
    return *module;
}

void SetPrintModuleFolders(const QStringList &folders)
{
    ModuleFolders() = folders;
}

QPrinter &Printer()
{
    return PrintModule().Printer();
}

bool IsPaperB5()
{
    return PrintModule().IsPaperB5();
}

bool NeedsPdfFile()
{
    return !PrintModule().HasPrinters() && PrintModule().OutputFileName().isEmpty();
}

TPdfOutput::TPdfOutput(const QString &fileName) : FPreviousFileName(PrintModule().OutputFileName())
{
    PrintModule().SetPdfOutput(fileName);
}

TPdfOutput::~TPdfOutput()
{
    PrintModule().SetOutputFileName(FPreviousFileName);
}

int TPrintFont::Size() const
{
    return MulDiv(Height, 72, PixelsPerInch);
}

void TPrintFont::SetSize(int points)
{
    Height = MulDiv(points, PixelsPerInch, 72);
}

void TPrintCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    DrawLine(FPenPos, to);
    FPenPos = to;
}

TPrintCanvas &PrinterCanvas()
{
    if (CanvasOverride())
        return *CanvasOverride();
    return PrintModule().Canvas();
}

void SetPrinterCanvasOverride(TPrintCanvas *canvas)
{
    CanvasOverride() = canvas;
}

QStringList RemovePrintLeftovers(const QString &folder)
{
    // Only the names a print makes: the prefix, a 64-bit number in base 36, the suffix.
    const auto ours = [](const QString &name) {
        const QString number =
            name.mid(PdfTemporaryPrefix.size(), name.size() - PdfTemporaryPrefix.size() - PdfTemporarySuffix.size());
        bool isNumber = false;
        number.toULongLong(&isNumber, 36);
        return isNumber && !number.isEmpty() && number == number.toLower();
    };
    return RemoveLeftovers(folder, PdfTemporaryPrefix, PdfTemporarySuffix, ours, PdfLeftoverAgeSeconds);
}
