// The main window's recording commands: attaching the selected file's recording (its tracks
// picked in the recording dialog), detaching it, the offer to pick again tracks that are gone,
// and playing a question's track from the review list. The file keeps the recording
// (TFrmInfo::SaveRecording); a refused write goes to the general error box and leaves the file
// as it was.

#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"

#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
// The names of the missing tracks as a message lists them: the first few, then how many more.
QString MissingTrackNames(const TRecording &recording, const QList<int> &missing)
{
    constexpr int Shown = 3;
    QStringList names;
    for (int i = 0; i < missing.size() && i < Shown; ++i)
        names << QDir::toNativeSeparators(recording.Tracks[missing[i]]);
    QString text = names.join(QLatin1Char('\n'));
    if (missing.size() > Shown)
        text += QLatin1Char('\n') + QCoreApplication::translate("TFrmMain", "ほか %1 個").arg(missing.size() - Shown);
    return text;
}
} // namespace

TRecordingPicker RecordingPicker()
{
    return [](QWidget *parent, const TRecording &current) { return PickRecording(parent, current); };
}

TRecordingPicker SheetRecordingPicker(const QString &fileName)
{
    // A file that cannot be read gets no offer: the sheet reports it itself.
    if (!TFrmInfo::ReadFileFormat(fileName).Read)
        return {};
    return RecordingPicker();
}

void OfferMissingTracks(QWidget *over, const QString &fileName, const TTestFormat &format, TPartPage page)
{
    if (!IsListeningPage(page))
        return;
    // Read without a message: the sheet reports a file that is gone itself.
    TFrmInfo info(fileName, format, [](const QString &, TMsgDlgType, TMsgDlgButtons) { return int(mrOk); });
    if (!info.Load() || !info.Recording())
        return;
    const TRecording &recording = *info.Recording();
    const QList<int> missing = recording.MissingTracks();
    if (missing.isEmpty())
        return;
    const QString text =
        QCoreApplication::translate("TFrmMain", "この回答ファイルの録音のうち、次の %1 個の音声ファイルが見つかりません。"
                                                "フォルダーが移されたか、ファイルが消された可能性があります。\n\n%2\n\n"
                                                "録音のファイルを選び直しますか？（「いいえ」で今は選び直さずに続けます）")
            .arg(missing.size())
            .arg(MissingTrackNames(recording, missing));
    if (MessageDlg(text, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    if (const std::optional<TRecording> picked = RecordingPicker()(over, recording))
        TFrmInfo(fileName, format, MessageDlg).SaveRecording(*picked);
}

std::optional<TFrmInfo> TFrmMain::LoadSelectedFile()
{
    if (!CheckFileSelected())
        return std::nullopt;
    const TTestFormat *format = CheckSelectedFormat();
    if (!format)
        return std::nullopt;
    TFrmInfo info(FFileName, *format, MessageDlg);
    if (!info.Load())
        return std::nullopt;
    return info;
}

void TFrmMain::MnuAttachRecordingClick()
{
    std::optional<TFrmInfo> loaded = LoadSelectedFile();
    if (!loaded)
        return;
    TFrmInfo &info = *loaded;
    const std::optional<TRecording> picked = RecordingPicker()(this, info.Recording().value_or(TRecording{}));
    if (!picked)
        return;
    info.SaveRecording(*picked);
}

void TFrmMain::MnuDetachRecordingClick()
{
    std::optional<TFrmInfo> loaded = LoadSelectedFile();
    if (!loaded)
        return;
    TFrmInfo &info = *loaded;
    if (!info.Recording() && !info.RecordingUnreadable()) {
        MessageDlg(tr("「%1」には録音が付いていません。").arg(ExtractTitle(FFileName)), TMsgDlgType::mtInformation,
                   TMsgDlgButtons::mbOK);
        return;
    }
    if (MessageDlg(tr("「%1」から録音を外しますか？音声ファイルそのものは消えず、回答や採点もそのまま残ります。")
                       .arg(ExtractTitle(FFileName)),
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    info.SaveRecording(TRecording{});
}

TQuestionPlayer TFrmMain::QuestionPlayer(const QString &fileName, const TTestFormat *format) const
{
    return [fileName, format, smallFonts = FSmallFonts](QWidget *over, TPartPage page, int question) {
        OfferMissingTracks(over, fileName, *format, page);
        TSheetRequest request{fileName, format, page, false, smallFonts};
        request.Question = question;
        request.PlayQuestion = true;
        request.PickRecording = SheetRecordingPicker(fileName);
        std::make_unique<TFrmInput>(request, over)->exec();
    };
}
