/*
 * Checks the results window TFrmResult, from the figures it counts to how it is laid out, painted,
 * closed and opened. A test writes an answer file into the fixture's temporary folder, selects it
 * in the main window, takes a ResultRequest() and builds the form from that; the expected figures
 * are then read back from the grids GrdSection and GrdTotal. The file has to be written and
 * selected before the request is taken, because the form counts during construction. The printer
 * and its setup handler outlive a single test, so cleanup() puts both back.
 */
#include "TestSupport.h"

#include "MainFixture.h"
#include "ModalDriver.h"
#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/FrmResult.h"
#include "results/FrmReview.h"

#include <memory>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Compared character for character, so the half-width katakana are part of the expected text;
// full-width ones would not match.
const QString MissingFileMessage = QStringLiteral("情報ﾌｧｲﾙが存在しません。");

// A main window over a temporary program folder, as the results window expects to find it.
class TFixture : public TMainFixture {
public:
    // Takes the resolution first and the width second, the reverse of what Screen receives, since
    // most tests vary just the resolution. Members are built before the constructor body runs, so
    // the screen override and the message recorder are both in place when Open() creates the main
    // window.
    explicit TFixture(int pixelsPerInch = DesignScreenPixelsPerInch, int screenWidth = DesignScreenWidth)
        : Screen(screenWidth, pixelsPerInch)
    {
        Open();
    }
    // Main belongs to the base class, which is destroyed after this class's members. Resetting it
    // here lets the main window go while Screen and Messages still exist.
    ~TFixture() { Main.reset(); }

    // Writes "[SETTING]" and the given "key=value" lines and selects the file.
    QString WriteAnswerFile(const QStringList &lines, const QString &name = QStringLiteral("Practice 1.KVZ"))
    {
        const QString path = Folder.FilePath(name);
        WriteBytes(path, SettingSection(lines));
        // Selecting comes after writing, so the file is already on disk with its contents when the
        // main window is pointed at it.
        Select(path);
        return path;
    }

    TScreenOverride Screen;
    TMessageRecorder Messages;
};

// A grid's data rows as "answered|correct|rate".
QStringList DataRows(const TStringGrid *grid)
{
    // Row 0 holds the headings and column 0 the captions, so both are skipped. Empty cells still
    // leave their separators: a row without figures reads "||", and one with counts but no rate
    // reads "0|0|".
    QStringList rows;
    for (int row = 1; row < grid->RowCount(); ++row)
        rows << QStringList{grid->Cell(1, row), grid->Cell(2, row), grid->Cell(3, row)}.join(QLatin1Char('|'));
    return rows;
}

