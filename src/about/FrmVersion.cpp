#include "about/FrmVersion.h"

#include "platform/Controls.h"
#include "platform/FormScaling.h"
#include "platform/LabelFit.h"
#include "ui_FrmVersion.h"

#include <QCloseEvent>

TFrmVersion *FrmVersion = nullptr;

namespace {
constexpr int DesignPixelsPerInch = 96;
}

TFrmVersion::TFrmVersion(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmVersion>())
{
    ui->setupUi(this);
    ApplyLayoutProperties(this);
    AdaptToScreenDpi(this, DesignPixelsPerInch);
    // The three texts are sized to their text in the window's font, once that font is set.
    for (QLabel *label : {ui->LblPGName, ui->LblVersion, ui->LblCopyRight})
        AutoSizeLabel(label);

    connect(ui->BtnOK, &QPushButton::clicked, this, &TFrmVersion::BtnOKClick);
    ui->BtnOK->setFocus();
    CentreOnScreen(this);
}

TFrmVersion::~TFrmVersion() = default;

void TFrmVersion::BtnOKClick()
{
    close();
}

void TFrmVersion::reject() {}

void TFrmVersion::closeEvent(QCloseEvent *event)
{
    // QDialog would route the close through reject(), which Esc also reaches.
    done(QDialog::Rejected);
    event->accept();
}
