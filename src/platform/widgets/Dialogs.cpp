/*
 * Asks the user something through a modal dialog, or passes the request to a handler when one has
 * been set. Both message functions go through ShowBox, which also tells the wait listener, and
 * both file dialogs share QtFilter and PrepareFileDialog. The handlers and the listener are
 * process-wide and unlocked, so set and use them on one thread. A real dialog, the print module or
 * the desktop is reached only while the matching handler is empty.
 */
#include "platform/widgets/Dialogs.h"

#include "platform/core/Paths.h"
#include "platform/widgets/PrintModule.h"

#include <algorithm>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>

namespace {

// Returning a reference lets the setter and the callers share one object. A function-local static
// is built on first use, so it exists even if a setter runs during static initialisation. The
// accessors below work the same way.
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
TWebPageHandler &WebPageHandler()
{
    static TWebPageHandler handler;
    return handler;
}

// A type that matches no case gets an empty caption, and IconOf gives it no icon.
QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QCoreApplication::translate("TDialogs", "警告");
    case TMsgDlgType::mtError:
        return QCoreApplication::translate("TDialogs", "エラー");
    case TMsgDlgType::mtInformation:
        return QCoreApplication::translate("TDialogs", "情報");
    case TMsgDlgType::mtConfirmation:
        return QCoreApplication::translate("TDialogs", "確認");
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

TMessageWaitListener &WaitListener()
{
    static TMessageWaitListener listener;
    return listener;
}

// Reports the wait, then lets the handler or a real box answer. The caption is a separate argument
// because the general error box shares mtError's icon but not its caption.
int ShowBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    // Copied: the listener may be replaced while the box waits.
    const TMessageWaitListener listener = WaitListener();
    if (listener)
        listener(true);
    // Runs on every way out, including an exception from the handler, so the listener that heard
    // true also hears false.
    const auto answered = qScopeGuard([&listener] {
        if (listener)
            listener(false);
    });
    if (MessageHandler())
        return MessageHandler()(text, type, buttons, caption);
    // The active window becomes the parent, so the box stays above the window in use; with none
    // active it has no parent.
    QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (buttons == TMsgDlgButtons::mbYesNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        // Enter answers Yes here, while the three-button box below defaults to Cancel.
        box.setDefaultButton(yes);
        // Without an escape button, Esc and the close box answer nothing at all.
        box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    } else if (buttons == TMsgDlgButtons::mbYesNoCancel) {
        box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
    } else {
        // Any other button set gets OK alone. Qt takes a lone button as the escape button too, so
        // Esc also returns mrOk.
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    box.exec();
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
    case QMessageBox::Cancel:
        return mrCancel;
    default:
        return mrNone;
    }
}

// "KVZ files (*.kvz)|*.KVZ" becomes Qt's "KVZ ファイル (*.KVZ)"; the mask after the bar is what counts.
QString QtFilter(const QString &filter)
{
    // Descriptions sit at even positions, each followed by its mask. A last part without a partner
    // is dropped, so an empty filter or one without a bar gives an empty string.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt reads the patterns from the parentheses, so the description's own are cut off and
        // rebuilt from the mask. Trimming also leaves "KVZ files" without a trailing space, which
        // the suffix test below needs.
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren).trimmed();
        // The dialog speaks Japanese: "KVZ files" is shown as "KVZ ファイル".
        if (description.endsWith(QLatin1String(" files")))
            description = QCoreApplication::translate("TDialogs", "%1 ファイル", "a kind of file in the file dialog's filter")
                              .arg(description.chopped(6));
        // Qt separates patterns with spaces: "*.KVZ;*.TXT" becomes "(*.KVZ *.TXT)".
        result << description + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return result.join(QStringLiteral(";;"));
}