// The drawn pixels in a rectangle: those that differ from the background colour.
QRect InkBounds(const QImage &image, const QRect &area, const QColor &background)
{
    // Starts as a null rectangle, which united() ignores, so the first differing pixel sets the
    // bounds. If nothing differs the result stays null: isEmpty() is true and isValid() false.
    QRect bounds;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // area must lie within the image, as pixelColor() is defined just for positions inside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

// Needs an exact colour match. Smoothed glyph edges are blends of text and background, so a test
// looking for a text colour has to switch antialiasing off first.
bool HasPixel(const QImage &image, const QRect &area, const QColor &color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data supplies the rows for the slot of
// the same name without the suffix. Each test builds its own fixture and so its own folder and
// main window, which leaves the printer state as the thing shared between them.
class TestResults : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void tallies_data();
    void tallies();
    void countedAgainShowsOnlyTheNewFigures();
    void loadsEveryItemOfEveryPage();
    void missingFileStillOpens();
    void captionsAndHeadings();
    void layoutAdaptsFromItsDesignResolution_data();
    void layoutAdaptsFromItsDesignResolution();
    void gridsAsDesigned();
    void drawCell_data();
    void drawCell();
    void drawCellClipsToTheCell();
    void renderedGridColours();
    void closeButtonActiveAtOpening();
    void escapeAndCloseBoxClose();
    void enterClicksTheFocusedButtonOnly();
    void printerSetupChoosesThePrinterOfThePrintOut();
    void mainWindowOpensFitsAndFreesIt();
};

// Qt Test calls this after each test function and after each data row, also when the test has
// failed half-way.
void TestResults::cleanup()
{
    // The handlers installed by the tests capture local variables by reference. One left in place
    // would write to a dead stack frame the next time printer setup is opened.
    SetPrinterSetupHandler(nullptr);
    // The printer setup test leaves the shared printer on JIS B5 and also expects to start on
    // another size, so A4 is restored here.
    Printer().setPageSize(QPageSize(QPageSize::A4));
}

// Each row gives the file's lines, the seven Part rows and the three rows Listening, Reading and
// Total. Pages 1 to 4 add up to Listening and pages 5 to 8 to Reading, with pages 7 and 8 sharing
// the Part 7 row. The rate is correct divided by answered, to one decimal place.
void TestResults::tallies_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("totals");

    // The two grids show "nothing answered" differently: a Part row keeps its zero counts and
    // leaves the rate empty, while a totals row is blank throughout.
    const QStringList noTotals = QStringList(3, QStringLiteral("||"));
    QStringList zeros;
    // Each page gets a string of zeros as long as its question count. The strings are full length,
    // yet the answered count stays 0 because "0" stands for no answer.
    for (int page = 1; page <= 8; ++page)
        zeros << QStringLiteral("Answer%1=%2").arg(page).arg(Repeat('0', TTestFormat::Classic().QuestionCount(page)));
    QTest::newRow("nothing answered, every answer 0") << zeros << QStringList(7, QStringLiteral("0|0|")) << noTotals;

    QStringList empty;
    // Here the strings are present but empty, and page 8 has no entries at all; the result is the
    // same as with zeros.
    for (int page = 1; page <= 7; ++page)
        empty << QStringLiteral("Answer%1=").arg(page) << QStringLiteral("Correct%1=").arg(page);
    QTest::newRow("nothing answered, empty strings") << empty << QStringList(7, QStringLiteral("0|0|")) << noTotals;

    // An empty key (page 1) and a key missing from the file (page 5) behave alike: the answers
    // count as answered and none as correct. The total row adds the sections, 10 + 4 = 14, and a
    // rate of zero is written as 0.0%, not left blank.
    QTest::newRow("answers without a key")
        << QStringList{QStringLiteral("Answer1=1234123412"), QStringLiteral("Correct1="), QStringLiteral("Answer5=1111")}
        << QStringList{QStringLiteral("10|0|0.0%"), QStringLiteral("0|0|"), QStringLiteral("0|0|"), QStringLiteral("0|0|"),
                       QStringLiteral("4|0|0.0%"),  QStringLiteral("0|0|"), QStringLiteral("0|0|")}
        << QStringList{QStringLiteral("10|0|0.0%"), QStringLiteral("4|0|0.0%"), QStringLiteral("14|0|0.0%")};

    // 1234 against 1233 agrees in the first three places, so 3 of 4 gives 75.0%. Listening has no
    // answers and stays blank, which makes Total equal to Reading.
    QTest::newRow("page 8 absent: Part 7 is page 7 alone")
        << QStringList{QStringLiteral("Answer7=1234"), QStringLiteral("Correct7=1233")}
        << QStringList(6, QStringLiteral("0|0|")) + QStringList{QStringLiteral("4|3|75.0%")}
        << QStringList{QStringLiteral("||"), QStringLiteral("4|3|75.0%"), QStringLiteral("4|3|75.0%")};

    // Page 7 gives 2 of 2 and page 8 gives 1 of 2 (34 against 31). The rate comes from the sums, 3
    // of 4, and both pages land in the one row.
    QTest::newRow("both halves of Part 7 count together")
        << QStringList{QStringLiteral("Answer7=12"), QStringLiteral("Correct7=12"), QStringLiteral("Answer8=34"),
                       QStringLiteral("Correct8=31")}
        << QStringList(6, QStringLiteral("0|0|")) + QStringList{QStringLiteral("4|3|75.0%")}
        << QStringList{QStringLiteral("||"), QStringLiteral("4|3|75.0%"), QStringLiteral("4|3|75.0%")};

    // The first two answers of page 2 do agree with its key, but the length difference drops the
    // comparison for the whole page. Its three answers still count as answered, so Listening is 3
    // + 2 = 5 answered with 2 correct, 40.0%.
    QTest::newRow("key shorter than the answers: nothing correct on that page")
        << QStringList{QStringLiteral("Answer2=123"), QStringLiteral("Correct2=12"), QStringLiteral("Answer3=12"),
                       QStringLiteral("Correct3=12")}
        << QStringList{QStringLiteral("0|0|"), QStringLiteral("3|0|0.0%"), QStringLiteral("2|2|100.0%"), QStringLiteral("0|0|"),
                       QStringLiteral("0|0|"), QStringLiteral("0|0|"),     QStringLiteral("0|0|")}
        << QStringList{QStringLiteral("5|2|40.0%"), QStringLiteral("||"), QStringLiteral("5|2|40.0%")};

    // The opposite case to the short key: a surplus at the end of the key neither blocks the
    // comparison nor adds to the answered count, so page 3 stays at 2 of 2.
    QTest::newRow("key longer than the answers: the rest is ignored")
        << QStringList{QStringLiteral("Answer3=12"), QStringLiteral("Correct3=1234")}
        << QStringList{QStringLiteral("0|0|"), QStringLiteral("0|0|"), QStringLiteral("2|2|100.0%"), QStringLiteral("0|0|"),
                       QStringLiteral("0|0|"), QStringLiteral("0|0|"), QStringLiteral("0|0|")}
        << QStringList{QStringLiteral("2|2|100.0%"), QStringLiteral("||"), QStringLiteral("2|2|100.0%")};

    // Reading is 3 + 2 = 5 correct out of 4 + 2 = 6, and 83.33 is shown as 83.3%.
    QTest::newRow("only Reading answered") << QStringList{QStringLiteral("Answer5=1234"), QStringLiteral("Correct5=1233"),
                                                          QStringLiteral("Answer6=21"), QStringLiteral("Correct6=21")}
                                           << QStringList{QStringLiteral("0|0|"),      QStringLiteral("0|0|"),
                                                          QStringLiteral("0|0|"),      QStringLiteral("0|0|"),
                                                          QStringLiteral("4|3|75.0%"), QStringLiteral("2|2|100.0%"),
                                                          QStringLiteral("0|0|")}
                                           << QStringList{QStringLiteral("||"), QStringLiteral("6|5|83.3%"),
                                                          QStringLiteral("6|5|83.3%")};

    // Both rates fall exactly on a half: 1/16 is 6.25% and 15/16 is 93.75%. They must be rounded
    // up to 6.3 and 93.8; rounding halves to the even digit would turn the first into 6.2. The
    // sums are 16 of 32, so the total is 50.0%.
    QTest::newRow("15 of 16 and 1 of 16")
        << QStringList{QStringLiteral("Answer3=") + Repeat('1', 16), QStringLiteral("Correct3=1") + Repeat('2', 15),
                       QStringLiteral("Answer5=") + Repeat('1', 16),
                       QStringLiteral("Correct5=") + Repeat('1', 15) + QLatin1Char('2')}
        << QStringList{QStringLiteral("0|0|"),        QStringLiteral("0|0|"), QStringLiteral("16|1|6.3%"), QStringLiteral("0|0|"),
                       QStringLiteral("16|15|93.8%"), QStringLiteral("0|0|"), QStringLiteral("0|0|")}
        << QStringList{QStringLiteral("16|1|6.3%"), QStringLiteral("16|15|93.8%"), QStringLiteral("32|16|50.0%")};

    // Unanswered questions ("0") do not count; a key "0" never matches; control characters
    // around the strings are trimmed before the lengths are compared.
    QTest::newRow("unanswered questions, trimming")
        << QStringList{QStringLiteral("Answer4=\t10203\t"), QStringLiteral("Correct4=20203"),
                       QStringLiteral("Answer1=0000000001"), QStringLiteral("Correct1=0000000000")}
        << QStringList{QStringLiteral("1|0|0.0%"), QStringLiteral("0|0|"), QStringLiteral("0|0|"), QStringLiteral("3|2|66.7%"),
                       QStringLiteral("0|0|"),     QStringLiteral("0|0|"), QStringLiteral("0|0|")}
        << QStringList{QStringLiteral("4|2|50.0%"), QStringLiteral("||"), QStringLiteral("4|2|50.0%")};
}

