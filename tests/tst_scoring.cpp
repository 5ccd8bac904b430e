/*
 * Checks the page model against literal expectations, with no window or answer file. Qt Test runs
 * a function once per row of its _data partner, and QFETCH picks the row's columns by name. Pages
 * of the Classic format are built from stored strings, changed through the page's own methods in
 * one test, and read back both as the strings to save and, through two helpers, as one character
 * per question, so a failed comparison shows the whole page. Rows stream their values in the order
 * the columns are declared, so a new column needs a value at the same place in its table's rows.
 */
#include "model/PageScoring.h"
#include "ModelSupport.h"

#include <QTest>

// The answer sheet's rules, without a window: grading, a page read from its stored strings,
// the changes a user makes, the strings saved, and the tally of either half of the last part.
class TestScoring : public QObject {
    Q_OBJECT

private slots:
    void grade_data();
    void grade();
    void readsStoredStrings_data();
    void readsStoredStrings();
    void changes_data();
    void changes();
    void sheetTally_data();
    void sheetTally();
    void clearedPageIsEmpty_data();
    void clearedPageIsEmpty();
};

// QTest::addColumn takes only types known to Qt's meta-type system. The macro has to stand at
// global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(TGrade)

namespace {
// Per question, its mark: ' ' none, '?' flagged, 'o' correct, 'x' wrong.
QString ScoredMarks(const TPageScoring &page)
{
    // Questions count from 1, so the character at index position - 1 belongs to question position.
    // The switch has no default: a mark it does not name would add nothing and shift the
    // characters after it.
    QString text;
    for (int position = 1; position <= page.QuestionCount(); ++position) {
        switch (page.Mark(position)) {
        case TMark::None:
            text += QLatin1Char(' ');
            break;
        case TMark::Flag:
            text += QLatin1Char('?');
            break;
        case TMark::Correct:
            text += QLatin1Char('o');
            break;
        case TMark::Wrong:
            text += QLatin1Char('x');
            break;
        }
    }
    return text;
}

// Per question, the choice shown in that state ("0" when none): the cells as the sheet colours them.
QString CellsIn(const TPageScoring &page, TCellState state)
{
    // The result uses the same digits as the stored strings, which lets a test compare it with
    // them directly. The search stops at the first choice in the state, so a second cell in that
    // state would not show, and '0' + choice gives one digit only for choices up to 9.
    QString text;
    for (int position = 1; position <= page.QuestionCount(); ++position) {
        QChar found = QLatin1Char('0');
        for (int choice = 1; choice <= page.ChoiceCount(); ++choice) {
            if (page.Cell(position, choice) == state) {
                found = QLatin1Char(char('0' + choice));
                break;
            }
        }
        text += found;
    }
    return text;
}
} // namespace

void TestScoring::grade_data()
{
    // Both inputs are characters as stored, '0' meaning none. The key decides whether there is a
    // grade at all: '2' without a key is Ungraded, while '0' against the key '3' is Unanswered
    // rather than Wrong.
    QTest::addColumn<QChar>("response");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<TGrade>("grade");
    QTest::newRow("neither") << QChar(u'0') << QChar(u'0') << TGrade::Ungraded;
    QTest::newRow("a response, no key") << QChar(u'2') << QChar(u'0') << TGrade::Ungraded;
    QTest::newRow("a key, no response: neither right nor wrong") << QChar(u'0') << QChar(u'3') << TGrade::Unanswered;
    QTest::newRow("equal") << QChar(u'3') << QChar(u'3') << TGrade::Correct;
    QTest::newRow("different") << QChar(u'1') << QChar(u'3') << TGrade::Wrong;
}

void TestScoring::grade()
{
    QFETCH(QChar, response);
    QFETCH(QChar, key);
    QFETCH(TGrade, grade);
    QCOMPARE(GradeResponse(response, key), grade);
}

