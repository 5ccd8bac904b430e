#pragma once

// The number and date formatting of the original toolkit, which C's printf does not match.
// Free of widgets.

#include <QDateTime>
#include <QString>

// Format("%*.*d", width, precision, value): at least `precision` digits (zero-padded, the
// minus sign before them), right-justified in `width` characters; a narrower width never cuts.
// Unlike printf, a zero with precision 0 prints "0". FormatInt(3, 0, 1) gives "  1".
QString FormatInt(int width, int precision, long long value);

// FloatToStrF(value, ffFixed, precision, digits): the exact value of the double rounded to
// `precision` significant digits (1 to 18), then to `digits` decimals (0 to 18), halves away
// from zero each time; always exactly `digits` decimals, '.' as the decimal point, no
// thousands separator, and no sign on a result that rounds to zero.
// FloatToStrFixed(6.25, 11, 1) gives "6.3", FloatToStrFixed(0.15, 15, 1) gives "0.2".
// A value with more integer digits than `precision` falls back to scientific notation
// ("1.5E20"), and NaN and infinities print as "NAN", "INF" and "-INF", as the toolkit does.
QString FloatToStrFixed(double value, int precision, int digits);

// Format("%*.*f", width, digits, value): FloatToStrFixed with the 15 significant digits of
// a double, right-justified in `width` characters. FormatFloat(10, 1, 100.0) gives "     100.0".
QString FormatFloat(int width, int digits, double value);

// The rate text of the results and the sheet's tally: correct ÷ graded × 100 with one
// decimal, followed by "%" (1 of 16 gives "6.3%", 2 of 3 "66.7%"). With graded 0 or below
// there is no rate and the text is empty.
QString RateText(int correct, int graded);

// FormatDateTime with the patterns the program uses: yyyy (yyy and longer runs too), yy (y),
// mm, m, dd, d, hh, h, nn, n, ss, s, in either case; runs longer than two give two digits.
// "m"/"mm" after an hour token means minutes, as long as no other letter comes between them
// (separators, spaces, other characters and quoted text may). "/" and ":" become DateSeparator()
// and TimeSeparator(); text in double or single quotes is copied without the quotes (an
// unclosed quote runs to the end); anything else is copied as it stands.
// FormatDateTime("yyyy/mm/dd  hh:mm:ss", ...) gives "2026/01/05  03:04:06".
QString FormatDateTime(const QString &pattern, const QDateTime &time);

// The user's date and time separators (one character each); the program runs with the
// Japanese conventions, "/" and ":".
QChar DateSeparator();
QChar TimeSeparator();