// Runs once per row of tallies_data(). The form is never shown here, which means the grids have to
// be filled by the constructor.
void TestResults::tallies()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, totals);

    TFixture fixture;
    fixture.WriteAnswerFile(lines);
    // Taken before the form exists, so that anything the form wrote to the file would show up in
    // the comparison at the end.
    const QByteArray before = ReadBytes(fixture.Main->FileName());
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());

    QCOMPARE(DataRows(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))), sections);
    QCOMPARE(DataRows(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))), totals);
    // An unusual file, such as one without keys, must not bring up a message.
    QCOMPARE(fixture.Messages.Count(), 0);
    // The window only reads.
    QCOMPARE(ReadBytes(fixture.Main->FileName()), before);
}

// Counted again after the review list (whose sheet may clear answers), a figure that no longer
// stands is gone from the grid, not left from the first count.
void TestResults::countedAgainShowsOnlyTheNewFigures()
{
    TFixture fixture;
    // The path is kept because the same file is rewritten further down while the form is open.
    const QString path = fixture.WriteAnswerFile({QStringLiteral("Answer1=12"), QStringLiteral("Correct1=12")});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    const TStringGrid *section = FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"));
    const TStringGrid *total = FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"));
    QCOMPARE(DataRows(section).first(), QStringLiteral("2|2|100.0%"));
    QCOMPARE(DataRows(total), (QStringList{QStringLiteral("2|2|100.0%"), QStringLiteral("||"), QStringLiteral("2|2|100.0%")}));

    // Answer1 is left out this time and the key stays, so the answered count falls from 2 to 0 and
    // the old 100.0% has to disappear.
    WriteBytes(path, SettingSection({QStringLiteral("Correct1=12")}));
    // Set up before the click, because the review window is modal and the click does not return
    // until it is closed. The callback rejects it at once, and the form then counts again.
    TModalDriver<TFrmReview> review([](TFrmReview &shown) { shown.reject(); });
    QTest::mouseClick(FindComponent<QPushButton>(&form, QStringLiteral("BtnReview")), Qt::LeftButton);
    // Shows that the review window really opened; without this check, a failure in the figures
    // below could not be told from a button that did nothing.
    QVERIFY(review.Seen);
    QCOMPARE(DataRows(section).first(), QStringLiteral("0|0|"));
    QCOMPARE(DataRows(total), (QStringList{QStringLiteral("||"), QStringLiteral("||"), QStringLiteral("||")}));
    QCOMPARE(fixture.Messages.Count(), 0);
}

// A page whose answers or key were not loaded would show as a correct count of 0 in its row, or as
// 1 instead of 2 in row 7.
void TestResults::loadsEveryItemOfEveryPage()
{
    // Every page's answers and key count: one right answer on each of the eight pages.
    TFixture fixture;
    QStringList lines;
    for (int page = 1; page <= 8; ++page)
        lines << QStringLiteral("Answer%1=1").arg(page) << QStringLiteral("Correct%1=1").arg(page);
    fixture.WriteAnswerFile(lines);
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    // Rows 1 to 6 each stand for one page, so the single right answer gives 1. Row 7 is checked
    // apart because it adds pages 7 and 8.
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->Cell(2, row), QStringLiteral("1"));
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->Cell(2, 7), QStringLiteral("2"));
}

