/*
 * Counts milliseconds for the shown page and turns them into seconds to save and a clock face.
 * Show, Stop, Pause, Resume, TakeUnsaved and Reset call Bank first, which credits the time since
 * FSince under the state that held until then. The const readers add the running stretch
 * themselves without banking it. Each page's total is its stored seconds plus what was counted
 * since.
 */
#include "model/PracticeClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
TClockSource &DefaultSource()
{
    static TClockSource source;
    return source;
}

qint64 MachineMs()
{
    // One timer serves every clock that uses this source. It starts at the first call, which is
    // enough because only differences between readings are used.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

bool IsReading(TPartPage page)
{
    return page >= ReadingFirstPage;
}
} // namespace

TPracticeClock::TPracticeClock(TClockSource source) : FSource(std::move(source))
{
    // The default is copied here, so SetDefaultSource affects only clocks built after it.
    if (!FSource)
        FSource = DefaultSource() ? DefaultSource() : TClockSource(&MachineMs);
    FStored.fill(-1);
}

void TPracticeClock::SetDefaultSource(TClockSource source)
{
    DefaultSource() = std::move(source);
}

void TPracticeClock::SetStored(TPartPage page, int seconds)
{
    FStored[page] = seconds < 0 ? -1 : qMin(seconds, MaxPageSeconds);
}

void TPracticeClock::Bank()
{
    const qint64 now = FSource();
    // A source that steps back adds nothing instead of taking time away. FSince moves on even when
    // the clock isn't running, so idle time is never credited later.
    if (Running())
        FCounted[FShown] += qMax<qint64>(0, now - FSince);
    FSince = now;
}

void TPracticeClock::Show(TPartPage page)
{
    Bank();
    FShown = page;
    FStopped = false;
}

void TPracticeClock::Stop()
{
    Bank();
    FStopped = true;
}

void TPracticeClock::Pause()
{
    Bank();
    // Pauses are counted, so each needs its own Resume; a surplus Resume leaves the count at 0.
    ++FPauses;
}

void TPracticeClock::Resume()
{
    Bank();
    if (FPauses > 0)
        --FPauses;
}

qint64 TPracticeClock::PageMs(TPartPage page) const
{
    qint64 ms = qMax(FStored[page], 0) * qint64(1000) + FCounted[page];
    if (Running() && page == FShown)
        ms += qMax<qint64>(0, FSource() - FSince);
    return ms;
}

qint64 TPracticeClock::SectionMs(bool reading) const
{
    qint64 ms = 0;
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        if (IsReading(page) == reading)
            ms += PageMs(page);
    return ms;
}

int TPracticeClock::UnsavedSeconds(TPartPage page) const
{
    return int((PageMs(page) - qMax(FStored[page], 0) * qint64(1000)) / 1000);
}

// Moves whole seconds from the counted time to the stored time and returns how many were added.
// With 10 stored and 2500 ms counted, 12 are stored, 2 are returned and 500 ms stay for the next
// call. At MaxPageSeconds the return value is smaller than the time removed, as the excess is
// dropped.
int TPracticeClock::TakeUnsaved(TPartPage page)
{
    Bank();
    const qint64 whole = FCounted[page] / 1000;
    if (whole < 1)
        return 0;
    const int before = qMax(FStored[page], 0);
    const int after = int(qMin<qint64>(before + whole, MaxPageSeconds));
    FCounted[page] -= whole * 1000;
    FStored[page] = after;
    return after - before;
}

void TPracticeClock::Reset()
{
    Bank();
    FStored.fill(-1);
    FCounted.fill(0);
}

TClockFace TPracticeClock::Face() const
{
    TClockFace face;
    face.Reading = IsReading(FShown);
    const qint64 seconds = SectionMs(face.Reading) / 1000;
    if (!face.Reading) {
        face.Seconds = seconds;
        face.Text = DurationText(seconds);
        return face;
    }
    // Reading counts down to the limit and then up again with a minus sign; reaching the limit
    // exactly is already an overrun, of 0 seconds.
    face.Overrun = seconds >= ReadingSeconds;
    face.Seconds = face.Overrun ? seconds - ReadingSeconds : ReadingSeconds - seconds;
    face.Text = (face.Overrun ? QStringLiteral("−") : QString()) + DurationText(face.Seconds);
    return face;
}

int TPracticeClock::MsToNextChange() const
{
    // A stopped or paused clock gets a plain interval of one second. Otherwise 12300 ms in the
    // section give 700, and an exact second gives 1000, so the result is never 0.
    if (!Running())
        return 1000;
    // The face changes when the section's count passes a whole second.
    return int(1000 - SectionMs(IsReading(FShown)) % 1000);
}

int TPracticeClock::ParseSeconds(QByteArrayView value)
{
    // Nine digits at most keep the value within an int before the limit is tested; a sign or a
    // blank makes the whole value invalid.
    if (value.isEmpty() || value.size() > 9)
        return -1;
    qint64 seconds = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return -1;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds > MaxPageSeconds ? -1 : int(seconds);
}

QString TPracticeClock::DurationText(qint64 seconds)
{
    // Minutes aren't carried into hours: 3725 seconds read 62:05.
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TTimeTally TallyTimes(const std::array<int, LastPage + 1> &pageSeconds)
{
    const auto add = [](int &sum, int seconds) {
        // Pages without a time are skipped, so a sum with no recorded page keeps its initial
        // value; the first recorded page lifts a negative sum to 0 before adding.
        if (seconds >= 0)
            sum = qMax(sum, 0) + seconds;
    };
    TTimeTally tally;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        // Pages numbered above PartCount are added to the last part.
        add(tally.Parts[qMin<int>(page, PartCount)], pageSeconds[page]);
        add(page >= ReadingFirstPage ? tally.Reading : tally.Listening, pageSeconds[page]);
    }
    return tally;
}

QString ReadingLimitText(int seconds)
{
    const int limit = TPracticeClock::ReadingSeconds;
    return seconds > limit
               ? QCoreApplication::translate("TPracticeClock", "%1 超過").arg(TPracticeClock::DurationText(seconds - limit))
               : QCoreApplication::translate("TPracticeClock", "残り %1").arg(TPracticeClock::DurationText(limit - seconds));
}
