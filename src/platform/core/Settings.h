#pragma once

// The user's preferences, kept where the desktop keeps them ($XDG_CONFIG_HOME/kvizo-practice/,
// that is ~/.config/kvizo-practice/kvizo-practice.conf). Nothing of an answer file is kept here.

#include <QString>
#include <QVariant>

QVariant ReadSetting(const QString &key, const QVariant &defaultValue = QVariant());
void WriteSetting(const QString &key, const QVariant &value);

// Lets tests keep their preferences in a file of their own; empty restores the user's.
void SetSettingsFile(const QString &fileName);
QString SettingsFile();
