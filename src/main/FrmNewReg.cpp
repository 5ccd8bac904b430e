#include "main/FrmNewReg.h"

#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "ui_FrmNewReg.h"

#include <cerrno>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QRadioButton>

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
    return format.Name() + QStringLiteral("（") + counts.join(QLatin1Char('/')) + QStringLiteral("問）") +
           (format == TTestFormat::Current() ? QStringLiteral("(&N)") : QStringLiteral("(&O)"));
}

QString LostChoicesText(const TTestFormat &target, const QList<int> &numbers)
{
    return QStringLiteral("%1に変換すると、次の問題の選択肢 D が失われるため変換できません"
                          "（その問題は A〜C の3択になります）。\n問題番号: %2\nファイルは変更していません。")
        .arg(target.Name(), QuestionNumbersText(numbers));
}
QString UnconfirmedRenameText(const QString &from, const QString &to, bool converting)
{
    // Whole sentences, so that a translation may order them as its language needs.
    return (converting
                ? QCoreApplication::translate(
                      "TFrmNewReg", "「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。"
                                    "電源が切れると、元の名前に戻っていることがあります。\n"
                                    "形式は変換していません。")
                : QCoreApplication::translate(
                      "TFrmNewReg", "「%1」の名前を「%2」に変更しましたが、ディスクに書き込まれたことを確認できませんでした。"
                                    "電源が切れると、元の名前に戻っていることがあります。"))
        .arg(ExtractTitle(from), ExtractTitle(to));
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
    // A screen reader names the edit by its caption, without the caption's brackets.
    ui->LblUpDate->setBuddy(ui->EdtFileName);
    ui->EdtFileName->setAccessibleName(ui->LblUpDate->text().remove(QStringLiteral("【")).remove(QStringLiteral("】")));
    // Chosen with the mouse or with Alt+N / Alt+O: Tab keeps going round the edit and the two
    // buttons, as it always has.
    for (QRadioButton *choice : {ui->RbtFormatCurrent, ui->RbtFormatClassic})
        choice->setFocusPolicy(Qt::ClickFocus);
    ui->RbtFormatCurrent->setText(FormatChoiceText(TTestFormat::Current()));
    ui->RbtFormatCurrent->setToolTip(TTestFormat::Current().SplitNote());
    ui->RbtFormatClassic->setText(FormatChoiceText(TTestFormat::Classic()));
    ui->RbtFormatClassic->setToolTip(TTestFormat::Classic().SplitNote());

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
    FFormat = &RememberedFormat();
    if (!FFileName.isEmpty()) {
        setWindowTitle(QStringLiteral("変更画面"));
        ui->EdtFileName->setText(ExtractTitle(FFileName));
        ui->BtnReg->setText(QStringLiteral("変　更"));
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

bool TFrmNewReg::CanConvert(const QString &path)
{
    TFrmInfo info(path, TTestFormat::Classic(), MessageDlg);
    if (!info.CheckFormat() || !info.Load())
        return false;
    const QList<int> lost = info.ConversionLosses(ChosenFormat());
    if (lost.isEmpty())
        return true;
    Refuse(LostChoicesText(ChosenFormat(), lost));
    return false;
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

    const bool convert = !FFileName.isEmpty() && ChosenFormat() != *FFormat;
    // Only the split changes: the file keeps its name.
    if (convert && title == ExtractTitle(FFileName)) {
        if (!CanConvert(FFileName))
            return;
        FNewFileName = FFileName;
        TFrmInfo(FFileName, *FFormat, MessageDlg).ConvertTo(ChosenFormat());
        done(QDialog::Accepted);
        return;
    }

    FNewFileName = ProgramFolder() + title + QStringLiteral(".KVZ");
    // A separator, a control character or a relative folder part would leave the program
    // folder or make a name nobody can type again; such a title never reaches the file system.
    if (!IsPlainTitle(title)) {
        Refuse(QStringLiteral("不正なファイル名です。"));
        return;
    }
    // Counted as the file system counts: in bytes of the encoded name, extension included.
    const int nameBytes = int(QFile::encodeName(title + QStringLiteral(".KVZ")).size());
    const int longest = LongestFileName(ProgramFolder());
    if (nameBytes > longest) {
        Refuse(QStringLiteral("タイトルが長すぎます。ファイル名（.KVZ を含む）は %1 バイトまでですが、"
                              "このタイトルでは %2 バイトになります。")
                   .arg(longest)
                   .arg(nameBytes));
        return;
    }
    if (FileExists(FNewFileName)) {
        FNewFileName.clear();
        Refuse(QStringLiteral("そのファイルは既に存在します。名前を変更して下さい。"));
        return;
    }

    if (!FFileName.isEmpty()) {
        // A conversion that would lose a choice is refused before anything changes.
        if (convert && !CanConvert(FFileName)) {
            FNewFileName.clear();
            return;
        }
        // Never replaces a file, also one another copy of the program created meanwhile, and
        // never between another copy's read of the file and its replacement (the rename takes
        // the folder's lock, and lets it go before any box).
        const TFileChange renamed = RenameWithoutReplacing(FFileName, FNewFileName);
        if (renamed == TFileChange::Refused) {
            if (errno == EEXIST) {
                FNewFileName.clear();
                Refuse(QStringLiteral("そのファイルは既に存在します。名前を変更して下さい。"));
            } else {
                Refuse(QStringLiteral("不正なファイル名です。"));
            }
            return;
        }
        // The file has its new name now, whatever follows: the dialog hands it back.
        done(QDialog::Accepted);
        if (renamed == TFileChange::Unconfirmed) {
            // A disk that could not keep the rename would not keep a conversion either.
            MessageDlg(UnconfirmedRenameText(FFileName, FNewFileName, convert), TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
            return;
        }
        // A failed conversion leaves the renamed file as it was and goes to the general error box.
        if (convert)
            TFrmInfo(FNewFileName, *FFormat, MessageDlg).ConvertTo(ChosenFormat());
        return;
    }

    // A failure throws EInOutError on to the general error box; the dialog stays open with
    // the attempted path in FNewFileName.
    try {
        TFrmInfo::CreateAnswerFile(FNewFileName, ChosenFormat());
    } catch (const EFileExists &) {
        // Created by another copy of the program since the check above: it stays as it is.
        FNewFileName.clear();
        Refuse(QStringLiteral("そのファイルは既に存在します。名前を変更して下さい。"));
        return;
    }
    WriteSetting(NewFileFormatSetting,
                 ChosenFormat() == TTestFormat::Classic() ? QStringLiteral("classic") : ChosenFormat().FileKey());
    done(QDialog::Accepted);
}

void TFrmNewReg::BtnCancelClick()
{
    FNewFileName.clear();
    done(QDialog::Rejected);
}
