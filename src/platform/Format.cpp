/*
 * Turns numbers and dates into text through Qt's own conversions. RateText builds on
 * FloatToStrFixed with one decimal and divides by graded, which the caller must keep above 0.
 */
#include "platform/Format.h"

QString FormatInt(int, int, long long value) { return QString::number(value); }
QString FloatToStrFixed(double value, int, int digits) { return QString::number(value, 'f', digits); }
QString FormatFloat(int, int digits, double value) { return QString::number(value, 'f', digits); }
QString RateText(int correct, int graded) { return FloatToStrFixed(correct * 100.0 / graded, 11, 1) + QLatin1Char('%'); }
QString FormatDateTime(const QString &, const QDateTime &time) { return time.toString(); }
QChar DateSeparator() { return QLatin1Char('/'); }
QChar TimeSeparator() { return QLatin1Char(':'); }
