// Two copies of the program on one folder, as two real processes: this executable started again
// with "--copy" plays the other copy. Saves of different pages all survive, a save over a page
// the other copy changed asks which to keep, a name is created once, a file deleted or renamed
// under an open record is never brought back, and a file open elsewhere is seen as such. Every
// replacement here is slowed down a little (rename is wrapped, see CMakeLists.txt), so that the
// copies' saves overlap far more often than they would by chance.

#include "TestSupport.h"

#include "MainFixture.h"
#include "ModalDriver.h"
#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/OpenMark.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScreenInfo.h"
#include "sheet/FrmInput.h"
#include "sheet/SheetSave.h"
#include "SheetFixture.h"
#include "WrappedCalls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <utime.h>

extern "C" {
// Between the read of the file and its replacement: the window in which an unlocked save would
// lose the other copy's.
int __wrap_rename(const char *from, const char *to)
{
    // A copy told to hold its save in flight says so, then holds it.
    static const int held = qEnvironmentVariableIntValue("KVIZO_HOLD_SAVE_MS");
    if (held > 0) {
        std::printf("replacing\n");
        std::fflush(stdout);
        QThread::msleep(held);
    }
    QThread::usleep(QRandomGenerator::global()->bounded(1500));
    return __real_rename(from, to);
}
}

namespace {

QString ValueOf(const QString &path, const QString &key)
{
    QByteArray value;
    TIniFile::Lookup(ReadBytes(path), "SETTING", key.toLatin1(), value);
    return QString::fromLatin1(value);
}

// The other copy: reads commands from stdin, one per line, answers on stdout.
int RunCopy(const QString &path)
{
    int asked = 0;
    const QByteArray choice = qgetenv("KVIZO_CHOICE");
    const QString folder = QFileInfo(path).absolutePath();
    SetMessageDlgHandler([&](const QString &text, TMsgDlgType, TMsgDlgButtons, const QString &) -> int {
        ++asked;
        if (FolderLockHeld(folder))
            std::printf("shown under the lock\n");
        std::printf("message %s\n", text.section(QLatin1Char('\n'), 0, 0).toUtf8().constData());
        std::fflush(stdout);
        return choice == "theirs" ? mrNo : mrYes;
    });
    TFrmInfo record = WindowRecord(path);
    std::unique_ptr<TOpenMark> mark;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        const QString &command = words.value(0);
        if (command == QLatin1String("load")) {
            const auto page = TPartPage(words.value(1).toInt());
            record.LoadItem(ikAnswer, page);
            record.LoadItem(ikCheck, page);
        } else if (command == QLatin1String("save")) {
            const auto page = TPartPage(words.value(1).toInt());
            record.SetAnswer(page, words.value(2));
            record.AddTime(page, words.value(3).toInt());
            const TFrmInfo::TSaved saved = SaveSheetPage(record, page, true);
            std::printf("saved %d %s\n", int(saved), qPrintable(record.GetAnswer(page)));
        } else if (command == QLatin1String("where")) {
            std::printf("file %s %s\n", ExtractFileName(record.FileName()).toUtf8().constData(),
                        record.Format().ShortName().toUtf8().constData());
        } else if (command == QLatin1String("convert")) {
            // As the naming dialog converts: a record of the file's own, in the split it reads.
            TFrmInfo converter(path, TTestFormat::Classic(), MessageDlg);
            converter.CheckFormat();
            const TTestFormat &target = words.value(1) == QLatin1String("2016") ? TTestFormat::Current() : TTestFormat::Classic();
            std::printf("lost %d\n", int(converter.ConvertTo(target).size()));
        } else if (command == QLatin1String("rename")) {
            std::printf("renamed %d\n", int(RenameWithoutReplacing(path, QDir(folder).filePath(words.value(1)))));
        } else if (command == QLatin1String("delete")) {
            std::printf("deleted %d\n", int(QFile::remove(path)));
        } else if (command == QLatin1String("stress")) {
            // Rounds of load, change and save on pages first to last, the last value of each page kept.
            const int first = words.value(1).toInt();
            const int last = words.value(2).toInt();
            const int rounds = words.value(3).toInt();
            QMap<int, QString> latest;
            for (int round = 0; round < rounds; ++round) {
                const auto page = TPartPage(first + round % (last - first + 1));
                TFrmInfo fresh = WindowRecord(path);
                fresh.LoadItem(ikAnswer, page);
                fresh.LoadItem(ikCheck, page);
                const QString value = QString::number(first) + QStringLiteral("x") + QString::number(round);
                fresh.SetAnswer(page, value);
                SaveSheetPage(fresh, page, true);
                latest[page] = value;
            }
            for (auto it = latest.cbegin(); it != latest.cend(); ++it)
                std::printf("page %d %s\n", it.key(), qPrintable(it.value()));
        } else if (command == QLatin1String("create")) {
            // Claims the names prefix0 to prefixN-1 in turn, and marks each one it got.
            const QString prefix = words.value(1);
            const int count = words.value(2).toInt();
            for (int i = 0; i < count; ++i) {
                const QString name =
                    QDir(QFileInfo(path).absolutePath()).filePath(prefix + QString::number(i) + QStringLiteral(".KVZ"));
                try {
                    TFrmInfo::CreateAnswerFile(name);
                } catch (const EFileExists &) {
                    continue;
                }
                TIniFile(name).WriteString(QStringLiteral("SETTING"), QStringLiteral("Answer1"), words.value(3));
                std::printf("created %d\n", i);
            }
        } else if (command == QLatin1String("mark")) {
            mark = std::make_unique<TOpenMark>(path);
        } else if (command == QLatin1String("unmark")) {
            mark.reset();
        }
        std::printf("done %d\n", asked);
        std::fflush(stdout);
    }
    return 0;
}

