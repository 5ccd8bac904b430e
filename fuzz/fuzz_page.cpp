// Fuzz target of an answer file's load: any bytes are read as the answer record reads a file
// (its format, then its 24 strings in one pass), then every page of both splits as the answer
// sheet and the overall results read it; and the recording attached to it, which must be whole
// or absent, and read back as written after a save of it or a detach, the answers untouched;
// and its conversion to the other split and back, which keeps every question by number whatever
// record of an earlier conversion the file holds.
//
// Input: any bytes, taken as an answer file; answer files serve as seeds unchanged.
//
// A broken invariant prints what broke and aborts, which the fuzzer and the seed driver report.

#include "model/Attempt.h"
#include "model/Conversion.h"
#include "model/FrmInfo.h"
#include "model/PageScoring.h"
#include "model/PageStrings.h"
#include "model/Recording.h"
#include "model/ResultTally.h"
#include "model/Retry.h"
#include "model/ScoreTable.h"
#include "model/TestFormat.h"
#include "platform/core/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QByteArray Setting = QByteArrayLiteral("SETTING");

[[noreturn]] void Fail(const char *what, int page = 0)
{
    std::fprintf(stderr, "fuzz_page: %s (page %d)\n", what, page);
    std::abort();
}

// The format's reading follows the "Format" lines of the section as they stand.
void CheckFormat(const QByteArray &content)
{
    const TFormatReading reading = TFrmInfo::ReadFormat(content);
    const QList<QByteArray> lines = TIniFile::RawValues(content, Setting, QByteArrayLiteral("Format"));
    if (lines.isEmpty()) {
        if (reading.Format != &TTestFormat::Classic())
            Fail("a file without a format line read as another split than the classic one");
        return;
    }
    const bool current = lines.size() == 1 && lines.front() == TTestFormat::Current().FileKey().toLatin1();
    if (reading.Format != (current ? &TTestFormat::Current() : nullptr))
        Fail("a format line read as a split it does not name");
    if (lines.size() == 1 && reading.Value != QString::fromLatin1(lines.front()))
        Fail("the format's value is not the line's");
}

// The one-pass read gives each item what a lookup of its key gives.
TFrmInfo CheckItems(const QByteArray &content)
{
    TFrmInfo info;
    // Stale values must be replaced, not kept, when the key is absent.
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        info.SetAnswer(page, QStringLiteral("stale"));
        info.SetCorrect(page, QStringLiteral("stale"));
        info.SetCheck(page, QStringLiteral("stale"));
    }
    const bool anyKey = info.ReadItems(content);
    bool found = false;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        for (const TInfoKind kind : {ikAnswer, ikCorrect, ikCheck}) {
            QByteArray value;
            const bool has = TIniFile::Lookup(content, Setting, TFrmInfo::KeyName(kind, page).toLatin1(), value);
            found = found || has;
            const QString item =
                kind == ikAnswer ? info.GetAnswer(page) : (kind == ikCorrect ? info.GetCorrect(page) : info.GetCheck(page));
            if (item != (has ? QString::fromLatin1(value) : QString()))
                Fail("the one-pass read and a lookup disagree on an item", page);
        }
    }
    if (anyKey != found)
        Fail("the one-pass read and the lookups disagree on whether any key is there");
    return info;
}

