/*
 * Tests a results print-out by clicking the results window's print button over a temporary answer
 * file and comparing the drawing calls, one by one, with a page computed here. A recording canvas
 * stands in for the printer's canvas while an override object lives; the results form, the save
 * dialog and the message box are scripted by the fixture. Smaller tests pin the millimetre-to-dot
 * rules, the paper check and the column tables that the expected page relies on. The PDF tests
 * leave the real canvas in place and read the produced file back. Printer(), the canvas override
 * and the dialog handlers are shared by the whole process, so cleanup() puts page size, output
 * file, override and save handler back between tests.
 */
#include "TestSupport.h"

#include "MainFixture.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/ScreenInfo.h"
#include "results/FrmResult.h"
#include "results/PrintCom.h"
#include "results/ResultPrint.h"

#include <cmath>
#include <memory>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>
#include <QScopeGuard>

namespace {

// Everything a print-out does to its canvas, in order.
struct TCall {
    // The default arguments let "begin", "end" and "abort" be built from the kind alone, and the
    // constructor is not explicit so that a braced string converts to a call.
    TCall(QString kind = {}, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0)
        : Kind(std::move(kind)), X1(x1), Y1(y1), X2(x2), Y2(y2)
    {
    }

    QString Kind; // "begin", "end", "abort", "text", "line"
    // A text uses X1 and Y1 as its position; a line runs from X1, Y1 to X2, Y2. Values are in the
    // canvas's dots.
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    // Text and the two font fields are filled for "text", PenWidth for "line"; elsewhere they keep
    // their empty or zero defaults.
    QString Text;
    QString FontName;
    int FontHeight = 0;
    int PenWidth = 0;

    // Compares the fields that do not belong to the kind as well. That works because both the
    // recording and the expected side leave them at their defaults; filling in, say, a font for a
    // line on one side alone would make equal lines differ.
    bool operator==(const TCall &other) const
    {
        return Kind == other.Kind && X1 == other.X1 && Y1 == other.Y1 && X2 == other.X2 && Y2 == other.Y2 && Text == other.Text &&
               FontName == other.FontName && FontHeight == other.FontHeight && PenWidth == other.PenWidth;
    }
};

// Readable form of a call for failure messages. Text and font name go into one two-argument arg()
// call, so a "%" and digit inside the printed text, as in a rate, is not taken for a placeholder.
QString CallText(const TCall &call)
{
    if (call.Kind == QLatin1String("text"))
        return QStringLiteral("text (%1,%2) \"%3\" %4 %5px")
            .arg(call.X1)
            .arg(call.Y1)
            .arg(call.Text, call.FontName)
            .arg(call.FontHeight);
    if (call.Kind == QLatin1String("line"))
        return QStringLiteral("line (%1,%2)-(%3,%4) pen %5")
            .arg(call.X1)
            .arg(call.Y1)
            .arg(call.X2)
            .arg(call.Y2)
            .arg(call.PenWidth);
    return call.Kind;
}

// Canvas that draws nothing and notes what it is asked to do, together with the font or pen in
// force at that moment. Font and PenWidth come from TPrintCanvas and are copied into the call, so
// later changes to them do not alter what was recorded.
class TRecordingCanvas : public TPrintCanvas {
public:
    explicit TRecordingCanvas(int dpi) : Dpi(dpi) {}

    int PixelsPerInchY() const override { return Dpi; }
    void BeginDoc() override
    {
        // The cursor is noted before the refusal below, so a test with RefuseBegin can still see
        // which cursor was up. overrideCursor() is null when none is set, which counts as the
        // arrow.
        CursorWhileBegun = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        if (RefuseBegin)
            throw EAppError(QStringLiteral("refused"));
        // Reached only when the document was accepted: a refused one leaves Calls empty.
        Calls.append(TCall(QStringLiteral("begin")));
    }
    void EndDoc() override { Calls.append(TCall(QStringLiteral("end"))); }
    void Abort() override { Calls.append(TCall(QStringLiteral("abort"))); }
    void TextOut(int x, int y, const QString &text) override
    {
        TCall call{QStringLiteral("text"), x, y};
        call.Text = text;
        call.FontName = Font.Name;
        call.FontHeight = Font.Height;
        Calls.append(call);
    }

    // Public and changeable, so that a test can alter the resolution after a print object was
    // built on the canvas.
    int Dpi;
    bool RefuseBegin = false;
    Qt::CursorShape CursorWhileBegun = Qt::ArrowCursor;
    QList<TCall> Calls;

protected:
    void DrawLine(const QPoint &from, const QPoint &to) override
    {
        TCall call{QStringLiteral("line"), from.x(), from.y(), to.x(), to.y()};
        call.PenWidth = PenWidth;
        Calls.append(call);
    }
};

// Puts a canvas in the printer's place for one test.
class TCanvasOverride {
public:
    // Keeps a pointer to the canvas, so the canvas must outlive this object: declare the canvas
    // first and the override after it. Do not nest two of these, since the destructor sets the
    // override to null and does not bring back an earlier one.
    explicit TCanvasOverride(TPrintCanvas &canvas) { SetPrinterCanvasOverride(&canvas); }
    ~TCanvasOverride() { SetPrinterCanvasOverride(nullptr); }
    // A copy would clear the override as soon as it was destroyed, while the original was still in
    // use.
    TCanvasOverride(const TCanvasOverride &) = delete;
    TCanvasOverride &operator=(const TCanvasOverride &) = delete;
};

// The main window over a temporary program folder with one answer file selected, and the
// results window over it.
class TFixture : public TMainFixture {
public:
    explicit TFixture(const QStringList &lines)
    {
        Open();
        AnswerFile = Folder.FilePath(QStringLiteral("Practice 1.KVZ"));
        // The file's time is set after the writing, because writing would stamp it with the
        // current time, and the file is selected last, when content and time are both in place.
        // The page prints this time as the update time.
        WriteBytes(AnswerFile, SettingSection(lines));
        SetModified(AnswerFile, Updated);
        Select(AnswerFile);
        Form = std::make_unique<TFrmResult>(Main->ResultRequest(), Main.get());
        // The handler captures this fixture, so the destructor has to take it out again.
        SetSaveDialogHandler([this](TSaveDialog &dialog) {
            // The dialog is recorded before its file name is replaced, so SaveDialogs holds the
            // name that the program proposed, not the one the test answered.
            SaveDialogs.append(dialog);
            if (!PdfFile.isEmpty())
                dialog.FileName = PdfFile;
            return !PdfFile.isEmpty();
        });
    }
    ~TFixture()
    {
        // The handler goes first because it points into this object. The results form goes before
        // the main window it was built over, and both go here, while Messages and Screen still
        // exist; left to the base class, the main window would outlive those members.
        SetSaveDialogHandler(nullptr);
        Form.reset();
        Main.reset();
    }

