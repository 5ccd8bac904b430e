#pragma once

#include <exception>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <utility>

// The application object. An error that escapes an event handler is shown in the general
// error box and the program carries on with the window that was open.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows an escaped error as the toolkit's general error box did.
void ShowException(const std::exception &error);

// Wraps an event handler so that an error it raises is shown in the general error box right
// where it leaves the handler: it never unwinds through Qt's own event delivery, which is not
// written for exceptions. Use it for every connection whose handler can fail.
template <typename F> auto Guarded(F handler)
{
    return [handler]() {
        try {
            handler();
        } catch (const std::exception &error) {
            ShowException(error);
        }
    };
}

// The system colours the layouts were drawn with (light faces, black text, blue selection),
// whatever the desktop's colour scheme: every window and standard dialog uses it.
QPalette ClassicPalette();

// Must run before the application object: keeps the screen's pixel width and DPI as they are,
// and lets a write over the file-size limit fail instead of killing the program.
void PrepareEnvironment();

// The program's icon (the installed icon's pixels), for its windows.
QImage ProgramIcon();

// Title, palette, Japanese translations of Qt's own texts, font substitutions, resources. Call once,
// right after the application object exists and before any window.
void InitializeApplication();
