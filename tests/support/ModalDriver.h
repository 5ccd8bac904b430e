#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

// Acts on a modal window of type TDialog once its modal loop runs. Whatever the action leaves
// open is closed afterwards (also when it throws), so a faulty window fails the test instead
// of hanging it. `global` is the window's global pointer, checked while the window is shown.
template <typename TDialog>
class TModalDriver : public QObject {
public:
    TModalDriver(TDialog *const &global, std::function<void(TDialog &)> action) : FGlobal(global), FAction(std::move(action))
    {
        QTimer::singleShot(0, this, [this] { Run(); });
    }

    bool Seen = false;
    bool LeftOpen = false;
    bool HeldInGlobal = false;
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
        HeldInGlobal = FGlobal == dialog;
        Caption = dialog->windowTitle();
        const auto closeLeftOver = qScopeGuard([this, dialog] {
            if (dialog->isVisible()) {
                LeftOpen = true;
                dialog->done(QDialog::Rejected);
            }
        });
        FAction(*dialog);
    }

    TDialog *const &FGlobal;
    std::function<void(TDialog &)> FAction;
};
