/*
 * Checks what the desktop sees of the program's windows: captions, fonts, palette, how texts fit
 * their controls, how the list scrolls and where windows open. Most tests build a TFrmMain over a
 * temporary folder of answer files and open the other windows from it, with a screen width and
 * resolution set by an override that cleanup() clears again. TFitChecker measures the texts of a
 * window and gathers every misfit, so that one run reports them together. Tests that need another
 * platform, theme or screen layout start this same executable again as a child process with a
 * changed environment and judge it by its exit code and printed output. main() therefore has two
 * modes: the normal test run, and a caption printer for the child of captionsUnderX().
 */
#include "TestSupport.h"

#include "about/FrmManual.h"
#include "about/FrmVersion.h"
#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "model/FrmInfo.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/ScreenInfo.h"
#include "platform/widgets/StringGrid.h"
#include "results/FrmResult.h"
#include "scaling/EngCom.h"
#include "sheet/FrmInput.h"
#include "sheet/SheetClock.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QWheelEvent>

namespace {

// Every window of the program with its caption as the layouts give it.
struct TWindowCase {
    // Short key of the window: PrintXCaptions() prints it before the caption and captionsUnderX()
    // searches for it, so both sides have to take it from this list.
    QString Name;
    // The exact title expected, compared for equality with the widget's title and with its native
    // window's title.
    QString Caption;
    // Builds the window from the main window's current state. An empty pointer stands for the main
    // window itself, which the caller already owns, so each caller puts &main in its place.
    std::function<std::unique_ptr<QWidget>(TFrmMain &)> Make;
};

// The order of the entries matters, because they share one main window: "newreg" clears the file
// name, "answer" and "score" select the first file again, and "results" relies on the file that
// "score" left selected. The caller needs at least one answer file in the program folder.
QList<TWindowCase> WindowCases()
{
    // The main entry creates nothing. Returning the main window here would hand it to a
    // unique_ptr, which would delete an object the caller holds on its stack.
    return {
        {QStringLiteral("main"), QStringLiteral("KVIZO PRACTICE Ⅱ"), [](TFrmMain &) { return std::unique_ptr<QWidget>(); }},
        {QStringLiteral("newreg"), QStringLiteral("新規登録画面"),
         [](TFrmMain &main) {
             // An empty file name gives the window for a new registration; everyTextFits() passes
             // a selected file's name to the same class to get the renaming state.
             main.SetFileName(QString());
             return std::unique_ptr<QWidget>(new TFrmNewReg(main.FileName(), &TFrmMain::NameFile, &main));
         }},
        {QStringLiteral("answer"), QStringLiteral("回答画面"),
         [](TFrmMain &main) {
             // Selects the file again, since the entry before this one cleared the name and a
             // sheet is requested for the selected file.
             main.SelectFileRow(1);
             return std::unique_ptr<QWidget>(new TFrmInput(main.SheetRequest(main.CurrentPart(), true).value(), &main));
         }},
        {QStringLiteral("score"), QStringLiteral("採点画面"),
         [](TFrmMain &main) {
             // Here the second argument of SheetRequest() is false for scoring, where the entry
             // above passes true for answering.
             main.SelectFileRow(1);
             return std::unique_ptr<QWidget>(new TFrmInput(main.SheetRequest(main.CurrentPart(), false).value(), &main));
         }},
        {QStringLiteral("results"), QStringLiteral("総合結果"),
         [](TFrmMain &main) { return std::unique_ptr<QWidget>(new TFrmResult(main.ResultRequest(), &main)); }},
        {QStringLiteral("about"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"),
         [](TFrmMain &main) { return std::unique_ptr<QWidget>(new TFrmVersion(&main)); }},
    };
}

// An answer file with every question answered and keyed; page 1 all right (its tally reads
// "100.0%"), the others partly.
QByteArray FullAnswerFile()
{
    // Starts from the program's own empty template and writes one digit per question, cycling
    // through the choices of the page. On pages 2 to 8 each third question, from the first on,
    // gets a key one choice further and so counts as wrong. With four choices, question index 0
    // has answer 1 and key 2, index 1 has 2 and 2, and index 3 has 4 and key 1, as the modulo
    // wraps round.
    QByteArray bytes = TFrmInfo::AnswerFileTemplate();
    for (TPartPage page = 1; page <= 8; ++page) {
        const int count = TTestFormat::Classic().QuestionCount(page);
        const int choices = TTestFormat::Classic().ChoiceCount(page);
        QByteArray answers, key;
        for (int i = 0; i < count; ++i) {
            // Digits start at '1', so the choice index 0 is stored as 1. The counts come from the
            // format and are not repeated here, which keeps the strings as long as the page has
            // questions.
            answers += char('1' + i % choices);
            key += page == 1 || i % 3 ? char('1' + i % choices) : char('1' + (i + 1) % choices);
        }
        // Each write returns the whole file anew, so the result has to be carried into the next
        // write or the earlier pages would be lost.
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Answer" + QByteArray::number(page), answers);
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Correct" + QByteArray::number(page), key);
    }
    return bytes;
}

// The program folder with enough answer files for the list to need its scroll bar; the
// newest is fully answered.
void FillProgramFolder(const TTempProgramFolder &folder, int count)
{
    // A fixed time gives the same list on every run. Each further file is 3671 seconds, that is
    // 1:01:11, older: file 0 has 23:58:58 and file 1 has 22:57:47. The newest one lands in row 1
    // of the list, which is why tests call SelectFileRow(1) to get the fully answered file.
    const QDateTime time(QDate(2026, 12, 28), QTime(23, 58, 58));
    for (int i = 0; i < count; ++i) {
        // The newest file has the long name with Japanese and Latin letters, a harder case for the
        // column width and the texts that show the file's name.
        const QString path =
            folder.FilePath(i == 0 ? QStringLiteral("KVIZO 公式問題集 Test 1.KVZ") : QStringLiteral("Practice %1.KVZ").arg(i));
        WriteBytes(path, i == 0 ? FullAnswerFile() : TFrmInfo::AnswerFileTemplate());
        // The time is set after the bytes are written, as writing would set it to the present
        // again.
        SetModified(path, time.addSecs(-3671 * i));
    }
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white: the three weights add up
// to 1.
double Luminance(const QColor &color)
{
    // Undoes the sRGB curve for one channel in the range 0 to 1. Dark values lie on its straight
    // part, the others on the power part.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// Contrast ratio of two colours in either order, since the lighter one is always put on top: 1 for
// equal colours, and 1.05 / 0.05 = 21 for black and white.
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour a control's text stands on: its own filled background or the nearest filled
// ancestor's.
QColor BackgroundBehind(const QWidget *control)
{
    // The climb ends at the window at the latest, because a window counts as filled whether or not
    // it asks for its background to be painted. A child dialog thus doesn't take the colour of the
    // window that opened it.
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    // Reached only for a null control; it gives an invalid colour.
    return {};
}

// Every text of a window that does not fit the room it has, as "control: text (needed > room)".
class TFitChecker {
public:
    // Grows over all the windows checked with this object and is never cleared here. The tests
    // look at it once at the end, so the first misfit doesn't hide the later ones.
    QStringList Problems;

    // Checks the labels, push buttons, grids and radio buttons among the window's descendants and
    // passes over other kinds of control. The state text goes in front of each problem, to tell
    // apart several checks of windows of one class.
    void CheckWindow(QWidget *window, const QString &state)
    {
        FState = state;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            // Asks whether the control would be seen if the window were, so that a control hidden
            // on purpose is left out.
            if (!control->isVisibleTo(window))
                continue;
            if (auto *label = qobject_cast<QLabel *>(control))
                CheckLabel(label);
            else if (auto *button = qobject_cast<QPushButton *>(control))
                CheckButton(button);
            else if (auto *grid = qobject_cast<TStringGrid *>(control))
                CheckGrid(grid);
            else if (auto *choice = qobject_cast<QRadioButton *>(control))
                CheckRadio(choice);
        }
    }

    // The menu bar and every drop-down: the drop-downs in the bar's font, as large as it is,
    // and every item whole in its drop-down.
    void CheckMenus(QMenuBar *bar, const QString &state)
    {
        // Both check functions set the state themselves, so a report doesn't carry the name of the
        // window checked before.
        FState = state;
        const QFontInfo barFont(bar->font());
        for (QAction *entry : bar->actions()) {
            // An entry without a drop-down has nothing more to measure.
            QMenu *menu = entry->menu();
            if (!menu)
                continue;
            QString title = entry->text();
            // Takes out the marks of access keys, which need no width, and keeps one & of a
            // doubled pair: "&File" becomes "File" and "A&&B" becomes "A&B".
            title.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const QRect inBar = bar->actionGeometry(entry);
            if (QFontMetrics(bar->font()).horizontalAdvance(title) > inBar.width())
                Report(bar, title, QStringLiteral("wider than its place %1 in the bar").arg(inBar.width()));
            // QFontInfo tells which font is really used after matching. Comparing the fonts as
            // requested could miss a drop-down that ends up in another family or size.
            const QFontInfo menuFont(menu->font());
            if (menuFont.pixelSize() != barFont.pixelSize() || menuFont.family() != barFont.family())
                Report(menu, title,
                       QStringLiteral("drop-down in %1 %2 px, the bar in %3 %4 px")
                           .arg(menuFont.family())
                           .arg(menuFont.pixelSize())
                           .arg(barFont.family())
                           .arg(barFont.pixelSize()));
            // The drop-downs haven't been opened, so they are polished and sized here first; the
            // item places read below depend on that layout.
            menu->ensurePolished();
            menu->adjustSize();
            const QFontMetrics metrics(menu->font());
            for (QAction *item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                QString text = item->text();
                text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
                // The text needs the style's horizontal margin on both sides besides its own
                // advance. An item narrower than this sum would show its text cut.
                const QRect place = menu->actionGeometry(item);
                if (metrics.horizontalAdvance(text) + 2 * menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu) >
                    place.width())
                    Report(menu, text, QStringLiteral("wider than its item %1").arg(place.width()));
                // right() is the last pixel inside the rectangle, so in a menu 100 wide an item
                // may reach 99, and 100 is already outside.
                if (place.right() >= menu->width() || place.height() < metrics.height())
                    Report(menu, text, QStringLiteral("item %1 outside the drop-down").arg(RectText(place)));
            }
        }
    }

private:
    // Records the problem and goes on, where a QVERIFY would end the test at the first misfit. The
    // object name identifies the control within the window.
    void Report(const QWidget *control, const QString &text, const QString &what)
    {
        Problems << QStringLiteral("%1 %2 \"%3\": %4").arg(FState, control->objectName(), text, what);
    }

    // The text's ink must lie in the control and in every ancestor, and no visible control
    // may cover it.
    void CheckInk(const QWidget *control, const QString &text, const QRect &ink)
    {
        // The ink rectangle is in the control's own coordinates here; the checks further down map
        // it to those of each ancestor, the window and the parent.
        if (!control->rect().contains(ink))
            Report(control, text, QStringLiteral("ink %1 outside %2").arg(RectText(ink), RectText(control->rect())));
        for (const QWidget *ancestor = control->parentWidget(); ancestor && !ancestor->isWindow();
             ancestor = ancestor->parentWidget()) {
            // The control may lie inside a panel that is too small for it. Qt clips children to
            // their parent, so each panel on the way up has to hold the ink too. The loop stops
            // before the window, which is checked separately.
            const QRect inAncestor(control->mapTo(ancestor, ink.topLeft()), ink.size());
            // A framed panel's bevel is no room for text, nor is the pixel next to it.
            const QRect frame = ancestor->contentsRect();
            // For a panel 100 wide with a frame of one pixel the contents run from 1 to 98, and
            // the room left for text from 2 to 97. Without a frame the two rectangles are equal
            // and the whole panel is room.
            const QRect room = frame == ancestor->rect() ? frame : frame.adjusted(1, 0, -1, 0);
            if (!room.contains(inAncestor))
                Report(
                    control, text,
                    QStringLiteral("ink %1 outside %2 of %3").arg(RectText(inAncestor), RectText(room), ancestor->objectName()));
        }
        // Nor past the window's own edge.
        const QWidget *window = control->window();
        const QRect inWindow(control->mapTo(window, ink.topLeft()), ink.size());
        if (window != control && !window->rect().contains(inWindow))
            Report(control, text,
                   QStringLiteral("ink %1 outside the window %2").arg(RectText(inWindow), RectText(window->rect())));
        // Without a parent there are no siblings that could cover the text.
        const QWidget *parent = control->parentWidget();
        if (!parent)
            return;
        const QRect inParent(control->mapTo(parent, ink.topLeft()), ink.size());
        const QObjectList &siblings = parent->children();
        // Qt keeps children in stacking order, the later ones on top, so only the siblings after
        // this control can hide it. The const_cast merely lets indexOf() compare the pointer;
        // nothing is changed.
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(control)) + 1; i < siblings.size(); ++i) {
            // The children of a widget include layouts, actions and other objects, for which the
            // cast gives null, and owned dialogs, which are windows and lie elsewhere.
            const auto *sibling = qobject_cast<const QWidget *>(siblings[i]);
            if (sibling && sibling->isVisible() && !sibling->isWindow() && sibling->geometry().intersects(inParent))
                Report(control, text, QStringLiteral("ink %1 under %2").arg(RectText(inParent), sibling->objectName()));
        }
        // A control's own children are drawn over its text as well.
        for (const QObject *child : control->children()) {
            const auto *cover = qobject_cast<const QWidget *>(child);
            if (cover && cover->isVisible() && !cover->isWindow() && cover->geometry().intersects(ink))
                Report(control, text, QStringLiteral("ink %1 under %2").arg(RectText(ink), cover->objectName()));
        }
    }

