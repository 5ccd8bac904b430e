/*
 * Drives the answer sheet's window through clicks, keys and closing, and compares what it shows,
 * what its answer file holds and which message boxes it raised. A test that opens a sheet first
 * creates the message recorder, which notes the boxes and supplies their answers, then a fixture
 * over a prepared answer file, and then opens a page for answering (true) or scoring (false).
 * Colours, marks and the sheet's Scoring tell the state on screen; the fixture's bytes tell what
 * was saved. Edits stay in the sheet until it leaves the page or the user accepts a question, so
 * the order of clicking, leaving and reading matters.
 */
#include "ModalDriver.h"
#include "platform/widgets/FormScaling.h"
#include "SheetFixture.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
// Switches off a comparison of position, width or font size in a layout row. The tag column has no
// such escape: the -1 of BtnPrev is a real expected value.
constexpr int Skip = -1;

// How a test leaves the page shown.
void Leave(TFrmInput &sheet, const QString &action)
{
    // The close box goes through the native window, as the title bar would, and not through a
    // button; the window handle exists once the sheet has been shown. An unknown action ends the
    // run with qFatal, so a misspelt data row cannot pass as a test in which nothing happened.
    if (action == QLatin1String("next"))
        Click(Button(sheet, "BtnNext"));
    else if (action == QLatin1String("prev"))
        Click(Button(sheet, "BtnPrev"));
    else if (action == QLatin1String("end"))
        Click(Button(sheet, "BtnClose"));
    else if (action == QLatin1String("closeBox"))
        sheet.windowHandle()->close();
    else
        qFatal("unknown action");
}
// Everything the question grid and the result panel show, control by control.
QStringList ShownState(TFrmInput &sheet)
{
    // One text per control in a fixed order: two states are equal only when the controls match one
    // by one, and a failed comparison of the lists points to the first entry that differs.
    QStringList state;
    // A hidden control shows nothing, whatever it holds.
    const auto describe = [&sheet](QWidget *control) {
        // isVisibleTo asks whether the control would show if the sheet did, so the result reflects
        // the page's layout and not whether the window itself is on screen.
        if (!control->isVisibleTo(&sheet))
            return control->objectName() + QStringLiteral(" hidden");
        // For a control that is no label the cast gives null and the text stays empty. The two
        // buttons are therefore compared by colour and geometry, not by caption or enabled state.
        const auto *label = qobject_cast<QLabel *>(control);
        return QStringLiteral("%1 %2 %3 %4,%5 %6x%7")
            .arg(control->objectName(), BackgroundColor(control).name(), label ? label->text() : QString())
            .arg(control->x())
            .arg(control->y())
            .arg(control->width())
            .arg(control->height());
    };
    for (int panel = 1; panel <= SheetPanels; ++panel)
        state << describe(Control(sheet, PanelName(panel)));
    for (int q = 1; q <= SheetPositions; ++q) {
        // All 40 positions are described, also those the page does not use, so a cell, number or
        // mark left over from a longer page shows up as a difference.
        for (int c = 1; c <= SheetMaxChoices; ++c)
            state << describe(Cell(sheet, q, c));
        state << describe(NumberLabel(sheet, q)) << describe(MarkLabel(sheet, q));
    }
    for (const char *name : {"LblPart", "PnlResult", "LblCValue", "LblWValue", "LblPValue", "BtnPrev", "BtnNext"})
        state << describe(Control(sheet, QLatin1String(name)));
    return state;
}
} // namespace

class TestSheet : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void windowAtOpening_data();
    void windowAtOpening();
    void adaptsToScreenDpi();
    void pageShapes_data();
    void pageShapes();
    void fourthCellOffset_data();
    void fourthCellOffset();
    void loadsStoredStringsTolerantly_data();
    void loadsStoredStringsTolerantly();
    void pageChangeShowsWhatOpeningShows_data();
    void pageChangeShowsWhatOpeningShows();
    void partColours();
    void responsesChangeButAreNeverWithdrawn();
    void checkMarksToggleOnlyWhenAnswering();
    void offerNextPart_data();
    void offerNextPart();
    void unchangedPageWritesNothing_data();
    void unchangedPageWritesNothing();
    void changedPageWritesItsStrings_data();
    void changedPageWritesItsStrings();
    void closeSavesExactlyOnce_data();
    void closeSavesExactlyOnce();
    void closeAfterDeletionSavesToANewFile();
    void escapeDoesNotClose();
    void clearEmptiesBothHalvesOfPart7_data();
    void clearEmptiesBothHalvesOfPart7();
    void clearDeclinedChangesNothing();
    void functionKeysNeedTheWindowFocus();
    void windowTakesFocusFromDisabledNext();
    void opensFromMainWindow_data();
    void opensFromMainWindow();
};

