#include "main/FrmMain.h"

void TFrmMain::BtnNewRegisterClick(QObject *) {}
void TFrmMain::BtnDeleteClick() {}
void TFrmMain::BtnFolderClick() {}
void TFrmMain::MnuOnLineHelpClick() {}
void TFrmMain::MnuVersionClick() {}
