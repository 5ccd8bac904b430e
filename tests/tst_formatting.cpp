// The number, rate and date formatting the windows and the print-out show (platform/Format).

#include "platform/core/Format.h"

#include <QTest>

#include <climits>
#include <limits>

// Each test slot runs once per row of the slot with the same name and the ending _data; a slot
// without such a partner runs once. Qt Test finds them by these names, so a renamed test needs its
// table renamed with it.
class TestFormatting : public QObject {
    Q_OBJECT

private slots:
    void formatInt_data();
    void formatInt();
    void floatToStrFixed_data();
    void floatToStrFixed();
    void formatFloat_data();
    void formatFloat();
    void rateText_data();
    void rateText();
    // Has no table: it walks through its own range of values in a single run.
    void rateTextMatchesDecimalRounding();
    void formatDateTime_data();
    void formatDateTime();
    void separators();
};

// The width is the least number of characters, filled with spaces on the left, and the precision
// the least number of digits, filled with zeros. Neither cuts a number: 1000 in a width of 3 stays
// "1000".
void TestFormatting::formatInt_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("precision");
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("row number 1") << 3 << 0 << 1LL << QStringLiteral("  1");
    QTest::newRow("row number 1000 overflows the width") << 3 << 0 << 1000LL << QStringLiteral("1000");
    QTest::newRow("zero with precision 0 prints 0") << 3 << 0 << 0LL << QStringLiteral("  0");
    QTest::newRow("zero without width") << 0 << 0 << 0LL << QStringLiteral("0");
    // The sixteen characters are 15 spaces and one digit; for 123 below they are 13 spaces and
    // three digits.
    QTest::newRow("wide count field zero") << 16 << 0 << 0LL << QString(15, QLatin1Char(' ')) + QLatin1Char('0');
    QTest::newRow("wide count field 123") << 16 << 0 << 123LL << QString(13, QLatin1Char(' ')) + QStringLiteral("123");
    QTest::newRow("two-digit key") << 2 << 2 << 1LL << QStringLiteral("01");
    QTest::newRow("precision pads zeros only") << 0 << 3 << 42LL << QStringLiteral("042");
    QTest::newRow("precision below digit count") << 0 << 2 << 12345LL << QStringLiteral("12345");
    // A negative precision acts like none, and a negative width in the next row adds no spaces on
    // either side.
    QTest::newRow("negative precision") << 3 << -1 << 7LL << QStringLiteral("  7");
    QTest::newRow("negative width") << -3 << 0 << 7LL << QStringLiteral("7");
    QTest::newRow("negative") << 4 << 0 << -12LL << QStringLiteral(" -12");
    // The precision comes first, turning 5 into 005; then the sign is set before the zeros, and
    // the width of 5 adds one space in front of the four characters.
    QTest::newRow("negative sign before padding zeros") << 5 << 3 << -5LL << QStringLiteral(" -005");
    // The magnitude of this value does not fit a qlonglong, so code that simply negates it to get
    // the digits would overflow.
    QTest::newRow("most negative") << 0 << 0 << qlonglong(LLONG_MIN) << QStringLiteral("-9223372036854775808");
    QTest::newRow("largest") << 0 << 0 << qlonglong(LLONG_MAX) << QStringLiteral("9223372036854775807");
}

void TestFormatting::formatInt()
{
    QFETCH(int, width);
    QFETCH(int, precision);
    QFETCH(qlonglong, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatInt(width, precision, value), expected);
}