    TScreenOverride Screen;
    const QDateTime Updated{QDate(2023, 4, 5), QTime(6, 7, 8)};
    // Answers Yes to the print question unless a test sets another answer.
    TMessageRecorder Messages{mrYes};
    std::unique_ptr<TFrmResult> Form;
    QString AnswerFile;
    // What the save dialog answers; empty cancels it.
    QString PdfFile;
    // One entry for each time the save dialog was asked, cancelled or not, so an empty list shows
    // that no question came up.
    QList<TSaveDialog> SaveDialogs;
};

// Millimetres to dots, worked out here from the definition.
int Dots(int mm, int dpi)
{
    // The integer product is exact, so rounding happens once, at the end: 20 mm at 600 dpi is
    // 12000 / 25.4 = 472.4, giving 472. Add millimetres before calling this, not dots afterwards:
    // 30 mm gives 709, but 20 mm and 10 mm give 472 + 236 = 708.
    return static_cast<int>(std::nearbyint(mm * dpi / 25.4));
}

// One character for each question; a question is right where both strings agree. Keys 2 and 4 are
// left out to get Parts without questions. Keys 7 and 8 together make up Part 7: 2 of 2 and 1 of 2
// right, hence the 4, 3 and 75.0% in SectionTable.
QStringList SomeAnswers()
{
    return {QStringLiteral("Answer1=1234123412"),
            QStringLiteral("Correct1=1234123412"),
            QStringLiteral("Answer3=1111111111111111"),
            QStringLiteral("Correct3=1222222222222222"),
            QStringLiteral("Answer5=1234"),
            QStringLiteral("Correct5=1233"),
            QStringLiteral("Answer6=111111111111"),
            QStringLiteral("Correct6=111111111112"),
            QStringLiteral("Answer7=12"),
            QStringLiteral("Correct7=12"),
            QStringLiteral("Answer8=34"),
            QStringLiteral("Correct8=31")};
}

// The cells of a table as the window shows them, row by row ("" for an empty cell).
using TTable = QList<QStringList>;

// The expected Part table: a heading row and seven rows. The figures follow by hand from
// SomeAnswers(): Part 3 has 16 answers "1" against a key of "2", so 1 of 16 is right, and 6.25%
// shows as 6.3%.
TTable SectionTable(bool answered)
{
    TTable table{{QString(), QStringLiteral("問題数"), QStringLiteral("正解数"), QStringLiteral("正解率")}};
    // Cells are parted by "|". split() keeps empty parts, so "0|0|" still yields three cells, the
    // last one empty: a Part without questions shows zeros but no rate.
    const QStringList rows =
        answered ? QStringList{QStringLiteral("10|10|100.0%"), QStringLiteral("0|0|"),      QStringLiteral("16|1|6.3%"),
                               QStringLiteral("0|0|"),         QStringLiteral("4|3|75.0%"), QStringLiteral("12|11|91.7%"),
                               QStringLiteral("4|3|75.0%")}
                 : QStringList(7, QStringLiteral("0|0|"));
    for (int row = 1; row <= 7; ++row)
        table << (QStringList{QStringLiteral("Part %1").arg(row)} + rows[row - 1].split(QLatin1Char('|')));
    return table;
}

// The expected section table. Listening adds Parts 1 to 4 (10 + 0 + 16 + 0 = 26 questions, 11
// right), Reading adds Parts 5 to 7 (4 + 12 + 4 = 20, 17 right), and the total is 46 and 28. With
// nothing answered the figures are blank here, where the Part table has zeros.
TTable TotalTable(bool answered)
{
    TTable table{{QString(), QStringLiteral("問題数"), QStringLiteral("正解数"), QStringLiteral("正解率")}};
    const QStringList rows =
        answered ? QStringList{QStringLiteral("26|11|42.3%"), QStringLiteral("20|17|85.0%"), QStringLiteral("46|28|60.9%")}
                 : QStringList(3, QStringLiteral("||"));
    const QStringList captions{QStringLiteral("Listening"), QStringLiteral("Reading"), QStringLiteral("Total")};
    for (int row = 1; row <= 3; ++row)
        table << (QStringList{captions[row - 1]} + rows[row - 1].split(QLatin1Char('|')));
    return table;
}

// The page the print-out must produce from the print-out's own column table: lines in
// millimetres below the top margin, positions in millimetres right of the left margin (both 20 mm).
QList<TCall> ExpectedPage(bool b5, bool answered, const QString &title, const QString &date, const QString &updated, int dpi)
{
    // Taken from the program's own table, so a wrong column there would pass unnoticed in this
    // comparison; columnTables() checks those figures separately.
    const TColumnTable &columns = ResultColumns(b5);
    const std::array<int, 5> &c = columns.C;
    const int countWidth = columns.CountWidth;
    const int rateWidth = columns.RateWidth;
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    // Font height in dots, points * dpi / 72 rounded with integers: 16 points at 300 dpi is (4800
    // + 36) / 72 = 67. At 600 dpi 12 points give 7236 / 72 = 100.
    const int big = (16 * dpi + 36) / 72;
    const int small = (12 * dpi + 36) / 72;
    // The pen of width 2 is 2/144 inch, rounded and at least one dot: 1272 / 144 = 8 at 600 dpi,
    // while 132 / 144 = 0 at 30 dpi is raised to 1.
    const int pen = std::max(1, (2 * dpi + 72) / 144);
    // The margin is added in millimetres, before the rounding, as GetX() and GetY() do; adding a
    // rounded margin in dots could be one dot off.
    auto x = [dpi](int mm) { return Dots(20 + mm, dpi); };
    auto y = [dpi](int mm) { return Dots(20 + mm, dpi); };
    auto text = [&](int mmX, int line, const QString &s, int height) {
        TCall call{QStringLiteral("text"), x(mmX), y(line)};
        call.Text = s;
        call.FontName = mincho;
        call.FontHeight = height;
        return call;
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        TCall call{QStringLiteral("line"), x1, y1, x2, y2};
        call.PenWidth = pen;
        return call;
    };

    // The order of the calls from here on is part of what is checked, not just their positions.
    QList<TCall> page{{QStringLiteral("begin")}};
    page << text(0, 0, title, big) << text(c[4] - 20, 0, date, small);
    auto table = [&](int captionLine, const QString &caption, const TTable &cells) {
        page << text(c[0], captionLine, caption, small);
        const int firstRule = captionLine + 7;
        // Runs one step past the last row, because a table of n rows has n + 1 horizontal rules;
        // that extra step draws the bottom rule and leaves.
        for (int row = 0; row <= cells.size(); ++row) {
            const int rule = firstRule + 9 * row;
            page << line(x(c[0]), y(rule), x(c[4]), y(rule));
            if (row == cells.size())
                break;
            for (int col = 0; col < 4; ++col) {
                const QString &cell = cells[row][col];
                // Empty cells produce no call at all, not a text with an empty string.
                if (cell.isEmpty())
                    continue;
                // Headings and captions stand 2 mm inside their column. Figures start right on the
                // column's rule and are pushed right by leading spaces: a count of 10 at width 16
                // gets 14 spaces. A rate loses its "%", is padded as a number with one decimal and
                // gets the "%" back, so it is one character longer than RateWidth.
                if (row == 0 || col == 0)
                    page << text(c[col] + 2, rule + 3, cell, small);
                else if (col < 3)
                    page << text(c[col], rule + 3, QStringLiteral("%1").arg(cell.toInt(), countWidth), small);
                else
                    page << text(c[3], rule + 3, QStringLiteral("%1%").arg(cell.chopped(1).toDouble(), rateWidth, 'f', 1), small);
            }
        }
        // The vertical rules come after the rows and span from the first horizontal rule to the
        // last.
        const int lastRule = firstRule + 9 * int(cells.size());
        for (int column : c)
            page << line(x(column), y(firstRule), x(column), y(lastRule));
    };
    table(12, QStringLiteral("【Part別】"), SectionTable(answered));
    table(102, QStringLiteral("【Section別】"), TotalTable(answered));
    // Caption and time are two separate calls, 22 mm apart. missingAnswerFileAbortsTheJob()
    // depends on that split, since the job breaks off between them.
    page << text(c[0], 156, QStringLiteral("＜更新日＞ "), small) << text(c[0] + 22, 156, updated, small);
    page << TCall{QStringLiteral("end")};
    return page;
}

// Stops at the first differing call and names it. QVERIFY2 and QCOMPARE return from this helper
// only: the test is marked as failed, but its caller carries on.
void ComparePages(const QList<TCall> &actual, const QList<TCall> &expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QVERIFY2(actual[i] == expected[i],
                 qPrintable(QStringLiteral("call %1: %2, expected %3").arg(i).arg(CallText(actual[i]), CallText(expected[i]))));
    // Checked after the calls themselves, so that a missing or extra call in the middle is
    // reported where the sequences part and not as a bare difference in length.
    QCOMPARE(actual.size(), expected.size());
}

} // namespace

