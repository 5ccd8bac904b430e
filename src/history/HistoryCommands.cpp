// The main window's score menu: the history window and its CSV.

#include "history/FrmHistory.h"
#include "main/FrmMain.h"
#include "platform/Dialogs.h"
#include "platform/FormScaling.h"
#include "platform/Paths.h"
#include "scaling/EngCom.h"

#include <QScopeGuard>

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
    auto form = std::make_unique<TFrmHistory>(this);
    FrmHistory = form.get();
    const auto reset = qScopeGuard([] { FrmHistory = nullptr; });
    form->SetEntries(entries);
    FitFormToScreen(form.get(), 1000, 640);
    CentreOnScreen(form.get());
    if (form->exec() != QDialog::Accepted || form->FSelectedFileName.isEmpty())
        return;
    // The list may be older than the folder: look again once before giving up.
    const QString name = ExtractFileName(form->FSelectedFileName);
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int row = 1; row < GrdDisp()->RowCount(); ++row) {
            if (GrdDisp()->Cell(1, row) == name) {
                SelectFileRow(static_cast<std::uint16_t>(row));
                return;
            }
        }
        RefreshFileList();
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
    SaveHistoryCsv(dialog.FileName, HistoryCsv(entries));
}
