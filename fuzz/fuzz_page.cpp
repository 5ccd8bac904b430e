// Fuzz target of a page's load from stored strings: the answer file's bytes are read as the
// answer record reads them, then every page is read as the answer sheet and the overall
// results read it.
//
// Input: any bytes, taken as an answer file; answer files serve as seeds unchanged.
//
// A broken invariant prints what broke and aborts, which the fuzzer and the seed driver report.

#include "model/PageStrings.h"
#include "model/TestFormat.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Fail(const char *what, int page)
{
    std::fprintf(stderr, "fuzz_page: %s (page %d)\n", what, page);
    std::abort();
}

QString Item(const QByteArray &content, const char *prefix, int page)
{
    QByteArray value;
    TIniFile::Lookup(content, "SETTING", QByteArray(prefix) + QByteArray::number(page), value);
    return QString::fromLatin1(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (int page = FirstPage; page <= LastPage; ++page) {
        const QString answers = Item(content, "Answer", page);
        const QString key = Item(content, "Correct", page);
        const QString checks = Item(content, "Check", page);
        const int choices = TTestFormat::Classic().ChoiceCount(TPartPage(page));
        int answered = 0;
        // Positions past the page and past the strings are read too: they must read as nothing.
        for (int position = 0; position <= TTestFormat::Classic().QuestionCount(page) + 2; ++position) {
            for (const QString *stored : {&answers, &key}) {
                const QChar c = StoredChoice(*stored, position, choices);
                if (c != QLatin1Char('0') && (c < QLatin1Char('1') || c.unicode() >= QLatin1Char('1').unicode() + choices))
                    Fail("a stored character read as a choice the page does not have", page);
                if (c != QLatin1Char('0') && (position < 1 || position > stored->size()))
                    Fail("a choice read outside the stored string", page);
            }
            if (StoredFlag(checks, position) && (position < 1 || checks[position - 1] != QLatin1Char('1')))
                Fail("a flag read where no \"1\" is stored", page);
            if (position >= 1 && position <= TTestFormat::Classic().QuestionCount(page) &&
                StoredChoice(answers, position, choices) != QLatin1Char('0'))
                ++answered;
        }
        const TPageTally tally = CountAnswered(answers, key, TTestFormat::Classic(), TPartPage(page));
        if (tally.Answered > TTestFormat::Classic().QuestionCount(page))
            Fail("more answered questions than the page has", page);
        if (tally.Correct > tally.Answered)
            Fail("more correct answers than answered questions", page);
        // Without blanks around the string the results count what the sheet shows.
        if (TrimControls(answers) == answers && tally.Answered != answered)
            Fail("the results and the sheet disagree on the answered questions", page);
    }
    return 0;
}
