/*
 * Puts track names into reading order, finds which track reads out a question, and carries a
 * recording to and from three ASCII values. Sorting walks two names side by side, reading digit
 * runs as whole numbers. ToKeys and FromKeys are a pair: what one writes the other must accept, so
 * a change to separators or number format has to be made in both. FromKeys drops the whole
 * recording for a bad path or map, but a bad place only costs the position and speed.
 */
#include "model/Recording.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {
// The value of a run of digits (full-width digits included), its length without leading zeros.
struct TNumber {
    QString Digits; // without leading zeros, as ASCII
    int Zeros = 0;
};

// Starts at s[i] and leaves i just past the run, so the caller goes on from there. "007" gives
// Digits "7" and Zeros 2; "0" gives empty Digits and Zeros 1, which puts zero below every other
// number by length alone.
TNumber ReadNumber(const QString &s, qsizetype &i)
{
    TNumber number;
    bool leading = true;
    for (; i < s.size() && s[i].isDigit(); ++i) {
        const int digit = s[i].digitValue();
        if (leading && digit == 0) {
            ++number.Zeros;
            continue;
        }
        leading = false;
        number.Digits += QChar(u'0' + digit);
    }
    return number;
}

// Without leading zeros the longer run is the larger number, and equal lengths compare as text.
// Nothing is converted to an integer, so a long run cannot overflow: "9" comes before "10" because
// 1 digit is fewer than 2.
int CompareNumbers(const TNumber &a, const TNumber &b)
{
    if (a.Digits.size() != b.Digits.size())
        return a.Digits.size() < b.Digits.size() ? -1 : 1;
    return a.Digits.compare(b.Digits);
}
} // namespace

bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    int zeros = 0; // "2" and "02" differ only if nothing else does
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const TNumber x = ReadNumber(a, i), y = ReadNumber(b, j);
            if (const int c = CompareNumbers(x, y))
                return c < 0;
            // Only the first difference in zeros is kept, and it waits until the rest proves
            // equal: "02a" still comes before "2b".
            if (zeros == 0 && x.Zeros != y.Zeros)
                zeros = x.Zeros < y.Zeros ? -1 : 1;
            // Both indexes already stand past their digits; the steps at the loop's end would skip
            // a character.
            continue;
        }
        // Full-width letters compare as their ASCII forms, case aside.
        const QString x = QString(a[i]).normalized(QString::NormalizationForm_KC).toCaseFolded();
        const QString y = QString(b[j]).normalized(QString::NormalizationForm_KC).toCaseFolded();
        if (const int c = x.compare(y))
            return c < 0;
        ++i;
        ++j;
    }
    if ((i < a.size()) != (j < b.size()))
        return j < b.size();
    if (zeros)
        return zeros < 0;
    // Names that differ only in case or width get a fixed order here, so only identical names
    // count as equal.
    return a < b;
}

void SortNaturally(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), NaturalLess);
}

int GuessedFirstQuestion(const QString &fileName)
{
    static const QRegularExpression named(QStringLiteral("(?:Q|問|No\\.?|#)\\s*0*(\\d{1,3})"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Full-width "Ｑ０３２" becomes "Q032" first, and the pattern then captures 32 without the zero.
    const QString name = fileName.normalized(QString::NormalizationForm_KC);
    const QRegularExpressionMatch match = named.match(name);
    if (!match.hasMatch())
        return 0;
    const int question = match.captured(1).toInt();
    return question >= 1 && question <= 100 ? question : 0;
}

// The map need not be sorted: the highest first question not past the given one wins, and the
// later track on a tie. With first questions 1, 7 and 32, question 10 gives index 1.
int TRecording::TrackOfQuestion(int question) const
{
    int found = -1, best = 0;
    for (qsizetype i = 0; i < FirstQuestion.size(); ++i)
        if (FirstQuestion[i] > 0 && FirstQuestion[i] <= question && FirstQuestion[i] >= best) {
            best = FirstQuestion[i];
            found = int(i);
        }
    return found;
}

QList<int> TRecording::MissingTracks() const
{
    QList<int> missing;
    for (qsizetype i = 0; i < Tracks.size(); ++i) {
        const QFileInfo info(Tracks[i]);
        if (!info.exists() || !info.isFile())
            missing << int(i);
    }
    return missing;
}

TRecording::TKeys TRecording::ToKeys() const
{
    TKeys keys;
    if (IsEmpty())
        return keys;
    QByteArrayList paths, map;
    for (qsizetype i = 0; i < Tracks.size(); ++i) {
        // Everything but unreserved ASCII encoded: the value holds no separator, space or quote.
        paths << QUrl::toPercentEncoding(Tracks[i], "/");
        // A track without a map entry is written as 0, because FromKeys wants as many numbers as
        // paths.
        map << QByteArray::number(i < FirstQuestion.size() ? FirstQuestion[i] : 0);
    }
    keys.Tracks = paths.join(',');
    keys.Map = map.join(',');
    // "2:61500:12" is the third track, 61.5 seconds in, at 12 tenths of normal speed.
    keys.Place = QByteArray::number(Track) + ':' + QByteArray::number(Milliseconds) + ':' + QByteArray::number(SpeedTenths);
    return keys;
}

std::optional<TRecording> TRecording::FromKeys(const TKeys &keys)
{
    if (keys.Tracks.isEmpty() || keys.Tracks.size() > MaxValueBytes || keys.Map.size() > MaxValueBytes || keys.Place.size() > 64)
        return std::nullopt;
    TRecording recording;
    const QByteArrayList paths = keys.Tracks.split(',');
    if (paths.size() > MaxTracks)
        return std::nullopt;
    for (const QByteArray &encoded : paths) {
        for (const char c : encoded)
            if (uchar(c) < 0x21 || uchar(c) > 0x7e)
                return std::nullopt;
        const QByteArray decoded = QByteArray::fromPercentEncoding(encoded);
        // Broken UTF-8 decodes to replacement characters, which encode to other bytes than came
        // in; the comparison below catches that.
        const QString path = QString::fromUtf8(decoded);
        // Whole UTF-8, absolute, without a NUL or a step up: a path, nothing that means more.
        if (path.toUtf8() != decoded || !QDir::isAbsolutePath(path) || path.contains(QChar(0)) || QDir::cleanPath(path) != path)
            return std::nullopt;
        recording.Tracks << path;
    }
    const QByteArrayList map = keys.Map.isEmpty() ? QByteArrayList() : keys.Map.split(',');
    if (!map.isEmpty() && map.size() != paths.size())
        return std::nullopt;
    for (const QByteArray &value : map) {
        bool ok = false;
        const int question = value.toInt(&ok);
        // Comparing with the number written afresh refuses other spellings, such as "07" or "+7".
        if (!ok || question < 0 || question > 100 || value != QByteArray::number(question))
            return std::nullopt;
        recording.FirstQuestion << question;
    }
    while (recording.FirstQuestion.size() < recording.Tracks.size())
        recording.FirstQuestion << 0;
    // The place is taken only when all three figures are in range; otherwise the recording stands
    // with its defaults, the first track from its start at speed 10.
    const QByteArrayList place = keys.Place.split(':');
    if (place.size() == 3) {
        bool ok[3] = {};
        const int track = place[0].toInt(&ok[0]), ms = place[1].toInt(&ok[1]), speed = place[2].toInt(&ok[2]);
        if (ok[0] && ok[1] && ok[2] && track >= 0 && track < recording.Tracks.size() && ms >= 0 && speed >= 5 && speed <= 20) {
            recording.Track = track;
            recording.Milliseconds = ms;
            recording.SpeedTenths = speed;
        }
    }
    return recording;
}
