/*
 * Opens the answer sheet on a file made from given item strings, clicks cells and paging buttons,
 * and compares the colours, marks and tally labels shown, then the bytes left in the file.
 * Expected values are literals, except in the first test, where a TPageScoring model gets the same
 * strings and clicks. A test builds its message recorder, then the fixture with the file, then
 * opens a page in answering or scoring mode. Edits reach the file only when the page is left or
 * the sheet closed, so bytes are read after that step. The later tests take the file away or make
 * it read-only and check what still works.
 */
#include "model/PageScoring.h"
#include "platform/core/Format.h"
#include "platform/widgets/Application.h"
#include "SheetFixture.h"

#include <QFile>
#include <QPoint>
#include <QWindow>

// Qt Test runs the private slots and pairs a test with its table by name: a slot X takes its rows
// from X_data. Renaming one of a pair without the other leaves the test without rows. The class
// has no fields, so no test depends on another having run first.
class TestSheetScoring : public QObject {
    Q_OBJECT

private slots:
    void showsAndSavesWhatTheModelDecides_data();
    void showsAndSavesWhatTheModelDecides();
    void keyEntryGradesAtOnce();
    void clickingTheKeyAgainChangesNothing();
    void tallyAndRate_data();
    void tallyAndRate();
    void part7CountsBothHalves_data();
    void part7CountsBothHalves();
    void page8SeesTheKeysLeftOnPage7();
    void missingAnswerFile_data();
    void missingAnswerFile();
    void readOnlyFileStillCloses_data();
    void readOnlyFileStillCloses();
    void readOnlyFileKeepsThePage_data();
    void readOnlyFileKeepsThePage();
};

namespace {
// The three tally labels as text, not numbers, because an empty rate (nothing graded) has to stay
// distinct from "0.0%".
struct TTally {
    QString Correct;
    QString Wrong;
    QString Rate;
};

TTally Tally(TFrmInput &sheet)
{
    // Aggregate initialisation goes by position, so the labels must stand in the order of the
    // fields: right, wrong, rate.
    return {LabelText(sheet, "LblCValue"), LabelText(sheet, "LblWValue"), LabelText(sheet, "LblPValue")};
}

// A macro and not a function, since a failing QCOMPARE returns from the function it stands in:
// this way it ends the test itself and reports the test's line. The arguments must be string
// literals, as QStringLiteral takes nothing else.
#define COMPARE_TALLY(sheet, correct, wrong, rate)                                                                               \
    do {                                                                                                                         \
        const TTally tally = Tally(sheet);                                                                                       \
        QCOMPARE(tally.Correct, QStringLiteral(correct));                                                                        \
        QCOMPARE(tally.Wrong, QStringLiteral(wrong));                                                                            \
        QCOMPARE(tally.Rate, QStringLiteral(rate));                                                                              \
    } while (false)

// The counterpart for a computed tally. It declares no local of its own, so a caller may pass a
// variable that is itself called tally. The argument is evaluated several times and should have no
// side effects.
#define COMPARE_TALLY_VALUES(sheet, tally)                                                                                       \
    do {                                                                                                                         \
        QCOMPARE(LabelText(sheet, "LblCValue"), QString::number((tally).Correct));                                               \
        QCOMPARE(LabelText(sheet, "LblWValue"), QString::number((tally).Wrong));                                                 \
        QCOMPARE(LabelText(sheet, "LblPValue"), RateText((tally).Correct, (tally).Graded()));                                    \
    } while (false)
} // namespace

