#include "results/PrintJob.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"
#include <QCoreApplication>

namespace {
bool ChoosePdfFile(QWidget *parent, const QString &answerFile, QString &fileName, const QString &nameSuffix)
{
    TSaveDialog dialog;
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.Filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    dialog.InitialDir = ProgramFolder();
    // The title is shortened, by whole characters, to a name the folder's file system takes.
    const QString tail = nameSuffix + QStringLiteral(".pdf");
    const qsizetype longest = LongestFileName(ProgramFolder());
    QString title = ExtractTitle(answerFile);
    while (!title.isEmpty() && (title + tail).toUtf8().size() > longest)
        title.chop(title.size() >= 2 && title.back().isLowSurrogate() ? 2 : 1);
    dialog.FileName = ProgramFolder() + title + tail;
    if (!dialog.Execute(parent))
        return false;
    fileName = dialog.FileName;
    return true;
}
} // namespace

bool ConfirmPrint(QWidget *parent, const QString &answerFile, std::unique_ptr<TPdfOutput> &pdfOutput, const QString &nameSuffix)
{
    // Only Yes prints: a box closed without an answer prints nothing either.
    if (MessageDlg(QCoreApplication::translate("TPrintJob", "印刷しますか？"), TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) != mrYes)
        return false;
    // Many Linux machines have no printer: the page then goes to a PDF file of the user's choice.
    if (NeedsPdfFile()) {
        QString pdfFile;
        if (!ChoosePdfFile(parent, answerFile, pdfFile, nameSuffix))
            return false;
        pdfOutput = std::make_unique<TPdfOutput>(pdfFile);
    }
    return true;
}
