#include "main/FrmMain.h"
#include "model/Attempt.h"
#include "model/FrmInfo.h"
#include "model/ScoreTable.h"
#include "model/TestFormat.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/widgets/ScreenInfo.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>

// An answer file must survive the program being killed in the middle of a save: a child process
// saves answer items through the answer record without pause, the test kills it (SIGKILL) at a
// random moment and reads the file back. Every time, the file must be exactly what some whole
// number of saves made of it: no save half done, none lost before a later one, nothing torn.
//
// The same executable is the child: "tst_crashsafety --saver <file> <first save>" saves forever.
// The recording saver ("--recording-saver") attaches and detaches the recording the same way, and
// the score table saver ("--table-saver") names a score table and takes it away.
// KVIZO_CRASH_ROUNDS sets the number of kills (default 200; a long run: KVIZO_CRASH_ROUNDS=5000),
// KVIZO_CRASH_SEED the random waits, for repeating a failed run.

namespace {

constexpr int ItemCount = 24;
// The digits cycle with periods 2, 4 and 5, so the file's contents repeat every 20 rounds.
constexpr qint64 ContentPeriod = 20 * ItemCount;

struct TItem {
    TInfoKind Kind;
    TPartPage Page;
};

// The saver's order: Answer, Correct and Check of page 1, then of page 2, and so on; the same
// order as the keys of a new answer file, with page 8 last.
TItem ItemAt(int index)
{
    return {TInfoKind(index % 3), TPartPage(index / 3 + 1)};
}

QByteArray KeyOf(int index)
{
    const TItem item = ItemAt(index);
    return TFrmInfo::KeyName(item.Kind, item.Page).toLatin1();
}

int DigitCount(int index)
{
    const TItem item = ItemAt(index);
    return item.Kind == ikCheck ? 2 : TTestFormat::Classic().ChoiceCount(item.Page) + 1;
}

// What the saver writes to an item in a round: the whole page of one digit, which a torn or
// mixed value cannot pass for. The digit changes every round.
QByteArray RoundValue(int index, qint64 round)
{
    const TItem item = ItemAt(index);
    const int offset = item.Kind == ikCorrect ? 1 : 0;
    return QByteArray(TTestFormat::Classic().QuestionCount(item.Page), char('0' + (round + offset) % DigitCount(index)));
}

bool IsRoundValue(int index, const QByteArray &value)
{
    if (value.size() != TTestFormat::Classic().QuestionCount(ItemAt(index).Page))
        return false;
    const char digit = value[0];
    return digit >= '0' && digit < '0' + DigitCount(index) && value.count(digit) == value.size();
}

// The file after the first `saves` saves of the endless sequence, started on a new answer file:
// save w writes item w % 24 with the value of round w / 24. Page 8's keys join the section in
// the order of their first save.
QByteArray ContentAfter(qint64 saves)
{
    QByteArray bytes = "[SETTING]\r\n";
    for (int index = 0; index < ItemCount; ++index) {
        const bool written = saves > index;
        if (!written && ItemAt(index).Page == 8)
            break;
        bytes += KeyOf(index) + '=';
        if (written)
            bytes += RoundValue(index, (saves - 1 - index) / ItemCount);
        bytes += "\r\n";
    }
    return bytes;
}

// A box in a saver would mean the parent's test is broken (a missing file, say): there is no
// one to answer it.
void RefuseMessageBoxes()
{
    SetMessageDlgHandler([](const QString &text, TMsgDlgType, TMsgDlgButtons, const QString &) -> int {
        std::fprintf(stderr, "saver: message box: %s\n", text.toUtf8().constData());
        std::exit(3);
    });
}

// Tells the parent the saver is about to save.
void SayStarted()
{
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
}

int RunEndlessSaver(const QString &path, qint64 first)
{
    RefuseMessageBoxes();
    TFrmInfo record = WindowRecord(path);

    SayStarted();
    for (qint64 save = first;; ++save) {
        const int index = int(save % ItemCount);
        const TItem item = ItemAt(index);
        const QString value = QString::fromLatin1(RoundValue(index, save / ItemCount));
        switch (item.Kind) {
        case ikAnswer:
            record.SetAnswer(item.Page, value);
            break;
        case ikCorrect:
            record.SetCorrect(item.Page, value);
            break;
        case ikCheck:
            record.SetCheck(item.Page, value);
            break;
        }
        try {
            record.SaveItem(item.Kind, item.Page);
        } catch (const EAppError &error) {
            std::fprintf(stderr, "saver: %s\n", error.what());
            return 4;
        }
    }
}

// The timed saver: save s saves page s % 8 + 1 as the sheet does, its answers and flags of one
// digit for round s / 8, and one second more of its time, in one replacement.
TPartPage TimedPage(qint64 save)
{
    return TPartPage(save % LastPage + 1);
}

QByteArray TimedAnswers(qint64 save)
{
    return QByteArray(TTestFormat::Classic().QuestionCount(TimedPage(save)), char('1' + (save / LastPage) % 3));
}

QByteArray TimedChecks(qint64 save)
{
    return QByteArray(TTestFormat::Classic().QuestionCount(TimedPage(save)), char('0' + (save / LastPage) % 2));
}

// The file after save s, from the file before it, as the INI layer makes it.
QByteArray TimedSaveApplied(const QByteArray &before, qint64 save)
{
    const TPartPage page = TimedPage(save);
    QByteArray bytes = TIniFile::ApplyWrite(before, "SETTING", TFrmInfo::KeyName(ikAnswer, page).toLatin1(), TimedAnswers(save));
    bytes = TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::KeyName(ikCheck, page).toLatin1(), TimedChecks(save));
    return TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::TimeKeyName(page).toLatin1(),
                                QByteArray::number(save / LastPage + 1));
}

