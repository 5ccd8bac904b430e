#pragma once

// Sound made and heard by code, for the player's tests and benchmark: 16-bit mono WAV files of
// tones and per-second frequency staircases, written and read back, and what a recording holds,
// told by frequency in 5 ms windows (Goertzel). Qt Core only.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <numbers>

namespace Tones {

constexpr int Rate = 48000;
constexpr int Window = Rate / 200; // 5 ms
constexpr int WindowMs = 5;

// False when the file cannot be written whole.
inline bool WriteWave(const QString &path, const QVector<qint16> &samples)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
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
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// One tone per step, each lasting seconds; 0 Hz is silence.
inline QVector<qint16> Steps(const QList<double> &hertz, double seconds)
{
    QVector<qint16> samples;
    double phase = 0;
    for (const double f : hertz)
        for (int i = 0; i < int(seconds * Rate); ++i) {
            samples << qint16(f > 0 ? 12000 * std::sin(phase) : 0);
            phase += 2 * std::numbers::pi * f / Rate;
        }
    return samples;
}

inline QVector<qint16> ReadWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    const qsizetype data = all.indexOf("data");
    QVector<qint16> samples;
    for (qsizetype i = data < 0 ? all.size() : data + 8; i + 1 < all.size(); i += 2)
        samples << qint16(quint8(all[i]) | (quint8(all[i + 1]) << 8));
    return samples;
}

// The power of one frequency in samples[from, from + n).
inline double Power(const QVector<qint16> &x, qsizetype from, qsizetype n, double hertz)
{
    const double c = 2 * std::cos(2 * std::numbers::pi * hertz / Rate);
    double s1 = 0, s2 = 0;
    for (qsizetype i = from; i < from + n && i < x.size(); ++i) {
        const double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest frequency between low and high, to the hertz, over samples[from, from + n).
inline double Strongest(const QVector<qint16> &x, qsizetype from, qsizetype n, double low, double high)
{
    double best = -1, found = 0;
    for (double f = low; f <= high; f += 1)
        if (const double p = Power(x, from, n, f); p > best) {
            best = p;
            found = f;
        }
    return found;
}

struct TRun {
    double Hertz;
    int Milliseconds;
};

// What was heard, as runs of the strongest of the given frequencies in 5 ms windows.
inline QList<TRun> Runs(const QVector<qint16> &x, const QList<double> &hertz)
{
    QList<TRun> runs;
    for (qsizetype at = 0; at + Window <= x.size(); at += Window) {
        double best = -1, found = 0;
        for (const double f : hertz)
            if (const double p = Power(x, at, Window, f); p > best) {
                best = p;
                found = f;
            }
        if (!runs.isEmpty() && runs.last().Hertz == found)
            runs.last().Milliseconds += WindowMs;
        else
            runs.append({found, WindowMs});
    }
    return runs;
}

inline QString Describe(const QList<TRun> &runs)
{
    QStringList parts;
    for (const TRun &run : runs)
        parts << QStringLiteral("%1 Hz %2 ms").arg(run.Hertz).arg(run.Milliseconds);
    return parts.join(QStringLiteral(", "));
}

} // namespace Tones
