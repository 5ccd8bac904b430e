/*
 * Exercises TIniFile and TIniWriteBatch on raw bytes and on real files in a temporary directory.
 * The data-driven tests first call the static text functions, ApplyWrite and Lookup, on a byte
 * array, then repeat the same case through WriteString or ReadString on a file, so parsing rules
 * and file handling are checked against one expected result. An edit may touch only the affected
 * line, while every other byte, line ending and odd spelling stays as it was. Failed writes must
 * throw EInOutError and leave the disk unchanged, whereas failed reads fall back to the caller's
 * default. The batch tests use ApplyWrite as the reference for what a commit must put on the disk.
 */
#include "ModelSupport.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace {

// A freshly created answer file: pages 1 to 7 with empty values, nothing for page 8.
QByteArray AnswerTemplate()
{
    // One header plus three lines for each of seven pages gives 22 lines, all ending in CR LF.
    // Page 8 stays out so that tests can watch its keys being inserted instead of replaced.
    QByteArray text = "[SETTING]\r\n";
    for (int page = 1; page <= 7; ++page) {
        const QByteArray n = QByteArray::number(page);
        text += "Answer" + n + "=\r\nCorrect" + n + "=\r\nCheck" + n + "=\r\n";
    }
    return text;
}

// Bytes of every value, NULs included, in an order that never spells a section header.
QByteArray Junk(int size)
{
    // The seed is fixed, so each run gets the same bytes and a failure can be repeated. A shorter
    // result is also the beginning of a longer one.
    QByteArray junk;
    junk.reserve(size);
    quint32 state = 12345;
    for (int i = 0; i < size; ++i) {
        // Unsigned 32-bit arithmetic wraps on overflow, which is well defined, and the byte is
        // taken from bits 16 to 23 of the state.
        state = state * 1103515245u + 12345u;
        junk.append(char((state >> 16) & 0xff));
    }
    // Without an opening bracket no line in the junk can be a section header, so whatever key-like
    // text turns up belongs to no section. The size stays the same because one byte replaces one
    // byte.
    junk.replace('[', '\0');
    return junk;
}

// Builds the full message expected in EInOutError, with the path put in as it was passed to
// TIniFile. Tests compare the whole text, so a change of wording or of path form in the writer has
// to be matched here.
QString WriteError(const QString &fileName)
{
    return QStringLiteral("%1 に書き込めません").arg(fileName);
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and runs a slot ending in
// _data first to fill the table for its namesake. The directory is shared by all of them, so each
// test uses file names of its own, and the folder called no-such-folder must never be created by
// any test.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void writeEdits_data();
    void writeEdits();
    void writeCreatesMissingFile();
    void writeKeepsPermissions();
    void writeRefusesReadOnlyFile();
    void writeFailures_data();
    void writeFailures();
    void writeThenRead();
    void reads_data();
    void reads();
    void readsFromOddPaths_data();
    void readsFromOddPaths();
    void readsFromPipeWithoutWaiting();
    void batchWritesOnCommit_data();
    void batchWritesOnCommit();
    void batchWithoutCommitWritesNothing();
    void batchKeepsToItsFile();
    void batchRefusals_data();
    void batchRefusals();

private:
    // Lives as long as the test object and removes the directory with its contents when destroyed,
    // so files left behind by a test need no cleanup of their own.
    QTemporaryDir FDir;
};

