#pragma once

// The number and date formatting of the original toolkit, which C's printf does not match.
// Free of widgets.

#include <QDateTime>
#include <QString>

// Format("%*.*d", width, precision, value): at least `precision` digits (zero-padded),
// right-justified in `width` characters. Unlike printf, a zero with precision 0 prints "0".
QString FormatInt(int width, int precision, long long value);

// FloatToStrF(value, ffFixed, precision, digits): the value rounded to `precision`
// significant digits, then to `digits` decimals, halves away from zero each time;
// no thousands separator. FloatToStrFixed(6.25, 11, 1) gives "6.3".
QString FloatToStrFixed(double value, int precision, int digits);

// Format("%*.*f", width, digits, value): FloatToStrFixed with the full precision of a
// double, right-justified in `width` characters.
QString FormatFloat(int width, int digits, double value);

// The rate text of the results and the sheet's tally: correct ÷ graded × 100 with one
// decimal, followed by "%" (1 of 16 gives "6.3%"). graded must be above 0.
QString RateText(int correct, int graded);

// FormatDateTime with the patterns the program uses: yyyy, yy, mm, m, dd, d, hh, h, nn, n,
// ss, s ("mm" right after an hour means minutes), "/" and ":" as the date and time
// separators, text in double or single quotes verbatim, anything else as it stands.
QString FormatDateTime(const QString &pattern, const QDateTime &time);

// The user's date and time separators (one character each).
QChar DateSeparator();
QChar TimeSeparator();