// Each row gives the strings stored in the file and the clicks to make. No expected result is
// listed, because the test derives it from the model.
void TestSheetScoring::showsAndSavesWhatTheModelDecides_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QList<QPoint>>("clicks"); // (position, choice)

    // Thirty answers for the thirty questions of page 2, among them an x that names no choice and
    // a 0 for no response. The flags and keys stop after four characters, so the rest of the page
    // has to cope with strings that are too short.
    const QStringList mixed{QStringLiteral("Answer2=1234x0") + Repeat('2', 24), QStringLiteral("Check2=1021"),
                            QStringLiteral("Correct2=1x41")};
    QTest::newRow("answering, page 2") << true << 2 << mixed << QList<QPoint>{{1, 3}, {4, 1}, {30, 2}, {4, 2}};
    // Question 1 is keyed 3 and at the end 1 again, its stored key. Question 2 replaces an x,
    // question 5 gets a key where the response is an x, and question 30 gets one far beyond the
    // four stored keys.
    QTest::newRow("scoring, page 2") << false << 2 << mixed << QList<QPoint>{{1, 3}, {2, 2}, {5, 1}, {30, 2}, {1, 1}};
    // Twenty responses for 28 questions: the keys clicked for questions 21 and 28 have no response
    // to grade. Page 8 has strings of its own, which must enter the tally.
    QTest::newRow("scoring, page 7 with page 8 stored")
        << false << 7
        << QStringList{QStringLiteral("Answer7=") + Repeat('1', 20), QStringLiteral("Check7=01"), QStringLiteral("Correct7=1212"),
                       QStringLiteral("Answer8=1234"), QStringLiteral("Correct8=4321")}
        << QList<QPoint>{{2, 1}, {21, 3}, {28, 4}};
    // Page 7 has four gradable questions in the file, but the sheet opens straight on page 8, so
    // they must not be counted.
    QTest::newRow("scoring, page 8, page 7 not yet in the record")
        << false << 8
        << QStringList{QStringLiteral("Answer7=1234"), QStringLiteral("Correct7=1111"), QStringLiteral("Answer8=4444")}
        << QList<QPoint>{{1, 4}, {2, 1}, {20, 2}};
}

// Cell by cell and mark by mark the sheet shows the model of the same strings after the same
// clicks, its tally is the model's, and what it saves is the model's strings.
void TestSheetScoring::showsAndSavesWhatTheModelDecides()
{
    QFETCH(bool, answerMode);
    QFETCH(int, page);
    QFETCH(QStringList, values);
    QFETCH(QList<QPoint>, clicks);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith(values));
    const auto p = static_cast<TPartPage>(page);
    // Taken before the sheet opens, so that stored() below keeps giving the original strings
    // whatever the sheet writes later.
    const QByteArray before = fixture.Bytes();
    const auto stored = [&before](const char *item, int onPage) {
        return StoredValue(before, QStringLiteral("%1%2").arg(QLatin1String(item)).arg(onPage).toLatin1().constData());
    };
    // While answering, the model gets no key even if the file holds one. A stored key that showed
    // on the sheet would then fail the colour comparison.
    TPageScoring model(TTestFormat::Classic(), p, stored("Answer", page), stored("Check", page),
                       answerMode ? QString() : stored("Correct", page));
    TFrmInput &sheet = fixture.Open(p, answerMode);
    // Sheet and model take the same clicks in the same order, which matters where a question is
    // clicked twice.
    for (const QPoint &click : clicks) {
        ClickCell(sheet, click.x(), click.y());
        if (answerMode)
            model.SelectResponse(click.x(), click.y());
        else
            model.SelectKey(click.x(), click.y());
    }

    // Indexed by the numeric value of the model's mark, so the order here must follow that
    // enumeration: 0 blank, 1 flagged, 2 right, 3 wrong.
    static const char MarkOf[] = {' ', '?', 'o', 'x'};
    for (int q = 1; q <= model.QuestionCount(); ++q) {
        for (int choice = 1; choice <= model.ChoiceCount(); ++choice) {
            // A cell has one state, so a choice that is both key and response is expected in the
            // key's colour alone.
            const TCellState state = model.Cell(q, choice);
            const QColor expected = state == TCellState::Key ? clFuchsia : (state == TCellState::Response ? clAqua : clWhite);
            QCOMPARE(BackgroundColor(Cell(sheet, q, choice)), expected);
        }
        QCOMPARE(Marks(sheet, q).back(), QChar(QLatin1Char(MarkOf[static_cast<int>(model.Mark(q))])));
    }
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), model.AnsweredCount());
    if (!answerMode) {
        // The other half as the sheet's record holds it: page 8 read afresh, page 7 as it was
        // left (never shown here, so empty).
        const TPartPage other = OtherHalf(p);
        // Worked for the page 7 row: after the clicks the first four keys are 1112 against
        // responses 1111, giving 3 right and 1 wrong. Page 8 has 1234 against 4321, which adds 4
        // wrong. The sheet must show 3 and 5, a rate of 37.5%.
        const TScoreTally tally =
            SheetTally(model, other == 8 ? stored("Answer", 8) : QString(), other == 8 ? stored("Correct", 8) : QString());
        COMPARE_TALLY_VALUES(sheet, tally);
        QCOMPARE(GradedShown(sheet), tally.Graded());
    }
    QCOMPARE(messages.Count(), 0);

    Click(Button(sheet, "BtnClose"));
    const QByteArray after = fixture.Bytes();
    const auto saved = [&after, page](const char *item) {
        return StoredValue(after, QStringLiteral("%1%2").arg(QLatin1String(item)).arg(page).toLatin1().constData());
    };
    // Each mode writes only its own items: answering saves responses and flags and leaves the key,
    // scoring saves the key and leaves the other two.
    if (answerMode) {
        QCOMPARE(saved("Answer"), model.AnswerString());
        QCOMPARE(saved("Check"), model.CheckString());
        QCOMPARE(saved("Correct"), stored("Correct", page));
    } else {
        QCOMPARE(saved("Answer"), stored("Answer", page));
        QCOMPARE(saved("Check"), stored("Check", page));
        QCOMPARE(saved("Correct"), model.KeyString());
    }
}

