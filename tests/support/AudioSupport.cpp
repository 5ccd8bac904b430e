/*
 * Makes test tracks as 16-bit samples, writes and reads them as WAV files, and tells which tone
 * sounds when. Steps and WriteWave produce the input; ReadWave brings samples back for Power, the
 * measure that Strongest and Runs compare across candidate frequencies. Nothing is kept between
 * calls, and a file that cannot be read ends as an empty list of runs.
 */
#include "AudioSupport.h"

#include <QDataStream>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <numbers>

namespace AudioSupport {

void WriteWave(const QString &path, const QVector<qint16> &samples)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // Two bytes per sample. The RIFF size leaves out the file's first 8 bytes: 240 samples give
    // 480 data bytes, a RIFF size of 516 and a file of 524.
    const quint32 size = quint32(samples.size() * 2);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + size);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(Rate) << quint32(Rate * 2) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << size;
    for (const qint16 v : samples)
        s << v;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QVector<qint16> Steps(const QList<double> &hertz, double seconds)
{
    QVector<qint16> samples;
    // The phase runs on across steps, so one tone passes into the next without a jump, which would
    // spread power over other frequencies.
    double phase = 0;
    for (const double f : hertz)
        for (int i = 0; i < int(seconds * Rate); ++i) {
            samples << qint16(f > 0 ? 12000 * std::sin(phase) : 0);
            phase += 2 * std::numbers::pi * f / Rate;
        }
    return samples;
}

QVector<qint16> ReadWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    const qsizetype data = all.indexOf("data");
    QVector<qint16> samples;
    // Samples start after the 4-byte id and the 4-byte size; without "data" the loop starts at the
    // end and yields nothing. An odd last byte is dropped.
    for (qsizetype i = data < 0 ? all.size() : data + 8; i + 1 < all.size(); i += 2)
        samples << qint16(quint8(all[i]) | (quint8(all[i + 1]) << 8));
    return samples;
}

double Power(const QVector<qint16> &x, qsizetype from, qsizetype n, double hertz)
{
    const double c = 2 * std::cos(2 * std::numbers::pi * hertz / Rate);
    double s1 = 0, s2 = 0;
    for (qsizetype i = from; i < from + n && i < x.size(); ++i) {
        const double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Not divided by n, so only powers over equally many samples compare.
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

double Strongest(const QVector<qint16> &x, qsizetype from, qsizetype n, double low, double high)
{
    double best = -1, found = 0;
    for (double f = low; f <= high; f += 1)
        if (const double p = Power(x, from, n, f); p > best) {
            best = p;
            found = f;
        }
    return found;
}

QList<TRun> Runs(const QVector<qint16> &x, const QList<double> &hertz)
{
    QList<TRun> runs;
    // An unfinished last window is dropped. When all samples are 0 every power is 0 and the first
    // listed frequency wins, so 0 has to be listed first for silence to show as 0 Hz.
    for (qsizetype at = 0; at + Window <= x.size(); at += Window) {
        double best = -1, found = 0;
        for (const double f : hertz)
            if (const double p = Power(x, at, Window, f); p > best) {
                best = p;
                found = f;
            }
        if (!runs.isEmpty() && runs.last().Hertz == found)
            runs.last().Milliseconds += 5;
        else
            runs.append({found, 5});
    }
    return runs;
}

QString Describe(const QList<TRun> &runs)
{
    QStringList parts;
    for (const TRun &run : runs)
        parts << QStringLiteral("%1 Hz %2 ms").arg(run.Hertz).arg(run.Milliseconds);
    return parts.join(QStringLiteral(", "));
}

} // namespace AudioSupport
