#include "platform/core/MediaPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Only the header: the library itself is opened at run time, so that the program starts (and
// runs) on a machine without it.
#include <mpv/client.h>

namespace {
TMediaPlayer::TOutput OutputForTests;
QString LibraryName = QStringLiteral("mpv");
constexpr int LibraryVersion = 2;

// The properties whose changes come as events; the position is read when asked, so that a
// playing track does not wake the program for every block of sound.
enum TObserved : uint64_t { ObsPause = 1, ObsDuration, ObsEofReached, ObsLoopA, ObsLoopB };
} // namespace

struct TMediaPlayer::TLibrary {
    QLibrary Library;
    decltype(&mpv_create) Create = nullptr;
    decltype(&mpv_initialize) Initialize = nullptr;
    decltype(&mpv_terminate_destroy) TerminateDestroy = nullptr;
    decltype(&mpv_set_option_string) SetOptionString = nullptr;
    decltype(&mpv_set_property) SetProperty = nullptr;
    decltype(&mpv_set_property_string) SetPropertyString = nullptr;
    decltype(&mpv_get_property) GetProperty = nullptr;
    decltype(&mpv_observe_property) ObserveProperty = nullptr;
    decltype(&mpv_command) Command = nullptr;
    decltype(&mpv_command_ret) CommandRet = nullptr;
    decltype(&mpv_free_node_contents) FreeNodeContents = nullptr;
    decltype(&mpv_free) Free = nullptr;
    decltype(&mpv_wait_event) WaitEvent = nullptr;
    decltype(&mpv_get_wakeup_pipe) WakeupPipe = nullptr;
    decltype(&mpv_error_string) ErrorString = nullptr;
    decltype(&mpv_client_api_version) ApiVersion = nullptr;

    bool Load(QString &error)
    {
        Library.setFileNameAndVersion(LibraryName, LibraryVersion);
        if (!Library.load()) {
            error = QCoreApplication::translate("TMediaPlayer", "音声を再生するためのライブラリ（libmpv）が見つかりません。"
                                                                "パッケージ libmpv2 をインストールして下さい。");
            return false;
        }
        bool all = true;
        const auto resolve = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(Library.resolve(name));
            all = all && function;
        };
        resolve(Create, "mpv_create");
        resolve(Initialize, "mpv_initialize");
        resolve(TerminateDestroy, "mpv_terminate_destroy");
        resolve(SetOptionString, "mpv_set_option_string");
        resolve(SetProperty, "mpv_set_property");
        resolve(SetPropertyString, "mpv_set_property_string");
        resolve(GetProperty, "mpv_get_property");
        resolve(ObserveProperty, "mpv_observe_property");
        resolve(Command, "mpv_command");
        resolve(CommandRet, "mpv_command_ret");
        resolve(FreeNodeContents, "mpv_free_node_contents");
        resolve(Free, "mpv_free");
        resolve(WaitEvent, "mpv_wait_event");
        resolve(WakeupPipe, "mpv_get_wakeup_pipe");
        resolve(ErrorString, "mpv_error_string");
        resolve(ApiVersion, "mpv_client_api_version");
        // The same major version of the interface as the header this was built with.
        if (!all || (ApiVersion() >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
            error =
                QCoreApplication::translate("TMediaPlayer", "音声を再生するためのライブラリ（libmpv）のバージョンが合いません。"
                                                            "パッケージ libmpv2 をインストールし直して下さい。");
            Library.unload();
            return false;
        }
        return true;
    }
};

void TMediaPlayer::SetOutputForTests(const TOutput &output)
{
    OutputForTests = output;
}

void TMediaPlayer::SetLibraryNameForTests(const QString &name)
{
    LibraryName = name.isEmpty() ? QStringLiteral("mpv") : name;
}

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer()
{
    delete FNotifier; // before the pipe it watches is closed
    if (!FHandle)
        return;
    auto *handle = static_cast<mpv_handle *>(FHandle);
    // Once stopped, no entry starts any more, and every start before is among the events: the
    // descriptors of the entries that never started are still this side's to close.
    Command({"stop"});
    for (const mpv_event *event = FLib->WaitEvent(handle, 0); event->event_id != MPV_EVENT_NONE;
         event = FLib->WaitEvent(handle, 0))
        if (event->event_id == MPV_EVENT_START_FILE)
            CloseUnstarted(static_cast<const mpv_event_start_file *>(event->data)->playlist_entry_id);
    for (const TEntry &entry : std::as_const(FHanded))
        ::close(entry.Descriptor);
    FLib->TerminateDestroy(handle);
}