int RunTimedSaver(const QString &path, qint64 first)
{
    RefuseMessageBoxes();
    TFrmInfo record = WindowRecord(path);
    record.Load();
    SayStarted();
    for (qint64 save = first;; ++save) {
        const TPartPage page = TimedPage(save);
        record.SetAnswer(page, QString::fromLatin1(TimedAnswers(save)));
        record.SetCheck(page, QString::fromLatin1(TimedChecks(save)));
        record.AddTime(page, 1);
        try {
            record.SavePage(page, true);
        } catch (const EAppError &error) {
            std::fprintf(stderr, "saver: %s\n", error.what());
            return 4;
        }
    }
}

// The recording saver: save s attaches a recording of 1–3 tracks, stopped at second s, or every
// fifth time detaches it; the file after it depends on that save alone.
TRecording AttachedAt(qint64 save)
{
    TRecording recording;
    if (save % 5 == 4)
        return recording;
    for (int track = 0; track <= save % 3; ++track) {
        recording.Tracks << QStringLiteral("/home/a/問題集/CD1/Track %1.mp3").arg(track + 1);
        recording.FirstQuestion << (track == 0 ? 1 : 0);
    }
    recording.Track = int(save % 3);
    recording.Milliseconds = int(save % 1000000) * 1000;
    recording.SpeedTenths = int(5 + save % 16);
    return recording;
}

QByteArray AttachedContent(const QByteArray &created, qint64 saves)
{
    return saves == 0 ? created : TFrmInfo::WithRecording(created, AttachedAt(saves - 1));
}

int RunRecordingSaver(const QString &path, qint64 first)
{
    RefuseMessageBoxes();
    TFrmInfo record = WindowRecord(path);
    SayStarted();
    for (qint64 save = first;; ++save) {
        try {
            record.SaveRecording(AttachedAt(save));
        } catch (const EAppError &error) {
            std::fprintf(stderr, "saver: %s\n", error.what());
            return 4;
        }
    }
}

// The retry saver: save s starts a retry of questions s mod 200 and the next two, one of them
// answered, or every fifth time clears it; the file after it depends on that save alone.
TRetry RetryAt(qint64 save)
{
    if (save % 5 == 4)
        return TRetry();
    QByteArray value(TotalQuestions, '-');
    const int first = int(save % (TotalQuestions - 2));
    value[first] = '0';
    value[first + 1] = char('1' + save % 4);
    value[first + 2] = '0';
    return TRetry::FromValue(value).value_or(TRetry());
}

QByteArray RetriedContent(const QByteArray &created, qint64 saves)
{
    return saves == 0 ? created : TFrmInfo::WithRetry(created, RetryAt(saves - 1));
}