void TestSheet::layout_data()
{
    // A row describes one control, which the test looks up by name on a sheet opened for that row.
    // Some values mean "not compared": an invalid colour, alignment 0, the text "*" and Skip. The
    // tag is compared in all rows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // Skip for a coordinate that follows the text
    QTest::addColumn<int>("fontPx");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");

    const int centre = Qt::AlignCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const QColor none;
    const QString anyText = QStringLiteral("*");
    // The name serves twice, as the row's title and as the object name to look up, so a failure
    // names its control.
    auto row = [](const char *name, QRect geometry, int px, const char *style, QColor bg, QColor fg, int align, int tag,
                  QString text) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << px << QString::fromLatin1(style) << bg << fg << align
                            << tag << text;
    };
    // Scoring mode on page 5: every panel and the result panel shown.
    row("LblPart", {10, 6, 147, 27}, 21, "italic", clTeal, clWhite, centre, 1, QStringLiteral("Part5"));
    row("LblFName", {365, 6, 420, 26}, 15, "", clWhite, clBlack, left, 0, QStringLiteral("【タイトル】 Practice 1"));
    row("PnlPart1", {10, 37, 192, 480}, Skip, "", clMoneyGreen, none, 0, 0, QString());
    row("PnlPart2", {204, 37, 192, 480}, Skip, "", clMoneyGreen, none, 0, 0, QString());
    row("PnlPart3", {398, 37, 192, 480}, Skip, "", clMoneyGreen, none, 0, 0, QString());
    row("PnlPart4", {593, 37, 192, 480}, Skip, "", clMoneyGreen, none, 0, 0, QString());
    // Geometry is relative to the parent widget: the "№" captions count from the corner of their
    // own panel, which is why four of them share x = 4. The same holds for the cells, numbers and
    // marks below.
    row("LblNoCap1", {4, 6, 24, 20}, 15, "", clMoneyGreen, clBlack, centre, 1, QStringLiteral("№"));
    row("LblNoCap2", {4, 5, 24, 21}, 15, "", clMoneyGreen, clBlack, centre, 1, QStringLiteral("№"));
    row("LblNoCap3", {4, 5, 24, 21}, 15, "", clMoneyGreen, clBlack, centre, 1, QStringLiteral("№"));
    row("LblNoCap4", {4, 4, 24, 21}, 15, "", clMoneyGreen, clBlack, centre, 1, QStringLiteral("№"));
    row("PnlResult", {10, 524, 268, 22}, Skip, "", clBtnFace, none, 0, 0, QString());
    row("LblCorrect", {4, 2, 43, 16}, 12, "", clMaroon, clWhite, centre, 0, QStringLiteral("正　解"));
    row("LblCValue", {53, 2, Skip, 16}, 16, "", none, clBlack, left, 0, QStringLiteral("0"));
    row("LblWrong", {85, 2, 43, 16}, 12, "", clMaroon, clWhite, centre, 0, QStringLiteral("不正解"));
    row("LblWValue", {134, 2, Skip, 16}, 16, "", none, clBlack, left, 0, QStringLiteral("0"));
    row("LblCorrectPer", {168, 2, 43, 16}, 12, "", clMaroon, clWhite, centre, 0, QStringLiteral("正解率"));
    // Nothing is graded in the empty file. The two counts then read 0, while the rate has no text
    // at all; its width follows the text and so has to be 0.
    row("LblPValue", {217, 2, Skip, 16}, 16, "", none, clBlack, left, 0, QString());
    row("BtnClose", {426, 522, 88, 32}, 12, "", none, none, 0, 0, QStringLiteral("End"));
    row("BtnClear", {517, 522, 88, 32}, 12, "", none, none, 0, 0, QStringLiteral("Clear"));
    row("BtnPrev", {607, 522, 88, 32}, 12, "", none, none, 0, -1, QStringLiteral("Previous"));
    row("BtnNext", {698, 522, 88, 32}, 12, "", none, none, 0, 1, QStringLiteral("Next"));
    // The question grid: first and last rows, each panel's own offsets, the irregular rows 8 to 10.
    row("Lbl011", {31, 27, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 1, QStringLiteral("A"));
    row("Lbl012", {65, 27, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 2, QStringLiteral("B"));
    row("Lbl013", {99, 27, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 3, QStringLiteral("C"));
    row("Lbl014", {133, 27, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 4, QStringLiteral("D"));
    // A cell's name is its two-digit question followed by its choice: Lbl101 is question 10,
    // choice 1, and Lbl111 opens the second panel. Cells step by 44 pixels, so the tenth row of
    // panel 1 lies at 27 + 9 * 44 = 423.
    row("Lbl101", {31, 423, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 1, QStringLiteral("A"));
    row("Lbl111", {31, 26, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 1, QStringLiteral("A"));
    row("Lbl404", {133, 422, 30, 40}, 13, "bold", clWhite, clWindowText, centre, 4, QStringLiteral("D"));
    row("LblNo01", {Skip, 40, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("101"));
    // Numbers keep the step of 44 up to here, 40 + 7 * 44 = 348. Rows 9 and 10 then sit at 391 and
    // 434 instead of 392 and 436, so their places cannot be computed from the first row.
    row("LblNo08", {Skip, 348, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("108"));
    row("LblNo09", {Skip, 391, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("109"));
    row("LblNo10", {Skip, 434, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("110"));
    row("LblNo11", {Skip, 39, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("111"));
    row("LblNo29", {Skip, 390, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("129"));
    row("LblNo30", {Skip, 434, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("130"));
    row("LblNo31", {Skip, 38, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("131"));
    row("LblNo39", {Skip, 390, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("139"));
    row("LblNo40", {Skip, 433, Skip, 15}, 15, "", clMoneyGreen, clBlack, right, 0, QStringLiteral("140"));
    row("LblC01", {170, 38, 16, 20}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC07", {170, 302, 16, 20}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC08", {170, 345, 16, 21}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC10", {170, 431, 16, 21}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC11", {170, 37, 16, 21}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC30", {170, 430, 16, 21}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC36", {170, 256, 16, 21}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC39", {170, 386, 16, 21}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
    row("LblC40", {170, 430, 16, 20}, 16, "", clMoneyGreen, clRed, centre, 0, anyText);
}

void TestSheet::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, fontPx);
    QFETCH(QString, style);
    QFETCH(QColor, background);
    QFETCH(QColor, foreground);
    QFETCH(int, alignment);
    QFETCH(int, tag);
    QFETCH(QString, text);

    TMessageRecorder messages;
    // This opening brings out all the controls in the table: page 5 fills the 40 positions,
    // scoring mode shows the result panel, and a screen 1280 wide leaves the fourth cell at x =
    // 133, which on a screen of 1024 would be 132.
    TSheetFixture fixture(AnswerFileWith({}), 1280);
    TFrmInput &sheet = fixture.Open(5, false);
    QWidget *control = Control(sheet, name);
    auto *label = qobject_cast<QLabel *>(control);

    const QRect actual = control->geometry();
    if (geometry.x() != Skip)
        QCOMPARE(actual.x(), geometry.x());
    QCOMPARE(actual.y(), geometry.y());
    QCOMPARE(actual.height(), geometry.height());
    if (geometry.width() != Skip)
        QCOMPARE(actual.width(), geometry.width());
    else
        QCOMPARE(actual.width(), control->fontMetrics().horizontalAdvance(label->text()));
    if (fontPx != Skip)
        QCOMPARE(control->font().pixelSize(), fontPx);
    // QFont::family() returns the family that was asked for, so this holds on a machine without
    // that font. The widths that depend on the text are measured, not written as numbers, for the
    // same reason.
    QCOMPARE(control->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(control->font().bold(), style == QLatin1String("bold"));
    QCOMPARE(control->font().italic(), style == QLatin1String("italic"));
    if (background.isValid())
        QCOMPARE(BackgroundColor(control), background);
    if (foreground.isValid())
        QCOMPARE(TextColor(control), foreground);
    // Buttons have alignment 0 in the table, which keeps the null label pointer of a button from
    // being used here.
    if (alignment != 0)
        QCOMPARE(int(label->alignment()), alignment);
    QCOMPARE(Tag(control), tag);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // A push button in a QDialog is auto-default unless told otherwise, and Enter would then
        // press it.
        QVERIFY(!button->autoDefault());
    } else if (text != QLatin1String("*")) {
        QCOMPARE(label->text(), text);
    }
    if (name.startsWith(QLatin1String("Pnl"))) {
        // The panels are labels too, so the same pointer gives their frame.
        QCOMPARE(label->frameShape(), QFrame::Panel);
        QCOMPARE(label->frameShadow(), QFrame::Raised);
    }
}

void TestSheet::windowAtOpening_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("answering") << true << QStringLiteral("回答画面");
    QTest::newRow("scoring") << false << QStringLiteral("採点画面");
}

void TestSheet::windowAtOpening()
{
    QFETCH(bool, answerMode);
    QFETCH(QString, caption);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}));
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, answerMode);

    QCOMPARE(sheet.windowTitle(), caption);
    QCOMPARE(sheet.size(), QSize(1000, 730));
    QCOMPARE(BackgroundColor(&sheet), clGray);
    QCOMPARE(sheet.font().pixelSize(), 12);
    QCOMPARE(Control(sheet, QStringLiteral("PnlResult"))->isVisible(), !answerMode);
    // Centred on the screen (within the frame's margins, unknown before the window is shown).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The allowed distance is half of what the frame adds to the window, plus one pixel for
    // rounding: with a frame 16 pixels wider than the sheet the centres may differ by 8 + 1 = 9.
    const QRect frame = sheet.frameGeometry();
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= (frame.width() - sheet.width()) / 2 + 1);
    QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= (frame.height() - sheet.height()) / 2 + 1);
    QCOMPARE(messages.Count(), 0);

    // "End" holds the focus; Tab runs through the four buttons; no label can take the focus.
    QCOMPARE(sheet.focusWidget(), Button(sheet, "BtnClose"));
    // The focus chain is a ring. The walk starts behind "End" and stops when it comes round to it,
    // so "End" is the last name collected. Widgets that do not accept Tab are passed over, and the
    // expected list shows that the player's button has to be among them.
    QStringList chain;
    QWidget *w = Button(sheet, "BtnClose");
    do {
        w = w->nextInFocusChain();
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
    } while (w != Button(sheet, "BtnClose"));
    QCOMPARE(chain, QStringList({QStringLiteral("BtnClear"), QStringLiteral("BtnPrev"), QStringLiteral("BtnNext"),
                                 QStringLiteral("BtnClose")}));
    const auto labels = sheet.findChildren<QLabel *>();
    for (const QLabel *label : labels)
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // Answering adds the clock. Below the buttons, the player offers to attach a recording.
    const QWidget *player = Control(sheet, QStringLiteral("PnlPlayer"));
    QVERIFY(Control(sheet, QStringLiteral("BtnPlayerAttachNew"))->isVisible());
    const auto sheetLabels =
        std::count_if(labels.begin(), labels.end(), [player](const QLabel *label) { return !player->isAncestorOf(label); });
    // The terms are 4 panels, 4 "№" captions, the result panel, its 6 labels, the page caption and
    // the title, and for each of 40 positions 4 cells, a number and a mark: 257, with the clock
    // 258. Hidden labels count too, so the result panel is included when answering. Labels inside
    // the player were left out above.
    QCOMPARE(sheetLabels, 4 + 4 + 1 + 6 + 2 + 40 * 6 + (answerMode ? 1 : 0));
}

void TestSheet::adaptsToScreenDpi()
{
    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}), 1024, 120);
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, true);

    // At 120 pixels per inch the controls grow by 120 / 96 = 1.25, but the window keeps the size
    // it has at 96. The "End" button goes from (426, 522, 88, 32) to (533, 653, 110, 40), with
    // halves such as 532.5 rounded up; a font of 21 pixels gives 26.25 and becomes 26.
    QCOMPARE(sheet.size(), QSize(1000, 730));
    QCOMPARE(Button(sheet, "BtnClose")->geometry(), QRect(533, 653, 110, 40));
    QCOMPARE(Control(sheet, QStringLiteral("LblPart"))->font().pixelSize(), 26);
    QCOMPARE(Cell(sheet, 1, 1)->geometry(), QRect(39, 34, 38, 50));
    QCOMPARE(Cell(sheet, 1, 1)->font().pixelSize(), 16);
    // Not a small-fonts screen: the fourth cell keeps its (scaled) place.
    QCOMPARE(Cell(sheet, 1, 4)->x(), MulDiv(133, 120, 96));
    const QLabel *number = NumberLabel(sheet, 1);
    // The right edge is scaled, 28 to 35. The label's width depends on the text, so x alone has no
    // fixed value to compare.
    QCOMPARE(number->x() + number->width(), MulDiv(28, 120, 96));
}

void TestSheet::pageShapes_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("firstNumber");
    // Questions in each of the four panels, which together make up the page. Numbers run on
    // through the test: page 5 starts at 1 + 10 + 30 + 30 + 30 = 101, and page 8 at 153 + 28 =
    // 181.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("choices");
    QTest::newRow("1") << 1 << QStringLiteral("Part1") << 1 << QList<int>{10, 0, 0, 0} << 4;
    QTest::newRow("2") << 2 << QStringLiteral("Part2") << 11 << QList<int>{10, 10, 10, 0} << 3;
    QTest::newRow("3") << 3 << QStringLiteral("Part3") << 41 << QList<int>{10, 10, 10, 0} << 4;
    QTest::newRow("4") << 4 << QStringLiteral("Part4") << 71 << QList<int>{10, 10, 10, 0} << 4;
    QTest::newRow("5") << 5 << QStringLiteral("Part5") << 101 << QList<int>{10, 10, 10, 10} << 4;
    QTest::newRow("6") << 6 << QStringLiteral("Part6") << 141 << QList<int>{10, 2, 0, 0} << 4;
    QTest::newRow("7") << 7 << QStringLiteral("Part7 (1/2)") << 153 << QList<int>{10, 10, 8, 0} << 4;
    QTest::newRow("8") << 8 << QStringLiteral("Part7 (2/2)") << 181 << QList<int>{10, 10, 0, 0} << 4;
}

void TestSheet::pageShapes()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(int, firstNumber);
    QFETCH(QList<int>, rows);
    QFETCH(int, choices);

    // Page 5 fills every row with responses and flags first: the page under test must be
    // rebuilt from its own (empty) strings, never carry anything over.
    TMessageRecorder messages;
    TSheetFixture fixture(
        AnswerFileWith({QStringLiteral("Answer5=") + Repeat('4', 40), QStringLiteral("Check5=") + Repeat('1', 40)}), 1280);
    TFrmInput &sheet = fixture.Open(5, true);
    // Confirms the starting state. Choice 4 is used because page 2 has no such choice: a colour
    // left behind there would sit in a cell that must be hidden.
    QCOMPARE(ChoicesColoured(sheet, 40, clAqua), Repeat('4', 40));
    sheet.ShowPart(static_cast<TPartPage>(page));

    // Page 5 is also a row of this table, and showing it again must bring back its stored
    // responses and flags. The other pages have no stored strings, so for them reloaded is true
    // and the cells, marks and completeness have to be those of an empty page.
    const bool reloaded = page != 5;
    QCOMPARE(LabelText(sheet, "LblPart"), caption);
    QCOMPARE(BackgroundColor(Control(sheet, QStringLiteral("LblPart"))), PartColor(static_cast<TPartPage>(page)));
    QCOMPARE(Button(sheet, "BtnPrev")->isEnabled(), page != 1);
    QCOMPARE(Button(sheet, "BtnNext")->isEnabled(), page != 8);
    QCOMPARE(int(sheet.Scoring().ChoiceCount()), choices);
    QCOMPARE(int(sheet.Scoring().QuestionCount()), rows[0] + rows[1] + rows[2] + rows[3]);
    QCOMPARE(sheet.Modified(), false);
    QCOMPARE(sheet.IncompleteAtLoad(), reloaded);

    // Runs on from panel to panel and advances only for rows shown; the last line of the test uses
    // it to confirm that the panels together showed as many numbers as the page has questions.
    int number = firstNumber;
    for (int panel = 1; panel <= SheetPanels; ++panel) {
        const int rowCount = rows[panel - 1];
        QCOMPARE(Control(sheet, PanelName(panel))->isVisible(), rowCount > 0);
        if (rowCount == 0)
            continue;
        for (int r = 1; r <= SheetRowsPerPanel; ++r) {
            // Positions count through the grid, not through the page shown: with ten rows to a
            // panel, row 8 of panel 3 is position 28, the last question of page 7. Rows 9 and 10
            // of that panel must then be empty.
            const int q = SheetRowsPerPanel * (panel - 1) + r;
            const bool shown = r <= rowCount;
            const QLabel *numberLabel = NumberLabel(sheet, q);
            // The number is padded to three places, so question 1 reads as two blanks and "1". The
            // blanks count in the width compared below, and a row without a question must have
            // shrunk to width 0.
            const QString expected = shown ? QStringLiteral("%1").arg(number++, 3) : QString();
            QCOMPARE(numberLabel->text(), expected);
            QCOMPARE(numberLabel->width(), shown ? numberLabel->fontMetrics().horizontalAdvance(expected) : 0);
            // Numbers are aligned by their right edge, which lies at 28 inside the panel; position
            // 30 ends one pixel earlier.
            if (shown)
                QCOMPARE(numberLabel->x() + numberLabel->width(), q == 30 ? 27 : 28);
            for (int c = 1; c <= SheetMaxChoices; ++c) {
                QCOMPARE(Cell(sheet, q, c)->isVisible(), shown && c <= choices);
                if (shown && c <= choices)
                    QCOMPARE(BackgroundColor(Cell(sheet, q, c)), reloaded || c != 4 ? clWhite : clAqua);
            }
            QCOMPARE(MarkLabel(sheet, q)->text(), shown && !reloaded ? QStringLiteral("？") : QString());
        }
    }
    QCOMPARE(number, firstNumber + sheet.Scoring().QuestionCount());
}