// A file that has gone must produce one error message and an empty but usable window, not keep the
// window from opening.
void TestResults::missingFileStillOpens()
{
    TFixture fixture;
    // The name is set directly and no file is written under it, so the read in the form's
    // constructor fails.
    fixture.Main->SetFileName(fixture.Folder.FilePath(QStringLiteral("Gone.KVZ")));
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());

    // The file is read once, and reported once.
    QCOMPARE(fixture.Messages.Count(), 1);
    // The count has just been checked to be 1, so the loop body runs exactly once.
    for (const TMessageRecorder::Entry &entry : fixture.Messages.Entries()) {
        QCOMPARE(entry.Text, MissingFileMessage);
        QCOMPARE(entry.Type, TMsgDlgType::mtError);
        QCOMPARE(entry.Buttons, TMsgDlgButtons::mbOK);
    }
    // The counts run over what the record held: nothing.
    QCOMPARE(DataRows(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))), QStringList(7, QStringLiteral("0|0|")));
    QCOMPARE(DataRows(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))), QStringList(3, QStringLiteral("||")));
    // The title comes from the file name, not from the contents, so it is there even though
    // nothing could be read.
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblFName"))->text(), QStringLiteral("【タイトル】 Gone"));
    form.show();
    QVERIFY(form.isVisible());
}

void TestResults::captionsAndHeadings()
{
    TFixture fixture;
    // The name has a second dot on purpose: just the last extension may be cut, leaving "2024
    // TEST.A" and not "2024 TEST".
    fixture.WriteAnswerFile({}, QStringLiteral("2024 TEST.A.KVZ"));
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());

    QCOMPARE(form.windowTitle(), QStringLiteral("総合結果"));
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblFName"))->text(), QStringLiteral("【タイトル】 2024 TEST.A"));
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblSection"))->text(), QStringLiteral("【Part別】"));
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblTotal"))->text(), QStringLiteral("【Section別】"));
    QCOMPARE(FindComponent<QPushButton>(&form, QStringLiteral("BtnClose"))->text(), QStringLiteral("終了"));
    QCOMPARE(FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))->text(), QStringLiteral("プリント設定"));
    QCOMPARE(FindComponent<QPushButton>(&form, QStringLiteral("BtnPrint"))->text(), QStringLiteral("印刷"));

    // The corner cell above the captions is empty; a null QString compares equal to an empty one,
    // so either form passes.
    const QStringList headings{QString(), QStringLiteral("問題数"), QStringLiteral("正解数"), QStringLiteral("正解率")};
    for (TStringGrid *grid : {FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")),
                              FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))}) {
        for (int col = 0; col < 4; ++col)
            QCOMPARE(grid->Cell(col, 0), headings[col]);
        // The current cell starts at the first data cell, beyond the fixed row and column. The
        // colour test below relies on this when it samples cell (1, 1).
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 1);
    }
    for (int row = 1; row <= 7; ++row)
        QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->Cell(0, row),
                 QStringLiteral("Part %1").arg(row));
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->Cell(0, 1), QStringLiteral("Listening"));
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->Cell(0, 2), QStringLiteral("Reading"));
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->Cell(0, 3), QStringLiteral("Total"));
}

// Crosses the two resolutions with the small fonts setting, since the two adjustments are applied
// independently and must also work together.
void TestResults::layoutAdaptsFromItsDesignResolution_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<bool>("smallFonts");
    QTest::newRow("120 dpi as designed") << 120 << false;
    QTest::newRow("120 dpi, small fonts widen") << 120 << true;
    QTest::newRow("96 dpi shrinks by 96:120") << 96 << false;
    QTest::newRow("96 dpi, small fonts widen") << 96 << true;
}