int RunRetrySaver(const QString &path, qint64 first)
{
    RefuseMessageBoxes();
    TFrmInfo record = WindowRecord(path);
    SayStarted();
    for (qint64 save = first;; ++save) {
        try {
            record.SaveRetry(RetryAt(save));
        } catch (const EAppError &error) {
            std::fprintf(stderr, "saver: %s\n", error.what());
            return 4;
        }
    }
}

// The score table saver: save s names the table "問題集 s", or every fifth time none.
QString TableNameAt(qint64 save)
{
    return save % 5 == 4 ? QString() : QStringLiteral("問題集 %1").arg(save);
}

QByteArray NamedContent(const QByteArray &created, qint64 saves)
{
    return saves == 0 ? created : WithScoreTableKey(created, TableNameAt(saves - 1));
}

int RunTableSaver(const QString &path, qint64 first)
{
    RefuseMessageBoxes();
    SayStarted();
    for (qint64 save = first;; ++save) {
        try {
            SaveScoreTableKey(path, TableNameAt(save));
        } catch (const EAppError &error) {
            std::fprintf(stderr, "saver: %s\n", error.what());
            return 4;
        }
    }
}

// The attempts' link saver: save s links the file to test s as attempt s % 999 + 1; the file
// after it depends on that save alone.
TAttemptLink LinkAt(qint64 save)
{
    return {QByteArray::number(save, 16).rightJustified(32, '0'), int(save % TAttemptLink::MaxNumber) + 1};
}

QByteArray LinkedContent(const QByteArray &created, qint64 saves)
{
    return saves == 0 ? created : WithAttempt(created, LinkAt(saves - 1));
}

int RunLinkSaver(const QString &path, qint64 first)
{
    RefuseMessageBoxes();
    SayStarted();
    for (qint64 save = first;; ++save) {
        try {
            SaveAttemptLink(path, LinkAt(save));
        } catch (const EAppError &error) {
            std::fprintf(stderr, "saver: %s\n", error.what());
            return 4;
        }
    }
}

int EnvironmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void expectedContentModel();
    void killedWhileSaving();
    void killedWhileSavingTimes();
    void killedWhileAttaching();
    void killedWhileRetrying();
    void killedWhileNamingTable();
    void killedWhileLinking();

private:
    // Checks the file after a kill that ended a saver started at save `before`; returns the
    // number of saves the file shows, or -1 after a failed check.
    qint64 CheckAfterKill(const QString &path, qint64 before, int round);
};

// The oracle of the kill test, checked against the real record and INI layer without kills.
void TestCrashSafety::expectedContentModel()
{
    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("model.KVZ"));
    TFrmInfo::CreateAnswerFile(path);
    QCOMPARE(ReadBytes(path), ContentAfter(0));

    TFrmInfo record = WindowRecord(path);
    for (qint64 save = 0; save < 3 * ItemCount + 5; ++save) {
        const int index = int(save % ItemCount);
        const TItem item = ItemAt(index);
        const QString value = QString::fromLatin1(RoundValue(index, save / ItemCount));
        record.SetAnswer(item.Page, value);
        record.SetCorrect(item.Page, value);
        record.SetCheck(item.Page, value);
        QVERIFY(record.SaveItem(item.Kind, item.Page));
        QCOMPARE(ReadBytes(path), ContentAfter(save + 1));
    }

    // Rounds next to each other never write the same value, and the period is what the search
    // for the saves done relies on.
    for (int index = 0; index < ItemCount; ++index) {
        QVERIFY(IsRoundValue(index, RoundValue(index, 7)));
        QVERIFY(RoundValue(index, 7) != RoundValue(index, 8));
        QVERIFY(!IsRoundValue(index, RoundValue(index, 7).chopped(1)));
    }
    QCOMPARE(ContentAfter(ItemCount + 5 + ContentPeriod), ContentAfter(ItemCount + 5));
    QVERIFY(ContentAfter(ItemCount + 5 + ContentPeriod / 2) != ContentAfter(ItemCount + 5));
}