// The value is rounded twice: first to the given number of significant decimal digits, then, half
// away from zero, to the given number of decimals. The first step decides the cases close to a
// half, which is why the same value can give different texts at precision 11 and 15.
void TestFormatting::floatToStrFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    // The rates: precision 11, one decimal.
    QTest::newRow("6.25 half up") << 6.25 << 11 << 1 << QStringLiteral("6.3");
    QTest::newRow("two thirds") << 100.0 * 2 / 3 << 11 << 1 << QStringLiteral("66.7");
    QTest::newRow("one third") << 100.0 / 3 << 11 << 1 << QStringLiteral("33.3");
    QTest::newRow("hundred") << 100.0 << 11 << 1 << QStringLiteral("100.0");
    QTest::newRow("1.25 half up") << 1.25 << 11 << 1 << QStringLiteral("1.3");
    QTest::newRow("93.75 half up") << 93.75 << 11 << 1 << QStringLiteral("93.8");
    QTest::newRow("zero") << 0.0 << 11 << 1 << QStringLiteral("0.0");
    // Neither a negative zero nor a negative value that rounds to zero may show a minus sign.
    QTest::newRow("negative zero") << -0.0 << 11 << 1 << QStringLiteral("0.0");
    QTest::newRow("0.05 up to 0.1") << 0.05 << 11 << 1 << QStringLiteral("0.1");
    QTest::newRow("0.04999 down to 0.0") << 0.04999 << 11 << 1 << QStringLiteral("0.0");
    QTest::newRow("negative rounding to zero has no sign") << -0.04999 << 11 << 1 << QStringLiteral("0.0");
    // To 11 digits the value becomes 6.2500000000, which is a half and goes up to 6.3. The next
    // row keeps all its 14 digits at precision 15, stays below the half and gives 6.2.
    QTest::newRow("precision rounds first") << 6.2499999999996 << 11 << 1 << QStringLiteral("6.3");
    QTest::newRow("more precision keeps it below the half") << 6.2499999999996 << 15 << 1 << QStringLiteral("6.2");
    QTest::newRow("negative half away from zero") << -6.25 << 11 << 1 << QStringLiteral("-6.3");
    // Rounding up can lengthen the integer part: 99.96 goes to 100.0, one digit more than the
    // value had.
    QTest::newRow("carry into a new digit") << 99.96 << 11 << 1 << QStringLiteral("100.0");
    QTest::newRow("carry 9.96") << 9.96 << 15 << 1 << QStringLiteral("10.0");

    // Where a binary-exact printf differs: the double just below the decimal half.
    QTest::newRow("0.15") << 0.15 << 15 << 1 << QStringLiteral("0.2");
    // The nearest double lies slightly below 1.005; rounded to 15 digits it is 1.005 again, and
    // the half then goes up to 1.01.
    QTest::newRow("1.005") << 1.005 << 15 << 2 << QStringLiteral("1.01");
    QTest::newRow("exact binary half 0.125") << 0.125 << 15 << 2 << QStringLiteral("0.13");
    // Shows half away from zero and not half to even, which would give 2. With no decimals the
    // point is left out too.
    QTest::newRow("exact binary half 2.5") << 2.5 << 15 << 0 << QStringLiteral("3");
    QTest::newRow("0.5 no decimals") << 0.5 << 15 << 0 << QStringLiteral("1");
    QTest::newRow("0.4999 no decimals") << 0.4999 << 15 << 0 << QStringLiteral("0");
    QTest::newRow("6.3 read back") << 6.3 << 15 << 1 << QStringLiteral("6.3");

    // Digits and precision.
    QTest::newRow("no thousands separator") << 123456789.0 << 15 << 2 << QStringLiteral("123456789.00");
    QTest::newRow("three decimals") << 1234.5678 << 15 << 3 << QStringLiteral("1234.568");
    // Three significant digits leave 12.3, and the second decimal is filled with a zero and not
    // with the 4 that was rounded away.
    QTest::newRow("precision pads with zeros") << 12.34 << 3 << 2 << QStringLiteral("12.30");
    // Leading zeros do not count as significant: three digits of 0.987654 are 0.988, then filled
    // up to five decimals.
    QTest::newRow("precision below one") << 0.987654 << 3 << 5 << QStringLiteral("0.98800");
    QTest::newRow("small value") << 0.0001234 << 15 << 6 << QStringLiteral("0.000123");
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 15 << 3 << QStringLiteral("0.000");
    // The literal has no exact double and is already 9007199254740992 when it reaches the
    // function, so the expected text ends in 2.
    QTest::newRow("large integer") << 9007199254740993.0 << 18 << 0 << QStringLiteral("9007199254740992");
    // The value has 21 digits before the point, more than the 15 asked for, so it comes out in
    // exponent form. The requested number of decimals no longer applies there: the largest double
    // below shows all 15 digits.
    QTest::newRow("too many integer digits") << 1.5e20 << 15 << 1 << QStringLiteral("1.5E20");
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << 15 << 1 << QStringLiteral("1.79769313486232E308");
    // Values that are not finite have fixed texts, and only the infinity carries a sign.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 15 << 1 << QStringLiteral("NAN");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 15 << 1 << QStringLiteral("INF");
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 15 << 1 << QStringLiteral("-INF");
}