// Compares the controls with their design positions, which are given for 120 pixels per inch. The
// screen width is left at its default so that no second scaling mixes in.
void TestResults::layoutAdaptsFromItsDesignResolution()
{
    QFETCH(int, ppi);
    QFETCH(bool, smallFonts);
    TFixture fixture(ppi);
    fixture.WriteAnswerFile({});
    TResultRequest request = fixture.Main->ResultRequest();
    // Set on the local request, so the form is tested with either setting whatever the machine
    // running the test reports.
    request.SmallFonts = smallFonts;
    TFrmResult form(request, fixture.Main.get());

    // Scales each design value on its own, in the same way for position and size. At 96 dpi a
    // width of 315 becomes 252 and a button of 110 by 40 becomes 88 by 32; at 120 dpi the values
    // stay as they are.
    auto design = [ppi](int x, int y, int w, int h) {
        return QRect(MulDiv(x, ppi, 120), MulDiv(y, ppi, 120), MulDiv(w, ppi, 120), MulDiv(h, ppi, 120));
    };
    // These extra pixels are added after scaling, so they are 8 at both resolutions. They apply to
    // the tables and their headings but not to LblFName; the tables also grow in height, by 5 and
    // 3 pixels.
    const int wider = smallFonts ? 8 : 0;
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblFName"))->geometry(), design(51, 9, 477, 34));
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblSection"))->geometry(),
             design(51, 55, 315, 28).adjusted(0, 0, wider, 0));
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->geometry(),
             design(52, 83, 315, 268).adjusted(0, 0, wider, smallFonts ? 5 : 0));
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblTotal"))->geometry(),
             design(428, 54, 314, 28).adjusted(0, 0, wider, 0));
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->geometry(),
             design(428, 82, 315, 136).adjusted(0, 0, wider, smallFonts ? 3 : 0));
    // The buttons stand below the estimated score's block, which makes the window taller.
    const int below = EstimateLinesHeight;
    // The block's height is added to the design coordinate before scaling, so it shrinks with the
    // rest at 96 dpi.
    QCOMPARE(FindComponent<QPushButton>(&form, QStringLiteral("BtnClose"))->geometry(), design(52, 365 + below, 110, 40));
    QCOMPARE(FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))->geometry(), design(540, 366 + below, 110, 40));
    QCOMPARE(FindComponent<QPushButton>(&form, QStringLiteral("BtnPrint"))->geometry(), design(663, 365 + below, 110, 40));
    // The block spans the tables, its button at the right table's right edge, between them and the buttons.
    const QRect estimate = FindComponent<QLabel>(&form, QStringLiteral("LblEstimate"))->geometry();
    // The union of both tables gives the left edge of the one and the right edge of the other,
    // which the block has to line up with.
    const QRect tables = FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->geometry().united(
        FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->geometry());
    const QRect scoreTable = FindComponent<QPushButton>(&form, QStringLiteral("BtnScoreTable"))->geometry();
    QCOMPARE(estimate.left(), tables.left());
    QCOMPARE(scoreTable.right(), tables.right());
    QVERIFY(estimate.right() < scoreTable.left());
    QVERIFY(estimate.top() > tables.bottom() && estimate.united(scoreTable).bottom() < design(52, 365 + below, 110, 40).top());

    // The window keeps its stored width; only its contents adapt.
    QCOMPARE(form.size(), QSize(800, 450 + MulDiv(below, ppi, 120)));
    // At 96 dpi the window's 15 pixel font becomes 12. The labels and grids use a font of their
    // own, 18 pixels at design size, checked below.
    QCOMPARE(form.font().pixelSize(), MulDiv(15, ppi, 120));
    QCOMPARE(form.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    for (QWidget *control : std::initializer_list<QWidget *>{FindComponent<QLabel>(&form, QStringLiteral("LblFName")),
                                                             FindComponent<QLabel>(&form, QStringLiteral("LblSection")),
                                                             FindComponent<QLabel>(&form, QStringLiteral("LblTotal")),
                                                             FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")),
                                                             FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))})
        QCOMPARE(control->font().pixelSize(), MulDiv(18, ppi, 120));
    for (QWidget *control : std::initializer_list<QWidget *>{FindComponent<QPushButton>(&form, QStringLiteral("BtnClose")),
                                                             FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet")),
                                                             FindComponent<QPushButton>(&form, QStringLiteral("BtnPrint"))})
        QCOMPARE(control->font().pixelSize(), MulDiv(15, ppi, 120));
}

// Runs at 120 dpi, the design resolution, so sizes can be compared with the design values without
// any scaling.
void TestResults::gridsAsDesigned()
{
    TFixture fixture(120);
    fixture.WriteAnswerFile({});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());

    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->RowCount(), 8);
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->RowCount(), 4);
    // The columns add up to 307, within the grid's design width of 315, and the rows to 8 * 32 =
    // 256 and 4 * 32 = 128, within heights of 268 and 136. The grids therefore get by without the
    // scroll bars that are switched off below.
    const int widths[] = {84, 73, 73, 77};
    for (TStringGrid *grid : {FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")),
                              FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))}) {
        QCOMPARE(grid->ColCount(), 4);
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->FixedCols(), 1);
        for (int col = 0; col < 4; ++col)
            QCOMPARE(grid->ColWidth(col), widths[col]);
        for (int row = 0; row < grid->RowCount(); ++row)
            QCOMPARE(grid->RowHeight(row), 32);
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Tag(grid), 1);
        QCOMPARE(TextColor(grid), clWindowText);
    }
    QCOMPARE(BackgroundColor(FindComponent<QLabel>(&form, QStringLiteral("LblFName"))), clWhite);
    QCOMPARE(TextColor(FindComponent<QLabel>(&form, QStringLiteral("LblFName"))), clBlack);
    QCOMPARE(BackgroundColor(FindComponent<QLabel>(&form, QStringLiteral("LblSection"))), clTeal);
    QCOMPARE(TextColor(FindComponent<QLabel>(&form, QStringLiteral("LblSection"))), clWhite);
    QCOMPARE(BackgroundColor(FindComponent<QLabel>(&form, QStringLiteral("LblTotal"))), clPurple);
    QCOMPARE(TextColor(FindComponent<QLabel>(&form, QStringLiteral("LblTotal"))), clWhite);
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblFName"))->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblSection"))->alignment(), Qt::AlignCenter);
    QCOMPARE(FindComponent<QLabel>(&form, QStringLiteral("LblTotal"))->alignment(), Qt::AlignCenter);
    QCOMPARE(BackgroundColor(&form), clBtnFace);

    // Tab order: 終了, the two grids, 印刷, プリント設定.
    const QList<QWidget *> order{FindComponent<QPushButton>(&form, QStringLiteral("BtnClose")),
                                 FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")),
                                 FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal")),
                                 FindComponent<QPushButton>(&form, QStringLiteral("BtnPrint")),
                                 FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))};
    // Checks each neighbouring pair, so the last entry needs no successor and the loop stops one
    // short.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget *next = order[i]->nextInFocusChain();
        // The focus chain is a ring holding other widgets too, such as labels and the buttons not
        // listed here. They are stepped over until the next listed control turns up; because the
        // ring leads back to the start, the search always ends.
        while (next->focusPolicy() == Qt::NoFocus || !order.contains(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, order[i + 1]);
    }
}

