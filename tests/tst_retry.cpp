// The retry of a file's wrong, flagged or unanswered questions: which questions a choice of
// groups and parts picks, how a retry is graded per part, and how it is kept in the answer file
// beside the first attempt without ever touching it.

#include "model/FrmInfo.h"
#include "model/Retry.h"
#include "ModelSupport.h"
#include "platform/core/IniFile.h"

#include <QtTest>

namespace {
const TTestFormat &Classic = TTestFormat::Classic();

// "wrong,flagged" and "1,5" or "all" as a choice of groups and parts.
TRetryChoice ChoiceOf(const QByteArray &groups, const QByteArray &parts)
{
    TRetryChoice choice;
    for (const QByteArray &group : groups.split(','))
        if (!group.isEmpty())
            choice.SetGroup(group == "wrong"     ? TRetryGroup::Wrong
                            : group == "flagged" ? TRetryGroup::Flagged
                                                 : TRetryGroup::Unanswered);
    if (parts == "all")
        choice.SetAllParts();
    else
        for (const QByteArray &part : parts.split(','))
            if (!part.isEmpty())
                choice.Parts[part.toInt()] = true;
    return choice;
}

// Classic split. Page 1 (questions 1–10): answers 1,2,3,4,1,2,3,0,0,1, key 1111111111: right
// 1 and 5 and 10, wrong 2–4 and 6–7, unanswered 8–9; flags on 1, 2 and 8. Page 5 (questions
// 101–140): answered 1 on 101–104, key 1,2 on 101–102 only (103–104 unkeyed), flag on 104.
const QStringList Sample{QStringLiteral("Answer1=1234123001"), QStringLiteral("Correct1=1111111111"),
                         QStringLiteral("Check1=1100000100"),  QStringLiteral("Answer5=1111"),
                         QStringLiteral("Correct5=12"),        QStringLiteral("Check5=0001")};

QList<int> Range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

QByteArray Stored(const QByteArray &content, const char *key)
{
    QByteArray value;
    TIniFile::Lookup(content, "SETTING", key, value);
    return value;
}
} // namespace

