/*
 * Checks the link that ties several answer files into one test, from a single line of text up to
 * the windows that show it. The first slots give literal bytes and titles to the reading, writing
 * and naming functions; the middle ones run MakeAttempt on real files in a temporary folder and
 * compare bytes, names and times before and after. The last ones go through ReadScoreHistory to
 * the chart, the history table, the CSV and the main window's menu. The helpers build answer files
 * with a known score, link and modification time, because the history's order depends on both link
 * and time.
 */
#include "ModalDriver.h"
#include "SheetFixture.h"
#include "TestSupport.h"

#include "history/FrmHistory.h"
#include "history/HistoryTable.h"
#include "model/Attempt.h"
#include "model/FrmInfo.h"
#include "model/HistoryPlot.h"
#include "model/ScoreHistory.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"
#include "scaling/EngCom.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

// Another attempt of a test: the link kept in the files, the new file made beside the first,
// and the history showing the attempts of one test together.

namespace {

// Two valid ids of 32 lower-case hex digits. The link tests cut, lengthen and upper-case IdA to
// get values just outside the accepted form, so it must keep some letters among its digits.
const QByteArray IdA = "0123456789abcdef0123456789abcdef";
const QByteArray IdB = "fedcba9876543210fedcba9876543210";
// A fixed starting time, so that the order of the files by age never depends on how fast the test
// writes them.
const QDateTime FirstDay(QDate(2026, 11, 1), QTime(9, 0, 0));

// Each value is a whole "Key=value" line in UTF-8, set into the blank template of the given split.
// The default is the classic split, so a test of another split must pass it.
QByteArray WithValues(const QByteArrayList &values, const TTestFormat &format = TTestFormat::Classic())
{
    QStringList texts;
    for (const QByteArray &value : values)
        texts << QString::fromUtf8(value);
    return AnswerFileWith(texts, TFrmInfo::AnswerFileTemplate(format));
}

// Decodes UTF-8 literals, so that the data rows can list Japanese titles in plain braces.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Without bytes of its own the result is a blank template that holds the link and nothing else.
QByteArray Linked(const QByteArray &id, int number, QByteArray bytes = TFrmInfo::AnswerFileTemplate())
{
    return WithAttempt(bytes, TAttemptLink{id, number});
}

// A file answered and keyed on Part 1: answers right out of 10.
QByteArray Graded(int right, const QByteArray &id = {}, int number = 0)
{
    // Graded(7) gives Answer1=1111111222 against Correct1=1111111111, which is 7 right of 10 or 70
    // %. Keep right within 0 to 10, as the remainder 10 - right is a repeat count too.
    QByteArray bytes = WithValues({"Answer1=" + Repeat('1', right).toLatin1() + Repeat('2', 10 - right).toLatin1(),
                                   "Correct1=" + Repeat('1', 10).toLatin1()});
    // An empty id means a file without an Attempt line; the number is then ignored.
    return id.isEmpty() ? bytes : Linked(id, number, bytes);
}

// The time is set after the bytes, since writing the file would move its modification time to the
// present. A higher day makes a younger file.
void WriteAt(const QString &path, const QByteArray &bytes, int day)
{
    WriteBytes(path, bytes);
    SetModified(path, FirstDay.addDays(day));
}

// Reads the file again on every call, so a test sees what is on disk and not a link kept in
// memory.
std::optional<TAttemptLink> LinkOf(const QString &path)
{
    return ReadAttempt(ReadBytes(path));
}

// Answers the save dialog with a fixed path for as long as the object lives. The handler is set
// globally, so the destructor takes it away again; otherwise a later test's save dialog would get
// this path too.
struct TSaveAnswer {
    explicit TSaveAnswer(QString path)
    {
        SetSaveDialogHandler([path](TSaveDialog &dialog) {
            dialog.FileName = path;
            return true;
        });
    }
    // A null handler ends the automatic answer.
    ~TSaveAnswer() { SetSaveDialogHandler(nullptr); }
};

} // namespace

