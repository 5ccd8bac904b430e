#include "TestSupport.h"

TMessageRecorder::TMessageRecorder(int defaultYesNoAnswer) : TReportRecorder(defaultYesNoAnswer)
{
    SetMessageDlgHandler([this](const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) {
        return Record(text, type, buttons, caption);
    });
}

TMessageRecorder::~TMessageRecorder()
{
    SetMessageDlgHandler(nullptr);
}
