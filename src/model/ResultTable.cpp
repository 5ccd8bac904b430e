#include "model/ResultTable.h"

#include "platform/core/Format.h"
#include "platform/core/Paths.h"

namespace {
QString PartTime(int part, int seconds)
{
    return QStringLiteral("Part %1 %2")
        .arg(part)
        .arg(seconds < 0 ? QStringLiteral("--:--") : TPracticeClock::DurationText(seconds));
}
} // namespace

QString ResultTitle(const QString &fileName)
{
    return QStringLiteral("【タイトル】 ") + ExtractTitle(fileName);
}

QStringList ResultHeadings()
{
    return {QStringLiteral("問題数"), QStringLiteral("正解数"), QStringLiteral("正解率")};
}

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
        rows.append({QStringLiteral("Part ") + QString::number(part), counted, true, counted.Answered > 0});
    }
    return rows;
}

QList<TResultRow> TotalRows(const TResultTally &tally)
{
    QList<TResultRow> rows;
    const auto add = [&rows](const QString &name, const TPageTally &counted) {
        rows.append({name, counted, counted.Answered > 0, counted.Answered > 0});
    };
    add(QStringLiteral("Listening"), tally.Listening);
    add(QStringLiteral("Reading"), tally.Reading);
    add(QStringLiteral("Total"), tally.Total);
    return rows;
}

QStringList TimeLines(const TTimeTally &times)
{
    const QString gap = QStringLiteral("　");
    QStringList listening;
    for (int part = 1; part <= 4; ++part)
        listening << PartTime(part, times.Parts[part]);
    listening << QStringLiteral("Listening ") +
                     (times.Listening < 0 ? QStringLiteral("--:--") : TPracticeClock::DurationText(times.Listening));
    QStringList reading;
    for (int part = 5; part <= PartCount; ++part)
        reading << PartTime(part, times.Parts[part]);
    reading << QStringLiteral("Reading ") +
                   (times.Reading < 0 ? QStringLiteral("--:--")
                                      : TPracticeClock::DurationText(times.Reading) + QStringLiteral("（") +
                                            TPracticeClock::DurationText(TPracticeClock::ReadingSeconds) +
                                            QStringLiteral(" のうち、") + ReadingLimitText(times.Reading) + QStringLiteral("）"));
    return {QStringLiteral("【時間】 ") + listening.join(gap), QStringLiteral("【時間】 ") + reading.join(gap)};
}
