#pragma once

// The practice clock of the answer sheet: how long each part page has been open for answering,
// kept per page as the seconds stored in the answer file plus what this sheet has counted since.
// Listening (pages 1 to 4) shows its elapsed time; Reading (pages 5 to 8) counts down from the
// section's 75 minutes and then counts the overrun. The clock runs only while a page is shown and
// no question waits for the user (Pause). The time comes from a source that tests replace, so
// that nothing here waits for real time. No widgets.

#include "model/TestFormat.h"

#include <array>
#include <functional>
#include <QByteArrayView>
#include <QString>

// Milliseconds from any fixed point, never going back.
using TClockSource = std::function<qint64()>;

// What the clock shows for the page shown.
struct TClockFace {
    bool Reading = false; // counting down the Reading section
    bool Overrun = false; // past the Reading section's time
    qint64 Seconds = 0;   // elapsed (Listening), left or over (Reading)
    QString Text;         // "12:34", "62:10", "−02:15"
};

// An answer file's times by part (the two halves of Part 7 together) and by section, in seconds;
// -1 where none of the pages has a time.
struct TTimeTally {
    std::array<int, PartCount + 1> Parts{-1, -1, -1, -1, -1, -1, -1, -1};
    int Listening = -1;
    int Reading = -1;
    bool Any() const { return Listening >= 0 || Reading >= 0; }
};
TTimeTally TallyTimes(const std::array<int, LastPage + 1> &pageSeconds);
// The Reading section's time against its 75 minutes: "残り 12:50" or "03:15 超過".
QString ReadingLimitText(int seconds);

class TPracticeClock {
public:
    static constexpr int ReadingSeconds = 75 * 60;
    // No page takes 100 hours: a stored value past this is damage, not a time.
    static constexpr int MaxPageSeconds = 100 * 3600 - 1;

    // Without a source, the one set by SetDefaultSource, or else the machine's monotonic clock.
    explicit TPracticeClock(TClockSource source = {});

    // The source every clock made afterwards takes; empty restores the machine's.
    static void SetDefaultSource(TClockSource source);

    // The page's seconds as the answer file has them, -1 for none. Counting stays as it is.
    void SetStored(TPartPage page, int seconds);
    int Stored(TPartPage page) const { return FStored[page]; }

    // The page now shown, counted from now on; the page shown before keeps what it counted.
    void Show(TPartPage page);
    // No page is shown any more (the sheet closed, or timing was switched off); the face stays
    // on the section of the page shown last.
    void Stop();
    TPartPage Shown() const { return FStopped ? TPartPage(0) : FShown; }
    // A question waits for the user; pauses nest, and the clock runs again after the last Resume.
    void Pause();
    void Resume();
    bool Running() const { return FShown != 0 && !FStopped && FPauses == 0; }

    // Milliseconds of the page: stored and counted, the running interval included.
    qint64 PageMs(TPartPage page) const;
    // Of pages 1 to 4, or of pages 5 to 8.
    qint64 SectionMs(bool reading) const;
    // Counted and not yet handed to the file, in whole seconds.
    int UnsavedSeconds(TPartPage page) const;
    // Hands over the page's whole counted seconds for a save (0 when under a second); they join
    // the stored ones and the fraction left stays counted.
    int TakeUnsaved(TPartPage page);
    // Every page back to no time and nothing counted; a shown page counts again from now.
    void Reset();

    TClockFace Face() const;
    // Milliseconds until the face's text next changes (at least 1).
    int MsToNextChange() const;

    // A stored value as seconds: decimal digits only, at most MaxPageSeconds; -1 otherwise.
    static int ParseSeconds(QByteArrayView value);
    // "mm:ss", minutes going past 59 ("123:04").
    static QString DurationText(qint64 seconds);
    // "12:34" for a page's or a section's time, empty for none.
    static QString TimeText(int seconds) { return seconds < 0 ? QString() : DurationText(seconds); }

private:
    void Bank();

    TClockSource FSource;
    std::array<int, LastPage + 1> FStored;
    std::array<qint64, LastPage + 1> FCounted{};
    TPartPage FShown = 0;
    bool FStopped = false;
    int FPauses = 0;
    qint64 FSince = 0; // when the running interval began
};