void TestSheetScoring::keyEntryGradesAtOnce()
{
    TMessageRecorder messages;
    // Responses for questions 1 and 2 only, flags on 2 and 4. That gives all four pairings:
    // response alone, response with flag, neither, and flag alone.
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=1200000000"), QStringLiteral("Check1=0101000000")}));
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, false);
    QCOMPARE(ChoicesColoured(sheet, 4, clAqua), QStringLiteral("1200"));
    QCOMPARE(Marks(sheet, 4), QStringLiteral(" ? ?"));
    // Nothing is keyed yet, so nothing is graded and the rate is empty.
    COMPARE_TALLY(sheet, "0", "0", "");

    // The response as the key: fuchsia over aqua, and correct.
    ClickCell(sheet, 1, 1);
    QCOMPARE(sheet.Modified(), true);
    QCOMPARE(ChoicesColoured(sheet, 1, clFuchsia), QStringLiteral("1"));
    QCOMPARE(ChoicesColoured(sheet, 1, clAqua), QStringLiteral("0"));
    QCOMPARE(Marks(sheet, 1), QStringLiteral("o"));
    COMPARE_TALLY(sheet, "1", "0", "100.0%");
    QCOMPARE(GradedShown(sheet), 1);

    // Another key: the response turns aqua again, and the question moves to wrong.
    ClickCell(sheet, 1, 3);
    QCOMPARE(ChoicesColoured(sheet, 1, clFuchsia), QStringLiteral("3"));
    QCOMPARE(ChoicesColoured(sheet, 1, clAqua), QStringLiteral("1"));
    // Choice 2 was neither key nor response and must stay white when the key moves from 1 to 3.
    QCOMPARE(BackgroundColor(Cell(sheet, 1, 2)), clWhite);
    COMPARE_TALLY(sheet, "0", "1", "0.0%");

    // A flagged question with a response: the grade replaces the flag.
    ClickCell(sheet, 2, 4);
    QCOMPARE(Marks(sheet, 4), QStringLiteral("xx ?"));
    COMPARE_TALLY(sheet, "0", "2", "0.0%");
    // A flagged question without a response: the flag goes, no grade, not counted.
    ClickCell(sheet, 4, 2);
    QCOMPARE(Marks(sheet, 4), QStringLiteral("xx  "));
    QCOMPARE(ChoicesColoured(sheet, 4, clFuchsia), QStringLiteral("3402"));
    // A key for a question without a response.
    ClickCell(sheet, 3, 1);
    QCOMPARE(Marks(sheet, 4), QStringLiteral("xx  "));
    COMPARE_TALLY(sheet, "0", "2", "0.0%");
    // Moves question 2's key from 4 to its response, 2. Question 1 is still wrong (key 3, response
    // 1), hence one of two.
    ClickCell(sheet, 2, 2);
    COMPARE_TALLY(sheet, "1", "1", "50.0%");
    QCOMPARE(GradedShown(sheet), 2);
    QCOMPARE(messages.Count(), 0);

    // Responses cannot change in scoring mode: only the key is written.
    const QByteArray before = fixture.Bytes();
    Click(Button(sheet, "BtnClose"));
    // The expected file is the one from before closing with a single item replaced, so comparing
    // all bytes also proves that responses and flags were left alone. The keys are the last ones
    // clicked for questions 1 to 4, filled with zeros to the page's ten questions.
    QCOMPARE(fixture.Bytes(), AnswerFileWith({QStringLiteral("Correct1=3212000000")}, before));
}

