#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

// Where the answer files live: beside the executable when it runs from a build folder or a
// folder of its own, in the user's data folder when it runs from an installed layout.
class TestDataFolder : public QObject {
    Q_OBJECT

    QTemporaryDir FRoot;

    QString Root() const { return FRoot.path() + QLatin1Char('/'); }

    // Puts the rows' placeholders in place: "@" is the temporary root.
    QString Expand(const QString &text) const { return QString(text).replace(QLatin1Char('@'), Root()); }

    static void MakeFolder(const QString &path) { QVERIFY(QDir().mkpath(path)); }

private slots:
    void cleanup()
    {
        // Back to the test executable's own folder.
        QCOMPARE(StartInProgramFolder(QCoreApplication::applicationDirPath(), QString(), QDir::homePath()), QString());
    }

    void decision_data()
    {
        QTest::addColumn<QStringList>("folders"); // made before the start
        QTest::addColumn<QStringList>("files");   // made before the start
        QTest::addColumn<QString>("executableFolder");
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("expected"); // empty: the folder cannot be used

        QTest::newRow("build folder") << QStringList{QStringLiteral("@src/build")}
                                      << QStringList{QStringLiteral("@src/build/manual2.mht")} << QStringLiteral("@src/build")
                                      << QStringLiteral("@data") << QStringLiteral("@src/build/");
        QTest::newRow("portable folder") << QStringList{QStringLiteral("@usb/KVIZO")} << QStringList{}
                                         << QStringLiteral("@usb/KVIZO") << QString() << QStringLiteral("@usb/KVIZO/");
        // A folder that merely happens to be called bin is still portable use.
        QTest::newRow("bin without share") << QStringList{QStringLiteral("@opt/bin"), QStringLiteral("@opt/share/other")}
                                           << QStringList{} << QStringLiteral("@opt/bin") << QStringLiteral("@data")
                                           << QStringLiteral("@opt/bin/");
        QTest::newRow("share/kvizo-practice is a file")
            << QStringList{QStringLiteral("@opt/bin"), QStringLiteral("@opt/share")}
            << QStringList{QStringLiteral("@opt/share/kvizo-practice")} << QStringLiteral("@opt/bin") << QStringLiteral("@data")
            << QStringLiteral("@opt/bin/");
        QTest::newRow("installed, XDG_DATA_HOME set")
            << QStringList{QStringLiteral("@usr/bin"), QStringLiteral("@usr/share/kvizo-practice")} << QStringList{}
            << QStringLiteral("@usr/bin") << QStringLiteral("@data") << QStringLiteral("@data/kvizo-practice/");
        QTest::newRow("installed, XDG_DATA_HOME unset")
            << QStringList{QStringLiteral("@usr/bin"), QStringLiteral("@usr/share/kvizo-practice")} << QStringList{}
            << QStringLiteral("@usr/bin") << QString() << QStringLiteral("@home/.local/share/kvizo-practice/");
        QTest::newRow("installed, XDG_DATA_HOME relative")
            << QStringList{QStringLiteral("@usr/bin"), QStringLiteral("@usr/share/kvizo-practice")} << QStringList{}
            << QStringLiteral("@usr/bin") << QStringLiteral("data") << QStringLiteral("@home/.local/share/kvizo-practice/");
        // Installed for one user: the share folder and the data folder are the same folder.
        QTest::newRow("installed in ~/.local")
            << QStringList{QStringLiteral("@home/.local/bin"), QStringLiteral("@home/.local/share/kvizo-practice")}
            << QStringList{} << QStringLiteral("@home/.local/bin") << QString()
            << QStringLiteral("@home/.local/share/kvizo-practice/");
        QTest::newRow("installed, executable folder with a trailing slash")
            << QStringList{QStringLiteral("@usr/bin"), QStringLiteral("@usr/share/kvizo-practice")} << QStringList{}
            << QStringLiteral("@usr/bin/") << QStringLiteral("@data") << QStringLiteral("@data/kvizo-practice/");
        // Even root cannot make a folder inside a regular file.
        QTest::newRow("cannot be created") << QStringList{QStringLiteral("@usr/bin"), QStringLiteral("@usr/share/kvizo-practice")}
                                           << QStringList{QStringLiteral("@blocked")} << QStringLiteral("@usr/bin")
                                           << QStringLiteral("@blocked/data") << QString();
        QTest::newRow("a file where the folder should be")
            << QStringList{QStringLiteral("@usr/bin"), QStringLiteral("@usr/share/kvizo-practice"), QStringLiteral("@data")}
            << QStringList{QStringLiteral("@data/kvizo-practice")} << QStringLiteral("@usr/bin") << QStringLiteral("@data")
            << QString();
    }

    void decision()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(QString, executableFolder);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, expected);
        QVERIFY(FRoot.isValid());
        QDir(Root()).removeRecursively();
        MakeFolder(Root());
        for (const QString &folder : folders)
            MakeFolder(Expand(folder));
        for (const QString &file : files)
            WriteBytes(Expand(file), QByteArray("x"));
        const QString home = Root() + QStringLiteral("home");
        const QString before = ProgramFolder();

        const QString message = StartInProgramFolder(Expand(executableFolder), Expand(xdgDataHome), home);
        if (expected.isEmpty()) {
            // A clear message naming the folder, and nothing decided.
            QVERIFY(!message.isEmpty());
            QVERIFY2(message.contains(QStringLiteral("作成できません")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("kvizo-practice")), qPrintable(message));
            QCOMPARE(ProgramFolder(), before);
            return;
        }
        QCOMPARE(message, QString());
        QCOMPARE(ProgramFolder(), Expand(expected));
        QVERIFY(QFileInfo(ProgramFolder()).isDir());
        QCOMPARE(ChooseProgramFolder(Expand(executableFolder), Expand(xdgDataHome), home), Expand(expected));
    }

    // Everything the main window does in the program folder happens in the data folder, and a
    // second start finds the answer files of the first.
    void installedStartKeepsAnswerFiles()
    {
        TMessageRecorder messages;
        QVERIFY(FRoot.isValid());
        QDir(Root()).removeRecursively();
        MakeFolder(Root() + QStringLiteral("usr/bin"));
        MakeFolder(Root() + QStringLiteral("usr/share/kvizo-practice"));
        const QString data = Root() + QStringLiteral("data/kvizo-practice/");
        QCOMPARE(StartInProgramFolder(Root() + QStringLiteral("usr/bin"), Root() + QStringLiteral("data"), Root()), QString());
        QVERIFY(QFileInfo(data).isDir());
        WriteBytes(data + QStringLiteral("mock.KVZ"), TFrmInfo::AnswerFileTemplate());
        // The installed share folder is not where answer files go.
        WriteBytes(Root() + QStringLiteral("usr/share/kvizo-practice/stray.KVZ"), TFrmInfo::AnswerFileTemplate());
        {
            TFrmMain main;
            QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(), 2);
            QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(1, 1), QStringLiteral("mock.KVZ"));
            QCOMPARE(main.FileName(), data + QStringLiteral("mock.KVZ"));
        }
        // The next start decides the same folder and leaves the file as it was.
        QCOMPARE(StartInProgramFolder(Root() + QStringLiteral("usr/bin"), Root() + QStringLiteral("data"), Root()), QString());
        QCOMPARE(ReadBytes(data + QStringLiteral("mock.KVZ")), TFrmInfo::AnswerFileTemplate());
        QCOMPARE(messages.Count(), 0);
    }
};

QTEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