// Qt Test runs the private slots as tests; a slot with the suffix _data supplies the rows for the
// test of the same name, and the test fetches its values by column name.
class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void simplePrint_data();
    void simplePrint();
    void lineHeight_data();
    void lineHeight();
    void marginsAreReadAtEveryCall();
    void resolutionIsReadOnce();
    void takesThePrinterCanvas();
    void paperB5_data();
    void paperB5();
    void columnTables();
    void printOut_data();
    void printOut();
    void printsTheTimes_data();
    void printsTheTimes();
    void onlyYesPrints_data();
    void onlyYesPrints();
    void missingAnswerFileAbortsTheJob();
    void printButtonReportsTheErrorInTheGeneralErrorBox();
    void refusedDocumentRestoresTheCursor();
    void printsIntoAPdfWithoutAPrinter();
    void cancelledPdfPrintsNothing();
    void fileChosenInPrinterSetupNeedsNoQuestion();
    void pdfOnAFullDisk_data();
    void pdfOnAFullDisk();
};

void TestPrint::initTestCase()
{
    // The printer's fonts ("ＭＳ 明朝" → IPAMincho) as the program itself sets them up.
    InitializeApplication();
}

// Runs after each test function and each of its data rows, also after a failed one. The resets
// come before the check, because a failing QCOMPARE returns at once and would leave the next test
// with the old state.
void TestPrint::cleanup()
{
    SetPrinterCanvasOverride(nullptr);
    SetSaveDialogHandler(nullptr);
    Printer().setPageSize(QPageSize(QPageSize::A4));
    Printer().setOutputFileName(QString());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// x0 and x10 are 20 mm and 30 mm from the paper's edge. At 600 dpi x10 is 709, not the 708 that
// separately rounded margin and offset would give. The 30 dpi row is there for the pen: 2 would
// come to less than a dot.
void TestPrint::simplePrint_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("x10");
    QTest::addColumn<int>("pen2");
    QTest::addColumn<int>("height12");
    QTest::addColumn<int>("height16");
    QTest::newRow("600 dpi") << 600 << 472 << 709 << 8 << 100 << 133;
    QTest::newRow("360 dpi") << 360 << 283 << 425 << 5 << 60 << 80;
    QTest::newRow("300 dpi") << 300 << 236 << 354 << 4 << 50 << 67;
    QTest::newRow("30 dpi: a pen never thinner than a dot") << 30 << 24 << 35 << 1 << 5 << 7;
}

