#pragma once

// The seconds spent answering each page of an answer file, as the file keeps them: "Time1" to
// "Time8" in [SETTING], written only once a page has taken a second or more (a file without them
// has no time recorded), and the seconds spent since, which the next save of the page adds to
// the time the file has then, so that time spent in two copies of the program counts.

#include "model/TestFormat.h"

#include <array>
#include <QByteArray>
#include <QString>

class TPageTimes {
public:
    TPageTimes() { FStored.fill(-1); }

    // "Time5".
    static QString KeyName(TPartPage page);

    // The page's seconds as last read or written, -1 for none (a damaged value reads as none).
    int Stored(TPartPage page) const { return FStored[page]; }
    const std::array<int, LastPage + 1> &All() const { return FStored; }
    // Seconds spent on the page since; the next save of the page adds them to the file's time.
    void Add(TPartPage page, int seconds) { FAdded[page] += qMax(seconds, 0); }
    int Pending(TPartPage page) const { return FAdded[page]; }

    // Takes every page's time from an answer file's bytes (the first line of a key counts).
    void Read(const QByteArray &content);
    // The page's seconds with the added ones joined to what the file holds (fileSeconds, -1
    // for none), as they would be written.
    int Joined(TPartPage page, int fileSeconds) const;
    // The same for the file's bytes; -1 when nothing is added.
    int JoinedIn(TPartPage page, const QByteArray &content) const;
    // The page's added seconds are in the file now, which holds that time (-1: as it was).
    void Saved(TPartPage page, int seconds);
    // The file's time of the page is taken as it is; the seconds added here are dropped.
    void TakeTheirs(TPartPage page, int seconds);
    // The seconds added to the page are let go, unsaved.
    void Drop(TPartPage page) { FAdded[page] = 0; }
    // The bytes without any page's time.
    static QByteArray WithoutTimes(const QByteArray &content);
    // No time recorded and none added.
    void Clear();

private:
    std::array<int, LastPage + 1> FStored;
    std::array<int, LastPage + 1> FAdded{};
};
