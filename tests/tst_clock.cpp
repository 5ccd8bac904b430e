// Timed practice: the practice clock on a fake time, the pages' times in the answer file, the
// sheet's clock as a user meets it, and the times in the results window.

#include "model/FrmInfo.h"
#include "model/PracticeClock.h"
#include "platform/core/Errors.h"
#include "platform/core/Settings.h"
#include "results/FrmResult.h"
#include "results/ResultTimes.h"
#include "sheet/SheetClock.h"
#include "sheet/SheetSave.h"
#include "SheetFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {
// A clock on a time the test moves.
struct TManualTime {
    // Milliseconds. Starting away from zero shows up a clock that counts from zero instead of from
    // its first reading: it would be five seconds ahead.
    qint64 Now = 5000;
    // The function returned holds this object's address, so the object must outlive the clock
    // built on it and must not be moved. The tests declare it before the clock, which is therefore
    // destroyed first.
    TClockSource Source()
    {
        return [this] { return Now; };
    }
    // Fractions of a second are allowed, and the cast cuts off what lies below a millisecond: 20.7
    // becomes 20700.
    void Seconds(double s) { Now += qint64(s * 1000); }
};

// Finds the clock by its object name. The result is null on a sheet opened for scoring, so callers
// that use it directly must have opened the sheet for practice.
TSheetClock *ClockOf(TFrmInput &sheet)
{
    return FindComponent<TSheetClock>(&sheet, QStringLiteral("LblClock"));
}

