// The main window's score menu: the history window and its CSV.

#include "history/FrmHistory.h"
#include "main/FrmMain.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"
#include "scaling/EngCom.h"

namespace {
// Both commands read the folder afresh; without a single graded file there is nothing to show.
bool ReadGradedHistory(QList<THistoryEntry> &entries)
{
    entries = ReadScoreHistory(ProgramFolder());
    if (AnyGraded(entries))
        return true;
    MessageDlg(QStringLiteral("採点済みのファイルがありません。"), TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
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
    dialog.Filter = QStringLiteral("CSV files (*.csv)|*.csv");
    dialog.InitialDir = ProgramFolder();
    dialog.FileName = ProgramFolder() + QStringLiteral("成績.csv");
    if (!dialog.Execute(this))
        return;
    // The answer files' own save: whole or not at all, checked down to the disk.
    ReplaceFileContents(dialog.FileName, HistoryCsv(entries));
}