    static QString RectText(const QRect &rect)
    {
        return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }

    // Where the text's ink lands when drawn with its advance box aligned in room.
    static QRect InkIn(const QFontMetrics &metrics, const QString &text, const QRect &room, Qt::Alignment alignment)
    {
        // Example: a text with advance 60, height 14 and ascent 11, centred in a room of 100 by
        // 20, is placed at 20,3. If its tight rectangle starts 10 above the baseline and is 10
        // high, the ink runs from 3 + 11 - 10 = 4 for 10 pixels.
        const QSize box(metrics.horizontalAdvance(text), metrics.height());
        const QRect placed = QStyle::alignedRect(Qt::LeftToRight, alignment, box, room);
        // The tight rectangle is measured from the baseline, so its top is negative for ordinary
        // letters. The ascent brings it back to the top of the placed box.
        const QRect tight = metrics.tightBoundingRect(text);
        // Across, the advance is the room a text takes (the last glyph's side bearing included);
        // down, the ink.
        return QRect(placed.left(), placed.top() + metrics.ascent() + tight.top(), box.width(), tight.height());
    }

    // Works out the rectangle the label has for text, inside its frame, margin and indent, places
    // the text there by the label's alignment and hands the ink to CheckInk().
    void CheckLabel(QLabel *label)
    {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        const QFontMetrics metrics(label->font());
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        // Only an indent that was set counts, and only on the side the text is aligned to. The
        // default of a label is a negative number, which would widen the room if it were taken as
        // a width.
        if (label->indent() > 0)
            room.adjust(label->alignment() & Qt::AlignLeft ? label->indent() : 0, 0,
                        label->alignment() & Qt::AlignRight ? -label->indent() : 0, 0);
        // Text of several lines: the box all its lines take, as the label lays them out.
        if (text.contains(QLatin1Char('\n')))
            CheckInk(label, text, metrics.boundingRect(room, int(label->alignment()), text));
        else
            CheckInk(label, text, InkIn(metrics, text, room, label->alignment()));
    }

    // Measures the text in the area the style leaves inside the button's edge. Buttons without
    // text are skipped.
    void CheckButton(QPushButton *button)
    {
        QString text = button->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (text.isEmpty())
            return;
        // The option gives the style the button's size and state, from which it works out the
        // contents rectangle.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        CheckInk(button, text, InkIn(QFontMetrics(button->font()), text, room, Qt::AlignCenter));
    }