// Each row holds a text, one edit and the exact bytes expected afterwards. Together the rows fix
// where a line goes: an existing key is replaced in place, a new key follows the last key line of
// the first matching section, and an absent section is appended at the end of the text.
void TestIniFile::writeEdits_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray tpl = AnswerTemplate();
    const QByteArray key40 = "1234123412341234123412341234123412341234";
    // The search text includes the equals sign and the line end, so it matches just the one empty
    // Correct5 line of the template.
    QByteArray correct5 = tpl;
    correct5.replace("Correct5=\r\n", "Correct5=" + key40 + "\r\n");

    QTest::newRow("existing key in template") << tpl << QByteArray("SETTING") << QByteArray("Correct5") << key40 << correct5;
    // The template ends with Check7, the last key line of the section, so the new line lands at
    // the very end of the text.
    QTest::newRow("page 8 key after Check7")
        << tpl << QByteArray("SETTING") << QByteArray("Answer8") << QByteArray("01234") << tpl + "Answer8=01234\r\n";
    QTest::newRow("second page 8 key after the first")
        << tpl + "Answer8=1\r\n"
        << QByteArray("SETTING") << QByteArray("Check8") << QByteArray("0") << tpl + "Answer8=1\r\nCheck8=0\r\n";
    // An empty value keeps the line with nothing after the equals sign. It does not delete the
    // key.
    QTest::newRow("existing key gets an empty value")
        << QByteArray("[SETTING]\r\nAnswer1=123\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray()
        << QByteArray("[SETTING]\r\nAnswer1=\r\n");
    QTest::newRow("other letter case keeps file's spelling")
        << QByteArray("[setting]\r\nanswer1=1\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("2")
        << QByteArray("[setting]\r\nanswer1=2\r\n");
    // The replaced line is rebuilt as name, equals sign and value. The blanks before the name,
    // around the equals sign and after the old value go, while the file's own spelling aNsWeR1 and
    // the CR LF stay.
    QTest::newRow("blanks around key line dropped")
        << QByteArray("[SETTING]\r\n \taNsWeR1 = 5 \t\r\nCheck1=0\r\n") << QByteArray("SETTING") << QByteArray("Answer1")
        << QByteArray("2") << QByteArray("[SETTING]\r\naNsWeR1=2\r\nCheck1=0\r\n");
    // Section names match after trimming inside the brackets and without regard to case, and text
    // after the closing bracket is ignored. The header line itself is not rewritten.
    QTest::newRow("section name with blanks")
        << QByteArray("  [ Setting ] trailing\r\nAnswer1=1\r\n") << QByteArray("SETTING") << QByteArray("Answer1")
        << QByteArray("3") << QByteArray("  [ Setting ] trailing\r\nAnswer1=3\r\n");
    QTest::newRow("LF-only file, existing key")
        << QByteArray("[SETTING]\nAnswer1=1\nCheck1=0\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("3")
        << QByteArray("[SETTING]\nAnswer1=3\nCheck1=0\n");
    // An inserted line brings its own CR LF, even among lines that end in LF. Only a replaced line
    // takes over the ending that is already there.
    QTest::newRow("LF-only file, new key") << QByteArray("[SETTING]\nAnswer1=1\nCheck1=0\n") << QByteArray("SETTING")
                                           << QByteArray("Correct1") << QByteArray("4")
                                           << QByteArray("[SETTING]\nAnswer1=1\nCheck1=0\nCorrect1=4\r\n");
    QTest::newRow("CR-only file, existing key")
        << QByteArray("[SETTING]\rAnswer1=1\rCheck1=0\r") << QByteArray("SETTING") << QByteArray("Check1") << QByteArray("1")
        << QByteArray("[SETTING]\rAnswer1=1\rCheck1=1\r");
    // A lone CR ends a line too, so [OTHER] is recognised as the next header and the new key goes
    // in front of it.
    QTest::newRow("CR-only file, new key") << QByteArray("[SETTING]\rAnswer1=1\r[OTHER]\r") << QByteArray("SETTING")
                                           << QByteArray("Answer2") << QByteArray("9")
                                           << QByteArray("[SETTING]\rAnswer1=1\rAnswer2=9\r\n[OTHER]\r");
    QTest::newRow("mixed endings, each line keeps its own")
        << QByteArray("[SETTING]\nAnswer1=1\r\nAnswer2=2\rAnswer3=3\n") << QByteArray("SETTING") << QByteArray("answer2")
        << QByteArray("22") << QByteArray("[SETTING]\nAnswer1=1\r\nAnswer2=22\rAnswer3=3\n");
    // The insertion point is right after Answer1, the last key line, and not the end of the
    // section. The comment and the blank line therefore stay next to [OTHER].
    QTest::newRow("comment after the keys stays after")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\n; note\r\n\r\n[OTHER]\r\nx=1\r\n") << QByteArray("SETTING")
        << QByteArray("Answer2") << QByteArray("2")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\nAnswer2=2\r\n; note\r\n\r\n[OTHER]\r\nx=1\r\n");
    // A line without an equals sign counts neither as the wanted key nor as a key line that moves
    // the insertion point, so the new Answer2 line goes above it.
    QTest::newRow("line without = is not the key")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\nAnswer2\r\n") << QByteArray("SETTING") << QByteArray("Answer2")
        << QByteArray("5") << QByteArray("[SETTING]\r\nAnswer1=1\r\nAnswer2=5\r\nAnswer2\r\n");
    // The commented line is no key line either. The section thus has no keys, and the new line
    // goes directly below the header.
    QTest::newRow("commented-out key is not the key")
        << QByteArray("[SETTING]\r\n;Answer1=1\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("5")
        << QByteArray("[SETTING]\r\nAnswer1=5\r\n;Answer1=1\r\n");
    QTest::newRow("longer key name is another key")
        << QByteArray("[SETTING]\r\nAnswer10=1\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("5")
        << QByteArray("[SETTING]\r\nAnswer10=1\r\nAnswer1=5\r\n");
    QTest::newRow("section without keys") << QByteArray("[SETTING]\r\n; c\r\n\r\n[OTHER]\r\nx=1\r\n") << QByteArray("SETTING")
                                          << QByteArray("Answer1") << QByteArray("5")
                                          << QByteArray("[SETTING]\r\nAnswer1=5\r\n; c\r\n\r\n[OTHER]\r\nx=1\r\n");
    // The header has no line end, so a CR LF must be added before the new key. Otherwise the key
    // would be glued to the closing bracket.
    QTest::newRow("header is the unterminated last line")
        << QByteArray("[SETTING]") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("5")
        << QByteArray("[SETTING]\r\nAnswer1=5\r\n");
    // Only the first section of that name is searched. Answer2 in the second one is neither found
    // nor changed, and a new Answer2 line goes into the first.
    QTest::newRow("duplicate section, new key goes to first")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\n[OTHER]\r\n[SETTING]\r\nAnswer2=2\r\n") << QByteArray("SETTING")
        << QByteArray("Answer2") << QByteArray("7")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\nAnswer2=7\r\n[OTHER]\r\n[SETTING]\r\nAnswer2=2\r\n");
    QTest::newRow("duplicate section, existing key in first")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\n[setting]\r\nAnswer1=2\r\n") << QByteArray("SETTING") << QByteArray("Answer1")
        << QByteArray("9") << QByteArray("[SETTING]\r\nAnswer1=9\r\n[setting]\r\nAnswer1=2\r\n");
    QTest::newRow("duplicate key, first changes")
        << QByteArray("[SETTING]\r\nA=1\r\nA=2\r\n") << QByteArray("SETTING") << QByteArray("a") << QByteArray("3")
        << QByteArray("[SETTING]\r\nA=3\r\nA=2\r\n");
    // Lines above the first header belong to no section, so the Answer1=9 line is left alone and
    // the key is added below [SETTING].
    QTest::newRow("key before any section is not in it")
        << QByteArray("Answer1=9\r\n[SETTING]\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("1")
        << QByteArray("Answer1=9\r\n[SETTING]\r\nAnswer1=1\r\n");
    QTest::newRow("missing section, file ends with CR LF")
        << QByteArray("[OTHER]\r\nx=1\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("1")
        << QByteArray("[OTHER]\r\nx=1\r\n[SETTING]\r\nAnswer1=1\r\n");
    // A CR LF is added first only if the last line has no ending of its own. The two rows below
    // show that a lone LF or a lone CR already counts as an ending, so no blank line appears
    // there.
    QTest::newRow("missing section, file without line end")
        << QByteArray("[OTHER]\r\nx=1") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("1")
        << QByteArray("[OTHER]\r\nx=1\r\n[SETTING]\r\nAnswer1=1\r\n");
    QTest::newRow("missing section, file ends with LF")
        << QByteArray("[OTHER]\nx=1\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("1")
        << QByteArray("[OTHER]\nx=1\n[SETTING]\r\nAnswer1=1\r\n");
    QTest::newRow("missing section, file ends with CR")
        << QByteArray("[OTHER]\rx=1\r") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("1")
        << QByteArray("[OTHER]\rx=1\r[SETTING]\r\nAnswer1=1\r\n");
    QTest::newRow("missing section, longer name is another")
        << QByteArray("[SETTINGS]\r\nAnswer1=1\r\n") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("2")
        << QByteArray("[SETTINGS]\r\nAnswer1=1\r\n[SETTING]\r\nAnswer1=2\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("1")
                                << QByteArray("[SETTING]\r\nAnswer1=1\r\n");
    // Replacing the last line does not add a line end that was not there. In the next row a new
    // key does need one, so Answer1=1 gets a CR LF before Check1=0 follows.
    QTest::newRow("last line without ending, existing key")
        << QByteArray("[SETTING]\r\nAnswer1=1") << QByteArray("SETTING") << QByteArray("Answer1") << QByteArray("2")
        << QByteArray("[SETTING]\r\nAnswer1=2");
    QTest::newRow("last line without ending, new key")
        << QByteArray("[SETTING]\r\nAnswer1=1") << QByteArray("SETTING") << QByteArray("Check1") << QByteArray("0")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\nCheck1=0\r\n");
    const QByteArray junk = Junk(300);
    // QByteArrayLiteral keeps the bytes behind the embedded NUL, where a QByteArray built from a
    // plain char pointer would stop. The NUL, the tail and the 0xff byte must come out unchanged
    // behind the edited line.
    QTest::newRow("binary bytes elsewhere untouched")
        << junk + QByteArrayLiteral("\r\n[SETTING]\r\nAnswer1=1\r\n\0tail\xff") << QByteArray("SETTING") << QByteArray("Answer1")
        << QByteArray("2") << junk + QByteArrayLiteral("\r\n[SETTING]\r\nAnswer1=2\r\n\0tail\xff");
}

// Checks one edit three ways: as a pure text function, as a write to a file with the same content,
// and as a read of the value just written. If the first comparison fails the rule is wrong, while
// a failure only further down points at file handling or at the conversion between QString and
// bytes.
void TestIniFile::writeEdits()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);

    QCOMPARE(TIniFile::ApplyWrite(before, section, key, value), after);

    // The same edit through a real file.
    const QString path = FDir.filePath(QStringLiteral("edit.KVZ"));
    // All rows share this file name, so each row depends on the earlier content being fully
    // replaced here.
    WriteBytes(path, before);
    TIniFile ini(path);
    // A refused write fails here and the later functions still run (Qt Test ends the whole run on
    // an exception that leaves a test function).
    QVERIFY_THROWS_NO_EXCEPTION(
        ini.WriteString(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value)));
    QCOMPARE(ReadBytes(path), after);
    QCOMPARE(ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>")),
             QString::fromLatin1(value));
}

// Writing to a path with no file must create it, with the same result as an edit of empty text:
// the section header, then the key.
void TestIniFile::writeCreatesMissingFile()
{
    const QString path = FDir.filePath(QStringLiteral("new.KVZ"));
    QFile::remove(path);
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer8"), QStringLiteral("1234"));
    QCOMPARE(ReadBytes(path), QByteArray("[SETTING]\r\nAnswer8=1234\r\n"));
}

// Sets owner read and write plus group read, a mode unlikely to come about by default, and expects
// it to survive a write. A writer that puts a new file in place of the old one has to carry the
// mode over to pass.
void TestIniFile::writeKeepsPermissions()
{
    const QString path = FDir.filePath(QStringLiteral("perm.KVZ"));
    WriteBytes(path, AnswerTemplate());
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    TIniFile(path).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("1"));
    // QFile::permissions also reports what the current user may do through the User flags. They
    // were not part of the value set above, so they are masked out before comparing.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
    QVERIFY(ReadBytes(path).contains("\r\nAnswer1=1\r\n"));
}

// A file marked read-only must be refused with the write error and keep its content. This matters
// for any writer that replaces the file, because on Unix a rename needs write access to the
// directory and not to the file.
void TestIniFile::writeRefusesReadOnlyFile()
{
    const QString path = FDir.filePath(QStringLiteral("readonly.KVZ"));
    QFile::remove(path);
    WriteBytes(path, AnswerTemplate());
    SetReadOnly(path, true);
    bool thrown = false;
    try {
        TIniFile(path).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("1"));
    } catch (const EInOutError &error) {
        thrown = true;
        QCOMPARE(error.Message(), WriteError(path));
    }
    // Write access comes back before the checks below, since a failing QVERIFY or QCOMPARE returns
    // from the function at once and would skip this line.
    SetReadOnly(path, false);
    QVERIFY(thrown);
    QCOMPARE(ReadBytes(path), AnswerTemplate());
}

void TestIniFile::writeFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("directory") << FDir.filePath(QStringLiteral("folder.KVZ"));
    QTest::newRow("missing folder") << FDir.filePath(QStringLiteral("no-such-folder/a.KVZ"));
}

void TestIniFile::writeFailures()
{
    QFETCH(QString, path);
    // The directory is made here for each row. Repeating it does no harm because mkpath also
    // succeeds when the path already exists.
    QDir(FDir.path()).mkpath(QStringLiteral("folder.KVZ"));
    const bool wasDir = QFileInfo(path).isDir();
    bool thrown = false;
    try {
        TIniFile(path).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("1"));
    } catch (const EInOutError &error) {
        thrown = true;
        QCOMPARE(error.Message(), WriteError(path));
    }
    QVERIFY(thrown);
    // The directory must still be a directory, and the path in the absent folder must still not
    // exist. In neither case may the failed write leave a regular file behind.
    QCOMPARE(QFileInfo(path).isDir(), wasDir);
    QCOMPARE(QFileInfo(path).isFile(), false);
}

// Makes 24 separate writes to one file and reads all of them back. Pages 1 to 7 replace template
// lines, while page 8 takes the insertion path and has to end up in the order written.
void TestIniFile::writeThenRead()
{
    // Each page item written one after another, as the answer record saves them.
    const QString path = FDir.filePath(QStringLiteral("all.KVZ"));
    WriteBytes(path, AnswerTemplate());
    TIniFile ini(path);
    // The order matches the template, so the three page 8 lines also end as Answer8, Correct8,
    // Check8, which the last check relies on.
    const char *prefixes[] = {"Answer", "Correct", "Check"};
    for (int page = 1; page <= 8; ++page) {
        for (const char *prefix : prefixes)
            ini.WriteString(QStringLiteral("SETTING"), QLatin1String(prefix) + QString::number(page),
                            QString::number(page * 111));
    }
    for (int page = 1; page <= 8; ++page) {
        for (const char *prefix : prefixes)
            QCOMPARE(ini.ReadString(QStringLiteral("setting"), QLatin1String(prefix) + QString::number(page), QString()),
                     QString::number(page * 111));
    }
    const QByteArray bytes = ReadBytes(path);
    // One header plus 8 * 3 keys makes 25 line ends. A key inserted a second time instead of
    // replaced would raise the count even though every read might still succeed.
    QCOMPARE(bytes.count("\r\n"), 25);
    QVERIFY(bytes.startsWith("[SETTING]\r\nAnswer1=111\r\nCorrect1=111\r\nCheck1=111\r\n"));
    QVERIFY(bytes.endsWith("Check7=777\r\nAnswer8=888\r\nCorrect8=888\r\nCheck8=888\r\n"));
}

// Each row gives a text and what looking up a key in it must return. The found column separates an
// empty value, which is a hit, from a key that is not there; for rows with false the value column
// is not used.
void TestIniFile::reads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("value");

    const QByteArray s = "SETTING";
    const QByteArray k = "Answer1";
    QTest::newRow("plain") << QByteArray("[SETTING]\r\nAnswer1=123\r\n") << s << k << true << QByteArray("123");
    QTest::newRow("blanks around name and value")
        << QByteArray("[SETTING]\r\n Answer1 = 123 \r\n") << s << k << true << QByteArray("123");
    QTest::newRow("tabs") << QByteArray("\t[\tSETTING\t]\t\r\n\tAnswer1\t=\t123\t\r\n") << s << k << true << QByteArray("123");
    QTest::newRow("inner blanks kept") << QByteArray("[SETTING]\r\nAnswer1= 1 2 \r\n") << s << k << true << QByteArray("1 2");
    // Only the first equals sign separates name and value, so the value is a=b.
    QTest::newRow("equals in value") << QByteArray("[SETTING]\r\nAnswer1=a=b\r\n") << s << k << true << QByteArray("a=b");
    QTest::newRow("first duplicate key wins")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\nANSWER1=2\r\n") << s << k << true << QByteArray("1");
    // The search ends with the first section of that name. A key that is only in the second one
    // counts as absent, which agrees with where ApplyWrite would insert it.
    QTest::newRow("first duplicate section only")
        << QByteArray("[SETTING]\r\nCheck1=0\r\n[SETTING]\r\nAnswer1=2\r\n") << s << k << false << QByteArray();
    QTest::newRow("duplicate section value from first")
        << QByteArray("[SETTING]\r\nAnswer1=1\r\n[SETTING]\r\nAnswer1=2\r\n") << s << k << true << QByteArray("1");
    QTest::newRow("absent key") << QByteArray("[SETTING]\r\nAnswer2=1\r\n") << s << k << false << QByteArray();
    QTest::newRow("key of another section") << QByteArray("[OTHER]\r\nAnswer1=1\r\n[SETTING]\r\nAnswer2=1\r\n") << s << k << false
                                            << QByteArray();
    QTest::newRow("absent section") << QByteArray("[OTHER]\r\nAnswer1=1\r\n") << s << k << false << QByteArray();
    QTest::newRow("key before any section") << QByteArray("Answer1=1\r\n[SETTING]\r\n") << s << k << false << QByteArray();
    QTest::newRow("empty value") << QByteArray("[SETTING]\r\nAnswer1=\r\n") << s << k << true << QByteArray("");
    QTest::newRow("blank value") << QByteArray("[SETTING]\r\nAnswer1= \t \r\n") << s << k << true << QByteArray("");
    QTest::newRow("comment line") << QByteArray("[SETTING]\r\n;Answer1=1\r\n  ; Answer1=2\r\n") << s << k << false
                                  << QByteArray();
    QTest::newRow("line without equals") << QByteArray("[SETTING]\r\nAnswer1\r\n") << s << k << false << QByteArray();
    QTest::newRow("case-insensitive names") << QByteArray("[sEtTiNg]\r\naNSWER1=4\r\n") << s << k << true << QByteArray("4");
    QTest::newRow("longer key is another") << QByteArray("[SETTING]\r\nAnswer10=4\r\n") << s << k << false << QByteArray();
    QTest::newRow("LF-only file") << QByteArray("[SETTING]\nCheck1=0\nAnswer1=12\n") << s << k << true << QByteArray("12");
    QTest::newRow("CR-only file") << QByteArray("[SETTING]\rCheck1=0\rAnswer1=12\rCorrect1=3\r") << s << k << true
                                  << QByteArray("12");
    QTest::newRow("last line without ending") << QByteArray("[SETTING]\r\nAnswer1=12") << s << k << true << QByteArray("12");
    // Values are treated as single bytes, each becoming the character with the same code in the
    // QString. Decoding them as UTF-8 would damage a sequence like this one.
    QTest::newRow("Latin-1 bytes kept") << QByteArray("[SETTING]\r\nAnswer1=\xe9\xff\x80\r\n") << s << k << true
                                        << QByteArray("\xe9\xff\x80");
    // An octal escape takes at most three digits, so this is the digit 1, a NUL and the digit 2.
    // The value is three bytes long and must not be cut at the NUL.
    QTest::newRow("NUL inside value") << QByteArrayLiteral("[SETTING]\r\nAnswer1=1\0002\r\n") << s << k << true
                                      << QByteArrayLiteral("1\0002");
    QTest::newRow("empty file") << QByteArray() << s << k << false << QByteArray();
    // Quotes are removed after the outer blanks are trimmed, and only as one pair at both ends.
    // Blanks inside the pair are therefore kept, and \"\"12\"\" still has one pair left.
    QTest::newRow("quoted value") << QByteArray("[SETTING]\r\nAnswer1=\"1234\"\r\n") << s << k << true << QByteArray("1234");
    QTest::newRow("quotes inside blanks") << QByteArray("[SETTING]\r\nAnswer1 = \t\"12\" \r\n") << s << k << true
                                          << QByteArray("12");
    QTest::newRow("blanks inside quotes kept")
        << QByteArray("[SETTING]\r\nAnswer1=\" 12 \"\r\n") << s << k << true << QByteArray(" 12 ");
    QTest::newRow("only one pair stripped") << QByteArray("[SETTING]\r\nAnswer1=\"\"12\"\"\r\n") << s << k << true
                                            << QByteArray("\"12\"");
    QTest::newRow("inner quote kept") << QByteArray("[SETTING]\r\nAnswer1=\"1\"2\"\r\n") << s << k << true << QByteArray("1\"2");
    QTest::newRow("empty quotes") << QByteArray("[SETTING]\r\nAnswer1=\"\"\r\n") << s << k << true << QByteArray("");
    // A single quote is both the first and the last character, so stripping a pair needs a length
    // of at least two.
    QTest::newRow("lone quote") << QByteArray("[SETTING]\r\nAnswer1=\"\r\n") << s << k << true << QByteArray("\"");
    QTest::newRow("leading quote only") << QByteArray("[SETTING]\r\nAnswer1=\"12\r\n") << s << k << true << QByteArray("\"12");
    QTest::newRow("trailing quote only") << QByteArray("[SETTING]\r\nAnswer1=12\"\r\n") << s << k << true << QByteArray("12\"");
    QTest::newRow("quote not at the end") << QByteArray("[SETTING]\r\nAnswer1=\"12\" x\r\n") << s << k << true
                                          << QByteArray("\"12\" x");
    QTest::newRow("quoted value, last line without ending")
        << QByteArray("[SETTING]\r\nAnswer1=\"34\"") << s << k << true << QByteArray("34");
    const QByteArray junk = Junk(64 * 1024);
    QTest::newRow("binary junk") << junk << s << k << false << QByteArray();
    // The CR LF in front of the header makes it start a line of its own, whatever byte the junk
    // ends with.
    QTest::newRow("key among binary junk") << junk + "\r\n[SETTING]\r\nAnswer1=7\r\n" + junk << s << k << true << QByteArray("7");
    const QByteArray longLine(1024 * 1024, 'x');
    // The long line has no equals sign and is passed over as a non-key line. This row and the next
    // would fail if lines were read through a buffer of limited size.
    QTest::newRow("1 MB line before the key") << "[SETTING]\r\n" + longLine + "\r\nAnswer1=5\r\n"
                                              << s << k << true << QByteArray("5");
    QTest::newRow("1 MB value") << "[SETTING]\r\nAnswer1=" + longLine << s << k << true << longLine;
}

