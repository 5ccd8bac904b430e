// The retry as a learner does it: from the results window and the review list, pick the wrong
// questions, answer them again on the sheet by keyboard without seeing the first answers, and
// see what was right on retry in the results, the review, the print-out and the PDF; clearing a
// retry leaves the first attempt as it was. The windows fit the screen at 96 and 120 DPI.

#include "main/FrmMain.h"
#include "ModalDriver.h"
#include "model/FrmInfo.h"
#include "model/Retry.h"
#include "platform/core/IniFile.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "results/FrmResult.h"
#include "results/FrmRetry.h"
#include "results/FrmReview.h"
#include "scaling/EngCom.h"
#include "SheetFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTreeWidget>

namespace {
// Part 1 (questions 1–10, classic split): right 1, 5, 10; wrong 2, 3, 4, 6, 7; unanswered 8, 9;
// flags on 1 and 8. Part 5: 101 right, 102 wrong.
const QStringList Graded{QStringLiteral("Answer1=1234123001"), QStringLiteral("Correct1=1111111111"),
                         QStringLiteral("Check1=1000000100"), QStringLiteral("Answer5=11"), QStringLiteral("Correct5=12")};

void Type(TFrmInput &sheet, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = sheet.focusWidget() ? sheet.focusWidget() : &sheet;
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

QString FocusName(TFrmInput &sheet)
{
    QAccessibleInterface *focus = QAccessible::queryAccessibleInterface(&sheet)->focusChild();
    return focus ? focus->text(QAccessible::Name) : QStringLiteral("(none)");
}

QByteArray Stored(const QByteArray &content, const char *key)
{
    QByteArray value;
    TIniFile::Lookup(content, "SETTING", key, value);
    return value;
}

// Every Answer, Correct and Check string of the file.
QByteArrayList FirstAttempt(const QByteArray &content)
{
    QByteArrayList values;
    for (const char *prefix : {"Answer", "Correct", "Check"})
        for (int page = FirstPage; page <= LastPage; ++page)
            values << Stored(content, (prefix + QByteArray::number(page)).constData());
    return values;
}

QString TableCell(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// A retry of Part 1's wrong questions, started as the dialog starts it.
void StartRetry(const QString &file, const QList<int> &answered = {})
{
    TFrmInfo info(file);
    QVERIFY(info.Load());
    TRetryChoice choice;
    choice.SetGroup(TRetryGroup::Wrong);
    choice.Parts[1] = true;
    TRetry retry = TRetry::Select(info.Format(), info.Answers(), info.Checks(), info.Corrects(), choice);
    for (const int number : answered)
        retry.SetAnswer(number, QLatin1Char('1'));
    QVERIFY(info.SaveRetry(retry));
}
} // namespace

class TestRetrySheet : public QObject {
    Q_OBJECT

private slots:
    void init() { QAccessible::setActive(true); }

    // Graded file → results window → "解き直し" → wrong questions only → the sheet in retry
    // mode, answered by keyboard → "right on retry" in the dialog, the results, the review list,
    // its copied text and the print-out (as a PDF where there is no printer).
    void retryWrongQuestionsByKeyboard()
    {
        TMessageRecorder messages(mrYes);
        TSheetFixture fixture(AnswerFileWith(Graded));
        const QByteArray before = fixture.Bytes();
        TFrmMain &main = fixture.Main();
        TFrmResult results(main.ResultRequest(), &main);
        results.show();
        QVERIFY(!FindComponent<QTableWidget>(&results, QStringLiteral("GrdRetry")));
        const int heightBefore = results.height();

        bool sheetSeen = false;
        TModalDriver<TFrmRetry> dialogDriver([&](TFrmRetry &dialog) {
            // Wrong and flagged are ticked at first, in every part.
            QVERIFY(Control<QCheckBox>(dialog, QStringLiteral("ChkWrong"))->isChecked());
            QCOMPARE(Control<QCheckBox>(dialog, QStringLiteral("ChkWrong"))->text(), QStringLiteral("不正解の問題（6 問）"));
            QVERIFY(Control<QCheckBox>(dialog, QStringLiteral("ChkAllParts"))->isChecked());
            QCOMPARE(dialog.Picked().Questions(), (QList<int>{1, 2, 3, 4, 6, 7, 8, 102}));
            // The learner keeps the wrong ones of Part 1: flagged off, Part 5 off.
            Control<QCheckBox>(dialog, QStringLiteral("ChkFlagged"))->click();
            Control<QCheckBox>(dialog, QStringLiteral("ChkPart5"))->click();
            QVERIFY(!Control<QCheckBox>(dialog, QStringLiteral("ChkAllParts"))->isChecked());
            QCOMPARE(dialog.Picked().Questions(), (QList<int>{2, 3, 4, 6, 7}));
            QVERIFY(Control<QLabel>(dialog, QStringLiteral("LblCount"))->text().contains(QStringLiteral("5 問")));

            TModalDriver<TFrmInput> sheetDriver([&](TFrmInput &sheet) {
                sheetSeen = true;
                QVERIFY(sheet.IsRetryMode());
                QCOMPARE(sheet.windowTitle(), QStringLiteral("解き直し画面"));
                QVERIFY(LabelText(sheet, "LblFName").startsWith(QStringLiteral("【解き直し】")));
                QVERIFY(Control<QLabel>(sheet, QStringLiteral("LblRetry"))->isVisible());
                QVERIFY(!Button(sheet, "BtnClear")->isVisible());
                // No first answer, flag or key is shown: not one cell in aqua or fuchsia.
                QCOMPARE(ChoicesColoured(sheet, 10, clAqua), QStringLiteral("0000000000"));
                QCOMPARE(ChoicesColoured(sheet, 10, clFuchsia), QStringLiteral("0000000000"));
                QCOMPARE(Marks(sheet, 10), QStringLiteral("          "));
                // The cursor starts on the first retried question, and a screen reader says so.
                QCOMPARE(sheet.CursorPosition(), 2);
                sheet.setFocus();
                QCOMPARE(FocusName(sheet), QStringLiteral("問2 回答 なし 解き直し"));
                // Keys as in answering: A, a, B, 1 (keypad) and 1; the cursor goes from one retried
                // question to the next, over those the retry leaves out.
                Type(sheet, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
                QCOMPARE(sheet.CursorPosition(), 3);
                Type(sheet, Qt::Key_A, QStringLiteral("a"));
                Type(sheet, Qt::Key_B, QStringLiteral("b"));
                QCOMPARE(sheet.CursorPosition(), 6);
                Type(sheet, Qt::Key_1, QStringLiteral("1"), Qt::KeypadModifier);
                Type(sheet, Qt::Key_1, QStringLiteral("1"));
                QCOMPARE(ChoicesColoured(sheet, 10, clAqua), QStringLiteral("0112011000"));
                // A question left out takes no mark, by key, click, flag or screen reader.
                PressKey(sheet, Qt::Key_Home);
                QCOMPARE(sheet.CursorPosition(), 1);
                QCOMPARE(FocusName(sheet), QStringLiteral("問1 解き直しの対象外"));
                Type(sheet, Qt::Key_C, QStringLiteral("c"));
                ClickCell(sheet, 5, 3);
                Type(sheet, Qt::Key_Question, QStringLiteral("?"));
                sheet.PressChoice(9, 2);
                QCOMPARE(ChoicesColoured(sheet, 10, clAqua), QStringLiteral("0112011000"));
                QCOMPARE(Marks(sheet, 10), QStringLiteral("          "));
                QCOMPARE(BackgroundColor(Cell(sheet, 1, 1)), clBtnFace);
                // Part 1 is the only page with retried questions: neither way leads anywhere else.
                QVERIFY(!Button(sheet, "BtnNext")->isEnabled());
                QVERIFY(!Button(sheet, "BtnPrev")->isEnabled());
                Button(sheet, "BtnClose")->click();
            });
            Button(dialog, "BtnStart")->click();
            QVERIFY(sheetDriver.Seen);
            QVERIFY(!sheetDriver.LeftOpen);
            // Back in the dialog: 4 of the 5 right on retry (4 was answered B again).
            QVERIFY2(
                Control<QLabel>(dialog, QStringLiteral("LblCurrent"))->text().contains(QStringLiteral("解き直しで正解 4 問")),
                qPrintable(Control<QLabel>(dialog, QStringLiteral("LblCurrent"))->text()));
            Button(dialog, "BtnClose")->click();
        });
        Button(results, "BtnRetry")->click();
        QVERIFY(dialogDriver.Seen);
        QVERIFY(!dialogDriver.LeftOpen);
        QVERIFY(sheetSeen);

        // The first attempt is as it was; the retry has its own key; the answer file stays ASCII.
        const QByteArray after = fixture.Bytes();
        QCOMPARE(FirstAttempt(after), FirstAttempt(before));
        QByteArray expected(TotalQuestions, '-');
        expected[1] = '1';
        expected[2] = '1';
        expected[3] = '2';
        expected[5] = '1';
        expected[6] = '1';
        QCOMPARE(Stored(after, "Retry"), expected);
        QVERIFY(!after.contains("Time"));

        // The results: per part, first attempt, retried, right on retry.
        auto *table = FindComponent<QTableWidget>(&results, QStringLiteral("GrdRetry"));
        QVERIFY(table);
        QVERIFY(table->isVisible());
        QVERIFY(results.height() > heightBefore);
        QCOMPARE(table->verticalHeaderItem(2)->text(), QStringLiteral("解き直しで正解"));
        QCOMPARE(TableCell(table, 0, 0), QStringLiteral("3/8"));
        QCOMPARE(TableCell(table, 1, 0), QStringLiteral("5"));
        QCOMPARE(TableCell(table, 2, 0), QStringLiteral("4"));
        QCOMPARE(TableCell(table, 0, 4), QStringLiteral("1/2"));
        QCOMPARE(TableCell(table, 1, 4), QStringLiteral("0"));
        QCOMPARE(TableCell(table, 2, 4), QString());
        QCOMPARE(TableCell(table, 0, PartCount), QStringLiteral("4/10"));
        QCOMPARE(TableCell(table, 2, PartCount), QStringLiteral("4"));
        for (QWidget *button :
             {static_cast<QWidget *>(Button(results, "BtnClose")), static_cast<QWidget *>(Button(results, "BtnRetry"))})
            QVERIFY(button->y() >= table->geometry().bottom());

        // The review list: the part's retry row, and the same figures in its copied text.
        TModalDriver<TFrmReview> reviewDriver([&](TFrmReview &review) {
            auto *tree = Control<QTreeWidget>(review, QStringLiteral("TvwReview"));
            QTreeWidgetItem *part1 = tree->topLevelItem(0);
            QTreeWidgetItem *retryRow = nullptr;
            for (int i = 0; i < part1->childCount(); ++i)
                if (part1->child(i)->text(0) == QStringLiteral("解き直し"))
                    retryRow = part1->child(i);
            QVERIFY(retryRow);
            QCOMPARE(retryRow->text(1), QStringLiteral("5"));
            QVERIFY(retryRow->text(2).contains(QStringLiteral("解き直しで正解 4 問")));
            QVERIFY(
                review.Text().contains(QStringLiteral("Part 1：初回 3/8 正解　解き直し 5 問（回答 5 問）　解き直しで正解 4 問")));
            QVERIFY(Button(review, "BtnRetry")->isVisible());
            Button(review, "BtnClose")->click();
        });
        Button(results, "BtnReview")->click();
        QVERIFY(reviewDriver.Seen);

        // The print-out, as a PDF where no printer is: "right on retry" in its text.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("This machine has a printer: the PDF fallback is not used here.");
        const TPdfFileAnswer pdfFile;
        const QString &pdf = pdfFile.Path();
        Button(results, "BtnPrint")->click();
        QVERIFY(ReadBytes(pdf).startsWith("%PDF-"));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not checked.");
        QSizeF page;
        QStringList words;
        for (const TWord &word : PdfWords(pdf, &page)) {
            words << word.Text;
            QVERIFY2(word.XMax <= page.width(), qPrintable(word.Text));
        }
        const QString text = words.join(QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("＜解き直し＞")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("解き直しで正解")) && text.contains(QStringLiteral("4 問")), qPrintable(text));
    }

    // Prev and Next lead only to the pages with retried questions: from Part 1 to Part 5 and back,
    // by button and by F7 and F8, each page's retry answers saved on leaving it.
    void navigationSkipsPagesWithoutRetry()
    {
        TMessageRecorder messages(mrNo);
        TSheetFixture fixture(AnswerFileWith(Graded));
        TFrmInfo info(fixture.FileName());
        QVERIFY(info.Load());
        TRetryChoice choice;
        choice.SetGroup(TRetryGroup::Wrong);
        choice.SetAllParts();
        QVERIFY(info.SaveRetry(TRetry::Select(info.Format(), info.Answers(), info.Checks(), info.Corrects(), choice)));
        TSheetRequest request{fixture.FileName(), &TTestFormat::Classic(), 1, true, false};
        request.Retry = true;
        TFrmInput sheet(request, &fixture.Main());
        sheet.show();
        QVERIFY(!Button(sheet, "BtnPrev")->isEnabled());
        QVERIFY(Button(sheet, "BtnNext")->isEnabled());
        sheet.setFocus();
        Type(sheet, Qt::Key_D, QStringLiteral("d"));
        Button(sheet, "BtnNext")->click();
        QCOMPARE(sheet.CurrentPart(), TPartPage(5));
        QCOMPARE(sheet.CursorPosition(), 2);
        QVERIFY(!Button(sheet, "BtnNext")->isEnabled());
        QCOMPARE(TRetry::FromValue(Stored(fixture.Bytes(), "Retry"))->Answer(2), QLatin1Char('4'));
        Type(sheet, Qt::Key_B, QStringLiteral("b"));
        sheet.setFocus();
        Type(sheet, Qt::Key_F7, QString());
        QCOMPARE(sheet.CurrentPart(), TPartPage(1));
        QCOMPARE(TRetry::FromValue(Stored(fixture.Bytes(), "Retry"))->Answer(102), QLatin1Char('2'));
        // The answer given before shows again, and only it.
        QCOMPARE(ChoicesColoured(sheet, 10, clAqua), QStringLiteral("0400000000"));
        sheet.setFocus();
        Type(sheet, Qt::Key_F8, QString());
        QCOMPARE(sheet.CurrentPart(), TPartPage(5));
        Button(sheet, "BtnClose")->click();
        QCOMPARE(FirstAttempt(fixture.Bytes()), FirstAttempt(AnswerFileWith(Graded)));
    }

    // "解き直しを消去" asks first; yes removes the retry and leaves the file byte for byte as it was
    // before the retry, no changes nothing.
    void clearingAsksAndKeepsTheFirstAttempt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(mrYes);
        QTest::newRow("no") << int(mrNo);
    }
    void clearingAsksAndKeepsTheFirstAttempt()
    {
        QFETCH(int, answer);
        TMessageRecorder messages(answer);
        TSheetFixture fixture(AnswerFileWith(Graded));
        const QByteArray before = fixture.Bytes();
        StartRetry(fixture.FileName(), {2, 3});
        const QByteArray started = fixture.Bytes();
        QVERIFY(started != before);
        TFrmMain &main = fixture.Main();
        TFrmRetry dialog({fixture.FileName(), &TTestFormat::Classic(), {}}, &main);
        QVERIFY(Button(dialog, "BtnClearRetry")->isEnabled());
        Button(dialog, "BtnClearRetry")->click();
        QCOMPARE(messages.Count(), 1);
        QVERIFY(messages.Last().Text.contains(QStringLiteral("最初の回答・採点・？はそのまま残ります")));
        QCOMPARE(fixture.Bytes(), answer == mrYes ? before : started);
        QCOMPARE(Button(dialog, "BtnClearRetry")->isEnabled(), answer != mrYes);
    }

    // Starting a new retry over one with answers asks first; no keeps the retry there.
    void newRetryOverAnsweredOneAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("yes") << int(mrYes) << true;
        QTest::newRow("no") << int(mrNo) << false;
    }
    void newRetryOverAnsweredOneAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        TMessageRecorder messages(answer);
        TSheetFixture fixture(AnswerFileWith(Graded));
        StartRetry(fixture.FileName(), {2});
        const QByteArray started = fixture.Bytes();
        TFrmRetry dialog({fixture.FileName(), &TTestFormat::Classic(), {}}, &fixture.Main());
        Control<QCheckBox>(dialog, QStringLiteral("ChkUnanswered"))->click();
        Button(dialog, "BtnStart")->click();
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(fixture.Bytes() != started, replaced);
        if (replaced) {
            const std::optional<TRetry> retry = TRetry::FromValue(Stored(fixture.Bytes(), "Retry"));
            QVERIFY(retry);
            QCOMPARE(retry->Answer(2), QLatin1Char('0'));
            QVERIFY(retry->Includes(9));
        }
        QCOMPARE(FirstAttempt(fixture.Bytes()), FirstAttempt(started));
    }

    // The retry's dialog, the sheet's note and the results' table fit the screen, their texts whole.
    void fits_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("ppi");
        for (const int width : {800, 1024, 1280})
            for (const int ppi : {96, 120})
                QTest::addRow("%d at %d", width, ppi) << width << ppi;
    }
    void fits()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        TMessageRecorder messages(mrNo);
        // Twenty wrong answers apart in Part 5 as well: a long list of numbers.
        QString apart;
        for (int i = 0; i < 40; ++i)
            apart += QLatin1Char(i % 2 ? '2' : '1');
        TSheetFixture fixture(AnswerFileWith(Graded + QStringList{QStringLiteral("Answer5=") + apart,
                                                                  QStringLiteral("Correct5=") + Repeat('1', 40)}),
                              screenWidth, ppi);
        StartRetry(fixture.FileName(), {2, 3});
        {
            TFrmInfo info(fixture.FileName());
            QVERIFY(info.Load());
            TRetryChoice all;
            all.SetGroup(TRetryGroup::Wrong);
            all.SetAllParts();
            QVERIFY(TRetry::Select(info.Format(), info.Answers(), info.Checks(), info.Corrects(), all).Questions().size() >= 25);
        }
        TFrmMain &main = fixture.Main();

        TFrmRetry dialog({fixture.FileName(), &TTestFormat::Classic(), {}}, &main);
        dialog.show();
        QApplication::processEvents();
        QVERIFY2(dialog.width() <= qMin(screenWidth, 800), qPrintable(QString::number(dialog.width())));
        for (QWidget *control : dialog.findChildren<QWidget *>()) {
            if (!control->isVisible())
                continue;
            QVERIFY2(QRect(QPoint(0, 0), dialog.size()).contains(QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size())),
                     qPrintable(control->objectName()));
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            if (auto *label = qobject_cast<QLabel *>(control); label && !label->wordWrap())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }

        TSheetRequest request{fixture.FileName(), &TTestFormat::Classic(), 1, true, false};
        request.Retry = true;
        TFrmInput sheet(request, &main);
        sheet.show();
        QApplication::processEvents();
        auto *note = Control<QLabel>(sheet, QStringLiteral("LblRetry"));
        QVERIFY2(note->sizeHint().width() <= note->width(), qPrintable(note->text()));
        QVERIFY(note->sizeHint().height() <= note->height() + 2);
        QCOMPARE(note->text(), QStringLiteral("解き直し中：このPART 2/5 問回答"));
        QVERIFY(note->geometry().right() < sheet.width());

        TFrmResult results(main.ResultRequest(), &main);
        FitFormToScreen(&results, 800, results.DesignHeight());
        results.show();
        QApplication::processEvents();
        auto *table = Control<QTableWidget>(results, QStringLiteral("GrdRetry"));
        QVERIFY(table->geometry().right() < results.width());
        for (const char *name : {"BtnClose", "BtnRetry", "BtnReview", "BtnPrint", "BtnPrnSet"}) {
            QWidget *button = Button(results, name);
            QVERIFY2(button->geometry().bottom() < results.height(), name);
            QVERIFY2(button->y() > table->geometry().bottom(), name);
            QVERIFY2(static_cast<QPushButton *>(button)->sizeHint().width() <= button->width() + 4, name);
        }
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < 3; ++row) {
            QVERIFY(metrics.horizontalAdvance(table->verticalHeaderItem(row)->text()) <= table->verticalHeader()->width());
            QVERIFY(table->rowViewportPosition(row) + table->rowHeight(row) <= table->viewport()->height());
            QVERIFY(table->rowHeight(row) >= metrics.height());
        }
        for (int column = 0; column <= PartCount; ++column)
            QVERIFY(metrics.horizontalAdvance(table->horizontalHeaderItem(column)->text()) <= table->columnWidth(column));
    }
};

int main(int argc, char **argv)
{
    return RunWithProgramApplication<TestRetrySheet>(argc, argv);
}
#include "tst_retrysheet.moc"