// Each row gives a cell, whether it has the focus, its text, and the expected fill, text colour
// and alignment.
void TestResults::drawCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("brush");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<bool>("rightAligned");

    // The focus takes precedence over the position: this is a data cell, which would otherwise be
    // white and right-aligned.
    QTest::newRow("focused data cell: blue, silver, left")
        << 1 << 1 << true << QStringLiteral("100.0%") << clBlue << clSilver << false;
    QTest::newRow("heading row") << 2 << 0 << false << QStringLiteral("正解数") << clBtnFace << clBlack << false;
    QTest::newRow("row caption") << 0 << 3 << false << QStringLiteral("Part 3") << clBtnFace << clBlack << false;
    // Data cells without the focus are right-aligned, whether they hold a rate or a plain count.
    QTest::newRow("data rate") << 3 << 2 << false << QStringLiteral("100.0%") << clWhite << clBlack << true;
    QTest::newRow("data count") << 1 << 5 << false << QStringLiteral("40") << clWhite << clBlack << true;
}

// Calls the form's draw routine directly with a painter on an image, so the result depends on
// neither the window system nor the focus.
void TestResults::drawCell()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, focused);
    QFETCH(QString, text);
    QFETCH(QColor, brush);
    QFETCH(QColor, textColor);
    QFETCH(bool, rightAligned);

    TFixture fixture(120);
    fixture.WriteAnswerFile({});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    // Crisp glyphs, so that the text colour shows in whole pixels.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{&form, FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))}) {
        QFont font = widget->font();
        font.setStyleStrategy(QFont::NoAntialias);
        widget->setFont(font);
    }
    // Changing the style strategy must not have altered the sizes. The alignment check below
    // depends on the window's font and the grid's font being different.
    QCOMPARE(form.font().pixelSize(), 15);
    QCOMPARE(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->font().pixelSize(), 18);
    FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->SetCell(col, row, text);

    // Marks pixels that were never painted, so it must differ from each fill colour tested.
    const QColor outside(255, 0, 255);
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(outside);
    // Covers x 20 to 129 and y 10 to 41, leaving a margin on all four sides of the 200 by 60 image
    // in which stray drawing would be seen.
    const QRect rect(20, 10, 110, 32);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        TGridDrawState state;
        // Passes the flags that fit the cell: focused and selected together, fixed for headings
        // and captions, and none for ordinary data.
        if (focused)
            state |= TGridDrawStateFlag::gdFocused | TGridDrawStateFlag::gdSelected;
        else if (row == 0 || col == 0)
            state |= TGridDrawStateFlag::gdFixed;
        form.GrdSectionDrawCell(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")), col, row, rect, state, &painter);
    }

    // The cell is filled in the brush colour, nothing outside it is touched.
    QCOMPARE(image.pixelColor(rect.topLeft()), brush);
    QCOMPARE(image.pixelColor(rect.bottomRight()), brush);
    // Measured against the outside colour, the bounds must equal the cell exactly: smaller would
    // mean an incomplete fill, larger a stroke beyond the edge.
    QCOMPARE(InkBounds(image, image.rect(), outside), rect);

    // Measured against the fill this time, so what remains is the text alone.
    const QRect ink = InkBounds(image, rect, brush);
    QVERIFY(!ink.isEmpty());
    QVERIFY(HasPixel(image, rect, textColor));
    if (rightAligned) {
        // Right-aligned by the width in the window's font (15 px), drawn in the grid's (18 px).
        const int w = QFontMetrics(form.font()).horizontalAdvance(text);
        const int x = rect.left() + rect.width() - w - 13;
        QVERIFY2(ink.left() >= x && ink.left() <= x + 2,
                 qPrintable(QStringLiteral("ink at %1, expected %2").arg(ink.left()).arg(x)));
        // Where the text would start if it were measured in the larger font it is drawn in. That
        // width is greater and the start lies further left, so ink clearly to the right of it
        // proves which font was used for measuring.
        const int gridFontX =
            rect.left() + rect.width() -
            QFontMetrics(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->font()).horizontalAdvance(text) - 13;
        QVERIFY(ink.left() > gridFontX + 2);
        QVERIFY(ink.top() >= rect.top() + 6);
    } else {
        // Left-aligned text starts 2 pixels inside the cell, with the same tolerance for the first
        // glyph.
        QVERIFY2(ink.left() >= rect.left() + 2 && ink.left() <= rect.left() + 4, qPrintable(QString::number(ink.left())));
        QVERIFY(ink.top() >= rect.top() + 2);
        QVERIFY(ink.top() < rect.top() + 6 + 3);
    }
}

