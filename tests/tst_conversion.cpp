// Converting an answer file between the two splits, there and back: every question keeps its
// response, key and flag by number, and the file's bytes come back, through the record a
// conversion leaves where the strings alone cannot tell (see model/Conversion.cpp).

#include "ModelSupport.h"

#include "model/FrmInfo.h"
#include "model/PageStrings.h"
#include "platform/core/IniFile.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const TTestFormat &Classic = TTestFormat::Classic();
const TTestFormat &Current = TTestFormat::Current();

const TTestFormat &Other(const TTestFormat &format)
{
    return format == Current ? Classic : Current;
}

// Each question's response, key and flag as the program reads them, by number: "1"–"4" or "0",
// and "1" for a flag. Read by the sheet's own rules, independently of the conversion.
QString QuestionStates(const QString &path)
{
    TFrmInfo info(path, Classic, {});
    info.Load();
    const TTestFormat &format = info.Format();
    QString states;
    for (int number = 1; number <= TotalQuestions; ++number) {
        const TTestFormat::TPlace place = format.PlaceOf(number);
        const int choices = format.ChoiceCount(place.Page);
        states += StoredChoice(info.GetAnswer(place.Page), place.Position, choices);
        states += StoredChoice(info.GetCorrect(place.Page), place.Position, choices);
        states += StoredFlag(info.GetCheck(place.Page), place.Position) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return states;
}

// Converts the file; false when the conversion is refused (a D that the target split would lose).
bool Convert(const QString &path, const TTestFormat &target)
{
    TFrmInfo info(path, Classic, {});
    return info.CheckFormat() && info.ConvertTo(target).isEmpty();
}

// The lines of an answer file's section in that split, "[SETTING]" and its Format line first.
QByteArray FileOf(const TTestFormat &format, const QList<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    QByteArray bytes = "[SETTING]" + end;
    if (format == Current)
        bytes += "Format=2016" + end;
    for (const QByteArray &line : lines)
        bytes += line + end;
    return bytes;
}

// A new file of that split (every key of pages 1 to 7, empty) with these keys written, as
// "Key=value", and its lines ended by end.
QByteArray TemplateWith(const TTestFormat &format, const QList<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    QByteArray bytes = TFrmInfo::AnswerFileTemplate(format);
    for (const QByteArray &line : lines) {
        const qsizetype equals = line.indexOf('=');
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", line.left(equals), line.mid(equals + 1));
    }
    return bytes.replace("\r\n", end);
}

// A random string of length characters for a question page: choices any split can hold there
// (no D on questions 7 to 40, three-choice in one split or both), or flags.
QByteArray RandomString(QRandomGenerator &random, const TTestFormat &format, TPartPage page, int kind, int length)
{
    QByteArray text;
    for (int position = 1; position <= length; ++position) {
        const int number = format.QuestionOffset(page) + position;
        const int choices = number >= 7 && number <= 40 ? 3 : 4;
        text += kind == ikCheck ? char('0' + random.bounded(2)) : char('0' + random.bounded(choices + 1));
    }
    return text;
}

// A random answer file. Whole: what the program writes, each string empty or of its page's
// length, every key of pages 1 to 7 there and page 8's there only with a string. Otherwise any
// length from none to the page's end (or, past is true, two past it), keys there, empty or
// absent, in any case. Either way in any order of lines, with CR LF, LF or CR line ends.
QByteArray RandomFile(QRandomGenerator &random, const TTestFormat &format, bool whole, bool past = false)
{
    QList<QByteArray> lines;
    static const char *const kinds[] = {"Answer", "Correct", "Check"};
    for (TPartPage page = FirstPage; page <= LastPage; ++page) {
        for (int kind = 0; kind < 3; ++kind) {
            const int count = format.QuestionCount(page);
            QByteArray name = kinds[kind] + QByteArray::number(page);
            int length = 0;
            if (whole) {
                length = random.bounded(2) ? count : 0;
                if (page == LastPage && length == 0)
                    continue;
            } else {
                const int shape = random.bounded(10);
                if (shape == 0)
                    continue;
                length = shape == 1 ? 0 : random.bounded(count + (past ? 3 : 1));
                if (random.bounded(8) == 0)
                    name = name.toLower();
            }
            lines << name + '=' + RandomString(random, format, page, kind, length);
        }
    }
    for (qsizetype i = lines.size() - 1; i > 0; --i)
        lines.swapItemsAt(i, random.bounded(i + 1));
    static const char *const ends[] = {"\r\n", "\n", "\r"};
    return FileOf(format, lines, ends[random.bounded(3)]);
}

} // namespace