void TestSheet::fourthCellOffset_data()
{
    // The fourth cell moves one pixel left, to 132, at 96 pixels per inch on the screens 800 and
    // 1024 wide. At 1280 it stays at 133, and at 120 pixels per inch it is only scaled, 133 * 1.25
    // = 166.25, so 166.
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("left");
    QTest::newRow("small fonts, 1024 wide") << 1024 << 96 << 132;
    QTest::newRow("small fonts, 800 wide") << 800 << 96 << 132;
    QTest::newRow("small fonts, 1280 wide") << 1280 << 96 << 133;
    QTest::newRow("large fonts, 1024 wide") << 1024 << 120 << MulDiv(133, 120, 96);
}

void TestSheet::fourthCellOffset()
{
    QFETCH(int, screenWidth);
    QFETCH(int, pixelsPerInch);
    QFETCH(int, left);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}), screenWidth, pixelsPerInch);
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, true);
    // A failing QCOMPARE returns from the lambda only: the test is marked as failed, but the
    // clicks that follow are still made.
    const auto checkPage = [&] {
        for (int q = 1; q <= sheet.Scoring().QuestionCount(); ++q) {
            QCOMPARE(Cell(sheet, q, 4)->isVisible(), sheet.Scoring().ChoiceCount() == 4);
            if (sheet.Scoring().ChoiceCount() == 4)
                QCOMPARE(Cell(sheet, q, 4)->x(), left);
        }
    };
    // Goes from page 1 to page 8 and back three times. The shift has to be a fixed place and not a
    // step applied whenever a page is shown, or the second visit would find 131. Page 2 is passed
    // on each way, where the fourth cell is hidden and must come back at the same place.
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 7; ++step) {
            checkPage();
            Click(Button(sheet, "BtnNext"));
        }
        for (int step = 0; step < 7; ++step) {
            checkPage();
            Click(Button(sheet, "BtnPrev"));
        }
    }
    checkPage();
    QCOMPARE(int(fixture.Page()), 1);
}

