/*
 * Checks how windows are resized for a pretended screen, given as a width and a resolution in
 * pixels per inch. A test that builds a window sets this override first, since the fitting works
 * from it, then constructs and fits the window and measures its widgets. The main window and a
 * plain grid dialog are held to exact pixels. The other windows are mostly held to relations:
 * containment, no overlap, and texts no wider than their room. The override is shared between the
 * tests, so it is dropped after each row.
 */
#include "main/FrmMain.h"
#include "model/FrmInfo.h"
#include "model/ScoreTable.h"
#include "platform/core/Paths.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/ScreenInfo.h"
#include "platform/widgets/StringGrid.h"
#include "results/FrmResult.h"
#include "results/FrmReview.h"
#include "results/FrmScoreTable.h"
#include "scaling/EngCom.h"
#include "sheet/FrmInput.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

// Fitting the main window (and any window with string grids) to the screen width.
class TestFitting : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, passed or failed, so a pretended screen cannot leak
    // into the next row or test.
    void cleanup() { ClearScreenOverride(); }

    // Window, column and row sizes follow the screen width alone and drop their fraction: at 1280
    // the column of 410 becomes 410 * 1280 / 1024 = 512.5, kept as 512, and at 800 the height of
    // 600 becomes 468.75, kept as 468. The panel and the font depend on the resolution too and are
    // rounded to the nearest pixel: at 1024 and 96 ppi the panel is 516 * 1024 / 853 = 619.4, so
    // 619.
    void mainWindow_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<QList<int>>("colWidths");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<int>("gridFontPx");
        // Panel 516 wide and grid font 13 px at 96 ppi; at 120 ppi the layout first grows by 120/96.
        QTest::newRow("1024 at 96") << 1024 << 96 << QSize(700, 600) << QList<int>{35, 410, 161} << 24 << 619 << 16;
        // At 120 ppi the width is measured against 1024, so only the resolution counts here: 516 *
        // 120 / 96 = 645, and the font's 13 * 120 / 96 = 16.25 gives 16.
        QTest::newRow("1024 at 120") << 1024 << 120 << QSize(700, 600) << QList<int>{35, 410, 161} << 24 << 645 << 16;
        QTest::newRow("1280 at 96") << 1280 << 96 << QSize(875, 750) << QList<int>{43, 512, 201} << 30 << 774 << 20;
        QTest::newRow("1280 at 120") << 1280 << 120 << QSize(875, 750) << QList<int>{43, 512, 201} << 30 << 806 << 20;
        QTest::newRow("800 at 96") << 800 << 96 << QSize(546, 468) << QList<int>{27, 320, 125} << 18 << 484 << 12;
        QTest::newRow("800 at 120") << 800 << 120 << QSize(546, 468) << QList<int>{27, 320, 125} << 18 << 504 << 13;
        // Below 96 ppi the contents shrink while the window does not: 516 * 72 / 96 = 387 and 13 *
        // 72 / 96 = 9.75, so 10, in a window still 700 wide.
        QTest::newRow("1024 at 72") << 1024 << 72 << QSize(700, 600) << QList<int>{35, 410, 161} << 24 << 387 << 10;
    }
    // The sizes are read straight after construction, with no show and no call to a fitting
    // function, so the constructor itself has to do the fitting.
    void mainWindow()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        QFETCH(QSize, windowSize);
        QFETCH(QList<int>, colWidths);
        QFETCH(int, rowHeight);
        QFETCH(int, panelWidth);
        QFETCH(int, gridFontPx);
        // Has to come before the window is built: an override set later would miss the fitting
        // done in the constructor.
        SetScreenOverride(screenWidth, ppi);
        // Declared before the window and so destroyed after it: the folder outlives the window
        // that works in it.
        TTempProgramFolder folder;
        TFrmMain main;
        QCOMPARE(main.size(), windowSize);
        TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        for (int col = 0; col < 3; ++col)
            QCOMPARE(grid->ColWidth(col), colWidths[col]);
        QCOMPARE(grid->RowHeight(0), rowHeight);
        QCOMPARE(FindComponent<QLabel>(&main, QStringLiteral("PnlList"))->width(), panelWidth);
        QCOMPARE(grid->font().pixelSize(), gridFontPx);
    }

    // Shared table of four widths by two resolutions, eight rows. It has no test of its own; the
    // _data slots of other tests forward to it, so a screen added here reaches all of them.
    void screens_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("ppi");
        for (const int width : {800, 1024, 1280, 1366})
            for (const int ppi : {96, 120})
                QTest::addRow("%d at %d", width, ppi) << width << ppi;
    }

    // Every item of every drop-down menu is painted whole: the style elides a text that does not
    // fit the room it paints it in, so the texts the menu draws are its items' texts, each within
    // the menu.
    void menusWhole_data() { screens_data(); }
    // Opens each drop-down in turn, captures the texts it paints and looks for each item's own
    // text among them. A shortened text would not compare equal, so finding the exact text shows
    // that nothing was elided.
    void menusWhole()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        SetScreenOverride(screenWidth, ppi);
        TTempProgramFolder folder;
        TFrmMain main;
        main.show();
        // Counted over all menus, so that the checks inside the loops cannot pass merely because
        // the menus were empty.
        int items = 0;
        for (QAction *entry : Control<QMenuBar>(main, QStringLiteral("MnuSyori"))->actions()) {
            QMenu *menu = entry->menu();
            QVERIFY(menu);
            // The menu has to be open and its events handled before its item rectangles and
            // painting are measured.
            menu->popup(main.mapToGlobal(QPoint(0, 0)));
            QApplication::processEvents();
            QCOMPARE(menu->font().pixelSize(), main.font().pixelSize());
            const QList<TPaintedText> painted = PaintedTexts(*menu);
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                ++items;
                // The "&" only marks the shortcut letter and is not painted as such, so it is
                // taken out before the texts are compared.
                const QString text = QString(action->text()).remove(QLatin1Char('&'));
                const auto found =
                    std::find_if(painted.begin(), painted.end(), [&](const TPaintedText &t) { return t.Text == text; });
                QVERIFY2(found != painted.end(), qPrintable(QStringLiteral("%1 not painted whole").arg(text)));
                const QRect item = menu->actionGeometry(action);
                // QRect::right() is the last pixel inside the rectangle, so the true edge is one
                // further, hence the + 1.
                QVERIFY2(found->At.x() + QFontMetricsF(menu->font()).horizontalAdvance(text) <= item.right() + 1,
                         qPrintable(text));
            }
            // U+2026 is the ellipsis that marks an elided text. This also covers painted texts
            // that are not an item's name, which the search above does not look at.
            for (const TPaintedText &t : painted)
                QVERIFY2(!t.Text.contains(QChar(0x2026)), qPrintable(t.Text));
            menu->hide();
        }
        QCOMPARE(items, 8);
    }

    // The review window is fitted as the others are: its list in the main window's list's font, its
    // size from the screen width, its buttons on the screen whatever the title's length.
    void reviewWindow_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QString>("title");
        // 82 characters of three bytes: a title of 246 bytes, the longest a file name takes.
        const QString longTitle = QString(82, QChar(0x554F));
        for (const int width : {800, 1024, 1280, 1366}) {
            for (const int ppi : {96, 120}) {
                QTest::addRow("%d at %d", width, ppi) << width << ppi << QStringLiteral("Practice 1");
                QTest::addRow("%d at %d, long title", width, ppi) << width << ppi << longTitle;
            }
        }
    }
    // Runs the review window beside a main window, which serves as the reference for the list
    // font. The review is declared after the main window it is given, so it is destroyed first.
    void reviewWindow()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        QFETCH(QString, title);
        SetScreenOverride(screenWidth, ppi);
        TTempProgramFolder folder;
        const QString file = ProgramFolder() + title + QStringLiteral(".KVZ");
        // The long title takes 82 * 3 = 246 bytes in UTF-8 and the extension 4 more, which just
        // reaches the 250 allowed here.
        QCOMPARE(QFile::encodeName(title + QStringLiteral(".KVZ")).size() <= 250, true);
        WriteBytes(file, TFrmInfo::AnswerFileTemplate());
        TFrmMain main;
        TFrmReview review({file, &TTestFormat::Classic(), false}, &main);
        FitReviewToScreen(review);
        review.show();
        QApplication::processEvents();
        const int listFont = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->font().pixelSize();
        QCOMPARE(Control<QTreeWidget>(review, QStringLiteral("TvwReview"))->font().pixelSize(), listFont);
        // The layout grows by ppi / 96 and then by the screen width over 853 at 96 ppi or over
        // 1024 at 120. For 1024 at 96 that is 1.2005, for 1024 at 120 it is 1.25.
        const double scale = double(screenWidth) * ppi / ((ppi == 96 ? 853 : 1024) * 96);
        // The design width is 640: 1024 at 96 gives 768 and 1024 at 120 gives 800. The screen
        // width is the upper limit; the widest row, 1366 at 120, gives 1067 and stays below it.
        QCOMPARE(review.width(), qMin(screenWidth, qRound(640 * scale)));
        for (const char *name : {"BtnClose", "BtnCopy", "BtnPrint", "LblFName"}) {
            const QWidget *control = Control(review, QString::fromLatin1(name));
            QVERIFY2(control->geometry().right() < review.width(), name);
        }
        // The group and count columns hold their headings and texts whole in the fitted fonts.
        auto *tree = Control<QTreeWidget>(review, QStringLiteral("TvwReview"));
        // The iterator below visits collapsed items as well, but expanding puts the tree in the
        // state where all its rows need their room.
        tree->expandAll();
        for (const int column : {0, 1})
            QVERIFY(tree->columnWidth(column) >= tree->header()->sectionSizeHint(column));
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // A spanned item draws its text across all columns, so the width of the first column
            // does not limit it.
            if ((*it)->isFirstColumnSpanned())
                continue;
            // Each level moves the text right by one indentation, and a top-level item already has
            // one for its expander, so counting starts at 1. A child of a top-level item therefore
            // needs 2 * indentation plus its text width.
            int depth = 1;
            for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            const auto width = [&](int column) { return QFontMetrics(tree->font()).horizontalAdvance((*it)->text(column)); };
            QVERIFY2(depth * tree->indentation() + width(0) <= tree->columnWidth(0), qPrintable((*it)->text(0)));
            QVERIFY2(width(1) <= tree->columnWidth(1), qPrintable((*it)->text(1)));
        }
        auto *label = Control<QLabel>(review, QStringLiteral("LblFName"));
        // The full title has to stay readable in the tool tip, because the text in the label has
        // to fit its room even for the 82-character title.
        QVERIFY(label->toolTip().endsWith(title));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width());
    }

    // The results window's split box stands exactly under the Section grid, fitted as the
    // program fits the window.
    void resultsFormatBoxUnderTheGrid_data() { screens_data(); }
    void resultsFormatBoxUnderTheGrid()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        SetScreenOverride(screenWidth, ppi);
        TTempProgramFolder folder;
        const QString file = ProgramFolder() + QStringLiteral("Practice 1.KVZ");
        WriteBytes(file, TFrmInfo::AnswerFileTemplate());
        TFrmResult results({file, &TTestFormat::Classic(), ppi < 120}, nullptr);
        // Unlike the main window, this one is fitted by an explicit call. The design height is
        // asked of the form itself, so the form has to exist first.
        FitFormToScreen(&results, 800, results.DesignHeight());
        const QWidget *grid = Control(results, QStringLiteral("GrdTotal"));
        const QWidget *box = Control(results, QStringLiteral("LblFormat"));
        QCOMPARE(box->x(), grid->x());
        QCOMPARE(box->width(), grid->width());
        // QRect::bottom() is the last row of pixels inside the grid, so a greater y means that the
        // two do not overlap.
        QVERIFY(box->y() > grid->geometry().bottom());
    }

    // The results' estimated score: its block within the window, its lines whole (with a table and
    // without one), its button's text whole.
    void resultsEstimateWhole_data() { screens_data(); }
    void resultsEstimateWhole()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        SetScreenOverride(screenWidth, ppi);
        TTempProgramFolder folder;
        const QString file = ProgramFolder() + QStringLiteral("Practice 1.KVZ");
        WriteBytes(file, TFrmInfo::AnswerFileTemplate());
        // The pass without a table has to come first: the table and its key are saved to disk in
        // the second pass and nothing here removes them again. A new results window is built in
        // each pass, after the saving.
        for (const bool table : {false, true}) {
            if (table) {
                QList<TScoreBand> bands;
                for (const TScoreSection section : {TScoreSection::Listening, TScoreSection::Reading})
                    for (int i = 0; i < 20; ++i)
                        bands << TScoreBand{section, i * 5, i == 19 ? 100 : i * 5 + 4, 5 + 20 * i, 90 + 20 * i};
                SaveScoreTable(ProgramFolder(), {QStringLiteral("公式問題集 8"), bands});
                QVERIFY(SaveScoreTableKey(file, QStringLiteral("公式問題集 8")));
            }
            TFrmResult results({file, &TTestFormat::Classic(), ppi < 120}, nullptr);
            FitFormToScreen(&results, 800, results.DesignHeight());
            auto *label = Control<QLabel>(results, QStringLiteral("LblEstimate"));
            auto *button = Control<QPushButton>(results, QStringLiteral("BtnScoreTable"));
            QVERIFY(results.rect().contains(label->geometry()) && results.rect().contains(button->geometry()));
            QVERIFY(!label->geometry().intersects(button->geometry()));
            QVERIFY2(button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) < button->width(),
                     qPrintable(button->text()));
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            // Comparing with EstimateLines ties the label to the form's current estimate, so the
            // width checks below measure the real lines and not some leftover text.
            QCOMPARE(lines, EstimateLines(results.Estimate()));
            for (const QString &line : lines)
                QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
            // Room for two lines is required with and without a table, whichever text is shown.
            QVERIFY(label->height() >= 2 * label->fontMetrics().height());
        }
    }

    // The score tables' window: within the screen, every button's text and every column's
    // heading whole.
    void scoreTableWindow_data() { screens_data(); }
    void scoreTableWindow()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        SetScreenOverride(screenWidth, ppi);
        TTempProgramFolder folder;
        const QString file = ProgramFolder() + QStringLiteral("Practice 1.KVZ");
        WriteBytes(file, TFrmInfo::AnswerFileTemplate());
        TFrmScoreTable window({ProgramFolder(), file});
        window.show();
        QApplication::processEvents();
        QVERIFY2(window.width() <= screenWidth, qPrintable(QString::number(window.width())));
        // The override gives only a width, so a screen of 4:3 is assumed for the height: 800
        // allows 600, and 1366 allows 1024 after integer division.
        QVERIFY(window.height() <= screenWidth * 3 / 4);
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (!button->isVisible())
                continue;
            // A button may sit inside a nested container, where its own geometry is relative to
            // that container; mapTo brings it into the window's coordinates.
            QVERIFY2(window.rect().contains(QRect(button->mapTo(&window, QPoint()), button->size())),
                     qPrintable(button->objectName()));
            // "&" marks the underlined letter and is not drawn.
            const QString drawn = QString(button->text()).remove(QLatin1Char('&'));
            QVERIFY2(button->fontMetrics().horizontalAdvance(drawn) < button->width(), qPrintable(button->text()));
        }
        auto *table = Control<QTableWidget>(window, QStringLiteral("TblBands"));
        for (int col = 0; col < table->columnCount(); ++col)
            QVERIFY2(table->horizontalHeader()->sectionSizeHint(col) <= table->columnWidth(col),
                     qPrintable(table->horizontalHeaderItem(col)->text()));
    }

    // The recording's player on the sheet stands below the buttons, as wide as the questions,
    // within the window, covering no question and no button; its controls are within it.
    void sheetPlayerBelowTheQuestions_data() { screens_data(); }
    // Builds a sheet whose file already carries a recording, which is what makes the player panel
    // appear, and then measures the panel against its neighbours and its own controls.
    void sheetPlayerBelowTheQuestions()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        SetScreenOverride(screenWidth, ppi);
        TTempProgramFolder folder;
        const QString file = ProgramFolder() + QStringLiteral("Practice 1.KVZ");
        TRecording recording;
        recording.Tracks = QStringList{QStringLiteral("/nowhere/Track 1.mp3"), QStringLiteral("/nowhere/Track 2.mp3")};
        // Runs parallel to the track list: the first track starts at question 1, the second at
        // question 7.
        recording.FirstQuestion = {1, 7};
        WriteBytes(file, TFrmInfo::WithRecording(TFrmInfo::AnswerFileTemplate(), recording));
        TSheetRequest request{file, &TTestFormat::Classic(), 1, true, ppi < 120};
        // Answers with an empty optional at once, so a request to pick a recording cannot leave
        // the test waiting for a dialog.
        request.PickRecording = [](QWidget *, const TRecording &) { return std::optional<TRecording>(); };
        TFrmInput sheet(request);
        sheet.show();
        QApplication::processEvents();
        QWidget *panel = Control(sheet, QStringLiteral("PnlPlayer"));
        QVERIFY(panel->isVisible());
        const QRect area = panel->geometry();
        QVERIFY(sheet.rect().contains(area));
        for (const char *name : {"PnlPart1", "PnlPart2", "PnlPart3", "PnlPart4", "BtnClose", "BtnClear", "BtnPrev", "BtnNext"})
            QVERIFY2(!Control(sheet, QLatin1String(name))->geometry().intersects(area), name);
        QCOMPARE(area.left(), Control(sheet, QStringLiteral("PnlPart1"))->x());
        QCOMPARE(area.right(), Control(sheet, QStringLiteral("PnlPart4"))->geometry().right());
        QVERIFY(area.height() >= panel->minimumSizeHint().height());
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            // findChildren descends through all levels, but only a direct child's geometry is in
            // the panel's own coordinates and can be compared with its rect.
            if (!control->isVisible() || control->parentWidget() != panel)
                continue;
            QVERIFY2(panel->rect().contains(control->geometry()), qPrintable(control->objectName()));
            // A widget without a layout or hint of its own reports -1 as minimum width and passes;
            // the others must not be squeezed below their hint.
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(control->objectName()));
        }
        // A button's text fits it whole.
        for (QPushButton *button : panel->findChildren<QPushButton *>())
            if (button->isVisible() && !button->text().isEmpty())
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), qPrintable(button->text()));
    }

    // A window of the results window's shape: size, grid columns and rows follow the screen width.
    void gridWindow_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("childLeft");
        QTest::newRow("1024 at 120: unchanged") << 1024 << 120 << QSize(800, 450) << 84 << 32 << 100;
        // 100 * 1024 / 853 = 120.05, so the child moves to 120 although the window and the cells
        // keep their size.
        QTest::newRow("1024 at 96: contents enlarged") << 1024 << 96 << QSize(800, 450) << 84 << 32 << 120;
        // The enlargement belongs to exactly 96 pixels per inch, not to its neighbours.
        QTest::newRow("1024 at 95: unchanged") << 1024 << 95 << QSize(800, 450) << 84 << 32 << 100;
        QTest::newRow("1024 at 97: unchanged") << 1024 << 97 << QSize(800, 450) << 84 << 32 << 100;
        QTest::newRow("1280 at 95: as at 120") << 1280 << 95 << QSize(1000, 562) << 105 << 40 << 125;
        QTest::newRow("1280 at 120") << 1280 << 120 << QSize(1000, 562) << 105 << 40 << 125;
        QTest::newRow("1280 at 96") << 1280 << 96 << QSize(1000, 562) << 105 << 40 << 150;
        QTest::newRow("800 at 96") << 800 << 96 << QSize(625, 351) << 65 << 25 << 94;
    }
    void gridWindow()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, ppi);
        QFETCH(QSize, windowSize);
        QFETCH(int, colWidth);
        QFETCH(int, rowHeight);
        QFETCH(int, childLeft);
        SetScreenOverride(screenWidth, ppi);
        QDialog window;
        window.resize(800, 450);
        auto *grid = new TStringGrid(&window);
        grid->setGeometry(100, 80, 315, 268);
        grid->SetColCount(4);
        grid->SetRowCount(8);
        grid->SetDefaultRowHeight(32);
        grid->SetColWidth(0, 84);
        // Passes the same 800 by 450 the dialog was given above: these are the design sizes the
        // new window size is worked out from.
        FitFormToScreen(&window, 800, 450);
        QCOMPARE(window.size(), windowSize);
        QCOMPARE(grid->ColWidth(0), colWidth);
        // Row 7 is the last of eight, so the new height has to reach every row and not just the
        // first.
        QCOMPARE(grid->RowHeight(7), rowHeight);
        QCOMPARE(grid->x(), childLeft);
    }

    // Width 0 scales the contents (and the window with them) and leaves the grid cells alone.
    void contentsOnly()
    {
        SetScreenOverride(1280, 120);
        QDialog window;
        window.resize(400, 200);
        auto *grid = new TStringGrid(&window);
        grid->setGeometry(8, 8, 100, 100);
        grid->SetColCount(2);
        grid->SetRowCount(2);
        grid->SetColWidth(0, 40);
        // The scale is 1280 / 1024 = 1.25, so 400 by 200 becomes 500 by 250 and the grid moves
        // from 8 to 10. The height of 999 has no effect when the width is 0.
        FitFormToScreen(&window, 0, 999);
        QCOMPARE(window.size(), QSize(500, 250));
        QCOMPARE(grid->geometry(), QRect(10, 10, 125, 125));
        QCOMPARE(grid->ColWidth(0), 40);
    }

    // The result is a * b / c, rounded once at the end. A half goes away from zero on both sides:
    // 5 / 2 = 2.5 gives 3 and -2.5 gives -3. An exact result stays as it is: 12 * 600 / 72 = 100.
    void mulDivRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        QTest::newRow("pen at 600") << 600 << 2 << 144 << 8;
        QTest::newRow("pen at 360") << 360 << 2 << 144 << 5;
        // 30 * 2 / 144 = 0.42 rounds to 0, so a caller that needs a visible size has to set its
        // own minimum.
        QTest::newRow("pen at 30") << 30 << 2 << 144 << 0;
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("negative half") << -5 << 1 << 2 << -3;
        QTest::newRow("font 12 pt at 600") << 12 << 600 << 72 << 100;
    }
    void mulDivRoundsHalfAwayFromZero()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, result);
        QCOMPARE(MulDiv(a, b, c), result);
    }
};

// Creates a QApplication, which the widgets need before any of them is built, and then runs the
// private slots.
QTEST_MAIN(TestFitting)
#include "tst_fitting.moc"