void TestSheetScoring::clickingTheKeyAgainChangesNothing()
{
    TMessageRecorder messages;
    // The stored strings are shorter than the page on purpose. A save would fill the key up with
    // zeros, so identical bytes at the end show that nothing was written.
    const QByteArray original = AnswerFileWith({QStringLiteral("Answer1=2"), QStringLiteral("Correct1=13")});
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, false);
    ClickCell(sheet, 1, 1);
    ClickCell(sheet, 2, 3);
    QCOMPARE(sheet.Modified(), false);
    // Question 1 is wrong (response 2, key 1). Question 2 has a key but no response, so its mark
    // stays blank and it is not counted.
    QCOMPARE(Marks(sheet, 2), QStringLiteral("x "));
    COMPARE_TALLY(sheet, "0", "1", "0.0%");
    Click(Button(sheet, "BtnClose"));
    QCOMPARE(fixture.Bytes(), original);
}

void TestSheetScoring::tallyAndRate_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("rate");
    // With nothing graded the rate is empty. Compare the last row, where forty wrong answers do
    // give "0.0%".
    QTest::newRow("nothing graded") << 1 << QString() << QStringLiteral("1111") << QStringLiteral("0") << QStringLiteral("0")
                                    << QString();
    QTest::newRow("keys without responses") << 1 << QStringLiteral("1") << QStringLiteral("1234") << QStringLiteral("1")
                                            << QStringLiteral("0") << QStringLiteral("100.0%");
    // 1/16 is exactly 6.25%, and the sheet must show 6.3: halves round up. Formatting that rounds
    // a tie to the even digit would give 6.2.
    QTest::newRow("1 of 16") << 5 << Repeat('1', 16) << QLatin1Char('1') + Repeat('2', 15) << QStringLiteral("1")
                             << QStringLiteral("15") << QStringLiteral("6.3%");
    QTest::newRow("16 of 16") << 5 << Repeat('1', 16) << Repeat('1', 16) << QStringLiteral("16") << QStringLiteral("0")
                              << QStringLiteral("100.0%");
    // This row and the next cover both directions of ordinary rounding: 33.33 goes down to 33.3,
    // 66.67 up to 66.7.
    QTest::newRow("1 of 3") << 1 << QStringLiteral("111") << QStringLiteral("122") << QStringLiteral("1") << QStringLiteral("2")
                            << QStringLiteral("33.3%");
    QTest::newRow("2 of 3") << 1 << QStringLiteral("111") << QStringLiteral("112") << QStringLiteral("2") << QStringLiteral("1")
                            << QStringLiteral("66.7%");
    QTest::newRow("0 of 40") << 5 << Repeat('1', 40) << Repeat('4', 40) << QStringLiteral("0") << QStringLiteral("40")
                             << QStringLiteral("0.0%");
}

void TestSheetScoring::tallyAndRate()
{
    QFETCH(int, page);
    QFETCH(QString, answers);
    QFETCH(QString, keys);
    QFETCH(QString, correct);
    QFETCH(QString, wrong);
    QFETCH(QString, rate);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith(
        {QStringLiteral("Answer%1=%2").arg(page).arg(answers), QStringLiteral("Correct%1=%2").arg(page).arg(keys)}));
    TFrmInput &sheet = fixture.Open(static_cast<TPartPage>(page), false);
    QCOMPARE(LabelText(sheet, "LblCValue"), correct);
    QCOMPARE(LabelText(sheet, "LblWValue"), wrong);
    QCOMPARE(LabelText(sheet, "LblPValue"), rate);
    // The graded count is right plus wrong, so keyed questions without a response are not in it.
    QCOMPARE(GradedShown(sheet), correct.toInt() + wrong.toInt());
    // The values are sized to their text, an empty rate takes no room.
    for (const char *name : {"LblCValue", "LblWValue", "LblPValue"}) {
        const QLabel *label = Control<QLabel>(sheet, QLatin1String(name));
        QCOMPARE(label->width(), label->text().isEmpty() ? 0 : label->fontMetrics().horizontalAdvance(label->text()));
    }
}

