// The review list: its groups from the stored strings, its agreement with the sheet, and its
// window (opened from the main and results windows, opening the sheet, copied, printed).

#include "ModalDriver.h"
#include "model/Review.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Printer.h"
#include "results/FrmResult.h"
#include "results/FrmReview.h"
#include "SheetFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
// The two layouts the data rows choose between by their bool column "current". Window tests that
// write a file without naming a template review it as Classic.
const TTestFormat &Classic = TTestFormat::Classic();
const TTestFormat &Current = TTestFormat::Current();

// Every group of the review that holds a question, as "P<part> <caption> <numbers>".
QStringList Groups(const TFileReview &review)
{
    // Entries come out by part, then in the enum's order of groups, so an expected list must be
    // written in that order too.
    QStringList groups;
    // Parts are numbered from 1 as in the test itself, while groups count from 0 and are cast back
    // to the enum.
    for (int part = 1; part <= PartCount; ++part)
        for (int g = 0; g < ReviewGroupCount; ++g) {
            const auto group = static_cast<TReviewGroup>(g);
            const QList<TReviewQuestion> &questions = review.Parts[part].Group(group);
            // Leaving out empty groups keeps the expected lists short and still strict: a group
            // that fills by mistake adds an entry and fails the comparison.
            if (!questions.isEmpty())
                groups << QStringLiteral("P%1 %2 %3").arg(part).arg(ReviewGroupCaption(group), ReviewNumbersText(questions));
        }
    return groups;
}

QTreeWidget *Tree(TFrmReview &review)
{
    return Control<QTreeWidget>(review, QStringLiteral("TvwReview"));
}

// The group row of a part ("Part 1" … ) by its caption.
QTreeWidgetItem *GroupItem(TFrmReview &review, int part, TReviewGroup group)
{
    // The row is searched by caption, not by index, because an unkeyed part starts with a note and
    // has no rows for the groups that need a key. A null result therefore means the group is not
    // listed, which some tests check for; the others use the row at once and rely on it being
    // there.
    QTreeWidgetItem *partItem = Tree(review)->topLevelItem(part - 1);
    for (int i = 0; partItem && i < partItem->childCount(); ++i)
        if (partItem->child(i)->text(0) == ReviewGroupCaption(group))
            return partItem->child(i);
    return nullptr;
}

// The classic file every window test starts from: Part 1 answered with 6–10 wrong, 1 and 6
// flagged; Part 2 answered up to 12 and unkeyed, 12 flagged.
QByteArray ReviewedFile()
{
    // Answer2 holds two characters for a page of 30 questions. The rest count as unanswered, which
    // gives 13–40, and the second character of Check2 flags question 10 + 2 = 12.
    return AnswerFileWith({QStringLiteral("Answer1=1111111111"), QStringLiteral("Correct1=1111122222"),
                           QStringLiteral("Check1=1000010000"), QStringLiteral("Answer2=33"), QStringLiteral("Check2=01")});
}
} // namespace

// Qt Test calls each private slot as a test, once per row where a slot of the same name ending in
// _data exists. The window tests build their own file and fixture, so they don't lean on each
// other's edits. Where a window opens modally, a TModalDriver is set up before the click that
// opens it, and its callback works the window and closes it. Most tests end by checking the count
// of recorded messages, so an unexpected message box fails them.
class TestReview : public QObject {
    Q_OBJECT

private slots:
    // Each row gives stored strings, the groups they must produce and whether the file as a whole
    // counts as keyed. A string that is left out stands for a page with nothing entered.
    void groups_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("keyed");

