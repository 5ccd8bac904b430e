#pragma once

// Helpers shared by the windows' tests: answers to message boxes without a window and errors
// routed as the windows route them, on top of ModelSupport.h.

#include "model/FrmInfo.h"
#include "ModelSupport.h"
#include "platform/Application.h"
#include "platform/Controls.h" // FindComponent: how the tests reach a window's controls, by name
#include "platform/Dialogs.h"

#include <QPalette>
#include <QWidget>
#include <utility>

// The colours a control is painted in, as SetBackgroundColor and SetTextColor leave them.
inline QColor BackgroundColor(const QWidget *control)
{
    return control->palette().color(QPalette::Window);
}
inline QColor TextColor(const QWidget *control)
{
    return control->palette().color(QPalette::WindowText);
}

// An answer file's record as the windows make it: it reports through the message boxes.
inline TFrmInfo WindowRecord(const QString &path, const TTestFormat &format = TTestFormat::Classic())
{
    return TFrmInfo(path, format, MessageDlg);
}

// Records every message box and answers it as TReportRecorder does. Installs itself for its
// lifetime.
class TMessageRecorder : public TReportRecorder {
public:
    explicit TMessageRecorder(int defaultYesNoAnswer = mrNo);
    ~TMessageRecorder();
};

// Runs a handler as its connection does (Guarded): an error it raises goes to the general error
// box, which a TMessageRecorder records, and never ends the test executable.
template <typename F> void CallGuarded(F handler)
{
    Guarded(std::move(handler))();
}