void TestFormatting::floatToStrFixed()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(FloatToStrFixed(value, precision, digits), expected);
}

// Here the precision is not a parameter: the rows show 15 significant digits at work. The width
// only fills with spaces on the left, so "100.0" is kept whole in a width of 3.
void TestFormatting::formatFloat_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("rate field 100.0") << 10 << 1 << 100.0 << QStringLiteral("     100.0");
    QTest::newRow("rate field 6.3") << 6 << 1 << 6.3 << QStringLiteral("   6.3");
    QTest::newRow("rate field zero") << 6 << 1 << 0.0 << QStringLiteral("   0.0");
    QTest::newRow("narrow width does not cut") << 3 << 1 << 100.0 << QStringLiteral("100.0");
    QTest::newRow("negative") << 0 << 2 << -1.5 << QStringLiteral("-1.50");
    QTest::newRow("15 digits round 0.15 up") << 8 << 1 << 0.15 << QStringLiteral("     0.2");
    // The 15 digits keep this value below the half. Through the rates' precision of 11 it would
    // come out as 6.3, so the two ways of formatting are not interchangeable.
    QTest::newRow("15 digits keep 6.2499999999996 below") << 0 << 1 << 6.2499999999996 << QStringLiteral("6.2");
}

void TestFormatting::formatFloat()
{
    QFETCH(int, width);
    QFETCH(int, digits);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatFloat(width, digits, value), expected);
}

// The text is 100 * correct / graded with one decimal, a half going up: 1 of 16 is 6.25 and gives
// 6.3%, 1 of 80 is 1.25 and gives 1.3%.
void TestFormatting::rateText_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("graded");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1 of 16") << 1 << 16 << QStringLiteral("6.3%");
    QTest::newRow("2 of 3") << 2 << 3 << QStringLiteral("66.7%");
    QTest::newRow("1 of 3") << 1 << 3 << QStringLiteral("33.3%");
    QTest::newRow("16 of 16") << 16 << 16 << QStringLiteral("100.0%");
    QTest::newRow("1 of 80") << 1 << 80 << QStringLiteral("1.3%");
    QTest::newRow("15 of 16") << 15 << 16 << QStringLiteral("93.8%");
    QTest::newRow("0 of 5") << 0 << 5 << QStringLiteral("0.0%");
    QTest::newRow("199 of 200") << 199 << 200 << QStringLiteral("99.5%");
    QTest::newRow("1 of 200") << 1 << 200 << QStringLiteral("0.5%");
    QTest::newRow("3 of 7") << 3 << 7 << QStringLiteral("42.9%");
    // Beyond the 200 questions of one test: 0.15 and 0.35 are held just below the half in
    // binary, and only the rounding to 11 significant digits first lifts them back onto it.
    QTest::newRow("3 of 2,000") << 3 << 2000 << QStringLiteral("0.2%");
    QTest::newRow("7 of 2,000") << 7 << 2000 << QStringLiteral("0.4%");
    // Without graded questions there is no rate, so the text is empty instead of the result of a
    // division by zero. A negative count is treated the same way.
    QTest::newRow("none graded") << 0 << 0 << QString();
    QTest::newRow("graded below zero") << 1 << -1 << QString();
}

