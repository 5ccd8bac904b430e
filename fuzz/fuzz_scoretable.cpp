// Any bytes as a score table's file (model/ScoreTable.h), read as the program reads one: as
// UTF-8 text parsed as CSV, then checked. A table that passes the check covers 0 to 100 in each
// section, every count reads a range within 5–495 that never falls as the count rises, and its
// CSV reads back as the same rows; a refused one names a row that is there (or one past them).

#include "model/ScoreTable.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "fuzz_scoretable: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > std::size_t(TScoreTable::MaxFileBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return 0;
    const TScoreParse parse = ParseScoreCsv(text);
    if (!parse.Problem.Ok()) {
        if (parse.Problem.Row < 1 || parse.Problem.Row > parse.Bands.size() + 1)
            Fail("an unreadable row named that is not the next one");
        return 0;
    }
    if (parse.Bands.size() > TScoreTable::MaxRows + 1)
        Fail("more rows read than a table may have");
    const TScoreTableProblem problem = TScoreTable::Check(parse.Bands);
    if (!problem.Ok()) {
        if (problem.Row < 1 || problem.Row > parse.Bands.size() + 1 || problem.Text.isEmpty())
            Fail("a refusal names no row of the table");
        return 0;
    }
    const TScoreTable table{QStringLiteral("x"), parse.Bands};
    for (const TScoreSection section : {TScoreSection::Listening, TScoreSection::Reading}) {
        TScoreRange before{TScoreTable::LowestScore, TScoreTable::LowestScore};
        for (int correct = 0; correct <= TScoreTable::MaxCount; ++correct) {
            const std::optional<TScoreRange> range = table.Range(section, correct);
            if (!range)
                Fail("a count of a checked table has no range");
            if (range->Low < TScoreTable::LowestScore || range->High > TScoreTable::HighestScore || range->Low > range->High ||
                range->Low % TScoreTable::ScoreStep != 0 || range->High % TScoreTable::ScoreStep != 0)
                Fail("a range outside 5-495, reversed or off the steps of 5");
            if (range->Low < before.Low || range->High < before.High)
                Fail("a range falls as the count rises");
            before = *range;
        }
        if (table.Range(section, TScoreTable::MaxCount + 1) || table.Range(section, -1))
            Fail("a count outside 0-100 has a range");
    }
    const TScoreParse back = ParseScoreCsv(QString::fromUtf8(ScoreTableCsv(parse.Bands)));
    if (!back.Problem.Ok() || back.Bands != parse.Bands)
        Fail("a table's CSV does not read back as the same rows");
    return 0;
}
