/*
 * Holds the file name it is given. Reads answer with the caller's default, Lookup reports no
 * match, and ApplyWrite returns the content as it came.
 */
#include "platform/IniFile.h"

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}
QString TIniFile::ReadString(const QString &, const QString &, const QString &defaultValue) const { return defaultValue; }
void TIniFile::WriteString(const QString &, const QString &, const QString &) {}
QByteArray TIniFile::ApplyWrite(const QByteArray &content, const QByteArray &, const QByteArray &, const QByteArray &) { return content; }
bool TIniFile::Lookup(const QByteArray &, const QByteArray &, const QByteArray &, QByteArray &) { return false; }
