#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/ScreenInfo.h"
#include "platform/widgets/StringGrid.h"
#include "results/FrmResult.h"
#include "scaling/EngCom.h"
#include "sheet/FrmInput.h"
#include "SheetFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

// Answer files that the program never writes but a user, another program or a damaged disk may
// leave in the program folder: the main window lists them, the answer record reads them as the
// INI layer does, and a save changes its own key and nothing else, or refuses cleanly.
//
// The committed files are in tests/data/hostile (written by fuzz/make_corpus.py); a 1 MB line,
// a directory, a broken link and a file without permissions are made here.

namespace {

enum THostileKind { CorpusFile, LongValue, LongLine, Directory, BrokenLink, NoPermissions };

using TValues = QMap<QString, QString>;

QString HostileDataPath(const QString &name)
{
    const QString root = qEnvironmentVariable("KVIZO_TEST_DATA");
    if (!root.isEmpty())
        return root + QStringLiteral("/hostile/") + name;
    return QFINDTESTDATA(QStringLiteral("data/hostile/") + name);
}

const QByteArray &MegabyteValue()
{
    static const QByteArray value = QByteArray("1234").repeated(256 * 1024);
    return value;
}

// Every key of an answer file, each question "1", as the program writes it: for the file that
// cannot be read.
QByteArray EveryKeyAnswerFile()
{
    QByteArray bytes = "[SETTING]\r\n";
    for (TPartPage page = 1; page <= 8; ++page) {
        for (TInfoKind kind : {ikAnswer, ikCorrect, ikCheck})
            bytes += TFrmInfo::KeyName(kind, page).toLatin1() + '=' +
                     QByteArray(TTestFormat::Classic().QuestionCount(page), '1') + "\r\n";
    }
    return bytes;
}

// Where a dangling link points: never created by anything.
QString LinkTarget(const TTempProgramFolder &folder)
{
    return folder.FilePath(QStringLiteral("gone.dat"));
}

// Puts the hostile entry into the program folder; returns its full name.
QString Prepare(const TTempProgramFolder &folder, THostileKind kind, const QString &name)
{
    const QString path = folder.FilePath(name);
    switch (kind) {
    case CorpusFile:
        if (!QFile::copy(HostileDataPath(name), path))
            qFatal("missing test data %s", qPrintable(HostileDataPath(name)));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        break;
    case LongValue:
        WriteBytes(path, "[SETTING]\r\nAnswer1=" + MegabyteValue() + "\r\nCheck1=0101010101\r\n");
        break;
    case LongLine:
        WriteBytes(path, QByteArray(1024 * 1024, 'x') + "\r\n[SETTING]\r\nCheck1=1111111111");
        break;
    case Directory:
        QDir(folder.Path()).mkdir(name);
        break;
    case BrokenLink:
        QFile::link(LinkTarget(folder), path);
        break;
    case NoPermissions:
        WriteBytes(path, EveryKeyAnswerFile());
        QFile::setPermissions(path, QFile::Permissions());
        break;
    }
    return path;
}

// What a save must leave: a file for a file, a directory as it was, a link still dangling.
QByteArray Snapshot(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "link to " + QFile::encodeName(info.symLinkTarget()) + (info.exists() ? " (exists)" : " (dangling)");
    if (info.isDir())
        return "directory: " + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u',').toLatin1();
    return "file " + QByteArray::number(int(info.permissions())) + ": " + ReadBytes(path);
}

// The record the item tests read and write, made by each test on its file.
TFrmInfo *FrmInfo = nullptr;

QString ItemValue(TInfoKind kind, TPartPage page)
{
    switch (kind) {
    case ikCorrect:
        return FrmInfo->GetCorrect(page);
    case ikCheck:
        return FrmInfo->GetCheck(page);
    case ikAnswer:
        break;
    }
    return FrmInfo->GetAnswer(page);
}

void SetItemValue(TInfoKind kind, TPartPage page, const QString &value)
{
    switch (kind) {
    case ikAnswer:
        FrmInfo->SetAnswer(page, value);
        break;
    case ikCorrect:
        FrmInfo->SetCorrect(page, value);
        break;
    case ikCheck:
        FrmInfo->SetCheck(page, value);
        break;
    }
}