void TestPrint::simplePrint()
{
    QFETCH(int, dpi);
    QFETCH(int, x0);
    QFETCH(int, x10);
    QFETCH(int, pen2);
    QFETCH(int, height12);
    QFETCH(int, height16);

    TRecordingCanvas canvas(dpi);
    TSimplePrint print(canvas, nullptr);
    QCOMPARE(print.VALeftMargin(), 20);
    QCOMPARE(print.VATopMargin(), 20);
    // The Calc functions convert a bare distance, so 0 stays 0; GetX() and GetY() add the margin.
    QCOMPARE(print.CalcDotsX(0), 0);
    QCOMPARE(print.CalcDotsY(0), 0);
    QCOMPARE(print.GetX(0), x0);
    QCOMPARE(print.GetX(10), x10);
    // Both directions use the one resolution.
    QCOMPARE(print.CalcDotsX(37), print.CalcDotsY(37));
    QCOMPARE(print.CalcDotsY(37), Dots(37, dpi));
    // The first line is the top margin alone.
    QCOMPARE(print.GetY(), x0);

    print.SetPenWidth(2);
    QCOMPARE(canvas.PenWidth, pen2);
    // Even a width of 0 gives a pen of one dot.
    print.SetPenWidth(0);
    QCOMPARE(canvas.PenWidth, 1);

    print.SetFontSize(12);
    QCOMPARE(canvas.Font.Height, height12);
    QCOMPARE(canvas.Font.PixelsPerInch, dpi);
    QCOMPARE(canvas.Font.Size(), 12);
    // A new line moves down by the height of the current font in whole millimetres: 20 + 4 for 12
    // points, then 24 + 6 for 16 points. Advance() adds its millimetres directly, giving 33.
    print.NewLine();
    QCOMPARE(print.GetY(), Dots(24, dpi));
    print.SetFontSize(16);
    QCOMPARE(canvas.Font.Height, height16);
    print.NewLine();
    QCOMPARE(print.GetY(), Dots(30, dpi));
    print.Advance(3);
    QCOMPARE(print.GetY(), Dots(33, dpi));
    // Moving down must leave the horizontal position alone.
    QCOMPARE(print.GetX(10), x10);
}

// A line's height is points * 25.4 / 72, rounded to a whole millimetre: 10 points are 3.53 mm and
// take 4, 9 points are 3.18 mm and take 3.
void TestPrint::lineHeight_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("mm");
    QTest::newRow("12 pt: 4.23 mm") << 12 << 4;
    QTest::newRow("16 pt: 5.64 mm") << 16 << 6;
    QTest::newRow("10 pt: 3.53 mm") << 10 << 4;
    QTest::newRow("9 pt: 3.18 mm") << 9 << 3;
}

void TestPrint::lineHeight()
{
    QFETCH(int, points);
    QFETCH(int, mm);
    // The rounding is to millimetres and not to dots, so the same number of millimetres must come
    // out at each resolution.
    for (int dpi : {600, 360, 300, 1200}) {
        TRecordingCanvas canvas(dpi);
        TSimplePrint print(canvas, nullptr);
        print.SetFontSize(points);
        print.NewLine();
        QCOMPARE(print.GetY(), Dots(20 + mm, dpi));
    }
}

void TestPrint::marginsAreReadAtEveryCall()
{
    TRecordingCanvas canvas(600);
    TSimplePrint print(canvas, nullptr);
    // The 7 mm are moved before the margins change. The top margin of 5 set afterwards still
    // counts, giving 5 + 7 = 12, so the position is kept without the margin in it.
    print.Advance(7);
    print.SetVALeftMargin(0);
    print.SetVATopMargin(5);
    QCOMPARE(print.GetX(10), Dots(10, 600));
    QCOMPARE(print.GetY(), Dots(12, 600));
    // The margins are the component's published properties.
    QVERIFY(print.setProperty("VALeftMargin", 15));
    QCOMPARE(print.GetX(0), Dots(15, 600));
    QCOMPARE(print.property("VATopMargin").toInt(), 5);
}

