/*
 * Checks the path a pasted key takes: ReadKeyPaste turns text into a reading, PlanKeyPaste lays
 * that reading over the questions of a format, and KeyPasteRefusal or KeyPasteConfirmation words
 * the outcome. The table tests run these functions without a window and compare results flattened
 * to short strings. The sheet tests then drive a real scoring sheet through the clipboard and
 * Ctrl+V, and look at the message, the stored file and the sheet itself. Each data function fills
 * the columns that the slot of the same name fetches, so the column names and types in the two
 * must agree.
 */
#include "SheetFixture.h"
#include "TestSupport.h"

#include "model/KeyPaste.h"
#include "model/TestFormat.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// A key pasted as text: how the text is read (runs of letters or digits, numbered lists, junk),
// what it writes from the cursor's question in either split, and what the confirmation says;
// and the scoring sheet's paste as a user makes it.

namespace {
// The reading as one line: "R" or "N", then each choice as "question:letter" (question 0 in a
// run), or "junk <piece>".
QString Shown(const TKeyPasteReading &reading)
{
    // Junk hides the rest of the reading, so a junk row says nothing about choices read before the
    // bad piece.
    if (!reading.Junk.isEmpty())
        return QStringLiteral("junk ") + reading.Junk;
    // The mark comes first even when there are no choices, so an empty reading shows as "R" alone;
    // reading() relies on that.
    QStringList parts{reading.Numbered ? QStringLiteral("N") : QStringLiteral("R")};
    for (const TPastedChoice &choice : reading.Choices)
        parts << QStringLiteral("%1:%2").arg(choice.Question).arg(ChoiceLetter(choice.Choice));
    return parts.join(QLatin1Char(' '));
}

// Planned keys as "10A 13C", in the order the plan holds them, so a comparison checks the order
// too. An empty list gives an empty string.
QString Items(const QList<TKeyPasteItem> &items)
{
    QStringList parts;
    for (const TKeyPasteItem &item : items)
        parts << QStringLiteral("%1%2").arg(item.Question).arg(ChoiceLetter(item.Choice));
    return parts.join(QLatin1Char(' '));
}
} // namespace