void TestScoring::readsStoredStrings_data()
{
    // Values follow in this order: page, three stored strings, the three strings expected back,
    // the visible responses, the marks, and three counts.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("savedAnswers"); // also the responses shown, question by question
    QTest::addColumn<QString>("savedChecks");
    QTest::addColumn<QString>("savedKeys"); // also the keys shown
    QTest::addColumn<QString>("aqua");      // the response where it is not hidden by the key
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");

    // Null strings read as a page of ten empty questions, and saving pads them to ten zeros.
    QTest::newRow("new file") << 1 << QString() << QString() << QString() << Repeat('0', 10) << Repeat('0', 10) << Repeat('0', 10)
                              << Repeat('0', 10) << Repeat(' ', 10) << 0 << 0 << 0;
    // The answers hold 6 + 24 + 10 = 40 characters and the page keeps 30. '4' and 'x' name none of
    // its three choices and become '0', which leaves 3 + 24 = 27 answered. Only '1' counts as a
    // flag: the '2' in 1021 is saved as '0'.
    QTest::newRow("page 2: beyond its three choices and its 30 questions")
        << 2 << QStringLiteral("1234x0") + Repeat('2', 24) + Repeat('3', 10)
        << QStringLiteral("1021") + Repeat('0', 26) + Repeat('1', 10) << QString() << QStringLiteral("123000") + Repeat('2', 24)
        << QStringLiteral("1001") + Repeat('0', 26) << Repeat('0', 30) << QStringLiteral("123000") + Repeat('2', 24)
        << QStringLiteral("?  ?") + Repeat(' ', 26) << 27 << 0 << 0;
    QTest::newRow("longer than the page") << 1 << QStringLiteral("1111111111222") << QString() << QString() << Repeat('1', 10)
                                          << Repeat('0', 10) << Repeat('0', 10) << Repeat('1', 10) << Repeat(' ', 10) << 10 << 0
                                          << 0;
    // Keys 1x41 become 1001. Question 1 is correct and its response is hidden by the key; question
    // 4 has a key but no response, so it gets no mark and no count.
    QTest::newRow("keys naming no choice") << 2 << QStringLiteral("1230") << QString() << QStringLiteral("1x41")
                                           << QStringLiteral("123") + Repeat('0', 27) << Repeat('0', 30)
                                           << QStringLiteral("1001") + Repeat('0', 26) << QStringLiteral("0230") + Repeat('0', 26)
                                           << QStringLiteral("o   ") + Repeat(' ', 26) << 3 << 1 << 0;
    // '4' and '#' become '0' before grading, so the keys 1 and 2 meet no response and nothing is
    // counted wrong.
    QTest::newRow("responses naming no choice")
        << 2 << QStringLiteral("4#") << QString() << QStringLiteral("12") << Repeat('0', 30) << Repeat('0', 30)
        << QStringLiteral("12") + Repeat('0', 28) << Repeat('0', 30) << Repeat(' ', 30) << 0 << 0 << 0;
    // Question 1 is graded, so 'o' covers its flag; 2 and 3 have no key and keep '?'; 4 has a key
    // without a response and shows nothing. The flags themselves survive: all four are still
    // saved.
    QTest::newRow("grades replace flags, a key without a response clears one")
        << 1 << QStringLiteral("120") << QStringLiteral("1111") << QStringLiteral("1001") << QStringLiteral("12") + Repeat('0', 8)
        << QStringLiteral("1111") + Repeat('0', 6) << QStringLiteral("1001") + Repeat('0', 6)
        << QStringLiteral("02") + Repeat('0', 8) << QStringLiteral("o?? ") + Repeat(' ', 6) << 2 << 1 << 0;
    // Questions 1 and 2 match their keys and vanish from the visible responses. In 3 and 4 the
    // response differs from the key, so both cells show and two wrong answers are counted.
    QTest::newRow("right and wrong") << 5 << QStringLiteral("1234") + Repeat('1', 36) << QString() << QStringLiteral("1243")
                                     << QStringLiteral("1234") + Repeat('1', 36) << Repeat('0', 40)
                                     << QStringLiteral("1243") + Repeat('0', 36) << QStringLiteral("0034") + Repeat('1', 36)
                                     << QStringLiteral("ooxx") + Repeat(' ', 36) << 40 << 2 << 2;
    // The blank takes question 1, so '1' and '2' belong to questions 2 and 3. Question 2 then has
    // 1 against the key 2, one wrong; trimmed, the strings would match and give two correct.
    QTest::newRow("surrounding blanks are not trimmed")
        << 1 << QStringLiteral(" 12") << QString() << QStringLiteral("12") << QStringLiteral("012") + Repeat('0', 7)
        << Repeat('0', 10) << QStringLiteral("12") + Repeat('0', 8) << QStringLiteral("012") + Repeat('0', 7)
        << QStringLiteral(" x") + Repeat(' ', 8) << 2 << 0 << 1;
}