// Looks the key up in the bytes first and then through a file of the same content. Lookup reports
// a hit by its return value, and the output argument is compared only in that case.
void TestIniFile::reads()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(bool, found);
    QFETCH(QByteArray, value);

    QByteArray looked = "untouched";
    QCOMPARE(TIniFile::Lookup(content, section, key, looked), found);
    if (found)
        QCOMPARE(looked, value);

    const QString path = FDir.filePath(QStringLiteral("read.KVZ"));
    WriteBytes(path, content);
    const QString fallback = QStringLiteral("<default>");
    const QString read = TIniFile(path).ReadString(QString::fromLatin1(section), QString::fromLatin1(key), fallback);
    // The fallback may appear only when the key is absent. For Answer1= the result has to be the
    // empty string, not <default>.
    QCOMPARE(read, found ? QString::fromLatin1(value) : fallback);
}

// None of these paths names a readable regular file. The directory is created here, before its row
// runs, and the other paths must stay nonexistent.
void TestIniFile::readsFromOddPaths_data()
{
    QTest::addColumn<QString>("path");
    QDir(FDir.path()).mkpath(QStringLiteral("dir.KVZ"));
    QTest::newRow("directory") << FDir.filePath(QStringLiteral("dir.KVZ"));
    QTest::newRow("missing file") << FDir.filePath(QStringLiteral("missing.KVZ"));
    QTest::newRow("missing folder") << FDir.filePath(QStringLiteral("missing/a.KVZ"));
    QTest::newRow("empty name") << QString();
}