qint64 TestCrashSafety::CheckAfterKill(const QString &path, qint64 before, int round)
{
    const QByteArray context = "after kill " + QByteArray::number(round);
    const QFileInfo info(path);
    [&] { QVERIFY2(info.isFile() && !info.isSymLink(), context); }();
    if (QTest::currentTestFailed())
        return -1;

    const QByteArray bytes = ReadBytes(path);
    const QByteArray old = ContentAfter(before);
    qint64 found = -1;
    [&] {
        QVERIFY2(!bytes.isEmpty(), context + ": empty answer file");

        // The file reads as an answer file: the section, every key it had, every value whole.
        QByteArray unused;
        QVERIFY2(TIniFile::Lookup(bytes, "SETTING", "Answer1", unused), context + ": no section");
        for (int index = 0; index < ItemCount; ++index) {
            const QByteArray key = KeyOf(index);
            QByteArray oldValue;
            QByteArray value;
            const bool hadKey = TIniFile::Lookup(old, "SETTING", key, oldValue);
            const bool hasKey = TIniFile::Lookup(bytes, "SETTING", key, value);
            QVERIFY2(hasKey || !hadKey, context + ": lost key " + key);
            if (!hasKey)
                continue;
            const bool unchanged = hadKey && value == oldValue;
            QVERIFY2(unchanged || IsRoundValue(index, value), context + ": " + key + "=" + value.left(60));
        }

        // And it is exactly the file after a whole number of saves since the kill before.
        for (qint64 saves = before; saves <= before + ContentPeriod + ItemCount; ++saves) {
            if (ContentAfter(saves) == bytes) {
                found = saves;
                return;
            }
        }
        QVERIFY2(false, context + ": not the result of whole saves in order:\n" + bytes);
    }();
    if (QTest::currentTestFailed())
        return -1;

    // Temporary files of interrupted saves ("<name>.XXXXXX") outlive a kill; they must never be listed.
    const QDir dir(info.absolutePath());
    const QStringList listed =
        dir.entryList({QStringLiteral("*.KVZ")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    [&] { QCOMPARE(listed, QStringList{info.fileName()}); }();
    return QTest::currentTestFailed() ? -1 : found;
}

namespace {

// The generator of the waits before the kills: KVIZO_CRASH_SEED when set, else a new seed, told
// for repeating a failed run.
QRandomGenerator KillTimes(int rounds)
{
    const quint32 seed = quint32(EnvironmentNumber("KVIZO_CRASH_SEED", int(QRandomGenerator::system()->bounded(1 << 30))));
    qInfo("%d kills, KVIZO_CRASH_SEED=%u", rounds, seed);
    return QRandomGenerator(seed);
}

// Starts this executable as the saver (its option, the file, the first save), lets it save for
// up to 20 ms once it says it is saving, and kills it.
void KillSaverMidway(const QString &option, const QString &path, qint64 first, QRandomGenerator &random)
{
    QProcess saver;
    saver.start(QCoreApplication::applicationFilePath(), {option, path, QString::number(first)});
    QVERIFY2(saver.waitForStarted(10000), qPrintable(saver.errorString()));
    const QDeadlineTimer deadline(30000);
    while (!saver.canReadLine() && saver.state() == QProcess::Running && !deadline.hasExpired())
        saver.waitForReadyRead(int(deadline.remainingTime()));
    QCOMPARE(saver.readLine(), QByteArray("saving\n"));
    QThread::usleep(random.bounded(20001));
    saver.kill();
    QVERIFY(saver.waitForFinished(10000));
    QVERIFY2(saver.exitStatus() == QProcess::CrashExit, saver.readAllStandardError().constData());
}

// Kills the saver started with that option at random while it saves a new answer file at path,
// over and over: after each kill the file must be exactly what contentAfter makes of the file as
// created and a number of whole saves, never fewer than before. saves counts them.
void KillSaverAtRandom(const QString &option, const QString &path,
                       const std::function<QByteArray(const QByteArray &, qint64)> &contentAfter, qint64 &saves)
{
    const int rounds = EnvironmentNumber("KVIZO_CRASH_ROUNDS", 200) / 4;
    QRandomGenerator random = KillTimes(rounds);
    TFrmInfo::CreateAnswerFile(path);
    const QByteArray created = ReadBytes(path);
    saves = 0;
    for (int round = 1; round <= rounds; ++round) {
        KillSaverMidway(option, path, saves, random);
        if (QTest::currentTestFailed())
            return;
        const QByteArray bytes = ReadBytes(path);
        qint64 found = saves;
        while (contentAfter(created, found) != bytes && found < saves + 100000)
            ++found;
        QVERIFY2(
            contentAfter(created, found) == bytes,
            qPrintable(
                QStringLiteral("after kill %1: not the result of a whole save:\n%2").arg(round).arg(QString::fromLatin1(bytes))));
        saves = found;
    }
    qInfo("at least %lld saves", saves);
    if (rounds >= 25)
        QVERIFY(saves > 5);
}

} // namespace

void TestCrashSafety::killedWhileSaving()
{
    const int rounds = EnvironmentNumber("KVIZO_CRASH_ROUNDS", 200);
    QRandomGenerator random = KillTimes(rounds);

    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("crash.KVZ"));
    TFrmInfo::CreateAnswerFile(path);

    qint64 saves = 0;
    int midRound = 0;
    int unchanged = 0;
    for (int round = 1; round <= rounds; ++round) {
        KillSaverMidway(QStringLiteral("--saver"), path, saves, random);
        if (QTest::currentTestFailed())
            return;

        const qint64 after = CheckAfterKill(path, saves, round);
        if (after < 0)
            return;
        if (after == saves)
            ++unchanged;
        if (after % ItemCount != 0)
            ++midRound;
        saves = after;
    }

    // Temporary files of interrupted saves stay behind; they are reported, not an error.
    QStringList leftovers = QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    leftovers.removeOne(QStringLiteral("crash.KVZ"));
    qInfo("at least %lld saves; %d kills left a round half done, %d came before any save; %lld temporary files left: %s", saves,
          midRound, unchanged, qint64(leftovers.size()), qPrintable(leftovers.mid(0, 3).join(u' ')));
    // With this many kills some must have landed among the saves, not all before the first one.
    if (rounds >= 100) {
        QVERIFY(saves > ItemCount);
        QVERIFY(midRound > 0);
    }

    // The main window lists the answer file alone, whatever the kills left behind.
    const TScreenOverride screen;
    {
        TFrmMain main;
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(), 2);
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(1, 1), QStringLiteral("crash.KVZ"));
        QCOMPARE(main.FileName(), path);
        // And a record of the selected file reads what the file shows.
        TFrmInfo record = WindowRecord(main.FileName());
        for (int index = 0; index < ItemCount; ++index) {
            const TItem item = ItemAt(index);
            QVERIFY(record.LoadItem(item.Kind, item.Page));
            QByteArray expected;
            TIniFile::Lookup(ContentAfter(saves), "SETTING", KeyOf(index), expected);
            const QString loaded = item.Kind == ikAnswer    ? record.GetAnswer(item.Page)
                                   : item.Kind == ikCorrect ? record.GetCorrect(item.Page)
                                                            : record.GetCheck(item.Page);
            QCOMPARE(loaded, QString::fromLatin1(expected));
        }
    }
}