bool TMediaPlayer::Started() const
{
    return FHandle != nullptr;
}

bool TMediaPlayer::Start()
{
    if (FHandle)
        return true;
    auto lib = std::make_unique<TLibrary>();
    if (!lib->Load(FError))
        return false;
    // The library reads and writes numbers in the C locale only.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = lib->Create();
    if (!handle) {
        FError = QCoreApplication::translate("TMediaPlayer", "音声を再生する準備ができませんでした。");
        return false;
    }
    FLib = std::move(lib);
    FHandle = handle;
    // Sound only, nothing of the user's mpv set-up, no network, no key bindings, no window.
    SetOption("config", "no");
    SetOption("terminal", "no");
    SetOption("vid", "no");
    SetOption("audio-display", "no");
    SetOption("input-default-bindings", "no");
    SetOption("input-vo-keyboard", "no");
    SetOption("osc", "no");
    SetOption("load-scripts", "no");
    SetOption("ytdl", "no");
    SetOption("access-references", "no");
    SetOption("load-unsafe-playlists", "no");
    SetOption("idle", "yes");
    // Never advanced by the library: at a track's end the player stays there, playing on, and
    // this side decides (the next track, or the end), so that the end of an A–B passage cleared
    // just as it was reached is not taken for the end of the track.
    SetOption("keep-open", "always");
    SetOption("keep-open-pause", "no");
    SetOption("hr-seek", "yes");
    SetOption("audio-pitch-correction", "yes");
    SetOption("audio-client-name", QCoreApplication::applicationName().toUtf8());
    SetOption("pause", "yes");
    switch (OutputForTests.Kind) {
    case TOutput::Desktop:
        SetOption("audio-fallback-to-null", "yes");
        break;
    case TOutput::Silent:
        SetOption("ao", "null");
        break;
    case TOutput::Unavailable:
        // A sound system without the device asked for, falling back to no sound as the desktop does.
        SetOption("ao", "alsa");
        SetOption("audio-device", "alsa/kvizo-no-such-device");
        SetOption("audio-fallback-to-null", "yes");
        break;
    case TOutput::WaveFile:
        SetOption("ao", "pcm");
        SetOption("ao-pcm-file", QFile::encodeName(OutputForTests.FileName));
        SetOption("ao-pcm-waveheader", "yes");
        SetOption("audio-format", "s16");
        SetOption("audio-channels", "mono");
        SetOption("audio-samplerate", "48000");
        break;
    }
    if (FLib->Initialize(handle) < 0) {
        FLib->TerminateDestroy(handle);
        FHandle = nullptr;
        FError = QCoreApplication::translate("TMediaPlayer", "音声を再生する準備ができませんでした。");
        return false;
    }
    FLib->ObserveProperty(handle, ObsPause, "pause", MPV_FORMAT_FLAG);
    FLib->ObserveProperty(handle, ObsDuration, "duration", MPV_FORMAT_DOUBLE);
    FLib->ObserveProperty(handle, ObsEofReached, "eof-reached", MPV_FORMAT_FLAG);
    FLib->ObserveProperty(handle, ObsLoopA, "ab-loop-a", MPV_FORMAT_NODE);
    FLib->ObserveProperty(handle, ObsLoopB, "ab-loop-b", MPV_FORMAT_NODE);
    const int pipe = FLib->WakeupPipe(handle);
    FNotifier = new QSocketNotifier(pipe, QSocketNotifier::Read);
    connect(FNotifier, &QSocketNotifier::activated, this, &TMediaPlayer::ReadEvents);
    if (!FTracks.isEmpty())
        SetTracks(FTracks);
    return true;
}

void TMediaPlayer::SetOption(const char *name, const QByteArray &value)
{
    FLib->SetOptionString(static_cast<mpv_handle *>(FHandle), name, value.constData());
}

void TMediaPlayer::SetDouble(const char *name, double value)
{
    if (FHandle)
        FLib->SetProperty(static_cast<mpv_handle *>(FHandle), name, MPV_FORMAT_DOUBLE, &value);
}

void TMediaPlayer::SetFlag(const char *name, bool value)
{
    int flag = value ? 1 : 0;
    if (FHandle)
        FLib->SetProperty(static_cast<mpv_handle *>(FHandle), name, MPV_FORMAT_FLAG, &flag);
}

