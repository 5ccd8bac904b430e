#include "main/FrmNewReg.h"

#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "ui_FrmNewReg.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <utility>

namespace {
const QString NewFileFormatSetting = QStringLiteral("NewFile/Format");

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// "2016年5月以降の形式（6/25/39/30/30/16/54問）".
QString FormatChoiceText(const TTestFormat &format)
{
    QStringList counts;
    for (int part = 1; part <= PartCount; ++part)
        counts << QString::number(format.PartQuestionCount(part));
    return (format == TTestFormat::Current() ? QCoreApplication::translate("TFrmNewReg", "%1（%2問）(&N)")
                                             : QCoreApplication::translate("TFrmNewReg", "%1（%2問）(&O)"))
        .arg(format.Name(), counts.join(QLatin1Char('/')));
}
} // namespace

// Esc must not close this dialog; BtnCancel and the close box do, handing back FNewFileName as
// it stands.
TFrmNewReg::TFrmNewReg(const QString &fileName, TNamingAction action, QWidget *parent)
    : TForm(parent, EnterClicksFocused), ui(std::make_unique<Ui::TFrmNewReg>()), FAction(std::move(action)), FFileName(fileName)
{
    ui->setupUi(this);
    PrepareForm(this);

    // Japanese titles are typed through the input method; Qt has no way to ask it for
    // Hiragana mode, so it is only switched on for the edit.
    ui->EdtFileName->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Neither button may become the dialog's default: Enter presses the focused one only.
    for (QPushButton *button : {ui->BtnReg, ui->BtnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ui->EdtFileName->installEventFilter(this);
    // A screen reader names the edit by its caption, without the caption's brackets.
    ui->LblUpDate->setBuddy(ui->EdtFileName);
    ui->EdtFileName->setAccessibleName(tr("ファイル名"));
    // Chosen with the mouse or with Alt+N / Alt+O: Tab keeps going round the edit and the two
    // buttons, as it always has.
    for (QRadioButton *choice : {ui->RbtFormatCurrent, ui->RbtFormatClassic})
        choice->setFocusPolicy(Qt::ClickFocus);
    ui->RbtFormatCurrent->setText(FormatChoiceText(TTestFormat::Current()));
    ui->RbtFormatCurrent->setToolTip(TTestFormat::Current().SplitNote());
    ui->RbtFormatClassic->setText(FormatChoiceText(TTestFormat::Classic()));
    ui->RbtFormatClassic->setToolTip(TTestFormat::Classic().SplitNote());

    // A failed creation, rename or conversion is shown in the general error box where it leaves
    // the handler.
    connect(ui->BtnReg, &QPushButton::clicked, this, Guarded([this] { BtnRegClick(); }));
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TFrmNewReg::BtnCancelClick);

    FormCreate();
    ui->EdtFileName->setFocus();
    CentreOnScreen(this);
}

TFrmNewReg::~TFrmNewReg() = default;

void TFrmNewReg::FormCreate()
{
    FNewFileName.clear();
    FFormat = &RememberedFormat();
    if (!FFileName.isEmpty()) {
        setWindowTitle(tr("変更画面"));
        ui->EdtFileName->setText(ExtractTitle(FFileName));
        ui->BtnReg->setText(tr("変　更"));
        // The main window opens no file of an unknown split; a file gone since keeps the default.
        TFrmInfo info(FFileName, TTestFormat::Classic(), MessageDlg);
        FFormat = info.CheckFormat() ? &info.Format() : &TTestFormat::Classic();
    }
    (*FFormat == TTestFormat::Current() ? ui->RbtFormatCurrent : ui->RbtFormatClassic)->setChecked(true);
}

const TTestFormat &TFrmNewReg::RememberedFormat()
{
    const QString key = ReadSetting(NewFileFormatSetting, TTestFormat::Current().FileKey()).toString();
    return key == TTestFormat::Classic().FileKey() || key == QLatin1String("classic") ? TTestFormat::Classic()
                                                                                      : TTestFormat::Current();
}

void TFrmNewReg::RememberFormat(const TTestFormat &format)
{
    WriteSetting(NewFileFormatSetting, format == TTestFormat::Classic() ? QStringLiteral("classic") : format.FileKey());
}

const TTestFormat &TFrmNewReg::ChosenFormat() const
{
    return ui->RbtFormatClassic->isChecked() ? TTestFormat::Classic() : TTestFormat::Current();
}

QRadioButton *TFrmNewReg::RbtFormatCurrent() const
{
    return ui->RbtFormatCurrent;
}

QRadioButton *TFrmNewReg::RbtFormatClassic() const
{
    return ui->RbtFormatClassic;
}

QLineEdit *TFrmNewReg::EdtFileName() const
{
    return ui->EdtFileName;
}

QPushButton *TFrmNewReg::BtnReg() const
{
    return ui->BtnReg;
}

QPushButton *TFrmNewReg::BtnCancel() const
{
    return ui->BtnCancel;
}

bool TFrmNewReg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == ui->EdtFileName)
        return EdtFileNameKeyDown(static_cast<QKeyEvent *>(event)->key());
    return TForm::eventFilter(watched, event);
}

bool TFrmNewReg::EdtFileNameKeyDown(int key)
{
    if (!IsEnterKey(key))
        return false;
    ui->BtnReg->setFocus();
    return true;
}

bool TFrmNewReg::IsPlainTitle(const QString &title)
{
    if (title == QLatin1String(".") || title == QLatin1String(".."))
        return false;
    for (const QChar c : title) {
        const char16_t code = c.unicode();
        if (code < 0x20 || code == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

void TFrmNewReg::Refuse(const QString &warning)
{
    MessageDlg(warning, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
    ui->EdtFileName->setFocus();
}

void TFrmNewReg::SetNewFileName(const QString &path)
{
    FNewFileName = path;
}

void TFrmNewReg::Close()
{
    done(QDialog::Accepted);
}

void TFrmNewReg::BtnRegClick()
{
    const QString title = ui->EdtFileName->text();
    if (title.isEmpty()) {
        Refuse(tr("ファイル名を入力して下さい。"));
        return;
    }
    if (FAction)
        FAction({FFileName, FFormat, title, &ChosenFormat()}, *this);
}

void TFrmNewReg::BtnCancelClick()
{
    FNewFileName.clear();
    done(QDialog::Rejected);
}
