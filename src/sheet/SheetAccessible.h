#pragma once

// What assistive technology sees of the answer sheet. Qt shows the sheet's labels as static
// text; here the question under the cursor becomes the accessible focus, named by its number,
// its marked choice, its flag and its grade ("問35 回答 D 正解 B ×"), and each choice cell is
// a radio button with a press action and a checked state: the response while answering, the
// key while scoring.

class QObject;
class QWidget;

// Registers the sheet's accessible interfaces with Qt; once per process, safe to call again.
void InstallSheetAccessibility();

// Tells assistive technology that the question under the cursor is the focus, with its
// current name.
void NotifyQuestionFocus(QWidget *number);
// Tells it that a question's name or a choice cell's checked state changed.
void NotifyQuestionChanged(QWidget *number);
void NotifyChoiceChecked(QWidget *cell);
