#pragma once

// The form every window of the program is made from, as the original toolkit had one form
// class: its layout's set-up, its keys and its close box in one place.
//
// Set-up order, kept here only (PrepareForm): the layout's own properties ("fontPx", colours),
// then the adaptation from the resolution the layout was drawn at (the .ui's "designPpi") to
// the screen's. Fitting to the screen width (FitFormToScreen) comes last, after the form's own
// creation has placed what it adds to the layout.

#include "platform/widgets/FormScaling.h"

#include <QDialog>
#include <QFont>

class QWidget;

// The resolution a stored layout was drawn at: its top-level widget's "designPpi" property.
int DesignPixelsPerInch(const QWidget *form);

// Layout properties, then the adaptation to the screen's resolution. Right after setupUi().
void PrepareForm(QWidget *form);
// The font PrepareForm gives the window itself, known as soon as its layout has set its own
// properties, before any control exists.
QFont PreparedFont(const QWidget *form);

class TForm : public QDialog {
    Q_OBJECT
public:
    // What the keys of a form do beyond its controls' own handling.
    enum TKeys {
        EscIgnored = 0,         // Esc closes nothing; the close box and the form's buttons do
        EscCloses = 1,          // Esc acts as the form's cancel: the modal loop ends
        EnterClicksFocused = 2, // Enter presses the focused button, and nothing else
    };

    explicit TForm(QWidget *parent = nullptr, int keys = EscIgnored);

    void reject() override;

protected:
    // The form's close query: false keeps it open. Runs for the close box and close().
    virtual bool CloseQuery() { return true; }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int FKeys;
};
