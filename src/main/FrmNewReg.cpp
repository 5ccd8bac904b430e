#include "main/FrmNewReg.h"

#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FormScaling.h"
#include "platform/Paths.h"
#include "ui_FrmNewReg.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>

TFrmNewReg *FrmNewReg = nullptr;

namespace {
constexpr int DesignPixelsPerInch = 96;

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString MainFileName()
{
    return FrmMain ? FrmMain->FFileName : QString();
}
} // namespace

TFrmNewReg::TFrmNewReg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmNewReg>())
{
    ui->setupUi(this);
    ApplyLayoutProperties(this);
    AdaptToScreenDpi(this, DesignPixelsPerInch);

    // Japanese titles are typed through the input method; Qt has no way to ask it for
    // Hiragana mode, so it is only switched on for the edit.
    ui->EdtFileName->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Neither button may become the dialog's default: Enter is handled in eventFilter.
    for (QPushButton *button : {ui->BtnReg, ui->BtnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(this);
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
    const QString current = MainFileName();
    if (!current.isEmpty()) {
        setWindowTitle(QStringLiteral("変更画面"));
        ui->EdtFileName->setText(ExtractTitle(current));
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
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ui->EdtFileName)
            return EdtFileNameKeyDown(key);
        // A focused button is pressed by Enter, as the original toolkit's buttons were; with
        // auto-default off Qt would not do it.
        if (IsEnterKey(key) && (watched == ui->BtnReg || watched == ui->BtnCancel)) {
            static_cast<QPushButton *>(watched)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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

    const QString current = MainFileName();
    if (!current.isEmpty()) {
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(current, FNewFileName)) {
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

void TFrmNewReg::reject() {}

void TFrmNewReg::closeEvent(QCloseEvent *event)
{
    // QDialog would route the close box through reject(), which does nothing here. The close
    // box hands back FNewFileName as it stands.
    done(QDialog::Rejected);
    event->accept();
}
