/*
 * Keeps preferences in a QSettings opened afresh for each read or write, so a changed override
 * applies from the next call. The temporary object is destroyed at the end of the statement, which
 * writes pending changes out.
 */
#include "platform/core/Settings.h"

#include "platform/core/Paths.h"

#include <memory>
#include <QSettings>

namespace {
QString &SettingsFileOverride()
{
    static QString fileName;
    return fileName;
}

std::unique_ptr<QSettings> OpenSettings()
{
    if (!SettingsFileOverride().isEmpty())
        return std::make_unique<QSettings>(SettingsFileOverride(), QSettings::IniFormat);
    // The name serves as both organisation and application, hence folder and file share it.
    const QString name = QLatin1String(ProgramDataName);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name, name);
}
} // namespace

QVariant ReadSetting(const QString &key, const QVariant &defaultValue)
{
    return OpenSettings()->value(key, defaultValue);
}

void WriteSetting(const QString &key, const QVariant &value)
{
    // A preference that cannot be kept is no reason to stop the user's command.
    OpenSettings()->setValue(key, value);
}

void SetSettingsFile(const QString &fileName)
{
    SettingsFileOverride() = fileName;
}

QString SettingsFile()
{
    return SettingsFileOverride();
}