        // Parts 2 to 7 of the classic layout with nothing entered. The classic rows fill in Part 1
        // only, so each of them ends with this same tail.
        const QStringList allUnanswered = {QStringLiteral("P2 未回答 11–40"),   QStringLiteral("P3 未回答 41–70"),
                                           QStringLiteral("P4 未回答 71–100"),  QStringLiteral("P5 未回答 101–140"),
                                           QStringLiteral("P6 未回答 141–152"), QStringLiteral("P7 未回答 153–200")};
        // Question 10 is flagged but has no response, so it is in both groups: flagged without a
        // key, and unanswered as part of 3–10.
        QTest::newRow("no key: flags and gaps only")
            << false << QStringList{QStringLiteral("Answer1=12"), QStringLiteral("Check1=0100000001")}
            << (QStringList{QStringLiteral("P1 ？付きで正解未入力 2, 10"), QStringLiteral("P1 未回答 3–10")} + allUnanswered)
            << false;
        // All ten responses are A and the keys of 6–10 are B. Question 6 is wrong and flagged, so
        // it appears both in the wrong group and in the flagged wrong one; question 1 is flagged
        // and right.
        QTest::newRow("wrong, flagged right and wrong")
            << false
            << QStringList{QStringLiteral("Answer1=1111111111"), QStringLiteral("Correct1=1111122222"),
                           QStringLiteral("Check1=1000010000")}
            << (QStringList{QStringLiteral("P1 不正解 6–10"), QStringLiteral("P1 ？付きで正解 1"),
                            QStringLiteral("P1 ？付きで不正解 6")} +
                allUnanswered)
            << true;
        // A keyed question without a response is unanswered, neither right nor wrong, flagged or not;
        // a response without a key is not graded.
        QTest::newRow("unanswered with a key")
            << false
            << QStringList{QStringLiteral("Answer1=0200000000"), QStringLiteral("Correct1=1000000000"),
                           QStringLiteral("Check1=1100000000")}
            << (QStringList{QStringLiteral("P1 ？付きで正解未入力 2"), QStringLiteral("P1 未回答 1, 3–10")} + allUnanswered)
            << true;
        // Damaged strings read as the sheet reads them: anything but a choice is none.
        QTest::newRow("damaged strings") << false << QStringList{QStringLiteral("Answer1=9x2 "), QStringLiteral("Correct1=5?2")}
                                         << (QStringList{QStringLiteral("P1 未回答 1–2, 4–10")} + allUnanswered) << true;
        // Part 7's two halves are one part: a run goes on across them.
        QTest::newRow("2016: Part 7 across its halves")
            << true
            << QStringList{QStringLiteral("Answer7=") + Repeat('1', 29),
                           QStringLiteral("Correct7=") + Repeat('1', 28) + QStringLiteral("2"),
                           QStringLiteral("Answer8=") + Repeat('2', 25), QStringLiteral("Correct8=3") + Repeat('2', 24),
                           QStringLiteral("Check8=11")}
            << QStringList{QStringLiteral("P1 未回答 1–6"),        QStringLiteral("P2 未回答 7–31"),
                           QStringLiteral("P3 未回答 32–70"),      QStringLiteral("P4 未回答 71–100"),
                           QStringLiteral("P5 未回答 101–130"),    QStringLiteral("P6 未回答 131–146"),
                           QStringLiteral("P7 不正解 175–176"),    QStringLiteral("P7 ？付きで正解 177"),
                           QStringLiteral("P7 ？付きで不正解 176")}
            << true;
    }
    // Goes from strings to groups without any window, so a failure here lies in the grading or the
    // number text and not in the list widget.
    void groups()
    {
        QFETCH(bool, current);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        QFETCH(bool, keyed);
        const TTestFormat &format = current ? Current : Classic;
        const TEntryStrings strings = PageStringsOf(entries);
        // The order is answers, checks, keys, whereas the rows above write the key before the
        // check.
        const TFileReview review = ReviewFile(format, strings.Answers, strings.Checks, strings.Keys);
        // In the 2016 row Answer7 covers 147–175 and Answer8 covers 176–200. The last key of the
        // first half and the first key of the second both differ from the response, so 175 and 176
        // must join into one run, "175–176".
        QCOMPARE(Groups(review), expected);
        // One keyed part is enough for the file to count as keyed: several rows have a key for
        // Part 1 alone.
        QCOMPARE(review.Keyed(), keyed);
        // A right, unflagged question appears in no group, so the groups can't show that a part
        // has its full size. The counts are checked per part and then summed to the whole test.
        int questions = 0;
        for (int part = 1; part <= PartCount; ++part) {
            QCOMPARE(review.Parts[part].QuestionCount, format.PartQuestionCount(part));
            questions += review.Parts[part].QuestionCount;
        }
        QCOMPARE(questions, TotalQuestions);
    }

    // The review counts what the sheet shows, page by page: its "×" are the wrong group, its
    // "？" while scoring the flagged unkeyed, its empty rows while answering the unanswered.
    void agreesWithTheSheet_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("classic") << false;
        QTest::newRow("2016") << true;
    }
    // Builds one file with a fixed pattern, grades it once through ReviewFile and once by reading
    // the sheet's own pages, and compares the question numbers part by part.
    void agreesWithTheSheet()
    {
        QFETCH(bool, current);
        const TTestFormat &format = current ? Current : Classic;
        QStringList entries;
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const int n = format.QuestionCount(page);
            const int choices = format.ChoiceCount(page);
            QString answers, keys, checks;
            // The three strings use different periods so that the cases mix: no response at 3, 10,
            // 17 and on, no key at 5, 16, 27 and on, a flag at 1, 5, 9 and on. Question 5 of a
            // page is thus flagged and unkeyed.
            for (int q = 1; q <= n; ++q) {
                // The remainder keeps the digit between 1 and the page's number of choices. On
                // page 4 with four choices, question 1 gets response 2 and key 4 and is wrong;
                // question 2 gets 3 for both and is right.
                answers += q % 7 == 3 ? QLatin1Char('0') : QLatin1Char(char('1' + (q * 5 + page) % choices));
                keys += q % 11 == 5 ? QLatin1Char('0') : QLatin1Char(char('1' + (q * 3 + page * 2) % choices));
                checks += q % 4 == 1 ? QLatin1Char('1') : QLatin1Char('0');
            }
            entries << QStringLiteral("Answer%1=%2").arg(page).arg(answers) << QStringLiteral("Correct%1=%2").arg(page).arg(keys)
                    << QStringLiteral("Check%1=%2").arg(page).arg(checks);
        }
        const TEntryStrings strings = PageStringsOf(entries);
        const TFileReview review = ReviewFile(format, strings.Answers, strings.Checks, strings.Keys);

        // One element more than there are parts, so that a part's number is its index; element 0
        // stays empty.
        std::array<QList<int>, PartCount + 1> wrong, flaggedUnkeyed, unanswered;
        TMessageRecorder messages(mrNo);
        // The file must be made from the template of the format under test, or the sheet and the
        // review would divide the questions differently.
        TSheetFixture fixture(AnswerFileWith(entries, TFrmInfo::AnswerFileTemplate(format)));
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            // A page is not always a part: in the 2016 layout pages 7 and 8 both belong to Part 7.
            // Going through the pages in order keeps the part's numbers ascending, as the review
            // lists them.
            const int part = format.ResultsRow(page);
            const int n = format.QuestionCount(page);
            // Marks show in scoring mode and responses in answering mode, so each page is opened
            // twice, and the marks are copied to a string before the second opening.
            TFrmInput &scoring = fixture.Open(page, false);
            const QString marks = Marks(scoring, n);
            TFrmInput &answering = fixture.Open(page, true);
            const QString responses = ChoicesColoured(answering, n, clAqua);
            for (int q = 1; q <= n; ++q) {
                // The sheet counts from 1 on each page, the review through the whole test. Place 4
                // on classic page 2 is 10 + 4 = 14.
                const int number = format.QuestionOffset(page) + q;
                if (marks[q - 1] == QLatin1Char('x'))
                    wrong[part] << number;
                if (marks[q - 1] == QLatin1Char('?'))
                    flaggedUnkeyed[part] << number;
                // Tested apart from the mark, since a question without a response can also be one
                // that is flagged and has no key.
                if (responses[q - 1] == QLatin1Char('0'))
                    unanswered[part] << number;
            }
        }
        const auto numbers = [](const QList<TReviewQuestion> &questions) {
            QList<int> list;
            for (const TReviewQuestion &question : questions)
                list << question.Number;
            return list;
        };
        for (int part = 1; part <= PartCount; ++part) {
            // Two empty lists would agree without proving anything, so the pattern must yield a
            // wrong question in each part.
            QVERIFY(!wrong[part].isEmpty());
            QCOMPARE(numbers(review.Parts[part].Group(TReviewGroup::Wrong)), wrong[part]);
            QCOMPARE(numbers(review.Parts[part].Group(TReviewGroup::FlaggedUnkeyed)), flaggedUnkeyed[part]);
            QCOMPARE(numbers(review.Parts[part].Group(TReviewGroup::Unanswered)), unanswered[part]);
        }
        QCOMPARE(messages.Count(), 0);
    }

    // Opened from the main window's button over the selected file; copied as the text it shows.
    void windowFromTheMainWindow()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(ReviewedFile());
        QString copied;
        QStringList wrongRow;
        QString notice;
        // The callback runs while the click further down is still waiting for the modal window. A
        // failed check in it returns from the callback only, not from the test, so the values
        // worth keeping are copied out and compared afterwards.
        TModalDriver<TFrmReview> driver([&](TFrmReview &review) {
            QCOMPARE(review.windowTitle(), QStringLiteral("見直し"));
            QCOMPARE(Tree(review)->topLevelItemCount(), PartCount);
            QTreeWidgetItem *item = GroupItem(review, 1, TReviewGroup::Wrong);
            QVERIFY(item);
            // The texts are copied because the row belongs to the tree and is gone once the window
            // closes.
            wrongRow = QStringList{item->text(0), item->text(1), item->text(2)};
            QCOMPARE(item->childCount(), 5);
            // Response 1 shows as A and key 2 as B; the cross stands for wrong, and the last mark
            // is there because Check1 flags question 6.
            QCOMPARE(item->child(0)->text(0), QStringLiteral("問6 回答 A 正解 B × ？"));
            // Part 2 has no key: only the groups that need none, under the note.
            QTreeWidgetItem *part2 = Tree(review)->topLevelItem(1);
            QCOMPARE(part2->child(0)->text(0), UnkeyedPartNote());
            QVERIFY(!GroupItem(review, 2, TReviewGroup::Wrong));
            QCOMPARE(GroupItem(review, 2, TReviewGroup::FlaggedUnkeyed)->text(2), QStringLiteral("12"));
            QCOMPARE(GroupItem(review, 2, TReviewGroup::Unanswered)->text(2), QStringLiteral("13–40"));
            // The notice is for a file with no key at all. Part 1 has one here, so it must stay
            // hidden although Part 2 has none.
            notice = Control<QLabel>(review, QStringLiteral("LblNotice"))->isVisibleTo(&review) ? QStringLiteral("shown")
                                                                                                : QStringLiteral("hidden");
            Click(Control<QPushButton>(review, QStringLiteral("BtnCopy")));
            copied = QGuiApplication::clipboard()->text();
            Click(Control<QPushButton>(review, QStringLiteral("BtnClose")));
        });
        Click(Control<QPushButton>(fixture.Main(), QStringLiteral("BtnReview")));
        // Without this check the test could pass over the callback's checks if the window never
        // opened.
        QVERIFY(driver.Seen);
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(wrongRow, (QStringList{QStringLiteral("不正解"), QStringLiteral("5"), QStringLiteral("6–10")}));
        QCOMPARE(notice, QStringLiteral("hidden"));
        QVERIFY(copied.startsWith(QStringLiteral("見直し：Practice 1\n形式：2016年4月までの形式\n")));
        // In the copied text a keyed part names all its groups, the empty ones with 0 and なし. For
        // an unkeyed part the note takes the place of the three groups that need a key, and 28
        // unanswered is 30 questions less the two responses.
        QVERIFY(copied.contains(
            QStringLiteral("\nPart 1（10 問）\n  不正解（5）：6–10\n  ？付きで正解（1）：1\n  ？付きで不正解（1）：6\n"
                           "  ？付きで正解未入力（0）：なし\n  未回答（0）：なし\n")));
        QVERIFY(copied.contains(QStringLiteral("\nPart 2（30 問）\n  ") + UnkeyedPartNote() +
                                QStringLiteral("\n  ？付きで正解未入力（1）：12\n  未回答（28）：13–40\n")));
        QCOMPARE(messages.Count(), 0);
    }

    // A question opens the sheet on its page with the cursor on it, in the mode that fits; what
    // is changed there shows in the list when the sheet closes, and in the results.
    void opensTheSheetAtTheQuestion()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(ReviewedFile());
        // The results window is built before the review opens, so its grid starts with the old
        // count: 5 right in Part 1, questions 1–5. The same cell must read 6 at the end without
        // the window being built again.
        TFrmResult results(fixture.Main().ResultRequest(), &fixture.Main());
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->Cell(2, 1), QStringLiteral("5"));
        struct TSeen {
            TPartPage Page = 0;
            int Cursor = 0;
            bool AnswerMode = false;
        };
        QList<TSeen> seen;
        QString wrongAfter;
        QString unansweredAfter;
        // Two levels of modal windows: this driver works the review, and inside it a further
        // driver is set up just before each key or click that opens the sheet.
        TModalDriver<TFrmReview> driver([&](TFrmReview &review) {
            QTreeWidget *tree = Tree(review);
            // Enter on question 8, a wrong one: scoring on page 1, where its key is typed right.
            QTreeWidgetItem *wrong = GroupItem(review, 1, TReviewGroup::Wrong);
            wrong->setExpanded(true);
            // The group holds 6–10, so child 2 is question 8.
            tree->setCurrentItem(wrong->child(2));
            TModalDriver<TFrmInput> sheet([&](TFrmInput &input) {
                seen << TSeen{input.CurrentPart(), input.CursorPosition(), input.IsAnswerMode()};
                // In scoring mode the key typed is the correct choice. A equals the response
                // given, so question 8 turns right and the group shrinks to 6–7, 9–10.
                PressKey(input, Qt::Key_A);
                Click(Button(input, "BtnClose"));
            });
            QTest::keyClick(tree, Qt::Key_Return);
            QVERIFY(sheet.Seen);
            // The row is looked up afresh after the sheet closes; a pointer from before may no
            // longer belong to the list.
            wrongAfter = GroupItem(review, 1, TReviewGroup::Wrong)->text(2);
            // Keyed right, the question left its group: the group's row is current.
            QCOMPARE(tree->currentItem(), GroupItem(review, 1, TReviewGroup::Wrong));

            // Opened and closed unchanged, a question stays current, its group open.
            QTreeWidgetItem *stays = GroupItem(review, 1, TReviewGroup::Wrong)->child(0);
            // The text is kept, not the item, so that the check holds even if the list has made
            // new rows by the time the sheet closes.
            const QString staysText = stays->text(0);
            tree->setCurrentItem(stays);
            TModalDriver<TFrmInput> look([&](TFrmInput &input) { Click(Button(input, "BtnClose")); });
            QTest::keyClick(tree, Qt::Key_Return);
            QVERIFY(look.Seen);
            QVERIFY(tree->currentItem());
            QCOMPARE(tree->currentItem()->text(0), staysText);
            QVERIFY(GroupItem(review, 1, TReviewGroup::Wrong)->isExpanded());

            // A double-click on question 14, unanswered: answering on page 2.
            QTreeWidgetItem *open = GroupItem(review, 2, TReviewGroup::Unanswered);
            open->setExpanded(true);
            QTreeWidgetItem *question = open->child(1);
            QCOMPARE(question->text(0), QStringLiteral("問14 回答 なし"));
            // The mouse events below are sent to a position, so the row has to be inside the
            // visible area first.
            tree->scrollToItem(question);
            TModalDriver<TFrmInput> answer([&](TFrmInput &input) {
                seen << TSeen{input.CurrentPart(), input.CursorPosition(), input.IsAnswerMode()};
                PressKey(input, Qt::Key_C);
                Click(Button(input, "BtnClose"));
            });
            // visualItemRect gives viewport coordinates, which is why the clicks go to the
            // viewport and not to the tree.
            const QPoint at = tree->visualItemRect(question).center();
            // A double click as a mouse makes it: press and release, then the second press.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QVERIFY(answer.Seen);
            unansweredAfter = GroupItem(review, 2, TReviewGroup::Unanswered)->text(2);
            // Now answered, question 14 has left the group, and the selection falls back to the
            // group's row as it did for question 8.
            QCOMPARE(tree->currentItem(), GroupItem(review, 2, TReviewGroup::Unanswered));
            Click(Control<QPushButton>(review, QStringLiteral("BtnClose")));
        });
        Click(Control<QPushButton>(results, QStringLiteral("BtnReview")));
        QVERIFY(driver.Seen);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].Page, TPartPage(1));
        // The cursor is the place on the page: question 8 is 8 on page 1, and question 14 is 4 on
        // page 2, after the ten questions of page 1.
        QCOMPARE(seen[0].Cursor, 8);
        QVERIFY(!seen[0].AnswerMode);
        QCOMPARE(seen[1].Page, TPartPage(2));
        QCOMPARE(seen[1].Cursor, 4);
        QVERIFY(seen[1].AnswerMode);
        QCOMPARE(wrongAfter, QStringLiteral("6–7, 9–10"));
        QCOMPARE(unansweredAfter, QStringLiteral("13, 15–40"));
        // Only the eighth character differs from the key the file started with.
        QCOMPARE(StoredValue(fixture.Bytes(), "Correct1"), QStringLiteral("1111122122"));
        // The two stored characters have grown to the full 30 of the page: 13 is filled with 0 so
        // that the C of question 14 stands in fourth place.
        QCOMPARE(StoredValue(fixture.Bytes(), "Answer2"), QStringLiteral("330300000000000000000000000000"));
        // The results window counts the key entered from the review.
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->Cell(2, 1), QStringLiteral("6"));
        QCOMPARE(messages.Count(), 0);
    }

    // A Listening question whose track the recording maps offers it (the play button, Ctrl+P, the
    // row's menu), through the request's player with its page and place; a question before the
    // first mapped track, a Reading question, or any question of a file without a recording
    // offers nothing.
    void playsAMappedListeningQuestion()
    {
        TMessageRecorder messages(mrNo);
        TRecording recording;
        recording.Tracks = QStringList{QStringLiteral("/nowhere/Directions.mp3"), QStringLiteral("/nowhere/Part 2.mp3")};
        // Runs parallel to Tracks. The 0 gives the directions no question, so the first mapped
        // track starts at 11 and questions 1–10 have nothing to play.
        recording.FirstQuestion = QList<int>{0, 11};
        TSheetFixture fixture(TFrmInfo::WithRecording(ReviewedFile(), recording));
        QList<std::pair<TPartPage, int>> played;
        // The player here only notes its arguments, so the tracks need not exist. It holds a
        // reference to the list above, which must outlive the windows using this request.
        TReviewRequest request{fixture.FileName(), &Classic, false, {}, [&played](QWidget *, TPartPage page, int question) {
                                   played << std::pair<TPartPage, int>(page, question);
                               }};
        TFrmReview review(request, &fixture.Main());
        review.show();
        review.activateWindow();
        // Keyboard shortcuts work only in the active window. Without this wait, Ctrl+P could do
        // nothing for the wrong reason and the checks that nothing played would mean little.
        QVERIFY(QTest::qWaitForWindowActive(&review));
        QTreeWidget *tree = Tree(review);
        QPushButton *play = Control<QPushButton>(review, QStringLiteral("BtnPlay"));
        QVERIFY(play->isVisibleTo(&review));
        QAction *menuPlay = FindComponent<QAction>(&review, QStringLiteral("ActPlay"));
        QVERIFY(menuPlay);
        // With this policy the tree's own actions form its context menu, so the state of the
        // action is also the state of the menu entry.
        QCOMPARE(tree->contextMenuPolicy(), Qt::ActionsContextMenu);

        // Question 6, before the first mapped track.
        QTreeWidgetItem *unmapped = GroupItem(review, 1, TReviewGroup::Wrong)->child(0);
        tree->setCurrentItem(unmapped);
        QVERIFY(!play->isEnabled());
        QVERIFY(!menuPlay->isEnabled());
        QVERIFY(unmapped->icon(0).isNull());
        // The shortcut must be off together with the button, not just the button greyed out.
        QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(played.isEmpty());

        // Question 14, in the second track: page 2, fourth on it.
        QTreeWidgetItem *mapped = GroupItem(review, 2, TReviewGroup::Unanswered)->child(1);
        QCOMPARE(mapped->text(0), QStringLiteral("問14 回答 なし"));
        QVERIFY(!mapped->icon(0).isNull());
        tree->setCurrentItem(mapped);
        QVERIFY(play->isEnabled());
        QVERIFY(menuPlay->isEnabled());
        Click(play);
        QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier);
        // One entry from the button and one from the shortcut, both page 2, place 14 - 10 = 4.
        QCOMPARE(played, (QList<std::pair<TPartPage, int>>{{2, 4}, {2, 4}}));

        // Question 101: Reading has no recording.
        QTreeWidgetItem *reading = GroupItem(review, 5, TReviewGroup::Unanswered)->child(0);
        QCOMPARE(reading->text(0), QStringLiteral("問101 回答 なし"));
        tree->setCurrentItem(reading);
        QVERIFY(!play->isEnabled());
        QVERIFY(reading->icon(0).isNull());
        QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(played.size(), 2);

        // Without a player, nothing to press.
        TFrmReview withoutPlayer({fixture.FileName(), &Classic, false}, &fixture.Main());
        QVERIFY(!Control<QPushButton>(withoutPlayer, QStringLiteral("BtnPlay"))->isVisibleTo(&withoutPlayer));
        // Without a recording, neither.
        QVERIFY(WindowRecord(fixture.FileName()).SaveRecording(TRecording{}));
        TFrmReview withoutRecording(request, &fixture.Main());
        QTreeWidgetItem *again = GroupItem(withoutRecording, 2, TReviewGroup::Unanswered)->child(1);
        Tree(withoutRecording)->setCurrentItem(again);
        QVERIFY(!Control<QPushButton>(withoutRecording, QStringLiteral("BtnPlay"))->isEnabled());
        QCOMPARE(messages.Count(), 0);
    }

    // From the main window, the play control opens the sheet on the question's page, its cursor on
    // the question.
    void mainWindowPlaysOnTheSheet()
    {
        TMessageRecorder messages(mrNo);
        QTemporaryDir dir;
        const QString track = dir.path() + QStringLiteral("/Part 2.mp3");
        WriteBytes(track, QByteArray());
        TRecording recording;
        recording.Tracks = QStringList{track};
        recording.FirstQuestion = QList<int>{11};
        TSheetFixture fixture(TFrmInfo::WithRecording(ReviewedFile(), recording));
        // Neither 0 is a possible result, so the comparisons at the end fail if the sheet's
        // callback never runs.
        TPartPage page = 0;
        int cursor = 0;
        TModalDriver<TFrmReview> driver([&](TFrmReview &review) {
            QTreeWidgetItem *item = GroupItem(review, 2, TReviewGroup::Unanswered)->child(1);
            Tree(review)->setCurrentItem(item);
            TModalDriver<TFrmInput> sheet([&](TFrmInput &input) {
                page = input.CurrentPart();
                cursor = input.CursorPosition();
                Click(Button(input, "BtnClose"));
            });
            Click(Control<QPushButton>(review, QStringLiteral("BtnPlay")));
            QVERIFY(sheet.Seen);
            Click(Control<QPushButton>(review, QStringLiteral("BtnClose")));
        });
        Click(Control<QPushButton>(fixture.Main(), QStringLiteral("BtnReview")));
        QVERIFY(driver.Seen);
        QCOMPARE(page, TPartPage(2));
        QCOMPARE(cursor, 4);
        QCOMPARE(messages.Count(), 0);
    }

    // A file without any key says that grading needs one.
    void fileWithoutAKey()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith({QStringLiteral("Answer1=12"), QStringLiteral("Check1=11")}));
        TFrmReview review({fixture.FileName(), &Classic, false}, &fixture.Main());
        review.show();
        QLabel *notice = Control<QLabel>(review, QStringLiteral("LblNotice"));
        // isVisibleTo asks about the label's own state within the window and does not depend on
        // the window having reached the screen.
        QVERIFY(notice->isVisibleTo(&review));
        QVERIFY(notice->text().contains(QStringLiteral("正解が入力されていません")));
        QVERIFY(!GroupItem(review, 1, TReviewGroup::Wrong));
        QCOMPARE(GroupItem(review, 1, TReviewGroup::FlaggedUnkeyed)->text(2), QStringLiteral("1–2"));
        QVERIFY(review.Text().contains(QStringLiteral("正解が入力されていないため")));
        QCOMPARE(messages.Count(), 0);
    }

    // With no printer the review goes to a PDF, over as many pages as it needs, every number in it.
    void printsIntoAPdf_data()
    {
        QTest::addColumn<bool>("b5");
        QTest::newRow("A4") << false;
        QTest::newRow("B5") << true;
    }
    void printsIntoAPdf()
    {
        QFETCH(bool, b5);
        // The PDF path is taken only when the system has no printer, and its text is read back
        // with an outside tool, so the test is skipped where either condition fails.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("This machine has a printer: the PDF fallback is not used here.");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed.");
        // Every other question wrong and flagged: long lists, more than a page.
        QStringList entries;
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            const int n = Classic.QuestionCount(page);
            QString answers, keys, checks;
            for (int q = 1; q <= n; ++q) {
                answers += QLatin1Char('1');
                // Odd questions are wrong and even ones right. No two wrong numbers are
                // neighbours, so they can't shorten to ranges and the lists stay long.
                keys += q % 2 ? QLatin1Char('2') : QLatin1Char('1');
                // Two questions in three are flagged, right and wrong ones alike: 1 is wrong and
                // flagged, 2 right and flagged, 3 wrong without a flag.
                checks += q % 3 ? QLatin1Char('1') : QLatin1Char('0');
            }
            entries << QStringLiteral("Answer%1=%2").arg(page).arg(answers) << QStringLiteral("Correct%1=%2").arg(page).arg(keys)
                    << QStringLiteral("Check%1=%2").arg(page).arg(checks);
        }
        // Yes lets the printing go on past its question, which is the one message counted below.
        TMessageRecorder messages(mrYes);
        TSheetFixture fixture(AnswerFileWith(entries));
        QTemporaryDir output;
        const QString pdf = output.filePath(QStringLiteral("review.pdf"));
        QString proposed;
        // Takes the place of the save dialog: it notes the name offered, puts in a path in the
        // temporary folder and accepts.
        SetSaveDialogHandler([&](TSaveDialog &dialog) {
            proposed = dialog.FileName;
            dialog.FileName = pdf;
            return true;
        });
        // The handler is global and refers to local variables, so it must be removed on each way
        // out, including the early return of a failed check. Declared after those variables, the
        // guard runs before they are destroyed.
        const auto restore = qScopeGuard([] { SetSaveDialogHandler(nullptr); });
        // The printer object is shared and keeps its page size, so each row sets its own.
        Printer().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
        TFrmReview review({fixture.FileName(), &Classic, false}, &fixture.Main());
        Button(review, "BtnPrint")->click();
        QCOMPARE(messages.Count(), 1); // "印刷しますか？" only
        QCOMPARE(proposed, ProgramFolder() + QStringLiteral("Practice 1 見直し.pdf"));

        const QByteArray bytes = ReadBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        // The lookahead leaves out the /Pages node, so only real pages count. Latin-1 turns each
        // byte into one character, which lets the search run over binary data.
        QVERIFY(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))) >= 2);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        // Line breaks become spaces first and then all spaces go, so the searches below don't
        // depend on where the layout wraps or pads a line. What they look for must be written
        // without spaces too.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified().remove(QLatin1Char(' '));
        for (int part = 1; part <= PartCount; ++part)
            QVERIFY2(printed.contains(QStringLiteral("Part%1（%2問）").arg(part).arg(Classic.PartQuestionCount(part))),
                     qPrintable(printed.left(400)));
        // Every wrong number, in order: the lines break after commas, never inside a number.
        const TFileReview &shown = review.Review();
        for (int part = 1; part <= PartCount; ++part)
            QVERIFY2(printed.contains(ReviewNumbersText(shown.Parts[part].Group(TReviewGroup::Wrong)).remove(QLatin1Char(' '))),
                     qPrintable(QStringLiteral("Part %1").arg(part)));
        // Every line stays on the paper.
        QSizeF page;
        const QList<TWord> words = PdfWords(pdf, &page);
        // With no words the loop below would pass without checking anything.
        QVERIFY(!words.isEmpty());
        // Shows that the chosen paper reached the PDF; both widths are in points and rounded, as
        // they may differ by a fraction.
        QCOMPARE(qRound(page.width()), qRound(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4).size(QPageSize::Point).width()));
        // Compares the left and right edges of each word with the page width; the vertical
        // position is not tested.
        for (const TWord &word : words)
            QVERIFY2(word.XMin >= 0 && word.XMax <= page.width(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(word.Text).arg(word.XMax).arg(page.width())));
    }
};

// Supplies main with the application object the widgets need. The moc file is included after the
// class because the class is declared in this source file and not in a header.
QTEST_MAIN(TestReview)
#include "tst_review.moc"
