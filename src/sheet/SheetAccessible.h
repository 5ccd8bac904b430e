#pragma once

// What assistive technology sees of the answer sheet. Qt shows the sheet's labels as static
// text; here the question under the cursor becomes the accessible focus, named by its number,
// its marked choice, its flag and its grade ("問35 回答 D 正解 B ×"), and each choice cell is
// a radio button with a press action and a checked state: the response while answering, the
// key while scoring.

#include <QString>

class QObject;
class QWidget;

// What assistive technology reads of a sheet and does on it, by position on the page (from 1)
// and choice (1 to 4). The answer sheet is one; this unit knows it only by this face.
class TAccessibleSheet {
public:
    virtual ~TAccessibleSheet() = default;
    virtual bool IsAnswerMode() const = 0;
    virtual int CursorPosition() const = 0;
    virtual void MoveCursor(int position) = 0;
    virtual bool CursorHasAccessibleFocus() const = 0;
    virtual QWidget *CursorNumberLabel() const = 0;
    virtual bool IsQuestionShown(int position) const = 0;
    virtual QString QuestionStatus(int position) const = 0;
    virtual QString ChoiceName(int position, int choice) const = 0;
    virtual bool ChoiceChecked(int position, int choice) const = 0;
    virtual void PressChoice(int position, int choice) = 0;
    virtual void PressQuestion(int position) = 0;
};

// Registers the sheet's accessible interfaces with Qt; once per process, safe to call again.
void InstallSheetAccessibility();

// Tells assistive technology that the question under the cursor is the focus, with its
// current name.
void NotifyQuestionFocus(QWidget *number);
// Tells it that a question's name or a choice cell's checked state changed.
void NotifyQuestionChanged(QWidget *number);
void NotifyChoiceChecked(QWidget *cell);
