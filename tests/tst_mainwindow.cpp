/*
 * Builds the real main window over a temporary program folder and checks what it lists, selects,
 * warns about and lays out. The window reads the folder as it is constructed, so a test makes its
 * files and sets the screen values first and creates TFrmMain last; files added later need
 * RefreshFileList. Grid cells are addressed as column, then row, with the headings in row 0 and
 * files from row 1. File times are set by hand, since the order of the list depends on them. A
 * screen override lives around each test, and the font tests put their own values into it.
 */
#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "platform/core/Paths.h"
#include "platform/widgets/ScreenInfo.h"
#include "TestSupport.h"

#include <optional>
#include <QChildEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The main window's file list, selection and section buttons.
class TestMainWindow : public QObject {
    Q_OBJECT

    static QDateTime At(int minute, int second) { return QDateTime(QDate(2026, 3, 4), QTime(5, minute, second)); }

    // Makes an answer file with the template's content and a chosen modification time.
    static void MakeFile(const TTempProgramFolder &folder, const QString &name, const QDateTime &time)
    {
        const QString path = folder.FilePath(name);
        WriteBytes(path, TFrmInfo::AnswerFileTemplate());
        // The time is set after the content, because writing the file would set it to now again.
        SetModified(path, time);
    }

    // File names in the order shown, read from column 1; row 0 is skipped because it holds the
    // headings.
    static QStringList ListedNames(const TFrmMain &main)
    {
        QStringList names;
        for (int row = 1; row < FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(); ++row)
            names << FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(1, row);
        return names;
    }