// Both pages show one tally over the 28 questions of page 7 and the 20 of page 8, so the two
// expected texts agree in every row. In the first row page 7 gives 26 right and 2 wrong, and the
// twenty keys of page 8 add nothing.
void TestSheetScoring::part7CountsBothHalves_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("page7"); // correct/wrong shown on page 7
    QTest::addColumn<QString>("page8"); // and on page 8 after "Next"

    // Counted as on the page shown: a question of the other half without a response is
    // neither right nor wrong, whatever its key.
    QTest::newRow("other half keyed, never answered")
        << QStringList{QStringLiteral("Answer7=") + Repeat('1', 28),
                       QStringLiteral("Correct7=") + Repeat('1', 26) + QStringLiteral("22"),
                       QStringLiteral("Correct8=") + Repeat('1', 20)}
        << QStringLiteral("26/2") << QStringLiteral("26/2");
    // Response 1 is right, 2, 3 and 4 are wrong, and the sixteen keys after them have no response.
    QTest::newRow("other half partly answered")
        << QStringList{QStringLiteral("Answer8=1234"), QStringLiteral("Correct8=") + Repeat('1', 20)} << QStringLiteral("1/3")
        << QStringLiteral("1/3");
    // Each half has 12 against 1111, one right and one wrong, and the two keys left over in each
    // are not counted.
    QTest::newRow("answer strings shorter than the keys")
        << QStringList{QStringLiteral("Answer7=12"), QStringLiteral("Correct7=1111"), QStringLiteral("Answer8=12"),
                       QStringLiteral("Correct8=1111")}
        << QStringLiteral("2/2") << QStringLiteral("2/2");
    // Questions 1 and 3 match. The pairs x/y and 5/9 name no choice and are not graded; comparing
    // plain characters would give 2/2.
    QTest::newRow("characters naming no choice") << QStringList{QStringLiteral("Answer8=1x15"), QStringLiteral("Correct8=1y19")}
                                                 << QStringLiteral("2/0") << QStringLiteral("2/0");
    // The surplus characters, two on page 7 and four on page 8, all differ from their keys.
    // Reading past the end of either half would add them as wrong answers, up to 48/6.
    QTest::newRow("characters beyond the other half")
        << QStringList{QStringLiteral("Answer7=") + Repeat('1', 28) + QStringLiteral("22"),
                       QStringLiteral("Correct7=") + Repeat('1', 30),
                       QStringLiteral("Answer8=") + Repeat('1', 20) + QStringLiteral("2222"),
                       QStringLiteral("Correct8=") + Repeat('1', 24)}
        << QStringLiteral("48/0") << QStringLiteral("48/0");
}

void TestSheetScoring::part7CountsBothHalves()
{
    QFETCH(QStringList, values);
    QFETCH(QString, page7);
    QFETCH(QString, page8);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith(values));
    TFrmInput &sheet = fixture.Open(7, false);
    const auto shown = [&sheet] { return LabelText(sheet, "LblCValue") + QLatin1Char('/') + LabelText(sheet, "LblWValue"); };
    QCOMPARE(shown(), page7);
    Click(Button(sheet, "BtnNext"));
    // Needed because the same tally is expected on both pages: a "Next" that did nothing would
    // otherwise pass.
    QCOMPARE(int(fixture.Page()), 8);
    QCOMPARE(shown(), page8);
    QCOMPARE(messages.Count(), 0);
}

void TestSheetScoring::page8SeesTheKeysLeftOnPage7()
{
    TMessageRecorder messages;
    // Page 7 has responses but no key, so the tally on opening, one right, comes from page 8
    // alone.
    TSheetFixture fixture(
        AnswerFileWith({QStringLiteral("Answer7=12"), QStringLiteral("Answer8=3"), QStringLiteral("Correct8=3")}));
    TFrmInput &sheet = fixture.Open(7, false);
    COMPARE_TALLY(sheet, "1", "0", "100.0%");
    ClickCell(sheet, 1, 1);
    ClickCell(sheet, 2, 1);
    // Both keys are 1 against responses 1 and 2, adding one right and one wrong to page 8's one
    // right.
    COMPARE_TALLY(sheet, "2", "1", "66.7%");
    Click(Button(sheet, "BtnNext"));
    COMPARE_TALLY(sheet, "2", "1", "66.7%");
    // Leaving page 7 saved its keys, filled with zeros to 28 characters.
    QCOMPARE(StoredValue(fixture.Bytes(), "Correct7"), QStringLiteral("11") + Repeat('0', 26));
    // Page 8's own key changes are seen on page 7, which reads page 8 afresh.
    ClickCell(sheet, 1, 4);
    // Key 4 against response 3 turns page 8's only right answer into a wrong one. One right and
    // two wrong remain over both halves.
    COMPARE_TALLY(sheet, "1", "2", "33.3%");
    Click(Button(sheet, "BtnPrev"));
    COMPARE_TALLY(sheet, "1", "2", "33.3%");
}