void TestSheet::loadsStoredStringsTolerantly_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("values");
    // The length of this string also sets how many questions the test compares, so keys and marks
    // in a row must have the same length.
    QTest::addColumn<QString>("responses"); // aqua choice per question, from question 1
    QTest::addColumn<QString>("keys");      // fuchsia choice per question
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("answered");

    QTest::newRow("answering, new file") << true << 1 << QStringList() << Repeat('0', 10) << Repeat('0', 10) << Repeat(' ', 10)
                                         << 0;
    QTest::newRow("answering, beyond the choices and the page")
        << true << 2
        << QStringList{QStringLiteral("Answer2=1234x0") + Repeat('2', 24) + Repeat('3', 10),
                       QStringLiteral("Check2=1021") + Repeat('0', 26) + Repeat('1', 10)}
        << QStringLiteral("123000") + Repeat('2', 24) << Repeat('0', 30) << QStringLiteral("?  ?") + Repeat(' ', 26) << 27;
    QTest::newRow("answering, longer than the page") << true << 1 << QStringList{QStringLiteral("Answer1=1111111111222")}
                                                     << Repeat('1', 10) << Repeat('0', 10) << Repeat(' ', 10) << 10;
    QTest::newRow("scoring, new file") << false << 1 << QStringList() << Repeat('0', 10) << Repeat('0', 10) << Repeat(' ', 10)
                                       << 0;
    QTest::newRow("scoring, keys naming no choice")
        << false << 2 << QStringList{QStringLiteral("Answer2=1230"), QStringLiteral("Correct2=1x41")} << QStringLiteral("0230")
        << QStringLiteral("1001") << QStringLiteral("o   ") << 3;
    QTest::newRow("scoring, responses naming no choice")
        << false << 2 << QStringList{QStringLiteral("Answer2=4#"), QStringLiteral("Correct2=12")} << QStringLiteral("00")
        << QStringLiteral("12") << QStringLiteral("  ") << 0;
    // Question 1 has response and key 1 and shows its grade in place of the flag. Questions 2 and
    // 3 have no key and keep their flags. The fourth check is '2', which is not a flag, so that
    // mark stays empty.
    QTest::newRow("scoring, flags replaced by grades")
        << false << 1 << QStringList{QStringLiteral("Answer1=120"), QStringLiteral("Check1=1112"), QStringLiteral("Correct1=1")}
        << QStringLiteral("0200") << QStringLiteral("1000") << QStringLiteral("o?? ") << 2;
}

void TestSheet::loadsStoredStringsTolerantly()
{
    QFETCH(bool, answerMode);
    QFETCH(int, page);
    QFETCH(QStringList, values);
    QFETCH(QString, responses);
    QFETCH(QString, keys);
    QFETCH(QString, marks);
    QFETCH(int, answered);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith(values));
    TFrmInput &sheet = fixture.Open(static_cast<TPartPage>(page), answerMode);
    const int n = int(responses.size());
    QCOMPARE(ChoicesColoured(sheet, n, clAqua), responses);
    QCOMPARE(ChoicesColoured(sheet, n, clFuchsia), keys);
    QCOMPARE(Marks(sheet, n), marks);
    // Takes the marks behind the page's last question: positions the page does not use must carry
    // none.
    QCOMPARE(Marks(sheet, SheetPositions).mid(sheet.Scoring().QuestionCount()).trimmed(), QString());
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), answered);
    QCOMPARE(sheet.IncompleteAtLoad(), answered < sheet.Scoring().QuestionCount());
    QCOMPARE(sheet.Modified(), false);
    if (!answerMode) {
        // A stored "120" is shorter than the page, yet the sheet's string must cover all its
        // questions.
        QVERIFY(sheet.Scoring().AnswerString().size() >= sheet.Scoring().QuestionCount());
        // The panel's counts must agree with the marks drawn. That holds as the scoring rows use
        // pages 1 and 2; in the last part the other half would be counted as well.
        QCOMPARE(LabelText(sheet, "LblCValue"), QString::number(int(marks.count(QLatin1Char('o')))));
        QCOMPARE(LabelText(sheet, "LblWValue"), QString::number(int(marks.count(QLatin1Char('x')))));
    }
    QCOMPARE(messages.Count(), 0);
}

void TestSheet::pageChangeShowsWhatOpeningShows_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("action");

    // Neighbours that differ in question count, choice count and panels shown.
    const struct {
        int From;
        const char *Action;
    } steps[] = {{1, "next"}, {2, "prev"}, {2, "next"}, {3, "prev"}, {4, "next"},
                 {5, "prev"}, {5, "next"}, {6, "prev"}, {7, "next"}, {8, "prev"}};
    // Ten steps in two modes give 20 rows. Each step starts from a freshly opened sheet, so a
    // failure belongs to that one page change.
    for (const bool answerMode : {true, false}) {
        for (const auto &step : steps) {
            QTest::addRow("%s, page %d %s", answerMode ? "answering" : "scoring", step.From, step.Action)
                << answerMode << step.From << QString::fromLatin1(step.Action);
        }
    }
}

