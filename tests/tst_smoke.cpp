/*
 * Checks that ProgramFolder() gives the temporary folder's own path, ending in a slash, while
 * TTempProgramFolder lives.
 */
#include "TestSupport.h"
#include "platform/Paths.h"
#include <QTest>
class TestSmoke : public QObject { Q_OBJECT
private slots:
    void programFolderEndsWithSeparator() { TTempProgramFolder f; QVERIFY(ProgramFolder().endsWith(QLatin1Char('/'))); QCOMPARE(ProgramFolder(), f.Path()); }
};
QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