// Draws a caption much too long for its column and checks that it is cut off at the cell's edge.
void TestResults::drawCellClipsToTheCell()
{
    TFixture fixture(120);
    fixture.WriteAnswerFile({});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    const QString longText = QStringLiteral("Part 7 with a very long caption indeed");
    FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->SetCell(0, 7, longText);

    const QColor outside(255, 0, 255);
    // Wide enough for the whole caption, so text running past the cell would land on the image and
    // be found.
    QImage image(600, 60, QImage::Format_RGB32);
    image.fill(outside);
    // 84 by 32 is the design size of a caption cell; its right edge is at x = 103.
    const QRect rect(20, 10, 84, 32);
    {
        QPainter painter(&image);
        form.GrdSectionDrawCell(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")), 0, 7, rect,
                                TGridDrawStateFlag::gdFixed, &painter);
    }
    QCOMPARE(InkBounds(image, image.rect(), outside), rect);
    // The text did reach the right edge: it was cut, not shortened.
    QVERIFY(InkBounds(image, rect.adjusted(rect.width() - 10, 0, 0, 0), clBtnFace).isValid());
}

// Checks the colours as they appear in the shown window, where the grid itself decides which cell
// is focused, in contrast to the direct calls in drawCell().
void TestResults::renderedGridColours()
{
    TFixture fixture(120);
    fixture.WriteAnswerFile({QStringLiteral("Answer1=1234123412"), QStringLiteral("Correct1=1234123412")});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TStringGrid *grid = FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"));

    // Grabs the viewport afresh on each call, because the colours change with focus and clicks
    // between the samples. The point lies 1 pixel from the left edge, before the 2 pixels at which
    // left-aligned text starts, so it shows the fill and not a glyph.
    auto sample = [grid](int col, int row) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->CellRect(col, row);
        return image.pixelColor(cell.left() + 1, cell.bottom() - 3);
    };
    // No grid has the focus at opening: the current cell is drawn as data, and nothing of
    // Qt's own selection highlight shows anywhere.
    QCOMPARE(sample(1, 1), clWhite);
    // Searches the entire viewport, since Qt's highlight could appear in a cell that is not
    // sampled.
    QVERIFY(!HasPixel(grid->viewport()->grab().toImage(), grid->viewport()->rect(), grid->palette().color(QPalette::Highlight)));
    QCOMPARE(sample(3, 4), clWhite);
    QCOMPARE(sample(2, 0), clBtnFace);
    QCOMPARE(sample(0, 5), clBtnFace);

    // A widget has the keyboard focus just while its window is active, so activation has to be
    // waited for before setFocus() can be checked.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    grid->setFocus();
    QVERIFY(grid->hasFocus());
    QCOMPARE(sample(1, 1), clBlue);
    // The neighbour in the same row stays white: the focus colour belongs to one cell, not to the
    // row.
    QCOMPARE(sample(2, 1), clWhite);
    // The other grid is not the active control: its current cell stays white.
    const QImage other = FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->viewport()->grab().toImage();
    const QRect cell = FindComponent<TStringGrid>(&form, QStringLiteral("GrdTotal"))->CellRect(1, 1);
    QCOMPARE(other.pixelColor(cell.left() + 1, cell.bottom() - 3), clWhite);

    // A click makes another cell current; only it is drawn focused.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 3).center());
    QCOMPARE(grid->Col(), 2);
    QCOMPARE(grid->Row(), 3);
    QCOMPARE(sample(2, 3), clBlue);
    QCOMPARE(sample(1, 1), clWhite);
    QVERIFY(!HasPixel(grid->viewport()->grab().toImage(), grid->viewport()->rect(), grid->palette().color(QPalette::Highlight)));
}

// The form has to be shown first, and no setFocus() is called, so the focus found is the one the
// window chooses itself.
void TestResults::closeButtonActiveAtOpening()
{
    TFixture fixture;
    fixture.WriteAnswerFile({});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.focusWidget(), static_cast<QWidget *>(FindComponent<QPushButton>(&form, QStringLiteral("BtnClose"))));
}

