/*
 * Renders the program's windows to PNG files in a temporary folder and checks the result, once for
 * each resolution row. One RenderSnapshots call yields a list of file names and sizes. The test
 * first requires that no message was shown, then loads each image back and compares its size with
 * the one reported. Only then does it look for the expected names and compare some sizes by name,
 * a lookup that relies on those names having been found.
 */
#include "results/ResultEstimate.h"
#include "Snapshots.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Every window renders to a PNG of the window's own size, at both pixels-per-inch settings.
class TestSnapshots : public QObject {
    Q_OBJECT

private slots:
    void everyWindowRenders_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::newRow("96") << 96;
        QTest::newRow("120") << 120;
    }
    void everyWindowRenders()
    {
        QFETCH(int, ppi);
        // The recorder has to exist before the rendering starts, so that a message shown by a
        // window on the way is counted below.
        TMessageRecorder messages;
        QTemporaryDir folder;
        const QList<TSnapshot> snapshots = RenderSnapshots(folder.path(), ppi);
        QCOMPARE(messages.Count(), 0);
        QStringList names;
        for (const TSnapshot &snapshot : snapshots) {
            // One name is added per snapshot, in list order, so an index into names is also the
            // index of its snapshot; sizeOf below depends on that.
            names << QFileInfo(snapshot.FileName).completeBaseName();
            const QImage image(snapshot.FileName);
            // A missing or unreadable PNG gives a null image, reported here with its file name
            // rather than as a puzzling size mismatch.
            QVERIFY2(!image.isNull(), qPrintable(snapshot.FileName));
            QCOMPARE(image.size(), snapshot.Size);
        }
        // The check runs one way: a name missing from the output fails, while an additional
        // snapshot passes without being listed here.
        for (const char *expected : {"main-empty",
                                     "main-files",
                                     "newreg-new",
                                     "newreg-rename",
                                     "sheet-answer-page1",
                                     "sheet-answer-page2",
                                     "sheet-answer-page6",
                                     "sheet-answer-page8",
                                     "sheet-score-page1",
                                     "sheet-score-page8",
                                     "results",
                                     "about",
                                     "history",
                                     "history-attempts",
                                     "sheet2016-answer-page1",
                                     "sheet2016-answer-page3",
                                     "sheet2016-answer-page8",
                                     "sheet2016-score-page2",
                                     "sheet2016-score-page7",
                                     "results-2016",
                                     "sheet-cursor-first-page1",
                                     "sheet-cursor-first-page5",
                                     "recording",
                                     "review-recording",
                                     "menu-MnuRecording",
                                     "retry-dialog",
                                     "sheet-retry",
                                     "results-retry",
                                     "review-retry",
                                     "results-estimate",
                                     "review-estimate",
                                     "scoretable",
                                     "scoretable-refused"})
            QVERIFY2(names.contains(QString::fromLatin1(expected)), expected);
        // The windows that are not fitted keep their designed sizes at any resolution.
        const auto sizeOf = [&](const char *name) { return snapshots[names.indexOf(QString::fromLatin1(name))].Size; };
        QCOMPARE(sizeOf("main-files"), QSize(700, 600));
        QCOMPARE(sizeOf("newreg-new"), QSize(400, 170));
        QCOMPARE(sizeOf("sheet-score-page8"), QSize(1000, 730));
        QCOMPARE(sizeOf("about"), QSize(450, 150));
        // The results are taller than their stored layout by the estimated score's block.
        QCOMPARE(sizeOf("results"), QSize(800, 450 + EstimateLinesHeight));
        // Both results windows must agree, so the estimate block takes the same room in each.
        QCOMPARE(sizeOf("results-estimate"), sizeOf("results"));
        QCOMPARE(sizeOf("history"), QSize(1000, 640));
    }
};

QTEST_MAIN(TestSnapshots)
#include "tst_snapshots.moc"