// The same with saves that carry a page's time: after every kill the file is exactly the file
// after some whole number of saves, never fewer than before, every time whole.
void TestCrashSafety::killedWhileSavingTimes()
{
    const int rounds = EnvironmentNumber("KVIZO_CRASH_ROUNDS", 200) / 2;
    QRandomGenerator random = KillTimes(rounds);

    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("timed.KVZ"));
    TFrmInfo::CreateAnswerFile(path);
    QByteArray expected = ReadBytes(path);
    qint64 saves = 0;
    int midway = 0;
    for (int round = 1; round <= rounds; ++round) {
        KillSaverMidway(QStringLiteral("--timed-saver"), path, saves, random);
        if (QTest::currentTestFailed())
            return;

        // Forward from the file before the kill, one whole save at a time, until it matches.
        const QByteArray bytes = ReadBytes(path);
        qint64 found = saves;
        QByteArray candidate = expected;
        while (candidate != bytes && found < saves + 100000) {
            candidate = TimedSaveApplied(candidate, found);
            ++found;
        }
        QVERIFY2(candidate == bytes, qPrintable(QStringLiteral("after kill %1: not the result of whole saves in order:\n%2")
                                                    .arg(round)
                                                    .arg(QString::fromLatin1(bytes))));
        if (found % LastPage != 0)
            ++midway;
        saves = found;
        expected = candidate;
    }
    qInfo("at least %lld saves; %d kills left a round of pages half done", saves, midway);
    if (rounds >= 50)
        QVERIFY(saves > LastPage);
    // The times read back are the saves each page had.
    TFrmInfo record = WindowRecord(path);
    QVERIFY(record.Load());
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const qint64 pageSaves = saves / LastPage + (saves % LastPage >= page ? 1 : 0);
        QCOMPARE(record.GetTime(page), pageSaves > 0 ? int(pageSaves) : -1);
    }
}

