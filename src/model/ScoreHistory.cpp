/*
 * Turns answer files into history entries, puts a folder's entries in order and writes them as
 * CSV. ReadScoreHistory builds each entry through ReadEntry, sorts the list by time and only then
 * calls GroupAttempts, which depends on that order because a test's group takes the place of its
 * first entry. HistoryCsv asks AnyTimes, AnyEstimates and AnyAttempts once each and uses the
 * answers for the heading and the rows alike, so that all lines have the same number of fields.
 * The functions work on the values passed to them; the only lasting data are constant strings.
 */
#include "model/ScoreHistory.h"

#include "model/FrmInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QtNumeric>

namespace {
// The order is shared with HistoryCsv: its sums follow these names one for one, and a part's name
// is found at part - 1. A name moved here would head another row's figures.
const QStringList &RowNames()
{
    static const QStringList names = {QStringLiteral("Part 1"), QStringLiteral("Part 2"),    QStringLiteral("Part 3"),
                                      QStringLiteral("Part 4"), QStringLiteral("Part 5"),    QStringLiteral("Part 6"),
                                      QStringLiteral("Part 7"), QStringLiteral("Listening"), QStringLiteral("Reading"),
                                      QStringLiteral("Total")};
    return names;
}

// The rate as the results window writes it, without its "%": a plain number for a spreadsheet.
QString PlainRate(const TPageTally &tally)
{
    // The sign is cut only where it stands, so a text that RateText gives without one passes
    // unchanged.
    QString text = RateText(tally.Correct, tally.Answered);
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    return text;
}

// Goes from the cheapest finding to the full reading and returns at the first state that rules out
// the rest. An entry returned early keeps a null Format, an empty Tally and no estimate, so its
// readers must look at State or Format first.
THistoryEntry ReadEntry(const QFileInfo &info, const QDateTime &modified)
{
    THistoryEntry entry;
    entry.FileName = info.absoluteFilePath();
    entry.Title = info.completeBaseName();
    entry.Modified = modified;

    const TFileFormat reading = TFrmInfo::ReadFileFormat(info);
    // Far too large for an answer file: damaged, and not read.
    if (reading.Oversized) {
        entry.State = THistoryState::Damaged;
        return entry;
    }
    if (!reading.Read) {
        entry.State = THistoryState::Unreadable;
        return entry;
    }
    const QByteArray &content = reading.Content;
    // Read before the format is judged, so that a file of unknown format still takes its place
    // among the attempts of its test.
    entry.Attempt = ReadAttempt(content);
    // Everything below dereferences the format, so this return must stay ahead of it.
    if (!reading.Known()) {
        entry.State = THistoryState::UnknownFormat;
        return entry;
    }
    entry.Format = reading.Format;
    TFrmInfo record(entry.FileName, *reading.Format);
    // Works on the bytes already in hand. It must run before Answers, Corrects and Times are asked
    // for, and its result serves only to tell an ungraded file from a damaged one.
    const bool anyKey = record.ReadItems(content);
    entry.Tally = TallyResults(*entry.Format, record.Answers(), record.Corrects());
    entry.Times = TallyTimes(record.Times());
    entry.Estimate = EstimateScoreOf(entry.FileName, content, entry.Tally);
    // Any graded question settles the state. Without one, a file holding at least one known key is
    // merely ungraded, and a file holding none is damaged.
    if (entry.Tally.Graded())
        entry.State = THistoryState::Graded;
    else
        entry.State = anyKey ? THistoryState::Ungraded : THistoryState::Damaged;
    return entry;
}

} // namespace

THistoryEntry ReadHistoryEntry(const QString &fileName, const QDateTime &modified)
{
    return ReadEntry(QFileInfo(fileName), modified);
}

QList<THistoryEntry> ReadScoreHistory(const QString &folder)
{
    // The same entries and times as the main window's list.
    QList<THistoryEntry> entries;
    for (const QFileInfo &info : AnswerFileEntries(folder))
        entries.append(ReadEntry(info, AnswerFileTime(info)));
    // Equal times fall back to the path. All paths share the folder, so this compares names, by
    // code unit and hence with case, and gives the same order on each reading.
    std::stable_sort(entries.begin(), entries.end(), [](const THistoryEntry &a, const THistoryEntry &b) {
        if (a.Modified != b.Modified)
            return a.Modified < b.Modified;
        return a.FileName < b.FileName;
    });
    GroupAttempts(entries);
    return entries;
}