// Reading must return the default for each path without throwing, unlike writing, which reports a
// directory or an absent folder as an error.
void TestIniFile::readsFromOddPaths()
{
    QFETCH(QString, path);
    QCOMPARE(TIniFile(path).ReadString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("dflt")),
             QStringLiteral("dflt"));
}

void TestIniFile::readsFromPipeWithoutWaiting()
{
    // Opening a pipe for reading would wait for a writer that never comes.
    const QString path = FDir.filePath(QStringLiteral("pipe.KVZ"));
    // mkfifo fails if the name is already taken, so the test needs a fresh name and removes the
    // pipe at the end. The read below has to return the default with no process at the other end;
    // if it blocked, the test would hang instead of failing.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    QCOMPARE(TIniFile(path).ReadString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("dflt")),
             QStringLiteral("dflt"));
    QFile::remove(path);
}

void TestIniFile::batchWritesOnCommit_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("existing file") << true;
    QTest::newRow("missing file") << false;
}

// Follows a batch through its whole life: writes are held back, reads see them, a commit stores
// them, and the batch goes on collecting until it is destroyed. It runs with and without a file on
// the disk at the start.
void TestIniFile::batchWritesOnCommit()
{
    QFETCH(bool, existing);
    const QString path = FDir.filePath(QStringLiteral("batch.KVZ"));
    QFile::remove(path);
    if (existing)
        WriteBytes(path, AnswerTemplate());
    const QByteArray before = existing ? AnswerTemplate() : QByteArray();
    // Answer1 occurs twice, so the later value must win in the place of the first. Starting from
    // no file, the folded result is the header, Answer1=21, Check1=01 and Answer8=3.
    const QList<std::pair<QByteArray, QByteArray>> writes = {
        {"Answer1", "12"}, {"Check1", "01"}, {"Answer8", "3"}, {"Answer1", "21"}};
    QByteArray expected = before;
    for (const auto &[key, value] : writes)
        expected = TIniFile::ApplyWrite(expected, "SETTING", key, value);

    // Created before the batch and used inside and after it. Its writes must follow whichever
    // batch is active for the path at the time of the call.
    TIniFile ini(path);
    {
        TIniWriteBatch batch(path);
        for (const auto &[key, value] : writes)
            ini.WriteString(QStringLiteral("SETTING"), QString::fromLatin1(key), QString::fromLatin1(value));
        // Nothing on the disk yet, but every read sees the writes.
        QCOMPARE(QFileInfo::exists(path), existing);
        // Starting from no file, this compares with an empty array, so it relies on ReadBytes
        // giving no bytes for a path that does not exist.
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(ini.ReadString(QStringLiteral("setting"), QStringLiteral("answer1"), QString()), QStringLiteral("21"));
        // A separate TIniFile on the same path sees the pending value as well, so pending writes
        // belong to the path and not to the object that made them.
        QCOMPARE(TIniFile(path).ReadString(QStringLiteral("SETTING"), QStringLiteral("Answer8"), QString()), QStringLiteral("3"));
        batch.Commit();
        QCOMPARE(ReadBytes(path), expected);
        // A second commit has nothing to write; later writes start from the file again.
        batch.Commit();
        ini.WriteString(QStringLiteral("SETTING"), QStringLiteral("Check1"), QStringLiteral("10"));
        // Still the old content: a commit does not end the batch, so the Check1 write is held
        // until the next commit.
        QCOMPARE(ReadBytes(path), expected);
        batch.Commit();
    }
    QCOMPARE(ReadBytes(path), TIniFile::ApplyWrite(expected, "SETTING", "Check1", "10"));
    // Once the batch is gone, writes go straight to the file again.
    ini.WriteString(QStringLiteral("SETTING"), QStringLiteral("Check1"), QStringLiteral("11"));
    QCOMPARE(ReadBytes(path), TIniFile::ApplyWrite(expected, "SETTING", "Check1", "11"));
}

