/*
 * Shows message boxes, file dialogs and the printer setup, and hands files and web addresses to
 * the desktop. A handler can be installed for each of these services; when one is set it answers
 * in place of the real dialog or desktop call. The handlers sit in function-local statics behind
 * small accessors, so the setters and the entry points share one object for the whole process.
 * Both message functions go through ShowBox, which also tells a wait listener when the program
 * starts and stops waiting for an answer.
 */
#include "platform/Dialogs.h"

#include "platform/Application.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QUrl>

namespace {

// Returns a reference, so the setter assigns through it and ShowBox tests the same object. The
// handler is empty until one is set, which means that the real box is shown. The accessors below
// follow the same pattern.
TMessageDlgHandler &MessageHandler()
{
    static TMessageDlgHandler handler;
    return handler;
}
TOpenDialogHandler &OpenHandler()
{
    static TOpenDialogHandler handler;
    return handler;
}
TSaveDialogHandler &SaveHandler()
{
    static TSaveDialogHandler handler;
    return handler;
}
TPrinterSetupHandler &PrinterHandler()
{
    static TPrinterSetupHandler handler;
    return handler;
}
TShellOpenHandler &ShellHandler()
{
    static TShellOpenHandler handler;
    return handler;
}
TWebPageHandler &WebPageHandler()
{
    static TWebPageHandler handler;
    return handler;
}

// The title MessageDlg puts on its box. A value outside the four types gives an empty title.
QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("警告");
    case TMsgDlgType::mtError:
        return QStringLiteral("エラー");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("情報");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("確認");
    }
    return {};
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Kept apart from the message handler because it only observes: it is called with true before the
// wait and false after it, and has no say in the answer.
TMessageWaitListener &WaitListener()
{
    static TMessageWaitListener listener;
    return listener;
}

// Returns mrYes, mrNo or mrOk for the button clicked, or mrNone when there was none. With a
// handler installed, the handler's own result is passed on unchanged.
int ShowBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    // Copied: the listener may be replaced while the box waits.
    const TMessageWaitListener listener = WaitListener();
    if (listener)
        listener(true);
    // A scope guard, because the function has several return paths and a handler may throw: a
    // listener that heard true also hears false on each of them.
    const auto answered = qScopeGuard([&listener] {
        if (listener)
            listener(false);
    });
    // Asked only after the listener was told, so the listener sees the same true and false pair
    // whether a handler or a real box answers.
    if (MessageHandler())
        return MessageHandler()(text, type, buttons, caption);
    // The active window becomes the parent, so the box opens over the window the user is working
    // in. It starts with no buttons; those are added below by kind.
    QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (buttons == TMsgDlgButtons::mbYesNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        box.setDefaultButton(yes);
        // Without an escape button, Esc and the close box answer nothing at all.
        box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    } else {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    box.exec();
    // Null when the box ended without a button; the caller must then treat mrNone as neither yes
    // nor no.
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == nullptr)
        return mrNone;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    case QMessageBox::Ok:
        return mrOk;
    default:
        return mrNone;
    }
}

// "KVZ files (*.kvz)|*.KVZ" becomes Qt's "KVZ files (*.KVZ)"; the mask after the bar is what counts.
QString QtFilter(const QString &filter)
{
    // Descriptions and masks alternate, so the loop takes them in pairs. "Text
    // (*.txt)|*.txt;*.csv" gives "Text (*.txt *.csv)". A last part without a partner is dropped,
    // and an empty filter gives an empty result.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const int paren = description.indexOf(QLatin1Char('('));
        // The mask shown in the description is cut off, since Qt reads the part in parentheses as
        // the mask and there must be just one.
        if (paren >= 0)
            description = description.left(paren).trimmed();
        result << description + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result.join(QStringLiteral(";;"));
}

} // namespace

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return ShowBox(text, type, buttons, CaptionOf(type));
}

// Differs from MessageDlg with mtError only in its title: the application's title instead of the
// caption for errors.
void ShowErrorBox(const QString &text)
{
    ShowBox(text, TMsgDlgType::mtError, TMsgDlgButtons::mbOK, ApplicationTitle());
}

// An empty handler brings the real box back.
void SetMessageDlgHandler(TMessageDlgHandler handler)
{
    MessageHandler() = std::move(handler);
}

// Hands back the previous listener so that a caller can restore it later. A box already waiting
// keeps its own copy and reports its end to the listener it started with.
TMessageWaitListener SetMessageWaitListener(TMessageWaitListener listener)
{
    return std::exchange(WaitListener(), std::move(listener));
}

// The handler receives this dialog object and its result is returned as it is. Otherwise FileName
// changes only when the user accepts; after a cancel it still holds its earlier value.
bool TOpenDialog::Execute(QWidget *parent)
{
    if (OpenHandler())
        return OpenHandler()(*this);
    QFileDialog dialog(parent, QString(), InitialDir, QtFilter(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(DefaultExt);
    // Masks match without regard to letter case, as the original file system's did.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The flags are added to the dialog's own filter rather than replacing it, so that its
    // defaults stay while hidden and system entries are listed too.
    dialog.setFilter((dialog.filter() & ~QDir::CaseSensitive) | QDir::Hidden | QDir::System);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

void SetOpenDialogHandler(TOpenDialogHandler handler)
{
    OpenHandler() = std::move(handler);
}

// Works like the open dialog, but the file need not exist, and DefaultExt is added to a name typed
// without a suffix.
bool TSaveDialog::Execute(QWidget *parent)
{
    if (SaveHandler())
        return SaveHandler()(*this);
    QFileDialog dialog(parent, QString(), InitialDir, QtFilter(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(DefaultExt);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // A name set beforehand is offered as the proposal.
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

void SetSaveDialogHandler(TSaveDialogHandler handler)
{
    SaveHandler() = std::move(handler);
}

// The dialog works on the caller's printer itself, so accepted settings are found there
// afterwards; the result only tells whether the user accepted.
bool ExecutePrinterSetup(QPrinter &printer, QWidget *parent)
{
    if (PrinterHandler())
        return PrinterHandler()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Selection, page range, current page and collation are switched off, so the user is not
    // offered these choices here.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrinterSetupHandler(TPrinterSetupHandler handler)
{
    PrinterHandler() = std::move(handler);
}

void ShellOpen(const QString &fileName)
{
    // A bare name is resolved against the process's current folder, as the shell did.
    const QString path = QDir::current().absoluteFilePath(fileName);
    if (ShellHandler()) {
        ShellHandler()(path);
        return;
    }
    // fromLocalFile keeps characters such as "#" or "%" as part of the file name, where parsing
    // the path as a URL would give them a meaning.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetShellOpenHandler(TShellOpenHandler handler)
{
    ShellHandler() = std::move(handler);
}

// A handler sees every address, whatever its scheme. Without one, only http and https reach the
// desktop; a file: address, for example, does nothing.
void OpenWebPage(const QUrl &url)
{
    if (WebPageHandler()) {
        WebPageHandler()(url);
        return;
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QDesktopServices::openUrl(url);
}

void SetWebPageHandler(TWebPageHandler handler)
{
    WebPageHandler() = std::move(handler);
}