// Counts messages, so a change in how often the sheet reads or saves shows up here. Sums in the
// last column are one failed save plus the reads of the page turned to.
void TestSheetScoring::missingAnswerFile_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("atOpening");  // messages while the page is loaded
    QTest::addColumn<int>("afterClick"); // more after one click on a cell
    QTest::addColumn<int>("afterMove");  // more after leaving the page

    // Each read of an item and each save of a page reports the missing file; page 7 reads page 8
    // for its tally.
    QTest::newRow("answering, page 1") << true << 1 << QStringLiteral("BtnNext") << 2 << 0 << 1 + 2;
    // Leads to page 7, yet costs only two reads: answering shows no tally, so page 8 is not read
    // for it.
    QTest::newRow("answering, page 8") << true << 8 << QStringLiteral("BtnPrev") << 2 << 0 << 1 + 2;
    QTest::newRow("scoring, page 1") << false << 1 << QStringLiteral("BtnNext") << 3 << 0 << 1 + 3;
    // Five reads on opening: three for the page itself and two for page 8's responses and keys. A
    // click renews the tally and reads those two again. Page 8 then needs only its own three, as
    // it takes page 7 from the record.
    QTest::newRow("scoring, page 7") << false << 7 << QStringLiteral("BtnNext") << 5 << 2 << 1 + 3;
    // The way back: one save, then the five reads of page 7.
    QTest::newRow("scoring, page 8") << false << 8 << QStringLiteral("BtnPrev") << 3 << 0 << 1 + 5;
}

void TestSheetScoring::missingAnswerFile()
{
    QFETCH(bool, answerMode);
    QFETCH(int, page);
    QFETCH(QString, action);
    QFETCH(int, atOpening);
    QFETCH(int, afterClick);
    QFETCH(int, afterMove);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}));
    // Removed after the fixture has written it and before the sheet opens, so the very first read
    // already fails.
    QVERIFY(QFile::remove(fixture.FileName()));
    TFrmInput &sheet = fixture.Open(static_cast<TPartPage>(page), answerMode);
    QCOMPARE(messages.Count(), atOpening);
    ClickCell(sheet, 1, 2);
    QCOMPARE(messages.Count(), atOpening + afterClick);
    QCOMPARE(sheet.Modified(), true);
    // A missing file does not hold the page: the save fails, and the sheet still turns by the step
    // in the button's tag. A read-only file does hold it, as readOnlyFileKeepsThePage() checks.
    Click(Control(sheet, action));
    QCOMPARE(messages.Count(), atOpening + afterClick + afterMove);
    // Paging goes ahead.
    QCOMPARE(int(fixture.Page()), page + Tag(Control(sheet, action)));
    // Checks the wording only. The list is built to the recorder's own count, which was compared
    // above.
    QCOMPARE(messages.Texts(), QStringList(messages.Count(), MissingFileText));
    Click(Button(sheet, "BtnClose"));
    QVERIFY(!sheet.isVisible());
    // Neither paging nor closing may create the file anew.
    QVERIFY(!QFile::exists(fixture.FileName()));
}

void TestSheetScoring::readOnlyFileStillCloses_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("answering, End") << true << false;
    QTest::newRow("answering, close box") << true << true;
    QTest::newRow("scoring, End") << false << false;
    QTest::newRow("scoring, close box") << false << true;
}

