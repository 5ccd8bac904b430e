// The two splits of the test's questions: the shape of each, what an answer file says of its
// own, the sheet, results, print-out and history of a file in the 2016 split, creating a file in
// either split, converting a file, and files whose split is unknown.

#include "SheetFixture.h"

#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "ModalDriver.h"
#include "model/FrmInfo.h"
#include "model/ResultTally.h"
#include "model/ScoreHistory.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Printer.h"
#include "results/FrmResult.h"

#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

// These are references, not copies: the tests compare &Classic and &Current with the pointers that
// ReadFormat and the results window hand out, which works only if they name the same objects.
const TTestFormat &Classic = TTestFormat::Classic();
const TTestFormat &Current = TTestFormat::Current();

// Per question number 1 to 200: response, key and flag as the file holds them ("0" none).
struct TQuestions {
    // Character i belongs to question i + 1, whatever page that question is on. Two files of
    // different splits can therefore be compared string by string although their pages break at
    // different numbers.
    QString Responses;
    QString Keys;
    QString Flags;
    bool operator==(const TQuestions &) const = default;
};

TQuestions QuestionsOf(const QString &path)
{
    // Reads the file through TFrmInfo and lays its pages end to end by question number, the
    // reverse of FileWith. Page and position become an index: in the 2016 split, position 4 of
    // page 3 has offset 31, so it goes to index 31 + 4 - 1 = 34, which is question 35.
    TFrmInfo info = WindowRecord(path);
    info.Load();
    const TTestFormat &format = info.Format();
    // Full-length strings of zeros come first because the loop assigns by index; a question that
    // no page wrote would stay at "0".
    TQuestions q{QString(TotalQuestions, QLatin1Char('0')), QString(TotalQuestions, QLatin1Char('0')),
                 QString(TotalQuestions, QLatin1Char('0'))};
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        // TPageScoring takes the stored answer, check and correct values together with the split,
        // and its positions count from 1.
        const TPageScoring scoring(format, page, info.GetAnswer(page), info.GetCheck(page), info.GetCorrect(page));
        for (int position = 1; position <= scoring.QuestionCount(); ++position) {
            const int index = format.QuestionOffset(page) + position - 1;
            q.Responses[index] = scoring.Response(position);
            q.Keys[index] = scoring.Key(position);
            q.Flags[index] = scoring.Flagged(position) ? QLatin1Char('1') : QLatin1Char('0');
        }
    }
    return q;
}

// An answer file of that split with every question's response, key and flag given by number.
QByteArray FileWith(const TTestFormat &format, const TQuestions &q)
{
    // Cuts the strings into one piece per page. Classic page 2 has offset 10 and count 30, so it
    // takes characters 10 to 39, which are questions 11 to 40. The strings must hold a character
    // for each of the questions, or the later pages come out short.
    QStringList values;
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        const int offset = format.QuestionOffset(page);
        const int count = format.QuestionCount(page);
        values << QStringLiteral("Answer%1=").arg(page) + q.Responses.mid(offset, count)
               << QStringLiteral("Correct%1=").arg(page) + q.Keys.mid(offset, count)
               << QStringLiteral("Check%1=").arg(page) + q.Flags.mid(offset, count);
    }
    // The split's own template supplies the Format line of a 2016 file; a classic template has
    // none.
    return AnswerFileWith(values, TFrmInfo::AnswerFileTemplate(format));
}

// Random questions that both splits can hold: no D on questions 7 to 10 or 32 to 40.
TQuestions RandomQuestions(quint32 seed)
{
    // A fixed seed gives the same questions on each run, so a failure can be repeated from its
    // seed alone.
    QRandomGenerator random(seed);
    TQuestions q;
    for (int number = 1; number <= TotalQuestions; ++number) {
        // The range joins both splits' three-choice questions: 11 to 40 in the classic one and 7
        // to 31 in the 2016 one. Drawing from 0 to 3 there, and from 0 to 4 elsewhere, leaves
        // nothing that a conversion would have to refuse.
        const int choices = (number >= 7 && number <= 40) ? 3 : 4;
        q.Responses += QChar(QLatin1Char(char('0' + random.bounded(choices + 1))));
        q.Keys += QChar(QLatin1Char(char('0' + random.bounded(choices + 1))));
        // About one question in three is flagged.
        q.Flags += random.bounded(3) == 0 ? QLatin1Char('1') : QLatin1Char('0');
    }
    return q;
}

QString Convert(const QString &path, const TTestFormat &target, QList<int> *lost = nullptr)
{
    // The outcome comes back as a word, so that a failed comparison prints which of the three
    // cases happened. A write the disk refuses is none of them: it leaves here as an exception.
    TFrmInfo info = WindowRecord(path);
    // The file's split has to be known before converting from it. On this path the caller's list
    // is left as it was.
    if (!info.CheckFormat())
        return QStringLiteral("unknown");
    // ConvertTo returns the numbers of the questions that stand in the way; an empty list means
    // that the file was converted.
    const QList<int> refused = info.ConvertTo(target);
    if (lost)
        *lost = refused;
    return refused.isEmpty() ? QStringLiteral("converted") : QStringLiteral("refused");
}

