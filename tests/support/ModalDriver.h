#pragma once

#include <functional>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

// The application's windows of that class, shown or hidden, found as a user's tools find them:
// among its top-level windows. Empty once every such window has been freed.
template <typename TWindow> QList<TWindow *> WindowsOf()
{
    QList<TWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TWindow *>(widget))
            windows << window;
    return windows;
}

// The shown window of that class; null when none is shown.
template <typename TWindow> TWindow *ShownWindow()
{
    for (TWindow *window : WindowsOf<TWindow>())
        if (window->isVisible())
            return window;
    return nullptr;
}

// Acts on a modal window of type TDialog once its modal loop runs: the application's active
// modal window, as a user's tools see it. Whatever the action leaves open is closed afterwards
// (also when it throws), so a faulty window fails the test instead of hanging it.
template <typename TDialog> class TModalDriver : public QObject {
public:
    explicit TModalDriver(std::function<void(TDialog &)> action) : FAction(std::move(action))
    {
        QTimer::singleShot(0, this, [this] { Run(); });
    }

    bool Seen = false;
    bool LeftOpen = false;
    // The window was the application's only window of its class while it was shown.
    bool OnlyOfItsClass = false;
    QString Caption;
    QPointer<TDialog> Dialog;

private:
    void Run()
    {
        auto *dialog = qobject_cast<TDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        Seen = true;
        Dialog = dialog;
        OnlyOfItsClass = WindowsOf<TDialog>() == QList<TDialog *>{dialog};
        Caption = dialog->windowTitle();
        const auto closeLeftOver = qScopeGuard([this, dialog] {
            if (dialog->isVisible()) {
                LeftOpen = true;
                dialog->done(QDialog::Rejected);
            }
        });
        FAction(*dialog);
    }

    std::function<void(TDialog &)> FAction;
};