// Collects indices into groups, sorts each group by attempt number, then copies the entries out.
// Example: entries 0 (test T, number 2), 1 (no link) and 2 (test T, number 1) give the groups {0,
// 2} and {1}; sorting makes the first {2, 0}, so the result is 2, 0, 1, and both attempts get the
// title of entry 2.
void GroupAttempts(QList<THistoryEntry> &entries)
{
    // Indices, so that the entries are copied once, in their final order.
    QHash<QByteArray, qsizetype> groupOfTest;
    QList<QList<qsizetype>> groups;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::optional<TAttemptLink> &link = entries[i].Attempt;
        if (link) {
            const auto found = groupOfTest.constFind(link->Id);
            if (found != groupOfTest.constEnd()) {
                groups[*found].append(i);
                continue;
            }
            // The size before the append below is the index the new group will have, so the insert
            // must come first.
            groupOfTest.insert(link->Id, groups.size());
        }
        // Reached by the first entry of a test and by each entry without a link; the latter are
        // not entered in the hash, so nothing joins them later.
        groups.append(QList<qsizetype>{i});
    }
    // The 0 for an unlinked entry affects no order, since such an entry is alone in its group.
    const auto number = [&entries](qsizetype i) { return entries[i].Attempt ? entries[i].Attempt->Number : 0; };
    QList<THistoryEntry> grouped;
    grouped.reserve(entries.size());
    for (QList<qsizetype> &group : groups) {
        // Stable, so that two files with the same attempt number stay in the order of their times.
        std::stable_sort(group.begin(), group.end(), [&number](qsizetype a, qsizetype b) { return number(a) < number(b); });
        const THistoryEntry &lowest = entries[group.constFirst()];
        // The group is sorted by now, so its first entry has the lowest number. Attempt 1 lends
        // its title as it is; when the lowest is a later attempt, the title is derived from that
        // attempt's own.
        const QString title = number(group.constFirst()) == 1 ? lowest.Title : AttemptBaseTitle(lowest.Title);
        for (const qsizetype i : group) {
            grouped.append(entries[i]);
            if (grouped.constLast().Attempt)
                grouped.last().TestTitle = title;
        }
    }
    // Assigned last, because the groups' indices and the reference to the lowest entry refer to
    // the old order.
    entries = grouped;
}

bool AnyAttempts(const QList<THistoryEntry> &entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const THistoryEntry &e) { return e.Attempt.has_value(); });
}

QString AttemptNumberText(const THistoryEntry &entry)
{
    return entry.Attempt ? QCoreApplication::translate("THistory", "%1回目").arg(entry.Attempt->Number) : QString();
}

bool AnyTimes(const QList<THistoryEntry> &entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const THistoryEntry &e) { return e.Times.Any(); });
}

bool AnyEstimates(const QList<THistoryEntry> &entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const THistoryEntry &e) { return !e.Estimate.TableName.isEmpty(); });
}

bool AnyGraded(const QList<THistoryEntry> &entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const THistoryEntry &e) { return e.State == THistoryState::Graded; });
}

// A graded entry gives an empty text, so a caller that wants a word for it, as HistoryCsv does,
// must supply its own.
QString StateText(THistoryState state)
{
    switch (state) {
    case THistoryState::Graded:
        break;
    case THistoryState::Ungraded:
        return QCoreApplication::translate("THistory", "未採点");
    case THistoryState::Damaged:
        return QCoreApplication::translate("THistory", "ファイルが壊れています");
    case THistoryState::UnknownFormat:
        return QCoreApplication::translate("THistory", "形式が不明です");
    case THistoryState::Unreadable:
        return QCoreApplication::translate("THistory", "ファイルを読み込めません");
    }
    return {};
}

double RateValue(const TPageTally &tally)
{
    // The factor 100.0 makes the division a floating one: 3 of 8 gives 37.5. NaN keeps "nothing
    // answered" apart from 0, which means that every answer was wrong.
    return tally.Answered > 0 ? tally.Correct * 100.0 / tally.Answered : qQNaN();
}

// The first pass finds one lowest part, the second collects all that tie with it. Example: 3/6,
// 10/25 and 12/30 in parts 1, 2 and 5. Part 2 replaces part 1, as 10 × 6 = 60 is below 3 × 25 =
// 75; part 5 does not replace part 2, as 12 × 25 equals 10 × 30. The second pass then returns 2
// and 5.
QList<int> WeakestParts(const TResultTally &tally)
{
    // Compared as fractions, so that equal rates are equal whatever their counts.
    const auto lower = [](const TPageTally &a, const TPageTally &b) { return a.Correct * b.Answered < b.Correct * a.Answered; };
    int weakest = 0;
    int graded = 0;
    for (int part = 1; part <= PartCount; ++part) {
        if (!tally.Keyed[part])
            continue;
        ++graded;
        if (weakest == 0 || lower(tally.Parts[part], tally.Parts[weakest]))
            weakest = part;
    }
    QList<int> parts;
    if (graded < 2)
        return parts;
    // With at least two parts counted, weakest is no longer 0, so the unused element 0 is not
    // compared.
    for (int part = 1; part <= PartCount; ++part) {
        const TPageTally &p = tally.Parts[part];
        if (tally.Keyed[part] && !lower(tally.Parts[weakest], p))
            parts.append(part);
    }
    if (parts.size() == graded)
        parts.clear();
    return parts;
}

