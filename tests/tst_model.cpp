/*
 * Checks the fixed layout of the eight-page test and, byte by byte, how an answer record reads and
 * writes its file. Tests that touch the disk make a temporary folder, build a file there, point a
 * record at it, then compare both the record and the raw bytes, so that an error in loading cannot
 * hide one in saving. User messages go into a recorder, which lets a test count them. Failures
 * come in three kinds, kept apart throughout: false with a message for a missing file, an
 * exception for a refused write, and a returned value for a page changed by another record.
 */
#include "model/FrmInfo.h"
#include "model/TestFormat.h"
#include "ModelSupport.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// The record under test, fresh for each test function.
TFrmInfo *FrmInfo = nullptr;
} // namespace

// The test's shape, the answer file's template and the answer record's file access.
class TestModel : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before every data row as well as every plain test, so no row inherits the
    // answers or path of the one before.
    void init() { FrmInfo = new TFrmInfo; }
    // Runs after a failed check too, because QCOMPARE and QVERIFY only return from the test
    // function. Tests assign into *FrmInfo and never repoint it, so the object deleted here is the
    // one init() made.
    void cleanup()
    {
        delete FrmInfo;
        FrmInfo = nullptr;
    }

    void layoutTables()
    {
        // The running total is the offset each page must have: the sum of the question counts of
        // the pages before it. A gap or an overlap between two pages fails at the first page it
        // shifts.
        int total = 0;
        for (TPartPage page = 1; page <= 8; ++page) {
            QCOMPARE(TTestFormat::Classic().QuestionOffset(page), total);
            total += TTestFormat::Classic().QuestionCount(page);
        }
        QCOMPARE(total, 200);
        QCOMPARE(TTestFormat::Classic().QuestionOffset(5), 100);
        // Offsets count from 0 and printed question numbers from 1. Page 6 ends at 152, so page 7
        // has offset 152 and starts with question 153; the 48 questions of pages 7 and 8 then
        // bring the total to 200.
        QCOMPARE(TTestFormat::Classic().QuestionOffset(7) + 1, 153);
        QCOMPARE(TTestFormat::Classic().QuestionOffset(8) + TTestFormat::Classic().QuestionCount(8), 200);
        QCOMPARE(TTestFormat::Classic().QuestionOffset(6) + TTestFormat::Classic().QuestionCount(6), 152);
        QCOMPARE(TTestFormat::Classic().QuestionCount(7) + TTestFormat::Classic().QuestionCount(8), 48);
        QCOMPARE(TTestFormat::Classic().ChoiceCount(2), 3);
        for (TPartPage page : {1, 3, 4, 5, 6, 7, 8})
            QCOMPARE(TTestFormat::Classic().ChoiceCount(page), 4);
        // Pages 7 and 8 are two halves of one part, so both captions carry the number 7 and
        // OtherHalf() leads from either page to the other.
        QCOMPARE(TTestFormat::Classic().Caption(7), QStringLiteral("7 (1/2)"));
        QCOMPARE(TTestFormat::Classic().Caption(8), QStringLiteral("7 (2/2)"));
        QCOMPARE(OtherHalf(7), TPartPage(8));
        QCOMPARE(OtherHalf(8), TPartPage(7));
        QCOMPARE(TTestFormat::Classic().ResultsRow(8), 7);
    }

    void keyNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::newRow("check 3") << int(ikCheck) << 3 << QStringLiteral("Check3");
        QTest::newRow("answer 8") << int(ikAnswer) << 8 << QStringLiteral("Answer8");
        QTest::newRow("correct 5") << int(ikCorrect) << 5 << QStringLiteral("Correct5");
    }
    // These names are the keys stored in answer files, so changing one would leave values already
    // saved under the old name unread.
    void keyNames()
    {
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(QString, key);
        QCOMPARE(TFrmInfo::KeyName(TInfoKind(kind), TPartPage(page)), key);
    }

    void templateBytes()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("abc.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        const QByteArray bytes = ReadBytes(path);
        // The section line takes 11 bytes. Each of pages 1 to 7 adds 10 for Answer, 11 for Correct
        // and 9 for Check, line ends included: 11 + 7 * 30 = 221, in 1 + 7 * 3 = 22 lines.
        QCOMPARE(bytes.size(), 221);
        QCOMPARE(bytes.count("\r\n"), 22);
        QVERIFY(bytes.startsWith("[SETTING]\r\nAnswer1=\r\nCorrect1=\r\nCheck1=\r\nAnswer2=\r\n"));
        QVERIFY(bytes.endsWith("Answer7=\r\nCorrect7=\r\nCheck7=\r\n"));
        // Page 8 has no keys in a new file; they appear only when that page is first saved.
        QVERIFY(!bytes.contains("8="));
        QCOMPARE(bytes, TFrmInfo::AnswerFileTemplate());
    }

    void newFileReadsEmpty()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("new.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TReportRecorder messages;
        *FrmInfo = TFrmInfo(path, TTestFormat::Classic(), messages.Reporter());
        for (TPartPage page = 1; page <= 8; ++page) {
            // A value is put in first so that an empty result proves the load overwrote it. Page 8
            // takes the same path although its key is absent: that counts as a successful load of
            // nothing, without a message.
            FrmInfo->SetAnswer(page, QStringLiteral("stale"));
            QVERIFY(FrmInfo->LoadItem(ikAnswer, page));
            QCOMPARE(FrmInfo->GetAnswer(page), QString());
        }
        QCOMPARE(messages.Count(), 0);
    }

    void saveReplacesAndAddsKeys()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("t.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        *FrmInfo = TFrmInfo(path);
        const QString key = QStringLiteral("1234123412341234123412341234123412341234");
        FrmInfo->SetCorrect(5, key);
        QVERIFY(FrmInfo->SaveItem(ikCorrect, 5));
        FrmInfo->SetAnswer(8, QStringLiteral("12340000000000000000"));
        QVERIFY(FrmInfo->SaveItem(ikAnswer, 8));

        // The expected file is the template with two edits: an existing key gets its value in
        // place, and a key the template lacks is appended at the end. Comparing all the bytes also
        // shows that no other line moved or changed.
        QByteArray expected = TFrmInfo::AnswerFileTemplate();
        expected.replace("Correct5=\r\n", "Correct5=" + key.toLatin1() + "\r\n");
        expected += "Answer8=12340000000000000000\r\n";
        QCOMPARE(ReadBytes(path), expected);

        // Emptied in memory, so the value compared below can only have come from the file.
        FrmInfo->SetCorrect(5, QString());
        QVERIFY(FrmInfo->LoadItem(ikCorrect, 5));
        QCOMPARE(FrmInfo->GetCorrect(5), key);
    }

    // Each call on a missing file tells the user once and leaves the record and the disk alone.
    void missingFile()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("gone.KVZ"));
        TReportRecorder messages;
        *FrmInfo = TFrmInfo(path, TTestFormat::Classic(), messages.Reporter());
        FrmInfo->SetAnswer(1, QStringLiteral("1234"));
        QVERIFY(!FrmInfo->LoadItem(ikAnswer, 1));
        QCOMPARE(FrmInfo->GetAnswer(1), QStringLiteral("1234"));
        QVERIFY(!FrmInfo->SaveItem(ikAnswer, 1));
        QVERIFY(!FrmInfo->LoadItem(ikCheck, 2));
        // Two loads and one save, each reported separately; the recorder is reused further down,
        // where the count goes on to 4.
        QCOMPARE(messages.Count(), 3);
        for (const auto &entry : messages.Entries()) {
            QCOMPARE(entry.Text, QStringLiteral("情報ﾌｧｲﾙが存在しません。"));
            QCOMPARE(entry.Type, TMsgDlgType::mtError);
            QCOMPARE(entry.Buttons, TMsgDlgButtons::mbOK);
        }
        // A failed save must not create the file as a side effect.
        QVERIFY(!QFile::exists(path));

        // No file selected at all behaves the same.
        *FrmInfo = TFrmInfo(QString(), TTestFormat::Classic(), messages.Reporter());
        QVERIFY(!FrmInfo->LoadItem(ikAnswer, 1));
        QCOMPARE(messages.Count(), 4);
    }

    void readOnlyFileRaises()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("ro.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        SetReadOnly(path, true);
        *FrmInfo = TFrmInfo(path);
        FrmInfo->SetAnswer(1, QStringLiteral("1111111111"));
        try {
            FrmInfo->SaveItem(ikAnswer, 1);
            // Reached only if the save returns normally; a false return would fail here too, since
            // a refused write has to be an exception.
            QFAIL("a read-only file must refuse the write");
        } catch (const EInOutError &error) {
            QCOMPARE(error.Message(), QStringLiteral("%1 に書き込めません").arg(path));
        }
        // The refused write costs the user nothing: the answer stays in the record for another
        // attempt, and the file still holds exactly the template.
        QCOMPARE(FrmInfo->GetAnswer(1), QStringLiteral("1111111111"));
        SetReadOnly(path, false);
        QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate());
    }

    // Hand-edited and damaged files are read without a crash; what the program wrote survives.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("answer1");
        QTest::newRow("LF only") << QByteArray("[SETTING]\nAnswer1=12\nCheck1=1\n") << QStringLiteral("12");
        QTest::newRow("no section") << QByteArray("Answer1=12\r\n") << QString();
        // The length is given because the data holds zero bytes; without it the array would end at
        // the first one, and the row would test an empty file.
        QTest::newRow("junk") << QByteArray("\x00\xff[SET\x01TING]\r\n\x00=\x00\r\n", 18) << QString();
        // Loading does not validate: characters that are no valid choice, and a length that fits
        // no page, come back unchanged.
        QTest::newRow("bad digits") << QByteArray("[SETTING]\r\nAnswer1=9x?12345678901234567890\r\n")
                                    << QStringLiteral("9x?12345678901234567890");
        QTest::newRow("huge line") << (QByteArray("[SETTING]\r\nAnswer1=") + QByteArray(1 << 20, '3') + "\r\n")
                                   << QString(1 << 20, QLatin1Char('3'));
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, answer1);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("d.KVZ"));
        WriteBytes(path, content);
        *FrmInfo = TFrmInfo(path);
        QVERIFY(FrmInfo->LoadItem(ikAnswer, 1));
        QCOMPARE(FrmInfo->GetAnswer(1), answer1);
        // No row contains Check3, so this save must add a key to whatever the file holds, even
        // where the section itself is missing. The new line ends in CR LF, also in the file that
        // otherwise uses LF alone.
        FrmInfo->SetCheck(3, QStringLiteral("000"));
        QVERIFY(FrmInfo->SaveItem(ikCheck, 3));
        const QByteArray after = ReadBytes(path);
        QVERIFY(after.contains("Check3=000\r\n"));
        // Everything that was there is still there.
        QVERIFY(after.size() > content.size());
        QVERIFY(FrmInfo->LoadItem(ikAnswer, 1));
        QCOMPARE(FrmInfo->GetAnswer(1), answer1);
    }

    void directoryNamedLikeAnAnswerFile()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("x.KVZ"));
        QVERIFY(QDir().mkdir(path));
        TReportRecorder messages;
        *FrmInfo = TFrmInfo(path, TTestFormat::Classic(), messages.Reporter());
        FrmInfo->SetAnswer(1, QStringLiteral("1"));
        // Unlike a missing file, a folder at this path loads successfully as empty and clears the
        // answer; only the save raises, and the folder stays in place.
        QVERIFY(FrmInfo->LoadItem(ikAnswer, 1));
        QCOMPARE(FrmInfo->GetAnswer(1), QString());
        QVERIFY_THROWS_EXCEPTION(EInOutError, FrmInfo->SaveItem(ikAnswer, 1));
        QVERIFY(QFileInfo(path).isDir());
    }

    // Another record changed the page since this one loaded it: the save writes nothing and asks
    // nobody; it returns the conflict, and the answer handed to the next save decides.
    void conflictReturnedNotAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("stored");
        // Enum values travel through the table as int and are cast back in the test.
        QTest::newRow("keep mine") << int(TFrmInfo::TSaveAnswer::KeepMine) << int(TFrmInfo::TSaved::Saved)
                                   << QStringLiteral("22");
        QTest::newRow("take theirs") << int(TFrmInfo::TSaveAnswer::TakeTheirs) << int(TFrmInfo::TSaved::TookTheirs)
                                     << QStringLiteral("11");
    }
    void conflictReturnedNotAsked()
    {
        QFETCH(int, answer);
        QFETCH(int, saved);
        QFETCH(QString, stored);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("T.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TReportRecorder messages(mrYes);
        TFrmInfo mine(path, TTestFormat::Classic(), messages.Reporter());
        TFrmInfo theirs(path, TTestFormat::Classic(), messages.Reporter());
        // Both records must load before either saves, as the conflict is judged against what each
        // one loaded.
        QVERIFY(mine.Load());
        QVERIFY(theirs.Load());
        theirs.SetAnswer(5, QStringLiteral("11"));
        QCOMPARE(theirs.SavePage(5, true), TFrmInfo::TSaved::Saved);
        const QByteArray before = ReadBytes(path);
        mine.SetAnswer(5, QStringLiteral("22"));
        // Without an answer the save stops at the conflict. The unchanged bytes and the message
        // count of 0 show that it neither wrote nor asked.
        QCOMPARE(mine.SavePage(5, true), TFrmInfo::TSaved::Changed);
        QCOMPARE(messages.Count(), 0);
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(mine.Question().FileName, path);
        QCOMPARE(mine.Question().Format, &TTestFormat::Classic());
        // The same save, now with the decision. KeepMine writes 22 over 11 and returns Saved;
        // TakeTheirs leaves 11 in the file and returns TookTheirs.
        QCOMPARE(int(mine.SavePage(5, true, TFrmInfo::TSaveAnswer(answer))), saved);
        QCOMPARE(messages.Count(), 0);
        QByteArray value;
        // Looked up in the raw bytes, so the file is checked independently of both records. The
        // last comparison then requires the record to agree with it: after TakeTheirs, its own 22
        // has become 11.
        QVERIFY(TIniFile::Lookup(ReadBytes(path), "SETTING", "Answer5", value));
        QCOMPARE(QString::fromLatin1(value), stored);
        QCOMPARE(mine.GetAnswer(5), stored);
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