void CheckPages(const TFrmInfo &info, const TTestFormat &format)
{
    const TPageStrings &answers = info.Answers();
    const TPageStrings &keys = info.Corrects();
    TPageTally total;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const QString &checks = info.Checks()[page];
        const int questions = format.QuestionCount(page);
        const int choices = format.ChoiceCount(page);
        const TPageScoring sheet(format, page, answers[page], checks, keys[page]);
        if (sheet.QuestionCount() != questions || sheet.AnswerString().size() != questions ||
            sheet.KeyString().size() != questions || sheet.CheckString().size() != questions)
            Fail("the sheet's strings do not have one character per question", page);
        int answered = 0;
        // Positions past the page and past the strings are read too: they must read as nothing.
        for (int position = 0; position <= questions + 2; ++position) {
            for (const QString *stored : {&answers[page], &keys[page]}) {
                const QChar c = StoredChoice(*stored, position, choices);
                if (c != QLatin1Char('0') && (c < QLatin1Char('1') || c.unicode() >= QLatin1Char('1').unicode() + choices))
                    Fail("a stored character read as a choice the page does not have", page);
                if (c != QLatin1Char('0') && (position < 1 || position > stored->size()))
                    Fail("a choice read outside the stored string", page);
            }
            if (StoredFlag(checks, position) && (position < 1 || checks[position - 1] != QLatin1Char('1')))
                Fail("a flag read where no \"1\" is stored", page);
            const bool onPage = position >= 1 && position <= questions;
            const QChar response = StoredChoice(answers[page], position, choices);
            if (sheet.Response(position) != (onPage ? response : QLatin1Char('0')) ||
                sheet.Key(position) != (onPage ? StoredChoice(keys[page], position, choices) : QLatin1Char('0')) ||
                sheet.Flagged(position) != (onPage && StoredFlag(checks, position)))
                Fail("the sheet shows another question than the stored strings hold", page);
            if (onPage && response != QLatin1Char('0'))
                ++answered;
        }
        if (sheet.AnsweredCount() != answered)
            Fail("the sheet counts other answered questions than it shows", page);
        const TPageTally tally = CountAnswered(answers[page], keys[page], format, page);
        if (tally.Answered > questions)
            Fail("more answered questions than the page has", page);
        if (tally.Correct > tally.Answered)
            Fail("more correct answers than answered questions", page);
        // Without blanks around the string the results count what the sheet shows.
        if (TrimControls(answers[page]) == answers[page] && tally.Answered != answered)
            Fail("the results and the sheet disagree on the answered questions", page);
        total.Answered += tally.Answered;
        total.Correct += tally.Correct;
    }
    const TResultTally results = TallyResults(format, answers, keys);
    if (results.Total.Answered != total.Answered || results.Total.Correct != total.Correct)
        Fail("the results' total is not the sum of the pages");
}

bool SameRecording(const TRecording &a, const TRecording &b)
{
    return a.Tracks == b.Tracks && a.FirstQuestion == b.FirstQuestion && a.Track == b.Track && a.Milliseconds == b.Milliseconds &&
           a.SpeedTenths == b.SpeedTenths;
}

// Every answer item reads the same from both contents.
bool SameItems(const QByteArray &a, const QByteArray &b)
{
    for (TPartPage page = FirstPage; page <= LastPage; ++page)
        for (const TInfoKind kind : {ikAnswer, ikCorrect, ikCheck}) {
            const QByteArray key = TFrmInfo::KeyName(kind, page).toLatin1();
            QByteArray before, after;
            const bool had = TIniFile::Lookup(a, Setting, key, before);
            if (TIniFile::Lookup(b, Setting, key, after) != had || before != after)
                return false;
        }
    return true;
}

void CheckRecording(const QByteArray &content)
{
    bool unreadable = false;
    const std::optional<TRecording> recording = TFrmInfo::ReadRecording(content, &unreadable);
    QByteArray tracks;
    const bool named = TIniFile::Lookup(content, Setting, QByteArrayLiteral("Recording"), tracks);
    if (unreadable != (named && !recording) || (recording && !named))
        Fail("the recording read as unreadable, or found, when its key says otherwise");
    if (recording) {
        const TRecording &r = *recording;
        if (r.Tracks.isEmpty() || r.Tracks.size() > TRecording::MaxTracks || r.FirstQuestion.size() != r.Tracks.size())
            Fail("a recording read with no track, too many, or a map of another length");
        for (const QString &track : r.Tracks)
            if (!track.startsWith(QLatin1Char('/')) || track.contains(QStringLiteral("/../")) || track.contains(QChar(0)))
                Fail("a track read that is not an absolute path without a step up");
        for (const int question : r.FirstQuestion)
            if (question < 0 || question > 100)
                Fail("a track mapped to a question outside 1-100");
        if (r.Track < 0 || r.Track >= r.Tracks.size() || r.Milliseconds < 0 || r.SpeedTenths < 5 || r.SpeedTenths > 20)
            Fail("a place or a speed read outside the recording's bounds");
        const TRecording::TKeys keys = r.ToKeys();
        for (const QByteArray &value : {keys.Tracks, keys.Map, keys.Place})
            for (const char c : value)
                if (uchar(c) <= 0x20 || uchar(c) >= 0x7f || c == ';' || c == '=' || c == '"')
                    Fail("a recording's value written with a character the answer file cannot hold");
        // Saved again, it reads back as it was, and the answers stay as they were.
        const QByteArray saved = TFrmInfo::WithRecording(content, r);
        const std::optional<TRecording> back = TFrmInfo::ReadRecording(saved);
        if (!back || !SameRecording(*back, r))
            Fail("a recording saved does not read back as it was");
        if (!SameItems(content, saved))
            Fail("saving the recording changed an answer item");
        if (TFrmInfo::WithRecording(saved, r) != saved)
            Fail("saving the same recording again changed the file");
    }
    // A recording of its own replaces whatever was there and reads back whole.
    TRecording own;
    own.Tracks = {QStringLiteral("/home/a/問題集/Track 1.mp3"), QStringLiteral("/b,c;d=e.mp3")};
    own.FirstQuestion = {1, 32};
    own.Track = 1;
    own.Milliseconds = 1500;
    own.SpeedTenths = 12;
    const QByteArray attached = TFrmInfo::WithRecording(content, own);
    const std::optional<TRecording> read = TFrmInfo::ReadRecording(attached);
    if (!read || !SameRecording(*read, own))
        Fail("a recording attached does not read back as written");
    if (!SameItems(content, attached))
        Fail("attaching a recording changed an answer item");
    // Detached, no line of it is left to be read.
    bool detachedUnreadable = true;
    const QByteArray detached = TFrmInfo::WithRecording(attached, TRecording());
    if (TFrmInfo::ReadRecording(detached, &detachedUnreadable) || detachedUnreadable)
        Fail("a detached recording still reads from the file");
    if (!SameItems(content, detached))
        Fail("detaching a recording changed an answer item");
}