void TMediaPlayer::Command(std::initializer_list<QByteArray> args)
{
    if (!FHandle)
        return;
    // Each argument whole, never parsed: a path is only ever a path.
    std::vector<const char *> argv;
    for (const QByteArray &arg : args)
        argv.push_back(arg.constData());
    argv.push_back(nullptr);
    FLib->Command(static_cast<mpv_handle *>(FHandle), argv.data());
}

void TMediaPlayer::SetTracks(const QStringList &paths)
{
    FTracks = paths;
    FTrack = -1;
    FDuration = 0;
    FEntry = -1;
    ++FRequest;
    Command({"stop"});
}

int TMediaPlayer::OpenTrack(const QString &path, QString &reason)
{
    // Non-blocking, so that opening a pipe returns at once rather than wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        reason = error == ENOENT ? tr("「%1」が見つかりません。").arg(path)
                                 : tr("「%1」を開けません（%2）。").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        reason = tr("「%1」は普通のファイルではないため、再生しません。").arg(path);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void TMediaPlayer::PlayTrack(int index, double seconds)
{
    if (!FHandle || index < 0 || index >= FTracks.size())
        return;
    PlayFrom(index, seconds, ++FRequest);
}

void TMediaPlayer::PlayFrom(int index, double seconds, int request)
{
    auto *handle = static_cast<mpv_handle *>(FHandle);
    QString reason;
    const int fd = OpenTrack(FTracks[index], reason);
    int64_t entry = -1;
    if (fd >= 0) {
        // Started there exactly, never heard from the beginning first.
        FLib->SetPropertyString(handle, "start", seconds > 0 ? QByteArray::number(seconds, 'f', 3).constData() : "none");
        FStartSet = seconds > 0;
        const QByteArray url = "fdclose://" + QByteArray::number(fd);
        const char *args[] = {"loadfile", url.constData(), "replace", nullptr};
        mpv_node result{};
        if (const int error = FLib->CommandRet(handle, args, &result); error < 0) {
            ::close(fd);
            reason = QString::fromUtf8(FLib->ErrorString(error));
        } else {
            if (result.format == MPV_FORMAT_NODE_MAP)
                for (int i = 0; i < result.u.list->num; ++i)
                    if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                        result.u.list->values[i].format == MPV_FORMAT_INT64)
                        entry = result.u.list->values[i].u.int64;
            FLib->FreeNodeContents(&result);
            // Without the entry's id its start cannot be told: the descriptor is left to the
            // library rather than risk closing one it reads.
            if (entry >= 0)
                FHanded.append({entry, index, fd});
        }
    }
    if (reason.isEmpty()) {
        FEntry = entry;
        FEnded = false;
        if (FTrack != index) {
            FTrack = index;
            emit TrackChanged(index);
        }
        return;
    }
    // Nothing plays that was not asked for, while the refusal is said from the event loop.
    FEntry = -1;
    Command({"stop"});
    QMetaObject::invokeMethod(
        this, [this, index, reason, request] { Refused(index, reason, request); }, Qt::QueuedConnection);
}

void TMediaPlayer::Refused(int index, const QString &reason, int request)
{
    if (request != FRequest)
        return;
    emit TrackFailed(index, reason);
    if (request != FRequest)
        return;
    if (index + 1 < FTracks.size())
        PlayFrom(index + 1, 0, request);
    else
        Finish();
}

void TMediaPlayer::Finish()
{
    FEnded = true;
    SetFlag("pause", true);
    emit Finished();
}

void TMediaPlayer::CloseUnstarted(int64_t entry)
{
    const auto started = std::find_if(FHanded.cbegin(), FHanded.cend(), [entry](const TEntry &e) { return e.Id == entry; });
    if (started == FHanded.cend())
        return;
    // Each load replaces the one before: an entry handed before the one that started never will.
    for (auto it = FHanded.cbegin(); it != started; ++it)
        ::close(it->Descriptor);
    FHanded.erase(FHanded.cbegin(), started + 1);
}

void TMediaPlayer::CheckOutput()
{
    if (FOutputSaid || OutputForTests.Kind == TOutput::Silent)
        return;
    char *name = nullptr;
    if (FLib->GetProperty(static_cast<mpv_handle *>(FHandle), "current-ao", MPV_FORMAT_STRING, &name) < 0)
        name = nullptr;
    const QByteArray output = name ? QByteArray(name) : QByteArray();
    FLib->Free(name);
    // No output at all, or the library's fallback that plays to no one.
    if (output.isEmpty() || output == "null") {
        FOutputSaid = true;
        emit OutputFailed(
            tr("音声の出力先（サウンドデバイス）を開けないため、音が聞こえません。サウンドの設定を確かめて下さい。"));
    }
}