    // The style's contents rectangle begins after the round indicator, so a text that is too long
    // shows up as ink past the right edge of the control.
    void CheckRadio(QRadioButton *choice)
    {
        QString text = choice->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        QStyleOptionButton option;
        option.initFrom(choice);
        option.text = text;
        const QRect room = choice->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, choice);
        CheckInk(choice, text, InkIn(QFontMetrics(choice->font()), text, room, Qt::AlignLeft | Qt::AlignVCenter));
    }

    // Measures the grid cell by cell, as cells are no widgets and CheckInk() can't see them. Cells
    // that the user can bring into view by scrolling are no problem and are passed over.
    void CheckGrid(TStringGrid *grid)
    {
        const QFontMetrics metrics(grid->font());
        const QRect visible = grid->viewport()->rect();
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 0; col < grid->ColCount(); ++col) {
                // Cell() and CellRect() take the column first and the row second.
                const QString text = grid->Cell(col, row);
                if (text.isEmpty())
                    continue;
                // The "№" column counts to 999 in its width; more rows than that are not planned for.
                if (col == 0 && text.toInt() >= 1000)
                    continue;
                const QRect cell = grid->CellRect(col, row);
                // Rows scrolled away entirely have no visible text to judge.
                if (!cell.intersects(visible))
                    continue;
                // A row half out at the bottom of a list that scrolls is brought in by scrolling.
                if (grid->verticalScrollBar()->isVisible() && cell.bottom() > visible.bottom())
                    continue;
                // A data row that has scrolled partly under the heading is skipped, while the
                // fixed rows themselves are still checked.
                if (row >= grid->FixedRows() && cell.top() < grid->CellRect(0, 0).bottom())
                    continue; // under the heading
                // Text starts two pixels in, and needs as much at the far side.
                const QRect room = cell.adjusted(2, 2, -1, 0).intersected(visible);
                // As in InkIn(), the width is the advance and the height that of the ink, with the
                // ascent leading from the top of the text to its baseline.
                const QRect tight = metrics.tightBoundingRect(text);
                const QRect ink(cell.left() + 2, cell.top() + 2 + metrics.ascent() + tight.top(), metrics.horizontalAdvance(text),
                                tight.height());
                if (!room.contains(ink))
                    Problems << QStringLiteral("%1 %2 cell %3,%4 \"%5\": ink %6 outside %7")
                                    .arg(FState, grid->objectName())
                                    .arg(col)
                                    .arg(row)
                                    .arg(text, RectText(ink), RectText(room));
            }
        }
    }

    // Set by CheckWindow() and CheckMenus(), and read by the reports that follow from them.
    QString FState;
};

// Starts an X server of its own; its display (":N"), or empty when it did not start.
QString StartXvfb(QProcess &server, const QString &xvfb, const QString &screen)
{
    // The caller owns the process and has to keep it for as long as the display is needed, because
    // a QProcess ends its program when it is destroyed.
    server.setProgram(xvfb);
    // -displayfd picks a free display number and writes it to descriptor 1.
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         screen});
    server.start();
    // An empty result covers both failures, a program that doesn't start and one that reports no
    // display in time.
    if (!server.waitForStarted())
        return {};
    QByteArray number;
    // Waits up to twenty seconds in slices of half a second. The number counts as complete only
    // with its line end, since a read may stop half way: "9" of "99\n" would name another display.
    QDeadlineTimer deadline(20000);
    while (!number.contains('\n') && !deadline.hasExpired())
        if (server.waitForReadyRead(500))
            number += server.readAllStandardOutput();
    // The display name is a colon and the number without its line end: "99\n" gives ":99".
    return number.contains('\n') ? QLatin1Char(':') + QString::fromLatin1(number.trimmed()) : QString();
}

} // namespace

