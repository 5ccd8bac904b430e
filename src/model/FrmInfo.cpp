#include "model/FrmInfo.h"

#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

TFrmInfo *FrmInfo = nullptr;

namespace {
std::function<QString()> &FileNameSource()
{
    static std::function<QString()> source;
    return source;
}
} // namespace

void SetAnswerFileSource(std::function<QString()> source)
{
    FileNameSource() = std::move(source);
}

QString SelectedAnswerFile()
{
    return FileNameSource() ? FileNameSource()() : QString();
}

namespace {
const QString SettingSection = QStringLiteral("SETTING");

bool AnswerFileExists(const QString &path)
{
    if (FileExists(path))
        return true;
    MessageDlg(QStringLiteral("情報ﾌｧｲﾙが存在しません。"), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    return false;
}
} // namespace

QString TFrmInfo::KeyName(TInfoKind kind, TPartPage page)
{
    static const char *const prefixes[] = {"Answer", "Correct", "Check"};
    return QLatin1String(prefixes[kind]) + QString::number(page);
}

QString &TFrmInfo::Item(TInfoKind kind, TPartPage page)
{
    switch (kind) {
    case ikCorrect:
        return FCorrect[page];
    case ikCheck:
        return FCheck[page];
    case ikAnswer:
        break;
    }
    return FAnswer[page];
}

bool TFrmInfo::LoadItem(TInfoKind kind, TPartPage page)
{
    const QString path = SelectedAnswerFile();
    if (!AnswerFileExists(path))
        return false;
    const TIniFile ini(path);
    Item(kind, page) = ini.ReadString(SettingSection, KeyName(kind, page), QString());
    return true;
}

bool TFrmInfo::SaveItem(TInfoKind kind, TPartPage page)
{
    const QString path = SelectedAnswerFile();
    if (!AnswerFileExists(path))
        return false;
    TIniFile ini(path);
    ini.WriteString(SettingSection, KeyName(kind, page), Item(kind, page));
    return true;
}

QByteArray TFrmInfo::AnswerFileTemplate()
{
    QByteArray bytes = "[SETTING]\r\n";
    for (int page = 1; page <= 7; ++page)
        for (const char *prefix : {"Answer", "Correct", "Check"})
            bytes += prefix + QByteArray::number(page) + "=\r\n";
    return bytes;
}

void TFrmInfo::CreateAnswerFile(const QString &path)
{
    // Written whole or not at all, so a failed creation never leaves an empty or half template.
    ReplaceFileContents(path, AnswerFileTemplate());
}
