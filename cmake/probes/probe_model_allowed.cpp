// A source of the model may include the model and the platform's core.
#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"

int ProbeModelAllowed()
{
    return TTestFormat::Classic().MaxQuestionsPerPage() + LongestFileName(QString());
}