// Leaving the scope without Commit drops the pending writes. Callers have to commit explicitly,
// and an early return or an exception leaves the file as it was.
void TestIniFile::batchWithoutCommitWritesNothing()
{
    const QString path = FDir.filePath(QStringLiteral("uncommitted.KVZ"));
    WriteBytes(path, AnswerTemplate());
    TIniFile ini(path);
    {
        TIniWriteBatch batch(path);
        ini.WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("1"));
    }
    QCOMPARE(ReadBytes(path), AnswerTemplate());
    // The template has an Answer1 line with no value, so the read gives an empty string. Getting 1
    // would mean that the dropped write still lingers in memory, and dflt that the key was lost.
    QCOMPARE(ini.ReadString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("dflt")), QString());
}

// Two batches for different files are active at once here. Ending the inner one must leave the
// outer one and its pending write in force.
void TestIniFile::batchKeepsToItsFile()
{
    const QString first = FDir.filePath(QStringLiteral("first.KVZ"));
    const QString second = FDir.filePath(QStringLiteral("second.KVZ"));
    WriteBytes(first, AnswerTemplate());
    WriteBytes(second, AnswerTemplate());
    const QByteArray firstEdited = TIniFile::ApplyWrite(AnswerTemplate(), "SETTING", "Answer1", "1");
    const QByteArray secondEdited = TIniFile::ApplyWrite(AnswerTemplate(), "SETTING", "Answer2", "2");

    TIniWriteBatch outer(first);
    TIniFile(first).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("1"));
    // Another file is written at once...
    TIniFile(second).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer2"), QStringLiteral("2"));
    QCOMPARE(ReadBytes(second), secondEdited);
    {
        // ...unless a batch of its own holds it; each batch writes only its own file.
        TIniWriteBatch inner(second);
        TIniFile(second).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer3"), QStringLiteral("3"));
        QCOMPARE(ReadBytes(second), secondEdited);
        inner.Commit();
        QCOMPARE(ReadBytes(second), TIniFile::ApplyWrite(secondEdited, "SETTING", "Answer3", "3"));
        QCOMPARE(ReadBytes(first), AnswerTemplate());
    }
    // The inner batch is gone by now, yet the pending value of the first file must still be
    // visible although its file has not changed.
    QCOMPARE(TIniFile(first).ReadString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QString()), QStringLiteral("1"));
    outer.Commit();
    QCOMPARE(ReadBytes(first), firstEdited);
}