// The recording attached and detached without pause, the saver killed at random: every time the
// file is exactly what a whole save made of it, and it reads back as that recording.
void TestCrashSafety::killedWhileAttaching()
{
    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("attached.KVZ"));
    qint64 saves = 0;
    KillSaverAtRandom(QStringLiteral("--recording-saver"), path, AttachedContent, saves);
    if (QTest::currentTestFailed())
        return;
    TFrmInfo record = WindowRecord(path);
    QVERIFY(record.Load());
    QVERIFY(!record.RecordingUnreadable());
    const TRecording expected = saves == 0 ? TRecording() : AttachedAt(saves - 1);
    QCOMPARE(bool(record.Recording()), !expected.IsEmpty());
    if (record.Recording()) {
        QCOMPARE(record.Recording()->Tracks, expected.Tracks);
        QCOMPARE(record.Recording()->Milliseconds, expected.Milliseconds);
        QCOMPARE(record.Recording()->SpeedTenths, expected.SpeedTenths);
    }
}

// A retry started and cleared without pause, the saver killed at random: every time the file is
// exactly what a whole save made of it, and it reads back as that retry.
void TestCrashSafety::killedWhileRetrying()
{
    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("retried.KVZ"));
    qint64 saves = 0;
    KillSaverAtRandom(QStringLiteral("--retry-saver"), path, RetriedContent, saves);
    if (QTest::currentTestFailed())
        return;
    TFrmInfo record = WindowRecord(path);
    QVERIFY(record.Load());
    QVERIFY(!record.RetryUnreadable());
    const TRetry expected = saves == 0 ? TRetry() : RetryAt(saves - 1);
    QCOMPARE(bool(record.Retry()), !expected.IsEmpty());
    if (record.Retry())
        QCOMPARE(*record.Retry(), expected);
}

// The score table named and taken away without pause, the saver killed at random: every time
// the file is exactly what a whole save made of it, and it names that table.
void TestCrashSafety::killedWhileNamingTable()
{
    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("named.KVZ"));
    qint64 saves = 0;
    KillSaverAtRandom(QStringLiteral("--table-saver"), path, NamedContent, saves);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ReadScoreTableKey(ReadBytes(path)), saves == 0 ? QString() : TableNameAt(saves - 1));
}

// The attempts' link written without pause, the saver killed at random: every time the file is
// exactly what a whole save made of it, and its link reads back whole.
void TestCrashSafety::killedWhileLinking()
{
    TTempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("linked.KVZ"));
    qint64 saves = 0;
    KillSaverAtRandom(QStringLiteral("--link-saver"), path, LinkedContent, saves);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(ReadAttempt(ReadBytes(path)) == (saves == 0 ? std::nullopt : std::optional<TAttemptLink>(LinkAt(saves - 1))));
}

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--retry-saver") == 0)
        return RunRetrySaver(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc > 3 && qstrcmp(argv[1], "--table-saver") == 0)
        return RunTableSaver(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc > 3 && qstrcmp(argv[1], "--link-saver") == 0)
        return RunLinkSaver(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc > 3 && qstrcmp(argv[1], "--recording-saver") == 0)
        return RunRecordingSaver(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc > 3 && qstrcmp(argv[1], "--timed-saver") == 0)
        return RunTimedSaver(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc > 3 && qstrcmp(argv[1], "--saver") == 0)
        return RunEndlessSaver(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QApplication app(argc, argv);
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
