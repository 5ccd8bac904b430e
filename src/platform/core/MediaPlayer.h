#pragma once

// Plays a list of audio tracks through libmpv, which keeps the pitch at any speed, seeks exactly
// and repeats an A–B passage by itself. The library is loaded when a player first starts, never
// at program start, and a machine without it gets a message in words instead of a player; the
// program goes on either way. Everything here runs on the thread that made the player: libmpv's
// events arrive through its wake-up pipe, read by the event loop, so no callback ever runs on
// libmpv's own threads.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSocketNotifier;

class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    // Where the sound goes: the desktop's output, none (played in real time, heard by nobody), a
    // WAV file written faster than real time, or a sound device that cannot be opened (as on a
    // machine without one). Tests and benchmarks choose; the program never does.
    struct TOutput {
        enum TKind { Desktop, Silent, WaveFile, Unavailable } Kind = Desktop;
        QString FileName; // WaveFile: the file to write
    };
    static void SetOutputForTests(const TOutput &output);
    // The library's file name, so that a test can make it missing.
    static void SetLibraryNameForTests(const QString &name);

    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;
    TMediaPlayer(const TMediaPlayer &) = delete;
    TMediaPlayer &operator=(const TMediaPlayer &) = delete;

    // Loads the library and starts a player: false, with Error() saying why, when it cannot.
    bool Start();
    bool Started() const;
    QString Error() const { return FError; }

    // Replaces the tracks; nothing plays until PlayTrack. A track is only ever played when it is a
    // regular file (never a pipe, a device or a folder, which could block or never end): the file
    // is opened and checked here, and the library is handed that very file, not its name again.
    void SetTracks(const QStringList &paths);
    QStringList Tracks() const { return FTracks; }
    // Plays track index from the given second (exactly), paused or not as the player is.
    void PlayTrack(int index, double seconds = 0);
    void SetPaused(bool paused);
    bool Paused() const { return FPaused; }
    void Seek(double seconds);
    void SetSpeed(double speed);
    double Speed() const { return FSpeed; }
    // The passage from a to b repeats until cleared; nullopt clears that end.
    void SetLoop(std::optional<double> a, std::optional<double> b);
    std::optional<double> LoopStart() const { return FLoopA; }
    std::optional<double> LoopEnd() const { return FLoopB; }
    void SetVolume(int percent);
    int Volume() const { return FVolume; }

    int Track() const { return FTrack; }
    // The playing position and the track's length in seconds (0 before they are known).
    double Position() const;
    double Duration() const { return FDuration; }

signals:
    void TrackChanged(int index);
    void PausedChanged(bool paused);
    void DurationChanged(double seconds);
    void LoopChanged();
    // Playback is running at the position again (after a start or a seek).
    void Restarted();
    // A track could not be played: said in words, with the track's index; the next one plays
    // (or Finished comes). Always from the event loop, never from within the call that asked.
    void TrackFailed(int index, const QString &reason);
    // The last track played to its end.
    void Finished();
    // Nothing can be heard (no sound output could be opened, or only the library's fallback that
    // plays to no one): said in words, once per player, as playback starts; the tracks play on.
    void OutputFailed(const QString &reason);

private:
    struct TLibrary;
    void ReadEvents();
    void TrackEnded();
    // Plays the first track from index on that can be opened, saying why of each that cannot;
    // the end when none is left.
    void PlayFrom(int index, double seconds, int request);
    void Refused(int index, const QString &reason, int request);
    void Finish();
    void CheckOutput();
    // The file as a descriptor the library may read (and closes), or -1 with the reason.
    static int OpenTrack(const QString &path, QString &reason);
    void CloseUnstarted(int64_t entry);
    void SetOption(const char *name, const QByteArray &value);
    void SetDouble(const char *name, double value);
    void SetFlag(const char *name, bool value);
    void Command(std::initializer_list<QByteArray> args);

    std::unique_ptr<TLibrary> FLib;
    void *FHandle = nullptr;
    QSocketNotifier *FNotifier = nullptr;
    QString FError;
    QStringList FTracks;
    int FTrack = -1;
    bool FPaused = true;
    double FSpeed = 1.0;
    int FVolume = 100;
    double FDuration = 0;
    std::optional<double> FLoopA, FLoopB;
    // The library's playlist entries handed over, in order, with their track and descriptor; the
    // descriptor is the library's once the entry starts.
    struct TEntry {
        int64_t Id;
        int Track;
        int Descriptor;
    };
    QList<TEntry> FHanded;
    int64_t FEntry = -1; // the entry of the track that plays
    int FRequest = 0;    // counts PlayTrack calls, so that a late refusal does not move on twice
    bool FOutputSaid = false;
    bool FStartSet = false;
    bool FEnded = false;
};