void TestSheetScoring::readOnlyFileStillCloses()
{
    QFETCH(bool, answerMode);
    QFETCH(bool, closeBox);

    TMessageRecorder messages;
    const QByteArray original = AnswerFileWith({QStringLiteral("Answer1=1")});
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, answerMode);
    // An edit is needed first, as closing an unmodified sheet saves nothing and would raise no
    // error.
    ClickCell(sheet, 1, 2);
    SetReadOnly(fixture.FileName(), true);
    // The close box is imitated by closing the native window, which reaches the sheet without
    // passing through the button.
    if (closeBox)
        sheet.windowHandle()->close();
    else
        Click(Button(sheet, "BtnClose"));

    // Exactly one error: closing must not try the save a second time.
    QCOMPARE(messages.Count(), 1);
    const TMessageRecorder::Entry error = messages.Last();
    QCOMPARE(error.Type, TMsgDlgType::mtError);
    QCOMPARE(error.Caption, ApplicationTitle());
    QCOMPARE(error.Text, QStringLiteral("%1 に書き込めません").arg(fixture.FileName()));
    QVERIFY(!sheet.isVisible());
    // The sheet closes in spite of the failed save, but with the result of a cancelled dialog.
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.Bytes(), original);
    SetReadOnly(fixture.FileName(), false);
}

void TestSheetScoring::readOnlyFileKeepsThePage_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<QString>("how");
    // Two modes by three ways of leaving the page make six rows; the offer adds a seventh, for
    // answering only.
    for (const bool answerMode : {true, false}) {
        for (const char *how : {"Next", "Previous", "F8 with the window focused"})
            QTest::addRow("%s, %s", answerMode ? "answering" : "scoring", how) << answerMode << QString::fromLatin1(how);
    }
    // Scoring never completes a page that had a question without a response when loaded.
    QTest::newRow("answering, the offer") << true << QStringLiteral("the offer");
}

void TestSheetScoring::readOnlyFileKeepsThePage()
{
    QFETCH(bool, answerMode);
    QFETCH(QString, how);

    // Page 2 with one question open: a click on it completes the page.
    const QString full = Repeat('1', 29) + QLatin1Char('0');
    const QByteArray original =
        AnswerFileWith({QStringLiteral("Answer2=") + full, QStringLiteral("Correct7=") + Repeat('1', 28)});
    // The recorder answers Yes, so the offer made on completing the page goes on to the save that
    // fails.
    TMessageRecorder messages(mrYes);
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(2, answerMode);
    if (how.startsWith(QLatin1String("F8"))) {
        // The window holds the focus after "Previous" is disabled under it.
        Click(Button(sheet, "BtnPrev"));
        // "Previous" led to page 1; F8 goes forward to page 2 again. This happens while the file
        // can still be written and before any edit.
        PressKey(sheet, Qt::Key_F8);
        QCOMPARE(int(fixture.Page()), 2);
    }
    SetReadOnly(fixture.FileName(), true);
    if (answerMode) {
        ClickCell(sheet, 1, 2);
    } else {
        // Keys 1 to 29 match the stored responses, so these questions become right. Question 30
        // has no response and is left out.
        for (int q = 1; q <= 29; ++q)
            ClickCell(sheet, q, 1);
    }
    if (how == QLatin1String("the offer")) {
        // Answers the only open question, which brings up the offer.
        ClickCell(sheet, 30, 3);
    } else if (how == QLatin1String("Next")) {
        Click(Button(sheet, "BtnNext"));
    } else if (how == QLatin1String("Previous")) {
        Click(Button(sheet, "BtnPrev"));
    } else {
        // Clicking cells must not have moved the focus, or F8 would not be tested on the window
        // itself.
        QCOMPARE(sheet.focusWidget(), &sheet);
        PressKey(sheet, Qt::Key_F8);
    }

    const TMessageRecorder::Entry error = messages.Last();
    QCOMPARE(error.Text, QStringLiteral("%1 に書き込めません").arg(fixture.FileName()));
    QCOMPARE(error.Caption, ApplicationTitle());
    // The offer counts as a message of its own, before the error; the other ways give the error
    // alone.
    QCOMPARE(messages.Count(), how == QLatin1String("the offer") ? 2 : 1);
    // The command ended before the page changed; the page keeps its state.
    QCOMPARE(int(fixture.Page()), 2);
    QVERIFY(sheet.isVisible());
    // The edits still count as unsaved after the failed save.
    QCOMPARE(sheet.Modified(), true);
    if (answerMode)
        QCOMPARE(ChoicesColoured(sheet, 2, clAqua), QStringLiteral("21"));
    else
        QCOMPARE(Marks(sheet, 2), QStringLiteral("oo"));
    QCOMPARE(fixture.Bytes(), original);
    SetReadOnly(fixture.FileName(), false);
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestSheetScoring)
#include "tst_sheet_scoring.moc"