// The other copy, driven line by line.
class TOtherCopy {
public:
    explicit TOtherCopy(const QString &path, const QByteArray &choice = "mine", const QMap<QString, QString> &variables = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KVIZO_CHOICE"), QString::fromLatin1(choice));
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            environment.insert(it.key(), it.value());
        FProcess.setProcessEnvironment(environment);
        FProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy"), path});
        FProcess.waitForStarted(10000);
    }
    ~TOtherCopy()
    {
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(10000))
            FProcess.kill();
    }

    void Send(const QString &command)
    {
        FProcess.write(command.toUtf8() + '\n');
        FProcess.waitForBytesWritten(10000);
    }
    // The lines it answered with, up to and without its "done".
    QStringList Wait(int seconds = 120)
    {
        QStringList lines;
        const QDeadlineTimer deadline(seconds * 1000);
        while (!deadline.hasExpired()) {
            while (FProcess.canReadLine()) {
                const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
                if (line.startsWith(QLatin1String("done")))
                    return lines << line;
                lines << line;
            }
            if (FProcess.state() != QProcess::Running)
                break;
            FProcess.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        }
        return lines << QStringLiteral("no answer");
    }
    // Reads its answer up to the line given: false when it never came.
    bool WaitFor(const QString &wanted)
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && FProcess.state() == QProcess::Running) {
            while (FProcess.canReadLine()) {
                if (QString::fromUtf8(FProcess.readLine()).trimmed() == wanted)
                    return true;
            }
            FProcess.waitForReadyRead(1000);
        }
        return false;
    }
    QStringList Do(const QString &command)
    {
        Send(command);
        return Wait();
    }

    QProcess FProcess;
};

QMap<int, QString> PagesOf(const QStringList &lines)
{
    QMap<int, QString> pages;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("page ")))
            pages[line.section(QLatin1Char(' '), 1, 1).toInt()] = line.section(QLatin1Char(' '), 2, 2);
    return pages;
}

} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

