#pragma once

// Every message box, file dialog, printer dialog and web link of the program goes through
// these functions. Each has a replaceable handler so that tests answer without a modal window.

#include "platform/core/Reporter.h"

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

class QFileDialog;
class QPrintDialog;
class QPrinter;
class QUrl;
class QWidget;

// "KVIZO PRACTICE Ⅱ": the task-bar text and the caption of the general error box.
QString ApplicationTitle();

// A message box with the kind's caption and icon. Returns the button pressed. As a TReporter,
// it is what the windows hand the model.
int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);

// The general error box: error icon, the application title as caption, the text, OK.
void ShowErrorBox(const QString &text);

using TMessageDlgHandler =
    std::function<int(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)>;
// Replaces the message boxes (MessageDlg and ShowErrorBox); an empty handler restores the real ones.
void SetMessageDlgHandler(TMessageDlgHandler handler);

// Told with true when a message box begins to wait for the user and with false once it has been
// answered, whoever answers it (the user or a test's handler). Returns the listener it replaces,
// for the caller to put back.
using TMessageWaitListener = std::function<void(bool waiting)>;
TMessageWaitListener SetMessageWaitListener(TMessageWaitListener listener);

// The file-open dialog: the chosen path in FileName, false when cancelled. It can also choose
// several existing files at once (all of them in FileNames, the first in FileName too) or a
// folder (its path in FileName).
struct TOpenDialog {
    enum class TKind { File, Files, Folder };
    QString DefaultExt;
    QString Filter; // "description|mask", as the original toolkit writes it
    QString InitialDir;
    QString FileName;
    QString Title; // empty: the dialog's own
    TKind Kind = TKind::File;
    QStringList FileNames;
    bool Execute(QWidget *parent);
};
using TOpenDialogHandler = std::function<bool(TOpenDialog &dialog)>;
void SetOpenDialogHandler(TOpenDialogHandler handler);

// Qt's own file dialog as the program shows it: Japanese throughout (sizes and dates too),
// every column whole. Used by the two dialogs below; tests look at it without a modal loop.
void PrepareFileDialog(QFileDialog &dialog);

// The save-as dialog used to choose a PDF file when there is no printer.
struct TSaveDialog {
    QString DefaultExt;
    QString Filter;
    QString InitialDir;
    QString FileName; // proposed name in, chosen path out
    bool Execute(QWidget *parent);
};
using TSaveDialogHandler = std::function<bool(TSaveDialog &dialog)>;
void SetSaveDialogHandler(TSaveDialogHandler handler);

// The printer set-up dialog on the given printer; true when the user confirmed it.
bool ExecutePrinterSetup(QPrinter &printer, QWidget *parent);
// That dialog before its modal loop: titled and labelled as a set-up (its button confirms the
// choice, nothing is printed), its PDF file proposed in the answer files' folder. Made by the
// print module; the caller owns it.
QPrintDialog *NewPrinterSetupDialog(QPrinter &printer, QWidget *parent);
// The same, owned. A template only so that the program, which never links Qt's print support,
// needs no complete QPrintDialog here: its callers have one.
template <typename TDialog = QPrintDialog> std::unique_ptr<TDialog> MakePrinterSetupDialog(QPrinter &printer, QWidget *parent)
{
    return std::unique_ptr<TDialog>(NewPrinterSetupDialog(printer, parent));
}
using TPrinterSetupHandler = std::function<bool(QPrinter &printer)>;
void SetPrinterSetupHandler(TPrinterSetupHandler handler);

// Asks the desktop's web browser to show a web page. Only http and https addresses go out; any
// other is ignored, so a document cannot have the desktop open a local file through it.
void OpenWebPage(const QUrl &url);
using TWebPageHandler = std::function<void(const QUrl &url)>;
// Replaces the browser; the handler sees every address asked for. Empty restores the real one.
void SetWebPageHandler(TWebPageHandler handler);