// The retry: whole or absent, never half; saved again it reads back as it was; a retry of its own
// started and cleared reads back as written and then not at all; no answer item changes; its
// grading never counts more than it retried, nor those more than the part's questions.
void CheckRetry(const QByteArray &content)
{
    bool unreadable = false;
    const std::optional<TRetry> retry = TFrmInfo::ReadRetry(content, &unreadable);
    QByteArray value;
    const bool named = TIniFile::Lookup(content, Setting, QByteArrayLiteral("Retry"), value);
    if (unreadable != (named && !retry) || (retry && !named))
        Fail("the retry read as unreadable, or found, when its key says otherwise");
    if (retry) {
        if (retry->IsEmpty() || retry->ToValue() != value)
            Fail("a retry read that is empty or does not write back as its value");
        const QByteArray saved = TFrmInfo::WithRetry(content, *retry);
        if (TFrmInfo::ReadRetry(saved) != retry || !SameItems(content, saved) || TFrmInfo::WithRetry(saved, *retry) != saved)
            Fail("a retry saved again does not read back as it was, or changed an answer item");
        TFrmInfo info;
        info.ReadItems(content);
        for (const TTestFormat *format : TTestFormat::All()) {
            const TRetryTally tally = retry->Tally(*format, info.Answers(), info.Corrects());
            for (int part = 1; part <= PartCount; ++part) {
                const TRetryPartTally &p = tally.Parts[part];
                if (p.Right > p.Answered || p.Answered > p.Retried || p.Retried > format->PartQuestionCount(part) ||
                    p.FirstCorrect > p.FirstGraded || p.FirstGraded > format->PartQuestionCount(part))
                    Fail("a retry's figures count more than there is");
            }
        }
    }
    QByteArray own(TotalQuestions, '-');
    own[0] = '0';
    own[199] = '4';
    const std::optional<TRetry> ownRetry = TRetry::FromValue(own);
    if (!ownRetry)
        Fail("a retry of its own does not read");
    const QByteArray started = TFrmInfo::WithRetry(content, *ownRetry);
    if (TFrmInfo::ReadRetry(started) != ownRetry || !SameItems(content, started))
        Fail("a retry started does not read back as written, or changed an answer item");
    bool clearedUnreadable = true;
    const QByteArray cleared = TFrmInfo::WithRetry(started, TRetry());
    if (TFrmInfo::ReadRetry(cleared, &clearedUnreadable) || clearedUnreadable || !SameItems(content, cleared))
        Fail("a cleared retry still reads from the file, or clearing changed an answer item");
}

// The score table the file names: a name a table may have, or none; saved again it reads back
// the same and changes nothing; one of its own reads back whole, and taken away none is left.
void CheckScoreTableKey(const QByteArray &content)
{
    const QString name = ReadScoreTableKey(content);
    if (!name.isEmpty()) {
        if (!ScoreTableNameProblem(name).isEmpty())
            Fail("a score table's name read that no table may have");
        if (WithScoreTableKey(content, name) != content)
            Fail("saving the same score table again changed the file");
    }
    const QString own = QStringLiteral("公式問題集 8, \"1\"; =%");
    const QByteArray named = WithScoreTableKey(content, own);
    if (ReadScoreTableKey(named) != own)
        Fail("a score table named does not read back as written");
    if (!SameItems(content, named))
        Fail("naming a score table changed an answer item");
    const QByteArray removed = WithScoreTableKey(named, QString());
    if (!ReadScoreTableKey(removed).isEmpty())
        Fail("a score table taken away still reads from the file");
    if (!SameItems(content, removed))
        Fail("taking a score table away changed an answer item");
}