void TestPrint::resolutionIsReadOnce()
{
    TRecordingCanvas canvas(600);
    TSimplePrint print(canvas, nullptr);
    // Changed after the print object was built, which must go on using 600 dpi: 20 mm stays 472
    // dots, where 300 dpi would give 236.
    canvas.Dpi = 300;
    QCOMPARE(print.GetX(0), 472);
    print.SetPenWidth(2);
    QCOMPARE(canvas.PenWidth, 8);
}

void TestPrint::takesThePrinterCanvas()
{
    {
        TRecordingCanvas canvas(360);
        const TCanvasOverride use(canvas);
        QObject owner;
        // Belongs to owner, which is declared after the canvas and so is destroyed first, taking
        // the print object with it while its canvas still exists.
        auto *print = new TSimplePrint(&owner);
        QCOMPARE(&print->Canvas(), static_cast<TPrintCanvas *>(&canvas));
        QCOMPARE(print->parent(), &owner);
        QCOMPARE(print->GetX(0), 283);
    }
    // The application printer's own canvas draws in the printer's dots.
    TSimplePrint print(nullptr);
    QCOMPARE(&print.Canvas(), &PrinterCanvas());
    QCOMPARE(print.GetX(0), Dots(20, Printer().resolution()));
}

void TestPrint::paperB5_data()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::addColumn<bool>("b5");
    // The match goes by size, not by the way the page size was made: a custom 182 x 257 mm page
    // counts as JIS B5, while ISO B5, which shares the name but is smaller, does not.
    QTest::newRow("JIS B5") << QPageSize(QPageSize::JisB5) << true;
    QTest::newRow("182 x 257 mm is JIS B5") << QPageSize(QSizeF(182, 257), QPageSize::Millimeter) << true;
    QTest::newRow("ISO B5 is not") << QPageSize(QPageSize::B5) << false;
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << false;
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter) << false;
    QTest::newRow("B4") << QPageSize(QPageSize::JisB4) << false;
}

// The print-out and the tests below read one table; its figures are checked here against the
// layout's own, in millimetres and characters.
void TestPrint::columnTables()
{
    const TColumnTable &b5 = ResultColumns(true);
    // Five column edges for four columns, in millimetres from the left margin; the last one is the
    // table's right edge.
    QCOMPARE(b5.C, (std::array<int, 5>{5, 30, 60, 90, 120}));
    QCOMPARE(b5.CountWidth, 11);
    QCOMPARE(b5.RateWidth, 10);
    const TColumnTable &other = ResultColumns(false);
    QCOMPARE(other.C, (std::array<int, 5>{10, 40, 80, 120, 160}));
    QCOMPARE(other.CountWidth, 16);
    QCOMPARE(other.RateWidth, 15);
}

void TestPrint::paperB5()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(bool, b5);
    Printer().setPageSize(pageSize);
    QCOMPARE(IsPaperB5(), b5);
}

void TestPrint::printOut_data()
{
    QTest::addColumn<bool>("b5");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("dpi");
    QTest::newRow("A4, answers") << false << true << 600;
    QTest::newRow("A4, nothing answered") << false << false << 600;
    QTest::newRow("B5, answers") << true << true << 600;
    QTest::newRow("B5, nothing answered") << true << false << 600;
    QTest::newRow("A4 at 360 dpi") << false << true << 360;
}

void TestPrint::printOut()
{
    QFETCH(bool, b5);
    QFETCH(bool, answered);
    QFETCH(int, dpi);

    TFixture fixture(answered ? SomeAnswers() : QStringList{});
    // Answers the save dialog in case it comes up, which depends on whether the machine has a
    // printer. The drawing goes to the recording canvas either way.
    fixture.PdfFile = fixture.Folder.FilePath(QStringLiteral("unused.pdf"));
    Printer().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
    TRecordingCanvas canvas(dpi);
    const TCanvasOverride use(canvas);

    // The day is read before and after the click, because midnight may pass in between.
    const QString dayBefore = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    Button(*fixture.Form, "BtnPrint")->click();
    const QString dayAfter = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));

    QCOMPARE(fixture.Messages.Count(), 1);
    QCOMPARE(fixture.Messages.LastText(), QStringLiteral("印刷しますか？"));
    QCOMPARE(fixture.Messages.Last().Type, TMsgDlgType::mtConfirmation);
    QCOMPARE(fixture.Messages.Last().Buttons, TMsgDlgButtons::mbYesNo);
    // The wait cursor has to be up when the document begins and gone once the click is done.
    QCOMPARE(canvas.CursorWhileBegun, Qt::WaitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    const QString title = QStringLiteral("【タイトル】 Practice 1");
    // Call 2 is the date, after "begin" and the title. The later day is accepted only if the page
    // really shows it; otherwise the earlier one is expected.
    const QString date = canvas.Calls.size() > 2 && canvas.Calls[2].Text == dayAfter ? dayAfter : dayBefore;
    // The file's time is 06:07:08; the page shows it without the seconds.
    ComparePages(canvas.Calls, ExpectedPage(b5, answered, title, date, QStringLiteral("2023/04/05 06:07"), dpi));

    // A few of the texts spelled out.
    QStringList texts;
    for (const TCall &call : canvas.Calls)
        texts << call.Text;
    if (answered) {
        // These literals check the padding without the formatting used in ExpectedPage(): 5 spaces
        // and "100.0" fill B5's width of 10, 10 spaces fill the other width of 15.
        QVERIFY(texts.contains(b5 ? QStringLiteral("     100.0%") : QStringLiteral("          100.0%")));
        QVERIFY(texts.contains(b5 ? QStringLiteral("          0") : QStringLiteral("               0")));
    } else {
        // Every Part prints 0 and 0 without a rate; the section rows only their captions.
        QCOMPARE(texts.count(b5 ? QStringLiteral("          0") : QStringLiteral("               0")), 14);
        QVERIFY(texts.contains(QStringLiteral("Listening")));
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("%$"))).size(), 0);
    }
}