// The value as the INI layer reads it from those bytes: absent reads as empty.
QString IniValue(const QByteArray &bytes, const QString &key)
{
    QByteArray value;
    TIniFile::Lookup(bytes, "SETTING", key.toLatin1(), value);
    return QString::fromLatin1(value);
}

QStringList AllKeys()
{
    QStringList keys;
    for (TPartPage page = 1; page <= 8; ++page) {
        for (TInfoKind kind : {ikAnswer, ikCorrect, ikCheck})
            keys << TFrmInfo::KeyName(kind, page);
    }
    return keys;
}

// A save changes the text of at most one line and adds no more than its key line and a header;
// every other key reads as before.
void VerifyOnlyKeyChanged(const QByteArray &before, const QByteArray &after, const QString &key, const QString &value)
{
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QByteArray removed = before.mid(prefix, before.size() - prefix - suffix);
    const QByteArray inserted = after.mid(prefix, after.size() - prefix - suffix);
    QVERIFY2(!removed.contains('\r') && !removed.contains('\n'), "bytes outside the saved key's line changed");
    QVERIFY2(inserted.size() <= qsizetype(sizeof("\r\n[SETTING]\r\n=\r\n") - 1) + key.size() + value.size(),
             inserted.left(200).constData());

    QCOMPARE(IniValue(after, key), value);
    for (const QString &other : AllKeys()) {
        if (other != key)
            QCOMPARE(IniValue(after, other), IniValue(before, other));
    }
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void init() { FScreen.emplace(); }
    void cleanup() { FScreen.reset(); }

    // The windows that read answer files, each on every hostile entry.
    void mainWindowList_data() { HostileEntries(); }
    void mainWindowList();
    void recordLoadsAllItems_data() { HostileEntries(); }
    void recordLoadsAllItems();
    void saveKeepsOtherBytes_data() { HostileEntries(); }
    void saveKeepsOtherBytes();
    void sheetEveryPageBothModes_data() { HostileEntries(); }
    void sheetEveryPageBothModes();
    void resultsWindow_data() { HostileEntries(); }
    void resultsWindow();

private:
    static void HostileEntries();

    std::optional<TScreenOverride> FScreen;
};