// The caption's colour is the page's alone: both halves of the last reading part share one.
void TestSheet::partColours()
{
    QCOMPARE(PartColor(8), PartColor(7));
    QCOMPARE(PartColor(1), QColor(0, 128, 0));
    QCOMPARE(PartColor(6), QColor(0, 0, 255));
}

void TestSheet::pageChangeShowsWhatOpeningShows()
{
    QFETCH(bool, answerMode);
    QFETCH(int, from);
    QFETCH(QString, action);

    // Every page holds responses, flags and keys, with gaps and characters naming no choice,
    // so that whatever a page leaves in the grid differs from what the next one shows.
    QStringList values;
    for (int page = FirstPage; page <= LastPage; ++page) {
        const int n = TTestFormat::Classic().QuestionCount(page);
        QString answers, keys, checks;
        for (int q = 0; q < n; ++q) {
            // The page number shifts the start of each pattern, and keys advance by three where
            // answers advance by one, so equal, different and missing pairs all occur. On page 1
            // the answers begin 234 and the keys 3x2, and the first flag falls on question 4.
            answers += QLatin1Char("12340x4321"[(q + page) % 10]);
            keys += QLatin1Char("4321x01234"[(q * 3 + page) % 10]);
            checks += QLatin1Char((q + page) % 4 == 0 ? '1' : '0');
        }
        const QString p = QString::number(page);
        values << QStringLiteral("Answer") + p + QLatin1Char('=') + answers
               << QStringLiteral("Correct") + p + QLatin1Char('=') + keys
               << QStringLiteral("Check") + p + QLatin1Char('=') + checks;
    }
    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith(values));
    TFrmInput &sheet = fixture.Open(static_cast<TPartPage>(from), answerMode);
    // Nothing is edited, so leaving the page writes nothing, and both sheets of this test read the
    // same stored strings. The states are copied as text, which lets the first be compared after
    // the second sheet has been opened.
    const QStringList before = ShownState(sheet);
    Leave(sheet, action);
    const TPartPage to = fixture.Page();
    QCOMPARE(int(to), from + (action == QLatin1String("next") ? 1 : -1));
    const QStringList changed = ShownState(sheet);
    // Guards the final comparison: if the page change left the display as it was, equality with a
    // fresh sheet would prove little.
    QVERIFY(changed != before);

    // The program opens a sheet on page 1 or 5, so page 7 is in the sheet's record whenever
    // page 8 is shown: the fresh sheet gets there as the user does.
    TFrmInput &fresh = fixture.Open(to == 8 ? 7 : to, answerMode);
    if (to == 8)
        Leave(fresh, QStringLiteral("next"));
    QCOMPARE(changed, ShownState(fresh));
    QCOMPARE(messages.Count(), 0);
}

void TestSheet::responsesChangeButAreNeverWithdrawn()
{
    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=03")}));
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, true);
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), 1);

    // A click on the response already given, on the page caption or on a "№" caption changes nothing.
    ClickCell(sheet, 2, 3);
    Click(Control(sheet, QStringLiteral("LblPart")));
    Click(Control(sheet, QStringLiteral("LblNoCap1")));
    QCOMPARE(sheet.Modified(), false);
    QCOMPARE(ChoicesColoured(sheet, 3, clAqua), QStringLiteral("030"));

    ClickCell(sheet, 1, 2);
    QCOMPARE(sheet.Modified(), true);
    QCOMPARE(ChoicesColoured(sheet, 3, clAqua), QStringLiteral("230"));
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), 2);
    // Question 1 already had a response, so the colour moves from choice 2 to choice 3 and the
    // count stays at 2.
    ClickCell(sheet, 1, 3);
    QCOMPARE(ChoicesColoured(sheet, 3, clAqua), QStringLiteral("330"));
    QCOMPARE(BackgroundColor(Cell(sheet, 1, 2)), clWhite);
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), 2);
    // A second click on the response given must not take it back, unlike a second click on a flag.
    ClickCell(sheet, 1, 3);
    QCOMPARE(ChoicesColoured(sheet, 3, clAqua), QStringLiteral("330"));
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), 2);
    ClickCell(sheet, 2, 1);
    QCOMPARE(ChoicesColoured(sheet, 3, clAqua), QStringLiteral("310"));
    QCOMPARE(int(sheet.Scoring().AnsweredCount()), 2);
    QCOMPARE(messages.Count(), 0);
}

void TestSheet::checkMarksToggleOnlyWhenAnswering()
{
    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({QStringLiteral("Check1=1")}));
    TFrmInput &scoring = fixture.Open(ListeningFirstPage, false);
    // When scoring, clicks on the numbers are ignored: the stored flag of question 1 is still
    // shown, question 2 gets none, and the page stays unmodified.
    Click(NumberLabel(scoring, 1));
    Click(NumberLabel(scoring, 2));
    QCOMPARE(Marks(scoring, 3), QStringLiteral("?  "));
    QCOMPARE(scoring.Modified(), false);

    TFrmInput &answering = fixture.Open(ListeningFirstPage, true);
    // The same file opened for answering still holds the flag of question 1. One click adds a flag
    // to question 3; a second click there and one on question 1 remove both, without touching the
    // count of responses.
    Click(NumberLabel(answering, 3));
    QCOMPARE(Marks(answering, 3), QStringLiteral("? ?"));
    QCOMPARE(answering.Modified(), true);
    Click(NumberLabel(answering, 1));
    Click(NumberLabel(answering, 3));
    QCOMPARE(Marks(answering, 3), QStringLiteral("   "));
    QCOMPARE(int(answering.Scoring().AnsweredCount()), 0);
}

void TestSheet::offerNextPart_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("askAt"); // the question whose click first asks; 0: never
    QTest::addColumn<QString>("text");

    const QString next = QStringLiteral("入力が全て完了しましたので、次のPARTに移動しますか？");
    const QString secondHalf = QStringLiteral("入力が全て完了しましたので、(2/2)に移動しますか？");
    for (int page = 1; page <= 8; ++page) {
        // With no stored responses the offer comes on the click that fills the last question, n.
        // Page 8 has no next page, so 0 is expected and its text is not used.
        const int n = TTestFormat::Classic().QuestionCount(page);
        QTest::addRow("answering, page %d", page)
            << true << page << QStringList() << (page == 8 ? 0 : n) << (page == 7 ? secondHalf : next);
    }
    // A page complete when loaded makes no offer, however it is changed afterwards.
    QTest::newRow("answering, complete at load")
        << true << 1 << QStringList{QStringLiteral("Answer1=") + Repeat('2', 10)} << 0 << next;
    // Clicks set keys here, and question 10 has no response to grade: the graded count ends at 9
    // of 10 and the offer does not come.
    QTest::newRow("scoring, a question without response")
        << false << 1 << QStringList{QStringLiteral("Answer1=") + Repeat('1', 9)} << 0 << next;
    // Completeness at load is judged by the responses in scoring mode too. All ten are stored, so
    // no offer comes although the clicks grade all ten questions.
    QTest::newRow("scoring, complete at load")
        << false << 1 << QStringList{QStringLiteral("Answer1=") + Repeat('1', 10)} << 0 << next;
    // The graded count on page 7 includes the other half, compared with page 7's own count.
    QTest::newRow("scoring, page 7 with page 8 graded")
        << false << 7
        << QStringList{QStringLiteral("Answer7=") + Repeat('1', 27), QStringLiteral("Answer8=1"), QStringLiteral("Correct8=1")}
        << 27 << secondHalf;
}