private slots:
    // Two copies saving different pages as fast as they can: every last save of each survives.
    void differentPagesAllSurvive()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TOtherCopy a(path);
        TOtherCopy b(path);
        const int rounds = 300;
        a.Send(QStringLiteral("stress 1 4 %1").arg(rounds));
        b.Send(QStringLiteral("stress 5 8 %1").arg(rounds));
        QMap<int, QString> pages = PagesOf(a.Wait());
        pages.insert(PagesOf(b.Wait()));
        QCOMPARE(pages.size(), 8);
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            QCOMPARE(ValueOf(path, QStringLiteral("Answer%1").arg(it.key())), it.value());
    }

    // A page the other copy changed since it was loaded: the user decides, and only then is
    // anything lost.
    void samePageAsks_data()
    {
        QTest::addColumn<QByteArray>("choice");
        QTest::newRow("keep mine") << QByteArray("mine");
        QTest::newRow("take theirs") << QByteArray("theirs");
    }
    void samePageAsks()
    {
        QFETCH(QByteArray, choice);
        TMessageRecorder messages;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TOtherCopy other(path, choice);
        other.Do(QStringLiteral("load 1"));

        // This copy answers question 4 and saves; the other one answers question 5 since.
        TFrmInfo mine = WindowRecord(path);
        mine.LoadItem(ikAnswer, 1);
        mine.LoadItem(ikCheck, 1);
        mine.SetAnswer(1, QStringLiteral("0001000000"));
        QCOMPARE(SaveSheetPage(mine, 1, true), TFrmInfo::TSaved::Saved);
        const QStringList answered = other.Do(QStringLiteral("save 1 0000100000"));
        QCOMPARE(answered.size(), 3);
        QVERIFY2(answered[0].startsWith(QStringLiteral("message 「shared」の Part1 は")), qPrintable(answered.join(u'|')));
        QCOMPARE(answered.last(), QStringLiteral("done 1"));
        if (choice == "mine") {
            QCOMPARE(answered[1], QStringLiteral("saved 0 0000100000"));
            QCOMPARE(ValueOf(path, QStringLiteral("Answer1")), QStringLiteral("0000100000"));
        } else {
            QCOMPARE(answered[1], QStringLiteral("saved 1 0001000000"));
            QCOMPARE(ValueOf(path, QStringLiteral("Answer1")), QStringLiteral("0001000000"));
        }
        // Once decided, the next save of that copy goes through without asking again.
        QCOMPARE(other.Do(QStringLiteral("save 1 2222222222")).last(), QStringLiteral("done 1"));
        QCOMPARE(ValueOf(path, QStringLiteral("Answer1")), QStringLiteral("2222222222"));
        QCOMPARE(messages.Count(), 0);
    }

    // Two copies creating the same titles: each name goes to exactly one of them, and nothing
    // the first one wrote is replaced by the second's empty template.
    void createOnce()
    {
        TTempProgramFolder folder;
        const QString anchor = folder.FilePath(QStringLiteral("anchor.KVZ"));
        const int count = 150;
        TOtherCopy a(anchor);
        TOtherCopy b(anchor);
        a.Send(QStringLiteral("create title %1 1111").arg(count));
        b.Send(QStringLiteral("create title %1 2222").arg(count));
        const QStringList byA = a.Wait();
        const QStringList byB = b.Wait();
        QCOMPARE(byA.size() + byB.size() - 2, count);
        for (int i = 0; i < count; ++i) {
            const QString path = folder.FilePath(QStringLiteral("title%1.KVZ").arg(i));
            const bool toA = byA.contains(QStringLiteral("created %1").arg(i));
            QCOMPARE(toA, !byB.contains(QStringLiteral("created %1").arg(i)));
            QCOMPARE(ValueOf(path, QStringLiteral("Answer1")), toA ? QStringLiteral("1111") : QStringLiteral("2222"));
        }
    }

    // A file deleted or renamed by this copy while the other one has a record of it open is never
    // brought back by that record's save: a rename is followed where the file is surely the one
    // loaded, otherwise the answers go to a new file of the title's; either is told, after the
    // folder's lock is free.
    void goneUnderAnOpenRecord_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("savedIn");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("files");
        const QString renamed = QStringLiteral(
            "message 「shared」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「moved」に名前が変更されました。");
        const QString gone = QStringLiteral("message 「shared」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ "
                                            "で削除されたか名前が変更されたため、見つかりません。");
        const QString rescue = QStringLiteral("shared（控え）.KVZ");
        QTest::newRow("deleted") << QStringLiteral("delete") << rescue << gone << QStringList{rescue};
        QTest::newRow("renamed") << QStringLiteral("rename") << QStringLiteral("moved.KVZ") << renamed
                                 << QStringList{QStringLiteral("moved.KVZ")};
        QTest::newRow("renamed, a new file under the old name")
            << QStringLiteral("rename and create") << QStringLiteral("moved.KVZ") << renamed
            << QStringList{QStringLiteral("moved.KVZ"), QStringLiteral("shared.KVZ")};
        // Saved here before the rename: no longer the file the other copy loaded, for all it can tell.
        QTest::newRow("saved, then renamed")
            << QStringLiteral("save and rename") << rescue << gone << QStringList{QStringLiteral("moved.KVZ"), rescue};
    }
    void goneUnderAnOpenRecord()
    {
        QFETCH(QString, action);
        QFETCH(QString, savedIn);
        QFETCH(QString, told);
        QFETCH(QStringList, files);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        const QString moved = folder.FilePath(QStringLiteral("moved.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TOtherCopy other(path);
        other.Do(QStringLiteral("load 1"));
        if (action.startsWith(QLatin1String("save"))) {
            TFrmInfo mine = WindowRecord(path);
            QVERIFY(mine.Load());
            mine.SetAnswer(2, Repeat('2', 30));
            QCOMPARE(SaveSheetPage(mine, 2, true), TFrmInfo::TSaved::Saved);
        }
        if (action.contains(QLatin1String("rename")))
            QCOMPARE(RenameWithoutReplacing(path, moved), TFileChange::Done);
        else
            QVERIFY(QFile::remove(path));
        if (action.endsWith(QLatin1String("create")))
            TFrmInfo::CreateAnswerFile(path);
        const QStringList answered = other.Do(QStringLiteral("save 1 1111111111 25"));
        QCOMPARE(answered, (QStringList{told, QStringLiteral("saved 0 1111111111"), QStringLiteral("done 1")}));
        QCOMPARE(other.Do(QStringLiteral("where")).constFirst(), QStringLiteral("file %1 2016年4月まで").arg(savedIn));
        QCOMPARE(QDir(folder.Path()).entryList({QStringLiteral("*.KVZ")}), files);
        QCOMPARE(ReadBytes(folder.FilePath(savedIn)),
                 AnswerFileWith({QStringLiteral("Answer1=1111111111"), QStringLiteral("Time1=25")},
                                action.startsWith(QLatin1String("save")) && savedIn == QLatin1String("moved.KVZ")
                                    ? AnswerFileWith({QStringLiteral("Answer2=") + Repeat('2', 30)})
                                    : TFrmInfo::AnswerFileTemplate()));
        // Nothing under the old name but what this copy put there.
        if (files.contains(QStringLiteral("shared.KVZ")))
            QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate());
        if (action == QLatin1String("save and rename"))
            QCOMPARE(ReadBytes(moved), AnswerFileWith({QStringLiteral("Answer2=") + Repeat('2', 30)}));
        // The next save goes where the first one went, without a word.
        const QStringList again = other.Do(QStringLiteral("save 1 2222222222"));
        QCOMPARE(again, (QStringList{QStringLiteral("saved 0 2222222222"), QStringLiteral("done 1")}));
        QCOMPARE(ValueOf(folder.FilePath(savedIn), QStringLiteral("Answer1")), QStringLiteral("2222222222"));
        QCOMPARE(QDir(folder.Path()).entryList({QStringLiteral("*.KVZ")}), files);
    }

    // The other copy converts the file to the other split under this copy's open record: each
    // question changed here goes to its number in the new split, nothing of the old split is
    // written, and a "D" that a three-choice question cannot take is asked about.
    void convertedUnderAnOpenRecord_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("checks");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QStringList>("stored");
        // Questions 1 (B), 8 (C), flag on 9; in the 2016 split 1 is on page 1, 8 and 9 on page 2.
        QTest::newRow("every answer fits") << QStringLiteral("2000000300") << QStringLiteral("0000000010") << int(mrOk)
                                           << int(TFrmInfo::TSaved::Saved)
                                           << QStringList{QStringLiteral("Answer1=200000"),
                                                          QStringLiteral("Answer2=0300000000000000000000000"),
                                                          QStringLiteral("Check2=0010000000000000000000000")};
        QTest::newRow("a D on a three-choice question, the rest kept")
            << QStringLiteral("2000000400") << QStringLiteral("0000000000") << int(mrYes) << int(TFrmInfo::TSaved::Saved)
            << QStringList{QStringLiteral("Answer1=200000"), QStringLiteral("Answer2="), QStringLiteral("Check2=")};
        QTest::newRow("a D on a three-choice question, nothing saved")
            << QStringLiteral("2000000400") << QStringLiteral("0000000000") << int(mrNo) << int(TFrmInfo::TSaved::NotSaved)
            << QStringList{QStringLiteral("Answer1="), QStringLiteral("Answer2="), QStringLiteral("Check2=")};
        QTest::newRow("a D on a three-choice question, the question closed")
            << QStringLiteral("2000000400") << QStringLiteral("0000000000") << int(mrNone) << int(TFrmInfo::TSaved::NotSaved)
            << QStringList{QStringLiteral("Answer1="), QStringLiteral("Answer2="), QStringLiteral("Check2=")};
    }
    void convertedUnderAnOpenRecord()
    {
        QFETCH(QString, answers);
        QFETCH(QString, checks);
        QFETCH(int, answer);
        QFETCH(int, saved);
        QFETCH(QStringList, stored);
        TMessageRecorder messages;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        messages.CheckFolderLock(folder.Path());
        TFrmInfo::CreateAnswerFile(path);
        TFrmInfo mine = WindowRecord(path);
        QVERIFY(mine.Load());
        TOtherCopy other(path);
        QCOMPARE(other.Do(QStringLiteral("convert 2016")).constFirst(), QStringLiteral("lost 0"));
        const QByteArray converted = ReadBytes(path);
        mine.SetAnswer(1, answers);
        mine.SetCheck(1, checks);
        if (answer != mrOk)
            messages.Answer(answer);
        QCOMPARE(int(SaveSheetPage(mine, 1, true)), saved);
        QCOMPARE(messages.ShownUnderLock(), 0);
        QCOMPARE(messages.Count(), 1);
        QVERIFY2(
            messages.LastText().startsWith(QStringLiteral(
                "「shared」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「2016年5月以降の形式」に変換されました。")),
            qPrintable(messages.LastText()));
        const QByteArray bytes = ReadBytes(path);
        if (saved == int(TFrmInfo::TSaved::NotSaved)) {
            QCOMPARE(bytes, converted);
            QCOMPARE(mine.GetAnswer(1), answers);
            QCOMPARE(mine.Format(), TTestFormat::Classic());
            return;
        }
        QCOMPARE(bytes, AnswerFileWith(stored, converted));
        QCOMPARE(mine.Format(), TTestFormat::Current());
        QCOMPARE(mine.GetAnswer(1), StoredValue(bytes, "Answer1"));
        // Saved in the new split, the record saves there from now on without a word.
        mine.SetAnswer(2, QStringLiteral("1") + StoredValue(bytes, "Answer2").mid(1));
        QCOMPARE(SaveSheetPage(mine, 2, true), TFrmInfo::TSaved::Saved);
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(StoredValue(ReadBytes(path), "Answer2").left(1), QStringLiteral("1"));
    }

    // The same change made in both copies is no conflict: nothing is asked, and the seconds
    // spent in both count.
    void sameChangeInBothCopies()
    {
        TMessageRecorder messages;
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TOtherCopy other(path);
        other.Do(QStringLiteral("load 1"));
        TFrmInfo mine = WindowRecord(path);
        QVERIFY(mine.Load());
        QCOMPARE(other.Do(QStringLiteral("save 1 0001000000 30")),
                 (QStringList{QStringLiteral("saved 0 0001000000"), QStringLiteral("done 0")}));
        mine.SetAnswer(1, QStringLiteral("0001000000"));
        mine.AddTime(1, 40);
        QCOMPARE(SaveSheetPage(mine, 1, true), TFrmInfo::TSaved::Saved);
        QCOMPARE(messages.Count(), 0);
        QCOMPARE(ValueOf(path, QStringLiteral("Answer1")), QStringLiteral("0001000000"));
        QCOMPARE(ValueOf(path, QStringLiteral("Time1")), QStringLiteral("70"));
        QCOMPARE(mine.GetTime(1), 70);
    }

    // The other copy converts, renames or deletes the file under this copy's open sheet: "Next"
    // loses no answer, writes nothing of the old split, re-creates no name, says what happened
    // (never while holding the folder's lock) and shows the page after this one.
    void sheetUnderTheOtherCopysChange_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("savedIn");
        QTest::addColumn<QString>("told");
        QTest::newRow("converted") << QStringLiteral("convert 2016") << QStringLiteral("Practice 1.KVZ")
                                   << QStringLiteral("「Practice 1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ "
                                                     "で「2016年5月以降の形式」に変換されました。");
        QTest::newRow("renamed")
            << QStringLiteral("rename moved.KVZ") << QStringLiteral("moved.KVZ")
            << QStringLiteral(
                   "「Practice 1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ で「moved」に名前が変更されました。");
        QTest::newRow("deleted") << QStringLiteral("delete") << QStringLiteral("Practice 1（控え）.KVZ")
                                 << QStringLiteral("「Practice 1」は、ここで開いた後に、別に起動した KVIZO PRACTICE Ⅱ "
                                                   "で削除されたか名前が変更されたため、見つかりません。");
    }
    void sheetUnderTheOtherCopysChange()
    {
        QFETCH(QString, action);
        QFETCH(QString, savedIn);
        QFETCH(QString, told);
        TMessageRecorder messages;
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate());
        TFakeClock time;
        const QString folder = QFileInfo(fixture.FileName()).absolutePath() + QLatin1Char('/');
        messages.CheckFolderLock(folder);
        TFrmInput &sheet = fixture.Open(1, true);
        time.AdvanceSeconds(20);
        ClickCell(sheet, 1, 2);
        ClickCell(sheet, 8, 3);
        TOtherCopy other(fixture.FileName());
        other.Do(action);
        Click(Button(sheet, "BtnNext"));
        QCOMPARE(messages.ShownUnderLock(), 0);
        QCOMPARE(messages.Count(), 1);
        QVERIFY2(messages.LastText().startsWith(told), qPrintable(messages.LastText()));
        QCOMPARE(sheet.FileName(), folder + savedIn);
        QVERIFY(LabelText(sheet, "LblFName").endsWith(ExtractTitle(savedIn)));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.KVZ")}), QStringList{savedIn});
        const QByteArray bytes = ReadBytes(folder + savedIn);
        QCOMPARE(StoredValue(bytes, "Time1"), QStringLiteral("20"));
        if (action.startsWith(QLatin1String("convert"))) {
            // Question 1 on page 1, question 8 on page 2 of the new split; on to question 11's page.
            QCOMPARE(StoredValue(bytes, "Format"), QStringLiteral("2016"));
            QCOMPARE(StoredValue(bytes, "Answer1"), QStringLiteral("200000"));
            QCOMPARE(StoredValue(bytes, "Answer2"), QStringLiteral("03") + Repeat('0', 23));
            QCOMPARE(int(fixture.Page()), 2);
            QCOMPARE(sheet.Scoring().QuestionCount(), 25);
            QCOMPARE(LabelText(sheet, "LblNo01").trimmed(), QStringLiteral("7"));
        } else {
            QCOMPARE(StoredValue(bytes, "Answer1"), QStringLiteral("2000000300"));
            QCOMPARE(int(fixture.Page()), 2);
        }
        // The sheet goes on in the file it saved to, without another word.
        ClickCell(sheet, 1, 1);
        Click(Button(sheet, "BtnClose"));
        QVERIFY(!sheet.isVisible());
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.KVZ")}), QStringList{savedIn});
        QCOMPARE(StoredValue(ReadBytes(folder + savedIn), "Answer2").left(1), QStringLiteral("1"));
    }

    // The sheet opened from the main window saved into a new file (the old one deleted by the
    // other copy): once it closes, the main window lists and selects that file.
    void mainWindowFollowsTheSheet()
    {
        TMessageRecorder messages;
        const TScreenOverride screen;
        TMainFixture fixture;
        const QString path = fixture.Folder.FilePath(QStringLiteral("shared.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        fixture.Open();
        QCOMPARE(fixture.Main->FileName(), path);
        TOtherCopy other(path);
        TModalDriver<TFrmInput> sheet([&](TFrmInput &input) {
            ClickCell(input, 1, 2);
            other.Do(QStringLiteral("delete"));
            Click(Button(input, "BtnClose"));
        });
        Click(Button(*fixture.Main, "BtnStartL"));
        QVERIFY(sheet.Seen);
        QVERIFY(!sheet.LeftOpen);
        const QString rescue = fixture.Folder.FilePath(QStringLiteral("shared（控え）.KVZ"));
        QCOMPARE(fixture.Main->FileName(), rescue);
        QCOMPARE(StoredValue(ReadBytes(rescue), "Answer1"), QStringLiteral("2") + Repeat('0', 9));
        QCOMPARE(Control<QLabel>(*fixture.Main, QStringLiteral("PnlFileName"))->text().contains(QStringLiteral("shared（控え）")),
                 true);
        QCOMPARE(messages.Count(), 1);
    }

    // A page only looked at, its file deleted by the other copy: its seconds are not saved, and
    // the word comes with the folder's lock free.
    void timeOnlyUnderADeletion()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate());
        TFakeClock time;
        const QString folder = QFileInfo(fixture.FileName()).absolutePath() + QLatin1Char('/');
        messages.CheckFolderLock(folder);
        TFrmInput &sheet = fixture.Open(1, true);
        time.AdvanceSeconds(20);
        TOtherCopy other(fixture.FileName());
        other.Do(QStringLiteral("delete"));
        Click(Button(sheet, "BtnNext"));
        QVERIFY(messages.Count() > 0);
        QCOMPARE(messages.At(0).Text, MissingFileText);
        QCOMPARE(messages.ShownUnderLock(), 0);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.KVZ")}), QStringList());
    }

    // The other copy changed the page too: closing the question (Esc, the close box) chooses
    // nothing; the sheet stays on the page with this copy's answers until the user decides.
    void closedQuestionKeepsThePage()
    {
        TMessageRecorder messages;
        TSheetFixture fixture(TFrmInfo::AnswerFileTemplate());
        messages.CheckFolderLock(QFileInfo(fixture.FileName()).absolutePath());
        TFrmInput &sheet = fixture.Open(1, true);
        ClickCell(sheet, 1, 2);
        TOtherCopy other(fixture.FileName());
        other.Do(QStringLiteral("load 1"));
        other.Do(QStringLiteral("save 1 0000000001"));
        for (const int closed : {int(mrCancel), int(mrNone)}) {
            messages.Answer(closed);
            Click(Button(sheet, "BtnNext"));
            QCOMPARE(int(fixture.Page()), 1);
            QVERIFY(sheet.Modified());
            QVERIFY(sheet.ChoiceChecked(1, 2));
            QCOMPARE(StoredValue(fixture.Bytes(), "Answer1"), QStringLiteral("0000000001"));
            messages.Answer(closed);
            sheet.close();
            QVERIFY(sheet.isVisible());
            QCOMPARE(StoredValue(fixture.Bytes(), "Answer1"), QStringLiteral("0000000001"));
        }
        QCOMPARE(messages.Count(), 4);
        QCOMPARE(messages.Last().Buttons, TMsgDlgButtons::mbYesNoCancel);
        messages.Answer(mrYes);
        Click(Button(sheet, "BtnClose"));
        QVERIFY(!sheet.isVisible());
        QCOMPARE(StoredValue(fixture.Bytes(), "Answer1"), QStringLiteral("2000000000"));
        QCOMPARE(messages.ShownUnderLock(), 0);
    }

    // A file open in the other copy is seen as open elsewhere, and no longer once that copy lets go.
    void openElsewhere()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        const QString other = folder.FilePath(QStringLiteral("other.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        QVERIFY(!TOpenMark(path).OpenElsewhere());
        TOtherCopy copy(path);
        copy.Do(QStringLiteral("mark"));
        QVERIFY(TOpenMark(path).OpenElsewhere());
        QVERIFY(!TOpenMark(other).OpenElsewhere());
        {
            // This copy's own marks are not "elsewhere".
            const TOpenMark first(other);
            QVERIFY(!TOpenMark(other).OpenElsewhere());
        }
        copy.Do(QStringLiteral("unmark"));
        QVERIFY(!TOpenMark(path).OpenElsewhere());
    }

    // Copies started with different runtime and temporary folders (another session, another
    // desktop) still see each other's marks: the lock file is in the answer files' folder, hidden
    // and never listed. Where it cannot be made there, the marks fall back to the runtime folder.
    void openElsewhereWhateverTheEnvironment_data()
    {
        QTest::addColumn<bool>("sameRuntime");
        QTest::addColumn<bool>("folderLockPossible");
        QTest::newRow("another runtime folder") << false << true;
        QTest::newRow("no lock file in the folder, the same runtime folder") << true << false;
    }
    void openElsewhereWhateverTheEnvironment()
    {
        QFETCH(bool, sameRuntime);
        QFETCH(bool, folderLockPossible);
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        const QString lockFile = folder.FilePath(OpenMarksFileName());
        // A folder in the lock file's place: no file can be made or opened there.
        if (!folderLockPossible)
            QVERIFY(QDir().mkdir(lockFile));
        QTemporaryDir runtime;
        QTemporaryDir temporary;
        QMap<QString, QString> variables;
        if (!sameRuntime)
            variables = {{QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()}, {QStringLiteral("TMPDIR"), temporary.path()}};
        TOtherCopy copy(path, "mine", variables);
        copy.Do(QStringLiteral("mark"));
        QVERIFY(TOpenMark(path).OpenElsewhere());
        QCOMPARE(QFileInfo(lockFile).isFile(), folderLockPossible);
        QCOMPARE(AnswerFileEntries(folder.Path()).size(), 1);
        copy.Do(QStringLiteral("unmark"));
        QVERIFY(!TOpenMark(path).OpenElsewhere());
    }

    // A rename waits for the other copy's save in flight: that save lands in the file before it
    // is renamed, and no save puts a file back under the old name.
    void renameWaitsForASaveInFlight()
    {
        TTempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("shared.KVZ"));
        const QString moved = folder.FilePath(QStringLiteral("moved.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        TOtherCopy other(path, "mine", {{QStringLiteral("KVIZO_HOLD_SAVE_MS"), QStringLiteral("400")}});
        other.Do(QStringLiteral("load 1"));
        other.Send(QStringLiteral("save 1 1111111111"));
        QVERIFY(other.WaitFor(QStringLiteral("replacing")));
        QCOMPARE(RenameWithoutReplacing(path, moved), TFileChange::Done);
        QVERIFY(other.Wait().last().startsWith(QLatin1String("done")));
        QCOMPARE(QDir(folder.Path()).entryList({QStringLiteral("*.KVZ")}), QStringList{QStringLiteral("moved.KVZ")});
        QCOMPARE(ValueOf(moved, QStringLiteral("Answer1")), QStringLiteral("1111111111"));
    }

    // The answer sheet says when its file is open in the other copy, and only then.
    void sheetSaysOpenElsewhere()
    {
        TMessageRecorder messages;
        const TScreenOverride screen;
        TMainFixture fixture;
        const QString path = fixture.Folder.FilePath(QStringLiteral("shared.KVZ"));
        TFrmInfo::CreateAnswerFile(path);
        fixture.Open();
        {
            TFrmInput sheet(fixture.Main->SheetRequest(fixture.Main->CurrentPart(), true).value(), fixture.Main.get());
            QCOMPARE(messages.Count(), 0);
        }
        TOtherCopy other(path);
        other.Do(QStringLiteral("mark"));
        {
            TFrmInput sheet(fixture.Main->SheetRequest(fixture.Main->CurrentPart(), true).value(), fixture.Main.get());
            QCOMPARE(messages.Count(), 1);
            QCOMPARE(messages.Last().Type, TMsgDlgType::mtInformation);
            QVERIFY(messages.LastText().startsWith(
                QStringLiteral("「shared」は、別に起動した KVIZO PRACTICE Ⅱ でも開かれています。")));
        }
        other.Do(QStringLiteral("unmark"));
        TFrmInput sheet(fixture.Main->SheetRequest(fixture.Main->CurrentPart(), true).value(), fixture.Main.get());
        QCOMPARE(messages.Count(), 1);
    }

    // What a killed save leaves is removed once no save holds it; a user's own files stay.
    void leftoversRemoved()
    {
        TTempProgramFolder folder;
        const QStringList names{QStringLiteral(".kvizo-save-abc123"), QStringLiteral(".kvizo-save-held00"),
                                QStringLiteral(".kvizo-save-new000"), QStringLiteral(".kvizo-save-toolong1"),
                                QStringLiteral("kvizo-save-abc123"),  QStringLiteral("mine.KVZ.abc123")};
        for (const QString &name : names)
            WriteBytes(folder.FilePath(name), "x");
        const auto age = [&](const QString &name) {
            struct utimbuf times {
                100000000, 100000000
            };
            ::utime(QFile::encodeName(folder.FilePath(name)).constData(), &times);
        };
        for (const QString &name : names)
            if (name != QLatin1String(".kvizo-save-new000"))
                age(name);
        // One is still held by a save of another process.
        QProcess locker;
        locker.start(QStringLiteral("flock"),
                     {folder.FilePath(QStringLiteral(".kvizo-save-held00")), QStringLiteral("sleep"), QStringLiteral("30")});
        QVERIFY(locker.waitForStarted());
        QTest::qWait(300);
        QCOMPARE(RemoveSaveLeftovers(folder.Path()), QStringList{QStringLiteral(".kvizo-save-abc123")});
        locker.kill();
        locker.waitForFinished();
        QVERIFY(!QFile::exists(folder.FilePath(QStringLiteral(".kvizo-save-abc123"))));
        for (const QString &name : names.mid(1))
            QVERIFY2(QFile::exists(folder.FilePath(name)), qPrintable(name));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--copy") == 0) {
        QCoreApplication app(argc, argv);
        return RunCopy(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestTwoCopies test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopies.moc"
