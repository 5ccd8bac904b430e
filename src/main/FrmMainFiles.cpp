// The main window's file commands: new, rename (and convert), delete, and picking a file with
// the file-open dialog. Each refreshes the list only when it changed the folder or the selection.
// The naming dialog only asks: what it asks for is done here (NameFile).

#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"

#include <cerrno>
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

QString LostChoicesText(const TTestFormat &target, const QList<int> &numbers)
{
    return QCoreApplication::translate("TFrmNewReg",
                                       "%1に変換すると、次の問題の選択肢 D が失われるため変換できません"
                                       "（その問題は A〜C の3択になります）。\n問題番号: %2\nファイルは変更していません。")
        .arg(target.Name(), QuestionNumbersText(numbers));
}

QString UnconfirmedRenameText(const QString &from, const QString &to, bool converting)
{
    // Whole sentences, so that a translation may order them as its language needs.
    return (converting
                ? QCoreApplication::translate(
                      "TFrmNewReg", "「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。"
                                    "電源が切れると、元の名前に戻っていることがあります。\n"
                                    "形式は変換していません。")
                : QCoreApplication::translate(
                      "TFrmNewReg", "「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。"
                                    "電源が切れると、元の名前に戻っていることがあります。"))
        .arg(ExtractTitle(from), ExtractTitle(to));
}

QString ExistsText()
{
    return QCoreApplication::translate("TFrmMain", "そのファイルは既に存在します。名前を変更して下さい。");
}

QString InvalidNameText()
{
    return QCoreApplication::translate("TFrmMain", "不正なファイル名です。");
}
} // namespace

void TFrmMain::NameFile(const TNamingChoice &choice, TNamingReply &reply)
{
    const TTestFormat &target = *choice.Format;
    const bool convert = choice.Converts();
    // False (after telling the user) when converting the file would lose a choice; nothing is
    // written then.
    const auto canConvert = [&reply, &target](const QString &path) {
        TFrmInfo info(path, TTestFormat::Classic(), MessageDlg);
        if (!info.CheckFormat() || !info.Load())
            return false;
        const QList<int> lost = info.ConversionLosses(target);
        if (lost.isEmpty())
            return true;
        reply.Refuse(LostChoicesText(target, lost));
        return false;
    };

    // Only the split changes: the file keeps its name.
    if (convert && choice.Title == ExtractTitle(choice.FileName)) {
        if (!canConvert(choice.FileName))
            return;
        reply.SetNewFileName(choice.FileName);
        TFrmInfo(choice.FileName, *choice.FileFormat, MessageDlg).ConvertTo(target);
        reply.Close();
        return;
    }

    const QString newFileName = ProgramFolder() + choice.Title + QStringLiteral(".KVZ");
    reply.SetNewFileName(newFileName);
    // A separator, a control character or a relative folder part would leave the program
    // folder or make a name nobody can type again; such a title never reaches the file system.
    if (!TFrmNewReg::IsPlainTitle(choice.Title)) {
        reply.Refuse(InvalidNameText());
        return;
    }
    // Counted as the file system counts: in bytes of the encoded name, extension included.
    const int nameBytes = int(QFile::encodeName(choice.Title + QStringLiteral(".KVZ")).size());
    const int longest = LongestFileName(ProgramFolder());
    if (nameBytes > longest) {
        reply.Refuse(tr("タイトルが長すぎます。ファイル名（.KVZ を含む）は %1 バイトまでですが、"
                        "このタイトルでは %2 バイトになります。")
                         .arg(longest)
                         .arg(nameBytes));
        return;
    }
    if (FileExists(newFileName)) {
        reply.SetNewFileName(QString());
        reply.Refuse(ExistsText());
        return;
    }

    if (!choice.FileName.isEmpty()) {
        // A conversion that would lose a choice is refused before anything changes.
        if (convert && !canConvert(choice.FileName)) {
            reply.SetNewFileName(QString());
            return;
        }
        // Never replaces a file, also one another copy of the program created meanwhile, and
        // never between another copy's read of the file and its replacement (the rename takes
        // the folder's lock, and lets it go before any box).
        const TFileChange renamed = RenameWithoutReplacing(choice.FileName, newFileName);
        if (renamed == TFileChange::Refused) {
            if (errno == EEXIST) {
                reply.SetNewFileName(QString());
                reply.Refuse(ExistsText());
            } else {
                reply.Refuse(InvalidNameText());
            }
            return;
        }
        // The file has its new name now, whatever follows: the dialog hands it back.
        reply.Close();
        if (renamed == TFileChange::Unconfirmed) {
            // A disk that could not keep the rename would not keep a conversion either.
            MessageDlg(UnconfirmedRenameText(choice.FileName, newFileName, convert), TMsgDlgType::mtWarning,
                       TMsgDlgButtons::mbOK);
            return;
        }
        // A failed conversion leaves the renamed file as it was and goes to the general error box.
        if (convert)
            TFrmInfo(newFileName, *choice.FileFormat, MessageDlg).ConvertTo(target);
        return;
    }

    // A failure throws EInOutError on to the general error box; the dialog stays open with
    // the attempted path.
    try {
        TFrmInfo::CreateAnswerFile(newFileName, target);
    } catch (const EFileExists &) {
        // Created by another copy of the program since the check above: it stays as it is.
        reply.SetNewFileName(QString());
        reply.Refuse(ExistsText());
        return;
    }
    TFrmNewReg::RememberFormat(target);
    reply.Close();
}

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
        const auto dialog = std::make_unique<TFrmNewReg>(renamed, &TFrmMain::NameFile, this);
        dialog->exec();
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
    if (MessageDlg(tr("%1を削除しますか？").arg(ExtractFileName(FFileName)), TMsgDlgType::mtConfirmation,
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
