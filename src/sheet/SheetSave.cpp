/*
 * Repeats a page's save until the record reports an outcome that needs no decision: a conflict
 * picks its question, worded from info.Question(), and the reply goes into the next save.
 */
#include "sheet/SheetSave.h"

#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"

#include <QCoreApplication>

namespace {

QString ChangedElsewhereText(const TFrmInfo::TSaveQuestion &question, TPartPage page)
{
    // Both values go into one arg call, so a title that itself contains "%2" is not filled in with
    // the page's caption.
    return QCoreApplication::translate(
               "TFrmInput", "「%1」の Part%2 は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で変更されました。\n\n"
                            "はい: この画面の内容で保存します（もう一方での変更はこの PART から消えます）。\n"
                            "いいえ: もう一方の内容を残し、この画面での変更を捨てます。\n"
                            "キャンセル: まだ保存せず、この画面に戻ります。")
        .arg(ExtractTitle(question.FileName), question.Format->Caption(page));
}

QString UnfittingText(const TFrmInfo::TSaveQuestion &question)
{
    return TFrmInfo::ConvertedElsewhereText(question.FileName, *question.Format) + QLatin1Char('\n') +
           QCoreApplication::translate("TFrmInput",
                                       "新しい形式では問 %1 は3択の問題のため、この画面の D を入れられません。\n\n"
                                       "はい: それ以外を問題番号どおりに保存します（これらの問題はファイルのままです）。\n"
                                       "いいえ: まだ保存せず、この画面に戻ります。")
               .arg(QuestionNumbersText(question.Questions));
}

} // namespace

TFrmInfo::TSaved SaveSheetPage(TFrmInfo &info, TPartPage page, bool answers)
{
    using TSaved = TFrmInfo::TSaved;
    using TSaveAnswer = TFrmInfo::TSaveAnswer;
    TSaved saved = info.SavePage(page, answers);
    // An answered save may meet the other conflict: KeepMine can come back Unfitting, and the next
    // save then carries SaveFitting alone.
    for (;;) {
        if (saved == TSaved::Changed) {
            const int answer =
                MessageDlg(ChangedElsewhereText(info.Question(), page), TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNoCancel);
            // Cancel must leave here, since the save below takes whatever is not mrYes as
            // TakeTheirs.
            if (answer != mrYes && answer != mrNo)
                return TSaved::NotSaved;
            saved = info.SavePage(page, answers, answer == mrYes ? TSaveAnswer::KeepMine : TSaveAnswer::TakeTheirs);
        } else if (saved == TSaved::Unfitting) {
            // No goes back unsaved here, whereas in the question above it gives up this sheet's
            // changes.
            if (MessageDlg(UnfittingText(info.Question()), TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo) != mrYes)
                return TSaved::NotSaved;
            saved = info.SavePage(page, answers, TSaveAnswer::SaveFitting);
        } else {
            return saved;
        }
    }
}
