#pragma once

#include <QApplication>

// "KVIZO PRACTICE Ⅱ": the task-bar text and the caption of the general error box.
QString ApplicationTitle();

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

// Must run before the application object: keeps the screen's pixel width and DPI as they are.
void PrepareEnvironment();

// Title, Japanese translations of Qt's own texts, font substitutions, resources. Call once,
// right after the application object exists and before any window.
void InitializeApplication();