// Some slots do the checking themselves. Others prepare an X server, a theme or a screen layout
// and run chosen slots of this class in a child process by name, so a renamed slot has to be
// renamed in those argument lists and in the expected PASS lines too.
class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row. The override is state of the whole
    // program, and the next test would otherwise be laid out for the width of the last one.
    void cleanup() { ClearScreenOverride(); }

    // The caption a window system shows is the layout's caption, nothing appended.
    void captionsAreTheLayouts()
    {
        // The recorder stands before any window is made, so the count checked in the loop takes in
        // messages raised while the windows are built and shown.
        TMessageRecorder messages;
        TTempProgramFolder folder;
        FillProgramFolder(folder, 1);
        TFrmMain main;
        main.SelectFileRow(1);
        for (const TWindowCase &window : WindowCases()) {
            std::unique_ptr<QWidget> made = window.Make(main);
            // The empty pointer is the main window's own entry; the others are owned by "made" and
            // go at the end of each round, before the main window.
            QWidget *shown = made ? made.get() : &main;
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            QCOMPARE(messages.Count(), 0);
            QCOMPARE(shown->windowTitle(), window.Caption);
            // The native window exists only once the widget has been shown, so this comes after
            // the wait. Its title is compared as well as the widget's, because it is what is
            // handed on to the window system.
            QVERIFY(shown->windowHandle());
            QCOMPARE(shown->windowHandle()->title(), window.Caption);
            shown->hide();
        }
    }

    // Under a real X server the windows' WM_NAME and _NET_WM_NAME are the bare captions.
    void captionsUnderX()
    {
        // Needs two programs of the X distribution and skips without them, since the titles are
        // read from outside the process, as a window manager would.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (xvfb.isEmpty() || xprop.isEmpty())
            QSKIP("Xvfb and xprop are needed");
        QProcess server;
        const QString display = StartXvfb(server, xvfb, QStringLiteral("1024x768x24"));
        QVERIFY2(!display.isEmpty(), "Xvfb did not report a display");

        QProcess child;
        // Qt picks its platform when the application starts, so the X check can't run in this
        // process. The child gets the private display and the xcb platform through its
        // environment.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Under AddressSanitizer: libxkbcommon-x11 hands strndup a length past the end of the
        // X server's reply (the copy stops at its terminator), which the interceptor reports.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":intercept_strndup=0"));
        child.setProcessEnvironment(environment);
        // The first argument sends main() to PrintXCaptions() and the second is the path of the
        // reader program it uses there.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--x-captions"), xprop});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // The server is stopped before the comparisons, which leave the function as soon as one
        // fails.
        server.terminate();
        server.waitForFinished(5000);
        QCOMPARE(child.exitCode(), 0);
        for (const TWindowCase &window : WindowCases()) {
            // The same layout that PrintXCaptions() prints: name, tab, caption, tab, property.
            // Because a tab has to follow the caption directly, a title with something appended
            // doesn't match.
            const QString line = window.Name + QLatin1Char('\t') + window.Caption;
            QVERIFY2(output.contains(line + QStringLiteral("\t_NET_WM_NAME\n")), qPrintable(output));
        }
        // The message boxes are all printed under the name "box" and differ in their captions
        // only.
        for (const char *kind : {"警告", "確認", "エラー", "情報"})
            QVERIFY2(output.contains(QStringLiteral("box\t%1\t_NET_WM_NAME\n").arg(QString::fromUtf8(kind))), qPrintable(output));
    }

    // However the list scrolls, its heading row stays drawn at the top, and clicking it
    // neither selects nor moves anything.
    void headingRowNeverScrolls_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("End") << "End";
        QTest::newRow("arrows") << "arrows";
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("scroll bar") << "bar";
    }
    // Scrolls a list of 40 files to its end in one of four ways, compares the heading's place and
    // pixels with those from before, and then clicks on it and walks back up.
    void headingRowNeverScrolls()
    {
        QFETCH(QString, how);
        TMessageRecorder messages;
        TTempProgramFolder folder;
        FillProgramFolder(folder, 40);
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        // Without a scrolling range the rest would pass and prove nothing.
        QVERIFY(grid->verticalScrollBar()->maximum() > 0);
        const QRect heading = grid->CellRect(1, 0);
        QCOMPARE(heading.top(), 0);
        // Taken before any scrolling. The image has to be equal later, which also catches a
        // heading drawn over by a row at an unchanged position.
        const QImage before = grid->viewport()->grab(heading).toImage();

        grid->setFocus();
        if (how == QLatin1String("End")) {
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_End);
        } else if (how == QLatin1String("arrows")) {
            // 45 presses are more than the 40 rows of files, so the last row is reached wherever
            // the current row was.
            for (int i = 0; i < 45; ++i)
                QTest::keyClick(grid, Qt::Key_Down);
        } else if (how == QLatin1String("wheel")) {
            const QPoint at = grid->viewport()->rect().center();
            for (int i = 0; i < 20; ++i) {
                // An angle of -120 is one notch of a common wheel, turned towards the user.
                QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(grid->viewport(), &wheel);
            }
        } else {
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        }
        // Proves that the chosen way did scroll to the end; the checks of the heading would hold
        // for a list that never moved.
        QCOMPARE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
        // Row 1 has gone past the top edge while the rectangle of the heading cell stays where it
        // was.
        QVERIFY(grid->rowViewportPosition(1) < 0);
        QCOMPARE(grid->CellRect(1, 0), heading);
        QCOMPARE(grid->viewport()->grab(heading).toImage(), before);
        // The last row shows in full below the heading.
        const int last = grid->RowCount() - 1;
        QVERIFY(grid->CellRect(1, last).bottom() < grid->viewport()->height());
        // A click on the heading hits the heading, not the row scrolled under it.
        const int selected = main.SelectedRow();
        // A scrolled data row lies at the same place, so looking up the position has to answer
        // with the heading row.
        QCOMPARE(static_cast<QTableView *>(grid)->indexAt(heading.center()).row(), 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, heading.center());
        QCOMPARE(int(main.SelectedRow()), selected);
        // Back up with the arrows from the last row: the current row is never left under the heading.
        QTest::keyClick(grid, Qt::Key_End);
        // Moving up brings rows in from above, where the heading covers the top of the view. A
        // plain scroll to the view's edge would leave the current row hidden beneath it.
        for (int i = 0; i < 45; ++i) {
            QTest::keyClick(grid, Qt::Key_Up);
            QVERIFY2(grid->CellRect(1, grid->Row()).top() >= heading.bottom(), qPrintable(QString::number(grid->Row())));
        }
        // The walk stops at the first file; the heading, row 0, can't become the current row.
        QCOMPARE(grid->Row(), 1);
    }

    // However the list is scrolled, the row right below the heading shows whole: no half row
    // under the heading and no sliver of the row before it.
    void rowBelowHeadingIsWhole_data()
    {
        // Three widths by five ways of scrolling make fifteen rows. The width changes the row
        // height, and with it the positions at which the list has to stop.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("how");
        for (const int width : {800, 1024, 1280})
            for (const char *how : {"wheel", "page", "drag", "keys", "arrow buttons"})
                QTest::addRow("%d wide, %s", width, how) << width << QString::fromLatin1(how);
    }
    // Scrolls down to the end and up again, and after each step checks that a row starts right at
    // the heading's lower edge. The misalignments are gathered, so a failure shows the whole
    // pattern.
    void rowBelowHeadingIsWhole()
    {
        QFETCH(int, width);
        QFETCH(QString, how);
        TMessageRecorder messages;
        // The override has to be in place before the main window is built, which is fitted to it.
        SetScreenOverride(width, 96);
        TTempProgramFolder folder;
        FillProgramFolder(folder, 31);
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        QScrollBar *bar = grid->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // The heading row with its grid line.
        const int band = grid->rowHeight(0);
        // The row height contains the grid line and the cell rectangle doesn't: with a height of
        // 20 the cell covers 0 to 18, and 18 + 1 equals 20 - 1.
        QCOMPARE(grid->CellRect(1, 0).bottom() + 1, band - 1);
        QStringList problems;
        int checks = 0;
        // A failed comparison in here leaves only the lambda, not the test, but Qt Test still
        // counts it. The row positions go to the problem list for that reason.
        const auto check = [&](const QString &step) {
            ++checks;
            QCOMPARE_GE(bar->value(), bar->minimum());
            // The first row that reaches below the heading starts right at its edge.
            for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) {
                // Rows that end at or above the heading's edge are hidden and passed over. The
                // next one decides: with a heading of 20, a row at 20 is whole, while one from 12
                // to 32 would show only its lower part.
                const int top = grid->rowViewportPosition(row);
                if (top + grid->rowHeight(row) <= band)
                    continue;
                if (top != band)
                    problems << QStringLiteral("%1: row %2 at %3, heading ends at %4").arg(step).arg(row).arg(top).arg(band);
                break;
            }
        };
        const QPoint centre = grid->viewport()->rect().center();
        const auto wheel = [&](int delta) {
            QWheelEvent event(centre, grid->viewport()->mapToGlobal(centre), {}, QPoint(0, delta), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &event);
        };
        // Filled by hand from the bar's values, because the bar's own function for it is
        // protected. The style needs it to tell where the handle, groove and arrows lie.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = false;
        const auto part = [&](QStyle::SubControl control) {
            // The handle moves during the test, so its position is read afresh each time a part is
            // asked for.
            option.sliderPosition = bar->sliderPosition();
            option.sliderValue = bar->value();
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
        };
        // Sends the event straight to the bar in its own coordinates. The last argument is the
        // state of the buttons after the event, so it is the left button while dragging and none
        // on release.
        const auto mouse = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, {});
            QApplication::sendEvent(bar, &event);
        };
        grid->setFocus();
        // The second pass starts where the first one ended, at the bottom of the list, and goes
        // back up.
        for (int pass = 0; pass < 2; ++pass) {
            const bool down = pass == 0;
            const QString direction = down ? QStringLiteral("down") : QStringLiteral("up");
            if (how == QLatin1String("wheel")) {
                for (int i = 0; i < 15; ++i) {
                    wheel(down ? -120 : 120);
                    check(QStringLiteral("wheel %1 %2").arg(direction).arg(i));
                }
                // A touchpad's small steps too.
                for (int i = 0; i < 15; ++i) {
                    // 17 is a small part of a notch of 120; all fifteen steps make 255, little
                    // more than two notches. Such steps would leave a row cut if they were turned
                    // into pixels directly.
                    wheel(down ? -17 : 17);
                    check(QStringLiteral("fine wheel %1 %2").arg(direction).arg(i));
                }
            } else if (how == QLatin1String("page")) {
                for (int i = 0; i < 6; ++i) {
                    QTest::keyClick(grid, down ? Qt::Key_PageDown : Qt::Key_PageUp);
                    check(QStringLiteral("page %1 %2").arg(direction).arg(i));
                }
                for (int i = 0; i < 6; ++i) {
                    // The same action the bar takes for a click in its groove, which is apart from
                    // the page keys of the grid.
                    bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
                    check(QStringLiteral("bar page %1 %2").arg(direction).arg(i));
                }
            } else if (how == QLatin1String("drag")) {
                const QRect handle = part(QStyle::SC_ScrollBarSlider);
                const QRect groove = part(QStyle::SC_ScrollBarGroove);
                // The handle needs room to travel, or the drag would move nothing.
                QVERIFY(handle.height() < groove.height());
                QPoint at = handle.center();
                mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
                // Confirms that the press hit the handle; on the groove it would have paged
                // instead.
                QVERIFY(bar->isSliderDown());
                // Steps of 3 pixels over the height of the groove lead further than the handle can
                // travel, so the drag also covers the pull past the end.
                for (int i = 0; i < groove.height(); i += 3) {
                    at.ry() += down ? 3 : -3;
                    mouse(QEvent::MouseMove, at, Qt::LeftButton);
                    check(QStringLiteral("drag %1 by %2").arg(direction).arg(i));
                }
                mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
                check(QStringLiteral("drag %1 released").arg(direction));
                QCOMPARE(bar->value(), down ? bar->maximum() : bar->minimum());
            } else if (how == QLatin1String("keys")) {
                // 35 presses exceed the 31 files, so the last rows are tried against the end of
                // the list as well.
                for (int i = 0; i < 35; ++i) {
                    QTest::keyClick(grid, down ? Qt::Key_Down : Qt::Key_Up);
                    check(QStringLiteral("key %1 %2").arg(direction).arg(i));
                }
                QTest::keyClick(grid, down ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
                check(QStringLiteral("ctrl+home/end %1").arg(direction));
            } else {
                const QRect arrow = part(down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
                for (int i = 0; i < 35; ++i) {
                    // Press and release form one click each, as holding the button would start the
                    // bar's own repetition.
                    mouse(QEvent::MouseButtonPress, arrow.center(), Qt::LeftButton);
                    mouse(QEvent::MouseButtonRelease, arrow.center(), Qt::NoButton);
                    check(QStringLiteral("arrow %1 %2").arg(direction).arg(i));
                }
            }
            if (how != QLatin1String("keys"))
                QCOMPARE(bar->value(), down ? bar->maximum() : bar->minimum());
        }
        // Guards against a way of scrolling that did nothing, for instance after a name was
        // changed in the data rows only.
        QVERIFY(checks > 10);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // At the end of the list the last row still shows whole.
        bar->setValue(bar->maximum());
        check(QStringLiteral("end"));
        const int last = grid->RowCount() - 1;
        // The rows start at the heading's edge even at the very end, and still the last one may
        // not be cut off at the bottom.
        QVERIFY(grid->rowViewportPosition(last) + grid->rowHeight(last) <= grid->viewport()->height());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every text of every window fits its control in every state, at every screen width and
    // resolution the layouts are fitted to.
    void everyTextFits_data()
    {
        // The row names are more than labels: fittingUnderQt6ct() looks for the PASS line of "1280
        // wide, 120 dpi", the last row made here.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("ppi");
        for (const int ppi : {96, 120})
            for (const int width : {800, 1024, 1280})
                QTest::addRow("%d wide, %d dpi", width, ppi) << width << ppi;
    }
    // Opens the windows one after another in their different states and lets a single TFitChecker
    // collect the misfits of all of them.
    void everyTextFits()
    {
        QFETCH(int, width);
        QFETCH(int, ppi);
        TMessageRecorder messages;
        SetScreenOverride(width, ppi);
        TTempProgramFolder folder;
        TFitChecker checker;
        {
            // The empty list is looked at first, in a window of its own that is gone before the
            // files are made; the next main window then starts with the full folder.
            TFrmMain empty;
            empty.show();
            checker.CheckWindow(&empty, QStringLiteral("main-empty"));
        }
        FillProgramFolder(folder, 40);
        TFrmMain main;
        main.show();
        // The scroll bar takes width from the list, so the case counts only when the bar is really
        // there.
        QVERIFY(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->verticalScrollBar()->isVisible());
        checker.CheckWindow(&main, QStringLiteral("main-files"));
        checker.CheckMenus(main.findChild<QMenuBar *>(), QStringLiteral("menus"));
        main.SelectFileRow(1);
        // Makes sure that row 1 is the fully answered file, on which the tallies and results below
        // depend.
        QVERIFY(main.FileName().endsWith(QStringLiteral("Test 1.KVZ")));
        {
            // With a file selected this is the renaming state, while the empty name near the end
            // of the test gives the one for a new file.
            TFrmNewReg rename(main.FileName(), &TFrmMain::NameFile, &main);
            rename.show();
            checker.CheckWindow(&rename, QStringLiteral("rename"));
        }
        // Two modes by eight pages make sixteen sheets, each built from its own request and
        // destroyed before the next.
        for (const bool answerMode : {true, false}) {
            for (TPartPage page = 1; page <= 8; ++page) {
                TFrmInput sheet(main.SheetRequest(page, answerMode).value(), &main);
                sheet.show();
                checker.CheckWindow(&sheet,
                                    QStringLiteral("%1-page%2").arg(QLatin1String(answerMode ? "answer" : "score")).arg(page));
            }
        }
        {
            TFrmResult results(main.ResultRequest(), &main);
            FitFormToScreen(&results, 800, results.DesignHeight());
            results.show();
            // Column 1, row 3. It shows that the grid has been filled, so that the fit check has
            // long figures to measure.
            QCOMPARE(FindComponent<TStringGrid>(&results, QStringLiteral("GrdTotal"))->Cell(1, 3), QStringLiteral("200"));
            checker.CheckWindow(&results, QStringLiteral("results"));
        }
        {
            // The clock's longest texts (in overrun while a question waits, and switched off) and
            // the results with times, on a file with long times.
            QByteArray bytes = FullAnswerFile();
            // Gives each page a long time: 759 for page 1 and 6009 for page 8.
            for (int page = 1; page <= 8; ++page)
                bytes =
                    TIniFile::ApplyWrite(bytes, "SETTING", "Time" + QByteArray::number(page), QByteArray::number(page * 750 + 9));
            const QString timed = folder.FilePath(QStringLiteral("Timed.KVZ"));
            WriteBytes(timed, bytes);
            // Kept so that the selection can be put back after the part with the timed file.
            const QString selected = main.FileName();
            main.SetFileName(timed);
            {
                TFrmInput sheet(main.SheetRequest(8, true).value(), &main);
                sheet.show();
                // Setting a listener returns the one in place, so exchanging it for an empty one
                // is the way to get hold of it. It is put back at once and then called directly,
                // to play the start and the end of a wait without opening a message.
                const TMessageWaitListener clock = SetMessageWaitListener({});
                SetMessageWaitListener(clock);
                clock(true);
                checker.CheckWindow(&sheet, QStringLiteral("answer-page8-overrun-waiting"));
                clock(false);
                auto *sheetClock = FindComponent<TSheetClock>(&sheet, QStringLiteral("LblClock"));
                QVERIFY(sheetClock);
                // Confirms that the saved time of page 8 has brought the clock into overrun, so
                // the long text was the one measured above.
                QVERIFY(sheetClock->text().contains(QStringLiteral("超過")));
                sheetClock->SwitchTiming(false);
                checker.CheckWindow(&sheet, QStringLiteral("answer-page8-untimed"));
                // Timing is switched on again before the sheet goes, so that the untimed state
                // isn't carried on to later windows.
                sheetClock->SwitchTiming(true);
            }
            {
                TFrmResult results(main.ResultRequest(), &main);
                FitFormToScreen(&results, 800, results.DesignHeight());
                results.show();
                // The label belongs to the results with times; finding it proves that the file's
                // times were read.
                QVERIFY(FindComponent<QLabel>(&results, QStringLiteral("LblTimeR")));
                checker.CheckWindow(&results, QStringLiteral("results-times"));
            }
            main.SetFileName(selected);
        }
        {
            TFrmVersion about(&main);
            about.show();
            checker.CheckWindow(&about, QStringLiteral("about"));
        }
        main.SetFileName(QString());
        {
            TFrmNewReg fresh(main.FileName(), &TFrmMain::NameFile, &main);
            fresh.show();
            checker.CheckWindow(&fresh, QStringLiteral("new"));
        }
        // A message would mean that a window came up in a state other than the one named in the
        // check.
        QCOMPARE(messages.Count(), 0);
        QVERIFY2(checker.Problems.isEmpty(), qPrintable(checker.Problems.join(QLatin1Char('\n'))));
    }

    // "プリント設定" opens a set-up, not a print dialog: its title and button say so, nothing in
    // it offers to print, and its PDF file is proposed in the answer files' folder.
    void printerSetupIsASetUp()
    {
        TTempProgramFolder folder;
        QPrinter printer;
        // The proposal of a PDF file below is made for a printer with no file set, so this has to
        // hold at the start.
        QVERIFY(printer.outputFileName().isEmpty());
        const std::unique_ptr<QPrintDialog> dialog = MakePrinterSetupDialog(printer, nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("プリンターの設定"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QVERIFY(buttons->button(QDialogButtonBox::Ok));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        dialog->show();
        // Only buttons that the dialog shows count; Qt's print dialog may hold others that are
        // hidden.
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(dialog.get()))
                QVERIFY2(!button->text().contains(QStringLiteral("印刷")), qPrintable(button->text()));
        dialog->hide();
        // "filename" is the object name Qt gives this field in its own dialog, so the lookup
        // depends on Qt and not on a layout of the program.
        auto *file = FindComponent<QLineEdit>(dialog.get(), QStringLiteral("filename"));
        QVERIFY(file);
        // absolutePath() ends without a slash and the folder's path with one, so it is added for
        // the comparison.
        QCOMPARE(QFileInfo(file->text()).absolutePath() + QLatin1Char('/'), folder.Path());
        QVERIFY(file->text().endsWith(QStringLiteral(".pdf")));
        // A file chosen before is kept as it was.
        printer.setOutputFileName(folder.FilePath(QStringLiteral("chosen.pdf")));
        const std::unique_ptr<QPrintDialog> again = MakePrinterSetupDialog(printer, nullptr);
        QCOMPARE(FindComponent<QLineEdit>(again.get(), QStringLiteral("filename"))->text(),
                 folder.FilePath(QStringLiteral("chosen.pdf")));
    }

    // What no layout sets a font for is shown in the program's font too: the chart's tooltip,
    // message boxes (the start-up error box among them) and Qt's own dialogs.
    void programFontEverywhere()
    {
        // The family really used for the program's font. Both sides go through QFontInfo, so the
        // test also holds on a machine where another font stands in for the one asked for.
        const QString program = QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family();
        QCOMPARE(QFontInfo(QApplication::font()).family(), program);
        // Qt keeps fonts per widget class, and tooltips are drawn by this one. A theme can set it
        // apart from the general font.
        QCOMPARE(QFontInfo(QApplication::font("QTipLabel")).family(), program);
        QCOMPARE(QFontInfo(QToolTip::font()).family(), program);
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QStringLiteral("起動できません。"));
        QCOMPARE(QFontInfo(box.font()).family(), program);
        // The texts of a box are labels of its own, which could have a font other than the box.
        for (const QLabel *label : box.findChildren<QLabel *>())
            QCOMPARE(QFontInfo(label->font()).family(), program);
        QFileDialog files;
        PrepareFileDialog(files);
        QCOMPARE(QFontInfo(files.font()).family(), program);
    }

    // Qt's file dialog as the program opens it: Japanese headings, sizes and dates whatever the
    // machine's locale, and every column whole, on screens from 800 to 1280 wide.
    void fileDialogInJapaneseWithWholeColumns()
    {
        TTempProgramFolder folder;
        // Sizes and dates are chosen for known texts: 251 bytes stays in plain bytes, and 9:05
        // shows that the hour has no leading zero.
        WriteBytes(folder.FilePath(QStringLiteral("KVIZO 公式問題集 Test 1.KVZ")), QByteArray(251, 'x'));
        WriteBytes(folder.FilePath(QStringLiteral("Practice 2.KVZ")), QByteArray(4000, 'x'));
        SetModified(folder.FilePath(QStringLiteral("Practice 2.KVZ")), QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
        QFileDialog dialog(nullptr, QString(), folder.Path(), QStringLiteral("KVZ files (*.KVZ)"));
        PrepareFileDialog(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Like the field in the print dialog, this is the name Qt gives its detailed list.
        auto *details = FindComponent<QTreeView>(&dialog, QStringLiteral("treeView"));
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QAbstractItemModel *model = details->model();
        const QModelIndex root = details->rootIndex();
        // The file dialog reads the folder in the background, so the rows are waited for.
        QTRY_COMPARE(model->rowCount(root), 2);
        // Lets events still queued after the rows arrived take effect before the columns are
        // measured.
        QApplication::processEvents();
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (int column = 0; column < model->columnCount(root); ++column) {
            if (details->isColumnHidden(column))
                continue;
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(!heading.contains(latin), qPrintable(heading));
            // Eight pixels are asked for beyond the heading's text, so that it doesn't touch the
            // column's edges.
            QVERIFY2(details->header()->fontMetrics().horizontalAdvance(heading) + 8 <= details->columnWidth(column),
                     qPrintable(heading));
        }
        QStringList texts;
        for (int row = 0; row < model->rowCount(root); ++row) {
            for (int column = 0; column < model->columnCount(root); ++column) {
                const QString text = model->index(row, column, root).data().toString();
                texts << text;
                // The name column shows the file name and an icon; the others their text alone.
                // The view elides a text with less room than its width and the focus frame's margins.
                const int margins = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
                const int icon = column == 0 ? details->iconSize().width() + margins : 0;
                const int room = details->columnWidth(column) - margins - icon;
                QVERIFY2(
                    details->fontMetrics().horizontalAdvance(text) <= room,
                    qPrintable(
                        QStringLiteral("%1: %2 in %3").arg(text).arg(details->fontMetrics().horizontalAdvance(text)).arg(room)));
            }
        }
        QVERIFY2(texts.contains(QStringLiteral("251 バイト")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("2026/12/17 9:05")), qPrintable(texts.join(QLatin1Char('|'))));
        // The whole dialog on the screen it opens on.
        QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()) ||
                dialog.width() <= dialog.screen()->availableGeometry().width());
        // The buttons Qt labels itself are in Japanese (an access key's letter aside: "開く(&O)").
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->isVisibleTo(&dialog) && !button->text().isEmpty())
                QVERIFY2(!QString(button->text()).remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).contains(latin),
                         qPrintable(button->text()));
    }

    // The manual opens over the main window, centred on it, and whole on the screen, wherever
    // the main window stands; the main window's screen, not the primary one, is the one used.
    void manualViewerCentredOnTheMainWindow_data()
    {
        // The positions cover a window with room around it and two near the corners, where a
        // viewer centred on it would leave the screen.
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("centre") << QPoint(50, 100);
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("bottom right") << QPoint(400, 500);
    }
    void manualViewerCentredOnTheMainWindow()
    {
        QFETCH(QPoint, mainAt);
        TMessageRecorder messages;
        TTempProgramFolder folder;
        // Declared before the scope guard, so the guard runs first and the process has left this
        // folder by the time it is removed.
        QTemporaryDir current;
        QVERIFY(
            QFile::copy(QFINDTESTDATA("../resources/manual2.mht"), QDir(current.path()).filePath(QStringLiteral("manual2.mht"))));
        const QString previous = QDir::currentPath();
        // The current directory belongs to the whole process. The guard puts it back also when a
        // check fails and leaves the function early.
        const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(current.path()));
        TFrmMain main;
        main.move(mainAt);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        FindComponent<QAction>(&main, QStringLiteral("MnuOnLineHelp"))->trigger();
        // The viewer is a child of the main window, and exactly one is expected from one choice of
        // the menu entry.
        const QList<TFrmManual *> viewers = main.findChildren<TFrmManual *>();
        QCOMPARE(viewers.size(), 1);
        TFrmManual *viewer = viewers.first();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QRect area = main.screen()->availableGeometry();
        // Besides the check itself, this makes sure that the frame isn't larger than the screen
        // area, as std::clamp needs a lower bound no greater than the upper one.
        QVERIFY2(area.contains(viewer->frameGeometry()),
                 qPrintable(
                     QStringLiteral("%1,%2 %3x%4").arg(viewer->x()).arg(viewer->y()).arg(viewer->width()).arg(viewer->height())));
        // Centred on the main window where the screen lets it be, else against the screen's edge.
        const QRect frame = viewer->frameGeometry();
        const QPoint centre = main.frameGeometry().center();
        // With an area of 800 and a frame of 640 the left edge may lie from 0 to 160. A main
        // window centred at 100 would ask for 100 - 320 = -220 and gets 0; one centred at 750 asks
        // for 430 and gets 160.
        const int left = std::clamp(centre.x() - frame.width() / 2, area.left(), area.right() + 1 - frame.width());
        const int top = std::clamp(centre.y() - frame.height() / 2, area.top(), area.bottom() + 1 - frame.height());
        // Two pixels are allowed, since the centre of a rectangle and half of its size are both
        // rounded to whole pixels.
        QVERIFY2(qAbs(frame.left() - left) <= 2 && qAbs(frame.top() - top) <= 2,
                 qPrintable(QStringLiteral("at %1,%2, expected %3,%4").arg(frame.left()).arg(frame.top()).arg(left).arg(top)));
        QVERIFY(viewer->close());
        QCOMPARE(messages.Count(), 0);
    }

    // The fitting checks under a real X server whose desktop sets 120 DPI through Xft.dpi (what
    // Qt reads on X11), with plain X and with qt6ct: menus, dialogs and the manual viewer included.
    void fittingUnderXAt120Dpi_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("plain X") << QString();
        QTest::newRow("qt6ct") << QStringLiteral("qt6ct");
    }
    void fittingUnderXAt120Dpi()
    {
        QFETCH(QString, theme);
        if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb"))
            QSKIP("already under X");
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (xvfb.isEmpty() || xprop.isEmpty())
            QSKIP("Xvfb and xprop are needed");
        // Qt would start without the missing plugin and the run would say nothing about the theme,
        // so its file is looked for first.
        if (!theme.isEmpty() &&
            !QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqt6ct.so")))
            QSKIP("qt6ct is not installed");
        QProcess server;
        const QString display = StartXvfb(server, xvfb, QStringLiteral("1280x1024x24"));
        QVERIFY2(!display.isEmpty(), "Xvfb did not report a display");
        // Many checks follow, and each of them can leave the function; the guard stops the server
        // in every case.
        const auto stop = qScopeGuard([&server] {
            server.terminate();
            server.waitForFinished(5000);
        });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        // The desktop's resources, as xrdb -merge leaves them.
        QProcess resources;
        // Writes the resource text to the root window of the private server. This has to be
        // finished before the child starts, because Qt reads the resolution from it while
        // connecting.
        resources.setProcessEnvironment(environment);
        resources.start(xprop, {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("RESOURCE_MANAGER"),
                                QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"),
                                QStringLiteral("Xft.dpi:\t120\n")});
        QVERIFY(resources.waitForFinished(10000));
        QCOMPARE(resources.exitCode(), 0);
        QTemporaryDir config;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A fresh folder keeps the settings of the user who runs the tests out of the child, and
        // holds the theme's file below.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // This variable would take precedence over the resolution set through the X resources.
        environment.remove(QStringLiteral("QT_FONT_DPI"));
        if (!theme.isEmpty()) {
            QVERIFY(QDir(config.path()).mkpath(QStringLiteral("qt6ct")));
            // A desktop font larger than usual and of another family, so that any text that takes
            // the desktop's font is found by the fit and font checks.
            WriteBytes(config.path() + QStringLiteral("/qt6ct/qt6ct.conf"),
                       "[Appearance]\nstyle=Fusion\nstandard_dialogs=default\n\n[Fonts]\n"
                       "general=\"DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                       "fixed=\"DejaVu Sans Mono,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n");
            environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), theme);
        }
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":intercept_strndup=0"));
        QProcess child;
        child.setProcessEnvironment(environment);
        // Both channels go into one text, which is shown whole when the child fails.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The arguments are names of test functions; Qt Test runs just these, so the child doesn't
        // start children of its own.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("screenIsAt120Dpi"), QStringLiteral("everyTextFits"), QStringLiteral("programFontEverywhere"),
                     QStringLiteral("manualViewerCentredOnTheMainWindow"), QStringLiteral("fileDialogInJapaneseWithWholeColumns"),
                     QStringLiteral("printerSetupIsASetUp")});
        QVERIFY(child.waitForFinished(300000));
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // A skipped test also ends with exit code 0. The PASS line proves that the child did run
        // on xcb and with the resolution wanted.
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestDesktop::screenIsAt120Dpi()")), qPrintable(output));
    }
    // Run under X by fittingUnderXAt120Dpi: Qt took the desktop's 120 DPI.
    void screenIsAt120Dpi()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("run under X by fittingUnderXAt120Dpi");
        // The figure written to the X resources by the parent process; the two have to be changed
        // together.
        QCOMPARE(ScreenPixelsPerInch(), 120);
    }

    // With two screens, each window is fitted to the screen it appears on, not to the primary
    // one: the main window when it is shown on the other screen, and what it opens there.
    void windowsFitTheScreenTheyAppearOn()
    {
        // Skips in an ordinary run, since the screens are fixed when the platform starts.
        // twoScreens() sets them up and looks for this test's PASS line.
        if (QGuiApplication::screens().size() != 2)
            QSKIP("needs two screens (run by twoScreens)");
        TMessageRecorder messages;
        TTempProgramFolder folder;
        FillProgramFolder(folder, 3);
        QScreen *primary = QGuiApplication::primaryScreen();
        QScreen *other = QGuiApplication::screens().at(1);
        // The widths of the two screens that twoScreens() describes; the sizes expected below are
        // worked out from them.
        QCOMPARE(primary->geometry().width(), 1024);
        QCOMPARE(other->geometry().width(), 1280);
        TFrmMain main;
        QCOMPARE(main.size(), QSize(700, 600));
        // The width on the first screen, kept to check both the enlargement and the way back.
        const int column = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->ColWidth(1);
        // The compositor shows it on the other screen.
        main.move(other->geometry().topLeft() + QPoint(40, 40));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // A change of screen reaches the window through events, and the refitting follows it, so
        // both are waited for.
        QTRY_COMPARE(main.screen(), other);
        // The factor is 1280 / 1024 = 1.25: 700 by 600 becomes 875 by 750.
        QTRY_COMPARE(main.size(), QSize(875, 750));
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->ColWidth(1), column * 1280 / 1024);
        // The width used for fitting follows the main window to the second screen; the results
        // window below depends on it.
        QCOMPARE(ScreenWidth(), 1280);
        // A window it opens is fitted to its screen and centred there.
        main.SelectFileRow(1);
        TFrmResult results(main.ResultRequest(), &main);
        // 800 by 450 becomes 1000 by 562; the exact height is 562.5 and the fraction is dropped.
        FitFormToScreen(&results, 800, 450);
        CentreOnScreen(&results);
        QCOMPARE(results.size(), QSize(1000, 562));
        QVERIFY(other->geometry().contains(results.geometry().center()));
        // Back on the primary screen, back to its size there.
        main.move(primary->geometry().topLeft() + QPoint(10, 10));
        // Size and column width have to return to exactly the first values, so rounding may not
        // build up as the window goes to and fro.
        QTRY_COMPARE(main.screen(), primary);
        QTRY_COMPARE(main.size(), QSize(700, 600));
        QCOMPARE(FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->ColWidth(1), column);
        TFitChecker checker;
        checker.CheckWindow(&main, QStringLiteral("back on the primary screen"));
        QVERIFY2(checker.Problems.isEmpty(), qPrintable(checker.Problems.join(QLatin1Char('\n'))));
    }
    void twoScreens()
    {
        // On a platform that has two screens already the inner test runs directly.
        if (QGuiApplication::screens().size() == 2)
            QSKIP("already on two screens");
        // The platform reads its argument as Latin-1: an ASCII path.
        QTemporaryDir config(QDir::tempPath() + QStringLiteral("/kvizo-screens-XXXXXX"));
        const QString file = config.path() + QStringLiteral("/screens.json");
        // The second screen lies directly to the right of the first. Both have the same resolution
        // and scale, so the width is what drives the fitting.
        WriteBytes(file, "{\"screens\":[{\"name\":\"S1\",\"x\":0,\"y\":0,\"width\":1024,\"height\":768,"
                         "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1.0},"
                         "{\"name\":\"S2\",\"x\":1024,\"y\":0,\"width\":1280,\"height\":1024,"
                         "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1.0}]}");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform takes its screens from this file, so the test needs no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + file);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("windowsFitTheScreenTheyAppearOn")});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // The exit code alone isn't enough, because the inner test skips, and so succeeds, when it
        // doesn't find two screens.
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestDesktop::windowsFitTheScreenTheyAppearOn()")), qPrintable(output));
    }

    // The fitting checks once more under the qt6ct desktop theme, with a larger desktop font of
    // another family: the program's windows, menus and dialogs keep their own.
    void fittingUnderQt6ct()
    {
        // The theme is chosen when the application starts, so a run that has one already can't
        // serve as the plain parent.
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
            QSKIP("already running under a desktop theme");
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqt6ct.so")))
            QSKIP("qt6ct is not installed");
        QTemporaryDir config;
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("qt6ct")));
        WriteBytes(config.path() + QStringLiteral("/qt6ct/qt6ct.conf"),
                   "[Appearance]\nstyle=Fusion\nstandard_dialogs=default\n\n[Fonts]\n"
                   "general=\"DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                   "fixed=\"DejaVu Sans Mono,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child inherits the platform of this run and gets the theme and its settings folder
        // in addition.
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("everyTextFits"), QStringLiteral("programFontEverywhere"),
                     QStringLiteral("manualViewerCentredOnTheMainWindow"), QStringLiteral("fileDialogInJapaneseWithWholeColumns"),
                     QStringLiteral("printerSetupIsASetUp")});
        QVERIFY(child.waitForFinished(300000));
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // The last data row of everyTextFits(); its PASS line shows that the child got through to
        // the highest width and resolution.
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestDesktop::everyTextFits(1280 wide, 120 dpi)")), qPrintable(output));
    }

    // A dark desktop palette (set before any window, as a theme does) changes none of the
    // program's colours: every text keeps the contrast of the layouts.
    void darkDesktopLeavesTheClassicColours()
    {
        // Relies on main(), which sets a dark palette before InitializeApplication(). The
        // application's palette has to equal the classic one in spite of it.
        const QPalette classic = ClassicPalette();
        QCOMPARE(QApplication::palette(), classic);
        QCOMPARE(classic.color(QPalette::Button), clBtnFace);
        QCOMPARE(classic.color(QPalette::Base), clWindow);
        QCOMPARE(classic.color(QPalette::WindowText), clBlack);
        QCOMPARE(classic.color(QPalette::Highlight), clHighlight);
        QCOMPARE(classic.color(QPalette::HighlightedText), clWhite);
        QCOMPARE(classic.color(QPalette::Disabled, QPalette::ButtonText), clGrayText);

        // A theme's palette only fills roles the application's palette leaves open: none.
        QPalette dark(Qt::white, QColor(40, 40, 40));
        dark.setColor(QPalette::HighlightedText, Qt::black);
        QCOMPARE(classic.resolve(dark), classic);

        TMessageRecorder messages;
        TTempProgramFolder folder;
        FillProgramFolder(folder, 3);
        TFrmMain main;
        main.SelectFileRow(1);
        main.show();
        for (const TWindowCase &window : WindowCases()) {
            std::unique_ptr<QWidget> made = window.Make(main);
            QWidget *shown = made ? made.get() : &main;
            shown->show();
            for (QWidget *control : shown->findChildren<QWidget *>()) {
                if (!control->isVisibleTo(shown))
                    continue;
                // Labels with text, buttons and menu bars are compared by palette; the grid's
                // colours are checked from its pixels at the end.
                const bool hasText = (qobject_cast<QLabel *>(control) && !qobject_cast<QLabel *>(control)->text().isEmpty()) ||
                                     qobject_cast<QAbstractButton *>(control) || qobject_cast<QMenuBar *>(control);
                if (!hasText)
                    continue;
                // A disabled control is drawn from another colour group, so its text is judged by
                // the colours it really has.
                const QColor text = control->palette().color(control->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                             control->foregroundRole());
                // A button's text stands on its own face, whereas a label may be transparent and
                // show the panel or window behind it.
                const QColor background = qobject_cast<QAbstractButton *>(control) ? control->palette().color(QPalette::Button)
                                                                                   : BackgroundBehind(control);
                // The layouts' own pairs go down to red marks on light green (2.8); the theme's
                // white on the light faces is below 1.3.
                QVERIFY2(Contrast(text, background) >= 2.5,
                         qPrintable(QStringLiteral("%1 %2: %3 on %4")
                                        .arg(window.Name, control->objectName(), text.name(), background.name())));
            }
            // Buttons are light faces with black text, the menu bar's text black.
            for (QPushButton *button : shown->findChildren<QPushButton *>())
                if (button->isEnabled())
                    QCOMPARE(button->palette().color(QPalette::ButtonText), clBlack);
            // What is drawn: the window's own background pixel.
            const QImage image = shown->grab().toImage();
            // A point three pixels in from the lower right corner, taken as bare window. Comparing
            // the drawn pixel shows that the palette is really used in painting.
            QCOMPARE(QColor(image.pixel(image.width() - 3, image.height() - 3)), BackgroundBehind(shown));
            // The main window stays shown, because its list is grabbed after the loop.
            if (made)
                shown->hide();
        }
        // The selected file's name: white on the highlight in the list.
        TStringGrid *grid = FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"));
        // Row 1 is the selected one here: the entry that clears the file name is followed by
        // others that select it again.
        const QRect cell = grid->CellRect(1, 1);
        const QImage list = grid->viewport()->grab(cell).toImage();
        // A pixel near the upper right corner of the cell, above the text, which starts two pixels
        // down.
        QCOMPARE(QColor(list.pixel(list.width() - 2, 1)), clHighlight);
        // The standard dialogs follow the same palette.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("text"));
        QCOMPARE(box.palette().color(QPalette::WindowText), clBlack);
        QCOMPARE(box.palette().color(QPalette::Window), clBtnFace);
    }
};