// The class has no fields, and the slots that need files make their own folder or fixture, so no
// slot relies on another having run. Qt Test calls a slot once for each row that the slot of the
// same name ending in _data has added.
class TestAttempt : public QObject {
    Q_OBJECT

private slots:
    // The link reads back only as written: any other value is no link.
    void linkValues_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("linked");
        // Compared only when the row is linked; the 0 in the other rows is a filler.
        QTest::addColumn<int>("number");
        QTest::newRow("first") << QByteArray("Attempt=" + IdA + ":1") << true << 1;
        QTest::newRow("third") << QByteArray("Attempt=" + IdA + ":3") << true << 3;
        QTest::newRow("last number") << QByteArray("Attempt=" + IdA + ":999") << true << 999;
        // The INI layer takes one pair of quotes off a value, so the link inside is read as if it
        // stood bare.
        QTest::newRow("quoted, as the INI layer reads") << QByteArray("Attempt=\"" + IdA + ":2\"") << true << 2;
        QTest::newRow("key in other case") << QByteArray("attempt=" + IdA + ":2") << true << 2;
        QTest::newRow("none") << QByteArray() << false << 0;
        QTest::newRow("empty") << QByteArray("Attempt=") << false << 0;
        QTest::newRow("number zero") << QByteArray("Attempt=" + IdA + ":0") << false << 0;
        // Numbers run from 1 to 999: this row and the one with zero stand just outside the two
        // ends, "first" and "last number" just inside.
        QTest::newRow("number too big") << QByteArray("Attempt=" + IdA + ":1000") << false << 0;
        // A plain number conversion would accept both 02 and +2 as 2. They are refused, so that
        // each number has a single spelling.
        QTest::newRow("leading zero") << QByteArray("Attempt=" + IdA + ":02") << false << 0;
        QTest::newRow("sign") << QByteArray("Attempt=" + IdA + ":+2") << false << 0;
        QTest::newRow("no number") << QByteArray("Attempt=" + IdA + ":") << false << 0;
        QTest::newRow("no colon") << QByteArray("Attempt=" + IdA) << false << 0;
        QTest::newRow("upper-case hex") << QByteArray("Attempt=" + IdA.toUpper() + ":2") << false << 0;
        QTest::newRow("short id") << QByteArray("Attempt=" + IdA.left(31) + ":2") << false << 0;
        QTest::newRow("long id") << QByteArray("Attempt=" + IdA + "0:2") << false << 0;
        QTest::newRow("not hex") << QByteArray("Attempt=" + IdA.left(31) + "g:2") << false << 0;
        // 29 hex digits and the three UTF-8 bytes of one kana make 32 bytes. The length in bytes
        // is right, so only a check of the characters can refuse this value.
        QTest::newRow("Japanese") << QByteArray("Attempt=" + IdA.left(29) + "\xE3\x81\x82:2") << false << 0;
        QTest::newRow("trailing junk") << QByteArray("Attempt=" + IdA + ":2x") << false << 0;
        // Two Attempt lines are refused even when they agree; the reader does not pick one of
        // them.
        QTest::newRow("two lines, one test") << QByteArray("Attempt=" + IdA + ":2\r\nAttempt=" + IdA + ":2") << false << 0;
        QTest::newRow("two lines, two tests") << QByteArray("Attempt=" + IdA + ":2\r\nAttempt=" + IdB + ":1") << false << 0;
        // The header line starts a new section, so the same text that is a link in the "second"
        // position elsewhere no longer belongs to the settings the link is read from.
        QTest::newRow("in another section") << QByteArray("[OTHER]\r\nAttempt=" + IdA + ":2") << false << 0;
    }
    void linkValues()
    {
        QFETCH(QByteArray, lines);
        QFETCH(bool, linked);
        QFETCH(int, number);
        // The lines go after the template's last line and so fall into the section it ends with.
        // An empty row adds nothing at all, not even a line break.
        const QByteArray content = TFrmInfo::AnswerFileTemplate() + lines + (lines.isEmpty() ? "" : "\r\n");
        const std::optional<TAttemptLink> link = ReadAttempt(content);
        QCOMPARE(link.has_value(), linked);
        if (linked) {
            QCOMPARE(link->Id, IdA);
            QCOMPARE(link->Number, number);
        }
        // Whatever was there, a written link reads back whole and every other line stays.
        const QByteArray written = WithAttempt(content, TAttemptLink{IdB, 7});
        // IdB with 7 occurs in none of the rows, so a value left over from the content can't pass
        // for the new one. As doubled lines read as no link, this also proves that WithAttempt
        // leaves a single Attempt line where there were two.
        QVERIFY(ReadAttempt(written) == std::optional<TAttemptLink>(TAttemptLink{IdB, 7}));
        TFrmInfo before, after;
        before.ReadItems(content);
        after.ReadItems(written);
        // Answers and keys are read through TFrmInfo from both versions, which shows that setting
        // the link did not disturb the lines around it.
        QCOMPARE(after.Answers(), before.Answers());
        QCOMPARE(after.Corrects(), before.Corrects());
        // Writing the same link again changes nothing.
        QCOMPARE(WithAttempt(written, TAttemptLink{IdB, 7}), written);
    }

    void newIdsDiffer()
    {
        // NewId gives the bare id. FromValue takes a whole value, so a number has to be put after
        // it before it can be parsed.
        const QByteArray a = TAttemptLink::NewId(), b = TAttemptLink::NewId();
        QVERIFY(TAttemptLink::FromValue(a + ":1"));
        QVERIFY(TAttemptLink::FromValue(b + ":1"));
        QVERIFY(a != b);
    }

    void baseTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << QStringLiteral("Practice 1") << QStringLiteral("Practice 1");
        QTest::newRow("second") << QStringLiteral("Practice 1 2回目") << QStringLiteral("Practice 1");
        QTest::newRow("twelfth") << QStringLiteral("模試 12回目") << QStringLiteral("模試");
        QTest::newRow("full-width blank and digit") << QStringLiteral("模試　３回目") << QStringLiteral("模試");
        // The number counts as a suffix only after a blank; here it is part of the name itself.
        QTest::newRow("no blank") << QStringLiteral("第2回目") << QStringLiteral("第2回目");
        // Taking the suffix off would leave an empty name, so the title is kept whole.
        QTest::newRow("only the suffix") << QStringLiteral(" 2回目") << QStringLiteral(" 2回目");
        QTest::newRow("in the middle") << QStringLiteral("A 2回目 B") << QStringLiteral("A 2回目 B");
        // AttemptTitle has to put the base and the number together without treating %1 or %2 in
        // the user's own title as places to fill in.
        QTest::newRow("percent signs") << QStringLiteral("Test %1 %2 100%") << QStringLiteral("Test %1 %2 100%");
    }
    void baseTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, base);
        QCOMPARE(AttemptBaseTitle(title), base);
        // The next attempt's title keeps the base whole, whatever it holds.
        QCOMPARE(AttemptBaseTitle(AttemptTitle(base, 3)), base);
    }

    // The new file: the template of the source's split, its keys, its recording from the start
    // and the link; nothing answered, flagged or timed.
    void newContent_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        const TTestFormat &y2016 = TTestFormat::Current();
        // Answers, check marks and times are dropped, also for Part 5, which has a time but no
        // answers. The two keys stay.
        QTest::newRow("classic, keyed and answered")
            << WithValues({"Answer1=1234", "Correct1=2341", "Check1=1000", "Correct5=4444", "Time1=30", "Time5=99"})
            << Linked(IdA, 2, WithValues({"Correct1=2341", "Correct5=4444"}));
        // The expected bytes start from the 2016 template, so a new file made in the classic split
        // would fail here even with the right keys.
        QTest::newRow("2016, page 8 keyed") << WithValues({"Answer8=12", "Correct8=34", "Correct2=123"}, y2016)
                                            << Linked(IdA, 2, WithValues({"Correct2=123", "Correct8=34"}, y2016));
        QTest::newRow("nothing keyed") << WithValues({"Answer3=1111"}) << Linked(IdA, 2);
        // Of the recording's place 1:5000:15 the first two numbers go back to 0 while the third
        // stays 15. The list of files and the map are carried over unchanged.
        QTest::newRow("with a recording")
            << WithValues({"Correct1=1", "Recording=/a/1.mp3,/a/2.mp3", "RecordingMap=1,7", "RecordingPlace=1:5000:15"})
            << Linked(IdA, 2,
                      WithValues({"Correct1=1", "Recording=/a/1.mp3,/a/2.mp3", "RecordingMap=1,7", "RecordingPlace=0:0:15"}));
        QTest::newRow("with a score table") << WithValues({"Correct1=1", "ScoreTable=%E5%95%8F%E9%A1%8C%E9%9B%86%20A"})
                                            << Linked(IdA, 2,
                                                      WithValues({"Correct1=1", "ScoreTable=%E5%95%8F%E9%A1%8C%E9%9B%86%20A"}));
        // A key that reads as "1"2" (one pair of quotes taken off) is written so that it reads so.
        QTest::newRow("a quoted key with quotes inside") << WithValues({"Correct1=\"\"1\"2\"\"", "Correct2=\" 12\""})
                                                         << Linked(IdA, 2, WithValues({"Correct1=01\"2\"", "Correct2=012"}));
        // The source's own link, IdB with 4, must not come along: the new file gets only the link
        // handed to NewAttemptContent. A key the program doesn't know is dropped as well.
        QTest::newRow("other keys left behind")
            << WithValues({"Correct1=1", "Attempt=" + IdB + ":4", "Unknown=x"}) << Linked(IdA, 2, WithValues({"Correct1=1"}));
    }
    void newContent()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        const TFormatReading format = TFrmInfo::ReadFormat(source);
        // The split comes from the source itself, as in the program. Format is a pointer and is
        // followed without a check, so a row here needs a source whose split is known.
        QCOMPARE(NewAttemptContent(source, *format.Format, TAttemptLink{IdA, 2}), expected);
    }

    // What the folder holds after making the next attempt of "Practice 1": the names made and
    // their numbers.
    void makeAttempt_data()
    {
        // Every row must hold a file called "Practice 1", because that is the source. The place in
        // the list is the file's age: the first is the oldest.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::addColumn<QString>("made");
        QTest::addColumn<int>("number");
        QTest::newRow("first time") << QStringList{QStringLiteral("Practice 1")} << QByteArrayList{Graded(7)}
                                    << QStringLiteral("Practice 1 2回目") << 2;
        // The highest number among the files with the source's id is 2, so the new one is 3.
        QTest::newRow("second exists") << QStringList{QStringLiteral("Practice 1"), QStringLiteral("Practice 1 2回目")}
                                       << QByteArrayList{Graded(7, IdA, 1), Graded(8, IdA, 2)}
                                       << QStringLiteral("Practice 1 3回目") << 3;
        // The source is attempt 2, but the name comes from attempt 1, which is now called "Mock
        // A". The number is one above the highest, 2.
        QTest::newRow("first renamed, made from a later one")
            << QStringList{QStringLiteral("Mock A"), QStringLiteral("Practice 1")}
            << QByteArrayList{Graded(7, IdA, 1), Graded(8, IdA, 2)} << QStringLiteral("Mock A 3回目") << 3;
        // Attempts 2 and 4 are there. The new number is 4 + 1 = 5; the gaps at 1 and 3 are not
        // filled.
        QTest::newRow("first gone: named after the source without its number")
            << QStringList{QStringLiteral("Practice 1"), QStringLiteral("x")}
            << QByteArrayList{Graded(7, IdA, 2), Graded(8, IdA, 4)} << QStringLiteral("Practice 1 5回目") << 5;
        // The file in the way has no link and is not an attempt of this test. Number 2 is skipped
        // together with the name, so that title and link still show the same number.
        QTest::newRow("name taken by another file: passed over")
            << QStringList{QStringLiteral("Practice 1"), QStringLiteral("Practice 1 2回目")}
            << QByteArrayList{Graded(7), Graded(3)} << QStringLiteral("Practice 1 3回目") << 3;
        // The 5 belongs to IdB. For IdA the highest number is 1, which gives 2.
        QTest::newRow("another test's attempts do not count")
            << QStringList{QStringLiteral("Practice 1"), QStringLiteral("Other 5回目")}
            << QByteArrayList{Graded(7, IdA, 1), Graded(8, IdB, 5)} << QStringLiteral("Practice 1 2回目") << 2;
    }
    void makeAttempt()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QString, made);
        QFETCH(int, number);
        TTempProgramFolder folder;
        for (int i = 0; i < names.size(); ++i)
            WriteAt(folder.FilePath(names[i] + QStringLiteral(".KVZ")), contents[i], i);
        QStringList before = FolderEntries(folder.Path());
        // The second file, where there is one, must come through unchanged. In the row with the
        // renamed first attempt it is the source itself, which is already linked and so isn't
        // rewritten either.
        const QByteArray otherBefore =
            names.size() > 1 ? ReadBytes(folder.FilePath(names[1] + QStringLiteral(".KVZ"))) : QByteArray();
        const QString source = folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        const QByteArray sourceBefore = ReadBytes(source);
        // Taken before the call, because linking the source rewrites it and would otherwise show
        // as a newer time.
        const QDateTime sourceTime = QFileInfo(source).lastModified();

        TReportRecorder reports;
        reports.CheckFolderLock(folder.Path());
        const TNewAttempt result = MakeAttempt(source, reports.Reporter());
        QCOMPARE(reports.Count(), 0);
        QCOMPARE(result.FileName, folder.FilePath(made + QStringLiteral(".KVZ")));
        QCOMPARE(result.Number, number);

        // The source is linked (as the first attempt when it was not yet), nothing else changed.
        const std::optional<TAttemptLink> link = LinkOf(source);
        // Stops the test here if there is no link, as the lines below use link without asking
        // again.
        QVERIFY(link);
        const std::optional<TAttemptLink> earlier = ReadAttempt(sourceBefore);
        // Linked or not, it keeps its time, and its place in the list and the history.
        QCOMPARE(QFileInfo(source).lastModified(), sourceTime);
        // A source that had a link is not written to. One without gets number 1 and an id made
        // during the call, which is why the expected bytes are built with the id read back from
        // the file.
        if (earlier)
            QCOMPARE(ReadBytes(source), sourceBefore);
        else
            QCOMPARE(ReadBytes(source), WithAttempt(sourceBefore, TAttemptLink{link->Id, 1}));
        if (names.size() > 1)
            QCOMPARE(ReadBytes(folder.FilePath(names[1] + QStringLiteral(".KVZ"))), otherBefore);
        // The expected content uses the id found in the source, so this also proves that both
        // files carry the same id.
        QCOMPARE(ReadBytes(result.FileName), NewAttemptContent(ReadBytes(source), TTestFormat::Classic(), {link->Id, number}));
        // The folder may gain this one name and no other, so a temporary file left behind would
        // fail the comparison. Both lists are sorted because their order doesn't matter here.
        before << made + QStringLiteral(".KVZ");
        before.sort();
        QStringList after = FolderEntries(folder.Path());
        after.sort();
        QCOMPARE(after, before);
    }

    // Nothing is made, and the user is told why.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Tells a file that doesn't exist from one that is there but empty; without it both would
        // be an empty content.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << false << TFrmInfo::MissingFileText();
        QTest::newRow("unknown split") << QByteArray("[SETTING]\r\nFormat=2030\r\n") << true
                                       << TFrmInfo::UnknownFormatText(QStringLiteral("Practice 1.KVZ"), QStringLiteral("2030"));
    }
    void refusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(QString, message);
        TTempProgramFolder folder;
        const QString source = folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        if (present)
            WriteBytes(source, content);
        TReportRecorder reports;
        const TNewAttempt result = MakeAttempt(source, reports.Reporter());
        // An empty file name is how MakeAttempt says that nothing was made. The reason goes to the
        // reporter, exactly once.
        QVERIFY(result.FileName.isEmpty());
        QCOMPARE(reports.Texts(), QStringList{message});
        QCOMPARE(FolderEntries(folder.Path()), present ? QStringList{QStringLiteral("Practice 1.KVZ")} : QStringList());
        if (present)
            QCOMPARE(ReadBytes(source), content);
    }

    // The source has no link yet, so a second attempt needs one written into it. When that write
    // fails the error is thrown, not reported as in the refusals above, and no new file may stay
    // behind without a linked first attempt.
    void readOnlySourceIsNotLinked()
    {
        TTempProgramFolder folder;
        const QString source = folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteBytes(source, Graded(5));
        SetReadOnly(source, true);
        TReportRecorder reports;
        QVERIFY_THROWS_EXCEPTION(EInOutError, MakeAttempt(source, reports.Reporter()));
        SetReadOnly(source, false);
        QCOMPARE(ReadBytes(source), Graded(5));
        QCOMPARE(FolderEntries(folder.Path()), QStringList{QStringLiteral("Practice 1.KVZ")});
    }

    // The link is in the files: renaming both and converting one keeps them one test.
    void linkSurvivesRenameAndConversion()
    {
        TTempProgramFolder folder;
        const QString first = folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteAt(first, Graded(6), 0);
        const TNewAttempt second = MakeAttempt(first, {});
        QVERIFY(!second.FileName.isEmpty());
        const QString firstRenamed = folder.FilePath(QStringLiteral("模試 A.KVZ"));
        const QString secondRenamed = folder.FilePath(QStringLiteral("二度目.KVZ"));
        QCOMPARE(RenameWithoutReplacing(first, firstRenamed), TFileChange::Done);
        QCOMPARE(RenameWithoutReplacing(second.FileName, secondRenamed), TFileChange::Done);
        TFrmInfo converted(secondRenamed);
        // ConvertTo gives back an empty result when it succeeds.
        QVERIFY(converted.ConvertTo(TTestFormat::Current()).isEmpty());
        // Formats are compared by address: ReadFileFormat points to the same object that Current()
        // returns.
        QCOMPARE(TFrmInfo::ReadFileFormat(secondRenamed).Format, &TTestFormat::Current());
        QCOMPARE(LinkOf(secondRenamed)->Id, LinkOf(firstRenamed)->Id);
        QCOMPARE(LinkOf(secondRenamed)->Number, 2);
        // Converted back, the file is byte for byte what it was before.
        const QByteArray asMade = ReadBytes(secondRenamed);
        QVERIFY(converted.ConvertTo(TTestFormat::Classic()).isEmpty());
        QVERIFY(converted.ConvertTo(TTestFormat::Current()).isEmpty());
        QCOMPARE(ReadBytes(secondRenamed), asMade);

        // The next attempt is named after the first's new name.
        const TNewAttempt third = MakeAttempt(secondRenamed, {});
        // The source is called 二度目, yet the name comes from the first attempt, now 模試 A. The
        // highest number is 2, so this one is 3.
        QCOMPARE(third.FileName, folder.FilePath(QStringLiteral("模試 A 3回目.KVZ")));
        // Made from a file in the 2016 split: the same split.
        QCOMPARE(TFrmInfo::ReadFileFormat(third.FileName).Format, &TTestFormat::Current());
        // The attempts are listed by their number, whatever the files are called.
        const QList<TAttemptFile> attempts = AttemptsInFolder(folder.Path(), LinkOf(firstRenamed)->Id);
        QCOMPARE(attempts.size(), 3);
        QCOMPARE(attempts[0].FileName, firstRenamed);
        QCOMPARE(attempts[1].FileName, secondRenamed);
        QCOMPARE(attempts[2].FileName, third.FileName);
    }

    // The history's order: the attempts of a test where its oldest stands, by number.
    void historyOrder_data()
    {
        QTest::addColumn<QStringList>("names"); // oldest first
        QTest::addColumn<QByteArrayList>("contents");
        // A linked entry is shown as title, number and test title, as in "A 2回目 2 A"; an entry
        // without a link as its title alone.
        QTest::addColumn<QStringList>("rows"); // title, number, test
        QTest::newRow("no links: by time") << Texts({"A", "B", "C"}) << QByteArrayList{Graded(1), Graded(2), Graded(3)}
                                           << Texts({"A", "B", "C"});
        // The second attempt is two days younger than A and one day younger than B, yet it stands
        // before B because its test takes the place of its oldest file.
        QTest::newRow("a later attempt joins its first")
            << Texts({"A", "B", "A 2回目"}) << QByteArrayList{Graded(1, IdA, 1), Graded(2), Graded(3, IdA, 2)}
            << Texts({"A 1 A", "A 2回目 2 A", "B"});
        // The third attempt is the oldest file. It fixes where the test stands, but within the
        // test the numbers decide.
        QTest::newRow("by number, not by time")
            << Texts({"A 3回目", "A", "A 2回目"}) << QByteArrayList{Graded(1, IdA, 3), Graded(2, IdA, 1), Graded(3, IdA, 2)}
            << Texts({"A 1 A", "A 2回目 2 A", "A 3回目 3 A"});
        QTest::newRow("two tests interleaved")
            << Texts({"A", "B", "A 2回目", "B 2回目", "C"})
            << QByteArrayList{Graded(1, IdA, 1), Graded(2, IdB, 1), Graded(3, IdA, 2), Graded(4, IdB, 2), Graded(5)}
            << Texts({"A 1 A", "A 2回目 2 A", "B 1 B", "B 2回目 2 B", "C"});
        // Attempt 1 is missing, so the lowest, "X 2回目", names the test: without its suffix that is
        // X, also for the file called Y.
        QTest::newRow("first gone: the test named after the lowest")
            << Texts({"X 2回目", "Y"}) << QByteArrayList{Graded(1, IdA, 2), Graded(2, IdA, 3)} << Texts({"X 2回目 2 X", "Y 3 X"});
        // With :x for a number the file counts as unlinked. It stays last by its time and does not
        // join A.
        QTest::newRow("a damaged link is no link")
            << Texts({"A", "B", "A 2回目"})
            << QByteArrayList{Graded(1, IdA, 1), Graded(2), Graded(3) + "Attempt=" + IdA + ":x\r\n"}
            << Texts({"A 1 A", "B", "A 2回目"});
    }
    void historyOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QStringList, rows);
        TTempProgramFolder folder;
        for (int i = 0; i < names.size(); ++i)
            WriteAt(folder.FilePath(names[i] + QStringLiteral(".KVZ")), contents[i], i);
        QStringList shown;
        const QList<THistoryEntry> entries = ReadScoreHistory(folder.Path());
        for (const THistoryEntry &entry : entries)
            shown << (entry.Attempt ? QStringLiteral("%1 %2 %3").arg(entry.Title).arg(entry.Attempt->Number).arg(entry.TestTitle)
                                    : entry.Title);
        QCOMPARE(shown, rows);
        // The chart marks each test of two attempts or more as one run of its columns.
        THistoryPlot plot;
        plot.SetEntries(entries);
        // A run names its first and last column, both included, so last > first means at least two
        // attempts.
        for (const auto &[first, last] : plot.AttemptRuns()) {
            QVERIFY(last > first);
            for (int i = first; i <= last; ++i)
                QCOMPARE(plot.Entry(i).Attempt->Id, plot.Entry(first).Attempt->Id);
        }
        // Counts the runs again from the entries alone. An entry opens a run when the one before
        // has another id or none and the one after has the same id, so A, A, B, B, C gives 2 and a
        // single linked file gives none.
        int linkedRuns = 0;
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].Attempt &&
                (i == 0 || !entries[i - 1].Attempt || entries[i - 1].Attempt->Id != entries[i].Attempt->Id) &&
                i + 1 < entries.size() && entries[i + 1].Attempt && entries[i + 1].Attempt->Id == entries[i].Attempt->Id)
                ++linkedRuns;
        QCOMPARE(plot.AttemptRuns().size(), linkedRuns);
    }

    // As a user: grade a file, make its second attempt from the score menu, answer it on the
    // sheet, and see both in the history's table and in the CSV, side by side with their numbers.
    void secondAttemptInTheHistory()
    {
        TSheetFixture fixture(Graded(5));
        SetModified(fixture.FileName(), FirstDay);
        const QString other = QFileInfo(fixture.FileName()).absolutePath() + QStringLiteral("/Other.KVZ");
        // Other is one day younger than Practice 1 and will be two days older than the second
        // attempt. By time alone it would stand between them.
        WriteAt(other, Graded(9), 1);
        // The file was written behind the main window's back, so the list is read again before the
        // source is chosen.
        fixture.Main().RefreshFileList();
        fixture.Main().SetFileName(fixture.FileName());

        // Answers the question with Yes. It has to exist before the command is triggered, as the
        // question comes up inside trigger().
        TMessageRecorder messages(mrYes);
        QAction *command = fixture.Main().findChild<QAction *>(QStringLiteral("MnuNextAttempt"));
        QVERIFY(command);
        QCOMPARE(command->text(), QStringLiteral("もう一度解く(&A)..."));
        command->trigger();
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtConfirmation);
        QVERIFY(messages.Last().Text.contains(QStringLiteral("「Practice 1」")));
        const QString second = QFileInfo(fixture.FileName()).absolutePath() + QStringLiteral("/Practice 1 2回目.KVZ");
        QCOMPARE(fixture.Main().FileName(), second);

        // Answered on the sheet: the key is there already, so the page grades at once.
        TFrmInput &sheet = fixture.Open(1, true);
        // Eight of the ten questions are answered, each with choice 1, which is the key.
        for (int q = 1; q <= 8; ++q)
            ClickCell(sheet, q, 1);
        // The sheet is closed before the time is set, so that a save on closing can't replace the
        // chosen time.
        Click(Control<QPushButton>(sheet, QStringLiteral("BtnClose")));
        SetModified(second, FirstDay.addDays(3));
        // The two questions left open are stored as 0. They don't count in the score, which is why
        // the table shows 100.0% and the CSV 8 of 8.
        QCOMPARE(StoredValue(ReadBytes(second), "Answer1"), QStringLiteral("1111111100"));

        // The history is modal and trigger() below doesn't return until it closes, so the checks
        // are set up beforehand and run inside the window. They end by rejecting it.
        TModalDriver<TFrmHistory> driver([](TFrmHistory &window) {
            QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
            QStringList rows;
            auto *table = static_cast<THistoryTable *>(grid->model());
            // The column is -1 when no entry has a link, so a positive value shows that it is
            // there.
            QVERIFY(table->AttemptColumn() > 0);
            QCOMPARE(table->headerData(table->AttemptColumn(), Qt::Horizontal).toString(), QStringLiteral("回"));
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                rows << grid->model()->index(row, hcTitle).data().toString() + QLatin1Char('|') +
                            grid->model()->index(row, hcTotal).data().toString() + QLatin1Char('|') +
                            grid->model()->index(row, table->AttemptColumn()).data().toString();
            QCOMPARE(rows, QStringList({QStringLiteral("Practice 1|50.0%|1回目"), QStringLiteral("Practice 1 2回目|100.0%|2回目"),
                                        QStringLiteral("Other|90.0%|")}));
            window.reject();
        });
        messages.Clear();
        fixture.Main().findChild<QAction *>(QStringLiteral("MnuHistory"))->trigger();
        // Proves that the window did open; otherwise the checks inside the driver would never have
        // run and the test would pass unnoticed.
        QVERIFY(driver.Seen);
        QCOMPARE(messages.Count(), 0);

        const QString csv = QFileInfo(fixture.FileName()).absolutePath() + QStringLiteral("/out.csv");
        const TSaveAnswer answer(csv);
        fixture.Main().findChild<QAction *>(QStringLiteral("MnuExportCsv"))->trigger();
        // mid(3) leaves out the first three bytes, the length of a UTF-8 byte order mark, so that
        // the first heading starts clean. One heading line and three files make four lines.
        const QStringList lines = QString::fromUtf8(ReadBytes(csv).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].endsWith(QStringLiteral(",形式,テスト,回目")));
        QVERIFY(lines[1].startsWith(QStringLiteral("Practice 1,")));
        QVERIFY(lines[1].endsWith(QStringLiteral(",Practice 1,1")));
        QVERIFY(lines[2].startsWith(QStringLiteral("Practice 1 2回目,")));
        QVERIFY(lines[2].contains(QStringLiteral(",8,8,100.0,")));
        QVERIFY(lines[2].endsWith(QStringLiteral(",Practice 1,2")));
        QVERIFY(lines[3].startsWith(QStringLiteral("Other,")));
        // A file without a link leaves both the test and the number empty but keeps their commas.
        QVERIFY(lines[3].endsWith(QStringLiteral(",,")));
        // Every line has as many fields as the heading. Counting commas is enough because no title
        // here contains one.
        for (const QString &line : lines)
            QCOMPARE(line.count(QLatin1Char(',')), lines[0].count(QLatin1Char(',')));
    }

    // At both resolutions, with times and attempts, every column of the table fits its heading
    // and its texts, and the table keeps within the window.
    void attemptColumnFits_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::newRow("96") << 96;
        QTest::newRow("120") << 120;
    }
    void attemptColumnFits()
    {
        QFETCH(int, ppi);
        // Set before any window is built, so that the main window and the history are both laid
        // out for this resolution.
        TScreenOverride screen(DesignScreenWidth, ppi);
        TMainFixture fixture;
        fixture.Open();
        for (int i = 0; i < 12; ++i) {
            // The first ten files are attempts 1 to 10 of IdA. The last two, with i at 10 and 11,
            // are numbers 989 and 988 of IdB, so that the narrow column also has to hold three
            // digits.
            QByteArray bytes = Graded(i % 10, i < 10 ? IdA : IdB, i < 10 ? i + 1 : 999 - i);
            // One file with a time is enough to bring in the time columns, which makes the table
            // as wide as it gets.
            if (i == 3)
                bytes = AnswerFileWith({QStringLiteral("Time5=4530")}, bytes);
            WriteAt(fixture.Folder.FilePath(QStringLiteral("模擬試験 第%1回.KVZ").arg(i + 1)), bytes, i);
        }
        TFrmHistory window(fixture.Main.get());
        window.SetEntries(ReadScoreHistory(ProgramFolder()));
        FitFormToScreen(&window, 1000, 640);
        window.show();
        // Lets the layout settle; the widths measured below would not be final before that.
        QApplication::processEvents();
        QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
        auto *table = static_cast<THistoryTable *>(grid->model());
        // The attempt column comes after all others, so its index equals the number of columns
        // without it.
        QCOMPARE(table->AttemptColumn(), int(hcCountWithTimes));
        QCOMPARE(table->columnCount(), int(hcCountWithTimes) + 1);
        QVERIFY(grid->geometry().right() < window.width());
        int total = 0;
        for (int col = 0; col < table->columnCount(); ++col) {
            total += grid->columnWidth(col);
            const QString heading = table->headerData(col, Qt::Horizontal).toString();
            QVERIFY2(grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 6 <= grid->columnWidth(col),
                     qPrintable(heading));
            for (int row = 0; row < table->rowCount(); ++row) {
                // A cell that spans several columns has more room than its own column's width, so
                // that width is no measure for its text.
                if (grid->columnSpan(row, col) > 1)
                    continue;
                const QString text = table->index(row, col).data().toString();
                QVERIFY2(grid->fontMetrics().horizontalAdvance(text) + 6 <= grid->columnWidth(col), qPrintable(text));
            }
        }
        // No column pushed out of sight: the table needs no sideways scrolling.
        QVERIFY(total <= grid->viewport()->width());
        // The top row is the oldest file, attempt 1 of IdA.
        QCOMPARE(table->index(0, table->AttemptColumn()).data().toString(), QStringLiteral("1回目"));
    }

    // A folder without links keeps the plain table: no extra column, and no attempt heading in the
    // CSV. The file's title must not contain 回目 itself, or the last check would find it there.
    void noLinksNoAttemptColumns()
    {
        TTempProgramFolder folder;
        WriteAt(folder.FilePath(QStringLiteral("A.KVZ")), Graded(5), 0);
        const QList<THistoryEntry> entries = ReadScoreHistory(folder.Path());
        QVERIFY(!AnyAttempts(entries));
        THistoryTable table;
        table.SetEntries(entries);
        QCOMPARE(table.AttemptColumn(), -1);
        QCOMPARE(table.columnCount(), int(hcCount));
        QVERIFY(!QString::fromUtf8(HistoryCsv(entries)).contains(QStringLiteral("回目")));
    }
};

int main(int argc, char **argv)
{
    return RunWithProgramApplication<TestAttempt>(argc, argv);
}

#include "tst_attempt.moc"
