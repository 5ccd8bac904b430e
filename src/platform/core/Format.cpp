#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A non-negative number as 0.Digits × 10^Exponent; Digits has no leading or trailing zeros,
// and an empty Digits is zero.
struct TDecimal {
    std::string Digits;
    int Exponent = 0;
};

constexpr std::uint32_t LimbBase = 1000000000; // nine decimal digits per limb

void MultiplyLimbs(std::vector<std::uint32_t> &limbs, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product % LimbBase);
        carry = product / LimbBase;
    }
    while (carry != 0) {
        limbs.push_back(std::uint32_t(carry % LimbBase));
        carry /= LimbBase;
    }
}

// Every finite double is a whole number times a power of two, so its decimal expansion is
// finite; working it out in full keeps the later roundings exact, where printf("%.17e") and
// the like would already have rounded once in binary-to-decimal.
TDecimal ExactDecimal(double magnitude)
{
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binaryExponent -= 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++binaryExponent;
    }

    std::vector<std::uint32_t> limbs;
    for (std::uint64_t rest = mantissa; rest != 0; rest /= LimbBase)
        limbs.push_back(std::uint32_t(rest % LimbBase));

    int decimalShift = 0;
    if (binaryExponent >= 0) {
        for (int left = binaryExponent; left > 0; left -= 31)
            MultiplyLimbs(limbs, std::uint32_t(1) << std::min(left, 31));
    } else {
        // m × 2^-k = m × 5^k × 10^-k
        constexpr int ChunkPower = 13; // 5^13 still fits the multiplier
        for (int left = -binaryExponent; left > 0; left -= ChunkPower) {
            std::uint32_t factor = 1;
            for (int i = 0; i < std::min(left, ChunkPower); ++i)
                factor *= 5;
            MultiplyLimbs(limbs, factor);
        }
        decimalShift = binaryExponent;
    }

    TDecimal result;
    result.Digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        result.Digits.append(9 - part.size(), '0');
        result.Digits += part;
    }
    // N × 10^shift with N of n digits is 0.N × 10^(n + shift); trailing zeros change nothing.
    result.Exponent = int(result.Digits.size()) + decimalShift;
    result.Digits.erase(result.Digits.find_last_not_of('0') + 1);
    return result;
}

// Keeps the first `keep` digits, rounding halves away from zero. With keep 0 the number can
// still round up to one unit in the place above its first digit; below that it becomes zero.
void RoundDigits(TDecimal &number, int keep)
{
    if (number.Digits.empty() || keep >= int(number.Digits.size()))
        return;
    if (keep < 0) {
        number.Digits.clear();
        return;
    }
    const bool up = number.Digits[std::size_t(keep)] >= '5';
    number.Digits.resize(std::size_t(keep));
    if (up) {
        while (!number.Digits.empty() && number.Digits.back() == '9')
            number.Digits.pop_back();
        if (number.Digits.empty()) {
            number.Digits.push_back('1');
            ++number.Exponent;
        } else {
            ++number.Digits.back();
        }
    } else {
        const auto lastNonZero = number.Digits.find_last_not_of('0');
        number.Digits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    }
}

// The digit in the place of 10^(Exponent - 1 - index), zero outside the stored digits.
char DigitAt(const TDecimal &number, int index)
{
    return index >= 0 && index < int(number.Digits.size()) ? number.Digits[std::size_t(index)] : '0';
}

QString Scientific(const TDecimal &number, bool negative)
{
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += QLatin1Char(number.Digits[0]);
    if (number.Digits.size() > 1) {
        text += QLatin1Char('.');
        text += QLatin1String(number.Digits.data() + 1, qsizetype(number.Digits.size() - 1));
    }
    text += QLatin1Char('E');
    text += QString::number(number.Exponent - 1);
    return text;
}

// Delphi's "%.*d": zero-padded to at least `digits` digits.
QString PaddedNumber(int value, int digits)
{
    return FormatInt(0, digits, value);
}

} // namespace

QString FormatInt(int width, int precision, long long value)
{
    // Negating in unsigned arithmetic keeps the most negative value representable.
    const auto magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    QString text = QString::number(magnitude);
    if (text.size() < precision)
        text.prepend(QString(precision - text.size(), QLatin1Char('0')));
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text.rightJustified(width, QLatin1Char(' '));
}

QString FloatToStrFixed(double value, int precision, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);

    TDecimal number;
    if (value != 0)
        number = ExactDecimal(std::fabs(value));
    const bool negative = std::signbit(value);

    RoundDigits(number, precision);
    if (!number.Digits.empty() && number.Exponent > precision)
        return Scientific(number, negative);
    RoundDigits(number, number.Exponent + digits);

    QString text;
    if (negative && !number.Digits.empty())
        text += QLatin1Char('-');
    if (number.Exponent <= 0) {
        text += QLatin1Char('0');
    } else {
        for (int i = 0; i < number.Exponent; ++i)
            text += QLatin1Char(DigitAt(number, i));
    }
    if (digits > 0) {
        text += QLatin1Char('.');
        for (int i = 0; i < digits; ++i)
            text += QLatin1Char(DigitAt(number, number.Exponent + i));
    }
    return text;
}

QString FormatFloat(int width, int digits, double value)
{
    return FloatToStrFixed(value, 15, digits).rightJustified(width, QLatin1Char(' '));
}

QString RateText(int correct, int graded)
{
    if (graded <= 0)
        return {};
    return FloatToStrFixed(correct * 100.0 / graded, 11, 1) + QLatin1Char('%');
}

QString FormatDateTime(const QString &pattern, const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    QString text;
    // The last letter seen decides whether "m" is a month or, right after an hour, minutes.
    // Only letters count: separators, spaces and quoted text between "hh" and "mm" do not.
    char16_t lastToken = u' ';
    const qsizetype length = pattern.size();
    qsizetype pos = 0;
    while (pos < length) {
        const QChar starter = pattern.at(pos++);
        char16_t token = starter.unicode();
        if (token >= u'a' && token <= u'z')
            token = char16_t(token - u'a' + u'A');
        if (token >= u'A' && token <= u'Z') {
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        // A token is a run of the very same character ("Mm" is two one-letter tokens).
        int count = 1;
        const auto takeRun = [&] {
            while (pos < length && pattern.at(pos) == starter) {
                ++pos;
                ++count;
            }
        };
        switch (token) {
        case u'Y':
            takeRun();
            text += count <= 2 ? PaddedNumber(date.year() % 100, 2) : PaddedNumber(date.year(), 4);
            break;
        case u'M':
            takeRun();
            text += PaddedNumber(date.month(), std::min(count, 2));
            break;
        case u'D':
            takeRun();
            text += PaddedNumber(date.day(), std::min(count, 2));
            break;
        case u'H':
            takeRun();
            text += PaddedNumber(clock.hour(), std::min(count, 2));
            break;
        case u'N':
            takeRun();
            text += PaddedNumber(clock.minute(), std::min(count, 2));
            break;
        case u'S':
            takeRun();
            text += PaddedNumber(clock.second(), std::min(count, 2));
            break;
        case u'/':
            text += DateSeparator();
            break;
        case u':':
            text += TimeSeparator();
            break;
        case u'"':
        case u'\'': {
            const qsizetype start = pos;
            while (pos < length && pattern.at(pos) != starter)
                ++pos;
            text += QStringView(pattern).mid(start, pos - start);
            if (pos < length)
                ++pos;
            break;
        }
        default:
            text += starter;
            break;
        }
    }
    return text;
}

QChar DateSeparator()
{
    return QLatin1Char('/');
}

QChar TimeSeparator()
{
    return QLatin1Char(':');
}
