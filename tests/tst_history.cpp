/*
 * Drives the score history through real files in a temporary program folder: the tests write
 * answer files with chosen answers, keys and dates, read them back with ReadScoreHistory, and hand
 * the entries to the history window, its table, its chart or the CSV writer. Expected texts are
 * spelled out by hand, and graded rows are also compared with the figures the results window gives
 * for the same file. TFixture holds the main window, the screen resolution and the recorded
 * messages for one test, while TSaveAnswer and TModalDriver must be in place before a menu command
 * is triggered, because the command asks for its dialog or window while it runs.
 */
#include "ModalDriver.h"
#include "TestSupport.h"

#include "history/FrmHistory.h"
#include "history/HistoryChart.h"
#include "history/HistoryTable.h"
#include "MainFixture.h"
#include "model/FrmInfo.h"
#include "model/ScoreHistory.h"
#include "platform/core/Format.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/FrmResult.h"
#include "scaling/EngCom.h"

#include <memory>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QtNumeric>
#include <QToolTip>
#include <signal.h>
#include <sys/resource.h>

// The score history: which files become points and rows, that a row shows what the results
// window shows for its file, the CSV byte for byte, and the window's commands.

namespace {

// The warning that both menu commands must show when no file in the folder is graded;
// nothingGraded compares it character for character.
const QString NoGradedFile = QStringLiteral("採点済みのファイルがありません。");

// Answers and Key hold one character per question, matched by position. Pages 1 to 6 stand for the
// parts of the same number, while pages 7 and 8 are the two halves of Part 7. An empty Key means
// the page was answered but has nothing to be graded against.
struct TPageContent {
    TPartPage Page;
    QString Answers;
    QString Key;
};

// An answer file as the program writes it, with the given pages' answers and keys.
QByteArray AnswerFile(const QList<TPageContent> &pages)
{
    // Starting from the template gives the file its usual other settings, and pages that are not
    // listed stay as the template has them. With an empty list the result is the plain template,
    // an ungraded file.
    QByteArray bytes = TFrmInfo::AnswerFileTemplate();
    for (const TPageContent &p : pages) {
        // ApplyWrite returns the changed bytes instead of altering its argument, so each result is
        // fed into the next call. Dropping the assignment would lose the pages written so far.
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::KeyName(ikAnswer, p.Page).toLatin1(), p.Answers.toLatin1());
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", TFrmInfo::KeyName(ikCorrect, p.Page).toLatin1(), p.Key.toLatin1());
    }
    return bytes;
}

// Part 1 half right: 10 answered, 5 correct.
QByteArray HalfOfPart1()
{
    return AnswerFile({{1, Repeat('1', 10), Repeat('1', 5) + Repeat('2', 5)}});
}

// An even second, so the rounding to two seconds that timesAreTheListsTimes checks leaves it
// unchanged, and tests can compare the dates they read with it directly.
const QDateTime FirstDay(QDate(2026, 11, 1), QTime(9, 0, 0));

// Writes the files into the folder, the first one oldest, a day apart.
void WriteFolder(const TTempProgramFolder &folder, const QStringList &names, const QByteArrayList &contents)
{
    // Names and contents are paired by index, so contents needs at least as many items as names.
    // The name comes without its extension, which is also how the history shows it as a title.
    for (int i = 0; i < names.size(); ++i) {
        const QString path = folder.FilePath(names[i] + QStringLiteral(".KVZ"));
        WriteBytes(path, contents[i]);
        // The time is set after the bytes are written, since writing would stamp the file with the
        // current time. File i is dated i days after FirstDay, which makes the list order the
        // order expected in the history.
        SetModified(path, FirstDay.addDays(i));
    }
}

// Reads through the model, not the painted widget, so rows scrolled out of sight can be checked
// too.
QVariant CellData(const QTableView *grid, int row, int col, int role = Qt::DisplayRole)
{
    return grid->model()->index(row, col).data(role);
}

// Joins the cells of one row with bars so that a whole row is a single comparison and a failure
// prints it in full. Empty cells stay as empty text between two bars, so a figure that lands in
// the wrong column is noticed.
QString TableRow(const QTableView *grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->model()->columnCount(); ++col)
        cells << CellData(grid, row, col).toString();
    return cells.join(QLatin1Char('|'));
}

// Builds the expected text in the form TableRow returns. Rates must hold ten items in column
// order, the seven parts and then Listening, Reading and Total, or the number of bars will not
// match.
QString Row(const QString &title, const QString &date, const QStringList &rates)
{
    return (QStringList{title, date} + rates).join(QLatin1Char('|'));
}

// Fills a run of columns without figures. In the row for a half right Part 1, Empty(6) covers
// Parts 2 to 7.
QStringList Empty(int count)
{
    return QStringList(count, QString());
}

// Turns a chart line into text. A point without a value is NaN, which never compares equal even to
// itself, so it is written as "-"; the others get three decimals, for example 87.5 becomes
// "87.500".
QString Values(const QList<double> &values)
{
    QStringList texts;
    for (double value : values)
        texts << (qIsNaN(value) ? QStringLiteral("-") : QString::number(value, 'f', 3));
    return texts.join(QLatin1Char(' '));
}

// A main window over a temporary program folder, at a screen resolution.
class TFixture : public TMainFixture {
public:
    // The screen override and the message recorder are members, so both exist before the body
    // calls Open. The main window is therefore created at the wanted resolution, and a message it
    // shows while opening is recorded.
    explicit TFixture(int pixelsPerInch = DesignScreenPixelsPerInch) : Screen(DesignScreenWidth, pixelsPerInch) { Open(); }
    // The window is destroyed here because the members of this class go before those of the base
    // class. Without the reset the window would outlive the screen override and the recorder it
    // was opened under.
    ~TFixture() { Main.reset(); }

    // Runs a menu command by the object name of its action. The check stops a missing name from
    // being used as a null pointer, but it leaves only this method: the calling test goes on and
    // fails at its own checks.
    void Trigger(const char *action)
    {
        QAction *item = Main->findChild<QAction *>(QLatin1String(action));
        QVERIFY2(item, action);
        item->trigger();
    }

    TScreenOverride Screen;
    TMessageRecorder Messages;
};

// The results window's figures for one file, in the order of the history's rate columns.
QStringList ResultsWindowRates(TFrmMain &main, const QString &path)
{
    // The request is taken from the main window's current file, so the file must be set first.
    // This moves the main window to another file as a side effect, and tests that look at its
    // selection should not call this in between.
    main.SetFileName(path);
    TFrmResult results(main.ResultRequest(), &main);
    QStringList rates;
    // Column 3 of both grids holds the rate and row 0 is skipped as the heading. The seven parts
    // come first and the three totals after them, giving the ten texts that Row expects.
    for (int row = 1; row <= 7; ++row)
        rates << FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->Cell(3, row);
    for (int row = 1; row <= 3; ++row)
        rates << FindComponent<TStringGrid>(&results, QStringLiteral("GrdTotal"))->Cell(3, row);
    return rates;
}

