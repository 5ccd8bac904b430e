#include "main/FrmNewReg.h"

#include "model/FrmInfo.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "ui_FrmNewReg.h"

#include <QFile>
#include <QKeyEvent>

TFrmNewReg *FrmNewReg = nullptr;

namespace {
bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// Esc must not close this dialog; BtnCancel and the close box do, handing back FNewFileName as
// it stands.
TFrmNewReg::TFrmNewReg(const QString &fileName, QWidget *parent)
    : TForm(parent, EnterClicksFocused), ui(std::make_unique<Ui::TFrmNewReg>()), FFileName(fileName)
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

    // A failed creation is shown in the general error box where it leaves the handler.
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
    if (!FFileName.isEmpty()) {
        setWindowTitle(QStringLiteral("変更画面"));
        ui->EdtFileName->setText(ExtractTitle(FFileName));
        ui->BtnReg->setText(QStringLiteral("変　更"));
    }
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

void TFrmNewReg::BtnRegClick()
{
    const QString title = ui->EdtFileName->text();
    if (title.isEmpty()) {
        Refuse(QStringLiteral("ファイル名を入力して下さい。"));
        return;
    }

    FNewFileName = ProgramFolder() + title + QStringLiteral(".KVZ");
    // A separator, a control character or a relative folder part would leave the program
    // folder or make a name nobody can type again; such a title never reaches the file system.
    if (!IsPlainTitle(title)) {
        Refuse(QStringLiteral("不正なファイル名です。"));
        return;
    }
    if (FileExists(FNewFileName)) {
        FNewFileName.clear();
        Refuse(QStringLiteral("そのファイルは既に存在します。名前を変更して下さい。"));
        return;
    }

    if (!FFileName.isEmpty()) {
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(FFileName, FNewFileName)) {
            Refuse(QStringLiteral("不正なファイル名です。"));
            return;
        }
        done(QDialog::Accepted);
        return;
    }

    // A failure throws EInOutError on to the general error box; the dialog stays open with
    // the attempted path in FNewFileName.
    TFrmInfo::CreateAnswerFile(FNewFileName);
    done(QDialog::Accepted);
}

void TFrmNewReg::BtnCancelClick()
{
    FNewFileName.clear();
    done(QDialog::Rejected);
}