namespace {

// Shows every window under the X server of DISPLAY and prints what xprop reads of each
// window's caption: "name<TAB>caption<TAB>property".
int PrintXCaptions(int argc, char **argv)
{
    // The same start-up order as in main(), but without the dark palette, which has no bearing on
    // captions.
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    TMessageRecorder messages;
    // main() has checked that there are enough arguments before it calls this function.
    const QString xprop = QString::fromLocal8Bit(argv[2]);
    TTempProgramFolder folder;
    FillProgramFolder(folder, 1);
    TFrmMain main;
    main.SelectFileRow(1);
    main.show();
    QList<std::pair<QString, QWidget *>> windows;
    // Holds the windows made here, while the list above only points to them. It is declared after
    // the main window and so destroyed before it; otherwise the main window would delete its
    // children first and the pointers here would delete them again.
    std::vector<std::unique_ptr<QWidget>> owned;
    for (const TWindowCase &window : WindowCases()) {
        std::unique_ptr<QWidget> made = window.Make(main);
        // The pointer is taken before ownership moves on. The main window is listed but not owned.
        windows.append({window.Name, made ? made.get() : &main});
        if (made)
            owned.push_back(std::move(made));
    }
    for (const QString &caption :
         {QStringLiteral("警告"), QStringLiteral("確認"), QStringLiteral("エラー"), QStringLiteral("情報")}) {
        // The icon is the same for all four, since only the caption is read.
        auto *box = new QMessageBox(QMessageBox::Warning, caption, QStringLiteral("text"));
        owned.emplace_back(box);
        windows.append({QStringLiteral("box"), box});
    }
    for (const auto &[name, window] : windows) {
        window->show();
        // The parent checks the exit code, so a window that doesn't appear fails the test there.
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
        QApplication::processEvents();
        // The name window managers show (WM_NAME carries the same in compound text).
        for (const char *property : {"_NET_WM_NAME"}) {
            QProcess reader;
            // Asks for the property of this one window, read as UTF-8 text and printed without its
            // type. The output is the property's name followed directly by the quoted value.
            reader.start(xprop, {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("-notype"),
                                 QStringLiteral("-f"), QString::fromLatin1(property), QStringLiteral("8u"),
                                 QStringLiteral("$0\n"), QString::fromLatin1(property)});
            reader.waitForFinished(10000);
            // "WM_NAME<value>" with the value in quotes.
            QString value = QString::fromUtf8(reader.readAllStandardOutput()).trimmed().mid(int(qstrlen(property)));
            // Takes off the one pair of quotes that the reader puts round the value, so the
            // caption can be compared bare.
            if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            // The caption is written as UTF-8 on purpose, because the parent decodes the whole
            // output as UTF-8. The tabs and the line end are part of what it looks for.
            std::printf("%s\t%s\t%s\n", qPrintable(name), value.toUtf8().constData(), property);
        }
    }
    return 0;
}

} // namespace

// Written out instead of using Qt Test's ready macro, because the caption mode has to be
// recognised, and the dark palette set, before the program's own start-up code runs.
int main(int argc, char **argv)
{
    // The caption mode needs its path argument as well; with fewer arguments Qt Test gets to read
    // the command line.
    if (argc > 2 && qstrcmp(argv[1], "--x-captions") == 0)
        return PrintXCaptions(argc, argv);
    PrepareEnvironment();
    TApplication app(argc, argv);
    // A dark desktop theme, in place before the program sets its own colours.
    QPalette dark(Qt::white, QColor(40, 40, 40));
    // White text and dark bases are set explicitly, so a role that the program's palette left open
    // would show up in darkDesktopLeavesTheClassicColours().
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(dark);
    InitializeApplication();
    QTEST_SET_MAIN_SOURCE_PATH
    TestDesktop test;
    // Zero when no test failed; the tests that run this executable as a child rely on it as the
    // exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