// Chooses an entry of the clock's menu as a user does: the menu opened with the menu key, the
// entry made current and Enter pressed. False when no menu came up.
bool ChooseFromClockMenu(TFrmInput &sheet, const QString &entry)
{
    bool chosen = false;
    // Queued before the key is pressed, because PressKey does not come back while the menu is
    // open; the menu's own event loop runs this. The lambda writes to a local variable by
    // reference, so it has to run before the function returns.
    QTimer::singleShot(0, [&chosen, entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Entries are matched by their full text, including trailing dots, so a changed caption in
        // the menu must be changed in the tests too.
        for (QAction *action : menu->actions()) {
            if (action->text() == entry) {
                // Enter triggers the menu's current entry, so the entry has to be made current
                // first.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
        // No entry has this text. Closing the menu ends its event loop; without that PressKey
        // would wait forever. The result stays false, as when no menu came up.
        menu->close();
    });
    PressKey(sheet, Qt::Key_Menu);
    return chosen;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once for each row
// made by the slot of the same name ending in _data. The first tests work on the clock and the
// answer record without a window; from sheetWritesTheReadingTime on they drive a real sheet or
// results window. The setting that switches timing on or off outlives a sheet, so a test that
// changes it must put it back.
class TestClock : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the tests share one initialised
    // application.
    void initTestCase() { InitializeApplication(); }

    void countsDownAndOverruns_data();
    void countsDownAndOverruns();
    void pausesNestAndStopStops();
    void sumsPagesAcrossChangesAndSaves();
    void parsesStoredValues_data();
    void parsesStoredValues();
    void talliesPartsAndSections();

    void savePageCarriesTheTime();
    void timeAloneAndReset();
    void twoCopiesOnOnePage_data();
    void twoCopiesOnOnePage();

    void sheetWritesTheReadingTime();
    void glanceWritesNothing();
    void readOnlyFileKeepsNoTime();
    void takingTheOtherCopysAnswersDropsThisCopysTime();
    void reopeningGoesOnFromTheStoredTime();
    void overrunTurnsRed();
    void listeningShowsElapsed();
    void questionPausesTheClock();
    void hiddenClockTimesNothing();
    void resetAsksAndKeepsAnswers();
    void scoringHasNoClock();

    void resultsShowTheTimes();
    void resultsWithoutTimesAsBefore();
};

void TestClock::countsDownAndOverruns_data()
{
    QTest::addColumn<int>("page");
    // A stored time of -1 means that the page has no time, which is different from a time of 0.
    QTest::addColumn<int>("storedOther"); // stored on the section's other page
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("overrun");
    QTest::addColumn<QString>("text");
    QTest::newRow("Reading, at start") << 5 << -1 << 0.0 << false << QStringLiteral("75:00");
    // Elapsed time is cut to whole seconds before it is subtracted: 1.5 s counts as 1, leaving
    // 74:59.
    QTest::newRow("Reading, a second and a half") << 5 << -1 << 1.5 << false << QStringLiteral("74:59");
    // 600 + 61 = 661 s used of 4500 leaves 3839 s, which is 63:59.
    QTest::newRow("Reading, with page 6's time") << 5 << 600 << 61.0 << false << QStringLiteral("63:59");
    // 4000 + 500 is exactly the 4500 s limit. That already counts as overrun, so the text has its
    // minus sign at zero.
    QTest::newRow("Reading, at zero") << 5 << 4000 << 500.0 << true << QStringLiteral("−00:00");
    // 4400 + 235 = 4635 s, which is 135 s over.
    QTest::newRow("Reading, over") << 8 << 4400 << 235.0 << true << QStringLiteral("−02:15");
    QTest::newRow("Listening, elapsed") << 2 << 300 << 75.2 << false << QStringLiteral("06:15");
    // Minutes run on past 60 instead of turning into hours: 7000 s is 116 minutes and 40 seconds.
    QTest::newRow("Listening, past an hour") << 1 << 7000 << 0.0 << false << QStringLiteral("116:40");
}

void TestClock::countsDownAndOverruns()
{
    QFETCH(int, page);
    QFETCH(int, storedOther);
    QFETCH(double, seconds);
    QFETCH(bool, overrun);
    QFETCH(QString, text);
    TManualTime time;
    TPracticeClock clock(time.Source());
    const auto shown = TPartPage(page);
    // The stored time goes to a page that is not shown, so the face is right only if it adds up
    // the whole section. Page 6 stands for Reading and page 3 for Listening.
    clock.SetStored(shown >= ReadingFirstPage ? 6 : 3, storedOther);
    clock.Show(shown);
    time.Seconds(seconds);
    const TClockFace face = clock.Face();
    QCOMPARE(face.Reading, shown >= ReadingFirstPage);
    QCOMPARE(face.Overrun, overrun);
    // After 1.5 s the next change is 500 ms away. On a whole second the answer is a full 1000, not
    // 0, so a timer set from it does not fire again at once.
    QCOMPARE(face.Text, text);
    // The next change of the face is at the next whole second of the section.
    QCOMPARE(clock.MsToNextChange(), int(1000 - (qint64(seconds * 1000) % 1000)));
}

void TestClock::pausesNestAndStopStops()
{
    TManualTime time;
    TPracticeClock clock(time.Source());
    clock.Show(5);
    time.Seconds(10);
    // Two pauses need two resumes. The first Resume below leaves the clock standing, so neither of
    // the 100 s steps is counted.
    clock.Pause();
    clock.Pause();
    time.Seconds(100);
    clock.Resume();
    QVERIFY(!clock.Running());
    time.Seconds(100);
    clock.Resume();
    QVERIFY(clock.Running());
    time.Seconds(5);
    // 10 s before the pauses and 5 s after them.
    QCOMPARE(clock.PageMs(5), 15000);
    // An unmatched Resume does not make the clock run twice as fast.
    clock.Resume();
    time.Seconds(1);
    QCOMPARE(clock.PageMs(5), 16000);
    clock.Stop();
    QVERIFY(!clock.Running());
    time.Seconds(50);
    // Stopping keeps what was counted; the 50 s that follow are not added. The face still works on
    // a stopped clock: 4500 - 16 = 4484 s, or 74:44.
    QCOMPARE(clock.PageMs(5), 16000);
    QCOMPARE(clock.Face().Text, QStringLiteral("74:44"));
}

void TestClock::sumsPagesAcrossChangesAndSaves()
{
    TManualTime time;
    TPracticeClock clock(time.Source());
    clock.SetStored(5, 100);
    clock.Show(5);
    time.Seconds(20.7);
    // Showing another page closes the running stretch of page 5, and showing page 5 again later
    // adds a new stretch to it.
    clock.Show(6);
    time.Seconds(0.6);
    clock.Show(5);
    time.Seconds(2.5);
    // 100 s stored, then 20.7 s and 2.5 s counted in two visits.
    QCOMPARE(clock.PageMs(5), 123200);
    QCOMPARE(clock.PageMs(6), 600);
    QCOMPARE(clock.SectionMs(true), 123800);
    QCOMPARE(clock.SectionMs(false), 0);
    // The 23.2 s counted since the stored time, cut to whole seconds.
    QCOMPARE(clock.UnsavedSeconds(5), 23);
    // Whole seconds go to the save, the fraction stays counted.
    QCOMPARE(clock.TakeUnsaved(5), 23);
    // Taking the seconds moves them into the stored time, 100 + 23. The remaining 0.2 s is still
    // counted, so the page's total is the same before and after.
    QCOMPARE(clock.Stored(5), 123);
    QCOMPARE(clock.PageMs(5), 123200);
    QCOMPARE(clock.TakeUnsaved(5), 0);
    // Under a second: nothing to save, and page 6 keeps no time.
    QCOMPARE(clock.TakeUnsaved(6), 0);
    // The page stays at -1 instead of becoming 0, so a short look does not make it a timed page.
    QCOMPARE(clock.Stored(6), -1);
    time.Seconds(0.8);
    // The 0.2 s left over from the last take and these 0.8 s make one whole second. Dropping the
    // fraction at each save would lose it.
    QCOMPARE(clock.TakeUnsaved(5), 1);
    QCOMPARE(clock.Stored(5), 124);
    // A page's time never passes what the file can hold.
    clock.SetStored(7, TPracticeClock::MaxPageSeconds - 1);
    clock.Show(7);
    time.Seconds(5);
    // Five seconds were counted, but there is room for one up to the limit.
    QCOMPARE(clock.TakeUnsaved(7), 1);
    QCOMPARE(clock.Stored(7), TPracticeClock::MaxPageSeconds);
    clock.Reset();
    QCOMPARE(clock.SectionMs(true), 0);
    QCOMPARE(clock.Stored(5), -1);
    time.Seconds(3);
    // Reset leaves page 7 shown and the clock running, so counting starts afresh from the moment
    // of the reset.
    QCOMPARE(clock.PageMs(7), 3000);
}

void TestClock::parsesStoredValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("seconds");
    QTest::newRow("plain") << QByteArray("83") << 83;
    QTest::newRow("zero") << QByteArray("0") << 0;
    // Read as decimal; taken as octal, 0042 would give 34.
    QTest::newRow("leading zeros") << QByteArray("0042") << 42;
    // The upper limit is itself accepted; the next number is refused with -1, not cut down to the
    // limit.
    QTest::newRow("largest") << QByteArray("359999") << 359999;
    QTest::newRow("one past") << QByteArray("360000") << -1;
    // Too large even for 64 bits, so it has to be refused and must not wrap round to a number that
    // looks valid.
    QTest::newRow("huge") << QByteArray("99999999999999999999") << -1;
    // From here on the values are not made of digits alone. A sign, a point, a blank or a prefix
    // makes the whole value invalid, and no leading part such as the 5 of 5.5 is used.
    QTest::newRow("negative") << QByteArray("-5") << -1;
    QTest::newRow("plus") << QByteArray("+5") << -1;
    QTest::newRow("decimal point") << QByteArray("5.5") << -1;
    QTest::newRow("word") << QByteArray("abc") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("blank inside") << QByteArray("1 2") << -1;
    QTest::newRow("hex") << QByteArray("0x10") << -1;
}

void TestClock::parsesStoredValues()
{
    QFETCH(QByteArray, value);
    QFETCH(int, seconds);
    QCOMPARE(TPracticeClock::ParseSeconds(value), seconds);
    // Read from a file the same way, blanks around the value removed as for every key.
    TFrmInfo info;
    // The blank after the equals sign is there on purpose: the key's value must parse to the same
    // number as without it.
    info.ReadItems(AnswerFileWith({QStringLiteral("Time5= ") + QString::fromLatin1(value)}));
    QCOMPARE(info.GetTime(5), seconds);
    // A page without a time key reads as untimed, just like one with a damaged value.
    QCOMPARE(info.GetTime(4), -1);
}

void TestClock::talliesPartsAndSections()
{
    // The index is the page number, so entry 0 is not used. Pages 1 to 4 are Listening and 5 to 8
    // Reading.
    const TTimeTally tally = TallyTimes({-1, 60, -1, 600, 5, 300, 200, 3000, 1000});
    QCOMPARE(tally.Parts[1], 60);
    // An untimed part stays at -1, but that -1 must not enter the sum: Listening is 60 + 600 + 5 =
    // 665, not 664.
    QCOMPARE(tally.Parts[2], -1);
    // Part 7 covers pages 7 and 8: 3000 + 1000.
    QCOMPARE(tally.Parts[7], 4000);
    QCOMPARE(tally.Listening, 665);
    QCOMPARE(tally.Reading, 4500);
    QVERIFY(tally.Any());
    QVERIFY(!TallyTimes({-1, -1, -1, -1, -1, -1, -1, -1, -1}).Any());
    // Exactly at the limit this text still speaks of time left, while the clock's face counts the
    // same moment as overrun.
    QCOMPARE(ReadingLimitText(4500), QStringLiteral("残り 00:00"));
    QCOMPARE(ReadingLimitText(4635), QStringLiteral("02:15 超過"));
    // 3720 s is 62:00, which leaves 13:00 of the 75:00.
    QCOMPARE(ReadingLimitText(3720), QStringLiteral("残り 13:00"));
    const QStringList lines = TimeLines(tally);
    QCOMPARE(lines[0], QStringLiteral("【時間】 Part 1 01:00　Part 2 --:--　Part 3 10:00　Part 4 00:05　Listening 11:05"));
    QCOMPARE(lines[1],
             QStringLiteral("【時間】 Part 5 05:00　Part 6 03:20　Part 7 66:40　Reading 75:00（75:00 のうち、残り 00:00）"));
}

void TestClock::savePageCarriesTheTime()
{
    TTempProgramFolder folder;
    TMessageRecorder messages;
    const QString file = folder.FilePath(QStringLiteral("T.KVZ"));
    WriteBytes(file, TFrmInfo::AnswerFileTemplate());
    TFrmInfo info = WindowRecord(file);
    QVERIFY(info.Load());
    info.SetAnswer(5, QStringLiteral("12"));
    info.SetCheck(5, QStringLiteral("01"));
    // Added time waits in the record as pending until a save puts it in the file. After the save
    // it shows up in GetTime and the pending time is back to 0.
    info.AddTime(5, 83);
    QCOMPARE(SaveSheetPage(info, 5, true), TFrmInfo::TSaved::Saved);
    // The whole file is compared, so a save that touched another page's keys would fail here as
    // well.
    QCOMPARE(ReadBytes(file),
             AnswerFileWith({QStringLiteral("Answer5=12"), QStringLiteral("Check5=01"), QStringLiteral("Time5=83")}));
    QCOMPARE(info.GetTime(5), 83);
    QCOMPARE(info.PendingTime(5), 0);
    // Without added time a save writes no time key, and the time stays.
    info.SetAnswer(5, QStringLiteral("13"));
    QCOMPARE(SaveSheetPage(info, 5, true), TFrmInfo::TSaved::Saved);
    QCOMPARE(StoredValue(ReadBytes(file), "Time5"), QStringLiteral("83"));
    // A damaged value is replaced by the time added, in place.
    WriteBytes(file, AnswerFileWith({QStringLiteral("Time6=-7x")}));
    QVERIFY(info.Load());
    // The damaged value counts as no time. The 9 s added below are therefore stored as 9, not as 9
    // added to -1.
    QCOMPARE(info.GetTime(6), -1);
    info.SetAnswer(6, QStringLiteral("4"));
    info.AddTime(6, 9);
    SaveSheetPage(info, 6, true);
    // The time keeps its place ahead of the new keys. Check6 is written empty because no check
    // marks were set.
    QCOMPARE(ReadBytes(file),
             AnswerFileWith({QStringLiteral("Time6=9"), QStringLiteral("Answer6=4"), QStringLiteral("Check6=")}));
    QCOMPARE(messages.Count(), 0);
}

void TestClock::timeAloneAndReset()
{
    TTempProgramFolder folder;
    TMessageRecorder messages(mrYes);
    const QString file = folder.FilePath(QStringLiteral("T.KVZ"));
    const QByteArray answered = AnswerFileWith({QStringLiteral("Answer5=1234"), QStringLiteral("Check5=0010")});
    WriteBytes(file, answered);
    TFrmInfo info = WindowRecord(file);
    QVERIFY(info.SaveTime(5)); // nothing to save: nothing written
    QCOMPARE(ReadBytes(file), answered);
    info.AddTime(5, 40);
    info.AddTime(7, 2);
    QVERIFY(info.SaveTime(5));
    QVERIFY(info.SaveTime(7));
    // Saving a time alone leaves the page's answers and check marks as they were; the second
    // argument is the content the keys are added to.
    QCOMPARE(ReadBytes(file), AnswerFileWith({QStringLiteral("Time5=40"), QStringLiteral("Time7=2")}, answered));
    QVERIFY(info.ResetTimes());
    // A reset removes the time keys instead of setting them to 0, so the file is again what it was
    // before it was timed.
    QCOMPARE(ReadBytes(file), answered);
    QCOMPARE(info.GetTime(5), -1);
    // A file without times is not written again.
    SetModified(file, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    QVERIFY(info.ResetTimes());
    QCOMPARE(QFileInfo(file).lastModified(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // A read-only file keeps its times, and says so.
    info.AddTime(5, 3);
    QVERIFY(info.SaveTime(5));
    SetReadOnly(file, true);
    // The failure reaches the caller as an exception; the record itself shows no message box, as
    // the count at the end confirms.
    QVERIFY_THROWS_EXCEPTION(EInOutError, info.ResetTimes());
    SetReadOnly(file, false);
    QCOMPARE(StoredValue(ReadBytes(file), "Time5"), QStringLiteral("3"));
    QCOMPARE(messages.Count(), 0);
}

// The same page changed in two copies of the program: the user keeps this copy's answers, and
// both copies' times count; or takes the other copy's, and this copy's time goes with its answers.
void TestClock::twoCopiesOnOnePage_data()
{
    QTest::addColumn<bool>("keepMine");
    QTest::addColumn<QString>("storedAnswer");
    QTest::addColumn<int>("storedTime");
    // 100 s from the other copy and 30 s from this one are added up.
    QTest::newRow("keeps this copy's answers") << true << QStringLiteral("22") << 130;
    QTest::newRow("takes the other copy's") << false << QStringLiteral("11") << 100;
}

void TestClock::twoCopiesOnOnePage()
{
    QFETCH(bool, keepMine);
    QFETCH(QString, storedAnswer);
    QFETCH(int, storedTime);
    TTempProgramFolder folder;
    TMessageRecorder messages(keepMine ? mrYes : mrNo);
    const QString file = folder.FilePath(QStringLiteral("T.KVZ"));
    WriteBytes(file, TFrmInfo::AnswerFileTemplate());
    TFrmInfo mine = WindowRecord(file);
    TFrmInfo theirs = WindowRecord(file);
    // Both records load the file before either saves. When this copy saves, page 5 in the file is
    // no longer what it loaded, and that brings up the question.
    QVERIFY(mine.Load());
    QVERIFY(theirs.Load());
    theirs.SetAnswer(5, QStringLiteral("11"));
    theirs.AddTime(5, 100);
    SaveSheetPage(theirs, 5, true);
    const QByteArray before = ReadBytes(file);
    mine.SetAnswer(5, QStringLiteral("22"));
    mine.AddTime(5, 30);
    QCOMPARE(SaveSheetPage(mine, 5, true), keepMine ? TFrmInfo::TSaved::Saved : TFrmInfo::TSaved::TookTheirs);
    QCOMPARE(messages.Count(), 1);
    const QByteArray bytes = ReadBytes(file);
    // Taking the other copy's answers leaves the file as that copy saved it, byte for byte.
    QCOMPARE(bytes == before, !keepMine);
    QCOMPARE(StoredValue(bytes, "Answer5"), storedAnswer);
    QCOMPARE(StoredValue(bytes, "Time5"), QString::number(storedTime));
    QCOMPARE(mine.GetTime(5), storedTime);
    // Nothing stays pending in either case. After taking the other copy's answers, a leftover 30 s
    // would otherwise slip into the next save.
    QCOMPARE(mine.PendingTime(5), 0);
}

void TestClock::sheetWritesTheReadingTime()
{
    const QByteArray before = AnswerFileWith({QStringLiteral("Answer1=1234")});
    TSheetFixture fixture(before);
    // The fake time is not handed to the sheet, so it must be in place before the sheet is opened.
    TFakeClock time;
    TMessageRecorder messages(mrNo);
    TFrmInput &sheet = fixture.Open(5, true);
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 75:00"));
    time.AdvanceSeconds(47);
    ClickCell(sheet, 1, 2);
    // Together 83.4 s, so 4500 - 83 = 4417 s are left, or 73:37. Moving the fake time does not
    // make the label redraw, hence the call of Tick.
    time.Advance(36'400);
    ClockOf(sheet)->Tick();
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 73:37"));
    Click(Button(sheet, "BtnClose"));
    // Question 1 of the page's 40 has choice 2 and the others are 0, meaning unanswered. The 0.4 s
    // is not stored.
    QCOMPARE(fixture.Bytes(), AnswerFileWith({QStringLiteral("Answer5=2") + Repeat('0', 39),
                                              QStringLiteral("Check5=") + Repeat('0', 40), QStringLiteral("Time5=83")},
                                             before));
    QCOMPARE(messages.Count(), 0);
}

void TestClock::glanceWritesNothing()
{
    const QByteArray before = AnswerFileWith({QStringLiteral("Answer1=1234")});
    TSheetFixture fixture(before);
    TFakeClock time;
    TFrmInput &sheet = fixture.Open(1, true);
    time.Advance(900);
    Click(Button(sheet, "BtnNext"));
    // The two visits add up to 1.899 s, but each page is judged by itself and neither reaches a
    // whole second.
    time.Advance(999);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(fixture.Bytes(), before);
    // Looked at for longer, a page gets its time alone.
    TFrmInput &again = fixture.Open(3, true);
    time.AdvanceSeconds(12);
    Click(Button(again, "BtnClose"));
    // A time key alone: without a click, no empty answer or check keys are written for the page.
    QCOMPARE(fixture.Bytes(), AnswerFileWith({QStringLiteral("Time3=12")}, before));
}

// A file made read-only can still be looked through: the time alone is not kept, and no error
// holds the user on a page.
void TestClock::readOnlyFileKeepsNoTime()
{
    const QByteArray before = AnswerFileWith({QStringLiteral("Answer1=1234")});
    TSheetFixture fixture(before);
    SetReadOnly(fixture.FileName(), true);
    TFakeClock time;
    TMessageRecorder messages;
    TFrmInput &sheet = fixture.Open(1, true);
    time.AdvanceSeconds(5);
    Click(Button(sheet, "BtnNext"));
    // Leaving the page has to work although its time could not be written.
    QCOMPARE(sheet.CurrentPart(), TPartPage(2));
    time.AdvanceSeconds(7);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(fixture.Bytes(), before);
    SetReadOnly(fixture.FileName(), false);
}

// The other copy saved the page without a time: taking its answers leaves the page untimed, on
// the file and on the clock alike.
void TestClock::takingTheOtherCopysAnswersDropsThisCopysTime()
{
    TSheetFixture fixture(AnswerFileWith({}));
    TFakeClock time;
    TMessageRecorder messages(mrNo);
    TFrmInput &sheet = fixture.Open(5, true);
    // A second record on the sheet's file plays the other copy. It saves page 5 after the sheet
    // has read it.
    TFrmInfo theirs = WindowRecord(fixture.FileName());
    QVERIFY(theirs.Load());
    theirs.SetAnswer(5, QStringLiteral("11"));
    SaveSheetPage(theirs, 5, true);
    time.AdvanceSeconds(30);
    // The click gives this copy a change of its own to save, so leaving the page runs into the
    // other copy's answers.
    ClickCell(sheet, 1, 2);
    Click(Button(sheet, "BtnNext"));
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(StoredValue(fixture.Bytes(), "Answer5"), QStringLiteral("11"));
    QCOMPARE(StoredValue(fixture.Bytes(), "Time5"), QString());
    // The sheet is now on page 6, but its face counts the whole section. The dropped 30 s would
    // show here as 74:30.
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 75:00"));
    Click(Button(sheet, "BtnClose"));
}

void TestClock::reopeningGoesOnFromTheStoredTime()
{
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Time5=600"), QStringLiteral("Time6=61")}));
    TFakeClock time;
    TFrmInput &sheet = fixture.Open(6, true);
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 63:59"));
    time.AdvanceSeconds(9);
    Click(Button(sheet, "BtnPrev"));
    // Turning the page saves the page being left: 61 + 9 s.
    QCOMPARE(StoredValue(fixture.Bytes(), "Time6"), QStringLiteral("70"));
    time.AdvanceSeconds(30);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(StoredValue(fixture.Bytes(), "Time5"), QStringLiteral("630"));
    TFrmInput &again = fixture.Open(7, true);
    // The new sheet knows the times from the file alone: 630 + 70 = 700 s used leaves 3800 s, or
    // 63:20.
    QCOMPARE(ClockOf(again)->text(), QStringLiteral("Reading 残り 63:20"));
}

void TestClock::overrunTurnsRed()
{
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Time7=4490")}));
    TFakeClock time;
    TMessageRecorder messages;
    TFrmInput &sheet = fixture.Open(8, true);
    TSheetClock *clock = ClockOf(sheet);
    QCOMPARE(clock->text(), QStringLiteral("Reading 残り 00:10"));
    const QColor plain = BackgroundColor(clock);
    // Ten seconds were left, so 145 s end 135 s over the limit, or 02:15.
    time.AdvanceSeconds(145);
    clock->Tick();
    QCOMPARE(clock->text(), QStringLiteral("Reading 超過 −02:15"));
    QCOMPARE(BackgroundColor(clock), clRed);
    QVERIFY(plain != clRed);
    // Nothing stops the learner: no box, and answers are taken.
    QCOMPARE(messages.Count(), 0);
    ClickCell(sheet, 1, 1);
    QCOMPARE(sheet.Scoring().AnsweredCount(), 1);
}

void TestClock::listeningShowsElapsed()
{
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Time1=200"), QStringLiteral("Time5=3000")}));
    TFakeClock time;
    TFrmInput &sheet = fixture.Open(2, true);
    time.AdvanceSeconds(25);
    ClockOf(sheet)->Tick();
    // 200 s from page 1 and 25 s on this page. The 3000 s of page 5 belong to the other section
    // and must not appear.
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Listening 経過 03:45"));
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(StoredValue(fixture.Bytes(), "Time2"), QStringLiteral("25"));
}

void TestClock::questionPausesTheClock()
{
    TSheetFixture fixture(AnswerFileWith({}));
    TFakeClock time;
    TFrmInput &sheet = fixture.Open(1, true);
    // The offer to move on waits two minutes for its "No".
    int asked = 0;
    bool ranWhileAsked = false;
    SetMessageDlgHandler([&](const QString &, TMsgDlgType, TMsgDlgButtons, const QString &) {
        ++asked;
        ranWhileAsked = ranWhileAsked || ClockOf(sheet)->Clock().Running();
        // Time passes while the question is open; a clock that was not paused would count these
        // two minutes.
        time.AdvanceSeconds(120);
        return int(mrNo);
    });
    // The handler refers to this function's locals. A failed QCOMPARE returns early, so the guard
    // is what takes the handler down in that case too.
    const auto restore = qScopeGuard([] { SetMessageDlgHandler(nullptr); });
    time.AdvanceSeconds(10);
    // The answer to the tenth question completes the page and brings up the offer, once.
    for (int q = 1; q <= 10; ++q)
        ClickCell(sheet, q, 1);
    QCOMPARE(asked, 1);
    QVERIFY(!ranWhileAsked);
    QVERIFY(ClockOf(sheet)->Clock().Running());
    // 00:10 and not 02:10. Another 5 s after the question make up the 15 s stored below.
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Listening 経過 00:10"));
    time.AdvanceSeconds(5);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(StoredValue(fixture.Bytes(), "Time1"), QStringLiteral("15"));
}

void TestClock::hiddenClockTimesNothing()
{
    const QByteArray before = AnswerFileWith({QStringLiteral("Time5=10")});
    TSheetFixture fixture(before);
    TFakeClock time;
    {
        TFrmInput &sheet = fixture.Open(5, true);
        // The entry switches timing off here, since the sheet starts with it on.
        QVERIFY(ChooseFromClockMenu(sheet, QStringLiteral("時間を計る")));
        QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("時間を計っていません"));
        time.AdvanceSeconds(300);
        Click(Button(sheet, "BtnClose"));
        QCOMPARE(fixture.Bytes(), before);
    }
    // Remembered: the next sheet does not time either.
    QCOMPARE(ReadSetting(QStringLiteral("Sheet/Timing")).toBool(), false);
    TFrmInput &sheet = fixture.Open(6, true);
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("時間を計っていません"));
    time.AdvanceSeconds(300);
    Click(Button(sheet, "BtnNext"));
    QCOMPARE(fixture.Bytes(), before);
    // Switched on again: it goes on from the file's time.
    ClockOf(sheet)->SwitchTiming(true);
    // 4500 - 10 s stored. The two stretches of 300 s spent with timing off are not made up for.
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 74:50"));
    time.AdvanceSeconds(5);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(StoredValue(fixture.Bytes(), "Time7"), QStringLiteral("5"));
    // The setting is kept between sheets, and the tests that follow expect a sheet that times its
    // pages.
    TSheetClock::SetTimingOn(true);
}

void TestClock::resetAsksAndKeepsAnswers()
{
    const QByteArray answered = AnswerFileWith({QStringLiteral("Answer5=1234"), QStringLiteral("Check5=0100")});
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Time5=700"), QStringLiteral("Time2=30")}, answered));
    TFakeClock time;
    TMessageRecorder messages(mrNo);
    TFrmInput &sheet = fixture.Open(5, true);
    time.AdvanceSeconds(20);
    QVERIFY(ChooseFromClockMenu(sheet, QStringLiteral("記録した時間のリセット...")));
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().Type, TMsgDlgType::mtConfirmation);
    // The answer was No, so everything is still there: 700 s stored and 20 s running leave 3780 s.
    // Page 2's time belongs to Listening and does not count here.
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 63:00"));
    messages.Answer(mrYes);
    ClockOf(sheet)->ResetTimesClick();
    // The reset covers the whole file, page 2 of the other section included, and it also drops the
    // 20 s not yet saved.
    QCOMPARE(fixture.Bytes(), answered);
    QCOMPARE(ClockOf(sheet)->text(), QStringLiteral("Reading 残り 75:00"));
    time.AdvanceSeconds(4);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(fixture.Bytes(), AnswerFileWith({QStringLiteral("Time5=4")}, answered));
}

void TestClock::scoringHasNoClock()
{
    const QByteArray before = AnswerFileWith({QStringLiteral("Answer5=1234")});
    TSheetFixture fixture(before);
    TFakeClock time;
    // The second argument chooses the kind of sheet: true for practice with a clock, false for
    // scoring without one.
    TFrmInput &sheet = fixture.Open(5, false);
    QCOMPARE(ClockOf(sheet), nullptr);
    time.AdvanceSeconds(60);
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(fixture.Bytes(), before);
}

void TestClock::resultsShowTheTimes()
{
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=1234")}));
    TFakeClock time;
    TMessageRecorder messages(mrNo);
    TFrmInput &sheet = fixture.Open(5, true);
    time.AdvanceSeconds(83);
    Click(Button(sheet, "BtnClose"));
    fixture.Main().SetFileName(fixture.FileName());
    TFrmResult result(fixture.Main().ResultRequest());
    // The left line shows Listening and the right one Reading, in the same order as the lines from
    // TimeLines.
    const QList<QLabel *> lines = {FindComponent<QLabel>(&result, QStringLiteral("LblTimeL")),
                                   FindComponent<QLabel>(&result, QStringLiteral("LblTimeR"))};
    QCOMPARE(lines[0]->text(),
             QStringLiteral("【時間】 Part 1 --:--　Part 2 --:--　Part 3 --:--　Part 4 --:--　Listening --:--"));
    QCOMPARE(lines[1]->text(),
             QStringLiteral("【時間】 Part 5 01:23　Part 6 --:--　Part 7 --:--　Reading 01:23（75:00 のうち、残り 73:37）"));
    // An untimed section stays at -1, which the text shows as dashes and not as 00:00.
    QCOMPARE(result.Times().Listening, -1);
    QCOMPARE(TextColor(lines[1]), clBlack);
    // Counted again (the lines stay, with the new times): over the Reading time, in red.
    ShowTimes(lines, TallyTimes({-1, -1, -1, -1, -1, 5000, -1, -1, -1}));
    QVERIFY(lines[1]->text().contains(QStringLiteral("Reading 83:20（75:00 のうち、08:20 超過）")));
    // A darker red than the clRed background of the sheet's clock. Showing the earlier times again
    // must bring the black back.
    QCOMPARE(TextColor(lines[1]), QColor(0xd0, 0, 0));
    ShowTimes(lines, result.Times());
    QCOMPARE(TextColor(lines[1]), clBlack);
    // The window grows by the height of the time lines, so nothing below them is covered.
    QCOMPARE(result.DesignHeight(), 450 + EstimateLinesHeight + TimeLinesHeight);
    // The lines sit between the tables and the buttons.
    const QRect label = lines[0]->geometry().united(lines[1]->geometry());
    QVERIFY(label.top() >= FindComponent<TStringGrid>(&result, QStringLiteral("GrdSection"))->geometry().bottom());
    QVERIFY(label.bottom() < FindComponent<QPushButton>(&result, QStringLiteral("BtnClose"))->y());
    QVERIFY(FindComponent<QPushButton>(&result, QStringLiteral("BtnClose"))->geometry().bottom() < result.height());
    QCOMPARE(messages.Count(), 0);
}

void TestClock::resultsWithoutTimesAsBefore()
{
    // An unreadable time counts as none, so this file is treated as one without times.
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=1234"), QStringLiteral("Time3=x")}));
    fixture.Main().SetFileName(fixture.FileName());
    TFrmResult result(fixture.Main().ResultRequest());
    QCOMPARE(FindComponent<QLabel>(&result, QStringLiteral("LblTimeL")), nullptr);
    // Without times the labels are not created at all, and no room is kept for them.
    QCOMPARE(result.DesignHeight(), 450 + EstimateLinesHeight);
    QCOMPARE(FindComponent<QLabel>(&result, QStringLiteral("LblTimeR")), nullptr);
}

// QTEST_MAIN supplies main with a QApplication. The class uses Q_OBJECT in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(TestClock)
#include "tst_clock.moc"
