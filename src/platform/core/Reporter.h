#pragma once

// How code below the windows tells the user something: the message box's text, kind and buttons,
// answered with the button pressed. The windows hand down the one that shows message boxes
// (MessageDlg in platform/widgets/Dialogs.h); a test of the model hands one that records.

#include <functional>
#include <QString>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
// Yes/No/Cancel: Esc and the close box answer Cancel, so that closing a question that offers
// to discard something never discards it.
enum class TMsgDlgButtons { mbOK, mbYesNo, mbYesNoCancel };

// The toolkit's modal results; mrNone is a box closed without an answer.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

using TReporter = std::function<int(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)>;