void TestSheet::offerNextPart()
{
    QFETCH(bool, answerMode);
    QFETCH(int, page);
    QFETCH(QStringList, values);
    QFETCH(int, askAt);
    QFETCH(QString, text);

    // Answering No keeps the sheet on its page, so the test can look at the file and then provoke
    // the question again.
    TMessageRecorder messages(mrNo);
    TSheetFixture fixture(AnswerFileWith(values));
    TFrmInput &sheet = fixture.Open(static_cast<TPartPage>(page), answerMode);
    const int n = sheet.Scoring().QuestionCount();
    int askedAt = 0;
    // Stops at the first question that brings up a box. For page 7 with page 8 graded this is 27:
    // 27 keys set here and one graded question of the other half make 28, the number of questions
    // on page 7.
    for (int q = 1; q <= n && askedAt == 0; ++q) {
        ClickCell(sheet, q, 1);
        if (messages.Count() > 0)
            askedAt = q;
    }
    QCOMPARE(askedAt, askAt);
    // The page has now been clicked through without an offer. One more change must not bring it
    // either.
    if (askAt == 0) {
        ClickCell(sheet, 1, 2);
        QCOMPARE(messages.Count(), 0);
        return;
    }
    QCOMPARE(messages.LastText(), text);
    QCOMPARE(messages.Last().Type, TMsgDlgType::mtConfirmation);
    QCOMPARE(messages.Last().Buttons, TMsgDlgButtons::mbYesNo);
    QCOMPARE(int(fixture.Page()), page);
    // After No the file must be as it was: the edits are still only in the sheet.
    QCOMPARE(fixture.Bytes(), AnswerFileWith(values));

    // Asked again after a change that leaves the page complete; Yes saves and moves on.
    ClickCell(sheet, 1, 2);
    QCOMPARE(messages.Count(), 2);
    QCOMPARE(int(fixture.Page()), page);
    messages.Answer(mrYes);
    ClickCell(sheet, 1, 3);
    QCOMPARE(messages.Count(), 3);
    QCOMPARE(int(fixture.Page()), page + 1);
    // Question 1 ends with 3, the others clicked have 1, and questions behind the click that asked
    // are empty. On page 7 in scoring mode that is a 3, 26 ones and one zero, 28 in all.
    const QString saved = QLatin1Char('3') + Repeat('1', askAt - 1) + Repeat('0', n - askAt);
    const QByteArray bytes = fixture.Bytes();
    if (answerMode) {
        QCOMPARE(StoredValue(bytes, QStringLiteral("Answer%1").arg(page).toLatin1()), saved);
        QCOMPARE(StoredValue(bytes, QStringLiteral("Check%1").arg(page).toLatin1()), Repeat('0', n));
    } else {
        // Scoring saves the clicks as keys; answering saves both the responses and the flags.
        QCOMPARE(StoredValue(bytes, QStringLiteral("Correct%1").arg(page).toLatin1()), saved);
    }
}

void TestSheet::unchangedPageWritesNothing_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<QString>("action");
    for (const bool answerMode : {true, false}) {
        // Two modes and four ways of leaving give eight rows.
        for (const char *action : {"next", "prev", "end", "closeBox"})
            QTest::addRow("%s, %s", answerMode ? "answering" : "scoring", action) << answerMode << QString::fromLatin1(action);
    }
}

void TestSheet::unchangedPageWritesNothing()
{
    QFETCH(bool, answerMode);
    QFETCH(QString, action);

    // Strings the sheet itself would never write: any save would change the file.
    const QByteArray original =
        AnswerFileWith({QStringLiteral("Answer2=1"), QStringLiteral("Check2=01"), QStringLiteral("Correct2=1")});
    TMessageRecorder messages;
    TSheetFixture fixture(original);
    // Page 2 has a neighbour on either side, so both "next" and "prev" really leave it.
    TFrmInput &sheet = fixture.Open(2, answerMode);
    ClickCell(sheet, 1, 1); // the stored response, or the stored key: no change
    Click(Control(sheet, QStringLiteral("LblPart")));
    QCOMPARE(sheet.Modified(), false);
    Leave(sheet, action);
    // The whole file is compared. A save would have written strings of 30 digits in place of the
    // short ones stored.
    QCOMPARE(fixture.Bytes(), original);
    QCOMPARE(messages.Count(), 0);
}

void TestSheet::changedPageWritesItsStrings_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<QString>("action");
    for (const bool answerMode : {true, false}) {
        // "prev" is missing because the test works on page 1, where that button is disabled.
        for (const char *action : {"next", "end", "closeBox"})
            QTest::addRow("%s, %s", answerMode ? "answering" : "scoring", action) << answerMode << QString::fromLatin1(action);
    }
}

void TestSheet::changedPageWritesItsStrings()
{
    QFETCH(bool, answerMode);
    QFETCH(QString, action);

    const QStringList stored{QStringLiteral("Answer1=1200000000"), QStringLiteral("Check1=0100000000")};
    const QByteArray original = AnswerFileWith(stored);
    TMessageRecorder messages;
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, answerMode);
    // When answering, 1200000000 becomes 2240000000, and the number clicks set flag 3 and remove
    // flag 2, 0100000000 to 0010000000. When scoring, the first two clicks set the keys 2040000000
    // and the number clicks do nothing.
    ClickCell(sheet, 1, 2);
    ClickCell(sheet, 3, 4);
    Click(NumberLabel(sheet, 3));
    Click(NumberLabel(sheet, 2));
    Leave(sheet, action);

    // The expected file is the original with only these values put in, so the comparison also
    // proves that the strings of the other mode were left alone.
    const QByteArray expected =
        answerMode ? AnswerFileWith({QStringLiteral("Answer1=2240000000"), QStringLiteral("Check1=0010000000")}, original)
                   : AnswerFileWith({QStringLiteral("Correct1=2040000000")}, original);
    QCOMPARE(fixture.Bytes(), expected);
    QCOMPARE(messages.Count(), 0);

    if (action == QLatin1String("next")) {
        // Back on page 1 the saved state is shown, rebuilt from the file.
        Click(Button(sheet, "BtnPrev"));
        QCOMPARE(fixture.Bytes(), expected);
        if (answerMode) {
            QCOMPARE(ChoicesColoured(sheet, 4, clAqua), QStringLiteral("2240"));
            QCOMPARE(Marks(sheet, 4), QStringLiteral("  ? "));
        } else {
            // Key 2 against response 1 makes question 1 wrong, with both cells visible. Question 2
            // has a response but no key and shows its flag; question 3 has a key without a
            // response and no mark.
            QCOMPARE(ChoicesColoured(sheet, 4, clFuchsia), QStringLiteral("2040"));
            QCOMPARE(ChoicesColoured(sheet, 4, clAqua), QStringLiteral("1200"));
            QCOMPARE(Marks(sheet, 4), QStringLiteral("x?  "));
        }
    } else {
        QVERIFY(!sheet.isVisible());
        // The dialog's result does not tell whether anything was saved: it is Rejected for "End"
        // and for the close box alike.
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
    }
}

void TestSheet::closeSavesExactlyOnce_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<QString>("action");
    QTest::newRow("answering, End") << true << QStringLiteral("end");
    QTest::newRow("answering, close box") << true << QStringLiteral("closeBox");
    QTest::newRow("scoring, End") << false << QStringLiteral("end");
    QTest::newRow("scoring, close box") << false << QStringLiteral("closeBox");
}

