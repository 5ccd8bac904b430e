// The main window's file commands: new, rename, delete, and picking a file with the
// file-open dialog. Each refreshes the list only when it changed the folder or the selection.

#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "platform/AtomicFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {
constexpr int TagNewFile = 1;
constexpr int TagRename = 3;

// A directory listed as an answer file is removed as a directory; a non-empty one stays. A
// read-only entry stays too, unsaid: the read-only mark protects a file from deletion as from
// saving. The removal takes the folder's lock, so that it never falls between another copy's
// read of the file and its replacement, and lets it go before any box.
TFileChange DeleteEntry(const QString &path)
{
    if (IsReadOnlyFile(path))
        return TFileChange::Refused;
    const TFileChange removed = RemoveEntry(path);
    if (removed == TFileChange::Refused)
        MessageDlg(QCoreApplication::translate("TFrmMain", "「%1」を削除できませんでした。ファイルはそのまま残っています。")
                       .arg(ExtractFileName(path)),
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    else if (removed == TFileChange::Unconfirmed)
        MessageDlg(QCoreApplication::translate("TFrmMain",
                                               "「%1」を削除しましたが、ディスクに書き込まれたことを確認できませんでした。"
                                               "電源が切れると、ファイルが元に戻っていることがあります。")
                       .arg(ExtractFileName(path)),
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
    return removed;
}
} // namespace

void TFrmMain::BtnNewRegisterClick(QObject *sender)
{
    const QString previousPath = FFileName;
    // An empty file name puts the dialog in new mode.
    QString renamed = FFileName;
    switch (Tag(sender)) {
    case TagNewFile:
        renamed.clear();
        break;
    case TagRename:
        if (!CheckFileSelected() || !CheckSelectedFormat())
            return;
        break;
    default:
        break;
    }

    QString newPath;
    {
        // Freed when its modal loop ends, whatever ends it.
        TModalForm<TFrmNewReg> dialog(FrmNewReg, renamed, this);
        dialog.Exec();
        newPath = dialog->NewFileName();
    }

    SetFileName(newPath.isEmpty() ? previousPath : newPath);
    if (FFileName != previousPath)
        RefreshFileList();
    else
        ShowFileFormat(); // a file converted in place keeps its path but not its split
}

void TFrmMain::BtnDeleteClick()
{
    if (!CheckFileSelected())
        return;
    if (MessageDlg(ExtractFileName(FFileName) + QStringLiteral("を削除しますか？"), TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    // Gone from the folder, confirmed or not: the list shows what is there.
    if (DeleteEntry(FFileName) != TFileChange::Refused)
        RefreshFileList();
}

void TFrmMain::BtnFolderClick()
{
    TOpenDialog DlgOpen;
    DlgOpen.DefaultExt = QStringLiteral("KVZ");
    DlgOpen.Filter = QStringLiteral("KVZ files (*.kvz)|*.KVZ");
    DlgOpen.InitialDir = ProgramFolder();
    if (!DlgOpen.Execute(this))
        return;

    RefreshFileList();
    // Only the name counts, in its exact spelling; the folder it was picked in does not.
    SelectListedFile(ProgramFolder() + ExtractFileName(DlgOpen.FileName));
}