// The file list's size, type and date columns in Japanese whatever the machine's locale: Qt
// formats them with the system locale ("17 Dec 2026", "251 bytes", "plain text document").
class TJapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the displayed text; icons, alignment and other roles still come from the
    // source model.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid()) {
            // The proxy's index must be mapped before the file model can use it. With another kind
            // of source model the cast gives null and the base class supplies the text.
            const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
            const QModelIndex source = mapToSource(index);
            if (files && index.column() == SizeColumn && !files->isDir(source))
                return SizeText(files->size(source));
            // The type from the desktop's file types speaks the machine's language.
            if (files && index.column() == TypeColumn)
                return files->isDir(source)
                           ? QCoreApplication::translate("TDialogs", "フォルダー")
                           : QCoreApplication::translate("TDialogs", "%1 ファイル", "a kind of file in the file dialog's filter")
                                 .arg(files->fileInfo(source).suffix().toUpper())
                                 .trimmed();
            // The hour has no leading zero: five past nine shows as "2026/12/17 9:05".
            if (files && index.column() == DateColumn)
                return Japanese().toString(files->lastModified(source), QStringLiteral("yyyy/MM/dd H:mm"));
        }
        return QIdentityProxyModel::data(index, role);
    }

    // Sizes below 1024 stay in bytes; larger ones get one decimal. 1536 gives "1.5 KB", and
    // 1048576 starts as 1024 KB, goes round the loop once and gives "1.0 MB".
    static QString SizeText(qint64 bytes)
    {
        if (bytes < 1024)
            return QCoreApplication::translate("TDialogs", "%1 バイト").arg(bytes);
        const char *units[] = {"KB", "MB", "GB", "TB"};
        double value = bytes / 1024.0;
        int unit = 0;
        // The unit limit keeps the index inside the four names, so huge sizes stay in TB.
        while (value >= 1024 && unit < 3) {
            value /= 1024;
            ++unit;
        }
        return Japanese().toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
    }

private:
    static QLocale Japanese() { return QLocale(QLocale::Japanese, QLocale::Japan); }
    // These follow QFileSystemModel's column order, in which the name is column 0.
    static constexpr int SizeColumn = 1;
    static constexpr int TypeColumn = 2;
    static constexpr int DateColumn = 3;
};

} // namespace

// Call this after construction and before exec(). The child views are looked up by Qt's internal
// object names; if one is not found, its adjustment is skipped and the dialog still works.
void PrepareFileDialog(QFileDialog &dialog)
{
    // This comes first because the proxy model and the child views below belong to Qt's own widget
    // dialog, not to a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    // The dialog is the proxy's parent and frees it.
    dialog.setProxyModel(new TJapaneseFileColumns(&dialog));
    // Size, type and date as wide as their texts, the name taking the rest; the dialog wide
    // enough for all four on the screen it opens on.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        // Otherwise the date column would also take spare width, which is meant for the name.
        header->setStretchLastSection(false);
        // The minimum applies to every section. It keeps the stretching name column at least as
        // wide as its heading when the other columns need much room.
        header->setMinimumSectionSize(details->fontMetrics().horizontalAdvance(QCoreApplication::translate(
                                          "TDialogs", "ファイル名", "the file dialog's first column")) +
                                      24);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    dialog.setViewMode(QFileDialog::Detail);
    // The places on the left ("コンピュータ") whole too.
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        int widest = 0;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            widest = std::max(widest, places->fontMetrics().horizontalAdvance(places->model()->index(row, 0).data().toString()));
        // The 32 pixels are spare room around icon and text. With a widest text of 110 and
        // 16-pixel icons the pane needs 158, so sizes of 100 and 500 become 158 and 442. The total
        // stays the same, and a pane already wide enough is left alone.
        const int wanted = widest + places->iconSize().width() + 32;
        const QList<int> sizes = splitter->sizes();
        if (sizes.size() == 2 && sizes[0] < wanted)
            splitter->setSizes({wanted, std::max(0, sizes[0] + sizes[1] - wanted)});
    }
    const QScreen *screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFontMetrics metrics(dialog.font());
    const QSize wanted(metrics.horizontalAdvance(QLatin1Char('M')) * 64, metrics.height() * 26);
    // The margin of 32 by 48 leaves room for the window frame. The size hint is applied last, so
    // it wins even over the screen limit. An "M" of 12 pixels and a line of 20 ask for 768 by 520;
    // a free area of 640 by 480 cuts that to 608 by 432.
    dialog.resize(wanted.boundedTo(area.size() - QSize(32, 48)).expandedTo(dialog.sizeHint()));
}

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return ShowBox(text, type, buttons, CaptionOf(type));
}