void TestPrint::onlyYesPrints_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(mrNo);
    QTest::newRow("box closed without an answer") << int(mrNone);
}

void TestPrint::onlyYesPrints()
{
    QFETCH(int, answer);
    TFixture fixture(SomeAnswers());
    // The save dialog would be answered if it came up, so the empty list below shows that it was
    // not even asked.
    fixture.PdfFile = fixture.Folder.FilePath(QStringLiteral("never.pdf"));
    fixture.Messages.Answer(answer);
    TRecordingCanvas canvas(600);
    const TCanvasOverride use(canvas);

    Button(*fixture.Form, "BtnPrint")->click();
    QCOMPARE(fixture.Messages.Count(), 1);
    QVERIFY(canvas.Calls.isEmpty());
    QVERIFY(fixture.SaveDialogs.isEmpty());
    // Still the initial value: BeginDoc() was not called.
    QCOMPARE(canvas.CursorWhileBegun, Qt::ArrowCursor);
}

void TestPrint::missingAnswerFileAbortsTheJob()
{
    TFixture fixture(SomeAnswers());
    fixture.PdfFile = fixture.Folder.FilePath(QStringLiteral("unused.pdf"));
    TRecordingCanvas canvas(600);
    const TCanvasOverride use(canvas);
    // Removed after the fixture has built the results form, so the tables can still be drawn; the
    // job fails when it needs the file's time.
    QVERIFY(QFile::remove(fixture.AnswerFile));

    QString message;
    try {
        // Calls the handler directly and not through the button, so that the error reaches this
        // test as an exception. The next test takes the way through the button.
        fixture.Form->BtnPrintClick();
    } catch (const EAppError &error) {
        message = error.Message();
    }
    QVERIFY(message.contains(QStringLiteral("Practice 1.KVZ")));
    QVERIFY(message.contains(QStringLiteral("更新日")));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!canvas.Calls.isEmpty());
    QCOMPARE(canvas.Calls.constFirst().Kind, QStringLiteral("begin"));
    // Everything up to the update time was drawn; the job is closed by aborting it.
    QCOMPARE(canvas.Calls.constLast().Kind, QStringLiteral("abort"));
    // The call before "abort" is the caption of the update time, which shows how far the page got.
    QCOMPARE(canvas.Calls[canvas.Calls.size() - 2].Text, QStringLiteral("＜更新日＞ "));
    for (const TCall &call : canvas.Calls)
        QVERIFY(call.Kind != QLatin1String("end"));
}

