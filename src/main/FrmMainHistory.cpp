// The main window's score menu: the history window and its CSV, and another attempt of a test.

#include "history/FrmHistory.h"
#include "main/FrmMain.h"
#include "model/Attempt.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"
#include "scaling/EngCom.h"
#include <QCoreApplication>

namespace {
// Both commands read the folder afresh; without a single graded file there is nothing to show.
bool ReadGradedHistory(QList<THistoryEntry> &entries)
{
    entries = ReadScoreHistory(ProgramFolder());
    if (AnyGraded(entries))
        return true;
    MessageDlg(QCoreApplication::translate("TFrmMain", "採点済みのファイルがありません。"), TMsgDlgType::mtWarning,
               TMsgDlgButtons::mbOK);
    return false;
}
} // namespace

void TFrmMain::MnuHistoryClick()
{
    QList<THistoryEntry> entries;
    if (!ReadGradedHistory(entries))
        return;
    QString selected;
    {
        const auto form = std::make_unique<TFrmHistory>(this);
        form->SetEntries(entries);
        FitFormToScreen(form.get(), 1000, 640);
        CentreOnScreen(form.get());
        if (form->exec() != QDialog::Accepted || form->SelectedFileName().isEmpty())
            return;
        selected = form->SelectedFileName();
    }
    // The list may be older than the folder: look again once before giving up.
    if (!SelectListedFile(selected)) {
        RefreshFileList();
        SelectListedFile(selected);
    }
}

void TFrmMain::MnuExportCsvClick()
{
    QList<THistoryEntry> entries;
    if (!ReadGradedHistory(entries))
        return;
    TSaveDialog dialog;
    dialog.DefaultExt = QStringLiteral("csv");
    dialog.Filter = tr("CSV files (*.csv)|*.csv");
    dialog.InitialDir = ProgramFolder();
    dialog.FileName = ProgramFolder() + tr("成績.csv", "the proposed name of the history's CSV file");
    if (!dialog.Execute(this))
        return;
    // The answer files' own save: whole or not at all, checked down to the disk.
    ReplaceFileContents(dialog.FileName, HistoryCsv(entries));
}

void TFrmMain::MnuNextAttemptClick()
{
    if (!CheckFileSelected() || !CheckSelectedFormat())
        return;
    if (MessageDlg(tr("「%1」をもう一度解くために、同じ正解の入った新しい回答ファイルを作りますか？"
                      "新しいファイルの回答と時間は空で、成績の推移ではこのファイルと並んで表示されます。")
                       .arg(ExtractTitle(FFileName)),
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != mrYes)
        return;
    const TNewAttempt made = MakeAttempt(FFileName, MessageDlg);
    if (made.FileName.isEmpty())
        return;
    RefreshFileList();
    SelectListedFile(made.FileName);
}