class TRetryTest : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<QByteArray>("parts");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("wrong, all") << QByteArray("wrong") << QByteArray("all") << QList<int>{2, 3, 4, 6, 7, 102};
        QTest::newRow("wrong, Part 1") << QByteArray("wrong") << QByteArray("1") << QList<int>{2, 3, 4, 6, 7};
        QTest::newRow("wrong, Part 5") << QByteArray("wrong") << QByteArray("5") << QList<int>{102};
        QTest::newRow("wrong, Part 2") << QByteArray("wrong") << QByteArray("2") << QList<int>{};
        QTest::newRow("flagged, all") << QByteArray("flagged") << QByteArray("all") << QList<int>{1, 2, 8, 104};
        QTest::newRow("unanswered, Part 1") << QByteArray("unanswered") << QByteArray("1") << QList<int>{8, 9};
        QTest::newRow("unanswered, Part 5") << QByteArray("unanswered") << QByteArray("5") << Range(105, 140);
        QTest::newRow("wrong and flagged, Part 1")
            << QByteArray("wrong,flagged") << QByteArray("1") << QList<int>{1, 2, 3, 4, 6, 7, 8};
        QTest::newRow("every group, Part 1")
            << QByteArray("wrong,flagged,unanswered") << QByteArray("1") << QList<int>{1, 2, 3, 4, 6, 7, 8, 9};
        QTest::newRow("no group") << QByteArray("") << QByteArray("all") << QList<int>{};
        QTest::newRow("no part") << QByteArray("wrong,flagged,unanswered") << QByteArray("") << QList<int>{};
    }
    void selection()
    {
        QFETCH(QByteArray, groups);
        QFETCH(QByteArray, parts);
        QFETCH(QList<int>, expected);
        const TEntryStrings strings = PageStringsOf(Sample);
        const TRetry retry = TRetry::Select(Classic, strings.Answers, strings.Checks, strings.Keys, ChoiceOf(groups, parts));
        QCOMPARE(retry.Questions(), expected);
        QCOMPARE(retry.IsEmpty(), expected.isEmpty());
        for (const int number : expected)
            QCOMPARE(retry.Answer(number), QLatin1Char('0'));
    }

    // Part 1's wrong questions retried: 2, 3, 4, 6, 7 with the key 1; then answered again.
    void grading_data()
    {
        QTest::addColumn<QByteArray>("retryAnswers"); // for 2, 3, 4, 6, 7
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("right");
        QTest::newRow("none yet") << QByteArray("00000") << 0 << 0;
        QTest::newRow("all right") << QByteArray("11111") << 5 << 5;
        QTest::newRow("some right") << QByteArray("12011") << 4 << 3;
        QTest::newRow("all wrong again") << QByteArray("22222") << 5 << 0;
    }
    void grading()
    {
        QFETCH(QByteArray, retryAnswers);
        QFETCH(int, answered);
        QFETCH(int, right);
        const TEntryStrings strings = PageStringsOf(Sample);
        TRetry retry = TRetry::Select(Classic, strings.Answers, strings.Checks, strings.Keys, ChoiceOf("wrong", "1"));
        const QList<int> numbers{2, 3, 4, 6, 7};
        for (int i = 0; i < numbers.size(); ++i)
            retry.SetAnswer(numbers[i], QLatin1Char(retryAnswers[i]));
        const TRetryTally tally = retry.Tally(Classic, strings.Answers, strings.Keys);
        const TRetryPartTally &part1 = tally.Parts[1];
        QCOMPARE(part1.FirstGraded, 8);
        QCOMPARE(part1.FirstCorrect, 3);
        QCOMPARE(part1.Retried, 5);
        QCOMPARE(part1.Answered, answered);
        QCOMPARE(part1.Right, right);
        // Part 5 was not retried; its first attempt counts in the total all the same.
        QCOMPARE(tally.Parts[5].Retried, 0);
        QCOMPARE(tally.Parts[5].FirstGraded, 2);
        QCOMPARE(tally.Parts[5].FirstCorrect, 1);
        QCOMPARE(tally.Total.FirstCorrect, 4);
        QCOMPARE(tally.Total.Right, right);
        QCOMPARE(tally.Total.Retried, 5);
        // The lines name the retried part and the total only.
        const QStringList lines = RetryLines(tally);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("Part 1：")));
        QVERIFY(lines[0].contains(QStringLiteral("解き直しで正解 %1 問").arg(right)));
    }

    // The sheet's page string: a retried question's answer, "0" elsewhere; taken back, only
    // retried questions change, and a choice a three-choice question cannot take reads as none.
    void pageStrings()
    {
        TRetryChoice choice = ChoiceOf("unanswered", "all");
        TPageStrings none;
        TRetry retry = TRetry::Select(Classic, none, none, none, choice);
        QCOMPARE(retry.Questions().size(), TotalQuestions);
        TRetry partial = TRetry::Select(Classic, PageStringsOf({QStringLiteral("Answer2=1111")}).Answers, none, none,
                                        ChoiceOf("unanswered", "2"));
        QCOMPARE(partial.Questions().first(), 15); // 11–14 answered
        partial.TakePage(Classic, 2, QStringLiteral("3333321"));
        QCOMPARE(partial.Answer(14), QLatin1Char('0'));
        QCOMPARE(partial.Answer(15), QLatin1Char('3'));
        QCOMPARE(partial.Answer(16), QLatin1Char('2'));
        QCOMPARE(partial.Answer(17), QLatin1Char('1'));
        QCOMPARE(partial.PageAnswers(Classic, 2).left(8), QStringLiteral("00003210"));
        partial.SetAnswer(18, QLatin1Char('4'));
        QCOMPARE(partial.Answer(18), QLatin1Char('4'));
        QCOMPARE(partial.PageAnswers(Classic, 2).at(7), QLatin1Char('0'));
        QVERIFY(partial.OnPage(Classic, 2));
        QVERIFY(!partial.OnPage(Classic, 1));
    }

    void values_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("whole");
        const QByteArray plain(TotalQuestions, '-');
        QByteArray some = plain;
        some[1] = '0';
        some[199] = '4';
        QTest::newRow("some") << some << true;
        QTest::newRow("none retried") << plain << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one short") << some.left(199) << false;
        QTest::newRow("one long") << some + '-' << false;
        QByteArray five = some;
        five[3] = '5';
        QTest::newRow("choice 5") << five << false;
        QByteArray letter = some;
        letter[3] = 'A';
        QTest::newRow("letter") << letter << false;
        QByteArray high = some;
        high[3] = char(0xE3);
        QTest::newRow("non-ASCII") << high << false;
    }
    void values()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, whole);
        const std::optional<TRetry> retry = TRetry::FromValue(value);
        QCOMPARE(bool(retry), whole);
        if (retry)
            QCOMPARE(retry->ToValue(), value);
    }

    // Started, answered page by page and cleared, the retry changes its own key only: every
    // Answer, Correct and Check string reads as it was, and cleared the file is byte for byte
    // what it was. Another copy's answers on another page stay.
    void neverTouchesTheFirstAttempt_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("classic") << false;
        QTest::newRow("2016") << true;
    }
    void neverTouchesTheFirstAttempt()
    {
        QFETCH(bool, current);
        const TTestFormat &format = current ? TTestFormat::Current() : Classic;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        QByteArray before = TFrmInfo::AnswerFileTemplate(format);
        for (const QString &entry : Sample)
            before =
                TIniFile::ApplyWrite(before, "SETTING", SplitEntry(entry).Key.toLatin1(), SplitEntry(entry).Value.toLatin1());
        WriteBytes(path, before);
        const auto firstAttempt = [](const QByteArray &content) {
            QByteArrayList values;
            for (const char *prefix : {"Answer", "Correct", "Check"})
                for (int page = FirstPage; page <= LastPage; ++page)
                    values << Stored(content, (prefix + QByteArray::number(page)).constData());
            return values;
        };

        TFrmInfo info(path, format);
        QVERIFY(info.Load());
        QVERIFY(!info.Retry());
        const TRetry retry = TRetry::Select(format, info.Answers(), info.Checks(), info.Corrects(), ChoiceOf("wrong", "all"));
        QVERIFY(!retry.IsEmpty());
        QVERIFY(info.SaveRetry(retry));
        QCOMPARE(firstAttempt(ReadBytes(path)), firstAttempt(before));
        QCOMPARE(Stored(ReadBytes(path), "Retry"), retry.ToValue());
        for (const char c : ReadBytes(path))
            QVERIFY(uchar(c) < 0x80);

        // Another copy answers question 102 (Part 5) meanwhile; this one answers page 1.
        TFrmInfo other(path, format);
        QVERIFY(other.Load());
        TRetry theirs = *other.Retry();
        theirs.SetAnswer(102, QLatin1Char('2'));
        other.SetRetry(theirs);
        const TPartPage page102 = format.PlaceOf(102).Page;
        QVERIFY(other.SaveRetryPage(page102));

        TRetry mine = *info.Retry();
        mine.SetAnswer(2, QLatin1Char('1'));
        mine.SetAnswer(3, QLatin1Char('1'));
        info.SetRetry(mine);
        QVERIFY(info.SaveRetryPage(format.PlaceOf(2).Page));
        QCOMPARE(firstAttempt(ReadBytes(path)), firstAttempt(before));

        TFrmInfo again(path, format);
        QVERIFY(again.Load());
        QVERIFY(again.Retry());
        QCOMPARE(again.Retry()->Answer(2), QLatin1Char('1'));
        QCOMPARE(again.Retry()->Answer(3), QLatin1Char('1'));
        QCOMPARE(again.Retry()->Answer(102), QLatin1Char('2'));
        const TRetryTally tally = again.Retry()->Tally(format, again.Answers(), again.Corrects());
        QCOMPARE(tally.Total.Right, 3);

        // A page save of the first attempt keeps the retry, and the retry keeps the page.
        again.SetAnswer(1, QStringLiteral("1111111111"));
        QCOMPARE(again.SavePage(1, true), TFrmInfo::TSaved::Saved);
        QCOMPARE(Stored(ReadBytes(path), "Retry"), again.Retry()->ToValue());

        // Cleared, nothing of it is left, and the first attempt is as the page save left it.
        const QByteArray saved = ReadBytes(path);
        QVERIFY(again.SaveRetry(TRetry()));
        QVERIFY(!again.Retry());
        QVERIFY(!ReadBytes(path).contains("Retry"));
        QCOMPARE(firstAttempt(ReadBytes(path)), firstAttempt(saved));

        // A retry page saved after the clear writes nothing and says so.
        info.SetRetry(mine);
        const QByteArray cleared = ReadBytes(path);
        QVERIFY(!info.SaveRetryPage(1));
        QCOMPARE(ReadBytes(path), cleared);
    }

    // A file that never had a retry stays byte for byte what it was through a retry started and
    // cleared; a file of the classic template likewise.
    void withoutItByteIdentical()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, Classic);
        const QByteArray before = ReadBytes(path);
        TFrmInfo info(path);
        QVERIFY(info.Load());
        TRetry retry = TRetry::Select(Classic, info.Answers(), info.Checks(), info.Corrects(), ChoiceOf("unanswered", "3"));
        QVERIFY(info.SaveRetry(retry));
        QVERIFY(ReadBytes(path) != before);
        // Saving what is there writes nothing.
        const QByteArray started = ReadBytes(path);
        QVERIFY(info.SaveRetry(retry));
        QCOMPARE(ReadBytes(path), started);
        QVERIFY(info.SaveRetry(TRetry()));
        QCOMPARE(ReadBytes(path), before);
        // With no retry, a retry page's save writes nothing.
        TFrmInfo none(path);
        QVERIFY(none.Load());
        QVERIFY(none.SaveRetryPage(3));
        QCOMPARE(ReadBytes(path), before);
    }

    void hostileValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("short") << QByteArray("Retry=--0--\r\n") << true;
        QTest::newRow("quoted whole") << "Retry=\"" + QByteArray(199, '-') + "0\"\r\n" << false;
        QTest::newRow("binary") << "Retry=" + QByteArray(200, '\x01') + "\r\n" << true;
        QTest::newRow("huge") << "Retry=" + QByteArray(100000, '0') + "\r\n" << true;
    }
    void hostileValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, unreadable);
        const QByteArray content = TFrmInfo::AnswerFileTemplate() + line;
        bool bad = false;
        const std::optional<TRetry> retry = TFrmInfo::ReadRetry(content, &bad);
        QCOMPARE(bad, unreadable);
        QCOMPARE(bool(retry), !line.isEmpty() && !unreadable);
        TFrmInfo info;
        QVERIFY(info.ReadItems(content));
        QCOMPARE(info.RetryUnreadable(), unreadable);
    }

    // Converted to the other split and back, and renamed, the file keeps the retry's value: it
    // is by question number.
    void conversionKeepsIt()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("a.KVZ"));
        TFrmInfo::CreateAnswerFile(path, Classic);
        TFrmInfo info(path);
        QVERIFY(info.Load());
        TRetry retry = TRetry::Select(Classic, info.Answers(), info.Checks(), info.Corrects(), ChoiceOf("unanswered", "7"));
        retry.SetAnswer(200, QLatin1Char('4'));
        QVERIFY(info.SaveRetry(retry));
        QVERIFY(info.ConvertTo(TTestFormat::Current()).isEmpty());
        QCOMPARE(Stored(ReadBytes(path), "Retry"), retry.ToValue());
        QVERIFY(info.ConvertTo(Classic).isEmpty());
        QCOMPARE(Stored(ReadBytes(path), "Retry"), retry.ToValue());
        const QString renamed = folder.FilePath(QStringLiteral("b.KVZ"));
        QVERIFY(QFile::rename(path, renamed));
        TFrmInfo moved(renamed);
        QVERIFY(moved.Load());
        QVERIFY(moved.Retry());
        QCOMPARE(*moved.Retry(), retry);
    }
};

QTEST_GUILESS_MAIN(TRetryTest)
#include "tst_retry.moc"