// The rows differ in the moment of refusal. An existing read-only file is refused as soon as
// WriteString is called, while a problem that arises later, or a folder that does not exist, comes
// to light at the commit.
void TestIniFile::batchRefusals_data()
{
    QTest::addColumn<QString>("when"); // what makes the write fail
    QTest::addColumn<bool>("atWrite"); // refused by WriteString (else by Commit)
    QTest::newRow("read-only file") << QStringLiteral("read-only") << true;
    QTest::newRow("made read-only before the commit") << QStringLiteral("read-only later") << false;
    QTest::newRow("missing folder") << QStringLiteral("missing folder") << false;
}

void TestIniFile::batchRefusals()
{
    QFETCH(QString, when);
    QFETCH(bool, atWrite);
    const QString path = when == QLatin1String("missing folder") ? FDir.filePath(QStringLiteral("no-such-folder/b.KVZ"))
                                                                 : FDir.filePath(QStringLiteral("refused.KVZ"));
    const bool existing = when != QLatin1String("missing folder");
    if (existing) {
        QFile::remove(path);
        WriteBytes(path, AnswerTemplate());
    }
    if (when == QLatin1String("read-only"))
        SetReadOnly(path, true);

    // An empty string stands for no exception. Exactly one of the two may be filled in each row,
    // and the checks at the end compare both.
    QString writeError, commitError;
    {
        TIniWriteBatch batch(path);
        try {
            TIniFile(path).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), QStringLiteral("1"));
        } catch (const EInOutError &error) {
            writeError = error.Message();
        }
        if (when == QLatin1String("read-only later"))
            SetReadOnly(path, true);
        // Commit also runs after a refused write. The batch then holds nothing, so this call must
        // not throw a second error for the same cause.
        try {
            batch.Commit();
        } catch (const EInOutError &error) {
            commitError = error.Message();
        }
    }
    // Restored before the checks, which may return early, and after the batch has ended, so its
    // destructor also runs while the file is still read-only.
    if (existing)
        SetReadOnly(path, false);
    QCOMPARE(writeError, atWrite ? WriteError(path) : QString());
    QCOMPARE(commitError, atWrite ? QString() : WriteError(path));
    // A refusal at either stage must leave the template byte for byte, or no file at all where the
    // folder does not exist.
    if (existing)
        QCOMPARE(ReadBytes(path), AnswerTemplate());
    else
        QVERIFY(!QFileInfo::exists(path));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
