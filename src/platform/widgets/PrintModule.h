#pragma once

// The part of printing that needs Qt's print support library: the printer, its canvas and the
// printer set-up dialog. It lives in a module of its own (kvizo-print.so, src/platform/print),
// which Printer.cpp loads the first time the program prints or sets up the printer, so that
// starting the program never loads that library. The module and the program are built together;
// the version below keeps a module of another build from being used.

#include <QLatin1String>
#include <QString>
#include <QStringList>

class QPrintDialog;
class QPrinter;
class QWidget;
class TPrintCanvas;

// Raised whenever this interface changes.
constexpr int PrintModuleVersion = 1;

// The module's file name, and the folder beside the executable's folder (an installation: bin/
// and lib/) or inside it (a build folder, a portable copy) where it is looked for.
#define KVIZO_PRINT_MODULE_FILE "kvizo-print.so"
#define KVIZO_PRINT_MODULE_FOLDER "lib/kvizo-practice"

// A PDF file is written under such a name beside its own until it is complete: the prefix, a
// 64-bit number in base 36, the suffix.
constexpr QLatin1String PdfTemporaryPrefix(".kvizo-pdf-");
constexpr QLatin1String PdfTemporarySuffix(".pdf");

// The function the module exports: its one object, or nullptr when built for another version.
#define KVIZO_PRINT_MODULE_ENTRY "KvizoPrintModule"

class TPrintModule {
public:
    // The application-wide printer, created on first use and freed with the application object.
    virtual QPrinter &Printer() = 0;
    // The printer's own canvas.
    virtual TPrintCanvas &Canvas() = 0;
    virtual bool IsPaperB5() = 0;
    // True when the system has at least one printer.
    virtual bool HasPrinters() = 0;
    virtual QString OutputFileName() = 0;
    virtual void SetOutputFileName(const QString &fileName) = 0;
    // Makes the printer write PDF into the file.
    virtual void SetPdfOutput(const QString &fileName) = 0;
    // The set-up dialog on the printer, its PDF file proposed in folder; owned by the caller.
    virtual QPrintDialog *MakePrinterSetupDialog(QPrinter &printer, QWidget *parent, const QString &folder) = 0;
    // That dialog's modal loop: true when the user confirmed it.
    virtual bool ExecutePrinterSetup(QPrinter &printer, QWidget *parent, const QString &folder) = 0;

protected:
    ~TPrintModule() = default;
};

using TPrintModuleEntry = TPrintModule *(*)(int version);

// The loaded module; throws EAppError, saying which file is missing or unusable, when it cannot be
// loaded. Loaded once and kept for the rest of the program.
TPrintModule &PrintModule();

// The folders the module is looked for in, first match wins; by default those above, beside the
// executable. Tests point it elsewhere before the first print.
void SetPrintModuleFolders(const QStringList &folders);