void TestFormatting::rateText()
{
    QFETCH(int, correct);
    QFETCH(int, graded);
    QFETCH(QString, expected);
    QCOMPARE(RateText(correct, graded), expected);
}

// Every rate the program can show must be the exact quotient rounded half up in decimal.
void TestFormatting::rateTextMatchesDecimalRounding()
{
    // Goes through every pair from 0 of 1 up to 200 of 200, so no quotient within that range is
    // left to chance.
    for (int graded = 1; graded <= 200; ++graded) {
        for (int correct = 0; correct <= graded; ++correct) {
            // Integer arithmetic only, so no binary fraction can disturb the expected value. The
            // rate in tenths of a percent is 1000 * correct / graded; doubling both sides and
            // adding graded puts in the half before the division cuts. For 1 of 16 that is (2000 +
            // 16) / 32 = 63, shown as 6.3%. The largest sum, 400200, fits an int easily.
            const int tenths = (correct * 2000 + graded) / (2 * graded);
            const QString expected =
                QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + QLatin1Char('%');
            const QString actual = RateText(correct, graded);
            // Compared by hand so that a failure names the pair; QFAIL then leaves the function at
            // the first mismatch.
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("%1 of %2: got %3, expected %4").arg(correct).arg(graded).arg(actual, expected)));
        }
    }
}