void TestScoring::readsStoredStrings()
{
    QFETCH(int, page);
    QFETCH(QString, answers);
    QFETCH(QString, checks);
    QFETCH(QString, keys);
    QFETCH(QString, savedAnswers);
    QFETCH(QString, savedChecks);
    QFETCH(QString, savedKeys);
    QFETCH(QString, aqua);
    QFETCH(QString, marks);
    QFETCH(int, answered);
    QFETCH(int, correct);
    QFETCH(int, wrong);

    const TPageScoring scoring(TTestFormat::Classic(), static_cast<TPartPage>(page), answers, checks, keys);
    QCOMPARE(scoring.QuestionCount(), int(TTestFormat::Classic().QuestionCount(page)));
    QCOMPARE(scoring.AnswerString(), savedAnswers);
    QCOMPARE(scoring.CheckString(), savedChecks);
    QCOMPARE(scoring.KeyString(), savedKeys);
    // The key wins a cell it shares with the response, so the Key cells must give back the full
    // key string, while the Response cells lack the matching ones.
    QCOMPARE(CellsIn(scoring, TCellState::Key), savedKeys);
    QCOMPARE(CellsIn(scoring, TCellState::Response), aqua);
    QCOMPARE(ScoredMarks(scoring), marks);
    QCOMPARE(scoring.AnsweredCount(), answered);
    QCOMPARE(scoring.Tally().Correct, correct);
    QCOMPARE(scoring.Tally().Wrong, wrong);
    // Outside the page every question is empty.
    for (const int position : {0, scoring.QuestionCount() + 1}) {
        // On page 1 these are positions 0 and 11, one step past either end. The accessors must
        // answer with empty values there, not read beyond the page.
        QCOMPARE(scoring.Response(position), QChar(u'0'));
        QCOMPARE(scoring.Key(position), QChar(u'0'));
        QCOMPARE(scoring.Mark(position), TMark::None);
    }
}