void TestSheet::closeSavesExactlyOnce()
{
    QFETCH(bool, answerMode);
    QFETCH(QString, action);

    // With the file made read-only, every attempted save reports itself: the count is the saves.
    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}));
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, answerMode);
    ClickCell(sheet, 1, 1);
    // Made read-only only after the sheet is open and edited, so the attempt to save on closing is
    // the one that fails.
    SetReadOnly(fixture.FileName(), true);
    Leave(sheet, action);
    // The exact list is compared, so a save on the button and another on closing would show as two
    // texts.
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("%1 に書き込めません").arg(fixture.FileName())});
    // A failed save does not hold the window open: after the message the sheet still closes.
    QVERIFY(!sheet.isVisible());
}

// The file deleted under the open sheet (by another copy of the program, or by hand): closing
// it saves the page once, into a new file of the title's, never under the old name, and says so
// with the folder's lock free.
void TestSheet::closeAfterDeletionSavesToANewFile()
{
    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}));
    const QString folder = QFileInfo(fixture.FileName()).absolutePath();
    // Has to be set before the sheet acts, so that the recorder can notice a message raised while
    // the folder is locked. The count read at the end must be 0.
    messages.CheckFolderLock(folder);
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, true);
    ClickCell(sheet, 1, 3);
    QVERIFY(QFile::remove(fixture.FileName()));
    Leave(sheet, QStringLiteral("end"));
    QVERIFY(!sheet.isVisible());
    QCOMPARE(messages.Count(), 1);
    // Only the end of the message is compared, the sentence that names the new file; what stands
    // before it is left open.
    QVERIFY2(
        messages.LastText().endsWith(QStringLiteral("この PART の内容は、新しいファイル「Practice 1（控え）」に保存しました。")),
        qPrintable(messages.LastText()));
    QCOMPARE(messages.ShownUnderLock(), 0);
    // The list must hold the new name alone, which shows both that the deleted file was not
    // created again and that there was a single save.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.KVZ")}), QStringList{QStringLiteral("Practice 1（控え）.KVZ")});
    // The response clicked before the deletion must have reached the new file: 3 for question 1
    // and nine zeros.
    QCOMPARE(StoredValue(ReadBytes(folder + QStringLiteral("/Practice 1（控え）.KVZ")), "Answer1"),
             QStringLiteral("3") + Repeat('0', 9));
}

void TestSheet::escapeDoesNotClose()
{
    TMessageRecorder messages;
    const QByteArray original = AnswerFileWith({});
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(2, true);
    ClickCell(sheet, 1, 1);
    // A QDialog rejects itself on Escape unless it handles the key. Here the focus is on "End";
    // the same is tried below with the focus on the window, which receives the key by another
    // route.
    PressKey(sheet, Qt::Key_Escape);
    QVERIFY(sheet.isVisible());
    // On page 1 "Previous" is disabled while it has the focus, and the window takes the focus
    // over. This also saves page 2, the one write expected in this test.
    Click(Button(sheet, "BtnPrev"));
    QCOMPARE(sheet.focusWidget(), &sheet);
    PressKey(sheet, Qt::Key_Escape);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QVERIFY(sheet.isVisible());
    QCOMPARE(messages.Count(), 0);
    // Only the move to page 1 wrote.
    QCOMPARE(StoredValue(fixture.Bytes(), "Answer2"), QLatin1Char('1') + Repeat('0', 29));
}

void TestSheet::clearEmptiesBothHalvesOfPart7_data()
{
    QTest::addColumn<bool>("answerMode");
    QTest::addColumn<int>("page");
    for (const bool answerMode : {true, false}) {
        // Page 1 stands for pages without another half, and 7 and 8 test the clearing from both
        // sides.
        for (const int page : {1, 7, 8})
            QTest::addRow("%s, page %d", answerMode ? "answering" : "scoring", page) << answerMode << page;
    }
}

void TestSheet::clearEmptiesBothHalvesOfPart7()
{
    QFETCH(bool, answerMode);
    QFETCH(int, page);

    QStringList stored;
    // Page 6 is stored as well although no row opens it: as the neighbour of page 7 it must come
    // through the clearing unchanged.
    for (const int p : {1, 6, 7, 8}) {
        const int n = TTestFormat::Classic().QuestionCount(p);
        stored << QStringLiteral("Answer%1=%2").arg(p).arg(Repeat('1', n))
               << QStringLiteral("Check%1=%2").arg(p).arg(Repeat('1', n))
               << QStringLiteral("Correct%1=%2").arg(p).arg(Repeat('2', n));
    }
    const QByteArray original = AnswerFileWith(stored);
    TMessageRecorder messages(mrYes);
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(static_cast<TPartPage>(page), answerMode);
    // An unsaved edit made just before "Clear". It must not reach the file or reappear on the page
    // shown afterwards.
    ClickCell(sheet, 2, 3);
    Click(Button(sheet, "BtnClear"));

    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("入力内容を全てクリアして、このPARTを最初からやり直しますか？")});
    QCOMPARE(messages.At(0).Type, TMsgDlgType::mtConfirmation);
    QCOMPARE(messages.At(0).Buttons, TMsgDlgButtons::mbYesNo);
    QStringList cleared;
    // For page 1 the second entry is 0, meaning no other half, and is skipped. Pages 7 and 8 name
    // each other, so both rows expect the same two pages emptied.
    for (const TPartPage p : {TPartPage(page), OtherHalf(TPartPage(page))}) {
        if (p == 0)
            continue;
        const QString zeros = Repeat('0', TTestFormat::Classic().QuestionCount(p));
        // Each mode clears only what it edits: answering empties responses and flags and keeps the
        // keys, scoring empties the keys and keeps the rest.
        if (answerMode)
            cleared << QStringLiteral("Answer%1=%2").arg(p).arg(zeros) << QStringLiteral("Check%1=%2").arg(p).arg(zeros);
        else
            cleared << QStringLiteral("Correct%1=%2").arg(p).arg(zeros);
    }
    QCOMPARE(fixture.Bytes(), AnswerFileWith(cleared, original));

    // The page is shown afresh from the file.
    const int n = sheet.Scoring().QuestionCount();
    QCOMPARE(sheet.Modified(), false);
    QCOMPARE(ChoicesColoured(sheet, n, clFuchsia), Repeat('0', n));
    // In scoring mode the stored responses come into view again once the keys are gone, and below
    // the flags return, since no grade covers them now.
    QCOMPARE(ChoicesColoured(sheet, n, clAqua), Repeat(answerMode ? '0' : '1', n));
    QCOMPARE(Marks(sheet, n), Repeat(answerMode ? ' ' : '?', n));
}

void TestSheet::clearDeclinedChangesNothing()
{
    const QByteArray original = AnswerFileWith({QStringLiteral("Answer7=12")});
    TMessageRecorder messages(mrNo);
    TSheetFixture fixture(original);
    TFrmInput &sheet = fixture.Open(7, true);
    ClickCell(sheet, 3, 4);
    Click(Button(sheet, "BtnClear"));
    // From here the recorder answers with mrNone. A closed box must count as No, not as consent.
    messages.Answer(mrNone); // the box closed without an answer
    Click(Button(sheet, "BtnClear"));
    QCOMPARE(messages.Count(), 2);
    QCOMPARE(fixture.Bytes(), original);
    // Stored 12 and the unsaved 4 in question 3 are all still there, and the page still counts as
    // modified, so nothing was saved or reloaded behind the question.
    QCOMPARE(ChoicesColoured(sheet, 3, clAqua), QStringLiteral("124"));
    QCOMPARE(sheet.Modified(), true);
}

