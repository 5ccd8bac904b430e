#pragma once

// The workbook's recording attached to an answer file: its tracks in order, the first question
// each track reads out, where the learner stopped and at what speed. Kept in the answer file as
// ASCII (paths percent-encoded, so that Japanese names survive any editor); a value that does not
// read back whole is treated as absent, never half-used.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// "Track 2" before "Track 10", "ｔｒａｃｋ２" (full width) likewise; then as the names are written.
bool NaturalLess(const QString &a, const QString &b);
void SortNaturally(QStringList &names);

// The first question a track's file name names ("Q32-34", "問71", "No.7"), if any within 1–100.
int GuessedFirstQuestion(const QString &fileName);

struct TRecording {
    QStringList Tracks;       // absolute paths, in playing order
    QList<int> FirstQuestion; // per track: the first question it reads out, 0 when none
    int Track = 0;            // where the learner stopped
    int Milliseconds = 0;
    int SpeedTenths = 10; // 5–20

    bool IsEmpty() const { return Tracks.isEmpty(); }
    // The track that reads out the question (the last whose first question is at or before it),
    // or -1 when no track is mapped there.
    int TrackOfQuestion(int question) const;

    // The tracks (by index) that are not there as regular files any more: a folder that moved,
    // files that vanished, or a name that now leads to a device or a pipe.
    QList<int> MissingTracks() const;

    // The answer file's values, keyed by name ("Recording", "RecordingMap", "RecordingPlace").
    struct TKeys {
        QByteArray Tracks, Map, Place;
    };
    TKeys ToKeys() const;
    // nullopt when the values are absent or not whole (hostile, cut, over the limits).
    static std::optional<TRecording> FromKeys(const TKeys &keys);

    static constexpr int MaxTracks = 400;
    static constexpr int MaxValueBytes = 256 * 1024;
};