// The save dialog's answer for the next export; records what it was offered.
struct TSaveAnswer {
    // An empty path stands for a cancelled dialog. The handler keeps a pointer to this object, so
    // the object must stay where it is and live until the command has run; the destructor then
    // removes the handler.
    explicit TSaveAnswer(QString path)
    {
        SetSaveDialogHandler([this, path](TSaveDialog &dialog) {
            ++Calls;
            // The copy is taken before the name is overwritten, so Offered keeps what the program
            // proposed and not the test's answer.
            Offered = dialog;
            dialog.FileName = path;
            return !path.isEmpty();
        });
    }
    ~TSaveAnswer() { SetSaveDialogHandler(nullptr); }
    int Calls = 0;
    TSaveDialog Offered;
};

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name and the suffix _data
// supplies the rows, and the test then runs once per row with QFETCH picking the columns by name.
class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void folders_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::addColumn<QStringList>("rows");
        // Columns are counted from the title, so 2 is Part 1 and 6 is Part 5. The list is empty
        // for files with a single graded part: with nothing to compare it to, that part is not
        // marked.
        QTest::addColumn<QStringList>("marked"); // "row/column" of the weakest parts
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("listening");
        QTest::addColumn<QString>("reading");

        const QString day1 = QStringLiteral("2026/11/01");
        const QString day2 = QStringLiteral("2026/11/02");
        const QString day3 = QStringLiteral("2026/11/03");
        const QString half = QStringLiteral("50.0%");
        const QString full = QStringLiteral("100.0%");

        // 5 of 10 is 50.0% for Part 1, and since no other part was answered, Listening and Total
        // have the same rate. Reading has no questions at all, so its cell is empty and its chart
        // line has a gap, not a zero.
        QTest::newRow("one file, Part 1 half right")
            << QStringList{QStringLiteral("Practice 1")} << QByteArrayList{HalfOfPart1()}
            << QStringList{Row(QStringLiteral("Practice 1"), day1,
                               QStringList{half} + Empty(6) + QStringList{half, QString(), half})}
            << QStringList() << QStringLiteral("50.000") << QStringLiteral("50.000") << QStringLiteral("-");

        // Zeta is dated a day before Alpha and must come first although its name sorts last. Each
        // file lacks one section, so the Listening and Reading lines have a gap at opposite ends
        // while Total runs through both points.
        QTest::newRow("oldest on the left, whatever the name")
            << QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha")}
            << QByteArrayList{HalfOfPart1(), AnswerFile({{5, Repeat('1', 40), Repeat('1', 40)}})}
            << QStringList{Row(QStringLiteral("Zeta"), day1, QStringList{half} + Empty(6) + QStringList{half, QString(), half}),
                           Row(QStringLiteral("Alpha"), day2, Empty(4) + QStringList{full} + Empty(3) + QStringList{full, full})}
            << QStringList() << QStringLiteral("50.000 100.000") << QStringLiteral("50.000 -") << QStringLiteral("- 100.000");

        // A key shorter than the answers, here 5 characters for 10, counts as no key. All four
        // files get a row, but only the graded one becomes a chart point, so the chart has one
        // value and its point number is not the table row number.
        QTest::newRow("answers without their key are not graded")
            << QStringList{QStringLiteral("No key"), QStringLiteral("Graded"), QStringLiteral("Short key"),
                           QStringLiteral("Empty")}
            << QByteArrayList{AnswerFile({{1, Repeat('1', 10), QString()}}), HalfOfPart1(),
                              AnswerFile({{1, Repeat('1', 10), Repeat('1', 5)}}), TFrmInfo::AnswerFileTemplate()}
            << QStringList{Row(QStringLiteral("No key"), day1, QStringList{QStringLiteral("未採点")} + Empty(9)),
                           Row(QStringLiteral("Graded"), day2, QStringList{half} + Empty(6) + QStringList{half, QString(), half}),
                           Row(QStringLiteral("Short key"), day3, QStringList{QStringLiteral("未採点")} + Empty(9)),
                           Row(QStringLiteral("Empty"), QStringLiteral("2026/11/04"),
                               QStringList{QStringLiteral("未採点")} + Empty(9))}
            << QStringList() << QStringLiteral("50.000") << QStringLiteral("50.000") << QStringLiteral("-");

        // Parts 1 and 5 tie at 50.0%, so both are marked. Listening is (5 + 30) / 40 = 87.5% and
        // Total is (5 + 30 + 20) / 80 = 68.75%, which the table rounds to 68.8% while the chart
        // keeps the exact value. A mean of the two section rates would give the same here, as each
        // has 40 questions.
        QTest::newRow("weakest parts marked, ties too")
            << QStringList{QStringLiteral("Mixed")}
            << QByteArrayList{AnswerFile({{1, Repeat('1', 10), Repeat('1', 5) + Repeat('2', 5)},
                                          {2, Repeat('1', 30), Repeat('1', 30)},
                                          {5, Repeat('1', 40), Repeat('1', 20) + Repeat('2', 20)}})}
            << QStringList{Row(QStringLiteral("Mixed"), day1,
                               QStringList{half, full} + Empty(2) + QStringList{half} + Empty(2) +
                                   QStringList{QStringLiteral("87.5%"), half, QStringLiteral("68.8%")})}
            << QStringList{QStringLiteral("0/2"), QStringLiteral("0/6")} << QStringLiteral("68.750") << QStringLiteral("87.500")
            << QStringLiteral("50.000");

        // The halves have 28 and 20 questions. With 28 right in the first and none in the second,
        // the part is 28 / 48 = 58.3%; averaging the two halves would give 50%.
        QTest::newRow("both halves of Part 7 count together")
            << QStringList{QStringLiteral("Part 7")}
            << QByteArrayList{AnswerFile({{7, Repeat('1', 28), Repeat('1', 28)}, {8, Repeat('1', 20), Repeat('2', 20)}})}
            << QStringList{Row(
                   QStringLiteral("Part 7"), day1,
                   Empty(6) + QStringList{QStringLiteral("58.3%"), QString(), QStringLiteral("58.3%"), QStringLiteral("58.3%")})}
            << QStringList() << QStringLiteral("58.333") << QStringLiteral("-") << QStringLiteral("58.333");

        // Part 3 has 30 answers and no key. It shows 0.0% and its questions still count, so
        // Listening is 10 / 40 = 25.0% and Total is (10 + 10) / 80 = 25.0%. The mark nevertheless
        // goes to Part 5 with its 25.0%, because 0.0% here means the key is absent, not that the
        // answers were wrong.
        QTest::newRow("an unkeyed part is never the weakest")
            << QStringList{QStringLiteral("Sections")}
            << QByteArrayList{AnswerFile({{1, Repeat('1', 10), Repeat('1', 10)},
                                          {3, Repeat('1', 30), QString()},
                                          {5, Repeat('1', 40), Repeat('1', 10) + Repeat('2', 30)}})}
            << QStringList{Row(QStringLiteral("Sections"), day1,
                               QStringList{full, QString(), QStringLiteral("0.0%"), QString(), QStringLiteral("25.0%")} +
                                   Empty(2) +
                                   QStringList{QStringLiteral("25.0%"), QStringLiteral("25.0%"), QStringLiteral("25.0%")})}
            << QStringList{QStringLiteral("0/6")} << QStringLiteral("25.000") << QStringLiteral("25.000")
            << QStringLiteral("25.000");
    }
    // Checks one set of files in three ways: the table texts and marks against the hand-written
    // rows, the chart lines against theirs, and each graded row against the results window. The
    // last check catches a history that calculates differently from the rest of the program even
    // where the table data alone would not show it.
    void folders()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, marked);
        TFixture fixture;
        WriteFolder(fixture.Folder, names, contents);

        TFrmHistory window(fixture.Main.get());
        // The entries are kept because later checks use them by row number: the table shows them
        // in the order they were read.
        const QList<THistoryEntry> entries = ReadScoreHistory(ProgramFolder());
        window.SetEntries(entries);
        QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
        QCOMPARE(grid->model()->rowCount(), rows.size());
        QStringList shown;
        QStringList marks;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            shown << TableRow(grid, row);
            // Marks are gathered row by row and from left to right, so the expected list must be
            // in that order too.
            for (int col = 0; col < hcCount; ++col)
                if (CellData(grid, row, col, WeakestRole).toBool())
                    marks << QStringLiteral("%1/%2").arg(row).arg(col);
        }
        QCOMPARE(shown, rows);
        QCOMPARE(marks, marked);

        THistoryChart *chart = FindComponent<THistoryChart>(&window, QStringLiteral("ChtHistory"));
        QTEST(Values(chart->Plot().Values(hsTotal)), "total");
        QTEST(Values(chart->Plot().Values(hsListening)), "listening");
        QTEST(Values(chart->Plot().Values(hsReading)), "reading");

        // Every graded row shows what the results window shows for its file.
        for (int row = 0; row < entries.size(); ++row) {
            const THistoryEntry &entry = entries[row];
            // The other rows show a state text across the rate columns and have no figures to
            // compare.
            if (entry.State != THistoryState::Graded)
                continue;
            QCOMPARE(TableRow(grid, row),
                     Row(entry.Title, HistoryDateText(entry.Modified), ResultsWindowRates(*fixture.Main, entry.FileName)));
        }
        // Counted last so that it covers the reading, the history window and the results windows
        // together.
        QCOMPARE(fixture.Messages.Count(), 0);
    }

    // Twenty practice tests, each better than the last: three rising lines, and every row as the
    // results window shows that file.
    void risingScores()
    {
        TFixture fixture;
        QStringList names;
        QByteArrayList contents;
        for (int i = 0; i < 20; ++i) {
            // Numbers are not padded, so by name "Practice test 10" would come before "Practice
            // test 2". The rising lines therefore also depend on the files being ordered by date.
            names << QStringLiteral("Practice test %1").arg(i + 1);
            // Part 1: i/2 of 10 right; Part 5: 2i of 40 right.
            contents << AnswerFile({{1, Repeat('1', 10), Repeat('1', i / 2) + Repeat('2', 10 - i / 2)},
                                    {2, Repeat('2', 30), Repeat('2', i + 10) + Repeat('3', 20 - i)},
                                    {5, Repeat('3', 40), Repeat('3', 2 * i) + Repeat('4', 40 - 2 * i)}});
        }
        // Part 2 has i + 10 of 30 right. The first file gives Listening (0 + 10) / 40 = 25% and
        // Reading 0%; the last gives (9 + 29) / 40 = 95% and 38 / 40 = 95%. The halving i / 2
        // drops its remainder, so Part 1 stands still at every second file, but Part 2 still lifts
        // the section.
        WriteFolder(fixture.Folder, names, contents);
        TFrmHistory window(fixture.Main.get());
        window.SetEntries(ReadScoreHistory(ProgramFolder()));
        THistoryChart *chart = FindComponent<THistoryChart>(&window, QStringLiteral("ChtHistory"));
        QCOMPARE(chart->Plot().Count(), 20);
        for (THistorySeries series : {hsTotal, hsListening, hsReading}) {
            const QList<double> values = chart->Plot().Values(series);
            QCOMPARE(values.size(), 20);
            for (int i = 1; i < values.size(); ++i)
                QVERIFY2(values[i] >= values[i - 1], qPrintable(Values(values)));
            // The steps above allow equal neighbours, so a flat line would pass them. This makes
            // sure that the line really rises.
            QVERIFY(values.last() > values.first());
            // Higher rates are drawn higher.
            QVERIFY(chart->Plot().Position(chart->PlotArea(), series, 19).y() <
                    chart->Plot().Position(chart->PlotArea(), series, 0).y());
        }
        // The rows are compared after the chart checks because ResultsWindowRates changes the main
        // window's file with each call. All twenty files are graded, so the row number also serves
        // as the index into the names.
        for (int row = 0; row < 20; ++row)
            QCOMPARE(TableRow(FindComponent<QTableView>(&window, QStringLiteral("GrdHistory")), row),
                     Row(names[row], HistoryDateText(FirstDay.addDays(row)),
                         ResultsWindowRates(*fixture.Main, fixture.Folder.FilePath(names[row] + QStringLiteral(".KVZ")))));
    }

    void toolTipShowsTitleDateAndCounts()
    {
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("First"), QStringLiteral("Second")},
                    {HalfOfPart1(), AnswerFile({{5, Repeat('1', 40), Repeat('1', 30) + Repeat('2', 10)}})});
        TFrmHistory window(fixture.Main.get());
        window.SetEntries(ReadScoreHistory(ProgramFolder()));
        // The window gets its size before a position is asked for. The plot area follows the size
        // of the chart, so a point taken earlier would lie somewhere else afterwards.
        FitFormToScreen(&window, 1000, 640);
        THistoryChart *chart = FindComponent<THistoryChart>(&window, QStringLiteral("ChtHistory"));
        // The second file has answers in Part 5 only, so its tip shows both the normal form, 30 /
        // 40 as 75.0%, and a section without questions, 0 / 0 with "-" in place of a rate.
        const QString tip = chart->ToolTipAt(chart->Plot().Position(chart->PlotArea(), hsReading, 1).toPoint());
        QCOMPARE(tip.split(QLatin1Char('\n')),
                 QStringList({QStringLiteral("Second"), QStringLiteral("2026/11/02 09:00"),
                              QStringLiteral("Total: 正解 30 / 40 (75.0%)"), QStringLiteral("Listening: 正解 0 / 0 (-)"),
                              QStringLiteral("Reading: 正解 30 / 40 (75.0%)")}));
        QVERIFY(chart->ToolTipAt(chart->Plot().Position(chart->PlotArea(), hsTotal, 0).toPoint())
                    .startsWith(QStringLiteral("First\n2026/11/01 09:00\n")));
        // The corner lies outside the plot and its labels, so no file belongs to it and the text
        // is empty.
        QCOMPARE(chart->ToolTipAt(QPoint(1, 1)), QString());

        // The mouse resting on the point shows the same text.
        window.show();
        // The position is worked out again because showing the window can lay out the chart anew.
        const QPoint pos = chart->Plot().Position(chart->PlotArea(), hsReading, 1).toPoint();
        QHelpEvent help(QEvent::ToolTip, pos, chart->mapToGlobal(pos));
        QApplication::sendEvent(chart, &help);
        QCOMPARE(QToolTip::text(), tip);
        // The tip belongs to the application, not to this window, so it is taken down before the
        // next test can see it.
        QToolTip::hideText();
    }

    // The chart gives its axis labels the room they need and leaves none blank; every point,
    // labelled or not, names its file under the mouse; the table opens on whole rows.
    void chartAndTableUseTheirRoom_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("ppi");
        // Two resolutions, three screen widths and two sets of files make twelve rows. The short
        // titles should fit under the chart in full, while 150 long ones put pressure on both the
        // label space and the distance between points.
        for (const int ppi : {96, 120})
            for (const int width : {800, 1024, 1280}) {
                QTest::addRow("12 short, %d wide, %d dpi", width, ppi) << 12 << QStringLiteral("模擬試験 第%1回") << width << ppi;
                QTest::addRow("150 long, %d wide, %d dpi", width, ppi)
                    << 150 << QStringLiteral("practice-test-number-%1") << width << ppi;
            }
    }
    void chartAndTableUseTheirRoom()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(int, ppi);
        TFixture fixture(ppi);
        // The fixture opened the main window at the design width. The override is replaced before
        // the history window is made, so that FitFormToScreen works with the width under test.
        SetScreenOverride(width, ppi);
        QStringList names;
        QByteArrayList contents;
        for (int i = 0; i < count; ++i) {
            // Three digits with leading zeros give the titles nearly the same length, "001" to
            // "150", and keep one title from being the start of another, which the startsWith
            // check below relies on.
            names << title.arg(i + 1, 3, 10, QLatin1Char('0'));
            contents << AnswerFile({{1, Repeat('1', 10), Repeat('1', i % 10) + Repeat('2', 10 - i % 10)}});
        }
        WriteFolder(fixture.Folder, names, contents);
        TFrmHistory window(fixture.Main.get());
        const QList<THistoryEntry> entries = ReadScoreHistory(ProgramFolder());
        window.SetEntries(entries);
        FitFormToScreen(&window, 1000, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        THistoryChart *chart = FindComponent<THistoryChart>(&window, QStringLiteral("ChtHistory"));
        QCOMPARE(chart->Plot().Count(), count);
        const QRectF area = chart->PlotArea();
        const QFontMetrics metrics(chart->font());
        int longest = 0;
        // A limit of 100000 is far more than a label needs, so this measures the labels uncut.
        for (const THistoryEntry &entry : entries)
            longest = std::max(longest, metrics.horizontalAdvance(THistoryChart::AxisLabel(entry, metrics, 100000)));
        // The labels run downwards, so their text width takes up chart height. What remains is the
        // gap under the longest label.
        const qreal below = chart->height() - area.bottom() - longest;
        // Labels may use up to two fifths of the height. In a chart 300 high, a longest label of
        // 100 needs 110, which is within 120, so the plot must end 6 to 12 above the label space,
        // at 188 to 194. A label of 150 is too long, and the plot must then keep its three fifths
        // and reach at least 179.
        if (longest + 10 <= chart->height() * 0.4)
            QVERIFY2(below >= 6 && below <= 12, qPrintable(QString::number(below)));
        else
            QVERIFY2(area.bottom() >= chart->height() * 0.6 - 1, qPrintable(QString::number(area.bottom())));
        for (int i = 0; i < count; ++i) {
            const int x = int(chart->Plot().Position(chart->PlotArea(), hsTotal, i).x());
            // One height just inside the top of the plot, one among the labels and one at the
            // bottom edge: a file answers to the mouse over its whole column, not just near its
            // point. This matters for files whose label was left out for lack of room.
            for (const int y : {int(area.top()) + 2, int(area.bottom()) + 8, chart->height() - 2})
                QVERIFY2(chart->ToolTipAt(QPoint(x, y)).startsWith(names[i] + QLatin1Char('\n')),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(names[i]).arg(x).arg(y)));
        }

        // Scrolled to the newest file, the top row is whole below the header, the last one too.
        QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
        // rowAt gives the row that covers the top edge of the viewport, and a position of 0 means
        // that it starts exactly there. A partly hidden row would have a negative position.
        const int top = grid->rowAt(0);
        QVERIFY(top >= 0);
        QCOMPARE(grid->rowViewportPosition(top), 0);
        // Twelve rows may fit without scrolling, so only the long list has to have moved.
        if (count > 12)
            QVERIFY(top > 0);
        const int last = count - 1;
        QVERIFY(grid->rowViewportPosition(last) + grid->rowHeight(last) <= grid->viewport()->height());
        ClearScreenOverride();
    }

    // The rows cover two separate rules. Text with a comma, a quote or a line break is wrapped in
    // quotes with inner quotes doubled, and text that begins with =, +, -, @, a tab or a carriage
    // return gets an apostrophe so that a spreadsheet reads it as text and not as a formula.
    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << QStringLiteral("Practice 1") << QStringLiteral("Practice 1");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("comma") << QStringLiteral("a,b") << QStringLiteral("\"a,b\"");
        QTest::newRow("quotes") << QStringLiteral("say \"hi\"") << QStringLiteral("\"say \"\"hi\"\"\"");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("\"a\r\nb\"");
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        QTest::newRow("equals") << QStringLiteral("=1+1") << QStringLiteral("'=1+1");
        QTest::newRow("plus") << QStringLiteral("+1") << QStringLiteral("'+1");
        QTest::newRow("minus") << QStringLiteral("-1") << QStringLiteral("'-1");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        QTest::newRow("tab") << QStringLiteral("\tx") << QStringLiteral("'\tx");
        // Both rules apply here: the apostrophe goes in first and the quotes are put around the
        // result. In the other order the apostrophe would stand outside the quotes and break the
        // field.
        QTest::newRow("carriage return") << QStringLiteral("\rx") << QStringLiteral("\"'\rx\"");
        QTest::newRow("formula with a comma") << QStringLiteral("=A1,B1") << QStringLiteral("\"'=A1,B1\"");
        // Only the first character decides about the apostrophe; an equals sign further in is left
        // as it is.
        QTest::newRow("equals inside") << QStringLiteral("a=b") << QStringLiteral("a=b");
        QTest::newRow("Japanese") << QStringLiteral("模試 第1回") << QStringLiteral("模試 第1回");
    }
    void csvField()
    {
        QFETCH(QString, text);
        QTEST(CsvField(text), "field");
    }

    void csvBytes()
    {
        TFixture fixture;
        // The title needs the apostrophe, the quotes and the doubling at once, since it starts
        // with = and holds both a comma and quotes.
        const QString formulaTitle = QStringLiteral("=1+2, \"x\"");
        WriteFolder(fixture.Folder, {QStringLiteral("Plain"), formulaTitle},
                    {TFrmInfo::AnswerFileTemplate(), AnswerFile({{1, Repeat('1', 10), Repeat('1', 5) + Repeat('2', 5)},
                                                                 {5, Repeat('1', 40), Repeat('1', 10) + Repeat('2', 30)}})});
        // A directory with the extension of an answer file is listed like a file but cannot be
        // read, which gives the table its unreadable row. Its time is set after it is made, so it
        // comes third.
        QVERIFY(QDir(fixture.Folder.Path()).mkdir(QStringLiteral("folder.KVZ")));
        SetModified(fixture.Folder.FilePath(QStringLiteral("folder.KVZ")), FirstDay.addDays(2));

        const TSaveAnswer answer(fixture.Folder.FilePath(QStringLiteral("out.csv")));
        fixture.Trigger("MnuExportCsv");
        QCOMPARE(fixture.Messages.Count(), 0);
        QCOMPARE(answer.Calls, 1);
        // The proposed name and the name used differ on purpose: the program offers its default in
        // the program folder, and the export must go to the path the dialog returned.
        QCOMPARE(answer.Offered.FileName, ProgramFolder() + QStringLiteral("成績.csv"));
        QCOMPARE(answer.Offered.InitialDir, ProgramFolder());
        QCOMPARE(answer.Offered.DefaultExt, QStringLiteral("csv"));

        const QString heading = QStringLiteral(
            "タイトル,更新日時,状態,"
            "Part 1 問題数,Part 1 正解数,Part 1 正解率,Part 2 問題数,Part 2 正解数,Part 2 正解率,"
            "Part 3 問題数,Part 3 正解数,Part 3 正解率,Part 4 問題数,Part 4 正解数,Part 4 正解率,"
            "Part 5 問題数,Part 5 正解数,Part 5 正解率,Part 6 問題数,Part 6 正解数,Part 6 正解率,"
            "Part 7 問題数,Part 7 正解数,Part 7 正解率,Listening 問題数,Listening 正解数,Listening 正解率,"
            "Reading 問題数,Reading 正解数,Reading 正解率,Total 問題数,Total 正解数,Total 正解率,最も弱いパート,形式\r\n");
        // An ungraded file has counts of 0 and empty rates, since 0 questions give no rate. The
        // weakest part is empty as well, but the format is still known.
        const QString plain = QStringLiteral(
            "Plain,2026/11/01 09:00:00,未採点,0,0,,0,0,,0,0,,0,0,,0,0,,0,0,,0,0,,0,0,,0,0,,0,0,,,2016年4月まで\r\n");
        // Total is (5 + 10) / (10 + 40) = 30.0. Rates are written with one decimal and without a
        // percent sign, so that they stay numbers in a spreadsheet.
        const QString formula =
            QStringLiteral("\"'=1+2, \"\"x\"\"\",2026/11/02 09:00:00,採点済み,10,5,50.0,0,0,,0,0,,0,0,,40,10,25.0,0,0,,0,0,,"
                           "10,5,50.0,40,10,25.0,50,15,30.0,Part 5,2016年4月まで\r\n");
        // Nothing is known about an unreadable file, so its counts are empty and not 0. The commas
        // remain, keeping the row as wide as the heading.
        const QString folder =
            QStringLiteral("folder,2026/11/03 09:00:00,ファイルを読み込めません,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n");
        const QByteArray expected = "\xEF\xBB\xBF" + (heading + plain + formula + folder).toUtf8();
        // Compared line by line first, because a failure then points to the line that differs. The
        // byte comparison that follows is still needed for what decoding can hide, such as the
        // byte order mark at the start.
        QCOMPARE(QString::fromUtf8(ReadBytes(fixture.Folder.FilePath(QStringLiteral("out.csv")))).split(QStringLiteral("\r\n")),
                 QString::fromUtf8(expected).split(QStringLiteral("\r\n")));
        QCOMPARE(ReadBytes(fixture.Folder.FilePath(QStringLiteral("out.csv"))), expected);
        // Every row has the heading's number of fields.
        QCOMPARE(heading.count(QLatin1Char(',')), 34);
        QCOMPARE(folder.count(QLatin1Char(',')), 34);
        QCOMPARE(plain.count(QLatin1Char(',')), 34);
    }

    void csvCancelledWritesNothing()
    {
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("One")}, {HalfOfPart1()});
        // The braces matter: with round brackets this line would declare a function and install no
        // handler.
        const TSaveAnswer answer{QString()};
        fixture.Trigger("MnuExportCsv");
        QCOMPARE(answer.Calls, 1);
        QCOMPARE(fixture.Messages.Count(), 0);
        // Listing the whole folder also shows that no partly written or temporary file was left
        // behind.
        QCOMPARE(QDir(fixture.Folder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("One.KVZ")});
    }

    // A write that fails on the way (here the file-size limit, as a full disk would) is reported
    // and leaves the old CSV as it was.
    void csvFailedWriteKeepsOldFile()
    {
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("One")}, {HalfOfPart1()});
        const QString path = fixture.Folder.FilePath(QStringLiteral("成績.csv"));
        // The old table is written before the limit is lowered, so that only the export meets the
        // limit.
        WriteBytes(path, "old table\r\n");
        const TSaveAnswer answer(path);

        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // 64 bytes is less than the heading line alone, so the export must fail. Only the soft
        // limit is lowered, because a process without privileges may raise that again but not a
        // hard limit it has given up.
        small.rlim_cur = 64;
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write return an error, as a full disk would. It has to be ignored before the limit
        // takes effect.
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        fixture.Trigger("MnuExportCsv");
        // Restored before the checks, because a failed check leaves the test at once and the limit
        // would then stay on for the tests after it.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previous);

        QCOMPARE(fixture.Messages.Texts(), QStringList{path + QStringLiteral(" に書き込めません")});
        QCOMPARE(ReadBytes(path), QByteArray("old table\r\n"));
        // The answer file and the old CSV: a failed export leaves no temporary file next to them.
        QCOMPARE(QDir(fixture.Folder.Path()).entryList(QDir::Files).size(), 2);

        // Without the limit the same command replaces it.
        fixture.Messages.Clear();
        fixture.Trigger("MnuExportCsv");
        QCOMPARE(fixture.Messages.Count(), 0);
        QVERIFY(ReadBytes(path).startsWith("\xEF\xBB\xBF"));
    }

    // A read-only CSV is refused like a read-only answer file, and keeps its bytes.
    void csvReadOnlyFileKept()
    {
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("One")}, {HalfOfPart1()});
        const QString path = fixture.Folder.FilePath(QStringLiteral("成績.csv"));
        WriteBytes(path, "old table\r\n");
        SetReadOnly(path, true);
        const TSaveAnswer answer(path);
        fixture.Trigger("MnuExportCsv");
        // Made writable again before the checks, so that a failed check does not leave a read-only
        // file in the temporary folder.
        SetReadOnly(path, false);
        QCOMPARE(fixture.Messages.Texts(), QStringList{path + QStringLiteral(" に書き込めません")});
        QCOMPARE(ReadBytes(path), QByteArray("old table\r\n"));
    }

    // The history dates its files as the main window's list does: even seconds, 1980 to 2107.
    void timesAreTheListsTimes_data()
    {
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<QDateTime>("listed");
        const QDate day(2026, 11, 1);
        // Odd seconds go down, never up: 10:00:07 becomes 10:00:06.
        QTest::newRow("odd second") << QDateTime(day, QTime(10, 0, 7)) << QDateTime(day, QTime(10, 0, 6));
        QTest::newRow("even second") << QDateTime(day, QTime(10, 0, 8)) << QDateTime(day, QTime(10, 0, 8));
        // A date before the range becomes its first moment, the start of 1980, and loses its time
        // of day as well.
        QTest::newRow("before 1980") << QDateTime(QDate(1975, 6, 1), QTime(12, 0, 0))
                                     << QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0));
    }
    void timesAreTheListsTimes()
    {
        QFETCH(QDateTime, modified);
        QFETCH(QDateTime, listed);
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("One")}, {HalfOfPart1()});
        SetModified(fixture.Folder.FilePath(QStringLiteral("One.KVZ")), modified);
        const QList<THistoryEntry> entries = ReadScoreHistory(ProgramFolder());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().Modified, listed);
        // The main window was opened on an empty folder, so it has to list the folder again before
        // the file can appear in its first row.
        fixture.Main->RefreshFileList();
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Cell(2, 1),
                 FormatDateTime(QStringLiteral("yyyy/mm/dd  hh:mm:ss"), listed));
    }

    // Files whose times fall in one even second share one time stamp, as the list shows them;
    // the history then follows their names, whatever order the folder lists them in and
    // whichever of them was written last within that second.
    void sameTimeStampInNameOrder()
    {
        // Reading the history needs no window, so a bare temporary folder is enough here.
        TTempProgramFolder folder;
        const QStringList names = {QStringLiteral("F05"), QStringLiteral("F00"), QStringLiteral("F09"), QStringLiteral("F03"),
                                   QStringLiteral("F11"), QStringLiteral("F01"), QStringLiteral("F07"), QStringLiteral("F02"),
                                   QStringLiteral("F10"), QStringLiteral("F04"), QStringLiteral("F08"), QStringLiteral("F06")};
        for (const QString &name : names) {
            const QString path = folder.FilePath(name + QStringLiteral(".KVZ"));
            WriteBytes(path, HalfOfPart1());
            // The earlier half of the names was written in the later second.
            SetModified(path, FirstDay.addSecs(name < QStringLiteral("F06") ? 1 : 0));
        }
        QStringList expected = names;
        // Two-digit numbers make the order of the texts the same as the order of the numbers.
        expected.sort();
        QStringList read;
        for (const THistoryEntry &entry : ReadScoreHistory(folder.Path())) {
            QCOMPARE(entry.Modified, FirstDay);
            read << QFileInfo(entry.FileName).completeBaseName();
        }
        QCOMPARE(read, expected);
    }

    void nothingGraded_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::addColumn<QString>("command");
        // Both commands must refuse in the same way, so each is run on an empty folder, on files
        // without a usable key and on files that cannot be understood.
        for (const char *command : {"MnuHistory", "MnuExportCsv"}) {
            QTest::addRow("%s, no files", command) << QStringList() << QByteArrayList() << QString::fromLatin1(command);
            QTest::addRow("%s, ungraded files", command)
                << QStringList{QStringLiteral("New"), QStringLiteral("No key")}
                << QByteArrayList{TFrmInfo::AnswerFileTemplate(), AnswerFile({{1, Repeat('1', 10), QString()}})}
                << QString::fromLatin1(command);
            QTest::addRow("%s, damaged files", command)
                << QStringList{QStringLiteral("Empty"), QStringLiteral("Junk")}
                << QByteArrayList{QByteArray(), QByteArray("\x01\x02[x", 4)} << QString::fromLatin1(command);
        }
    }
    void nothingGraded()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QString, command);
        TFixture fixture;
        WriteFolder(fixture.Folder, names, contents);
        const TSaveAnswer answer(fixture.Folder.FilePath(QStringLiteral("out.csv")));
        // The history window should not open here. The driver is present so that a window that
        // does open is noticed through Seen, where it would otherwise wait for a user.
        TModalDriver<TFrmHistory> driver([](TFrmHistory &) {});
        fixture.Trigger(command.toLatin1().constData());
        // Gives a window or message that was put off to the event loop the chance to appear before
        // the counts are checked.
        QApplication::processEvents();
        QVERIFY(!driver.Seen);
        // The files are judged before the save dialog is shown: a user is not asked for a name
        // when there is nothing to export.
        QCOMPARE(answer.Calls, 0);
        QCOMPARE(fixture.Messages.Count(), 1);
        QCOMPARE(fixture.Messages.LastText(), NoGradedFile);
        QCOMPARE(fixture.Messages.Entries().constFirst().Type, TMsgDlgType::mtWarning);
        QVERIFY(!QFile::exists(fixture.Folder.FilePath(QStringLiteral("out.csv"))));
    }

    // Whatever the folder holds, every entry gets a row, a graded row shows what the results
    // window shows, the others say why they have no figures, and the good file still counts.
    void hostileCorpus()
    {
        TFixture fixture;
        const QString data = qEnvironmentVariable("KVIZO_TEST_DATA") + QStringLiteral("/hostile/");
        const QStringList corpus = QDir(data).entryList({QStringLiteral("*.KVZ")}, QDir::Files);
        // A wrong or unset data path gives an empty list, and the rest of the test would then pass
        // without having tried a single corpus file.
        QVERIFY(corpus.size() >= 9);
        for (const QString &name : corpus) {
            QVERIFY(QFile::copy(data + name, fixture.Folder.FilePath(name)));
            // A copy takes over the permissions of its source, so these are set to a known state
            // in case the corpus is stored read-only.
            QFile::setPermissions(fixture.Folder.FilePath(name), QFile::ReadOwner | QFile::WriteOwner);
        }
        WriteBytes(fixture.Folder.FilePath(QStringLiteral("good.KVZ")), HalfOfPart1());
        // One line of 1 MiB stands before the section. The reader has to get past it and still
        // find the answers and the key, so this file is expected to be graded.
        WriteBytes(fixture.Folder.FilePath(QStringLiteral("long line.KVZ")),
                   QByteArray(1024 * 1024, 'x') + "\r\n[SETTING]\r\nAnswer1=1111111111\r\nCorrect1=1111111111");
        QVERIFY(QDir(fixture.Folder.Path()).mkdir(QStringLiteral("directory.KVZ")));
        // The target does not exist, so the link is listed as a name but cannot be opened.
        QVERIFY(QFile::link(fixture.Folder.FilePath(QStringLiteral("gone.dat")),
                            fixture.Folder.FilePath(QStringLiteral("broken link.KVZ"))));
        WriteBytes(fixture.Folder.FilePath(QStringLiteral("no permissions.KVZ")), HalfOfPart1());
        QFile::setPermissions(fixture.Folder.FilePath(QStringLiteral("no permissions.KVZ")), QFile::Permissions());

        const QList<THistoryEntry> entries = ReadScoreHistory(ProgramFolder());
        // The five added here are good, long line, directory, broken link and no permissions. None
        // may be dropped from the list for being unreadable.
        QCOMPARE(entries.size(), corpus.size() + 5);
        QMap<QString, THistoryState> states;
        for (const THistoryEntry &entry : entries)
            states[entry.Title] = entry.State;
        // The state of "no permissions" is not checked, because it depends on the user running the
        // test: root can read the file in spite of its permissions.
        QCOMPARE(states.value(QStringLiteral("good")), THistoryState::Graded);
        QCOMPARE(states.value(QStringLiteral("long line")), THistoryState::Graded);
        QCOMPARE(states.value(QStringLiteral("directory")), THistoryState::Unreadable);
        QCOMPARE(states.value(QStringLiteral("broken link")), THistoryState::Unreadable);
        QCOMPARE(states.value(QStringLiteral("empty")), THistoryState::Damaged);
        QCOMPARE(states.value(QStringLiteral("no-section")), THistoryState::Damaged);
        // A file gone between the listing and the reading.
        QCOMPARE(ReadHistoryEntry(fixture.Folder.FilePath(QStringLiteral("vanished.KVZ")), FirstDay).State,
                 THistoryState::Unreadable);

        TFrmHistory window(fixture.Main.get());
        window.SetEntries(entries);
        FitFormToScreen(&window, 1000, 640);
        window.show();
        QApplication::processEvents();
        QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
        QCOMPARE(grid->model()->rowCount(), entries.size());
        int graded = 0;
        for (int row = 0; row < entries.size(); ++row) {
            const THistoryEntry &entry = entries[row];
            if (entry.State == THistoryState::Graded) {
                ++graded;
                if (entry.FileName.contains(QStringLiteral("permissions")))
                    continue; // the results window needs no permission either, but may be run as a user
                QCOMPARE(TableRow(grid, row),
                         Row(entry.Title, HistoryDateText(entry.Modified), ResultsWindowRates(*fixture.Main, entry.FileName)));
            } else {
                QVERIFY(!StateText(entry.State).isEmpty());
                QCOMPARE(CellData(grid, row, hcPart1).toString(), StateText(entry.State));
                // The state text takes the room of the ten rate columns, as it would not fit into
                // that of Part 1 alone.
                QCOMPARE(grid->columnSpan(row, hcPart1), hcCount - hcPart1);
            }
        }
        // The table has a row for each entry but the chart a point only for graded ones, so the
        // two counts differ here.
        QCOMPARE(FindComponent<THistoryChart>(&window, QStringLiteral("ChtHistory"))->Plot().Count(), graded);
        // The results window reported its own missing files only; the history says nothing.
        fixture.Messages.Clear();
        // One line for each entry and one for the heading, each ending in CR LF.
        QCOMPARE(HistoryCsv(entries).count("\r\n"), entries.size() + 1);
        QCOMPARE(fixture.Messages.Count(), 0);
    }

    // Files with times add the two sections' times at the end of the table and of the CSV; a
    // folder without any keeps both as they were.
    void timesAddTwoColumns()
    {
        TTempProgramFolder folder;
        WriteBytes(folder.FilePath(QStringLiteral("Untimed.KVZ")), HalfOfPart1());
        // The times are stored as seconds. Time1 belongs to Listening and Time5 to Reading, so 600
        // must show as 10:00. 4650 is 77 * 60 + 30 and shows as 77:30, since the minutes run past
        // 60 and are not turned into hours.
        const QByteArray timed =
            TIniFile::ApplyWrite(TIniFile::ApplyWrite(HalfOfPart1(), "SETTING", "Time1", "600"), "SETTING", "Time5", "4650");
        WriteBytes(folder.FilePath(QStringLiteral("Timed.KVZ")), timed);
        SetModified(folder.FilePath(QStringLiteral("Untimed.KVZ")), QDateTime(QDate(2026, 11, 1), QTime(8, 0)));
        SetModified(folder.FilePath(QStringLiteral("Timed.KVZ")), QDateTime(QDate(2026, 11, 2), QTime(8, 0)));
        const QList<THistoryEntry> entries = ReadScoreHistory(folder.Path());
        // A single file with a time is enough to add the columns for the whole table. The untimed
        // file then has empty cells in them.
        QVERIFY(AnyTimes(entries));
        THistoryTable table;
        table.SetEntries(entries);
        QCOMPARE(table.columnCount(), int(hcCountWithTimes));
        QCOMPARE(table.headerData(hcReadingTime, Qt::Horizontal).toString(), QStringLiteral("R 時間"));
        QCOMPARE(table.data(table.index(1, hcListeningTime)).toString(), QStringLiteral("10:00"));
        QCOMPARE(table.data(table.index(1, hcReadingTime)).toString(), QStringLiteral("77:30"));
        QCOMPARE(table.data(table.index(0, hcReadingTime)).toString(), QString());
        // Splitting at LF leaves the CR at the end of each line, which is why the endings below
        // contain it.
        const QList<QByteArray> lines = HistoryCsv(entries).split('\n');
        QVERIFY(lines[0].endsWith(QStringLiteral(",形式,Listening 時間,Reading 時間\r").toUtf8()));
        QVERIFY(lines[1].startsWith("Untimed,"));
        // Two empty fields after the format keep the untimed row as wide as the heading.
        QVERIFY(lines[1].endsWith(",,\r"));
        QVERIFY(lines[2].endsWith(",10:00,77:30\r"));

        QList<THistoryEntry> untimed = entries.mid(0, 1);
        QVERIFY(!AnyTimes(untimed));
        // The same table object is filled a second time, so this also checks that the columns go
        // away again and are not just absent at the start.
        table.SetEntries(untimed);
        QCOMPARE(table.columnCount(), int(hcCount));
        QVERIFY(!HistoryCsv(untimed).contains("時間"));
    }

    void doubleClickSelectsTheFile()
    {
        TFixture fixture;
        // Middle is an ungraded file, which shows that a row can be chosen even when it has no
        // figures or chart point.
        WriteFolder(fixture.Folder, {QStringLiteral("Oldest"), QStringLiteral("Middle"), QStringLiteral("Newest")},
                    {HalfOfPart1(), TFrmInfo::AnswerFileTemplate(), HalfOfPart1()});
        fixture.Main->RefreshFileList();
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("Newest.KVZ"));

        // The driver is set up before the command because the window is modal: Trigger does not
        // return until it is closed, and the steps in the lambda run while it is open.
        TModalDriver<TFrmHistory> driver([](TFrmHistory &window) {
            QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
            // The rectangle is in viewport coordinates, so the clicks go to the viewport and not
            // to the table around it.
            const QRect cell = grid->visualRect(grid->model()->index(1, hcTitle));
            QVERIFY(cell.isValid());
            // A double click as a mouse makes it: press and release, then the second press.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        fixture.Trigger("MnuHistory");
        QVERIFY(driver.Seen);
        QVERIFY(driver.OnlyOfItsClass);
        QCOMPARE(driver.Caption, QStringLiteral("成績の推移"));
        // The double click alone has to close the window. If the driver had to close it, the
        // choice would not have ended the dialog.
        QVERIFY(!driver.LeftOpen);
        QVERIFY(WindowsOf<TFrmHistory>().isEmpty());
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("Middle.KVZ"));
        QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(QStringLiteral("Middle.KVZ")));
        QCOMPARE(int(fixture.Main->SelectedRow()), 2);
        QCOMPARE(fixture.Messages.Count(), 0);
    }

    void doubleClickFindsAFileNewerThanTheList()
    {
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("Listed")}, {HalfOfPart1()});
        fixture.Main->RefreshFileList();
        // Written after the list was refreshed, so the main window does not know this file when
        // the history opens. Choosing it must make the main window find it, not fail on a name
        // missing from its list.
        WriteBytes(fixture.Folder.FilePath(QStringLiteral("Later.KVZ")), HalfOfPart1());
        SetModified(fixture.Folder.FilePath(QStringLiteral("Later.KVZ")), FirstDay.addDays(5));
        // The later date makes the new file the second history row, so 1 refers to it.
        TModalDriver<TFrmHistory> driver([](TFrmHistory &window) { window.GrdHistoryDblClick(1); });
        fixture.Trigger("MnuHistory");
        QVERIFY(driver.Seen);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("Later.KVZ"));
    }

    void closeAndEscLeaveTheSelection_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("閉じる") << false;
        QTest::newRow("Esc") << true;
    }
    void closeAndEscLeaveTheSelection()
    {
        QFETCH(bool, escape);
        TFixture fixture;
        WriteFolder(fixture.Folder, {QStringLiteral("Older"), QStringLiteral("Newer")}, {HalfOfPart1(), HalfOfPart1()});
        fixture.Main->RefreshFileList();
        TModalDriver<TFrmHistory> driver([escape](TFrmHistory &window) {
            // The current row is moved to the older file while the main window has the newer one
            // selected. If closing also applied the current row, the label checked at the end
            // would read Older.
            FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"))
                ->setCurrentIndex(FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"))->model()->index(0, hcTitle));
            if (escape)
                QTest::keyClick(FindComponent<QTableView>(&window, QStringLiteral("GrdHistory")), Qt::Key_Escape);
            else
                QTest::mouseClick(FindComponent<QPushButton>(&window, QStringLiteral("BtnClose")), Qt::LeftButton);
        });
        fixture.Trigger("MnuHistory");
        QVERIFY(driver.Seen);
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("Newer.KVZ"));
    }

    void menu()
    {
        TFixture fixture;
        QMenuBar *bar = fixture.Main->menuBar();
        QStringList titles;
        for (QAction *action : bar->actions())
            titles << action->text();
        // The texts are compared with their access keys and dots, so a changed shortcut letter
        // fails here as well.
        QCOMPARE(titles, QStringList({QStringLiteral("成績(&S)"), QStringLiteral("録音(&R)"), QStringLiteral("ヘルプ(&H)")}));
        QStringList items;
        for (QAction *action : bar->actions().constFirst()->menu()->actions())
            items << action->text();
        QCOMPARE(items, QStringList({QStringLiteral("成績の推移(&T)..."), QStringLiteral("CSVに書き出す(&E)..."),
                                     QStringLiteral("もう一度解く(&A)...")}));
    }

    // At both resolutions every figure, date and heading fits its column, and the button its text.
    void nothingClipped_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::newRow("96") << 96;
        QTest::newRow("120") << 120;
    }
    void nothingClipped()
    {
        QFETCH(int, ppi);
        TFixture fixture(ppi);
        QStringList names;
        QByteArrayList contents;
        for (int i = 0; i < 12; ++i) {
            names << QStringLiteral("模擬試験 第%1回").arg(i + 1);
            // Part 1 stays at 100.0%, the widest rate text, while Part 5 goes from 0.0% to 27.5%
            // and is the weakest in each file. The columns are thus tried with long figures and
            // with bold ones.
            contents << AnswerFile(
                {{1, Repeat('1', 10), Repeat('1', 10)}, {5, Repeat('1', 40), Repeat('1', i) + Repeat('2', 40 - i)}});
        }
        WriteFolder(fixture.Folder, names, contents);
        TFrmHistory window(fixture.Main.get());
        window.SetEntries(ReadScoreHistory(ProgramFolder()));
        FitFormToScreen(&window, 1000, 640);
        window.show();
        QApplication::processEvents();
        QCOMPARE(window.size(), QSize(1000, 640));
        QTableView *grid = FindComponent<QTableView>(&window, QStringLiteral("GrdHistory"));
        // Together these checks stack the chart, the table and the button from top to bottom
        // without overlap and within the window.
        QVERIFY(grid->geometry().right() < window.width());
        QVERIFY(grid->geometry().bottom() < FindComponent<QPushButton>(&window, QStringLiteral("BtnClose"))->geometry().top());
        QVERIFY(FindComponent<QPushButton>(&window, QStringLiteral("BtnClose"))->geometry().bottom() < window.height());
        QVERIFY(FindComponent<THistoryChart>(&window, QStringLiteral("ChtHistory"))->geometry().bottom() <
                grid->geometry().top());
        QVERIFY(QFontMetrics(FindComponent<QPushButton>(&window, QStringLiteral("BtnClose"))->font())
                    .horizontalAdvance(FindComponent<QPushButton>(&window, QStringLiteral("BtnClose"))->text()) <
                FindComponent<QPushButton>(&window, QStringLiteral("BtnClose"))->width() - 8);
        int total = 0;
        for (int col = 0; col < hcCount; ++col) {
            total += grid->columnWidth(col);
            const QString heading = grid->model()->headerData(col, Qt::Horizontal).toString();
            // 6 pixels are kept for the space around the text, for the headings here and for the
            // cells below.
            QVERIFY2(grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 6 <= grid->columnWidth(col),
                     qPrintable(heading));
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                // Text in a spanning cell may run on into the next columns, so the width of the
                // first says nothing about it.
                if (grid->columnSpan(row, col) > 1)
                    continue;
                const QString text = CellData(grid, row, col).toString();
                // Cells without a font of their own are drawn in the table's font. Bold text is
                // wider, so a marked cell has to be measured with the font the model gives for it.
                const QVariant font = CellData(grid, row, col, Qt::FontRole);
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
                QVERIFY2(metrics.horizontalAdvance(text) + 6 <= grid->columnWidth(col),
                         qPrintable(QStringLiteral("%1: %2 of %3")
                                        .arg(text)
                                        .arg(metrics.horizontalAdvance(text))
                                        .arg(grid->columnWidth(col))));
            }
        }
        // Some figure is bold, and the bold font is the table's own, only heavier.
        QVERIFY(CellData(grid, 0, hcPart1 + 4, WeakestRole).toBool());
        QCOMPARE(CellData(grid, 0, hcPart1 + 4, Qt::FontRole).value<QFont>().pixelSize(), grid->font().pixelSize());
        // The columns fill the table without a horizontal scroll bar.
        QVERIFY(total <= grid->viewport()->width());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
    }
};

// Supplies the main function, which creates the application object the windows need and runs the
// slots. The moc file is included because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
