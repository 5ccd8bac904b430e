#include "about/FrmVersion.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/LabelFit.h"
#include "ui_FrmVersion.h"

// Esc must not close the about box; OK and the close box do.
TFrmVersion::TFrmVersion(QWidget *parent) : TForm(parent), ui(std::make_unique<Ui::TFrmVersion>())
{
    ui->setupUi(this);
    PrepareForm(this);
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
