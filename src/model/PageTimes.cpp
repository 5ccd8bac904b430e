/*
 * Keeps two numbers for each page: the seconds last known from the file, -1 for none, and the
 * seconds added since. JoinedIn combines the added seconds with the file's current bytes rather
 * than with FStored; Saved or TakeTheirs then ends the cycle by zeroing them.
 */
#include "model/PageTimes.h"

#include "model/PracticeClock.h"
#include "platform/core/IniFile.h"

namespace {
const QByteArray Setting = QByteArrayLiteral("SETTING");
} // namespace

QString TPageTimes::KeyName(TPartPage page)
{
    return QStringLiteral("Time") + QString::number(page);
}

void TPageTimes::Read(const QByteArray &content)
{
    FStored.fill(-1);
    std::array<bool, LastPage + 1> seen{};
    TIniFile::ForEachValue(content, Setting, [&](QByteArrayView key, QByteArrayView value) {
        if (key.size() == 5 && qstrnicmp(key.data(), "time", 4) == 0 && key.back() >= '1' && key.back() <= '8') {
            const auto page = static_cast<TPartPage>(key.back() - '0');
            if (!seen[page])
                FStored[page] = TPracticeClock::ParseSeconds(value);
            // Set even when the first value failed to parse, so a later line with the same key
            // can't replace the -1.
            seen[page] = true;
        }
    });
}

int TPageTimes::Joined(TPartPage page, int fileSeconds) const
{
    // The sum is made in 64 bits so that it can't overflow before the cap applies.
    return int(qMin<qint64>(qint64(qMax(fileSeconds, 0)) + FAdded[page], TPracticeClock::MaxPageSeconds));
}

int TPageTimes::JoinedIn(TPartPage page, const QByteArray &content) const
{
    if (FAdded[page] <= 0)
        return -1;
    QByteArray value;
    // A missing key parses as -1, which Joined counts as 0: with 30 seconds added the result is
    // 30.
    if (!TIniFile::Lookup(content, Setting, KeyName(page).toLatin1(), value))
        value.clear();
    return Joined(page, TPracticeClock::ParseSeconds(value));
}

void TPageTimes::Saved(TPartPage page, int seconds)
{
    if (seconds >= 0)
        FStored[page] = seconds;
    FAdded[page] = 0;
}

void TPageTimes::TakeTheirs(TPartPage page, int seconds)
{
    FStored[page] = seconds;
    FAdded[page] = 0;
}

QByteArray TPageTimes::WithoutTimes(const QByteArray &content)
{
    QByteArray without = content;
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        without = TIniFile::RemoveKey(without, Setting, KeyName(page).toLatin1());
    return without;
}

void TPageTimes::Clear()
{
    FStored.fill(-1);
    FAdded.fill(0);
}