void TMediaPlayer::SetPaused(bool paused)
{
    if (!FHandle)
        return;
    // At the end of the last track, play starts it again rather than doing nothing.
    if (!paused && FEnded && FTrack >= 0) {
        FEnded = false;
        PlayTrack(FTrack);
    }
    SetFlag("pause", paused);
}

void TMediaPlayer::Seek(double seconds)
{
    Command({"seek", QByteArray::number(qMax(0.0, seconds), 'f', 3), "absolute+exact"});
}

void TMediaPlayer::SetSpeed(double speed)
{
    FSpeed = speed;
    SetDouble("speed", speed);
}

void TMediaPlayer::SetLoop(std::optional<double> a, std::optional<double> b)
{
    FLoopA = a;
    FLoopB = b;
    if (!FHandle)
        return;
    const auto set = [this](const char *name, std::optional<double> value) {
        if (value)
            SetDouble(name, *value);
        else
            FLib->SetPropertyString(static_cast<mpv_handle *>(FHandle), name, "no");
    };
    // Never B alone, even for a moment: the library would stop there.
    if (b) {
        set("ab-loop-a", a);
        set("ab-loop-b", b);
    } else {
        set("ab-loop-b", b);
        set("ab-loop-a", a);
    }
}

void TMediaPlayer::SetVolume(int percent)
{
    FVolume = qBound(0, percent, 100);
    SetDouble("volume", FVolume);
}

double TMediaPlayer::Position() const
{
    double seconds = 0;
    if (!FHandle || FLib->GetProperty(static_cast<mpv_handle *>(FHandle), "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
        return 0;
    return seconds;
}

void TMediaPlayer::ReadEvents()
{
    char drained[256];
    while (::read(FNotifier->socket(), drained, sizeof drained) > 0) {
    }
    auto *handle = static_cast<mpv_handle *>(FHandle);
    for (;;) {
        const mpv_event *event = FLib->WaitEvent(handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        switch (event->event_id) {
        case MPV_EVENT_START_FILE:
            CloseUnstarted(static_cast<const mpv_event_start_file *>(event->data)->playlist_entry_id);
            break;
        case MPV_EVENT_FILE_LOADED:
            if (FStartSet) {
                FStartSet = false;
                FLib->SetPropertyString(handle, "start", "none");
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<const mpv_event_end_file *>(event->data);
            if (FStartSet) {
                FStartSet = false;
                FLib->SetPropertyString(handle, "start", "none");
            }
            if (end->reason == MPV_END_FILE_REASON_ERROR && end->playlist_entry_id == FEntry && FTrack >= 0) {
                // The library goes on to nothing by itself: this side moves on, as for a refusal.
                FEntry = -1;
                const int request = ++FRequest;
                QMetaObject::invokeMethod(
                    this,
                    [this, track = FTrack, reason = QString::fromUtf8(FLib->ErrorString(end->error)), request] {
                        Refused(track, reason, request);
                    },
                    Qt::QueuedConnection);
            }
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            CheckOutput();
            emit Restarted();
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<const mpv_event_property *>(event->data);
            switch (event->reply_userdata) {
            case ObsPause:
                if (property->format == MPV_FORMAT_FLAG && bool(*static_cast<int *>(property->data)) != FPaused) {
                    FPaused = *static_cast<int *>(property->data);
                    emit PausedChanged(FPaused);
                }
                break;
            case ObsDuration:
                FDuration = property->format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property->data) : 0;
                emit DurationChanged(FDuration);
                break;
            case ObsEofReached:
                if (property->format == MPV_FORMAT_FLAG && *static_cast<int *>(property->data))
                    TrackEnded();
                break;
            case ObsLoopA:
            case ObsLoopB:
                emit LoopChanged();
                break;
            }
            break;
        }
        case MPV_EVENT_SHUTDOWN:
            return;
        default:
            break;
        }
    }
}

void TMediaPlayer::TrackEnded()
{
    const double position = Position();
    // The end of an A–B passage the library had reached as the loop was cleared: play on.
    if (FDuration > 0 && position < FDuration - 0.05) {
        Seek(position);
        return;
    }
    if (FTrack >= 0 && FTrack + 1 < FTracks.size()) {
        PlayTrack(FTrack + 1);
        return;
    }
    Finish();
}