void ShowErrorBox(const QString &text)
{
    ShowBox(text, TMsgDlgType::mtError, TMsgDlgButtons::mbOK, ApplicationTitle());
}

// Set this between dialogs, not from inside a running handler: ShowBox calls the stored function
// in place, and assigning would destroy it during its own call.
void SetMessageDlgHandler(TMessageDlgHandler handler)
{
    MessageHandler() = std::move(handler);
}

// A box already waiting keeps its own copy, so the replaced listener still hears that box's false.
TMessageWaitListener SetMessageWaitListener(TMessageWaitListener listener)
{
    return std::exchange(WaitListener(), std::move(listener));
}

// After a cancel FileNames is empty, but FileName keeps what the caller put there; rely on the
// result, not on the path.
bool TOpenDialog::Execute(QWidget *parent)
{
    FileNames.clear();
    if (OpenHandler()) {
        if (!OpenHandler()(*this))
            return false;
        // A handler may fill either field; the other is derived from it. One that returns true
        // with no path at all counts as cancelled.
        if (FileNames.isEmpty() && !FileName.isEmpty())
            FileNames = QStringList{FileName};
        else if (FileName.isEmpty() && !FileNames.isEmpty())
            FileName = FileNames.constFirst();
        return !FileName.isEmpty();
    }
    QFileDialog dialog(parent, Title, InitialDir, Kind == TKind::Folder ? QString() : QtFilter(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Kind == TKind::Folder  ? QFileDialog::Directory
                       : Kind == TKind::Files ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
    if (Kind == TKind::Folder)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDefaultSuffix(DefaultExt);
    PrepareFileDialog(dialog);
    // Masks match without regard to letter case, as the original file system's did.
    dialog.setFilter((dialog.filter() & ~QDir::CaseSensitive) | QDir::Hidden | QDir::System);
    // The check for an empty selection also protects constFirst(), which needs at least one
    // element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileNames = dialog.selectedFiles();
    FileName = FileNames.constFirst();
    return true;
}

void SetOpenDialogHandler(TOpenDialogHandler handler)
{
    OpenHandler() = std::move(handler);
}

// A handler's answer is returned as it is, so it must set FileName itself. On cancel the real
// dialog leaves the proposed name unchanged.
bool TSaveDialog::Execute(QWidget *parent)
{
    if (SaveHandler())
        return SaveHandler()(*this);
    QFileDialog dialog(parent, QString(), InitialDir, QtFilter(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends this suffix to a typed name that has none.
    dialog.setDefaultSuffix(DefaultExt);
    PrepareFileDialog(dialog);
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

QPrintDialog *NewPrinterSetupDialog(QPrinter &printer, QWidget *parent)
{
    return PrintModule().MakePrinterSetupDialog(printer, parent, ProgramFolder());
}

bool ExecutePrinterSetup(QPrinter &printer, QWidget *parent)
{
    // Tested before PrintModule() is called, so a handler can answer without the print library
    // being loaded.
    if (PrinterHandler())
        return PrinterHandler()(printer);
    return PrintModule().ExecutePrinterSetup(printer, parent, ProgramFolder());
}

void SetPrinterSetupHandler(TPrinterSetupHandler handler)
{
    PrinterHandler() = std::move(handler);
}

QString ApplicationTitle()
{
    return QStringLiteral("KVIZO PRACTICE Ⅱ");
}

void OpenWebPage(const QUrl &url)
{
    if (WebPageHandler()) {
        WebPageHandler()(url);
        return;
    }
    // QUrl keeps schemes in lower case, so a plain comparison is enough. An address without a
    // scheme is ignored too.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QDesktopServices::openUrl(url);
}

void SetWebPageHandler(TWebPageHandler handler)
{
    WebPageHandler() = std::move(handler);
}