void TestPrint::printButtonReportsTheErrorInTheGeneralErrorBox()
{
    TFixture fixture(SomeAnswers());
    fixture.PdfFile = fixture.Folder.FilePath(QStringLiteral("unused.pdf"));
    TRecordingCanvas canvas(600);
    const TCanvasOverride use(canvas);
    QVERIFY(QFile::remove(fixture.AnswerFile));

    FindComponent<QPushButton>(fixture.Form.get(), QStringLiteral("BtnPrint"))->click();
    // The print question and then the error box.
    QCOMPARE(fixture.Messages.Count(), 2);
    const TMessageRecorder::Entry &error = fixture.Messages.Last();
    QCOMPARE(error.Type, TMsgDlgType::mtError);
    QCOMPARE(error.Caption, ApplicationTitle());
    QVERIFY(error.Text.contains(QStringLiteral("Practice 1.KVZ")));
    QCOMPARE(canvas.Calls.constLast().Kind, QStringLiteral("abort"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestPrint::refusedDocumentRestoresTheCursor()
{
    TFixture fixture(SomeAnswers());
    fixture.PdfFile = fixture.Folder.FilePath(QStringLiteral("unused.pdf"));
    TRecordingCanvas canvas(600);
    canvas.RefuseBegin = true;
    const TCanvasOverride use(canvas);
    // The exception must pass through the handler to the caller, with the cursor already restored
    // on the way.
    QVERIFY_THROWS_EXCEPTION(EAppError, fixture.Form->BtnPrintClick());
    QCOMPARE(canvas.CursorWhileBegun, Qt::WaitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A document that never began is neither ended nor aborted.
    QVERIFY(canvas.Calls.isEmpty());
}

void TestPrint::printsIntoAPdfWithoutAPrinter()
{
    // A printer on the machine means no file is needed, and this test would then send a real print
    // job.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the PDF fallback is not used here.");
    TFixture fixture(SomeAnswers());
    QTemporaryDir output;
    fixture.PdfFile = output.filePath(QStringLiteral("result.pdf"));
    Printer().setPageSize(QPageSize(QPageSize::A4));
    // Holds as no printer exists and cleanup() has left the output file name empty.
    QVERIFY(NeedsPdfFile());

    Button(*fixture.Form, "BtnPrint")->click();

    QCOMPARE(fixture.SaveDialogs.size(), 1);
    const TSaveDialog &asked = fixture.SaveDialogs.constFirst();
    // The proposed name is the answer file's, with the extension changed, in the program folder.
    QCOMPARE(asked.FileName, ProgramFolder() + QStringLiteral("Practice 1.pdf"));
    QCOMPARE(asked.InitialDir, ProgramFolder());
    QCOMPARE(asked.Filter, QStringLiteral("PDF files (*.pdf)|*.pdf"));
    QCOMPARE(asked.DefaultExt, QStringLiteral("pdf"));

    const QByteArray pdf = ReadBytes(fixture.PdfFile);
    QVERIFY(pdf.startsWith("%PDF-"));
    // Counts page objects in the raw file. The lookahead leaves out "/Pages", the page tree, so
    // the result is the number of pages: one.
    QCOMPARE(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    // The printer goes back to asking for the next print-out.
    QVERIFY(Printer().outputFileName().isEmpty());
    QVERIFY(NeedsPdfFile());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not checked.");
    QSizeF page;
    const QList<TWord> words = PdfWords(fixture.PdfFile, &page);
    QVERIFY(std::abs(page.width() - MmToPoints(210)) < 1 && std::abs(page.height() - MmToPoints(297)) < 1);
    // Gives the first word with exactly this text. A heading that stands in both tables is
    // therefore looked up by its first occurrence, and a word with empty Text means nothing was
    // found.
    auto find = [&words](const QString &text) {
        for (const TWord &word : words)
            if (word.Text == text)
                return word;
        return TWord{};
    };
    // Each text where the layout puts it: x from the paper's edge (20 mm margin), its line
    // 20 mm below the top edge, within the glyphs' own spacing.
    struct TPlace {
        QString Text;
        int X;
        int Line;
    };
    const std::array<int, 5> &c = ResultColumns(false).C;
    // Line follows from the table layout: the Part table's caption at 12 puts its first rule at
    // 19, its headings at 22 and the Part 1 row at 19 + 9 + 3 = 31. In the same way Listening
    // stands at 102 + 7 + 9 + 3 = 121.
    const QList<TPlace> places{{QStringLiteral("【タイトル】"), 0, 0},       {QStringLiteral("【Part別】"), c[0], 12},
                               {QStringLiteral("問題数"), c[1] + 2, 22},     {QStringLiteral("Part"), c[0] + 2, 31},
                               {QStringLiteral("【Section別】"), c[0], 102}, {QStringLiteral("Listening"), c[0] + 2, 121},
                               {QStringLiteral("＜更新日＞"), c[0], 156},    {QStringLiteral("2023/04/05"), c[0] + 22, 156}};
    for (const TPlace &place : places) {
        const TWord word = find(place.Text);
        QVERIFY2(!word.Text.isEmpty(), qPrintable(place.Text));
        // Tolerances are in points, under a millimetre sideways, as glyphs do not fill their box
        // to the edge.
        QVERIFY2(std::abs(word.XMin - MmToPoints(20 + place.X)) < 2.5,
                 qPrintable(QStringLiteral("%1 at x %2 pt").arg(place.Text).arg(word.XMin)));
        QVERIFY2(word.YMin > MmToPoints(20 + place.Line) - 2 && word.YMin < MmToPoints(20 + place.Line) + 3,
                 qPrintable(QStringLiteral("%1 at y %2 pt").arg(place.Text).arg(word.YMin)));
    }
    QVERIFY(!find(QStringLiteral("06:07")).Text.isEmpty());
    QVERIFY(!find(QStringLiteral("100.0%")).Text.isEmpty());
}

void TestPrint::cancelledPdfPrintsNothing()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the PDF fallback is not used here.");
    // PdfFile stays empty, so the save dialog is cancelled.
    TFixture fixture(SomeAnswers());
    Button(*fixture.Form, "BtnPrint")->click();
    QCOMPARE(fixture.SaveDialogs.size(), 1);
    // The dialog's proposed file must not have been made either.
    QVERIFY(!QFile::exists(fixture.SaveDialogs.constFirst().FileName));
    QVERIFY(Printer().outputFileName().isEmpty());
}

void TestPrint::fileChosenInPrinterSetupNeedsNoQuestion()
{
    TFixture fixture(SomeAnswers());
    QTemporaryDir output;
    const QString chosen = output.filePath(QStringLiteral("chosen.pdf"));
    // Plays the user's part in the printer setup: picks a file and B5 paper and confirms. It
    // captures a local by reference and is taken out right after the click.
    SetPrinterSetupHandler([&chosen](QPrinter &printer) {
        printer.setOutputFileName(chosen);
        printer.setPageSize(QPageSize(QPageSize::JisB5));
        return true;
    });
    Button(*fixture.Form, "BtnPrnSet")->click();
    SetPrinterSetupHandler(nullptr);
    // With an output file already set there is nothing left to ask.
    QVERIFY(!NeedsPdfFile());

    Button(*fixture.Form, "BtnPrint")->click();
    QVERIFY(fixture.SaveDialogs.isEmpty());
    const QByteArray pdf = ReadBytes(chosen);
    QVERIFY(pdf.startsWith("%PDF-"));
    // The choice stays for the next print-out.
    QCOMPARE(Printer().outputFileName(), chosen);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not checked.");
    QSizeF page;
    const QList<TWord> words = PdfWords(chosen, &page);
    QVERIFY(std::abs(page.width() - MmToPoints(182)) < 1 && std::abs(page.height() - MmToPoints(257)) < 1);
    // B5's table: the date 20 mm left of the table's right edge, the section caption on its left edge.
    const std::array<int, 5> &c = ResultColumns(true).C;
    bool dateFound = false;
    bool captionFound = false;
    for (const TWord &word : words) {
        if (word.Text == QStringLiteral("【Section別】"))
            captionFound = std::abs(word.XMin - MmToPoints(20 + c[0])) < 2.5;
        // 20 mm margin + 120 mm right edge - 20 mm puts the date 120 mm from the paper's edge.
        if (word.Text == QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")))
            dateFound = std::abs(word.XMin - MmToPoints(20 + c[4] - 20)) < 2.5;
    }
    QVERIFY(captionFound);
    QVERIFY(dateFound);
}

void TestPrint::pdfOnAFullDisk_data()
{
    QTest::addColumn<bool>("oldPdf");
    QTest::newRow("new file") << false;
    QTest::newRow("over an old PDF") << true;
}

// A PDF the disk has no room for is reported; there is no half PDF, an old one is kept as it was,
// and no temporary file is left.
void TestPrint::pdfOnAFullDisk()
{
    QFETCH(bool, oldPdf);
    QTemporaryDir disk;
    // Declared after the directory it is mounted on, so that it is gone before the directory is
    // removed. Where mounting is not possible the test is skipped with the reason given.
    const TSmallFileSystem small(disk.path());
    if (!small.Unmounted().isEmpty())
        QSKIP(qPrintable(small.Unmounted()));
    const QString pdf = disk.filePath(QStringLiteral("result.pdf"));
    // Written before the disk is filled, since there would be no room for it later.
    const QByteArray old = "%PDF-1.4 an old print-out %%EOF";
    if (oldPdf)
        WriteBytes(pdf, old);
    QVERIFY(FillFileSystem(disk.filePath(QStringLiteral("filler.bin"))));
    // Taken after the filling, so it contains the filler and the old PDF. Hidden entries are
    // listed too, so that a temporary file left under a dotted name would show up.
    const QStringList before = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    TFixture fixture(SomeAnswers());
    Printer().setOutputFileName(pdf);
    // Resets the name on an early return from a failed check as well, and before the small file
    // system goes away, as locals are destroyed in reverse order.
    const auto reset = qScopeGuard([] { Printer().setOutputFileName(QString()); });
    Button(*fixture.Form, "BtnPrint")->click();
    // The print question and the error.
    QCOMPARE(fixture.Messages.Count(), 2);
    QCOMPARE(fixture.Messages.LastText(), pdf + QStringLiteral(" に書き込めません"));
    QCOMPARE(fixture.Messages.Last().Type, TMsgDlgType::mtError);
    // The same names as before: nothing added and nothing removed.
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    if (oldPdf)
        QCOMPARE(ReadBytes(pdf), old);
    // The choice of file stays for the next print-out.
    QCOMPARE(Printer().outputFileName(), pdf);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestPrint::printsTheTimes_data()
{
    QTest::addColumn<bool>("b5");
    QTest::newRow("A4") << false;
    QTest::newRow("B5") << true;
}

// A file with times prints its two lines of times under the tables, a size smaller, so that
// they stay on the paper, B5 too; the rest of the page follows them.
void TestPrint::printsTheTimes()
{
    QFETCH(bool, b5);
    // Times are in seconds: 83 is 01:23 and 4500 is 75:00. Together they are 4583 s, or 76:23,
    // which is 01:23 over the 75:00 allowed for Reading. Parts without a time show dashes, and so
    // does Listening, where none is given.
    TFixture fixture(SomeAnswers() + QStringList{QStringLiteral("Time5=83"), QStringLiteral("Time7=4500")});
    fixture.PdfFile = fixture.Folder.FilePath(QStringLiteral("times.pdf"));
    Printer().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
    {
        // The block ends the override, so that the second print-out below goes to the printer's
        // own canvas and into the PDF.
        TRecordingCanvas canvas(300);
        const TCanvasOverride use(canvas);
        Button(*fixture.Form, "BtnPrint")->click();
        QCOMPARE(fixture.Messages.Count(), 1);

        QStringList texts;
        int listening = -1;
        for (const TCall &call : canvas.Calls) {
            if (call.Text.startsWith(QStringLiteral("【時間】 Part 1")))
                listening = int(texts.size());
            texts << call.Text;
        }
        QVERIFY(listening > 0);
        QCOMPARE(texts[listening],
                 QStringLiteral("【時間】 Part 1 --:--　Part 2 --:--　Part 3 --:--　Part 4 --:--　Listening --:--"));
        QCOMPARE(texts[listening + 1],
                 QStringLiteral("【時間】 Part 5 01:23　Part 6 --:--　Part 7 75:00　Reading 76:23（75:00 のうち、01:23 超過）"));
        QCOMPARE(texts[listening + 2], QStringLiteral("＜更新日＞ "));
        // The times are smaller than the update line that follows, which shows that the font size
        // is set back after them.
        QVERIFY(canvas.Calls[listening + 1].FontHeight < canvas.Calls[listening + 2].FontHeight);
        QCOMPARE(canvas.Calls.constLast().Kind, QStringLiteral("end"));
    }

    // And into a PDF, as a learner without a printer gets it: the times are in its text, on the page.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return;
    Button(*fixture.Form, "BtnPrint")->click();
    QSizeF page;
    const QList<TWord> words = PdfWords(fixture.PdfFile, &page);
    QStringList texts;
    for (const TWord &word : words) {
        texts << word.Text;
        // The lines of times are long; a word starting left of the paper or ending right of it
        // would be cut off.
        QVERIFY2(word.XMin >= 0 && word.XMax <= page.width(),
                 qPrintable(QStringLiteral("%1 %2-%3 of %4").arg(word.Text).arg(word.XMin).arg(word.XMax).arg(page.width())));
    }
    const QString text = texts.join(QLatin1Char(' '));
    QVERIFY2(text.contains(QStringLiteral("01:23")) && text.contains(QStringLiteral("76:23")), qPrintable(text));
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