// The pattern is read as runs of letters, where the length of a run chooses the form: one letter
// gives the number as it is, two give it at least two digits. Upper and lower case mean the same.
void TestFormatting::formatDateTime_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");

    // Month, day, hour, minute and second are 1, 5, 3, 4 and 6: all different, so a swapped field
    // shows, and all below ten, so a missing zero shows.
    const QDateTime morning(QDate(2026, 1, 5), QTime(3, 4, 6));
    const QDateTime evening(QDate(1999, 12, 31), QTime(23, 59, 58));
    // Midnight has to come out as hour 00, not as 12 or 24.
    const QDateTime midnight(QDate(2026, 12, 31), QTime(0, 0, 0));
    const QDateTime oldYear(QDate(987, 3, 4), QTime(5, 6, 7));

    QTest::newRow("file list stamp") << QStringLiteral("yyyy/mm/dd  hh:mm:ss") << morning
                                     << QStringLiteral("2026/01/05  03:04:06");
    QTest::newRow("file list stamp evening")
        << QStringLiteral("yyyy/mm/dd  hh:mm:ss") << evening << QStringLiteral("1999/12/31  23:59:58");
    QTest::newRow("file list stamp midnight")
        << QStringLiteral("yyyy/mm/dd  hh:mm:ss") << midnight << QStringLiteral("2026/12/31  00:00:00");
    QTest::newRow("print date") << QStringLiteral("yyyy/mm/dd") << morning << QStringLiteral("2026/01/05");
    QTest::newRow("print date and time") << QStringLiteral("yyyy/mm/dd hh:mm") << morning << QStringLiteral("2026/01/05 03:04");
    QTest::newRow("upper case") << QStringLiteral("YYYY/MM/DD HH:MM:SS") << evening << QStringLiteral("1999/12/31 23:59:58");
    QTest::newRow("single letters") << QStringLiteral("yy/m/d h:n:s") << morning << QStringLiteral("26/1/5 3:4:6");
    // One or two y give the last two digits of the year, three or four give all four.
    QTest::newRow("one y is two digits") << QStringLiteral("y") << evening << QStringLiteral("99");
    QTest::newRow("three y are four digits") << QStringLiteral("yyy") << morning << QStringLiteral("2026");
    // The year 987 is filled up to four digits, as a shorter year would shift the columns after
    // it.
    QTest::newRow("year below 1000") << QStringLiteral("yyyy/mm/dd") << oldYear << QStringLiteral("0987/03/04");
    QTest::newRow("long runs give two digits") << QStringLiteral("hhh:nnn") << morning << QStringLiteral("03:04");

    // "m" is a month unless an hour token is the last letter before it.
    QTest::newRow("mm alone is the month") << QStringLiteral("mm") << morning << QStringLiteral("01");
    QTest::newRow("mm after hh is minutes") << QStringLiteral("hh:mm") << morning << QStringLiteral("03:04");
    QTest::newRow("mm right after hh") << QStringLiteral("hhmm") << morning << QStringLiteral("0304");
    QTest::newRow("m after h and a space") << QStringLiteral("h m") << morning << QStringLiteral("3 4");
    // Quoted text does not end the hour: the h inside the quotes is copied, and mm still follows
    // the hh token.
    QTest::newRow("mm after quoted text after hh") << QStringLiteral("hh'h'mm") << morning << QStringLiteral("03h04");
    // The day token between them ends the hour, so the same mm that would be minutes after hh is
    // the month, 01.
    QTest::newRow("mm after dd after hh is the month") << QStringLiteral("hh:dd:mm") << morning << QStringLiteral("03:05:01");
    // The first mm uses the hour up: it is itself the last token before the second mm, which is
    // the month again.
    QTest::newRow("second mm is the month again") << QStringLiteral("hh:mm:mm") << morning << QStringLiteral("03:04:01");
    // Even a letter that is no token ends the hour. A space or a colon does not, as the rows above
    // show.
    QTest::newRow("another letter ends the hour") << QStringLiteral("hh x mm") << morning << QStringLiteral("03 x 01");
    QTest::newRow("mm before hh is the month") << QStringLiteral("mm hh") << morning << QStringLiteral("01 03");
    QTest::newRow("nn is always minutes") << QStringLiteral("nn/mm") << morning << QStringLiteral("04/01");

    // Quoted and other text.
    QTest::newRow("double-quoted literal") << QStringLiteral("yyyy\"年\"m\"月\"d\"日\"") << morning
                                           << QStringLiteral("2026年1月5日");
    QTest::newRow("single-quoted letters stay") << QStringLiteral("'at' hh:nn") << morning << QStringLiteral("at 03:04");
    QTest::newRow("quoted separators stay") << QStringLiteral("'/:'") << morning << QStringLiteral("/:");
    QTest::newRow("other quote inside") << QStringLiteral("\"it's\"") << morning << QStringLiteral("it's");
    // The empty quotes add nothing but split the run, so two single d each give 5; an unbroken
    // "dd" would give "05".
    QTest::newRow("empty quotes") << QStringLiteral("d''d") << morning << QStringLiteral("55");
    // A missing end quote is no error: the rest of the pattern is copied as text, even letters
    // that would be tokens.
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("d'yyyy") << morning << QStringLiteral("5yyyy");
    QTest::newRow("other characters as they stand")
        << QStringLiteral("[dd.mm.yyyy]") << morning << QStringLiteral("[05.01.2026]");
    QTest::newRow("unknown letter as it stands") << QStringLiteral("yyyyQ") << morning << QStringLiteral("2026Q");
    QTest::newRow("empty pattern") << QString() << morning << QString();
}

void TestFormatting::formatDateTime()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(FormatDateTime(pattern, time), expected);
}

// The fixed separators keep the texts the same whatever the regional settings are, and the
// expected texts of the date rows above rely on them.
void TestFormatting::separators()
{
    QCOMPARE(DateSeparator(), QLatin1Char('/'));
    QCOMPARE(TimeSeparator(), QLatin1Char(':'));
    // The file list cuts its time stamps at 20 characters.
    QCOMPARE(FormatDateTime(QStringLiteral("yyyy/mm/dd  hh:mm:ss"), QDateTime(QDate(2026, 1, 5), QTime(3, 4, 6))).size(), 20);
}

// Only QtCore types are used here, so the main function without a GUI is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