// The link of a test's attempts: whole or absent; a link written over whatever was there reads
// back as written and leaves every answer item as it was; a new attempt made from the file holds
// its keys and no answers.
void CheckAttempt(const QByteArray &content)
{
    if (const std::optional<TAttemptLink> link = ReadAttempt(content)) {
        if (link->Id.size() != 32 || link->Number < 1 || link->Number > TAttemptLink::MaxNumber ||
            TAttemptLink::FromValue(link->Value()) != link)
            Fail("a link read that does not read back from its own value");
        if (WithAttempt(content, *link) != content && TIniFile::RawValues(content, Setting, "Attempt").size() == 1 &&
            TIniFile::RawValues(content, Setting, "Attempt").constFirst() == link->Value())
            Fail("writing the link a file holds changed the file");
    }
    const TAttemptLink own{QByteArrayLiteral("0123456789abcdef0123456789abcdef"), 7};
    const QByteArray linked = WithAttempt(content, own);
    if (ReadAttempt(linked) != own)
        Fail("a link written does not read back as written");
    if (!SameItems(content, linked))
        Fail("writing the link changed an answer item");
    const TFormatReading reading = TFrmInfo::ReadFormat(content);
    if (!reading.Known())
        return;
    const QByteArray made = NewAttemptContent(content, *reading.Format, own);
    TFrmInfo source, attempt;
    source.ReadItems(content);
    attempt.ReadItems(made);
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        if (!attempt.GetAnswer(page).isEmpty() || !attempt.GetCheck(page).isEmpty() || attempt.GetTime(page) >= 0)
            Fail("a new attempt holds an answer, a flag or a time", page);
        // The same key as the sheet reads it (a hostile value's quotes and blanks aside).
        const TPageScoring sourceKeys(*reading.Format, page, QString(), QString(), source.GetCorrect(page));
        const TPageScoring attemptKeys(*reading.Format, page, QString(), QString(), attempt.GetCorrect(page));
        if (attemptKeys.KeyString() != sourceKeys.KeyString())
            Fail("a new attempt's key differs from its source's", page);
    }
    if (ReadAttempt(made) != own || TFrmInfo::ReadFormat(made).Format != reading.Format)
        Fail("a new attempt's link or split does not read back");
}

} // namespace

// Every question's response, key and flag by number, as the sheet reads them.
QString QuestionStates(const TTestFormat &format, const TFileStrings &strings)
{
    QString states;
    for (int number = 1; number <= TotalQuestions; ++number) {
        const TTestFormat::TPlace place = format.PlaceOf(number);
        const int choices = format.ChoiceCount(place.Page);
        states += StoredChoice(strings[ikAnswer][place.Page], place.Position, choices);
        states += StoredChoice(strings[ikCorrect][place.Page], place.Position, choices);
        states += StoredFlag(strings[ikCheck][place.Page], place.Position) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return states;
}

TFileStrings ReadStrings(const QByteArray &content)
{
    TFrmInfo info;
    info.ReadItems(content);
    return {info.Answers(), info.Corrects(), info.Checks()};
}

// A lossless conversion either way writes strings that read back as written, keeps every
// question by number, and so does the conversion back.
void CheckConversion(const QByteArray &content)
{
    const TTestFormat *source = TFrmInfo::ReadFormat(content).Format;
    if (!source)
        return;
    const TTestFormat &target = *source == TTestFormat::Current() ? TTestFormat::Classic() : TTestFormat::Current();
    const TFileStrings strings = ReadStrings(content);
    if (!ConversionLosses(*source, strings, target).isEmpty())
        return;
    const QString states = QuestionStates(*source, strings);
    const TConverted there = ConvertContent(content, *source, strings, target);
    if (TFrmInfo::ReadFormat(there.Content).Format != &target)
        Fail("a converted file does not read as the split it was converted to");
    const TFileStrings read = ReadStrings(there.Content);
    if (read != there.Strings)
        Fail("a converted file reads other strings than the conversion wrote");
    if (QuestionStates(target, read) != states)
        Fail("a conversion moved or changed a question");
    const TConverted back = ConvertContent(there.Content, target, read, *source);
    if (TFrmInfo::ReadFormat(back.Content).Format != source || QuestionStates(*source, ReadStrings(back.Content)) != states)
        Fail("the conversion back moved or changed a question");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckFormat(content);
    const TFrmInfo info = CheckItems(content);
    // A file's format line may be damaged; the pages are read in either split.
    for (const TTestFormat *format : TTestFormat::All())
        CheckPages(info, *format);
    CheckRecording(content);
    CheckRetry(content);
    CheckScoreTableKey(content);
    CheckAttempt(content);
    CheckConversion(content);
    return 0;
}
