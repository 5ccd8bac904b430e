/*
 * Exercises score tables that turn counts of correct answers into score ranges, from the rules a
 * table must keep up to the windows that show the result. Most inputs derive from one valid 40-row
 * table, which tests use whole, break in one place, write as CSV or store in a temporary folder.
 * From there a table is checked, saved under its name, tied to an answer file by a key inside that
 * file, and read back to estimate Listening, Reading and Total. The later tests drive the real
 * windows, with message boxes and file dialogs answered by code, and check the bytes left on disk.
 * Handlers and the message recorder are shared state, set up and cleared around each test.
 */
#include "MainFixture.h"
#include "ModalDriver.h"
#include "model/FrmInfo.h"
#include "model/ScoreHistory.h"
#include "model/ScoreTable.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/StringGrid.h"
#include "results/FrmResult.h"
#include "results/FrmReview.h"
#include "results/FrmScoreTable.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {
// A table as workbooks print them: bands of five (the last of six), scores rising with the count.
QList<TScoreBand> ValidBands()
{
    // Indices 0–19 hold Listening and 20–39 Reading, in rising order of count. The tests depend on
    // this layout: index 22 is the third Reading band, and it is reported as row 23.
    QList<TScoreBand> bands;
    // Each step moves a Listening band up by 20 points. For i = 14 the band is 70–74 correct with
    // scores 285–370; the last band, i = 19, runs 95–100 with 385–470, so that 100 is covered
    // without a 21st band.
    for (int i = 0; i < 20; ++i)
        bands << TScoreBand{TScoreSection::Listening, i * 5, i == 19 ? 100 : i * 5 + 4, 5 + 20 * i, 90 + 20 * i};
    // Reading rises by 15 points a band, so its figures differ from Listening's and a mix-up of
    // the two sections shows. For i = 12 the band is 60–64 correct with scores 185–265.
    for (int i = 0; i < 20; ++i)
        bands << TScoreBand{TScoreSection::Reading, i * 5, i == 19 ? 100 : i * 5 + 4, 5 + 15 * i, 85 + 15 * i};
    return bands;
}

// Parts 1-4 (and 5-7) of the classic split all answered, the first `correct` of each section right.
QStringList AnswersWithCorrect(int listening, int reading)
{
    const TTestFormat &format = TTestFormat::Classic();
    QStringList lines;
    // These counters run on across the pages of a section and are not reset per page, so the right
    // answers fill the first pages first. With listening = 50, the first 50 Listening questions
    // are right wherever the page borders fall.
    int seenL = 0, seenR = 0;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int count = format.QuestionCount(page);
        QString answers, keys;
        for (int q = 0; q < count; ++q) {
            // The page alone decides the section: pages before ReadingFirstPage count towards
            // Listening, the rest towards Reading. The reference below lets one loop body advance
            // the matching counter.
            const bool isListening = page < ReadingFirstPage;
            int &seen = isListening ? seenL : seenR;
            const bool right = seen < (isListening ? listening : reading);
            ++seen;
            // The answer is always 1 and the key is what varies: 1 makes the question right, 2
            // makes it wrong. No question is left blank and each has a key, so the number right is
            // the sole thing that changes.
            answers += QLatin1Char('1');
            keys += right ? QLatin1Char('1') : QLatin1Char('2');
        }
        lines << QStringLiteral("Answer%1=%2").arg(page).arg(answers) << QStringLiteral("Correct%1=%2").arg(page).arg(keys);
    }
    return lines;
}