// Three ways of closing, each tried on a new form over the same fixture because the form before it
// has already been closed.
void TestResults::escapeAndCloseBoxClose()
{
    TFixture fixture;
    fixture.WriteAnswerFile({});
    {
        TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The focus is put in the grid on purpose: Escape has to pass through it and reach the
        // dialog, not be swallowed there.
        FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->setFocus();
        QTest::keyClick(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
    {
        TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
    }
    {
        TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        FindComponent<QPushButton>(&form, QStringLiteral("BtnClose"))->click();
        QVERIFY(!form.isVisible());
    }
}

// Return in a grid must not set off any button, while Return or Enter on a focused button clicks
// it.
void TestResults::enterClicksTheFocusedButtonOnly()
{
    TFixture fixture;
    fixture.WriteAnswerFile({});
    int setups = 0;
    // Stands in for the setup dialog, which would wait for a user. It counts the calls, so a
    // button clicked by mistake shows as a number.
    SetPrinterSetupHandler([&setups](QPrinter &) {
        ++setups;
        return false;
    });
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection"))->setFocus();
    QTest::keyClick(FindComponent<TStringGrid>(&form, QStringLiteral("GrdSection")), Qt::Key_Return);
    QVERIFY(form.isVisible());
    // The window is still open, no setup was started and no message appeared, so none of these
    // effects of a button followed from the key.
    QCOMPARE(setups, 0);
    QCOMPARE(fixture.Messages.Count(), 0);

    FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))->setFocus();
    QTest::keyClick(FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet")), Qt::Key_Return);
    QCOMPARE(setups, 1);
    QVERIFY(form.isVisible());

    FindComponent<QPushButton>(&form, QStringLiteral("BtnClose"))->setFocus();
    // The Enter key of the numeric keypad has its own key code, apart from Key_Return, so it is
    // tried here as well.
    QTest::keyClick(FindComponent<QPushButton>(&form, QStringLiteral("BtnClose")), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!form.isVisible());
}

// The setup button must hand over the shared printer itself, so that a choice made there is the
// one IsPaperB5() later sees.
void TestResults::printerSetupChoosesThePrinterOfThePrintOut()
{
    TFixture fixture;
    fixture.WriteAnswerFile({});
    TFrmResult form(fixture.Main->ResultRequest(), fixture.Main.get());
    QPrinter *shown = nullptr;
    SetPrinterSetupHandler([&shown](QPrinter &printer) {
        shown = &printer;
        printer.setPageSize(QPageSize(QPageSize::JisB5));
        return true;
    });
    // Rules out that the paper was B5 from the start, which would make the last check pass without
    // any effect of the button.
    QVERIFY(!IsPaperB5());
    FindComponent<QPushButton>(&form, QStringLiteral("BtnPrnSet"))->click();
    // Compares addresses: a setup run on a copy of the printer would fail here.
    QCOMPARE(shown, &Printer());
    QVERIFY(IsPaperB5());
}

// Goes through the main window's own button instead of building the form directly, and so covers
// how the window is parented, fitted to the screen and freed afterwards.
void TestResults::mainWindowOpensFitsAndFreesIt()
{
    TFixture fixture(96, 1280);
    fixture.WriteAnswerFile({QStringLiteral("Answer5=12"), QStringLiteral("Correct5=12")});
    fixture.Main->RefreshFileList();
    // The selection made by WriteAnswerFile() must survive the refresh, as the button works on the
    // selected file.
    QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(QStringLiteral("Practice 1.KVZ")));

    // A QPointer turns null when its object is deleted, which is how the test sees at the end that
    // the window was freed.
    QPointer<TFrmResult> seen;
    QSize size;
    QWidget *parent = nullptr;
    bool modal = false;
    int colWidth = 0;
    int rowHeight = 0;
    QString reading;
    // Queued before the click, because the click blocks in the modal window's event loop, and it
    // is that loop which fires the timer. Values are just collected here: a failing QCOMPARE would
    // return from the lambda before the window is closed and leave the test hanging.
    QTimer::singleShot(0, [&] {
        seen = ShownWindow<TFrmResult>();
        if (!seen)
            return;
        size = seen->size();
        parent = seen->parentWidget();
        modal = seen->isModal() && seen->isVisible();
        colWidth = FindComponent<TStringGrid>(seen.data(), QStringLiteral("GrdSection"))->ColWidth(0);
        rowHeight = FindComponent<TStringGrid>(seen.data(), QStringLiteral("GrdTotal"))->RowHeight(2);
        reading = FindComponent<TStringGrid>(seen.data(), QStringLiteral("GrdTotal"))->Cell(3, 2);
        // Ends the modal loop, which lets the click on BtnResult below return.
        FindComponent<QPushButton>(seen.data(), QStringLiteral("BtnClose"))->click();
    });
    Button(*fixture.Main, "BtnResult")->click();

    // Shown modally over the main window, fitted for a 1280-pixel screen, then freed.
    QCOMPARE(parent, static_cast<QWidget *>(fixture.Main.get()));
    QVERIFY(modal);
    // The width goes from 800 to 800 * 1280 / 1024 = 1000, and the height, block included, by the
    // same ratio.
    QCOMPARE(size, QSize(1000, MulDiv(450 + EstimateLinesHeight, 1280, 1024)));
    // A column of 84 becomes 105 and, below, a row of 32 becomes 40. Both follow the screen width
    // alone; the 96 dpi of this fixture does not reduce them.
    QCOMPARE(colWidth, 84 * 1280 / 1024);
    QCOMPARE(rowHeight, 32 * 1280 / 1024);
    QCOMPARE(reading, QStringLiteral("100.0%"));
    QVERIFY(seen.isNull());
    QVERIFY(WindowsOf<TFrmResult>().isEmpty());
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestResults)
#include "tst_results.moc"
