#pragma once

// Sound for the player's tests: tracks made in code (tones, per-second frequency staircases,
// written as 16-bit mono WAV files) and what the library wrote back (ao=pcm), read by frequency
// in 5 ms windows.

#include <QList>
#include <QString>
#include <QVector>

namespace AudioSupport {

constexpr int Rate = 48000;
constexpr int Window = Rate / 200; // 5 ms

// Writes the samples as a 16-bit mono WAV file at Rate; a failed write fails the test.
void WriteWave(const QString &path, const QVector<qint16> &samples);
// One tone per step, each lasting seconds; 0 Hz is silence.
QVector<qint16> Steps(const QList<double> &hertz, double seconds);
// The samples of a 16-bit mono WAV file (none when it cannot be read).
QVector<qint16> ReadWave(const QString &path);
// Goertzel: the power of one frequency in samples[from, from + n).
double Power(const QVector<qint16> &x, qsizetype from, qsizetype n, double hertz);
// The strongest frequency between low and high, to the hertz, over samples[from, from + n).
double Strongest(const QVector<qint16> &x, qsizetype from, qsizetype n, double low, double high);

struct TRun {
    double Hertz;
    int Milliseconds;
};
// What was heard, as runs of the strongest of the given frequencies in 5 ms windows.
QList<TRun> Runs(const QVector<qint16> &x, const QList<double> &hertz);
QString Describe(const QList<TRun> &runs);

} // namespace AudioSupport
