#include "platform/widgets/Form.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/ScreenInfo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {
// Layouts without the property were drawn at the toolkit's usual 96 pixels per inch.
constexpr int DefaultDesignPixelsPerInch = 96;
} // namespace

int DesignPixelsPerInch(const QWidget *form)
{
    const QVariant value = form->property("designPpi");
    return value.isValid() ? value.toInt() : DefaultDesignPixelsPerInch;
}

void PrepareForm(QWidget *form)
{
    ApplyLayoutProperties(form);
    AdaptToScreenDpi(form, DesignPixelsPerInch(form));
}

QFont PreparedFont(const QWidget *form)
{
    // As ScaleBy scales a window's font: only one sized in pixels.
    QFont font = LayoutFont(form);
    const int designPpi = DesignPixelsPerInch(form);
    const int ppi = ScreenPixelsPerInch();
    if (font.pixelSize() > 0 && ppi != designPpi && designPpi != 0)
        font.setPixelSize(qMax(1, MulDiv(font.pixelSize(), ppi, designPpi)));
    return font;
}

TForm::TForm(QWidget *parent, int keys) : QDialog(parent), FKeys(keys) {}

void TForm::reject()
{
    if (FKeys & EscCloses)
        QDialog::reject();
}

void TForm::closeEvent(QCloseEvent *event)
{
    // QDialog would route the close box through reject(), which Esc also reaches; the close box
    // ends the modal loop whatever Esc does.
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    done(QDialog::Rejected);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((FKeys & EnterClicksFocused) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The original toolkit's buttons took Enter when focused; a Qt button without
        // auto-default hands it on to the form instead.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
