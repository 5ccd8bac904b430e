#pragma once

// The naming dialog: one edit for the title of an answer file.
//
// The main window opens it with an empty file name to create a new answer file, or with the
// selected file to rename that file; the mode is fixed when the dialog is created. The dialog
// does the creation or the rename itself and hands the resulting path back in FNewFileName,
// which the main window reads after exec() has returned; the modal result means nothing. Esc
// closes nothing and Enter presses no button by itself: Enter in the edit moves the focus to
// the register button, and Enter on a focused button presses it.
//
// The dialog also offers the two splits of questions. A new file follows the one chosen (the
// current split the first time, then whatever the user chose last). In rename mode the choice
// starts at the file's own split; choosing the other converts the file (with or without a new
// title), unless that would lose a choice, which is refused naming the questions.

#include "model/TestFormat.h"
#include "platform/widgets/Form.h"

#include <memory>
#include <QString>

namespace Ui {
class TFrmNewReg;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrmNewReg : public TForm {
    Q_OBJECT
public:
    // fileName: the answer file to rename; empty for a new one.
    explicit TFrmNewReg(const QString &fileName, QWidget *parent = nullptr);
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *EdtFileName() const;
    QPushButton *BtnReg() const;
    QPushButton *BtnCancel() const;
    QRadioButton *RbtFormatCurrent() const;
    QRadioButton *RbtFormatClassic() const;

    void FormCreate();
    void Refuse(const QString &warning);
    // Converts the file at path to the chosen split; false (after telling the user) when that
    // would lose a choice. Nothing is written then.
    bool CanConvert(const QString &path);

    std::unique_ptr<Ui::TFrmNewReg> ui;
    QString FNewFileName;
    // The file being renamed; empty in new mode.
    QString FFileName;
    // The split the file follows (rename mode); the remembered one in new mode.
    const TTestFormat *FFormat = &TTestFormat::Current();
};