QString HistoryDateText(const QDateTime &time)
{
    // The pattern has mm for the month and, below, nn for the minutes; Qt's own format strings
    // would use MM and mm there.
    return FormatDateTime(QStringLiteral("yyyy/mm/dd"), time);
}

QString HistoryTimeText(const QDateTime &time)
{
    return FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), time);
}

// The apostrophe goes in before the quoting, so that it ends up inside the quotes: =A1,"x" becomes
// "'=A1,""x""".
QString CsvField(const QString &text)
{
    QString field = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\r')) ||
        field.contains(QLatin1Char('\n'))) {
        // Quotes are doubled before the outer pair is added, or that pair would be doubled too.
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QByteArray HistoryCsv(const QList<THistoryEntry> &entries)
{
    const auto line = [](const QStringList &fields) {
        QStringList quoted;
        quoted.reserve(fields.size());
        for (const QString &field : fields)
            quoted << CsvField(field);
        return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };

    QStringList heading = {QCoreApplication::translate("THistory", "タイトル"),
                           QCoreApplication::translate("THistory", "更新日時"), QCoreApplication::translate("THistory", "状態")};
    for (const QString &name : RowNames())
        heading << QCoreApplication::translate("THistory", "%1 問題数").arg(name)
                << QCoreApplication::translate("THistory", "%1 正解数").arg(name)
                << QCoreApplication::translate("THistory", "%1 正解率").arg(name);
    heading << QCoreApplication::translate("THistory", "最も弱いパート") << QCoreApplication::translate("THistory", "形式");
    // Added only when there are times, so that the columns before them never move.
    const bool times = AnyTimes(entries);
    if (times)
        heading << QCoreApplication::translate("THistory", "Listening 時間")
                << QCoreApplication::translate("THistory", "Reading 時間");
    // Ranges, never one number: low and high of each, after every other column.
    const bool estimates = AnyEstimates(entries);
    if (estimates)
        heading << QCoreApplication::translate("THistory", "推定スコア（参考） スコア表")
                << QCoreApplication::translate("THistory", "Listening 推定 下限")
                << QCoreApplication::translate("THistory", "Listening 推定 上限")
                << QCoreApplication::translate("THistory", "Reading 推定 下限")
                << QCoreApplication::translate("THistory", "Reading 推定 上限")
                << QCoreApplication::translate("THistory", "Total 推定 下限")
                << QCoreApplication::translate("THistory", "Total 推定 上限");
    // Likewise only when some file is a linked attempt.
    const bool attempts = AnyAttempts(entries);
    if (attempts)
        heading << QCoreApplication::translate("THistory", "テスト") << QCoreApplication::translate("THistory", "回目");

    QString text = line(heading);
    for (const THistoryEntry &entry : entries) {
        // Only these two states have a tally behind them. For the others the figures stay blank
        // rather than 0, which would read as a real result.
        const bool read = entry.State == THistoryState::Graded || entry.State == THistoryState::Ungraded;
        QStringList fields = {entry.Title, FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), entry.Modified),
                              entry.State == THistoryState::Graded ? QCoreApplication::translate("THistory", "採点済み")
                                                                   : StateText(entry.State)};
        const TResultTally &t = entry.Tally;
        // Leaves out element 0, which stands for no part, and adds the three sums in the order of
        // RowNames.
        QList<TPageTally> sums(t.Parts.begin() + 1, t.Parts.end());
        sums << t.Listening << t.Reading << t.Total;
        for (const TPageTally &sum : sums) {
            if (read)
                fields << QString::number(sum.Answered) << QString::number(sum.Correct) << PlainRate(sum);
            else
                fields << QString() << QString() << QString();
        }
        QStringList weakest;
        for (int part : WeakestParts(t))
            weakest << RowNames()[part - 1];
        // Tied parts share one field, such as "Part 2 Part 5", so that the number of columns stays
        // fixed.
        fields << weakest.join(QLatin1Char(' '));
        fields << (entry.Format ? entry.Format->ShortName() : QString());
        if (times)
            fields << TPracticeClock::TimeText(entry.Times.Listening) << TPracticeClock::TimeText(entry.Times.Reading);
        if (estimates) {
            const TScoreEstimate &e = entry.Estimate;
            // The name is written even when the table could not be used; the six range fields
            // after it are then empty.
            fields << e.TableName;
            for (const std::optional<TScoreRange> &range : {e.Listening, e.Reading, e.Total})
                fields << (range ? QString::number(range->Low) : QString()) << (range ? QString::number(range->High) : QString());
        }
        if (attempts)
            fields << entry.TestTitle << (entry.Attempt ? QString::number(entry.Attempt->Number) : QString());
        text += line(fields);
    }
    // The mark goes before the encoded text once, and lets a spreadsheet recognise UTF-8 instead
    // of assuming a local encoding.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
