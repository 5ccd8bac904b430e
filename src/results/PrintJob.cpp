#include "results/PrintJob.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

bool ChoosePdfFile(QWidget *parent, const QString &answerFile, QString &fileName, const QString &nameSuffix)
{
    TSaveDialog dialog;
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.Filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    dialog.InitialDir = ProgramFolder();
    dialog.FileName = ProgramFolder() + ExtractTitle(answerFile) + nameSuffix + QStringLiteral(".pdf");
    if (!dialog.Execute(parent))
        return false;
    fileName = dialog.FileName;
    return true;
}