void TestSheet::functionKeysNeedTheWindowFocus()
{
    // F6 raises the question about clearing; with No it can be tried without emptying the page.
    TMessageRecorder messages(mrNo);
    TSheetFixture fixture(AnswerFileWith({}));
    TFrmInput &sheet = fixture.Open(ListeningFirstPage, true);
    const auto page = [&fixture] { return int(fixture.Page()); };

    // "End" holds the focus from the opening: the keys go to it, which ignores them.
    QCOMPARE(sheet.focusWidget(), Button(sheet, "BtnClose"));
    for (const Qt::Key key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        PressKey(sheet, key);
    QCOMPARE(page(), 1);
    QCOMPARE(messages.Count(), 0);

    Click(Button(sheet, "BtnNext"));
    QCOMPARE(page(), 2);
    // "Next" has the focus after its click and is still enabled on page 2, so F7 does not reach
    // the window.
    PressKey(sheet, Qt::Key_F7);
    QCOMPARE(page(), 2);

    // "Previous" disabled under the focus: the window takes the focus, and the keys work.
    Click(Button(sheet, "BtnPrev"));
    QCOMPARE(page(), 1);
    QCOMPARE(sheet.focusWidget(), &sheet);
    // F7 goes back and F8 forward. On page 1 there is nothing to go back to, so the first F7 must
    // do nothing.
    PressKey(sheet, Qt::Key_F7);
    QCOMPARE(page(), 1);
    PressKey(sheet, Qt::Key_F8);
    QCOMPARE(page(), 2);
    PressKey(sheet, Qt::Key_F7);
    QCOMPARE(page(), 1);
    // Modifier keys make no difference: F8 with Shift and Ctrl, and F7 with Alt, turn the page as
    // the plain keys do.
    PressKey(sheet, Qt::Key_F8, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(page(), 2);
    PressKey(sheet, Qt::Key_F7, Qt::AltModifier);
    QCOMPARE(page(), 1);

    // Clicks on cells and labels leave the focus where it is.
    ClickCell(sheet, 1, 2);
    Click(NumberLabel(sheet, 1));
    Click(Control(sheet, QStringLiteral("LblPart")));
    QCOMPARE(sheet.focusWidget(), &sheet);
    QCOMPARE(messages.Count(), 0);

    // F6 asks the same question as the "Clear" button; F5, next to it, has no function and must
    // not add a second message.
    PressKey(sheet, Qt::Key_F6);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("入力内容を全てクリアして、このPARTを最初からやり直しますか？")});
    PressKey(sheet, Qt::Key_F5);
    QCOMPARE(messages.Count(), 1);

    // Tab gives the focus back to a button, and the keys stop working.
    PressKey(sheet, Qt::Key_Tab);
    QVERIFY(qobject_cast<QPushButton *>(sheet.focusWidget()));
    // With a button focused again, neither F8 nor F6 may have an effect: the page and the number
    // of messages stay as they were.
    PressKey(sheet, Qt::Key_F8);
    PressKey(sheet, Qt::Key_F6);
    QCOMPARE(page(), 1);
    QCOMPARE(messages.Count(), 1);
}

void TestSheet::windowTakesFocusFromDisabledNext()
{
    // With Yes as the standing answer, filling page 7 moves the sheet on without a click on
    // "Next".
    TMessageRecorder messages(mrYes);
    TSheetFixture fixture(AnswerFileWith({}));
    TFrmInput &sheet = fixture.Open(6, true);
    const auto page = [&fixture] { return int(fixture.Page()); };

    // "Next" keeps the focus on page 7 and loses it, through the offer, on the way to page 8.
    Click(Button(sheet, "BtnNext"));
    QCOMPARE(page(), 7);
    QCOMPARE(sheet.focusWidget(), Button(sheet, "BtnNext"));
    // The 28th click completes page 7 and brings the one offer. Moving to page 8 disables "Next"
    // while it has the focus, and the window itself must take over, or the function keys would
    // stop working.
    for (int q = 1; q <= 28; ++q)
        ClickCell(sheet, q, 2);
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(page(), 8);
    QCOMPARE(sheet.focusWidget(), &sheet);
    // F8 on the last page does nothing; F7 then shows that the window really receives the keys.
    PressKey(sheet, Qt::Key_F8);
    QCOMPARE(page(), 8);
    PressKey(sheet, Qt::Key_F7);
    QCOMPARE(page(), 7);
    // The responses come back from the file, so accepting the offer did save page 7 before leaving
    // it.
    QCOMPARE(ChoicesColoured(sheet, 28, clAqua), Repeat('2', 28));

    // Pressed directly, too.
    Click(Button(sheet, "BtnNext"));
    QCOMPARE(page(), 8);
    QCOMPARE(sheet.focusWidget(), &sheet);
}

void TestSheet::opensFromMainWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("savedKey");
    // Listening opens on page 1 and Reading on page 5. The last column names the string the click
    // must change: a response when answering, a key when scoring.
    QTest::newRow("answering Listening") << QStringLiteral("BtnStartL") << 1 << QStringLiteral("回答画面")
                                         << QStringLiteral("Answer1");
    QTest::newRow("answering Reading") << QStringLiteral("BtnStartR") << 5 << QStringLiteral("回答画面")
                                       << QStringLiteral("Answer5");
    QTest::newRow("scoring Listening") << QStringLiteral("BtnInputL") << 1 << QStringLiteral("採点画面")
                                       << QStringLiteral("Correct1");
    QTest::newRow("scoring Reading") << QStringLiteral("BtnInputR") << 5 << QStringLiteral("採点画面")
                                     << QStringLiteral("Correct5");
}

void TestSheet::opensFromMainWindow()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(QString, savedKey);

    TMessageRecorder messages;
    TSheetFixture fixture(AnswerFileWith({}));
    // Becomes null when the sheet is destroyed, which lets the test prove after closing that the
    // main window did not keep it.
    QPointer<TFrmInput> seen;
    bool modal = false;
    QString shownCaption;
    QSize shownSize;
    int shownPage = 0;
    // Works the sheet from inside its modal loop: a response or key, then Next and back, then End.
    QTimer::singleShot(0, this, [&] {
        seen = ShownWindow<TFrmInput>();
        // Without a sheet the function returns with modal still false, and the first check after
        // the click reports it.
        if (!seen)
            return;
        // Everything is copied into local variables, because the sheet is gone by the time the
        // checks run.
        modal = seen->isModal() && seen->isVisible() && QApplication::activeModalWidget() == seen;
        shownCaption = seen->windowTitle();
        shownSize = seen->size();
        shownPage = seen->CurrentPart();
        ClickCell(*seen, 1, 2);
        Click(Button(*seen, "BtnNext"));
        Click(Button(*seen, "BtnClose"));
    });
    // The click opens the sheet and returns only when its modal loop has ended. The timer
    // therefore has to be started beforehand; its function runs inside that loop and closes the
    // sheet.
    Control<QPushButton>(fixture.Main(), button)->click();

    QVERIFY(modal);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownSize, QSize(1000, 730));
    QCOMPARE(shownPage, page);
    QVERIFY(seen.isNull());
    QVERIFY(WindowsOf<TFrmInput>().isEmpty());
    // "Next" moved the sheet on by one page, and the main window must have followed it.
    QCOMPARE(int(fixture.Main().CurrentPart()), page + 1);
    // Only the first digit is compared, choice 2 for question 1. It was saved on leaving the page,
    // under the name that fits the mode.
    QCOMPARE(StoredValue(fixture.Bytes(), savedKey.toLatin1()).left(1), QStringLiteral("2"));
    QCOMPARE(messages.Count(), 0);
}

// Creates a full QApplication, which the widgets here need. The moc output follows because the
// test class is declared in this source file.
QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