void TestScoring::changes_data()
{
    // Steps: "r" position choice selects a response, "k" a key, "f" position toggles a flag.
    QTest::addColumn<int>("page");
    // No column for stored flags: these pages start without them, so savedChecks shows only what
    // the steps toggled.
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("changed"); // per step: '1' when the page changed
    QTest::addColumn<QString>("savedAnswers");
    QTest::addColumn<QString>("savedChecks");
    QTest::addColumn<QString>("savedKeys");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");

    // The repeated "r1 2" reports no change and leaves the response in place; "r1 4" replaces it.
    // That gives 1011 and a 4 in question 1.
    QTest::newRow("answering: replace, not withdraw")
        << 1 << QString() << QString()
        << QStringList{QStringLiteral("r1 2"), QStringLiteral("r1 2"), QStringLiteral("r1 4"), QStringLiteral("r10 1")}
        << QStringLiteral("1011") << QStringLiteral("4") + Repeat('0', 8) + QStringLiteral("1") << Repeat('0', 10)
        << Repeat('0', 10) << Repeat(' ', 10) << 0 << 0;
    QTest::newRow("flags toggle") << 1 << QString() << QString()
                                  << QStringList{QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f2")}
                                  << QStringLiteral("111") << Repeat('0', 10) << QStringLiteral("001") + Repeat('0', 7)
                                  << Repeat('0', 10) << QStringLiteral("  ?") + Repeat(' ', 7) << 0 << 0;
    // Page 2 has 30 questions of three choices, so 31, 0 and choice 4 are out of range. "r1 0"
    // shows that choice 0 is refused too and is no way to withdraw a response.
    QTest::newRow("outside the page or its choices nothing changes")
        << 2 << QString() << QString()
        << QStringList{QStringLiteral("r31 1"), QStringLiteral("r1 4"), QStringLiteral("r1 0"), QStringLiteral("k0 1"),
                       QStringLiteral("f31"),   QStringLiteral("f0"),   QStringLiteral("k1 4")}
        << QStringLiteral("0000000") << Repeat('0', 30) << Repeat('0', 30) << Repeat('0', 30) << Repeat(' ', 30) << 0 << 0;
    // Key 3 replaces key 1, turning question 1 from correct to wrong. Question 3 gets a key but
    // has no response, so it adds to neither count.
    QTest::newRow("scoring: grades follow the key")
        << 1 << QStringLiteral("1200") << QString()
        << QStringList{QStringLiteral("k1 1"), QStringLiteral("k1 1"), QStringLiteral("k1 3"), QStringLiteral("k2 2"),
                       QStringLiteral("k3 1")}
        << QStringLiteral("10111") << QStringLiteral("12") + Repeat('0', 8) << Repeat('0', 10)
        << QStringLiteral("321") + Repeat('0', 7) << QStringLiteral("xo ") + Repeat(' ', 7) << 1 << 1;
    QTest::newRow("scoring: a grade replaces a flag, the flag stays stored")
        << 1 << QStringLiteral("1") << QString() << QStringList{QStringLiteral("f1"), QStringLiteral("k1 1")}
        << QStringLiteral("11") << QStringLiteral("1") + Repeat('0', 9) << QStringLiteral("1") + Repeat('0', 9)
        << QStringLiteral("1") + Repeat('0', 9) << QStringLiteral("o") + Repeat(' ', 9) << 1 << 0;
}

void TestScoring::changes()
{
    QFETCH(int, page);
    QFETCH(QString, answers);
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);
    QFETCH(QString, changed);
    QFETCH(QString, savedAnswers);
    QFETCH(QString, savedChecks);
    QFETCH(QString, savedKeys);
    QFETCH(QString, marks);
    QFETCH(int, correct);
    QFETCH(int, wrong);

    TPageScoring scoring(TTestFormat::Classic(), static_cast<TPartPage>(page), answers, QString(), keys);
    QString seen;
    for (const QString &step : steps) {
        // "r10 1" without its letter splits into 10 and 1. "f2" yields a single number; value(1)
        // then returns an empty string, which reads as choice 0 and is not used for a flag.
        const QStringList numbers = step.mid(1).split(QLatin1Char(' '));
        const int position = numbers.value(0).toInt();
        const int choice = numbers.value(1).toInt();
        bool result = false;
        if (step.startsWith(QLatin1Char('r')))
            result = scoring.SelectResponse(position, choice);
        else if (step.startsWith(QLatin1Char('k')))
            result = scoring.SelectKey(position, choice);
        else
            result = scoring.ToggleFlag(position);
        seen += result ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(seen, changed);
    QCOMPARE(scoring.AnswerString(), savedAnswers);
    QCOMPARE(scoring.CheckString(), savedChecks);
    QCOMPARE(scoring.KeyString(), savedKeys);
    QCOMPARE(ScoredMarks(scoring), marks);
    // The saved string has one digit per question, so what is not '0' is answered: 4000000001
    // gives 10 - 8 = 2.
    QCOMPARE(scoring.AnsweredCount(), int(savedAnswers.size() - savedAnswers.count(QLatin1Char('0'))));
    QCOMPARE(scoring.Tally().Correct, correct);
    QCOMPARE(scoring.Tally().Wrong, wrong);
}

void TestScoring::sheetTally_data()
{
    // The first pair of strings belongs to the page shown, the second to the other half. Page 7
    // has 28 questions and page 8 has 20.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("otherAnswers");
    QTest::addColumn<QString>("otherKeys");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");

    // The other half counts by the rule of the page shown: without a response a question is
    // neither right nor wrong, whatever its key.
    QTest::newRow("page 7, other half keyed, never answered")
        << 7 << Repeat('1', 28) << Repeat('1', 26) + QStringLiteral("22") << QString() << Repeat('1', 20) << 26 << 2;
    QTest::newRow("page 8, other half keyed, never answered")
        << 8 << QString() << Repeat('1', 20) << Repeat('1', 28) << Repeat('1', 26) + QStringLiteral("22") << 26 << 2;
    // Against keys of 1, the responses 1234 give one correct and three wrong; the 16 keyed
    // questions without a response add nothing.
    QTest::newRow("page 7, other half partly answered")
        << 7 << QString() << QString() << QStringLiteral("1234") << Repeat('1', 20) << 1 << 3;
    // Each half counts one correct and one wrong, and its two keys without a response are passed
    // over.
    QTest::newRow("answer strings shorter than the keys")
        << 7 << QStringLiteral("12") << QStringLiteral("1111") << QStringLiteral("12") << QStringLiteral("1111") << 2 << 2;
    // Questions 1 and 3 are correct. 'x' against 'y' and '5' against '9' name no choice, so they
    // are not counted as wrong.
    QTest::newRow("characters naming no choice")
        << 8 << QStringLiteral("1x15") << QStringLiteral("1y19") << QString() << QString() << 2 << 0;
    QTest::newRow("other half: characters naming no choice")
        << 7 << QString() << QString() << QStringLiteral("1x15") << QStringLiteral("1y19") << 2 << 0;
    // Each half is cut to its own length, giving 20 + 28 = 48 correct. Counting past the ends
    // would add six wrong answers.
    QTest::newRow("characters beyond either half") << 8 << Repeat('1', 20) + QStringLiteral("2222") << Repeat('1', 24)
                                                   << Repeat('1', 28) + QStringLiteral("22") << Repeat('1', 30) << 48 << 0;
    // Page 6 counts only itself. The four matching pairs in the other strings would otherwise
    // raise the correct count to 5.
    QTest::newRow("pages outside the last part have no other half")
        << 6 << QStringLiteral("12") << QStringLiteral("11") << QStringLiteral("1111") << QStringLiteral("1111") << 1 << 1;
    QTest::newRow("page 1 likewise") << 1 << QString() << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1") << 0
                                     << 0;
}

void TestScoring::sheetTally()
{
    QFETCH(int, page);
    QFETCH(QString, answers);
    QFETCH(QString, keys);
    QFETCH(QString, otherAnswers);
    QFETCH(QString, otherKeys);
    QFETCH(int, correct);
    QFETCH(int, wrong);

    // The flags are passed empty because the expectations concern responses and keys alone.
    const TScoreTally tally = SheetTally(
        TPageScoring(TTestFormat::Classic(), static_cast<TPartPage>(page), answers, QString(), keys), otherAnswers, otherKeys);
    QCOMPARE(tally.Correct, correct);
    QCOMPARE(tally.Wrong, wrong);
    QCOMPARE(tally.Graded(), correct + wrong);
}

void TestScoring::clearedPageIsEmpty_data()
{
    QTest::addColumn<int>("page");
    for (int page = FirstPage; page <= LastPage; ++page)
        QTest::addRow("page %d", page) << page;
}

void TestScoring::clearedPageIsEmpty()
{
    // What "Clear" stores reads back as a page with nothing on it, and saves as itself.
    QFETCH(int, page);
    const auto p = static_cast<TPartPage>(page);
    const QString cleared = ClearedPageString(TTestFormat::Classic(), p);
    // One cleared string serves as answers, flags and keys alike, since all three use a '0' per
    // question for nothing.
    const TPageScoring scoring(TTestFormat::Classic(), p, cleared, cleared, cleared);
    QCOMPARE(cleared.size(), qsizetype(TTestFormat::Classic().QuestionCount(p)));
    QCOMPARE(scoring.AnsweredCount(), 0);
    QCOMPARE(scoring.Tally().Graded(), 0);
    // An empty page gives only blanks, which trimming removes; a flag or a grade would remain and
    // be printed.
    QCOMPARE(ScoredMarks(scoring).trimmed(), QString());
    QCOMPARE(scoring.AnswerString(), cleared);
    QCOMPARE(scoring.CheckString(), cleared);
    QCOMPARE(scoring.KeyString(), cleared);
}

// The guiless main creates no GUI application, so the test needs no display. The moc output is
// included here because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
