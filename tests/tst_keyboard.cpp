// Answering and scoring from the keyboard: the cursor, its keys, and what a screen reader is
// told. Every key goes where a user's key goes (the widget holding the focus), never to a handler.

#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "model/TestFormat.h"
#include "results/FrmResult.h"
#include "SheetFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <utility>

namespace {
const TTestFormat &Classic = TTestFormat::Classic();
const TTestFormat &Current = TTestFormat::Current();

// A user's key press with the text the keyboard sends with it.
void Type(TFrmInput &sheet, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = sheet.focusWidget() ? sheet.focusWidget() : &sheet;
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

QAccessibleInterface *Accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// What a screen reader is told has the focus in the sheet.
QString FocusName(TFrmInput &sheet)
{
    QAccessibleInterface *focus = Accessible(&sheet)->focusChild();
    return focus ? focus->text(QAccessible::Name) : QStringLiteral("(none)");
}

// The choice for each question of a page as a deterministic pattern (1 to choices).
QString Pattern(const TTestFormat &format, TPartPage page, int seed)
{
    QString text;
    for (int q = 1; q <= format.QuestionCount(page); ++q)
        text += QLatin1Char(char('1' + (q * 7 + page * 3 + seed) % format.ChoiceCount(page)));
    return text;
}

// The key for choice c the way the test types it: letters, lower case, digits, the keypad,
// full-width forms, in turn.
void TypeChoice(TFrmInput &sheet, int c, int turn)
{
    switch (turn % 5) {
    case 0:
        Type(sheet, Qt::Key(Qt::Key_A + c - 1), QString(QLatin1Char(char('A' + c - 1))), Qt::ShiftModifier);
        break;
    case 1:
        Type(sheet, Qt::Key(Qt::Key_A + c - 1), QString(QLatin1Char(char('a' + c - 1))));
        break;
    case 2:
        Type(sheet, Qt::Key(Qt::Key_1 + c - 1), QString::number(c));
        break;
    case 3:
        Type(sheet, Qt::Key(Qt::Key_1 + c - 1), QString::number(c), Qt::KeypadModifier);
        break;
    default:
        Type(sheet, Qt::Key_unknown, QString(QChar(u'Ａ' + c - 1)));
        break;
    }
}
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init() { QAccessible::setActive(true); }

    // First of all, so that its sheet is the process's first: the accessible interfaces must be
    // in place before the sheet's controls are made, or Qt keeps plain labels for the cells.
    // What a screen reader reads and can do: the question under the cursor as the focus, the
    // choice cells as radio buttons with a press action and a checked state.
    void accessibleSheet()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(
            AnswerFileWith({QStringLiteral("Answer6=4000000000000000"), QStringLiteral("Check6=1000000000000000"),
                            QStringLiteral("Correct6=2000000000000000")}));
        TFrmInput &sheet = fixture.Open(6, false);
        // At opening "End" has the focus, and the screen reader says so.
        QCOMPARE(FocusName(sheet), QStringLiteral("End"));
        PressKey(sheet, Qt::Key_Home);
        QCOMPARE(FocusName(sheet), QStringLiteral("問141 回答 D 正解 B ×"));
        QAccessibleInterface *question = Accessible(NumberLabel(sheet, 1));
        QVERIFY(question->state().focused);
        QVERIFY(!Accessible(NumberLabel(sheet, 2))->state().focused);

        QAccessibleInterface *cellB = Accessible(Cell(sheet, 1, 2));
        QCOMPARE(cellB->role(), QAccessible::RadioButton);
        QCOMPARE(cellB->text(QAccessible::Name), QStringLiteral("問141 B"));
        QVERIFY(cellB->state().checkable);
        QVERIFY(cellB->state().checked); // scoring: the key is the checked choice
        QAccessibleInterface *cellD = Accessible(Cell(sheet, 1, 4));
        QVERIFY(!cellD->state().checked);
        QVERIFY(cellD->actionInterface());
        QVERIFY(cellD->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Pressing the cell keys it as a click does.
        cellD->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(cellD->state().checked);
        QVERIFY(!cellB->state().checked);
        QCOMPARE(Marks(sheet, 1), QStringLiteral("o"));
        QCOMPARE(question->text(QAccessible::Name), QStringLiteral("問141 回答 D 正解 D ○"));
        // Rows past the page's questions are invisible to it.
        QVERIFY(Accessible(NumberLabel(sheet, 20))->state().invisible);

        // Answering: the response is the checked choice, and the flag is read.
        TFrmInput &answering = fixture.Open(6, true);
        answering.setFocus();
        QCOMPARE(FocusName(answering), QStringLiteral("問142 回答 なし"));
        PressKey(answering, Qt::Key_Up);
        QCOMPARE(FocusName(answering), QStringLiteral("問141 回答 D ？"));
        QVERIFY(Accessible(Cell(answering, 1, 4))->state().checked);
        PressKey(answering, Qt::Key_A);
        PressKey(answering, Qt::Key_Up);
        QCOMPARE(FocusName(answering), QStringLiteral("問141 回答 A ？"));
        QAccessibleInterface *number = Accessible(NumberLabel(answering, 1));
        number->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(FocusName(answering), QStringLiteral("問141 回答 A"));
        // A button taking the focus takes the screen reader's focus with it.
        Button(answering, "BtnPrev")->setFocus();
        QCOMPARE(FocusName(answering), QStringLiteral("Previous"));
        PressKey(answering, Qt::Key_Down);
        QCOMPARE(FocusName(answering), QStringLiteral("問142 回答 なし"));
    }

    // The whole key typed gives the file the same bytes as the whole key clicked.
    void wholeKeyTypedEqualsClicked_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("classic") << false;
        QTest::newRow("2016") << true;
    }
    void wholeKeyTypedEqualsClicked()
    {
        QFETCH(bool, current);
        const TTestFormat &format = current ? Current : Classic;
        QStringList answers;
        for (TPartPage page = FirstPage; page <= LastPage; ++page)
            answers << QStringLiteral("Answer%1=%2").arg(page).arg(Pattern(format, page, 1));
        const QByteArray start = AnswerFileWith(answers, TFrmInfo::AnswerFileTemplate(format));

        TMessageRecorder messages(mrNo);
        QByteArray clicked;
        {
            TSheetFixture fixture(start);
            TFrmInput &sheet = fixture.Open(FirstPage, false);
            for (TPartPage page = FirstPage; page <= LastPage; ++page) {
                QCOMPARE(sheet.CurrentPart(), page);
                const QString key = Pattern(format, page, 2);
                for (int q = 1; q <= key.size(); ++q)
                    ClickCell(sheet, q, key[q - 1].digitValue());
                if (page != LastPage)
                    Click(Button(sheet, "BtnNext"));
            }
            Click(Button(sheet, "BtnClose"));
            clicked = fixture.Bytes();
        }
        QByteArray typed;
        int presses = 0;
        {
            TSheetFixture fixture(start);
            TFrmInput &sheet = fixture.Open(FirstPage, false);
            // To "Next" with Tab; Space presses it. The choices reach the cursor all the same.
            while (sheet.focusWidget() != Button(sheet, "BtnNext"))
                PressKey(sheet, Qt::Key_Tab);
            for (TPartPage page = FirstPage; page <= LastPage; ++page) {
                QCOMPARE(sheet.CurrentPart(), page);
                QCOMPARE(sheet.CursorPosition(), 1);
                const QString key = Pattern(format, page, 2);
                for (int q = 1; q <= key.size(); ++q)
                    TypeChoice(sheet, key[q - 1].digitValue(), presses++);
                QCOMPARE(sheet.CursorPosition(), key.size());
                if (page != LastPage)
                    PressKey(sheet, Qt::Key_Space);
            }
            // On the last page "Next" is off and the window holds the focus: End by Tab and Enter.
            while (sheet.focusWidget() != Button(sheet, "BtnClose"))
                PressKey(sheet, Qt::Key_Tab);
            PressKey(sheet, Qt::Key_Space);
            typed = fixture.Bytes();
        }
        QCOMPARE(presses, TotalQuestions);
        QCOMPARE(messages.Count(), 0);
        QVERIFY(typed != start);
        QCOMPARE(typed, clicked);
        for (TPartPage page = FirstPage; page <= LastPage; ++page)
            QCOMPARE(StoredValue(typed, QStringLiteral("Correct%1").arg(page).toLatin1().constData()), Pattern(format, page, 2));
    }

