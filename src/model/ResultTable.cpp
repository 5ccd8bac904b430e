/*
 * Turns a tally of results and a tally of times into the texts that fill the results' tables. Rows
 * carry the figures together with flags saying which of them stand, and Cells applies those flags
 * last. Times come out as two lines, Listening and Reading, with dashes wherever none is stored.
 */
#include "model/ResultTable.h"

#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include <QCoreApplication>

namespace {
// A negative time means none: -1 for Part 2 gives "Part 2 --:--", while 190 seconds for Part 1
// gives "Part 1 03:10".
QString PartTime(int part, int seconds)
{
    return QCoreApplication::translate("TResultTable", "Part %1 %2")
        .arg(QString::number(part), seconds < 0 ? QStringLiteral("--:--") : TPracticeClock::DurationText(seconds));
}
} // namespace

QString ResultTitle(const QString &fileName)
{
    return QCoreApplication::translate("TResultTable", "【タイトル】 %1").arg(ExtractTitle(fileName));
}

QStringList ResultHeadings()
{
    return {QCoreApplication::translate("TResultTable", "問題数"), QCoreApplication::translate("TResultTable", "正解数"),
            QCoreApplication::translate("TResultTable", "正解率")};
}

// Gives three texts even when some are empty, so they stay in step with the three headings.
QStringList TResultRow::Cells() const
{
    return {CountsShown ? QString::number(Tally.Answered) : QString(), CountsShown ? QString::number(Tally.Correct) : QString(),
            RateShown ? RateText(Tally.Correct, Tally.Answered) : QString()};
}

QList<TResultRow> SectionRows(const TResultTally &tally)
{
    QList<TResultRow> rows;
    for (int part = 1; part <= PartCount; ++part) {
        const TPageTally &counted = tally.Parts[part];
        // With nothing answered, a part still shows 0 and 0, but no rate, which would have nothing
        // to divide by.
        rows.append({QStringLiteral("Part ") + QString::number(part), counted, true, counted.Answered > 0});
    }
    return rows;
}

QList<TResultRow> TotalRows(const TResultTally &tally)
{
    QList<TResultRow> rows;
    const auto add = [&rows](const QString &name, const TPageTally &counted) {
        // Here the counts depend on an answer too, so an untouched section has three empty cells.
        rows.append({name, counted, counted.Answered > 0, counted.Answered > 0});
    };
    add(QStringLiteral("Listening"), tally.Listening);
    add(QStringLiteral("Reading"), tally.Reading);
    add(QStringLiteral("Total"), tally.Total);
    return rows;
}

QStringList TimeLines(const TTimeTally &times)
{
    const QString gap = QCoreApplication::translate("TResultTable", "　", "between the times of one line");
    QStringList listening;
    for (int part = 1; part <= 4; ++part)
        listening << PartTime(part, times.Parts[part]);
    listening << QCoreApplication::translate("TResultTable", "Listening %1")
                     .arg(times.Listening < 0 ? QStringLiteral("--:--") : TPracticeClock::DurationText(times.Listening));
    QStringList reading;
    for (int part = 5; part <= PartCount; ++part)
        reading << PartTime(part, times.Parts[part]);
    // 3730 seconds read as 62:10 of 75:00, with 12:50 left. Without a time there is no limit to
    // compare, so the bracket goes too.
    reading << (times.Reading < 0
                    ? QCoreApplication::translate("TResultTable", "Reading %1").arg(QStringLiteral("--:--"))
                    : QCoreApplication::translate("TResultTable", "Reading %1（%2 のうち、%3）")
                          .arg(TPracticeClock::DurationText(times.Reading),
                               TPracticeClock::DurationText(TPracticeClock::ReadingSeconds), ReadingLimitText(times.Reading)));
    return {QCoreApplication::translate("TResultTable", "【時間】 %1").arg(listening.join(gap)),
            QCoreApplication::translate("TResultTable", "【時間】 %1").arg(reading.join(gap))};
}
