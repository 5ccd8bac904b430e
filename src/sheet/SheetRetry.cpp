// The answer sheet in retry mode: which questions of the page take a mark, which pages the
// navigation goes to, and the note that tells the user what the sheet is doing.

#include "sheet/FrmInput.h"

#include <QLabel>

bool TFrmInput::Retried(int position) const
{
    return FInfo.Retry() && position >= 1 && position <= FQuestionCount &&
           FInfo.Retry()->Includes(FInfo.Format().QuestionOffset(FCurrentPart) + position);
}

TPartPage TFrmInput::RetryPage(int step) const
{
    if (!FInfo.Retry())
        return 0;
    for (int page = FCurrentPart + step; page >= FirstPage && page <= LastPage; page += step)
        if (FInfo.Retry()->OnPage(FInfo.Format(), static_cast<TPartPage>(page)))
            return static_cast<TPartPage>(page);
    return 0;
}

int TFrmInput::FirstRetryOpen() const
{
    int first = 0;
    for (int position = 1; position <= FQuestionCount; ++position) {
        if (!Retried(position))
            continue;
        if (FPage.Response(position) == QLatin1Char('0'))
            return position;
        if (first == 0)
            first = position;
    }
    return first == 0 ? 1 : first;
}

void TFrmInput::ShowRetryNote()
{
    int retried = 0;
    int answered = 0;
    for (int position = 1; position <= FQuestionCount; ++position) {
        if (!Retried(position))
            continue;
        ++retried;
        if (FPage.Response(position) != QLatin1Char('0'))
            ++answered;
    }
    FRetryNote->setText(tr("解き直し中：このPART %1/%2 問回答").arg(answered).arg(retried));
    FRetryNote->setToolTip(tr("解き直しの問題だけに回答できます。最初の回答は表示しません。"));
}