    // Each key of the cursor, on page 1 (four choices) of a file with a few answers.
    void keys_data()
    {
        QTest::addColumn<bool>("answerMode");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<QString>("keys");   // one token per press
        QTest::addColumn<QString>("stored"); // the mode's string once the sheet has closed
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("focusName");

        // The file: responses 1 2 0 4 0 ... on page 1, question 2 flagged; keys 1 0 3 ...
        QTest::newRow("A marks and moves on") << true << 3 << "A"
                                              << "1214000000"
                                              << "0100000000" << 4 << "問4 回答 D";
        QTest::newRow("lower case d") << true << 3 << "d"
                                      << "1244000000"
                                      << "0100000000" << 4 << "問4 回答 D";
        QTest::newRow("digit 3") << true << 5 << "3"
                                 << "1204300000"
                                 << "0100000000" << 6 << "問6 回答 なし";
        QTest::newRow("keypad 2") << true << 5 << "kp2"
                                  << "1204200000"
                                  << "0100000000" << 6 << "問6 回答 なし";
        QTest::newRow("full-width Ｃ") << true << 5 << "Ｃ"
                                       << "1204300000"
                                       << "0100000000" << 6 << "問6 回答 なし";
        QTest::newRow("same choice again") << true << 1 << "A"
                                           << "1204000000"
                                           << "0100000000" << 2 << "問2 回答 B ？";
        QTest::newRow("last question stays") << true << 10 << "B"
                                             << "1204000002"
                                             << "0100000000" << 10 << "問10 回答 B";
        QTest::newRow("? flags") << true << 4 << "?"
                                 << "1204000000"
                                 << "0101000000" << 4 << "問4 回答 D ？";
        QTest::newRow("F unflags") << true << 2 << "F"
                                   << "1204000000"
                                   << "0000000000" << 2 << "問2 回答 B";
        QTest::newRow("0 withdraws") << true << 4 << "0"
                                     << "1200000000"
                                     << "0100000000" << 4 << "問4 回答 なし";
        QTest::newRow("keypad 0") << true << 2 << "kp0"
                                  << "1004000000"
                                  << "0100000000" << 2 << "問2 回答 なし ？";
        QTest::newRow("Delete") << true << 1 << "Del"
                                << "0204000000"
                                << "0100000000" << 1 << "問1 回答 なし";
        QTest::newRow("Backspace withdraws and goes up") << true << 4 << "BS"
                                                         << "1200000000"
                                                         << "0100000000" << 3 << "問3 回答 なし";
        QTest::newRow("Up Down Home End") << true << 1 << "Down Down Up End Up Home Down"
                                          << "1204000000"
                                          << "0100000000" << 2 << "問2 回答 B ？";
        QTest::newRow("Up at the top stays") << true << 1 << "Up"
                                             << "1204000000"
                                             << "0100000000" << 1 << "問1 回答 A";
        QTest::newRow("Ctrl+A is no choice") << true << 3 << "^A"
                                             << "1204000000"
                                             << "0100000000" << 3 << "問3 回答 なし";
        QTest::newRow("scoring: B keys") << false << 2 << "B"
                                         << "1230000000"
                                         << "0100000000" << 3 << "問3 回答 なし 正解 C";
        QTest::newRow("scoring: key graded") << false << 4 << "b"
                                             << "1032000000"
                                             << "0100000000" << 5 << "問5 回答 なし";
        QTest::newRow("scoring: ? does nothing") << false << 2 << "? F"
                                                 << "1030000000"
                                                 << "0100000000" << 2 << "問2 回答 B ？";
        QTest::newRow("scoring: 0 withdraws a key") << false << 1 << "0"
                                                    << "0030000000"
                                                    << "0100000000" << 1 << "問1 回答 A";
        QTest::newRow("scoring: Backspace") << false << 3 << "BS"
                                            << "1000000000"
                                            << "0100000000" << 2 << "問2 回答 B ？";
    }
    void keys()
    {
        QFETCH(bool, answerMode);
        QFETCH(int, startAt);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, flags);
        QFETCH(int, cursor);
        QFETCH(QString, focusName);

        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith(
            {QStringLiteral("Answer1=1204000000"), QStringLiteral("Check1=0100000000"), QStringLiteral("Correct1=1030000000")}));
        TFrmInput &sheet = fixture.Open(FirstPage, answerMode);
        // Home, then Down to the start: the moves are keys too.
        PressKey(sheet, Qt::Key_Home);
        for (int i = 1; i < startAt; ++i)
            PressKey(sheet, Qt::Key_Down);
        QCOMPARE(sheet.CursorPosition(), startAt);

        for (const QString &token : keys.split(QLatin1Char(' '))) {
            if (token == QLatin1String("kp2"))
                Type(sheet, Qt::Key_2, QStringLiteral("2"), Qt::KeypadModifier);
            else if (token == QLatin1String("kp0"))
                Type(sheet, Qt::Key_0, QStringLiteral("0"), Qt::KeypadModifier);
            else if (token == QLatin1String("Del"))
                PressKey(sheet, Qt::Key_Delete);
            else if (token == QLatin1String("BS"))
                PressKey(sheet, Qt::Key_Backspace);
            else if (token == QLatin1String("Up"))
                PressKey(sheet, Qt::Key_Up);
            else if (token == QLatin1String("Down"))
                PressKey(sheet, Qt::Key_Down);
            else if (token == QLatin1String("Home"))
                PressKey(sheet, Qt::Key_Home);
            else if (token == QLatin1String("End"))
                PressKey(sheet, Qt::Key_End);
            else if (token == QLatin1String("^A"))
                Type(sheet, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
            else if (token == QLatin1String("Ｃ"))
                Type(sheet, Qt::Key_unknown, token);
            else if (token == QLatin1String("?"))
                Type(sheet, Qt::Key_Question, token, Qt::ShiftModifier);
            else if (token[0].isDigit())
                Type(sheet, Qt::Key(Qt::Key_0 + token[0].digitValue()), token);
            else
                Type(sheet, Qt::Key(Qt::Key_A + (token[0].toUpper().unicode() - u'A')), token);
        }
        QCOMPARE(sheet.CursorPosition(), cursor);
        QCOMPARE(FocusName(sheet), focusName);
        // What the cells show is what is stored once the sheet closes.
        QCOMPARE(ChoicesColoured(sheet, 10, answerMode ? clAqua : clFuchsia), stored);
        Click(Button(sheet, "BtnClose"));
        QCOMPARE(StoredValue(fixture.Bytes(), answerMode ? "Answer1" : "Correct1"), stored);
        QCOMPARE(StoredValue(fixture.Bytes(), "Check1"), flags);
        QCOMPARE(messages.Count(), 0);
    }

    // An input method in full-width mode sends each character as a key press with that text: the
    // key either unknown or the character's own code, as the platform maps its key symbol.
    void fullWidthKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("cursor");
        const QString base = QStringLiteral("1204000000");
        for (int c = 1; c <= 4; ++c) {
            QString marked = base;
            marked[4] = QLatin1Char(char('0' + c));
            for (const char16_t first : {u'ａ', u'Ａ', u'１'}) {
                const QString text(QChar(char16_t(first + c - 1)));
                QTest::addRow("%s", qPrintable(text)) << text << 5 << marked << QStringLiteral("0100000000") << 6;
            }
        }
        QTest::newRow("０ withdraws") << QStringLiteral("０") << 4 << QStringLiteral("1200000000") << QStringLiteral("0100000000")
                                      << 4;
        QTest::newRow("？ flags") << QStringLiteral("？") << 4 << base << QStringLiteral("0101000000") << 4;
        QTest::newRow("ｆ flags") << QStringLiteral("ｆ") << 4 << base << QStringLiteral("0101000000") << 4;
        QTest::newRow("ｆ unflags") << QStringLiteral("ｆ") << 2 << base << QStringLiteral("0000000000") << 2;
        QTest::newRow("Ｆ flags") << QStringLiteral("Ｆ") << 4 << base << QStringLiteral("0101000000") << 4;
    }
    void fullWidthKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, startAt);
        QFETCH(QString, stored);
        QFETCH(QString, flags);
        QFETCH(int, cursor);
        for (const int key : {int(Qt::Key_unknown), int(text[0].toUpper().unicode())}) {
            TMessageRecorder messages(mrNo);
            TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=1204000000"), QStringLiteral("Check1=0100000000")}));
            TFrmInput &sheet = fixture.Open(FirstPage, true);
            PressKey(sheet, Qt::Key_Home);
            for (int i = 1; i < startAt; ++i)
                PressKey(sheet, Qt::Key_Down);
            Type(sheet, Qt::Key(key), text);
            QCOMPARE(sheet.CursorPosition(), cursor);
            QCOMPARE(sheet.Scoring().AnswerString(), stored);
            QCOMPARE(sheet.Scoring().CheckString(), flags);
            Click(Button(sheet, "BtnClose"));
            QCOMPARE(StoredValue(fixture.Bytes(), "Answer1"), stored);
            QCOMPARE(StoredValue(fixture.Bytes(), "Check1"), flags);
            QCOMPARE(messages.Count(), 0);
        }
    }

    // A choice the page does not have does nothing; a key that changes nothing writes nothing.
    void nothingToDo()
    {
        TMessageRecorder messages(mrNo);
        const QByteArray start = AnswerFileWith({QStringLiteral("Answer2=1111111111111111111111111111")});
        TSheetFixture fixture(start);
        TFrmInput &sheet = fixture.Open(2, true);
        QCOMPARE(sheet.CursorPosition(), 29);
        for (const Qt::Key key : {Qt::Key_D, Qt::Key_4, Qt::Key_E, Qt::Key_5, Qt::Key_9})
            PressKey(sheet, key);
        QCOMPARE(sheet.CursorPosition(), 29);
        PressKey(sheet, Qt::Key_Home);
        PressKey(sheet, Qt::Key_A); // already A: unchanged, the cursor moves on
        QCOMPARE(sheet.CursorPosition(), 2);
        ClickCell(sheet, 5, 1); // a click as well, wherever the cursor was
        QCOMPARE(sheet.CursorPosition(), 6);
        Click(Button(sheet, "BtnClose"));
        QCOMPARE(fixture.Bytes(), start);
        QCOMPARE(messages.Count(), 0);
    }

    // The cursor starts at a page's first open question, on every way of reaching a page.
    void cursorStartsAtFirstOpen()
    {
        TMessageRecorder messages(mrYes);
        TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=1110000000"), QStringLiteral("Answer2=111"),
                                              QStringLiteral("Correct1=1111111111"), QStringLiteral("Answer3=")}));
        TFrmInput &scoring = fixture.Open(FirstPage, false);
        QCOMPARE(scoring.CursorPosition(), 1); // every key there: the first question
        TFrmInput &sheet = fixture.Open(FirstPage, true);
        QCOMPARE(sheet.CursorPosition(), 4);
        Click(Button(sheet, "BtnNext"));
        QCOMPARE(sheet.CursorPosition(), 4);
        Click(Button(sheet, "BtnPrev"));
        QCOMPARE(sheet.CursorPosition(), 4);
        // F8 (the window holding the focus) and the offer to move on.
        sheet.setFocus();
        PressKey(sheet, Qt::Key_F8);
        QCOMPARE(sheet.CurrentPart(), TPartPage(2));
        PressKey(sheet, Qt::Key_F7);
        QCOMPARE(sheet.CursorPosition(), 4);
        for (int i = 4; i <= 10; ++i)
            PressKey(sheet, Qt::Key_B);
        QCOMPARE(messages.Count(), 1); // the offer, answered Yes
        QCOMPARE(sheet.CurrentPart(), TPartPage(2));
        QCOMPARE(sheet.CursorPosition(), 4);
        // Clear (F6, answered Yes) starts the page over at its first question.
        PressKey(sheet, Qt::Key_End);
        PressKey(sheet, Qt::Key_F6);
        QCOMPARE(sheet.CursorPosition(), 1);
    }

    // Letters reach the cursor whatever button holds the focus; the buttons keep their own keys.
    void keysWhateverHasTheFocus()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith({}));
        TFrmInput &sheet = fixture.Open(3, true);
        for (const char *name : {"BtnClose", "BtnClear", "BtnPrev", "BtnNext"}) {
            QPushButton *button = Button(sheet, name);
            button->setFocus();
            const int before = sheet.CursorPosition();
            PressKey(sheet, Qt::Key_C);
            QCOMPARE(sheet.CursorPosition(), before + 1);
            PressKey(sheet, Qt::Key_Down);
            PressKey(sheet, Qt::Key_Up);
            QCOMPARE(sheet.CursorPosition(), before + 1);
            QCOMPARE(sheet.focusWidget(), button); // the arrows move the cursor, not the focus
        }
        QCOMPARE(ChoicesColoured(sheet, 5, clAqua), QStringLiteral("33330"));
        // Tab still goes round the buttons, Space presses the focused one.
        Button(sheet, "BtnClose")->setFocus();
        PressKey(sheet, Qt::Key_Tab);
        QCOMPARE(sheet.focusWidget(), Button(sheet, "BtnClear"));
        PressKey(sheet, Qt::Key_Tab);
        PressKey(sheet, Qt::Key_Tab);
        QCOMPARE(sheet.focusWidget(), Button(sheet, "BtnNext"));
        PressKey(sheet, Qt::Key_Space);
        QCOMPARE(sheet.CurrentPart(), TPartPage(4));
        QCOMPARE(StoredValue(fixture.Bytes(), "Answer3"), QStringLiteral("3333000000000000000000000000000000000000").left(30));
        QCOMPARE(messages.Count(), 0);
    }

    // The cursor is drawn in the gaps: around the row, touching no cell of its own or the next
    // row, and it shows in navy on every page and mode, at both resolutions.
    void cursorIsDrawnAroundTheRow_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<bool>("answerMode");
        QTest::newRow("96 answer") << 96 << true;
        QTest::newRow("96 scoring") << 96 << false;
        QTest::newRow("120 answer") << 120 << true;
        QTest::newRow("120 scoring") << 120 << false;
    }
    void cursorIsDrawnAroundTheRow()
    {
        QFETCH(int, ppi);
        QFETCH(bool, answerMode);
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer5=1234123412341234123412341234123412341234"),
                                              QStringLiteral("Correct5=4321432143214321432143214321432143214321")}),
                              1024, ppi);
        TFrmInput &sheet = fixture.Open(5, answerMode);
        const QColor navy(0, 0, 128);
        for (const int position : {1, 10, 11, 24, 31, 40}) {
            sheet.MoveCursor(position);
            const QImage image = sheet.grab().toImage();
            TClickLabel *first = Cell(sheet, position, 1);
            TClickLabel *last = Cell(sheet, position, 4);
            const QRect cells(first->mapTo(&sheet, QPoint(0, 0)),
                              last->mapTo(&sheet, QPoint(last->width() - 1, last->height() - 1)));
            // Navy just above and below the cells and left of the number, nothing navy on the cells.
            const QPoint probes[] = {{cells.center().x(), cells.top() - 1},
                                     {cells.center().x(), cells.bottom() + 1},
                                     {cells.left() - 2, cells.top() - 1}};
            for (const QPoint &probe : probes)
                QCOMPARE(image.pixelColor(probe), navy);
            for (int c = 1; c <= 4; ++c) {
                TClickLabel *cell = Cell(sheet, position, c);
                // Its corners, where no letter is drawn, keep the cell's colour.
                for (const QPoint corner : {QPoint(0, 0), QPoint(cell->width() - 1, 0), QPoint(0, cell->height() - 1),
                                            QPoint(cell->width() - 1, cell->height() - 1)})
                    QCOMPARE(image.pixelColor(cell->mapTo(&sheet, corner)), BackgroundColor(cell));
            }
            // The frame's outer edge is navy all round: the caption over the first row and the
            // three-digit numbers left of the cells never cover it.
            const QWidget *panel = first->parentWidget();
            const int gap = Cell(sheet, 2, 1)->y() - Cell(sheet, 1, 1)->y() - Cell(sheet, 1, 1)->height();
            const int w = qMax(2, gap - 1);
            const QRect ring(panel->mapTo(&sheet, QPoint(1, first->y() - w)), QSize(panel->width() - 2, first->height() + 2 * w));
            for (int x = ring.left(); x <= ring.right(); ++x) {
                QCOMPARE(image.pixelColor(x, ring.top()), navy);
                QCOMPARE(image.pixelColor(x, ring.bottom()), navy);
            }
            for (int y = ring.top(); y <= ring.bottom(); ++y) {
                QCOMPARE(image.pixelColor(ring.left(), y), navy);
                QCOMPARE(image.pixelColor(ring.right(), y), navy);
            }
            // The next row's cells keep their own colour at their top edge.
            if (position % 10 != 0) {
                TClickLabel *below = Cell(sheet, position + 1, 2);
                QCOMPARE(image.pixelColor(below->mapTo(&sheet, QPoint(1, 0))), BackgroundColor(below));
            }
        }
    }

    // The clock's menu opens from the keyboard too, as a context menu does, whatever button holds
    // the focus; a letter still goes to the cursor.
    void clockMenuFromTheKeyboard()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith({}));
        TFrmInput &sheet = fixture.Open(5, true);
        QStringList shown;
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            QTimer::singleShot(0, [&shown] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    for (const QAction *action : menu->actions())
                        shown << action->text();
                    menu->close();
                }
            });
            PressKey(sheet, key, modifiers);
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("時間を計る"), QStringLiteral("記録した時間のリセット..."),
                                     QStringLiteral("時間を計る"), QStringLiteral("記録した時間のリセット...")}));
        PressKey(sheet, Qt::Key_B);
        QCOMPARE(sheet.CursorPosition(), 2);
        QCOMPARE(messages.Count(), 0);
    }

    // The other windows: the naming dialog's edit is named by its caption, the grids have a
    // name and their headings as column headers.
    void accessibleNamesAndHeadings()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith({}));
        TFrmNewReg dialog(QString(), &TFrmMain::NameFile, &fixture.Main());
        QCOMPARE(Accessible(Control(dialog, QStringLiteral("EdtFileName")))->text(QAccessible::Name),
                 QStringLiteral("ファイル名"));

        QAccessibleInterface *list = Accessible(FindComponent<TStringGrid>(&fixture.Main(), QStringLiteral("GrdDisp")));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("登録ファイル一覧"));
        QVERIFY(list->tableInterface());
        QCOMPARE(list->tableInterface()->columnDescription(1), QStringLiteral("ファイル（タイトル）名"));

        TFrmResult results({fixture.FileName(), &TTestFormat::Classic(), false}, &fixture.Main());
        QAccessibleInterface *parts = Accessible(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection")));
        QCOMPARE(parts->text(QAccessible::Name), QStringLiteral("Part別の結果"));
        QCOMPARE(parts->tableInterface()->columnDescription(2), QStringLiteral("正解数"));
        QAccessibleInterface *sections = Accessible(FindComponent<TStringGrid>(&results, QStringLiteral("GrdTotal")));
        QCOMPARE(sections->text(QAccessible::Name), QStringLiteral("Section別の結果"));
        QCOMPARE(sections->tableInterface()->columnDescription(3), QStringLiteral("正解率"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