void TestHostile::HostileEntries()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    // Values the record must read, written out by hand; the other keys are compared with the
    // INI layer's own lookup.
    QTest::addColumn<TValues>("expected");

    const QString answer1 = QStringLiteral("1234012340");
    const QString check8 = QStringLiteral("01010101010101010101");
    const QString correct5 = QStringLiteral("1234012340").repeated(4);
    const TValues wellFormed{
        {QStringLiteral("Answer1"), answer1}, {QStringLiteral("Check8"), check8}, {QStringLiteral("Correct5"), correct5}};
    const TValues nothing{{QStringLiteral("Answer1"), QString()}, {QStringLiteral("Check8"), QString()}};

    QTest::newRow("binary junk") << int(CorpusFile) << QStringLiteral("binary-junk.KVZ") << nothing;
    QTest::newRow("LF-only lines") << int(CorpusFile) << QStringLiteral("lf-only.KVZ") << wellFormed;
    QTest::newRow("CR-only lines") << int(CorpusFile) << QStringLiteral("cr-only.KVZ") << wellFormed;
    // As with the system's own profile functions, a byte-order mark makes the first line
    // something other than a section header, so the file reads as having no section.
    QTest::newRow("UTF-8 BOM") << int(CorpusFile) << QStringLiteral("bom.KVZ") << nothing;
    QTest::newRow("no SETTING section") << int(CorpusFile) << QStringLiteral("no-section.KVZ")
                                        << TValues{{QStringLiteral("Answer1"), QString()},
                                                   {QStringLiteral("Answer4"), QString()}};
    QTest::newRow("duplicate keys and sections") << int(CorpusFile) << QStringLiteral("duplicates.KVZ")
                                                 << TValues{{QStringLiteral("Answer1"), QStringLiteral("1111111111")},
                                                            {QStringLiteral("Check1"), QStringLiteral("0000000000")},
                                                            {QStringLiteral("Correct1"), QString()},
                                                            {QStringLiteral("Answer2"), QString()},
                                                            {QStringLiteral("Answer8"), QString()}};
    QTest::newRow("characters other than 0 to 4")
        << int(CorpusFile) << QStringLiteral("odd-characters.KVZ")
        << TValues{{QStringLiteral("Answer1"), QStringLiteral("5678x9-/ *")},
                   {QStringLiteral("Correct1"), QStringLiteral("abcdefghij")},
                   {QStringLiteral("Check1"), QStringLiteral("2222222222")},
                   {QStringLiteral("Correct2"), QStringLiteral("1 2 3")},
                   {QStringLiteral("Check2"), QStringLiteral("yes")},
                   {QStringLiteral("Answer3"), QString::fromLatin1(QByteArrayLiteral("\xe9\xff\x80\0001234"))},
                   {QStringLiteral("Check8"), QString(3, QChar(0))}};
    QTest::newRow("strings longer than the page") << int(CorpusFile) << QStringLiteral("too-long.KVZ")
                                                  << TValues{{QStringLiteral("Answer1"), QStringLiteral("1234").repeated(13)},
                                                             {QStringLiteral("Answer6"), QString(200, u'3')},
                                                             {QStringLiteral("Check8"), QString(1000, u'1')}};
    QTest::newRow("empty file") << int(CorpusFile) << QStringLiteral("empty.KVZ") << nothing;
    QTest::newRow("1 MB value") << int(LongValue) << QStringLiteral("long-value.KVZ")
                                << TValues{{QStringLiteral("Answer1"), QString::fromLatin1(MegabyteValue())},
                                           {QStringLiteral("Check1"), QStringLiteral("0101010101")}};
    QTest::newRow("1 MB line") << int(LongLine) << QStringLiteral("long-line.KVZ")
                               << TValues{{QStringLiteral("Answer1"), QString()},
                                          {QStringLiteral("Check1"), QStringLiteral("1111111111")}};
    QTest::newRow("directory") << int(Directory) << QStringLiteral("folder.KVZ") << nothing;
    QTest::newRow("broken link") << int(BrokenLink) << QStringLiteral("dangling.KVZ") << TValues();
    // Root reads it all the same; anyone else reads nothing.
    const bool root = ::geteuid() == 0;
    const QString one10(10, u'1');
    QTest::newRow("no permissions") << int(NoPermissions) << QStringLiteral("locked.KVZ")
                                    << TValues{{QStringLiteral("Answer1"), root ? one10 : QString()},
                                               {QStringLiteral("Check8"), root ? QString(20, u'1') : QString()}};
}

void TestHostile::mainWindowList()
{
    QFETCH(int, kind);
    QFETCH(QString, name);

    TTempProgramFolder folder;
    const QString path = Prepare(folder, THostileKind(kind), name);
    const QString normal = folder.FilePath(QStringLiteral("normal.KVZ"));
    TFrmInfo::CreateAnswerFile(normal);
    SetModified(normal, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));

    TMessageRecorder messages;
    TFrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
    QCOMPARE(grid->RowCount(), 3);
    int row = 0;
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(grid->Cell(2, r).size(), 20);
        if (grid->Cell(1, r) == name)
            row = r;
    }
    QVERIFY2(row > 0, "the entry is not listed");

    const int other = 3 - row;
    for (int target : {row, other, row}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, target).center());
        QCOMPARE(grid->Row(), target);
    }
    QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), name);
    QCOMPARE(main.FileName(), path);
    QVERIFY(main.CheckFileSelected());
    QVERIFY(!main.grab().isNull());

    main.RefreshFileList();
    QCOMPARE(grid->RowCount(), 3);
    QCOMPARE(messages.Count(), 0);
}