class TestConversion : public QObject {
    Q_OBJECT

private slots:
    // Files a person could have written: each converts keeping every question by number, and
    // there and back gives its bytes again.
    void thereAndBack_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QByteArray>("bytes");
        const int classic = int(TFormatId::Classic);
        const int current = int(TFormatId::Current);
        const QByteArray key40 = QByteArray("1234").repeated(10);
        const QByteArray key28 = QByteArray("4321").repeated(7);
        const QByteArray key20 = QByteArray("4321").repeated(5);
        QTest::newRow("new classic file") << classic << TFrmInfo::AnswerFileTemplate(Classic);
        QTest::newRow("new 2016 file") << current << TFrmInfo::AnswerFileTemplate(Current);
        QTest::newRow("classic key empty between two whole ones")
            << classic << TemplateWith(Classic, {"Correct5=" + key40, "Correct6=", "Correct7=" + key28, "Answer8=" + key20});
        QTest::newRow("classic key empty between two pages of '0'")
            << classic << TemplateWith(Classic, {"Correct5=" + QByteArray(40, '0'), "Correct7=" + QByteArray(28, '0')});
        QTest::newRow("classic Part 1 empty, Part 2 answered")
            << classic << TemplateWith(Classic, {"Answer2=" + QByteArray("123").repeated(10)});
        QTest::newRow("classic page 7 whole, page 8 absent")
            << classic << TemplateWith(Classic, {"Answer7=" + key28, "Correct7=" + QByteArray(28, '0')});
        QTest::newRow("classic strings shorter than their pages")
            << classic
            << TemplateWith(Classic, {"Answer1=12", "Answer2=3", "Correct5=0000000000000000000000000000000000004", "Check6=1"});
        QTest::newRow("classic keys in another order, in lower case")
            << classic
            << FileOf(Classic, {"check7=",  "answer7=" + key28, "Correct7=",          "Check6=", "Answer6=", "Correct6=",
                                "check5=1", "Answer5=" + key40, "Correct5=",          "Check4=", "Answer4=", "Correct4=",
                                "Check3=",  "Answer3=",         "Correct3=",          "Check2=", "Answer2=", "Correct2=",
                                "Check1=",  "Answer1=",         "correct1=1111111111"});
        QTest::newRow("classic, LF only") << classic << TemplateWith(Classic, {"Answer5=" + key40, "Answer7=" + key28}, "\n");
        QTest::newRow("classic, CR only") << classic << TemplateWith(Classic, {"Answer5=" + key40, "Answer7=" + key28}, "\r");
        QTest::newRow("classic, quoted and spaced values on a page both splits share")
            << classic
            << TemplateWith(Classic, {})
                   .replace("Answer4=", "Answer4=\"" + key40.left(30) + "\"")
                   .replace("Correct4=", "Correct4 = " + key40.left(30) + " ");
        QTest::newRow("classic, characters that name no choice")
            << classic << TemplateWith(Classic, {"Answer1=x1-2 .3", "Check1=2y1", "Correct7=abc"});
        QTest::newRow("2016 page 7 short after a page of '0'")
            << current << TemplateWith(Current, {"Answer6=" + QByteArray(16, '0'), "Answer7=1"});
        QTest::newRow("2016 Parts 5 and 6 keyed, Part 7 not")
            << current << TemplateWith(Current, {"Correct5=" + QByteArray(30, '3'), "Correct6=" + QByteArray("12").repeated(8)});
        QTest::newRow("2016 pages of '0', one empty")
            << current << TemplateWith(Current, {"Answer1=" + QByteArray(6, '0'), "Answer3=" + QByteArray(39, '0')});
        QTest::newRow("2016 Part 2 answered after an empty Part 1, from question 11 on")
            << current << TemplateWith(Current, {"Answer2=0000" + QByteArray("123").repeated(7)});
        // Strings the other split can only write with '0's standing for nothing: the record.
        QTest::newRow("2016 Part 5 not keyed, Part 6 keyed")
            << current << TemplateWith(Current, {"Correct6=" + QByteArray("12").repeated(8)});
        QTest::newRow("2016 Part 2 cut short, Part 3 answered from question 32")
            << current << TemplateWith(Current, {"Answer2=12", "Answer3=" + QByteArray("123").repeated(13)});
        QTest::newRow("2016 page 6 ending in '0' after a short page 5")
            << current << TemplateWith(Current, {"Check5=11", "Check6=11110"});
        QTest::newRow("2016 page 8 empty, page 7 keyed whole")
            << current << TemplateWith(Current, {"Correct7=" + key20.left(29) + "1", "Correct8="});
        QTest::newRow("classic without page 7's flags, page 6's reaching question 147")
            << classic << FileOf(Classic, {"Answer6=", "Check6=0000001", "Answer7=" + key28}, "\n");
        QTest::newRow("classic LF file, Part 2 cut short")
            << classic << TemplateWith(Classic, {"Answer2=1", "Answer3=" + QByteArray("123").repeated(10)}, "\n");
    }

    // The record a conversion leaves is read whole or not at all, and only a '0' it lists stands
    // for nothing: whatever it says, every question keeps its state, and the next conversion
    // leaves no record behind where none is needed.
    void recordValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("a gap over answers") << QByteArray("Answer1-200,Correct1-200,Check1-200");
        QTest::newRow("a question past the test") << QByteArray("Answer201");
        QTest::newRow("question 0") << QByteArray("Answer0-5");
        QTest::newRow("a range backwards") << QByteArray("Answer9-3");
        QTest::newRow("leading zero") << QByteArray("Answer07");
        QTest::newRow("an unknown kind") << QByteArray("Answer1,Key2");
        QTest::newRow("a page past 8 added") << QByteArray("+Answer9");
        QTest::newRow("junk") << QByteArray(",,-+\xff");
        QTest::newRow("a megabyte") << QByteArray("Answer1,").repeated(131072);
    }

    void recordValues()
    {
        QFETCH(QByteArray, value);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("record.KVZ"));
        const QByteArray bytes =
            TemplateWith(Current, {"Answer1=120304", "Correct3=" + QByteArray("123").repeated(13), "Check5=1"});
        WriteBytes(path, TIniFile::ApplyWrite(bytes, "SETTING", "ConversionGaps", value));
        const QString states = QuestionStates(path);
        QVERIFY(Convert(path, Classic));
        QCOMPARE(QuestionStates(path), states);
        QVERIFY(Convert(path, Current));
        QCOMPARE(QuestionStates(path), states);
        QCOMPARE(ReadBytes(path), bytes);
    }

    void thereAndBack()
    {
        QFETCH(int, from);
        QFETCH(QByteArray, bytes);
        const TTestFormat &source = TTestFormat::Of(TFormatId(from));
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("round.KVZ"));
        WriteBytes(path, bytes);
        const QString states = QuestionStates(path);
        QVERIFY(Convert(path, Other(source)));
        QCOMPARE(TFrmInfo::ReadFormat(ReadBytes(path)).Format, &Other(source));
        QCOMPARE(QuestionStates(path), states);
        const QByteArray converted = ReadBytes(path);
        QVERIFY(Convert(path, source));
        QCOMPARE(QuestionStates(path), states);
        QCOMPARE(ReadBytes(path), bytes);
        // And once more: the converted file comes back as it was written.
        QVERIFY(Convert(path, Other(source)));
        QCOMPARE(ReadBytes(path), converted);
    }

    // A character that names nothing, a blank or a quote, may come to stand at the end of a
    // converted string, where reading the line would drop it: every question keeps its place
    // there and back all the same.
    void blanksAndQuotesKeepTheirPlaces_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a blank going to the start of classic Part 2")
            << int(TFormatId::Current) << QByteArray("Answer2=\"1231 2\"");
        QTest::newRow("blanks at both ends of a classic page") << int(TFormatId::Current) << QByteArray("Correct2=\"1231 3\"");
        QTest::newRow("quotes round a 2016 page")
            << int(TFormatId::Classic) << QByteArray("Answer2=\"\"1\"2\"12312312312312312312\"2\"\"");
        QTest::newRow("blanks starting a 2016 page") << int(TFormatId::Classic) << "Check5=\"" + QByteArray(30, '1') + " \t1\"";
    }

    void blanksAndQuotesKeepTheirPlaces()
    {
        QFETCH(int, from);
        QFETCH(QByteArray, line);
        const TTestFormat &source = TTestFormat::Of(TFormatId(from));
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("blanks.KVZ"));
        WriteBytes(path, TemplateWith(source, {line}));
        const QString states = QuestionStates(path);
        QVERIFY(Convert(path, Other(source)));
        QCOMPARE(QuestionStates(path), states);
        QVERIFY(Convert(path, source));
        QCOMPARE(QuestionStates(path), states);
    }

    // A string shorter than its page puts its questions in their new places, and nothing stays
    // behind under a key that now holds other questions.
    void shortStringsKeepTheirNumbers_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("number");     // the one question with a character other than '0'
        QTest::addColumn<QByteArray>("key"); // where it goes, and what every key then holds
        QTest::addColumn<QByteArray>("value");
        const int classic = int(TFormatId::Classic);
        const int current = int(TFormatId::Current);
        QTest::newRow("2016 Answer7=1: question 147")
            << current << QByteArray("Answer7=1") << 147 << QByteArray("Answer6") << QByteArray("0000001");
        QTest::newRow("2016 Correct8=2: question 176")
            << current << QByteArray("Correct8=2") << 176 << QByteArray("Correct7") << QByteArray(23, '0') + '2';
        QTest::newRow("2016 Check3=1: question 32")
            << current << QByteArray("Check3=1") << 32 << QByteArray("Check2") << QByteArray(21, '0') + '1';
        QTest::newRow("classic Answer6=3: question 141")
            << classic << QByteArray("Answer6=3") << 141 << QByteArray("Answer6") << QByteArray(10, '0') + '3';
        QTest::newRow("classic Answer2=1: question 11")
            << classic << QByteArray("Answer2=1") << 11 << QByteArray("Answer2") << QByteArray("00001");
    }

    void shortStringsKeepTheirNumbers()
    {
        QFETCH(int, from);
        QFETCH(QByteArray, line);
        QFETCH(int, number);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        const TTestFormat &source = TTestFormat::Of(TFormatId(from));
        const TTestFormat &target = Other(source);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("short.KVZ"));
        WriteBytes(path, TemplateWith(source, {line}));
        const QString states = QuestionStates(path);
        QCOMPARE(states.count(QLatin1Char('0')), 3 * TotalQuestions - 1);
        QVERIFY(states[3 * (number - 1)] != QLatin1Char('0') || states[3 * (number - 1) + 1] != QLatin1Char('0') ||
                states[3 * (number - 1) + 2] != QLatin1Char('0'));
        QVERIFY(Convert(path, target));
        QCOMPARE(QuestionStates(path), states);
        // Every key but the one holding the question is empty or absent.
        TFrmInfo info(path, target, {});
        info.Load();
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            for (const TInfoKind kind : {ikAnswer, ikCorrect, ikCheck}) {
                const QString name = TFrmInfo::KeyName(kind, page);
                const QString stored =
                    kind == ikAnswer ? info.GetAnswer(page) : (kind == ikCorrect ? info.GetCorrect(page) : info.GetCheck(page));
                QCOMPARE(stored, name == QString::fromLatin1(key) ? QString::fromLatin1(value) : QString());
            }
        }
    }

    // Many random files of both splits, with a fixed seed. Every conversion keeps every question
    // by number, and there and back gives the file's bytes again, also once more from the
    // converted file; a string longer than its page loses what lies past the page's end, which
    // belongs to no question (as a page save drops it).
    void randomFiles()
    {
        QRandomGenerator random(20261217);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("random.KVZ"));
        for (int round = 0; round < 600; ++round) {
            const TTestFormat &source = round % 2 ? Current : Classic;
            const bool whole = round % 6 < 2;
            const bool past = round % 6 >= 4;
            const QByteArray bytes = RandomFile(random, source, whole, past);
            WriteBytes(path, bytes);
            const QString states = QuestionStates(path);
            QVERIFY2(Convert(path, Other(source)), bytes.constData());
            QCOMPARE(QuestionStates(path), states);
            const QByteArray converted = ReadBytes(path);
            QVERIFY(Convert(path, source));
            QCOMPARE(QuestionStates(path), states);
            if (!past)
                QCOMPARE(ReadBytes(path), bytes);
            WriteBytes(path, converted);
            QVERIFY(Convert(path, source));
            QVERIFY(Convert(path, Other(source)));
            QCOMPARE(ReadBytes(path), converted);
        }
    }
};

QTEST_GUILESS_MAIN(TestConversion)

#include "tst_conversion.moc"
