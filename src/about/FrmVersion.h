#pragma once

// The about box: the program's icon, name, version and copyright line.
//
// Created by the Help menu for each showing and freed when it closes. OK is the only control
// that takes the focus, so Enter presses it; Esc does nothing; the close box closes it.

#include "platform/widgets/Form.h"

#include <memory>

namespace Ui {
class TFrmVersion;
}

class TFrmVersion : public TForm {
    Q_OBJECT
public:
    explicit TFrmVersion(QWidget *parent = nullptr);
    ~TFrmVersion() override;

    void BtnOKClick();

private:
    std::unique_ptr<Ui::TFrmVersion> ui;
};