class TestKeyPaste : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the raw text and the line Shown must make of its reading.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << QStringLiteral("ABCD") << QStringLiteral("R 0:A 0:B 0:C 0:D");
        QTest::newRow("lower case") << QStringLiteral("dcba") << QStringLiteral("R 0:D 0:C 0:B 0:A");
        // Full-width letters, small ones included, count the same as plain ones.
        QTest::newRow("full width") << QStringLiteral("ＡＢｃ") << QStringLiteral("R 0:A 0:B 0:C");
        QTest::newRow("blanks, commas, lines") << QStringLiteral(" A, B、C\r\n\tD. ") << QStringLiteral("R 0:A 0:B 0:C 0:D");
        // Digits 1 to 4 stand for A to D, so 4321 reads as D C B A.
        QTest::newRow("digits") << QStringLiteral("4321") << QStringLiteral("R 0:D 0:C 0:B 0:A");
        // Numbers with blanks between them and no marks stay a run of four choices, not a list of
        // questions 1 and 3.
        QTest::newRow("digits with blanks") << QStringLiteral("1 2 3 4") << QStringLiteral("R 0:A 0:B 0:C 0:D");
        QTest::newRow("full-width digits") << QStringLiteral("１２３") << QStringLiteral("R 0:A 0:B 0:C");
        QTest::newRow("numbered, dots") << QStringLiteral("101. B 102. D") << QStringLiteral("N 101:B 102:D");
        QTest::newRow("numbered, lines") << QStringLiteral("101. B\r\n102. d\n103.A\n") << QStringLiteral("N 101:B 102:D 103:A");
        QTest::newRow("numbered, brackets") << QStringLiteral("(1) A (2) C [3] B") << QStringLiteral("N 1:A 2:C 3:B");
        QTest::newRow("numbered, closing bracket") << QStringLiteral("1) a 2) b") << QStringLiteral("N 1:A 2:B");
        QTest::newRow("numbered, full-width marks") << QStringLiteral("問３：Ｃ　問４）Ｄ") << QStringLiteral("N 3:C 4:D");
        QTest::newRow("numbered, Q and No.") << QStringLiteral("Q5: A, No.6 B") << QStringLiteral("N 5:A 6:B");
        // A letter after the number is enough to make a list: "101B" needs neither mark nor blank.
        QTest::newRow("numbered, no mark before a letter") << QStringLiteral("101B 102 C") << QStringLiteral("N 101:B 102:C");
        // With digits on both sides the mark tells question from choice: "7) 2" is question 7,
        // choice B.
        QTest::newRow("numbered, digit choices") << QStringLiteral("7) 2 8. 3 9: 1") << QStringLiteral("N 7:B 8:C 9:A");
        QTest::newRow("numbered, dash") << QStringLiteral("1-A 2-B") << QStringLiteral("N 1:A 2:B");
        // The whole piece is reported, not just the X in it. In the next row blanks split the
        // text, so E stands alone as the junk.
        QTest::newRow("junk letter in a run") << QStringLiteral("ABXD") << QStringLiteral("junk ABXD");
        QTest::newRow("choice E") << QStringLiteral("A B E") << QStringLiteral("junk E");
        QTest::newRow("zero") << QStringLiteral("1 0 2") << QStringLiteral("junk 0");
        QTest::newRow("five") << QStringLiteral("12354") << QStringLiteral("junk 12354");
        // The first piece makes this a run of letters, so digits that would be fine alone are junk
        // here.
        QTest::newRow("letters and digits mixed") << QStringLiteral("AB 12") << QStringLiteral("junk 12");
        QTest::newRow("junk in a list") << QStringLiteral("101. B 102. X 103. C") << QStringLiteral("junk X");
        QTest::newRow("words around a list") << QStringLiteral("Answers: 1. A 2. B") << QStringLiteral("junk Answers:");
        QTest::newRow("a sentence") << QStringLiteral("正解は次の通り") << QStringLiteral("junk 正解は次の通り");
        // Empty text is no junk, yet it holds nothing to write; both blank rows expect a plain
        // "R".
        QTest::newRow("empty") << QString() << QStringLiteral("R");
        QTest::newRow("blanks only") << QStringLiteral(" \r\n ,") << QStringLiteral("R");
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const TKeyPasteReading reading = ReadKeyPaste(text);
        QCOMPARE(Shown(reading), shown);
        // Read() must be true only with at least one choice and no junk, so a bare "R" counts as
        // not read.
        QCOMPARE(reading.Read(), !shown.startsWith(QStringLiteral("junk")) && shown != QStringLiteral("R"));
    }

    // A false "current" means the classic split. "from" is the cursor's question, "outside" counts
    // choices that fall outside 1 to 200, and "repeated" lists questions given more than once.
    void plan_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("outside");
        QTest::addColumn<QList<int>>("repeated");
        QTest::newRow("from the first") << false << QStringLiteral("ABCD") << 1 << QStringLiteral("1A 2B 3C 4D") << QString() << 0
                                        << QList<int>{};
        // A refused choice still uses up its question: from 10, A goes to 10, the two Ds fall on
        // 11 and 12, and C lands on 13 rather than moving up.
        QTest::newRow("into Part 2, classic: D refused") << false << QStringLiteral("ADDC") << 10 << QStringLiteral("10A 13C")
                                                         << QStringLiteral("11D 12D") << 0 << QList<int>{};
        // In this split 6 still takes D and 7 does not; the next two rows check the other end,
        // where 32 takes D here but not in the classic split.
        QTest::newRow("into Part 2, 2016: D refused")
            << true << QStringLiteral("DDA") << 6 << QStringLiteral("6D 8A") << QStringLiteral("7D") << 0 << QList<int>{};
        QTest::newRow("out of Part 2, 2016: D taken")
            << true << QStringLiteral("CD") << 31 << QStringLiteral("31C 32D") << QString() << 0 << QList<int>{};
        QTest::newRow("classic 32 is still Part 2")
            << false << QStringLiteral("D") << 32 << QString() << QStringLiteral("32D") << 0 << QList<int>{};
        // From 199 the third choice would be question 201, so it is counted as outside and the
        // first two are kept.
        QTest::newRow("past 200") << false << QStringLiteral("ABC") << 199 << QStringLiteral("199A 200B") << QString() << 1
                                  << QList<int>{};
        // Keys come out by question number, not in the order of the text: 102 is pasted first but
        // planned second.
        QTest::newRow("numbered: the cursor does not count")
            << false << QStringLiteral("102. D 101. B") << 50 << QStringLiteral("101B 102D") << QString() << 0 << QList<int>{};
        QTest::newRow("numbered: outside 1 to 200")
            << false << QStringLiteral("0. A 201. B 5. C") << 1 << QStringLiteral("5C") << QString() << 2 << QList<int>{};
        // The first choice for question 5 stays in the keys and the later C is dropped, while 5 is
        // noted as repeated. The plan therefore has keys and must still be refused.
        QTest::newRow("numbered: a question twice")
            << false << QStringLiteral("5. A 6. B 5. C") << 1 << QStringLiteral("5A 6B") << QString() << 0 << QList<int>{5};
        QTest::newRow("junk writes nothing")
            << false << QStringLiteral("AXB") << 1 << QString() << QString() << 0 << QList<int>{};
    }
    void plan()
    {
        QFETCH(bool, current);
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(QString, keys);
        QFETCH(QString, refused);
        QFETCH(int, outside);
        QFETCH(QList<int>, repeated);
        const TTestFormat &format = current ? TTestFormat::Current() : TTestFormat::Classic();
        const TKeyPasteReading reading = ReadKeyPaste(text);
        const TKeyPastePlan plan = PlanKeyPaste(format, reading, from);
        QCOMPARE(Items(plan.Keys), keys);
        QCOMPARE(Items(plan.Refused), refused);
        QCOMPARE(plan.Outside, outside);
        QCOMPARE(plan.Repeated, repeated);
        // Nothing to write, or a question twice: refused whole, with a reason.
        QCOMPARE(KeyPasteRefusal(format, reading, plan).isEmpty(), !plan.Keys.isEmpty() && plan.Repeated.isEmpty());
    }

    // Each row fills either the confirmation or the refusal; the other stays empty.
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("refusal");
        // The blank uses no question, so ten letters cover 5 to 14. The Ds on 12 and 14 are
        // refused, which leaves the eight keys the first line counts.
        QTest::newRow("keys and a refused D")
            << QStringLiteral("abcda bcdad") << 5
            << QStringLiteral("次の 8 問に正解を入れます（入っている正解は置き換えます）。\n"
                              "問5 A　問6 B　問7 C　問8 D　問9 A　問10 B　問11 C　問13 A\n"
                              "問12 には選択肢 D がないため入れません（この問題の選択肢は A〜C です）。\n"
                              "問14 には選択肢 D がないため入れません（この問題の選択肢は A〜C です）。")
            << QString();
        QTest::newRow("past 200") << QStringLiteral("AB") << 200
                                  << QStringLiteral("次の 1 問に正解を入れます（入っている正解は置き換えます）。\n問200 A\n"
                                                    "問200 を超える分と 1〜200 の外の番号、1 個は入れません。")
                                  << QString();
        QTest::newRow("junk") << QStringLiteral("A B ?") << 1 << QString()
                              << QStringLiteral(
                                     "貼り付けた文字を正解として読めません。「?」は選択肢（A〜D または 1〜4）ではありません。\n"
                                     "正解は何も変更していません。");
        QTest::newRow("every choice refused")
            << QStringLiteral("DD") << 11 << QString()
            << QStringLiteral(
                   "貼り付けた正解はどれも、その問題にない選択肢です:\n"
                   "問11 には選択肢 D がないため入れません（この問題の選択肢は A〜C です）。\n"
                   "問12 には選択肢 D がないため入れません（この問題の選択肢は A〜C です）。\n正解は何も変更していません。");
        // Numbers and letters with only blanks between them are a list, so question 1 is given
        // twice.
        QTest::newRow("twice") << QStringLiteral("1 A 2 B 1 C") << 1 << QString()
                               << QStringLiteral(
                                      "貼り付けた一覧には、同じ問題番号が2回以上あります: 問1\n正解は何も変更していません。");
        QTest::newRow("nothing") << QStringLiteral("  ") << 1 << QString()
                                 << QStringLiteral(
                                        "貼り付けた文字に正解（A〜D または 1〜4）がありません。正解は何も変更していません。");
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(QString, confirmation);
        QFETCH(QString, refusal);
        const TTestFormat &format = TTestFormat::Classic();
        const TKeyPasteReading reading = ReadKeyPaste(text);
        const TKeyPastePlan plan = PlanKeyPaste(format, reading, from);
        // Compared in each row: where a confirmation is expected, the refusal must be empty.
        QCOMPARE(KeyPasteRefusal(format, reading, plan), refusal);
        if (refusal.isEmpty())
            QCOMPARE(KeyPasteConfirmation(format, plan), confirmation);
    }

    // On the scoring sheet of a classic file, the cursor on question 8: the clipboard pasted
    // with Ctrl+V, the confirmation answered. Page 2 is Part 2, three choices.
    void pasteOnTheSheet_data()
    {
        // In the stored strings 0 is a question without a key and 1 to 4 are A to D. Correct1
        // holds questions 1 to 10 and Correct2 starts at 11. Empty columns mean that nothing may
        // be written.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("correct1");
        QTest::addColumn<QString>("correct2");
        QTest::addColumn<QString>("said");
        // From 8, abc fills 8 to 10, both Ds are refused on 11 and 12, and ab goes to 13 and 14,
        // hence "0012" at the start of the second page.
        QTest::newRow("confirmed: two pages, D refused")
            << QStringLiteral("abcdd ab") << int(mrYes) << QStringLiteral("0000000123")
            << QStringLiteral("0012") + Repeat('0', 26) << QStringLiteral("問11 には選択肢 D がないため入れません");
        QTest::newRow("numbered list, cursor aside")
            << QStringLiteral("1. D\n2. C\n12. B") << int(mrYes) << QStringLiteral("4300000000")
            << QStringLiteral("02") + Repeat('0', 28) << QStringLiteral("問1 D　問2 C　問12 B");
        QTest::newRow("declined: nothing written")
            << QStringLiteral("ABC") << int(mrNo) << QString() << QString() << QStringLiteral("問8 A　問9 B　問10 C");
        // The answer is Yes, yet nothing may be written, because junk leaves nothing to confirm.
        QTest::newRow("junk: nothing written")
            << QStringLiteral("AB?C") << int(mrYes) << QString() << QString() << QStringLiteral("「AB?C」は選択肢");
    }
    void pasteOnTheSheet()
    {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(QString, correct1);
        QFETCH(QString, correct2);
        QFETCH(QString, said);
        TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=1111111111")}));
        const QByteArray before = fixture.Bytes();
        TFrmInput &sheet = fixture.Open(1, false);
        // Qt runs a window's shortcuts only while that window is active, so Ctrl+V has to wait for
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        sheet.MoveCursor(8);
        TMessageRecorder messages;
        // Set before the key press, because the message is raised and answered within keyClick.
        messages.Answer(answer);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&sheet, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(messages.Count(), 1);
        QVERIFY2(messages.Last().Text.contains(said), qPrintable(messages.Last().Text));
        // Declined and junk rows end here: the file must be the same byte for byte, and all ten
        // questions of the open page must still lack a key.
        if (correct1.isEmpty()) {
            QCOMPARE(fixture.Bytes(), before);
            QCOMPARE(sheet.Scoring().KeyString().count(QLatin1Char('0')), 10);
            return;
        }
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtConfirmation);
        QCOMPARE(StoredValue(fixture.Bytes(), "Correct1"), correct1);
        QCOMPARE(StoredValue(fixture.Bytes(), "Correct2"), correct2);
        // The answers stay, the sheet shows the keys and grades them, the cursor stays.
        QCOMPARE(StoredValue(fixture.Bytes(), "Answer1"), QStringLiteral("1111111111"));
        QCOMPARE(sheet.Scoring().KeyString(), correct1);
        QCOMPARE(sheet.CursorPosition(), 8);
        // Each question with a key is graded, right or wrong. "4300000000" has eight zeros and so
        // gives 2, although both of those answers are wrong.
        QCOMPARE(GradedShown(sheet), 10 - int(correct1.count(QLatin1Char('0'))));
    }

    // The context menu offers the same paste; answering has none.
    void pasteIsOfferedWhenScoring_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::newRow("scoring") << false;
        QTest::newRow("answering") << true;
    }
    void pasteIsOfferedWhenScoring()
    {
        QFETCH(bool, answering);
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate());
        TFrmInput &sheet = fixture.Open(1, answering);
        QAction *paste = sheet.findChild<QAction *>(QStringLiteral("ActPasteKey"));
        // The action must be missing altogether when answering, not merely disabled.
        QCOMPARE(paste != nullptr, !answering);
        if (!paste)
            return;
        QCOMPARE(paste->text(), QStringLiteral("正解を貼り付け(&P)"));
        // Under ActionsContextMenu Qt builds the menu from the widget's own actions, so being a
        // child of the sheet would not be enough to appear there.
        QVERIFY(sheet.actions().contains(paste));
        QCOMPARE(sheet.contextMenuPolicy(), Qt::ActionsContextMenu);
    }
};

int main(int argc, char **argv)
{
    // The run's result is passed on as the exit code, which is how a test runner learns of a
    // failure.
    return RunWithProgramApplication<TestKeyPaste>(argc, argv);
}

#include "tst_keypaste.moc"