QList<int> Rows(const TTestFormat &format, TPartPage page)
{
    // Fills panels from the first on, and the last one takes the remainder. If a panel had 10
    // rows, 39 questions would give 10, 10, 10 and 9. The length of the list is the number of
    // panels in use.
    QList<int> rows;
    for (int left = format.QuestionCount(page); left > 0; left -= SheetRowsPerPanel)
        rows << qMin(left, SheetRowsPerPanel);
    return rows;
}

} // namespace

// Tests that touch the disk build their own folder or fixture, so each can run alone. What
// outlives a test is process-wide, such as the screen override and the printer, and is put back by
// cleanup() or by a guard in the test.
class TestSplits : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failure, so an
    // override cannot reach the next one.
    void cleanup() { ClearScreenOverride(); }

    // Each page of each split: questions, choices, numbers, caption, colour, results row.
    void pageShapes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("choices");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        // Each entry is questions, choices and first number; index 0 is a filler so that page
        // numbers index directly. A first number is the previous one plus the previous count: 11 +
        // 30 = 41. The last page ends at 181 + 20 - 1 = 200.
        const int classic[9][3] = {{},           {10, 4, 1},   {30, 3, 11},  {30, 4, 41}, {30, 4, 71},
                                   {40, 4, 101}, {12, 4, 141}, {28, 4, 153}, {20, 4, 181}};
        // The same layout for the 2016 split: Part 3 starts at 7 + 25 = 32, and the last page ends
        // at 176 + 25 - 1 = 200.
        const int current[9][3] = {{},           {6, 4, 1},    {25, 3, 7},   {39, 4, 32}, {30, 4, 71},
                                   {30, 4, 101}, {16, 4, 131}, {29, 4, 147}, {25, 4, 176}};
        // The captions hold for both splits, since in both of them Part 7 is spread over pages 7
        // and 8.
        const char *captions[9] = {"", "1", "2", "3", "4", "5", "6", "7 (1/2)", "7 (2/2)"};
        for (int page = 1; page <= 8; ++page) {
            // Pages 7 and 8 are halves of one part, so they share row 7 of the results.
            const int row = page >= 7 ? 7 : page;
            QTest::addRow("classic page %d", page) << int(TFormatId::Classic) << page << classic[page][0] << classic[page][1]
                                                   << classic[page][2] << row << QString::fromLatin1(captions[page]);
            QTest::addRow("2016 page %d", page) << int(TFormatId::Current) << page << current[page][0] << current[page][1]
                                                << current[page][2] << row << QString::fromLatin1(captions[page]);
        }
    }
    void pageShapes()
    {
        QFETCH(int, format);
        QFETCH(int, page);
        QFETCH(int, questions);
        QFETCH(int, choices);
        QFETCH(int, first);
        QFETCH(int, row);
        QFETCH(QString, caption);
        const TTestFormat &f = TTestFormat::Of(TFormatId(format));
        const auto p = static_cast<TPartPage>(page);
        QCOMPARE(f.QuestionCount(p), questions);
        QCOMPARE(f.ChoiceCount(p), choices);
        // The offset counts the questions before the page, hence the 1 added to get its first
        // number.
        QCOMPARE(f.QuestionOffset(p) + 1, first);
        QCOMPARE(f.ResultsRow(p), row);
        QCOMPARE(f.Caption(p), caption);
        // PlaceOf goes the other way, from number to page and position. For 2016 page 3, question
        // 32 is position 1 and question 32 + 39 - 1 = 70 is position 39.
        QCOMPARE(f.PlaceOf(first).Page, p);
        QCOMPARE(f.PlaceOf(first).Position, 1);
        QCOMPARE(f.PlaceOf(first + questions - 1).Position, questions);
    }

    void partsAndSections()
    {
        // Counts per part, not per page: Part 7 adds its two pages, 28 + 20 = 48 in the classic
        // split and 29 + 25 = 54 in the 2016 one.
        const QList<int> classic{10, 30, 30, 30, 40, 12, 48};
        const QList<int> current{6, 25, 39, 30, 30, 16, 54};
        for (const auto &[format, counts] : {std::pair{&Classic, classic}, std::pair{&Current, current}}) {
            int listening = 0;
            int reading = 0;
            for (int part = 1; part <= PartCount; ++part) {
                QCOMPARE(format->PartQuestionCount(part), counts[part - 1]);
                (part <= 4 ? listening : reading) += format->PartQuestionCount(part);
            }
            // Parts 1 to 4 make up Listening and the others Reading. Both splits give 100 each: 10
            // + 30 + 30 + 30 and 6 + 25 + 39 + 30 for Listening, for example.
            QCOMPARE(listening, SectionQuestions);
            QCOMPARE(reading, SectionQuestions);
            // The longest page has to fit on the sheet: 40 questions in classic Part 5, 39 in Part
            // 3 of the 2016 split.
            QVERIFY(format->MaxQuestionsPerPage() <= SheetPositions);
            // Numbers just outside 1 to 200 belong to no page, which PlaceOf reports as page 0.
            QCOMPARE(format->PlaceOf(0).Page, TPartPage(0));
            QCOMPARE(format->PlaceOf(201).Page, TPartPage(0));
        }
        // Consecutive numbers are joined into a run, even when there are only two of them, and a
        // number without neighbours stands alone.
        QCOMPARE(QuestionNumbersText({7, 8, 9, 10, 35, 38, 39}), QStringLiteral("7–10, 35, 38–39"));
    }

    void templates()
    {
        QCOMPARE(TFrmInfo::AnswerFileTemplate(Classic).size(), 221);
        // A classic file is known by the absence of the Format key, so its template must not gain
        // one.
        QVERIFY(!TFrmInfo::AnswerFileTemplate(Classic).contains("Format"));
        // Keys are listed for pages 1 to 7 only, though there are eight pages. The Format line
        // comes straight after the header and accounts for the 13 bytes between the sizes 221 and
        // 234.
        QByteArray expected = "[SETTING]\r\nFormat=2016\r\n";
        for (int page = 1; page <= 7; ++page)
            expected += QStringLiteral("Answer%1=\r\nCorrect%1=\r\nCheck%1=\r\n").arg(page).toLatin1();
        QCOMPARE(TFrmInfo::AnswerFileTemplate(Current), expected);
        QCOMPARE(TFrmInfo::AnswerFileTemplate(Current).size(), 234);
        QCOMPARE(TFrmInfo::ReadFormat(TFrmInfo::AnswerFileTemplate(Current)).Format, &Current);
        QCOMPARE(TFrmInfo::ReadFormat(TFrmInfo::AnswerFileTemplate(Classic)).Format, &Classic);
    }

    // What the bytes of a file say of its split.
    void formatValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("expected"); // -1 unknown
        QTest::addColumn<QString>("value");
        const QByteArray tail = "Answer1=1234\r\n";
        QTest::newRow("none") << "[SETTING]\r\n" + tail << int(TFormatId::Classic) << QString();
        QTest::newRow("2016") << "[SETTING]\r\nFormat=2016\r\n" + tail << int(TFormatId::Current) << QStringLiteral("2016");
        // Section and key names match in any case.
        QTest::newRow("key in any case") << "[setting]\r\nFORMAT=2016\r\n" + tail << int(TFormatId::Current)
                                         << QStringLiteral("2016");
        // A Format line with no value differs from having no such line: the split is then unknown,
        // not classic.
        QTest::newRow("empty") << "[SETTING]\r\nFormat=\r\n" + tail << -1 << QString();
        // The value must match exactly. Blanks are not trimmed, and in the quoted case below the
        // quotation marks count as part of the value.
        QTest::newRow("trailing blank") << "[SETTING]\r\nFormat=2016 \r\n" + tail << -1 << QStringLiteral("2016 ");
        QTest::newRow("2017") << "[SETTING]\r\nFormat=2017\r\n" + tail << -1 << QStringLiteral("2017");
        QTest::newRow("quoted") << "[SETTING]\r\nFormat=\"2016\"\r\n" + tail << -1 << QStringLiteral("\"2016\"");
        // A repeated key makes the split unknown even when both lines agree, and the values are
        // reported joined by a comma.
        QTest::newRow("second line") << "[SETTING]\r\nFormat=2016\r\n" + tail + "Format=2016\r\n"
                                     << -1 << QStringLiteral("2016, 2016");
        // The reading keeps the whole value; shortening it is left to the message, whose length is
        // checked below.
        QTest::newRow("1 MB") << "[SETTING]\r\nFormat=" + QByteArray(1024 * 1024, '9') + "\r\n" + tail << -1
                              << QString(1024 * 1024, QLatin1Char('9'));
        // Only a Format line inside [SETTING] counts, so this file is classic in spite of the
        // value in the other section.
        QTest::newRow("other section only") << "[OTHER]\r\nFormat=2017\r\n[SETTING]\r\n" + tail << int(TFormatId::Classic)
                                            << QString();
    }
    void formatValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);
        QFETCH(QString, value);
        const TFormatReading reading = TFrmInfo::ReadFormat(bytes);
        QCOMPARE(reading.Known(), expected >= 0);
        if (expected >= 0)
            QCOMPARE(reading.Format, &TTestFormat::Of(TFormatId(expected)));
        else
            QCOMPARE(reading.Value, value);

        // The message names the file and the value, shown so that it fits a box.
        const QString text = TFrmInfo::UnknownFormatText(QStringLiteral("/a/b/mock.KVZ"), reading.Value);
        QVERIFY(text.contains(QStringLiteral("mock.KVZ")));
        // The limit holds for the 1 MB value too, so the text can carry only a part of it; its
        // first four characters must survive.
        QVERIFY(text.size() < 200);
        QVERIFY(text.contains(reading.Value.left(4)));
    }

    // A file of an unknown split, or one far too large for an answer file, is opened by no
    // window, and nothing is written to it.
    void unknownFormatOpensNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("oversized");
        for (const bool oversized : {false, true}) {
            const char *kind = oversized ? "oversized" : "unknown split";
            QTest::addRow("%s, answer Listening", kind) << QStringLiteral("BtnStartL") << oversized;
            QTest::addRow("%s, answer Reading", kind) << QStringLiteral("BtnStartR") << oversized;
            QTest::addRow("%s, score Listening", kind) << QStringLiteral("BtnInputL") << oversized;
            QTest::addRow("%s, results", kind) << QStringLiteral("BtnResult") << oversized;
            QTest::addRow("%s, rename", kind) << QStringLiteral("BtnRename") << oversized;
        }
    }
    void unknownFormatOpensNothing()
    {
        QFETCH(QString, button);
        QFETCH(bool, oversized);
        TMessageRecorder messages;
        TMainFixture fixture;
        const QString path = fixture.Folder.FilePath(QStringLiteral("newer.KVZ"));
        QByteArray bytes = "[SETTING]\r\nFormat=2030\r\nAnswer1=1234\r\n";
        // The blanks alone reach the size limit and the template takes the file past it. The
        // content itself would read as classic, so size is the only ground for refusing this file.
        if (oversized)
            bytes = TFrmInfo::AnswerFileTemplate(Classic) + QByteArray(TFrmInfo::MaxAnswerFileBytes, ' ');
        WriteBytes(path, bytes);
        fixture.Open();
        // Makes sure that the buttons pressed below act on this file.
        QCOMPARE(fixture.Main->FileName(), path);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("LblFileFormat"))->text(),
                 oversized ? QStringLiteral("形式：不明（大きすぎるため開けません）")
                           : QStringLiteral("形式：不明（このプログラムでは開けません）"));
        // An oversized file still gets its line in the history, as damaged rather than as one of
        // unknown format.
        if (oversized) {
            const QList<THistoryEntry> history = ReadScoreHistory(fixture.Folder.Path());
            QCOMPARE(history.size(), 1);
            QCOMPARE(history[0].State, THistoryState::Damaged);
        }

        // The drivers do nothing to a dialog but note in Seen that one came up. They must be in
        // place before the click, because a modal dialog would run inside it.
        TModalDriver<TFrmInput> sheet([](TFrmInput &) {});
        TModalDriver<TFrmResult> results([](TFrmResult &) {});
        TModalDriver<TFrmNewReg> naming([](TFrmNewReg &) {});
        auto *pressed = fixture.Main->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        pressed->click();
        // Lets anything the click has queued run before the drivers are asked what they saw.
        QApplication::processEvents();
        QVERIFY(!sheet.Seen && !results.Seen && !naming.Seen);
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtError);
        QVERIFY(messages.LastText().contains(QStringLiteral("newer.KVZ")));
        // The message gives the reason for the refusal: the file's size in bytes when it is too
        // large, otherwise the Format value.
        QVERIFY(messages.LastText().contains(oversized ? QString::number(bytes.size()) : QStringLiteral("2030")));
        QCOMPARE(ReadBytes(path), bytes);
    }

    // The sheet of a 2016 file: every page's panels, numbers and choices, and what a click saves.
    void sheetPages_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("page");
        // Classic pages get the same checks as the 2016 ones, and the split's id travels as an int
        // that sheetPages turns back into a format.
        for (const TTestFormat *format : TTestFormat::All())
            for (int page = 1; page <= 8; ++page)
                QTest::addRow("%s page %d", format == &Current ? "2016" : "classic", page) << int(format->Id()) << page;
    }
    void sheetPages()
    {
        QFETCH(int, format);
        QFETCH(int, page);
        const TTestFormat &f = TTestFormat::Of(TFormatId(format));
        const auto p = static_cast<TPartPage>(page);
        TMessageRecorder messages;
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate(f));
        TFrmInput &sheet = fixture.Open(p, true);

        QCOMPARE(LabelText(sheet, "LblPart"), QStringLiteral("Part") + f.Caption(p));
        // The list has one entry per panel in use, so a panel beyond its length must be hidden,
        // and the rows of a hidden panel are not examined.
        const QList<int> rows = Rows(f, p);
        for (int panel = 1; panel <= SheetPanels; ++panel) {
            QWidget *box = Control(sheet, PanelName(panel));
            QCOMPARE(box->isVisible(), panel <= rows.size());
            if (panel > rows.size())
                continue;
            for (int r = 1; r <= SheetRowsPerPanel; ++r) {
                // Positions run on from panel to panel: row 1 of panel 2 follows the last row of
                // panel 1. The loop covers the unused rows of a panel as well, which must show
                // neither choices nor a number.
                const int position = SheetRowsPerPanel * (panel - 1) + r;
                const bool shown = r <= rows[panel - 1];
                // On a three-choice page the fourth cell of each row has to be hidden too.
                for (int choice = 1; choice <= SheetMaxChoices; ++choice)
                    QCOMPARE(Cell(sheet, position, choice)->isVisible(), shown && choice <= f.ChoiceCount(p));
                QCOMPARE(NumberLabel(sheet, position)->text().trimmed(),
                         shown ? QString::number(f.QuestionOffset(p) + position) : QString());
            }
        }

        // The last question of the page, marked with its last choice, is saved at its place.
        const int last = f.QuestionCount(p);
        ClickCell(sheet, last, f.ChoiceCount(p));
        // The answer is read from the file only after closing, which is what saves the sheet.
        Click(Button(sheet, "BtnClose"));
        const QString stored = StoredValue(fixture.Bytes(), qPrintable(QStringLiteral("Answer%1").arg(page)));
        QCOMPARE(stored.size(), last);
        // Questions before the marked one are stored as zeros, so the place of the last digit is
        // its question. For 2016 page 1 this is "000004"; for classic page 2 it is 29 zeros and a
        // 3.
        QCOMPARE(stored, QString(last - 1, QLatin1Char('0')) + QChar(QLatin1Char(char('0' + f.ChoiceCount(p)))));
        // Saving must keep the file in the split it had.
        QCOMPARE(TFrmInfo::ReadFormat(fixture.Bytes()).Format, &f);
        QCOMPARE(messages.Count(), 0);
    }

    // Question 35 of a 2016 file is the fourth of Part 3; the results count Part 3 as 39 questions.
    void question35AndTheResults()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate(Current));
        TFrmInput &sheet = fixture.Open(3, true);
        QCOMPARE(NumberLabel(sheet, 4)->text().trimmed(), QStringLiteral("35"));
        ClickCell(sheet, 4, 4);
        Click(Button(sheet, "BtnClose"));
        // Four digits and 35 zeros make the 39 characters of the page.
        QCOMPARE(StoredValue(fixture.Bytes(), "Answer3"), QStringLiteral("0004") + QString(35, QLatin1Char('0')));

        // All of Part 3 answered, 30 of its keys matching.
        WriteBytes(fixture.FileName(),
                   AnswerFileWith({QStringLiteral("Answer3=") + QString(39, QLatin1Char('1')),
                                   QStringLiteral("Correct3=") + QString(30, QLatin1Char('1')) + QString(9, QLatin1Char('2'))},
                                  TFrmInfo::AnswerFileTemplate(Current)));
        TFrmResult results(fixture.Main().ResultRequest(), &fixture.Main());
        // Cell takes the column first, then the row: columns 1 to 3 of row 3 hold the questions,
        // the correct ones and the rate of Part 3.
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->Cell(1, 3), QStringLiteral("39"));
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->Cell(2, 3), QStringLiteral("30"));
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->Cell(3, 3), RateText(30, 39));
        // The total is 39 and not 200, since this file has answers and keys for Part 3 alone.
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdTotal"))->Cell(1, 1), QStringLiteral("39"));
        QCOMPARE(&results.Format(), &Current);
        QVERIFY(
            FindComponent<QLabel>(&results, QStringLiteral("LblFormat"))->text().contains(QStringLiteral("2016年5月以降の形式")));
        QVERIFY(FindComponent<QLabel>(&results, QStringLiteral("LblFormat"))->text().contains(QStringLiteral("6/25/39/30")));
        QVERIFY(FindComponent<QLabel>(&results, QStringLiteral("LblFormat"))->text().contains(QStringLiteral("30/16/54")));
        // Unlike Cell, item takes the row first, so this is the heading cell of the Part 3 row.
        QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"))->item(3, 0)->toolTip(),
                 QStringLiteral("Part 3：39 問"));
        QCOMPARE(messages.Count(), 0);
        QCOMPARE(FindComponent<QLabel>(&fixture.Main(), QStringLiteral("LblFileFormat"))->text(),
                 QStringLiteral("形式：2016年5月以降の形式"));

        // The print-out (a PDF here) says the same.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the print-out's text is not checked.");
        const QString pdf = fixture.Main().FileName() + QStringLiteral(".pdf");
        // With a file name set, QPrinter writes a PDF instead of sending pages to a device.
        Printer().setOutputFileName(pdf);
        // The printer is shared by the whole process. The guard clears the name even when a failed
        // check leaves the test early, so later printing does not go to this file.
        const auto reset = qScopeGuard([] { Printer().setOutputFileName(QString()); });
        // The reply has to be ready before the button is pressed, because the print-out asks for
        // confirmation during the click.
        messages.Answer(mrYes);
        Button(results, "BtnPrint")->click();
        QProcess text;
        // The -layout option keeps text that is printed side by side on one line, and the final
        // dash sends the result to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("＜形式＞ 2016年5月以降の形式")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("6 / 25 / 39 / 30 / 30 / 16 / 54")));
        // 30 correct of 39 is 0.7692, printed as 76.9%.
        QVERIFY(printed.contains(QStringLiteral("76.9%")));
    }

    // Opening, paging and closing without a change leaves a file's bytes as they were.
    void unchangedFileStaysByteForByte()
    {
        for (const TTestFormat *format : TTestFormat::All()) {
            TMessageRecorder messages;
            const QByteArray bytes = FileWith(*format, RandomQuestions(7));
            TSheetFixture fixture(bytes);
            // Both modes use the same fixture one after the other, so the scoring pass starts from
            // the file that the answering pass left.
            for (const bool answerMode : {true, false}) {
                TFrmInput &sheet = fixture.Open(ListeningFirstPage, answerMode);
                // Seven steps lead from the first of the eight pages to the last.
                for (int i = 0; i < 7; ++i)
                    Click(Button(sheet, "BtnNext"));
                Click(Button(sheet, "BtnClose"));
            }
            // Comparing bytes instead of values also catches a file that was rewritten with the
            // same answers in another form.
            QCOMPARE(fixture.Bytes(), bytes);
            QCOMPARE(messages.Count(), 0);
        }
    }

    // Every response, key and flag keeps its question number, both ways.
    void conversionIsLossless()
    {
        TTempProgramFolder folder;
        for (quint32 seed = 1; seed <= 20; ++seed) {
            for (const TTestFormat *from : TTestFormat::All()) {
                const TTestFormat &to = *from == Current ? Classic : Current;
                const QString path = folder.FilePath(QStringLiteral("round.KVZ"));
                // These questions hold no D where either split has three choices, so the
                // conversion has no reason to refuse in either direction.
                const TQuestions questions = RandomQuestions(seed);
                const QByteArray original = FileWith(*from, questions);
                WriteBytes(path, original);
                QCOMPARE(Convert(path, to), QStringLiteral("converted"));
                QCOMPARE(TFrmInfo::ReadFormat(ReadBytes(path)).Format, &to);
                // The pages now break at other numbers, so the comparison goes by question: the
                // response to question 35 moves from position 25 of classic page 2 to position 4
                // of 2016 page 3.
                QCOMPARE(QuestionsOf(path), questions);
                // The Format line must stand right after the header in a 2016 file and be gone
                // from a classic one.
                QCOMPARE(ReadBytes(path).startsWith("[SETTING]\r\nFormat=2016\r\n"), to == Current);
                QCOMPARE(Convert(path, *from), QStringLiteral("converted"));
                QCOMPARE(QuestionsOf(path), questions);
                // Going back restores the file itself, not merely its questions: no added line or
                // padding may remain.
                QCOMPARE(ReadBytes(path), original);
            }
        }
        // A new file's template becomes the other split's template.
        const QString path = folder.FilePath(QStringLiteral("new.KVZ"));
        // Empty values must stay empty in a conversion; filled up with zeros, they would no longer
        // match the template.
        WriteBytes(path, TFrmInfo::AnswerFileTemplate(Classic));
        QCOMPARE(Convert(path, Current), QStringLiteral("converted"));
        QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate(Current));
        QCOMPARE(Convert(path, Classic), QStringLiteral("converted"));
        QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate(Classic));
    }

    // A file without "[SETTING]" gets the section at its end: the lines above its first header
    // (keys of no section, which nothing reads) stay out of it, so the file reads in the new split
    // and keeps those lines as they were, both ways.
    void conversionOfAFileWithoutItsSection()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("bare.KVZ"));
        // The Format line here stands above any header, so its 1999 does not make the split
        // unknown and the file converts as a classic one. The last line has no line break.
        const QByteArray original = "Format=1999\r\nAnswer1=1111111111\r\nCheck1=1\r\n[OTHER]\r\nx=1";
        WriteBytes(path, original);
        QCOMPARE(Convert(path, Current), QStringLiteral("converted"));
        // A line break is put in first, or the new header would be glued to "x=1".
        QCOMPARE(ReadBytes(path), original + "\r\n[SETTING]\r\nFormat=2016\r\n");
        QCOMPARE(TFrmInfo::ReadFormat(ReadBytes(path)).Format, &Current);
        QCOMPARE(Convert(path, Classic), QStringLiteral("converted"));
        // Only the Format line goes away again. The added section stays, so this round trip does
        // not end at the original bytes.
        QCOMPARE(ReadBytes(path), original + "\r\n[SETTING]\r\n");
        QCOMPARE(TFrmInfo::ReadFormat(ReadBytes(path)).Format, &Classic);
    }

    // A D on a question that becomes three-choice refuses the conversion, naming the questions.
    void conversionThatWouldLoseAChoice_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<int>>("lost");
        // Question 10 is the last of classic Part 1, with four choices, but falls in Part 2 of the
        // 2016 split, with three.
        QTest::newRow("classic Q10 answered D")
            << int(TFormatId::Classic) << QStringList{QStringLiteral("Answer1=0000000004")} << QList<int>{10};
        // Keys and answers count alike and are merged into one ascending list: 7 and 8 come from
        // the keys, 9 from the ninth digit of the answers.
        QTest::newRow("classic Q7-8 keyed D, Q9 answered D")
            << int(TFormatId::Classic) << QStringList{QStringLiteral("Correct1=000000440"), QStringLiteral("Answer1=1111111141")}
            << QList<int>{7, 8, 9};
        // Page 3 of the 2016 split starts at question 32, so digits 1 and 9 are questions 32 and
        // 40. Both lie in classic Part 2, which has three choices.
        QTest::newRow("2016 Q32 and Q40 answered D")
            << int(TFormatId::Current) << QStringList{QStringLiteral("Answer3=400000004")} << QList<int>{32, 40};
        QTest::newRow("2016 Q35 keyed D") << int(TFormatId::Current) << QStringList{QStringLiteral("Correct3=0004")}
                                          << QList<int>{35};
    }
    void conversionThatWouldLoseAChoice()
    {
        QFETCH(int, from);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, lost);
        const TTestFormat &source = TTestFormat::Of(TFormatId(from));
        const TTestFormat &target = source == Current ? Classic : Current;
        TMessageRecorder messages;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("d.KVZ"));
        const QByteArray bytes = AnswerFileWith(values, TFrmInfo::AnswerFileTemplate(source));
        WriteBytes(path, bytes);
        QList<int> refused;
        QCOMPARE(Convert(path, target, &refused), QStringLiteral("refused"));
        QCOMPARE(refused, lost);
        // A refusal covers the whole file: the questions that could have moved are not written
        // either.
        QCOMPARE(ReadBytes(path), bytes);

        // The rename dialog says which, and changes nothing.
        TFrmNewReg dialog(path, &TFrmMain::NameFile);
        (target == Current ? FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatCurrent"))
                           : FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatClassic")))
            ->setChecked(true);
        Button(dialog, "BtnReg")->click();
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().Type, TMsgDlgType::mtWarning);
        QVERIFY2(messages.LastText().contains(QuestionNumbersText(lost)), qPrintable(messages.LastText()));
        QCOMPARE(ReadBytes(path), bytes);
        // An empty name tells the caller that the dialog changed nothing.
        QVERIFY(dialog.NewFileName().isEmpty());
    }

    // A conversion the disk refuses leaves the file as it was.
    void failedConversionKeepsTheFile()
    {
        TMessageRecorder messages;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("ro.KVZ"));
        const QByteArray bytes = FileWith(Classic, RandomQuestions(3));
        WriteBytes(path, bytes);
        SetReadOnly(path, true);
        // A failed write is an exception, unlike a refusal, which comes back as a list of
        // questions.
        QVERIFY_THROWS_EXCEPTION(EInOutError, Convert(path, Current));
        // Made writable again because Windows does not delete a read-only file, and the temporary
        // folder has to be removed at the end.
        SetReadOnly(path, false);
        QCOMPARE(ReadBytes(path), bytes);
    }

    // A new file follows the split chosen: the current one at first, then the last one chosen.
    void creatingRemembersTheChoice()
    {
        TMessageRecorder messages;
        TTempProgramFolder folder;
        // Creates one file through the dialog and returns whether the 2016 button was checked when
        // it opened, before any choice is made. A null choice leaves the button as it was found.
        const auto create = [&](const QString &title, const TTestFormat *choose) {
            TFrmNewReg dialog{QString(), &TFrmMain::NameFile};
            const bool currentChecked = FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatCurrent"))->isChecked();
            if (choose)
                (*choose == Current ? FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatCurrent"))
                                    : FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatClassic")))
                    ->setChecked(true);
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(title);
            Button(dialog, "BtnReg")->click();
            return currentChecked;
        };
        // Nothing has been chosen yet in this folder, so the dialog starts at the 2016 split.
        QVERIFY(create(QStringLiteral("first"), nullptr));
        QCOMPARE(ReadBytes(folder.FilePath(QStringLiteral("first.KVZ"))), TFrmInfo::AnswerFileTemplate(Current));
        QVERIFY(create(QStringLiteral("old workbook"), &Classic));
        QCOMPARE(ReadBytes(folder.FilePath(QStringLiteral("old workbook.KVZ"))), TFrmInfo::AnswerFileTemplate(Classic));
        // The classic choice of the dialog before is now the starting one, and the file is created
        // in it without touching the buttons.
        QVERIFY(!create(QStringLiteral("next"), nullptr));
        QCOMPARE(ReadBytes(folder.FilePath(QStringLiteral("next.KVZ"))), TFrmInfo::AnswerFileTemplate(Classic));
        QCOMPARE(&TFrmNewReg::RememberedFormat(), &Classic);
        QCOMPARE(messages.Count(), 0);
    }

    // The rename dialog starts at the file's split; choosing the other converts, with or
    // without a new title.
    void renameDialogConverts()
    {
        TMessageRecorder messages;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("mock.KVZ"));
        const TQuestions questions = RandomQuestions(11);
        WriteBytes(path, FileWith(Current, questions));
        {
            TFrmNewReg dialog(path, &TFrmMain::NameFile);
            QVERIFY(FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatCurrent"))->isChecked());
            FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatClassic"))->setChecked(true);
            Button(dialog, "BtnReg")->click();
            // With the title unchanged the dialog returns the old path, not an empty name: the
            // conversion alone counts as a change.
            QCOMPARE(dialog.NewFileName(), path);
        }
        QCOMPARE(TFrmInfo::ReadFormat(ReadBytes(path)).Format, &Classic);
        QCOMPARE(QuestionsOf(path), questions);
        {
            TFrmNewReg dialog(path, &TFrmMain::NameFile);
            QVERIFY(FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatClassic"))->isChecked());
            FindComponent<QRadioButton>(&dialog, QStringLiteral("RbtFormatCurrent"))->setChecked(true);
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("renamed"));
            Button(dialog, "BtnReg")->click();
            QCOMPARE(dialog.NewFileName(), folder.FilePath(QStringLiteral("renamed.KVZ")));
        }
        // The file has moved, leaving no copy in the old split under its former title.
        QVERIFY(!QFile::exists(path));
        const QString renamed = folder.FilePath(QStringLiteral("renamed.KVZ"));
        QCOMPARE(TFrmInfo::ReadFormat(ReadBytes(renamed)).Format, &Current);
        QCOMPARE(QuestionsOf(renamed), questions);
        QCOMPARE(messages.Count(), 0);
    }

    // The score history counts each file by its own split; the CSV says which.
    void historyByEachFilesFormat()
    {
        TTempProgramFolder folder;
        // Both files get the same 39 digits, though page 3 of the classic split has only 30
        // questions.
        QStringList values{QStringLiteral("Answer3=") + QString(39, QLatin1Char('1')),
                           QStringLiteral("Correct3=") + QString(39, QLatin1Char('1'))};
        WriteBytes(folder.FilePath(QStringLiteral("a.KVZ")), AnswerFileWith(values, TFrmInfo::AnswerFileTemplate(Current)));
        // The times are fixed a day apart in the same order as the names, so the entries come out
        // as a, b, c whether ordered by date or by name.
        SetModified(folder.FilePath(QStringLiteral("a.KVZ")), QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        WriteBytes(folder.FilePath(QStringLiteral("b.KVZ")), AnswerFileWith(values, TFrmInfo::AnswerFileTemplate(Classic)));
        SetModified(folder.FilePath(QStringLiteral("b.KVZ")), QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        WriteBytes(folder.FilePath(QStringLiteral("c.KVZ")), "[SETTING]\r\nFormat=x\r\n");
        SetModified(folder.FilePath(QStringLiteral("c.KVZ")), QDateTime(QDate(2026, 1, 3), QTime(9, 0)));

        const QList<THistoryEntry> entries = ReadScoreHistory(folder.Path());
        QCOMPARE(entries.size(), 3);
        // The 2016 file's Part 3 holds 39 questions; the classic one's page 3 only 30 of them.
        QCOMPARE(int(entries[0].Tally.Parts[3].Correct), 39);
        // The nine digits beyond the page's end are not counted.
        QCOMPARE(int(entries[1].Tally.Parts[3].Correct), 30);
        QCOMPARE(entries[2].State, THistoryState::UnknownFormat);
        const QStringList lines = QString::fromUtf8(HistoryCsv(entries)).split(QStringLiteral("\r\n"));
        QVERIFY(lines[0].endsWith(QStringLiteral(",形式")));
        QVERIFY(lines[1].endsWith(QStringLiteral(",2016年5月以降")));
        QVERIFY(lines[2].endsWith(QStringLiteral(",2016年4月まで")));
        QVERIFY(lines[3].contains(QStringLiteral("形式が不明です")));
        // The split is the last column and stays empty for a file of unknown format, which leaves
        // the comma at the end; the explanation stands in an earlier column.
        QVERIFY(lines[3].endsWith(QLatin1Char(',')));
    }
};

QTEST_MAIN(TestSplits)
#include "tst_splits.moc"
