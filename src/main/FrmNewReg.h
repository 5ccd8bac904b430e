#pragma once

// The naming dialog: one edit for the title of an answer file.
//
// The main window opens it with an empty file name to create a new answer file, or with the
// selected file to rename that file; the mode is fixed when the dialog is created. On "登録" the
// dialog hands what the user chose (TNamingChoice) to the function its opener gave it, which
// creates, renames or converts the file and answers through TNamingReply: a refusal keeps the
// dialog open on its edit, a name taken closes it. The resulting path is handed back in
// NewFileName, which the main window reads after exec() has returned; the modal result means
// nothing. The dialog itself writes no file. Esc
// closes nothing and Enter presses no button by itself: Enter in the edit moves the focus to
// the register button, and Enter on a focused button presses it.
//
// The dialog also offers the two splits of questions. A new file follows the one chosen (the
// current split the first time, then whatever the user chose last). In rename mode the choice
// starts at the file's own split; choosing the other converts the file (with or without a new
// title), unless that would lose a choice, which is refused naming the questions.

#include "model/TestFormat.h"
#include "platform/widgets/Form.h"

#include <functional>
#include <memory>
#include <QString>

namespace Ui {
class TFrmNewReg;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the user chose: the title typed (never empty) and the split, for a new file or for the
// file being renamed (then also its own split; another one chosen means converting it).
struct TNamingChoice {
    QString FileName; // the file to rename; empty for a new one
    const TTestFormat *FileFormat = &TTestFormat::Classic();
    QString Title;
    const TTestFormat *Format = &TTestFormat::Current();

    bool Converts() const { return !FileName.isEmpty() && *Format != *FileFormat; }
};

// How the function acting on the choice answers the dialog, in the order it acts.
class TNamingReply {
public:
    virtual ~TNamingReply() = default;
    // The path the dialog hands back if it closes or an error ends the attempt; empty: none.
    virtual void SetNewFileName(const QString &path) = 0;
    // Tells the user why nothing was done; the dialog stays open, on its edit.
    virtual void Refuse(const QString &warning) = 0;
    // The choice was carried out: the dialog closes with the path it holds.
    virtual void Close() = 0;
};

// Creates, renames or converts as chosen. An error it throws goes to the general error box;
// the dialog then stays open unless Close came first.
using TNamingAction = std::function<void(const TNamingChoice &choice, TNamingReply &reply)>;

class TFrmNewReg : public TForm, private TNamingReply {
    Q_OBJECT
public:
    // fileName: the answer file to rename; empty for a new one. action: what "登録" does.
    TFrmNewReg(const QString &fileName, TNamingAction action, QWidget *parent = nullptr);
    ~TFrmNewReg() override;

    // The answer file created, or the path the selected file was moved to; empty when
    // neither happened. After a refused rename or a failed creation: the path attempted.
    const QString &NewFileName() const { return FNewFileName; }

    // Handlers, public so that tests can drive them as the toolkit would.
    // True when the key was used (Enter), so that the edit does not see it.
    bool EdtFileNameKeyDown(int key);
    void BtnRegClick();
    void BtnCancelClick();

    // A title that could name something other than one file of the program folder.
    static bool IsPlainTitle(const QString &title);

    // The split chosen in the dialog.
    const TTestFormat &ChosenFormat() const;
    // What a new file follows unless the user chooses otherwise: the last split chosen for a
    // new file, the current one at first.
    static const TTestFormat &RememberedFormat();
    // Remembers the split of a file just created.
    static void RememberFormat(const TTestFormat &format);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *EdtFileName() const;
    QPushButton *BtnReg() const;
    QPushButton *BtnCancel() const;
    QRadioButton *RbtFormatCurrent() const;
    QRadioButton *RbtFormatClassic() const;

    void FormCreate();
    void SetNewFileName(const QString &path) override;
    void Refuse(const QString &warning) override;
    void Close() override;

    std::unique_ptr<Ui::TFrmNewReg> ui;
    TNamingAction FAction;
    QString FNewFileName;
    // The file being renamed; empty in new mode.
    QString FFileName;
    // The split the file follows (rename mode); the remembered one in new mode.
    const TTestFormat *FFormat = &TTestFormat::Current();
};