    // Clicks the middle of the name cell. The event goes to the viewport, since that is the widget
    // of a scrolling view that receives the mouse, and the cell's rectangle is used in its
    // coordinates.
    static void ClickRow(TFrmMain &main, int row)
    {
        TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        const QRect rect = grid->CellRect(1, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so screen values
    // set in one row do not reach the next.
    void init() { FScreen.emplace(); }
    void cleanup() { FScreen.reset(); }

    void newestFirstWithPackedTimeStamps()
    {
        // The files are made in neither name nor time order, so the expected list can only come
        // from sorting.
        TTempProgramFolder folder;
        MakeFile(folder, QStringLiteral("old.KVZ"), At(1, 7));
        MakeFile(folder, QStringLiteral("new.KVZ"), At(3, 0));
        MakeFile(folder, QStringLiteral("mid.KVZ"), At(2, 0));
        TFrmMain main;
        QCOMPARE(ListedNames(main),
                 (QStringList{QStringLiteral("new.KVZ"), QStringLiteral("mid.KVZ"), QStringLiteral("old.KVZ")}));
        // Row numbers are padded with blanks to three characters.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(0, 1), QStringLiteral("  1"));
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(0, 3), QStringLiteral("  3"));
        // Two-second steps: 05:01:07 is listed as 05:01:06.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(2, 3),
                 QStringLiteral("2026/03/04  05:01:06"));
        // Ten characters of date, two blanks and eight of time make 20.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(2, 1).size(), 20);
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(0, 0), QStringLiteral("№"));
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(1, 0),
                 QStringLiteral("ファイル（タイトル）名"));
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(2, 0), QStringLiteral("更新日"));
        // The newest file is selected.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Row(), 1);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QStringLiteral("new.KVZ"));
        // The label shows the bare name, while FileName() gives the full path.
        QCOMPARE(main.FileName(), folder.FilePath(QStringLiteral("new.KVZ")));
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("LblNotice"))->text(), QString());
    }

    // Within one two-second step the order of names is reversed with the rest of the list.
    void equalTimeStampsReverseNameOrder()
    {
        TTempProgramFolder folder;
        // Seconds 0 and 1 fall into one step, so these three tie. Ignoring case they run apple,
        // Banana, cherry, and the list shows that reversed. A case-sensitive order would put
        // Banana before apple and give another result.
        MakeFile(folder, QStringLiteral("apple.KVZ"), At(0, 0));
        MakeFile(folder, QStringLiteral("Banana.KVZ"), At(0, 1));
        MakeFile(folder, QStringLiteral("cherry.KVZ"), At(0, 0));
        // A second step, newer, and one file alone between them: each step keeps its own order.
        MakeFile(folder, QStringLiteral("Zulu.KVZ"), At(2, 0));
        // One second newer than Zulu but in the same step, so it does not move ahead: the reversed
        // name order puts Zulu first.
        MakeFile(folder, QStringLiteral("yankee.KVZ"), At(2, 1));
        MakeFile(folder, QStringLiteral("alone.KVZ"), At(1, 0));
        TFrmMain main;
        QCOMPARE(ListedNames(main),
                 (QStringList{QStringLiteral("Zulu.KVZ"), QStringLiteral("yankee.KVZ"), QStringLiteral("alone.KVZ"),
                              QStringLiteral("cherry.KVZ"), QStringLiteral("Banana.KVZ"), QStringLiteral("apple.KVZ")}));
    }

    void everyKindOfEntryIsListed()
    {
        // Hidden files, a lower-case extension and even a folder are listed if the name ends in
        // .KVZ in either case; notes.txt is left out.
        TTempProgramFolder folder;
        MakeFile(folder, QStringLiteral(".hidden.KVZ"), At(0, 0));
        MakeFile(folder, QStringLiteral("lower.kvz"), At(1, 0));
        MakeFile(folder, QStringLiteral("notes.txt"), At(2, 0));
        MakeFile(folder, QStringLiteral("plain.KVZ"), At(3, 0));
        QVERIFY(QDir().mkdir(folder.FilePath(QStringLiteral("folder.KVZ"))));
        // A folder's own time changes when it is created, so it is set afterwards, which makes it
        // the newest entry.
        SetModified(folder.FilePath(QStringLiteral("folder.KVZ")), At(4, 0));
        TFrmMain main;
        QCOMPARE(ListedNames(main), (QStringList{QStringLiteral("folder.KVZ"), QStringLiteral("plain.KVZ"),
                                                 QStringLiteral("lower.kvz"), QStringLiteral(".hidden.KVZ")}));
    }

    void rowNumbersPastNineHundredNinetyNine()
    {
        TTempProgramFolder folder;
        // Empty files will do, as the list does not need valid content. Their times are left alone
        // because only the row numbers are checked, not the order.
        for (int i = 0; i < 1001; ++i)
            WriteBytes(folder.FilePath(QStringLiteral("f%1.KVZ").arg(i, 4, 10, QLatin1Char('0'))), QByteArray());
        TFrmMain main;
        // 1001 files and the heading row.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(), 1002);
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(0, 999), QStringLiteral("999"));
        // Past 999 the number outgrows its three places and must appear in full, neither cut nor
        // padded.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(0, 1000), QStringLiteral("1000"));
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(0, 1001), QStringLiteral("1001"));
    }

    void selectionFollowsClicksAndArrowKeys()
    {
        TTempProgramFolder folder;
        // Newest first puts c in row 1, b in row 2 and a in row 3. The click below picks b, Down
        // goes to a, and two Ups lead back past b to c.
        MakeFile(folder, QStringLiteral("a.KVZ"), At(1, 0));
        MakeFile(folder, QStringLiteral("b.KVZ"), At(2, 0));
        MakeFile(folder, QStringLiteral("c.KVZ"), At(3, 0));
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        ClickRow(main, 2);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QStringLiteral("b.KVZ"));
        QCOMPARE(main.FileName(), folder.FilePath(QStringLiteral("b.KVZ")));

        // The keys are sent to the grid itself, and it gets the focus first as it would have in
        // use.
        FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->setFocus();
        QTest::keyClick(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp")), Qt::Key_Down);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QStringLiteral("a.KVZ"));
        QTest::keyClick(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp")), Qt::Key_Up);
        QTest::keyClick(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp")), Qt::Key_Up);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QStringLiteral("c.KVZ"));
        // The heading row can never be reached nor clicked.
        QTest::keyClick(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp")), Qt::Key_Up);
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Row(), 1);
        ClickRow(main, 0);
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Row(), 1);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QStringLiteral("c.KVZ"));
        QCOMPARE(main.FileName(), folder.FilePath(QStringLiteral("c.KVZ")));
    }

    void emptyFolder()
    {
        TTempProgramFolder folder;
        TFrmMain main;
        // Only the heading row is left, so there is no row to select and the file name stays
        // empty.
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(), 1);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QString());
        QCOMPARE(main.FileName(), QString());
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("LblNotice"))->text(),
                 QStringLiteral("新規登録ボタンから、ファイルを入力して下さい。"));

        TMessageRecorder messages;
        // Kept to show below that a button which only warned has not changed the section or the
        // mode on the way.
        const TPartPage part = main.CurrentPart();
        const bool answerMode = main.AnswerMode();
        // These six buttons need a selected file. Each must give one warning and do nothing else,
        // hence six messages with the same text.
        for (const char *name : {"BtnStartL", "BtnStartR", "BtnInputL", "BtnInputR", "BtnResult", "BtnReview"})
            Button(main, name)->click();
        QCOMPARE(messages.Count(), 6);
        for (const auto &entry : messages.Entries()) {
            QCOMPARE(entry.Text, QStringLiteral("ファイルが選択されていません。新規登録ボタンでファイルを作成して下さい。"));
            QCOMPARE(entry.Type, TMsgDlgType::mtWarning);
        }
        QCOMPARE(main.CurrentPart(), part);
        QCOMPARE(main.AnswerMode(), answerMode);

        // A click on the heading row of an empty list selects nothing.
        ClickRow(main, 0);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QString());
        QCOMPARE(main.FileName(), QString());

        // Files added later appear at the next refresh; the notice goes.
        MakeFile(folder, QStringLiteral("late.KVZ"), At(0, 0));
        // The refresh also selects the new file, so the label fills without a click.
        main.RefreshFileList();
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlFileName"))->text(), QStringLiteral("late.KVZ"));
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("LblNotice"))->text(), QString());
    }

    void windowLayout()
    {
        TTempProgramFolder folder;
        TFrmMain main;
        QCOMPARE(main.windowTitle(), QStringLiteral("KVIZO PRACTICE Ⅱ"));
        QCOMPARE(main.size(), QSize(700, 600));
        // Holds under the override's default screen values; the limit itself is tested further
        // down.
        QVERIFY(main.SmallFonts());
        struct Expected {
            const char *name;
            int tag;
            const char *caption;
        };
        // The captions are UTF-8 bytes in the table and are decoded with fromUtf8 before
        // comparing. The full-width blanks inside some of them are part of the text.
        for (const Expected &e :
             {Expected{"BtnNewRegister", 1, "新規登録"}, Expected{"BtnRename", 3, "名称変更"},
              Expected{"BtnDelete", 0, "削　　除"}, Expected{"BtnFolder", 0, "フォルダー参照"},
              Expected{"BtnStartL", 1, "Listening"}, Expected{"BtnStartR", 5, "Reading"}, Expected{"BtnInputL", 1, "Listening"},
              Expected{"BtnInputR", 5, "Reading"}, Expected{"BtnResult", 0, "総合結果"}, Expected{"BtnReview", 0, "見直し"},
              Expected{"BtnEnd", 0, "終　了"}}) {
            QPushButton *button = Button(main, e.name);
            QCOMPARE(button->text(), QString::fromUtf8(e.caption));
            QCOMPARE(button->property("tag").toInt(), e.tag);
        }
        // The grid has the focus when the window opens.
        QCOMPARE(main.focusWidget(), static_cast<QWidget *>(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))));
        // Tab order from the grid through the panels to the end button.
        QStringList order;
        QWidget *widget = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        // Twelve stops: the grid and the eleven buttons. The step runs after each recorded widget,
        // and the inner loop then moves on to the next one that counts.
        for (int i = 0; i < 12; ++i, widget = widget->nextInFocusChain()) {
            // Qt's focus chain also holds labels, panels and the inner parts of scroll areas.
            // Widgets that take no focus, have no name or carry Qt's own "qt_" names are skipped,
            // so that only real stops are compared.
            while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
                   widget->objectName().startsWith(QLatin1String("qt_")))
                widget = widget->nextInFocusChain();
            order << widget->objectName();
        }
        QCOMPARE(order, (QStringList{QStringLiteral("GrdDisp"), QStringLiteral("BtnNewRegister"), QStringLiteral("BtnRename"),
                                     QStringLiteral("BtnDelete"), QStringLiteral("BtnFolder"), QStringLiteral("BtnStartL"),
                                     QStringLiteral("BtnStartR"), QStringLiteral("BtnInputL"), QStringLiteral("BtnInputR"),
                                     QStringLiteral("BtnResult"), QStringLiteral("BtnReview"), QStringLiteral("BtnEnd")}));
    }

    // Row numbers are drawn against the cell's right edge, not where the grid would put them.
    void rowNumbersAreRightAligned()
    {
        TTempProgramFolder folder;
        MakeFile(folder, QStringLiteral("a.KVZ"), At(1, 0));
        MakeFile(folder, QStringLiteral("b.KVZ"), At(2, 0));
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        // The numbers are checked in the painted picture, because the cell's text would not tell
        // where it is drawn.
        const QImage image = grid->viewport()->grab().toImage();
        // Row 2 is not the selected one, so no highlight darkens its background. The last column
        // and row of pixels are left out, so that a line along the cell's edge is not taken for
        // text.
        const QRect cell = grid->CellRect(0, 2).adjusted(0, 0, -1, -1);
        // Both limits start at the opposite edge, so the first dark pixel sets them. If nothing is
        // drawn, rightmost stays at the left edge and the first check below fails; leftmost alone
        // would pass on an empty cell.
        int leftmost = cell.right();
        int rightmost = cell.left();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    leftmost = qMin(leftmost, x);
                    rightmost = qMax(rightmost, x);
                }
        // The text must end within 8 pixels of the right edge, and the next check wants all of it
        // in the right half of the cell.
        QVERIFY2(rightmost > cell.right() - 8, qPrintable(QString::number(rightmost)));
        QVERIFY2(leftmost > cell.left() + cell.width() / 2, qPrintable(QString::number(leftmost)));
    }

    void smallFontsFollowThePixelsPerInch_data()
    {
        // The limit lies between 119 and 120: small fonts apply below 120 pixels per inch and no
        // longer at 120 itself.
        QTest::addColumn<int>("ppi");
        QTest::addColumn<bool>("small");
        QTest::newRow("96") << 96 << true;
        QTest::newRow("119") << 119 << true;
        QTest::newRow("120") << 120 << false;
        QTest::newRow("144") << 144 << false;
    }
    void smallFontsFollowThePixelsPerInch()
    {
        QFETCH(int, ppi);
        QFETCH(bool, small);
        // Must come before the window is created, which settles its fonts from these values.
        SetScreenOverride(1024, ppi);
        TTempProgramFolder folder;
        TFrmMain main;
        QCOMPARE(main.SmallFonts(), small);
    }

    void controlsAreBuiltInTheFinalFont_data()
    {
        // Screen width and pixels per inch are varied separately, so that a font set late for
        // either reason would show.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("ppi");
        QTest::newRow("1024 at 96") << 1024 << 96;
        QTest::newRow("1280 at 96") << 1280 << 96;
        QTest::newRow("800 at 96") << 800 << 96;
        QTest::newRow("1024 at 120") << 1024 << 120;
        QTest::newRow("1600 at 144") << 1600 << 144;
    }
    // The window's controls are built in the font it is shown in: the grid's headers measure
    // their font as they are built, and a font of any other size is one more font to load at
    // start-up, never shown.
    void controlsAreBuiltInTheFinalFont()
    {
        QFETCH(int, width);
        QFETCH(int, ppi);
        SetScreenOverride(width, ppi);
        TTempProgramFolder folder;

        // The window's font when its first control is added to it.
        class TFirstControlFont : public QObject {
        public:
            // Stays empty until the first control arrives and is then left alone, so later font
            // changes cannot overwrite it.
            std::optional<QFont> Font;

        protected:
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // The filter sees the events of the whole application, hence the test for the main
                // window. The child may still be under construction at ChildAdded, so only its
                // widget flag is asked for; children that are not widgets, such as layouts, do not
                // count.
                if (!Font && event->type() == QEvent::ChildAdded && qobject_cast<TFrmMain *>(watched) &&
                    static_cast<QChildEvent *>(event)->child()->isWidgetType())
                    Font = static_cast<QWidget *>(watched)->font();
                // Watching only: false lets the event go on to its receiver.
                return false;
            }
        } first;
        // The controls are created inside TFrmMain's constructor, when there is no window yet to
        // put a filter on, so it goes on the application and comes off right after.
        qApp->installEventFilter(&first);
        TFrmMain main;
        qApp->removeEventFilter(&first);

        // Without this a window that added no control unnoticed would leave nothing to compare
        // below.
        QVERIFY(first.Font.has_value());
        // Family, size and stretch are compared one by one before the whole font, so a failure
        // names the part that differs.
        QCOMPARE(first.Font->families(), main.font().families());
        QCOMPARE(first.Font->pixelSize(), main.font().pixelSize());
        QCOMPARE(first.Font->stretch(), main.font().stretch());
        QCOMPARE(*first.Font, main.font());
    }

    // Starting the program clears what killed saves and prints left in the answer files' folder:
    // old temporary files of its own names that nothing holds; fresh ones, held ones and other
    // names stay.
    void startRemovesWhatKilledSavesAndPrintsLeft()
    {
        TTempProgramFolder folder;
        // One hour back, old enough for the files to count as left over.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        const QStringList gone = {QStringLiteral(".kvizo-save-abc123"), QStringLiteral(".kvizo-pdf-3w5e11264sgsf.pdf")};
        // The same kinds of name as those removed, but with the current time: only their age keeps
        // them.
        const QStringList fresh = {QStringLiteral(".kvizo-save-def456"), QStringLiteral(".kvizo-pdf-1y2p0ij32e8e7.pdf")};
        const QStringList held = {QStringLiteral(".kvizo-save-ghi789"), QStringLiteral(".kvizo-pdf-k2f8s.pdf")};
        // Near misses, all of them old, so only the name keeps them: a capital letter in the
        // middle part, nothing in the middle, no leading dot, seven characters after "save-"
        // instead of six, and an ordinary PDF.
        const QStringList others = {QStringLiteral(".kvizo-pdf-Report.pdf"), QStringLiteral(".kvizo-pdf-.pdf"),
                                    QStringLiteral("kvizo-pdf-abc.pdf"), QStringLiteral(".kvizo-save-abc1234"),
                                    QStringLiteral("Practice.pdf")};
        for (const QString &name : gone + fresh + held + others) {
            WriteBytes(folder.FilePath(name), "%PDF-1.4\n");
            if (!fresh.contains(name))
                SetModified(folder.FilePath(name), old);
        }
        QList<int> locks;
        for (const QString &name : held) {
            // A flock lock belongs to the open file and not to the process, so it also stands
            // against another open of the same file made by the window in this very process.
            const int fd = ::open(QFile::encodeName(folder.FilePath(name)).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
            // The descriptor is kept because closing it would release the lock.
            locks << fd;
        }
        // A failed check returns from the function at once, so the descriptors are closed by a
        // guard. The window is declared after it and is destroyed first, which keeps the files
        // held for as long as the window exists.
        const auto closeLocks = qScopeGuard([&locks] {
            for (const int fd : locks)
                ::close(fd);
        });

        TFrmMain main;
        // Polls while events are handled, so the files need not be gone by the time the
        // constructor returns.
        QTRY_VERIFY(!QFileInfo::exists(folder.FilePath(gone[0])) && !QFileInfo::exists(folder.FilePath(gone[1])));
        for (const QString &name : fresh + held + others)
            QVERIFY2(QFileInfo::exists(folder.FilePath(name)), qPrintable(name));
    }

private:
    // Optional, so that init can build it and cleanup destroy it for each test; a plain member
    // would live as long as the whole test object.
    std::optional<TScreenOverride> FScreen;
};

// Supplies main with a QApplication, which must exist before any widget is created.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