void TestHostile::recordLoadsAllItems()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(TValues, expected);

    TTempProgramFolder folder;
    const QString path = Prepare(folder, THostileKind(kind), name);
    TFrmMain main;
    QCOMPARE(main.FileName(), path);
    TFrmInfo record = WindowRecord(path);
    FrmInfo = &record;
    const auto forget = qScopeGuard([] { FrmInfo = nullptr; });
    // What a plain read of the entry gives: nothing for a directory, a link or an unreadable file.
    const QByteArray bytes = ReadBytes(path);

    TMessageRecorder messages;
    const QString stale = QStringLiteral("stale");
    TValues loaded;
    for (TPartPage page = 1; page <= 8; ++page) {
        for (TInfoKind item : {ikAnswer, ikCorrect, ikCheck}) {
            const QString key = TFrmInfo::KeyName(item, page);
            SetItemValue(item, page, stale);
            const bool found = FrmInfo->LoadItem(item, page);
            loaded[key] = ItemValue(item, page);
            if (kind == BrokenLink) {
                QVERIFY(!found);
                QCOMPARE(loaded[key], stale);
            } else {
                QVERIFY(found);
                QCOMPARE(loaded[key], IniValue(bytes, key));
            }
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(loaded.value(it.key()), it.value());

    if (kind == BrokenLink) {
        QCOMPARE(messages.Count(), 24);
        QCOMPARE(messages.Texts().count(QStringLiteral("情報ﾌｧｲﾙが存在しません。")), 24);
    } else {
        QCOMPARE(messages.Count(), 0);
    }
}

void TestHostile::saveKeepsOtherBytes()
{
    QFETCH(int, kind);
    QFETCH(QString, name);

    TTempProgramFolder folder;
    const QString path = Prepare(folder, THostileKind(kind), name);
    TFrmMain main;
    TFrmInfo record = WindowRecord(main.FileName());
    FrmInfo = &record;
    const auto forget = qScopeGuard([] { FrmInfo = nullptr; });
    TMessageRecorder messages;

    // A key most of the files have, then one that none of them has.
    struct TSave {
        TInfoKind Kind;
        TPartPage Page;
        QString Value;
    };
    const TSave saves[] = {{ikAnswer, 1, QStringLiteral("4321043210")}, {ikCheck, 8, QStringLiteral("10").repeated(10)}};
    for (const TSave &save : saves) {
        const QString key = TFrmInfo::KeyName(save.Kind, save.Page);
        const QByteArray before = Snapshot(path);
        SetItemValue(save.Kind, save.Page, save.Value);

        switch (THostileKind(kind)) {
        case Directory:
        case NoPermissions: {
            QString error;
            try {
                FrmInfo->SaveItem(save.Kind, save.Page);
            } catch (const EInOutError &e) {
                error = e.Message();
            }
            QCOMPARE(error, QStringLiteral("%1 に書き込めません").arg(path));
            QCOMPARE(Snapshot(path), before);
            break;
        }
        case BrokenLink:
            QVERIFY(!FrmInfo->SaveItem(save.Kind, save.Page));
            QCOMPARE(messages.LastText(), QStringLiteral("情報ﾌｧｲﾙが存在しません。"));
            QCOMPARE(Snapshot(path), before);
            QVERIFY(!QFileInfo::exists(LinkTarget(folder)));
            break;
        case CorpusFile:
        case LongValue:
        case LongLine: {
            const QByteArray old = ReadBytes(path);
            // A refused write fails here and the later functions still run (Qt Test ends the
            // whole run on an exception that leaves a test function).
            bool saved = false;
            QVERIFY_THROWS_NO_EXCEPTION(saved = FrmInfo->SaveItem(save.Kind, save.Page));
            QVERIFY(saved);
            const QByteArray updated = ReadBytes(path);
            VerifyOnlyKeyChanged(old, updated, key, save.Value);
            if (QTest::currentTestFailed())
                return;
            // The record reads back what it saved.
            SetItemValue(save.Kind, save.Page, QString());
            QVERIFY(FrmInfo->LoadItem(save.Kind, save.Page));
            QCOMPARE(ItemValue(save.Kind, save.Page), save.Value);
            break;
        }
        }
        // Nothing else appears in the folder: no temporary file, no created link target.
        QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{name});
    }
    QCOMPARE(messages.Count(), kind == BrokenLink ? 2 : 0);
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"

namespace {
// The main window over the test's folder holding just the hostile entry, with the entry selected.
struct THostileMain {
    explicit THostileMain(const QString &path)
    {
        Main = std::make_unique<TFrmMain>();
        // A broken link may not be listed as a file at all; select it the way a stale list would.
        Main->SetFileName(path);
    }
    std::unique_ptr<TFrmMain> Main;
};

// The page as the sheet shows it: no more answered questions than the page has, no coloured
// cell outside the page's choices, every number label within the test.
void VerifyPageShape(TFrmInput &sheet, TPartPage page)
{
    QCOMPARE(sheet.Scoring().QuestionCount(), TTestFormat::Classic().QuestionCount(page));
    QVERIFY(sheet.Scoring().AnsweredCount() <= sheet.Scoring().QuestionCount());
    QVERIFY(GradedShown(sheet) <= TTestFormat::Classic().QuestionCount(7) + TTestFormat::Classic().QuestionCount(8));
    for (int position = 1; position <= 40; ++position) {
        const QString key = QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
        for (int choice = 1; choice <= 4; ++choice) {
            const auto *cell = FindComponent<QLabel>(&sheet, QStringLiteral("Lbl") + key + QString::number(choice));
            QVERIFY(cell);
            const bool onPage = position <= sheet.Scoring().QuestionCount() && choice <= sheet.Scoring().ChoiceCount();
            if (!onPage && cell->isVisibleTo(&sheet))
                QFAIL(qPrintable(QStringLiteral("a cell outside the page is shown: ") + cell->objectName()));
        }
    }
}
} // namespace

// Both modes, every page, forward and back; the file is only written when the user changes
// something, and a refused or impossible write is reported without losing what was there.
void TestHostile::sheetEveryPageBothModes()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    TTempProgramFolder folder;
    const QString path = Prepare(folder, THostileKind(kind), name);
    const QByteArray before = Snapshot(path);
    TMessageRecorder messages(mrNo);
    THostileMain fixture(path);

    for (const bool answerMode : {true, false}) {
        TFrmInput sheet(fixture.Main->SheetRequest(1, answerMode).value(), fixture.Main.get());
        auto *next = FindComponent<QPushButton>(&sheet, QStringLiteral("BtnNext"));
        auto *previous = FindComponent<QPushButton>(&sheet, QStringLiteral("BtnPrev"));
        VerifyPageShape(sheet, 1);
        for (TPartPage page = 2; page <= 8; ++page) {
            next->click();
            QCOMPARE(sheet.CurrentPart(), page);
            VerifyPageShape(sheet, page);
        }
        for (TPartPage page = 7; page >= 1; --page) {
            previous->click();
            VerifyPageShape(sheet, page);
        }
        sheet.close();
    }
    // Nothing was changed, so nothing was written.
    QCOMPARE(Snapshot(path), before);

    // One change on page 1, then the close saves it, or says why it cannot.
    messages.Clear();
    {
        TFrmInput sheet(fixture.Main->SheetRequest(1, true).value(), fixture.Main.get());
        auto *cell = FindComponent<QLabel>(&sheet, QStringLiteral("Lbl012"));
        QTest::mouseClick(cell, Qt::LeftButton);
        QVERIFY(sheet.Modified());
        sheet.close();
        QVERIFY(!sheet.isVisible());
    }
    const QFileInfo info(path);
    if (info.isFile() && !IsReadOnlyFile(path)) {
        QByteArray value;
        QVERIFY(TIniFile::Lookup(ReadBytes(path), "SETTING", "Answer1", value));
        QCOMPARE(value.at(0), '2');
        QCOMPARE(value.size(), 10);
    } else {
        QCOMPARE(Snapshot(path), before);
        QVERIFY(messages.Count() > 0);
    }
}

// The tallies never count beyond a page, and the window opens on every entry.
void TestHostile::resultsWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    TTempProgramFolder folder;
    const QString path = Prepare(folder, THostileKind(kind), name);
    const QByteArray before = Snapshot(path);
    TMessageRecorder messages;
    THostileMain fixture(path);
    TFrmResult results(fixture.Main->ResultRequest(), fixture.Main.get());
    FitFormToScreen(&results, 800, 450);
    auto *grid = FindComponent<TStringGrid>(&results, QStringLiteral("GrdSection"));
    QVERIFY(grid);
    const int questions[] = {0, 10, 30, 30, 30, 40, 12, 48};
    for (int row = 1; row <= 7; ++row) {
        bool ok = false;
        const int answered = grid->Cell(1, row).toInt(&ok);
        QVERIFY(ok);
        const int correct = grid->Cell(2, row).toInt(&ok);
        QVERIFY(ok);
        QVERIFY2(answered <= questions[row], qPrintable(grid->Cell(1, row)));
        QVERIFY(correct <= answered);
        const QString rate = grid->Cell(3, row);
        QVERIFY(rate.isEmpty() == (answered == 0));
    }
    QVERIFY(!results.grab().isNull());
    QCOMPARE(Snapshot(path), before);
}