// Builds a tally directly, without answer strings, so that range tests can pick a count freely.
// Every page is marked as wholly keyed, because a section with an incomplete key gets no range; a
// test that wants that case clears one page afterwards.
TResultTally KeyedTally(int listening, int reading)
{
    TResultTally tally;
    tally.Keyed.fill(true);
    tally.KeyWhole.fill(true);
    tally.Listening = {100, std::uint16_t(listening)};
    tally.Reading = {100, std::uint16_t(reading)};
    return tally;
}
} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the slot of the same name ending
// in _data, once for each row. A new test therefore has to be a private slot, and its data slot
// must keep the matching name.
class TestScoreTable : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test and each data row, so messages recorded by one case do
    // not count in the next.
    void init() { FMessages = std::make_unique<TMessageRecorder>(mrYes); }
    void cleanup()
    {
        // Runs after each test, also after a failed one. The dialog handlers set by a test capture
        // that test's local variables by reference, so they must not outlive it; clearing them
        // here covers the early return a failed check causes.
        FMessages.reset();
        SetOpenDialogHandler(nullptr);
        SetSaveDialogHandler(nullptr);
    }

    void validTableAcceptedInAnyOrder()
    {
        QVERIFY(TScoreTable::Check(ValidBands()).Ok());
        // Reversed, the list starts with Reading's highest band and ends with Listening's lowest.
        // Check must therefore compare bands by section and count, not by their place in the list.
        QList<TScoreBand> reversed = ValidBands();
        std::reverse(reversed.begin(), reversed.end());
        QVERIFY(TScoreTable::Check(reversed).Ok());
    }

    // Every rule a table must keep, broken once each, names the row that breaks it.
    void refusals_data()
    {
        QTest::addColumn<QList<TScoreBand>>("bands");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("says");
        // Starts from a fresh valid table each time and alters one band, so the expected problem
        // is the sole one and cases do not build on each other. The index counts from 0 while the
        // reported row counts from 1: index 3 is row 4.
        const auto changed = [](int index, const std::function<void(TScoreBand &)> &change) {
            QList<TScoreBand> bands = ValidBands();
            change(bands[index]);
            return bands;
        };
        // The band 15–19 becomes 16–19, which leaves 15 uncovered. The band after the hole is
        // blamed, not the one before it.
        QTest::newRow("gap") << changed(3, [](TScoreBand &b) { b.LowCount += 1; }) << 4
                             << QStringLiteral("正解数 15〜15 が抜けています");
        // The band becomes 14–19 and shares the count 14 with row 3, which is 10–14. The later of
        // the two rows is named, and the text quotes the other.
        QTest::newRow("overlap") << changed(3, [](TScoreBand &b) { b.LowCount -= 1; }) << 4
                                 << QStringLiteral("3 行目（10〜14）と重なっています");
        QTest::newRow("no band from 0") << changed(0, [](TScoreBand &b) { b.LowCount = 1; }) << 1
                                        << QStringLiteral("0〜0 が抜けています");
        // Listening now ends at 99. The section's own last row, 20, is blamed although the Reading
        // rows still follow it, so the end of each section matters and not the end of the list.
        QTest::newRow("no band to 100") << changed(19, [](TScoreBand &b) { b.HighCount = 99; }) << 20
                                        << QStringLiteral("100〜100 が抜けています");
        QTest::newRow("count over 100") << changed(39, [](TScoreBand &b) { b.HighCount = 101; }) << 40
                                        << QStringLiteral("0〜100 の間");
        // The second band turns from 5–9 into 9–5. Both figures lie within 0–100, yet the message
        // is the one about that range, so it also covers a low count above the high one.
        QTest::newRow("counts reversed") << changed(1, [](TScoreBand &b) { std::swap(b.LowCount, b.HighCount); }) << 2
                                         << QStringLiteral("0〜100 の間");
        QTest::newRow("score under 5") << changed(0, [](TScoreBand &b) { b.LowScore = 0; }) << 1
                                       << QStringLiteral("スコア 0 は 5〜495 の範囲外");
        QTest::newRow("score over 495") << changed(39, [](TScoreBand &b) { b.HighScore = 500; }) << 40
                                        << QStringLiteral("スコア 500 は 5〜495 の範囲外");
        // The high score goes from 130 to 133, which is inside 5–495 but not a multiple of 5.
        QTest::newRow("step other than 5") << changed(2, [](TScoreBand &b) { b.HighScore += 3; }) << 3
                                           << QStringLiteral("5 点刻みではありません");
        // Index 22 is Reading's third band, scores 35–115. Its low score becomes 115 + 5 = 120,
        // still a valid step within the scale, so the order of the two is what fails.
        QTest::newRow("low above high") << changed(22, [](TScoreBand &b) { b.LowScore = b.HighScore + 5; }) << 23
                                        << QStringLiteral("下限 120 が上限 115 より大きく");
        // Row 6 normally has scores 105–190 and now starts at 80, below the 85 of row 5. Its high
        // score still rises from 170 to 190, so a fall in the low score alone is enough to refuse
        // the table.
        QTest::newRow("falls as the count rises")
            << changed(5, [](TScoreBand &b) { b.LowScore = 80; }) << 6 << QStringLiteral("5 行目の 85〜170 より下がっています");
        // With 20 Listening rows and none for Reading, the problem is placed at row 21, one past
        // the end, since no existing row is at fault.
        QList<TScoreBand> listeningOnly = ValidBands().mid(0, 20);
        QTest::newRow("a section missing") << listeningOnly << 21 << QStringLiteral("Reading の行がありません");
        QList<TScoreBand> tooMany = ValidBands();
        // Stops at MaxRows + 1 rows, the smallest size that is too large. The copies also overlap
        // one another, but the size is expected to be reported first, at the first row beyond the
        // limit.
        while (tooMany.size() <= TScoreTable::MaxRows)
            tooMany << tooMany.last();
        QTest::newRow("too many rows") << tooMany << TScoreTable::MaxRows + 1 << QStringLiteral("行が多すぎます");
    }
    void refusals()
    {
        QFETCH(QList<TScoreBand>, bands);
        QFETCH(int, row);
        QFETCH(QString, says);
        const TScoreTableProblem problem = TScoreTable::Check(bands);
        QVERIFY(!problem.Ok());
        QCOMPARE(problem.Row, row);
        QVERIFY2(problem.Text.contains(says), qPrintable(problem.Text));
        // A message opens with its row number when that row exists. The missing section points one
        // past the end (21 of 20 rows), so its prefix is not checked.
        if (row <= bands.size())
            QVERIFY2(problem.Text.startsWith(QString::number(row) + QStringLiteral(" 行目")), qPrintable(problem.Text));
        // Saved, it is refused the same way and nothing is written.
        TTempProgramFolder folder;
        QVERIFY_THROWS_EXCEPTION(EAppError, SaveScoreTable(folder.Path(), TScoreTable{QStringLiteral("表"), bands}));
        QVERIFY(ScoreTableNames(folder.Path()).isEmpty());
    }

    // The band that holds the count gives the range, edges included; the total is the sum.
    void ranges_data()
    {
        QTest::addColumn<int>("listening");
        QTest::addColumn<int>("reading");
        QTest::addColumn<TScoreRange>("l");
        QTest::addColumn<TScoreRange>("r");
        QTest::addColumn<TScoreRange>("total");
        // The counts sit at the edges of bands: 0 and 100 at the ends of the scale, 4 and 5 on
        // either side of a border, 94 and 95 likewise at the top. For 94 and 95, Listening uses
        // its 19th band, 365–450, and Reading its last, 290–370, which add up to 655–820.
        QTest::newRow("0 and 0") << 0 << 0 << TScoreRange{5, 90} << TScoreRange{5, 85} << TScoreRange{10, 175};
        QTest::newRow("4: the first band's top") << 4 << 4 << TScoreRange{5, 90} << TScoreRange{5, 85} << TScoreRange{10, 175};
        QTest::newRow("5: the second band") << 5 << 0 << TScoreRange{25, 110} << TScoreRange{5, 85} << TScoreRange{30, 195};
        QTest::newRow("94 and 95") << 94 << 95 << TScoreRange{365, 450} << TScoreRange{290, 370} << TScoreRange{655, 820};
        QTest::newRow("100 and 100") << 100 << 100 << TScoreRange{385, 470} << TScoreRange{290, 370} << TScoreRange{675, 840};
    }
    void ranges()
    {
        QFETCH(int, listening);
        QFETCH(int, reading);
        QFETCH(TScoreRange, l);
        QFETCH(TScoreRange, r);
        QFETCH(TScoreRange, total);
        // The read result pairs an optional table with a problem text. Here it is built as a
        // successful read, with no file involved.
        const TScoreTableRead table{TScoreTable{QStringLiteral("問題集A"), ValidBands()}, {}};
        const TScoreEstimate estimate = EstimateScore(KeyedTally(listening, reading), table, QStringLiteral("問題集A"));
        QVERIFY(estimate.HasTable);
        // The ranges are optional and are dereferenced without a check here, which relies on
        // KeyedTally marking all pages as keyed and on the table covering every count from 0 to
        // 100.
        QCOMPARE(*estimate.Listening, l);
        QCOMPARE(*estimate.Reading, r);
        QCOMPARE(*estimate.Total, total);
        const QStringList lines = EstimateLines(estimate);
        QCOMPARE(lines[0], QStringLiteral("推定スコア（参考）　スコア表「問題集A」による範囲"));
        QCOMPARE(lines[1], QStringLiteral("Listening %1〜%2　Reading %3〜%4　Total %5〜%6")
                               .arg(l.Low)
                               .arg(l.High)
                               .arg(r.Low)
                               .arg(r.High)
                               .arg(total.Low)
                               .arg(total.High));
    }

    // A band beyond the scale (a table made in code, not checked) is clamped to 5–495.
    void rangesClamped()
    {
        // Scores of -20 and 510 become 5 and 495; a low score of 0 becomes 5. Only scores are
        // clamped: the count 101 lies in no band and gives no range, not the range of the nearest
        // band.
        TScoreTable table{QStringLiteral("x"),
                          {{TScoreSection::Listening, 0, 100, -20, 510}, {TScoreSection::Reading, 0, 100, 0, 495}}};
        QCOMPARE(*table.Range(TScoreSection::Listening, 50), (TScoreRange{5, 495}));
        QCOMPARE(*table.Range(TScoreSection::Reading, 100), (TScoreRange{5, 495}));
        QVERIFY(!table.Range(TScoreSection::Reading, 101));
    }

    // The range counts from the key alone: a part left wholly unanswered counts as wrong answers,
    // not as a section without a range; a page whose key is short leaves its section without one.
    void estimateFromTheFilesStrings_data()
    {
        QTest::addColumn<int>("blankPage");
        QTest::addColumn<int>("shortKeyPage");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("reading");
        // The first two figures are page numbers, with 0 for no page. They are pages and not
        // parts: Part 7 is reached through page 8 here.
        QTest::newRow("all answered") << 0 << 0 << true << true;
        QTest::newRow("Part 7 left unanswered") << 8 << 0 << true << true;
        QTest::newRow("Part 1 left unanswered") << 1 << 0 << true << true;
        QTest::newRow("Part 5's key short") << 0 << 5 << true << false;
        QTest::newRow("Part 2's key short, Part 2 unanswered") << 2 << 2 << false << true;
    }
    void estimateFromTheFilesStrings()
    {
        QFETCH(int, blankPage);
        QFETCH(int, shortKeyPage);
        QFETCH(bool, listening);
        QFETCH(bool, reading);
        const TTestFormat &format = TTestFormat::Classic();
        TPageStrings answers, keys;
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const int questions = format.QuestionCount(page);
            // The key is cut by a single character, the smallest shortfall, and this must already
            // cost the section its range. Answers equal the key elsewhere, so a blank page lowers
            // the count by exactly its own questions.
            keys[page] = QString(page == shortKeyPage ? questions - 1 : questions, QLatin1Char('2'));
            answers[page] = page == blankPage ? QString() : QString(questions, QLatin1Char('2'));
        }
        const TResultTally tally = TallyResults(format, answers, keys);
        const TScoreTableRead table{TScoreTable{QStringLiteral("A"), ValidBands()}, {}};
        const TScoreEstimate estimate = EstimateScore(tally, table, QStringLiteral("A"));
        QCOMPARE(bool(estimate.Listening), listening);
        QCOMPARE(bool(estimate.Reading), reading);
        // Total needs both sections; one range alone never stands in for it.
        QCOMPARE(bool(estimate.Total), listening && reading);
        // Compares with the table's own answer for the counted number, so a blank page lowers the
        // range instead of removing it.
        if (estimate.Reading)
            QCOMPARE(*estimate.Reading, *table.Table->Range(TScoreSection::Reading, tally.Reading.Correct));
    }

    // A section not wholly keyed has no range, and then there is no total; without a table the
    // lines say how to add one; no line is ever a single number.
    void estimateNeedsKeyAndTable()
    {
        const TScoreTableRead table{TScoreTable{QStringLiteral("A"), ValidBands()}, {}};
        TResultTally tally = KeyedTally(50, 50);
        // One incompletely keyed Reading page is enough to drop the Reading range, whatever the
        // count of right answers says. Listening keeps 205–290, the band for 50.
        tally.KeyWhole[6] = false;
        const TScoreEstimate partial = EstimateScore(tally, table, QStringLiteral("A"));
        QVERIFY(partial.Listening);
        QVERIFY(!partial.Reading);
        QVERIFY(!partial.Total);
        QCOMPARE(EstimateLines(partial)[1], QStringLiteral("Listening 205〜290　Reading —　Total —"));
        const TScoreEstimate none = EstimateScore(KeyedTally(50, 50), {}, QString());
        QVERIFY(!none.HasTable);
        QVERIFY(EstimateLines(none).join(QString()).contains(QStringLiteral("「スコア表」で問題集の表を入力して選ぶと")));
        // The single-line form is empty without a table, while the two-line form still explains
        // what to do.
        QVERIFY(EstimateLine(none).isEmpty());
        // A table that is named but could not be read passes its problem text on as the second
        // line, in place of the general advice.
        const TScoreEstimate broken =
            EstimateScore(KeyedTally(50, 50), {std::nullopt, QStringLiteral("壊れています")}, QStringLiteral("B"));
        QVERIFY(!broken.HasTable);
        QCOMPARE(EstimateLines(broken)[1], QStringLiteral("壊れています"));
    }

    // Exported and imported again, a table is the same; pasted text of a spreadsheet, with tabs,
    // full-width digits, a heading and blank lines, reads the same too.
    void csvRoundTrip()
    {
        const QByteArray csv = ScoreTableCsv(ValidBands());
        QVERIFY(csv.endsWith("\r\n"));
        const TScoreParse back = ParseScoreCsv(QString::fromUtf8(csv));
        QVERIFY(back.Problem.Ok());
        QCOMPARE(back.Bands, ValidBands());
        // The heading and the blank line must be skipped without shifting the bands or raising a
        // problem.
        QString pasted = QStringLiteral("区分\t正解数\n\n");
        for (const TScoreBand &b : ValidBands())
            pasted += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                          .arg(b.Section == TScoreSection::Listening ? QStringLiteral("Listening") : QStringLiteral("ｒ"))
                          .arg(b.LowCount)
                          .arg(b.HighCount)
                          .arg(b.LowScore)
                          .arg(b.HighScore);
        // Matches the high count of the last band in each section, the one place where 100 stands
        // between two tabs; a high score ends in a line break instead. Two figures thus become
        // full-width, next to the full-width letter used for Reading.
        pasted.replace(QStringLiteral("\t100\t"), QStringLiteral("\t１００\t"));
        const TScoreParse fromPaste = ParseScoreCsv(pasted);
        QVERIFY(fromPaste.Problem.Ok());
        QCOMPARE(fromPaste.Bands, ValidBands());
    }

    void unreadableRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // A good first row shows that the reported row is that of the bad line. In the other cases
        // the bad line comes first, so it must be reported and not skipped as if it were a
        // heading.
        QTest::newRow("no section") << QStringLiteral("L,0,100,5,495\nX,0,100,5,495") << 2;
        QTest::newRow("four fields") << QStringLiteral("L,0,100,5") << 1;
        QTest::newRow("six fields") << QStringLiteral("L,0,100,5,495,7") << 1;
        QTest::newRow("a word for a figure") << QStringLiteral("R,0,百,5,495") << 1;
        QTest::newRow("a huge figure") << QStringLiteral("L,0,99999999999,5,495") << 1;
        QTest::newRow("negative") << QStringLiteral("L,-5,100,5,495") << 1;
    }
    void unreadableRows()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        const TScoreParse parse = ParseScoreCsv(text);
        QCOMPARE(parse.Problem.Row, row);
        QVERIFY(parse.Problem.Text.contains(QStringLiteral("読めません")));
    }

    // Kept under their names, atomically, never listed as answer files (the main window's list,
    // the history); an answer file's key names them.
    void tablesInTheFolder()
    {
        TMainFixture fixture;
        const QString answer = fixture.Folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteBytes(answer, SettingSection(AnswersWithCorrect(50, 60)));
        SaveScoreTable(fixture.Folder.Path(), {QStringLiteral("問題集 2024"), ValidBands()});
        // This table name ends like an answer file's, to show that neither the folder list nor the
        // history takes the table for one.
        SaveScoreTable(fixture.Folder.Path(), {QStringLiteral("A.KVZ"), ValidBands()});
        QCOMPARE(ScoreTableNames(fixture.Folder.Path()), (QStringList{QStringLiteral("A.KVZ"), QStringLiteral("問題集 2024")}));
        QCOMPARE(ReadBytes(ScoreTablePath(fixture.Folder.Path(), QStringLiteral("問題集 2024"))), ScoreTableCsv(ValidBands()));
        // One answer file and two tables make three. Hidden files are counted too, so a temporary
        // file left behind by a save would show.
        QCOMPARE(QDir(fixture.Folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary left
        QCOMPARE(AnswerFileEntries(fixture.Folder.Path()).size(), 1);
        const QList<THistoryEntry> history = ReadScoreHistory(fixture.Folder.Path());
        QCOMPARE(history.size(), 1);
        TFrmMain &main = fixture.Open();
        auto *grid = Control<TStringGrid>(main, QStringLiteral("GrdDisp"));
        QStringList listed;
        // Starts at 1 to pass over the grid's heading row.
        for (int row = 1; row < grid->RowCount(); ++row)
            listed << grid->Cell(1, row);
        QVERIFY2(listed.join(QString()).contains(QStringLiteral("Practice 1")), qPrintable(listed.join(QLatin1Char('|'))));
        QVERIFY2(!listed.join(QString()).contains(QStringLiteral("問題集")), qPrintable(listed.join(QLatin1Char('|'))));
        QVERIFY2(!listed.join(QString()).contains(QStringLiteral("A.KVZ")), qPrintable(listed.join(QLatin1Char('|'))));
        // Saved again with other rows, it is replaced whole.
        QList<TScoreBand> other = ValidBands();
        // Raises the first band from 5–90 to 5–95, which still keeps all the rules, so the second
        // save must succeed and the new rows be read back.
        other[0].HighScore = 95;
        SaveScoreTable(fixture.Folder.Path(), {QStringLiteral("問題集 2024"), other});
        QCOMPARE(ReadScoreTable(fixture.Folder.Path(), QStringLiteral("問題集 2024")).Table->Bands, other);
    }

    // A table file of any content is a table or a problem, never a crash or half a table.
    void hostileTableFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("heading only") << QByteArray("区分,正解数\r\n");
        QTest::newRow("NULs") << QByteArray(300, '\0');
        QTest::newRow("not UTF-8") << QByteArray("L,0,100,5,495\r\n\xff\xfe\r\n");
        // The rows themselves are valid and merely followed by 70 × 1024 spaces, so it is the size
        // that has to be refused.
        QTest::newRow("over 64 KB") << (ScoreTableCsv(ValidBands()) + QByteArray(70 * 1024, ' '));
        QTest::newRow("a gap") << QByteArray("L,0,49,5,200\r\nL,51,100,205,495\r\nR,0,100,5,495\r\n");
        QTest::newRow("an answer file") << SettingSection(AnswersWithCorrect(1, 1));
        // Forty rows of at least 12 bytes each need more than 400 bytes, so the cut loses rows at
        // the end and Reading no longer reaches 100.
        QTest::newRow("cut in the middle") << ScoreTableCsv(ValidBands()).left(400);
    }
    void hostileTableFiles()
    {
        QFETCH(QByteArray, content);
        TTempProgramFolder folder;
        WriteBytes(ScoreTablePath(folder.Path(), QStringLiteral("x")), content);
        const TScoreTableRead read = ReadScoreTable(folder.Path(), QStringLiteral("x"));
        QVERIFY(!read.Table);
        QVERIFY(read.Problem.contains(QStringLiteral("スコア表「x」")));
    }
    void hostileTableEntries()
    {
        TTempProgramFolder folder;
        QDir(folder.Path()).mkdir(QStringLiteral("dir.kvzscore"));
        // Opening a FIFO for reading normally blocks until something writes to it, and /dev/zero
        // never ends. The read must refuse both and return, otherwise the test would hang or run
        // out of memory.
        QVERIFY(mkfifo(QFile::encodeName(ScoreTablePath(folder.Path(), QStringLiteral("fifo"))).constData(), 0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ScoreTablePath(folder.Path(), QStringLiteral("zero"))));
        // Besides the special entries, the names include one that would leave the folder and one
        // with a leading dot. All have to come back without a table.
        for (const char *name : {"dir", "fifo", "zero", "missing", "../up", ".hidden"})
            QVERIFY2(!ReadScoreTable(folder.Path(), QLatin1String(name)).Table, name);
        // The list leaves out the directory but still holds the FIFO and the link, so being listed
        // does not mean a table can be read.
        QCOMPARE(ScoreTableNames(folder.Path()), (QStringList{QStringLiteral("fifo"), QStringLiteral("zero")}));
    }

    // The key: ASCII, read back whole or not at all; the file without it is byte for byte as it was.
    void answerFileKey()
    {
        const QByteArray before = SettingSection(AnswersWithCorrect(10, 20));
        // Mixes Japanese text, a comma, quotes and spaces, which the stored key has to carry in
        // pure ASCII.
        const QString name = QStringLiteral("公式問題集 8, \"Test\" 1");
        const QByteArray with = WithScoreTableKey(before, name);
        for (const char c : with)
            QVERIFY(uchar(c) < 0x80);
        QCOMPARE(ReadScoreTableKey(with), name);
        // Setting the same name twice must not add a second key, and an empty name removes the key
        // along with its line, giving back the exact earlier bytes.
        QCOMPARE(WithScoreTableKey(with, name), with);
        QCOMPARE(WithScoreTableKey(with, QString()), before);
        QCOMPARE(WithScoreTableKey(before, QString()), before);
        // The answers read the same with the key as without it.
        TFrmInfo withKey, without;
        QVERIFY(withKey.ReadItems(with));
        QVERIFY(without.ReadItems(before));
        QCOMPARE(withKey.Answers(), without.Answers());
        QCOMPARE(withKey.Corrects(), without.Corrects());
    }
    void hostileKeys_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("bad escape") << QByteArray("%ZZabc");
        // The escapes stop after two bytes of a three-byte UTF-8 character, so each escape is well
        // formed while the text is not.
        QTest::newRow("cut escape") << QByteArray("abc%E5%95");
        QTest::newRow("not UTF-8") << QByteArray("%FF%FE");
        QTest::newRow("a slash") << QByteArray("..%2F..%2Fetc");
        QTest::newRow("leading dot") << QByteArray(".hidden");
        QTest::newRow("control character") << QByteArray("a%0Ab");
        // %41 stands for a plain A, which needs no escape. It is refused all the same, so a name
        // is accepted in one spelling only.
        QTest::newRow("needless escape") << QByteArray("%41");
        QTest::newRow("raw non-ASCII") << QByteArray("\xe5\x95\x8f");
        QTest::newRow("too long") << QByteArray(300, 'a');
        QTest::newRow("huge") << QByteArray(100000, 'a');
    }
    void hostileKeys()
    {
        QFETCH(QByteArray, value);
        const QByteArray content = "[SETTING]\r\nScoreTable=" + value + "\r\nAnswer1=1\r\n";
        QCOMPARE(ReadScoreTableKey(content), QString());
        // A rejected key has to act like a missing one, so the estimate reports no table.
        const TScoreEstimate estimate = EstimateScoreOf(QStringLiteral("/nowhere/x.KVZ"), content, KeyedTally(1, 1));
        QVERIFY(!estimate.HasTable);
    }

    // Conversion to the other split, page saves and a rename keep the key.
    void keyKeptByConversionSaveAndRename()
    {
        TTempProgramFolder folder;
        const QString file = folder.FilePath(QStringLiteral("P.KVZ"));
        WriteBytes(file, TFrmInfo::AnswerFileTemplate());
        // The key goes in before the record is loaded, and after each later step it is read from
        // the file on disk, not from the record in memory.
        QVERIFY(SaveScoreTableKey(file, QStringLiteral("表 1")));
        TFrmInfo record(file);
        QVERIFY(record.Load());
        QVERIFY(record.ConvertTo(TTestFormat::Current()).isEmpty());
        QCOMPARE(ReadScoreTableKey(ReadBytes(file)), QStringLiteral("表 1"));
        record.SetAnswer(2, QStringLiteral("1234"));
        QCOMPARE(record.SavePage(2, true), TFrmInfo::TSaved::Saved);
        QCOMPARE(ReadScoreTableKey(ReadBytes(file)), QStringLiteral("表 1"));
        const QString renamed = folder.FilePath(QStringLiteral("Q.KVZ"));
        QCOMPARE(RenameWithoutReplacing(file, renamed), TFileChange::Done);
        QCOMPARE(ReadScoreTableKey(ReadBytes(renamed)), QStringLiteral("表 1"));
        TFrmInfo back(renamed);
        QVERIFY(back.Load());
        QVERIFY(back.ConvertTo(TTestFormat::Classic()).isEmpty());
        QCOMPARE(ReadScoreTableKey(ReadBytes(renamed)), QStringLiteral("表 1"));
        // A missing answer file is reported by returning false, while the read-only file below
        // raises an exception; callers have to handle both.
        QVERIFY(!SaveScoreTableKey(folder.FilePath(QStringLiteral("gone.KVZ")), QStringLiteral("x")));
        // A read-only file is refused and left as it is.
        SetReadOnly(renamed, true);
        const QByteArray kept = ReadBytes(renamed);
        QVERIFY_THROWS_EXCEPTION(EInOutError, SaveScoreTableKey(renamed, QString()));
        QCOMPARE(ReadBytes(renamed), kept);
    }

    // As a user: the table entered in its window (pasted, one cell corrected), refused while a
    // row is wrong, saved and chosen for the file; the results, the review, the print-out and
    // the history's CSV then show the ranges with the table's name.
    void enterTableAndSeeTheRange()
    {
        TMainFixture fixture;
        const QString answer = fixture.Folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        WriteBytes(answer, SettingSection(AnswersWithCorrect(72, 64)));
        fixture.Open();
        fixture.Select(answer);

        TFrmResult results(fixture.Main->ResultRequest(), fixture.Main.get());
        auto *estimate = Control<QLabel>(results, QStringLiteral("LblEstimate"));
        QVERIFY(estimate->text().contains(QStringLiteral("スコア表が選ばれていません")));
        QVERIFY(!estimate->text().contains(QStringLiteral("〜")));

        // The driver has to exist before the button is clicked, because the click opens a modal
        // window and does not return until that window closes. The lambda runs in the meantime and
        // works on the open window.
        TModalDriver<TFrmScoreTable> driver([&](TFrmScoreTable &window) {
            QString text = QString::fromUtf8(ScoreTableCsv(ValidBands()));
            // Row 15 gets a high score of 372, which breaks the steps of 5. The paste still fills
            // the cells, so the user can correct the one cell.
            text.replace(QStringLiteral("L,70,74,285,370"), QStringLiteral("L,70,74,285,372"));
            QGuiApplication::clipboard()->setText(text);
            Button(window, "BtnPaste")->click();
            auto *problem = Control<QLabel>(window, QStringLiteral("LblProblem"));
            QVERIFY(problem->text().startsWith(QStringLiteral("15 行目")));
            Control<QLineEdit>(window, QStringLiteral("EdtName"))->setText(QStringLiteral("問題集A"));
            Button(window, "BtnUse")->click();
            // A refused table must leave no trace: neither a table file nor a key in the answer
            // file.
            QVERIFY(ScoreTableNames(ProgramFolder()).isEmpty());
            QCOMPARE(ReadScoreTableKey(ReadBytes(answer)), QString());
            auto *cells = Control<QTableWidget>(window, QStringLiteral("TblBands"));
            // Grid rows count from 0, so row 14 is the row the message calls 15. Column 4 is the
            // last of the five fields, the high score.
            QCOMPARE(cells->currentRow(), 14);
            cells->item(14, 4)->setText(QStringLiteral("370"));
            Button(window, "BtnUse")->click();
            QVERIFY(problem->text().isEmpty());
            QVERIFY(Control<QLabel>(window, QStringLiteral("LblAttached"))->text().contains(QStringLiteral("「問題集A」")));
            Button(window, "BtnClose")->click();
        });
        Button(results, "BtnScoreTable")->click();
        // Confirms that the window really opened and the steps above ran.
        QVERIFY(driver.Seen);
        QCOMPARE(ScoreTableNames(fixture.Folder.Path()), QStringList{QStringLiteral("問題集A")});
        QCOMPARE(ReadScoreTableKey(ReadBytes(answer)), QStringLiteral("問題集A"));
        // 72 right in Listening: the band 70–74, 285〜370; 64 in Reading: 60–64, 185〜265.
        const QString shown = QStringLiteral("Listening 285〜370　Reading 185〜265　Total 470〜635");
        QCOMPARE(estimate->text(), QStringLiteral("推定スコア（参考）　スコア表「問題集A」による範囲\n") + shown);

        TFrmReview review({answer, &TTestFormat::Classic(), false, {}, {}});
        // The review is opened on the answer file by itself, so it has to find the table through
        // the key stored there.
        QVERIFY(Control<QLabel>(review, QStringLiteral("LblEstimate"))->text().endsWith(shown));

        const QByteArray csv = HistoryCsv(ReadScoreHistory(fixture.Folder.Path()));
        QVERIFY(csv.contains(QStringLiteral("推定スコア（参考） スコア表").toUtf8()));
        QVERIFY2(csv.contains(QStringLiteral(",問題集A,285,370,185,265,470,635\r\n").toUtf8()), csv.constData());

        // Skipping ends the test at once, so the steps that depend on the machine come last and
        // the checks above always run first.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("This machine has a printer: the PDF fallback is not used here.");
        const TPdfFileAnswer pdfFile;
        const QString &pdf = pdfFile.Path();
        Button(results, "BtnPrint")->click();
        QVERIFY(ReadBytes(pdf).startsWith("%PDF-"));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not checked.");
        QStringList words;
        // The words are joined with ordinary spaces, so the expected text below has these where
        // the label has full-width ones.
        for (const TWord &word : PdfWords(pdf, nullptr))
            words << word.Text;
        const QString text = words.join(QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("推定スコア（参考）")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Listening 285〜370 Reading 185〜265 Total 470〜635")), qPrintable(text));
    }

    // Imported from a CSV file and exported again, byte for byte the program's CSV; choosing no
    // table takes the key away and leaves the file as it was.
    void importExportAndNoTable()
    {
        TMainFixture fixture;
        const QString answer = fixture.Folder.FilePath(QStringLiteral("P.KVZ"));
        const QByteArray before = SettingSection(AnswersWithCorrect(10, 10));
        WriteBytes(answer, before);
        const QString csv = fixture.Folder.FilePath(QStringLiteral("workbook.csv"));
        // The file starts with a UTF-8 byte order mark, which the import must drop so that the
        // first row still reads. The export is compared with the plain CSV, without the mark.
        WriteBytes(csv, "\xEF\xBB\xBF" + ScoreTableCsv(ValidBands()));
        SetOpenDialogHandler([&csv](TOpenDialog &dialog) {
            dialog.FileName = csv;
            return true;
        });
        const QString exported = fixture.Folder.FilePath(QStringLiteral("out.csv"));
        QString proposed;
        // Keeps the name the window suggests before replacing it, so the test can check the
        // suggestion and the written file separately.
        SetSaveDialogHandler([&](TSaveDialog &dialog) {
            proposed = dialog.FileName;
            dialog.FileName = exported;
            return true;
        });
        TFrmScoreTable window({fixture.Folder.Path(), answer});
        Button(window, "BtnImport")->click();
        // The table takes its name from the imported file without the extension, and the export
        // then suggests that name again.
        QCOMPARE(Control<QLineEdit>(window, QStringLiteral("EdtName"))->text(), QStringLiteral("workbook"));
        QCOMPARE(Control<QTableWidget>(window, QStringLiteral("TblBands"))->rowCount(), 40);
        Button(window, "BtnExport")->click();
        QCOMPARE(proposed, fixture.Folder.FilePath(QStringLiteral("workbook.csv")));
        QCOMPARE(ReadBytes(exported), ScoreTableCsv(ValidBands()));
        Button(window, "BtnUse")->click();
        QVERIFY(window.FileChanged());
        QCOMPARE(ReadScoreTableKey(ReadBytes(answer)), QStringLiteral("workbook"));
        QVERIFY(Button(window, "BtnNoTable")->isEnabled());
        Button(window, "BtnNoTable")->click();
        QCOMPARE(ReadBytes(answer), before);
        QVERIFY(!Button(window, "BtnNoTable")->isEnabled());
        // The whole course, taking the table away included, has to run without a single message
        // box.
        QCOMPARE(FMessages->Count(), 0);
    }

private:
    // Replaced for each test, so Count() covers the messages of the current test alone.
    std::unique_ptr<TMessageRecorder> FMessages;
};

int main(int argc, char **argv)
{
    return RunWithProgramApplication<TestScoreTable>(argc, argv);
}

#include "tst_scoretable.moc"
