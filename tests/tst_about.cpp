/*
 * Drives the about box and the manual viewer, alone or through the main window's menu actions, and
 * reads back geometry, pixels, text, links and resources. Small web archives are built in memory
 * by helpers, then given to ReadWebArchive directly or written to a file for TFrmManual::LoadFile.
 * Guard objects record side effects while a page is shown: message boxes, pages sent to the
 * desktop and opens of a FIFO. The guards are locals, so their order of declaration matters: a
 * watcher thread must end, and the current folder be restored, before the temporary folder under
 * them is removed.
 */
#include "about/FrmManual.h"
#include "about/FrmVersion.h"
#include "main/FrmMain.h"
#include "ModalDriver.h"
#include "platform/core/WebArchive.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ScreenInfo.h"
#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// A small web archive whose page has the given title.
QByteArray SmallArchive(const char *title)
{
    // The title stands in the head and in the body, so a test can tell which of two archives was
    // loaded from the document's title alone. The blank lines end the archive's headers and then
    // the part's, and the final --z-- closes the archive.
    return QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"z\"\r\n\r\n--z\r\n"
                      "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n<html><head><title>") +
           title + "</title></head><body><p>" + title + "</p></body></html>\r\n--z--\r\n";
}

// Acts on the about box once its modal loop runs (see ModalDriver.h).
class TVersionDriver : public TModalDriver<TFrmVersion> {
public:
    explicit TVersionDriver(std::function<void(TFrmVersion &)> action) : TModalDriver(std::move(action)) {}
};

// Turns a path relative to the source tree's root into an absolute one: with /src/tests/data in
// the variable, resources/manual2.mht becomes /src/tests/data/../../resources/manual2.mht and
// cleanPath folds that to /src/resources/manual2.mht. The variable must be set, or the path no
// longer leads into the source tree.
QString SourceFile(const QString &relative)
{
    // KVIZO_TEST_DATA is tests/data of the source tree.
    return QDir::cleanPath(qEnvironmentVariable("KVIZO_TEST_DATA") + QStringLiteral("/../../") + relative);
}

// The independent check of the shipped manual's encoding: a second quoted-printable decoder,
// written apart from the viewer's (platform/core/WebArchive.cpp) and strict where that one forgives (a
// broken escape gives an empty result), so that a fault shared by the writer of the manual and
// the viewer's decoder cannot hide. Not a copy to merge with the viewer's.
QByteArray IndependentQuotedPrintable(const QByteArray &text)
{
    // Works byte by byte and leaves the character set to the caller: =E2=85=A1 becomes the three
    // bytes E2 85 A1, which only fromUtf8 later joins into one letter.
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // This comes before the hex digits are tried, since CR LF after an equals sign is valid
        // and adds nothing to the output. Skipping two here and one more in the loop header lands
        // on the first byte of the next line.
        if (text.mid(i + 1, 2) == "\r\n") { // soft line break
            i += 2;
            continue;
        }
        bool ok = false;
        // For =41 the two letters "41" read in base 16 give 65, the byte 'A'. Values above 127,
        // such as E2 = 226, keep their eight bits in the conversion to char.
        out += char(text.mid(i + 1, 2).toInt(&ok, 16));
        if (!ok)
            return {};
        // Passes the two digits; the loop's own step passes the equals sign.
        i += 2;
    }
    return out;
}

// A web archive of one page (UTF-8, as written) with the page's address when given, and more
// parts (made by Part) after it.
QByteArray PageArchive(const QString &html, const QString &location = QString(), const QByteArray &moreParts = QByteArray())
{
    // The page is the first part. Its headers are left open here because the optional location
    // still belongs to them; the blank line that ends them is added only in the return statement.
    QByteArray archive = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"z\"\r\n\r\n--z\r\n"
                         "Content-Type: text/html; charset=\"utf-8\"\r\n";
    // Without this header the page has no address of its own, and tests with relative names in the
    // page need one to say what they are relative to.
    if (!location.isEmpty())
        archive += "Content-Location: " + location.toUtf8() + "\r\n";
    // moreParts must consist of whole parts, each beginning with its own --z line, because only
    // the closing --z-- is added after them.
    return archive + "\r\n" + html.toUtf8() + "\r\n" + moreParts + "--z--\r\n";
}

// Makes one part for PageArchive. Each header given must end in CR LF, as the single CR LF added
// here is then the blank line before the body. The CR LF after the body belongs to the next
// boundary line and not to the body, which the exact size comparisons in oversizedParts rely on.
QByteArray Part(const QByteArray &headers, const QByteArray &body)
{
    return "--z\r\n" + headers + "\r\n" + body + "\r\n";
}

// Base64 in lines of 76 letters, as archives write it.
QByteArray Base64Lines(const QByteArray &bytes)
{
    // toBase64 gives one unbroken run of letters, four for every three bytes, so the line breaks
    // are put in below.
    const QByteArray letters = bytes.toBase64();
    QByteArray out;
    // Each line of 76 letters gains two bytes, which is one for every 38 letters. For 200 letters
    // that reserves 205, enough for the 204 that are returned; it is only a hint and the array
    // grows by itself when more is needed.
    out.reserve(letters.size() + letters.size() / 38);
    // mid cuts the last piece short by itself: 200 letters give lines of 76, 76 and 48.
    for (qsizetype i = 0; i < letters.size(); i += 76)
        out += letters.mid(i, 76) + "\r\n";
    // Drops the break after the last line, since Part adds the one that stands before the next
    // boundary. On empty input there is nothing to drop and the result stays empty.
    out.chop(2);
    return out;
}

// Notices a FIFO being opened for reading: a writer's non-blocking open succeeds only while some
// reader holds it open, and it releases a reader stuck waiting for a writer (that reader then
// reads nothing), so the test fails instead of hanging.
class TFifoTripwire {
public:
    // The thread begins inside this constructor and uses the members at once, so the FIFO must
    // already exist and the path is encoded before the thread starts. It holds this object's
    // address, which is why the object cannot be copied.
    explicit TFifoTripwire(const QString &path) : FPath(QFile::encodeName(path)), FWatcher([this] { Watch(); }) {}
    // The flag has to be set before the join, or the join would wait for ever. The join is needed
    // because a std::thread destroyed while still joinable ends the program. Leaving the scope can
    // therefore take about one polling pause.
    ~TFifoTripwire()
    {
        FStop = true;
        FWatcher.join();
    }
    TFifoTripwire(const TFifoTripwire &) = delete;
    TFifoTripwire &operator=(const TFifoTripwire &) = delete;
    // May be read while the thread still runs, as the flag is atomic. Once set it stays set, so a
    // check at the end of a test covers everything since the tripwire was made.
    bool Tripped() const { return FTripped; }

private:
    void Watch()
    {
        // Polling is enough to catch a blocked reader: it stays stuck in its open until a writer
        // comes, so the next round finds it, at most some 20 ms later.
        while (!FStop) {
            // With no reader the open fails at once (ENXIO) because of O_NONBLOCK; without that
            // flag the watcher itself would block here and the destructor could not join it.
            const int fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // Nothing is written before the close, so a reader that was released sees the end
                // of the file straight away.
                FTripped = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Members are built in the order they are declared, so the path and both flags are ready when
    // the thread below starts.
    const QByteArray FPath;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FTripped{false};
    std::thread FWatcher; // last: it starts watching as soon as it is built
};

// The web pages the program asks the desktop to show, for the recorder's lifetime.
class TWebPageRecorder {
public:
    // The handler takes the place of the desktop's browser, so a click in a test opens nothing
    // outside. The addresses are kept as text, in the order asked for, which also shows a page
    // asked for twice.
    TWebPageRecorder()
    {
        SetWebPageHandler([this](const QUrl &url) { Pages << url.toString(); });
    }
    // The handler holds this object's address and must be gone before the object is. cleanup
    // clears it once more for tests that end early.
    ~TWebPageRecorder() { SetWebPageHandler(nullptr); }
    TWebPageRecorder(const TWebPageRecorder &) = delete;
    TWebPageRecorder &operator=(const TWebPageRecorder &) = delete;
    QStringList Pages;
};

// Local files a hostile manual may name, with a FIFO among them; every picture and style is pure
// red, which the shipped manual and Qt's own drawing never use, so red on screen means one of
// them was loaded.
class THostileFolder {
public:
    // Builds the files first and the FIFO last. A constructor cannot fail a test by itself, so the
    // outcome is left in Valid, which each test checks before it relies on the folder.
    THostileFolder()
    {
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        red.save(FDir.filePath(QStringLiteral("red.png")));
        // The style colours both the body and the paragraphs, so a page that applied it would turn
        // red wherever it has text or background.
        WriteBytes(FDir.filePath(QStringLiteral("red.css")),
                   "body { background-color: #ff0000; } p { color: #ff0000; background-color: #ff0000; }");
        WriteBytes(FDir.filePath(QStringLiteral("secret.txt")), "SECRET-LOCAL-TEXT");
        // Needs the folder and the FIFO: without a real FIFO the tripwire would have nothing to
        // watch and the tests would pass without proving anything.
        Valid = FDir.isValid() && ::mkfifo(QFile::encodeName(Fifo()).constData(), 0600) == 0;
    }
    bool Valid = false;
    QString Path() const { return FDir.path(); }
    QString Fifo() const { return FDir.filePath(QStringLiteral("fifo")); }
    // {dir}, {dirurl}, {fifo} and {fifourl} become this folder's paths and file: addresses.
    QString Expand(QString text) const
    {
        // The closing brace is part of each token, so {dir} does not match inside {dirurl}. Text
        // without tokens, including an empty location, comes back unchanged.
        return text.replace(QStringLiteral("{dirurl}"), QUrl::fromLocalFile(Path()).toString())
            .replace(QStringLiteral("{fifourl}"), QUrl::fromLocalFile(Fifo()).toString())
            .replace(QStringLiteral("{dir}"), Path())
            .replace(QStringLiteral("{fifo}"), Fifo());
    }

private:
    QTemporaryDir FDir;
};

// Counts the pixels that are exactly red in what the widget paints now. The mask drops the alpha
// byte, so 0xffff0000 counts while a blended edge such as 0xfffe0000 does not. Tests compare the
// count with zero only, as its size depends on the layout.
int RedPixels(QWidget *widget)
{
    const QImage shot = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += (shot.pixel(x, y) & 0xffffff) == 0xff0000;
    return count;
}

// Clicks the middle of a piece of text, as the user does.
void ClickText(QTextBrowser *browser, const QString &text)
{
    // A text that is not in the document gives a null cursor, and the check then leaves only this
    // helper: the failure is recorded but the calling test runs on.
    const QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(browser->document());
    // The middle keeps the click away from the edges of the link: for 13 letters from position 0
    // it is position 6.
    inside.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    // cursorRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the browser. Nothing is scrolled here, so the text must already be in view.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(inside).center());
}

// What refusedManualFiles puts in place of the manual.
enum class TManualFile { Fifo, LinkToFifo, LinkToDevZero, Folder, AtTheLimit, OverTheLimit, HugePart };
} // namespace

// Lets addColumn and QFETCH carry the enum in a QVariant. The macro specialises a Qt template, so
// it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(TManualFile)

// The Help menu: the about box and the manual.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each window is built against the same
    // screen whatever the machine has.
    void init() { FScreen.emplace(); }
    // Runs after failed tests too. The check comes last because a failing QVERIFY returns at once
    // and would skip the resets, leaving the override or a handler in place for the next test.
    void cleanup()
    {
        FScreen.reset();
        SetWebPageHandler(nullptr);
        QVERIFY(WindowsOf<TFrmVersion>().isEmpty());
    }

    void layout()
    {
        TFrmVersion dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        // The exact sizes and positions in this test hold for the screen that init sets.
        QCOMPARE(dialog.size(), QSize(450, 150));
        QCOMPARE(dialog.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(dialog.font().pixelSize(), 12);
        QCOMPARE(BackgroundColor(&dialog), clBtnFace);

        auto *icon = FindComponent<QLabel>(&dialog, QStringLiteral("IcnProgram"));
        QVERIFY(icon);
        QCOMPARE(icon->geometry(), QRect(31, 18, 32, 32));
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        // QImage compares the pixel format as well as the pixels. The resource is a palette
        // picture and the pixmap may hold it in another format, so it is converted first;
        // otherwise equal pictures would count as different.
        QCOMPARE(icon->pixmap().toImage(),
                 QImage(QStringLiteral(":/kvizo/icon.png")).convertToFormat(icon->pixmap().toImage().format()));

        struct Expected {
            const char *name;
            QPoint position;
            QString text;
        };
        const QList<Expected> labels = {
            {"LblPGName", {87, 19}, QStringLiteral("KVIZO PRACTICE")},
            {"LblVersion", {88, 40}, QStringLiteral("Version 2.0")},
            {"LblCopyRight", {89, 62}, QStringLiteral("Copyright (C) 2026 KVIZO PRACTICE Project")},
        };
        for (const Expected &expected : labels) {
            auto *label = FindComponent<QLabel>(&dialog, QLatin1String(expected.name));
            // Names the missing label in the message, since this line is shared by the rows of the
            // table.
            QVERIFY2(label, expected.name);
            QCOMPARE(label->pos(), expected.position);
            QCOMPARE(label->text(), expected.text);
            // Sized to its text in the window's font.
            QCOMPARE(label->size(), label->sizeHint());
            // The size hint could itself be too narrow if the label used another font, so the
            // width is also measured with the window's own font.
            QVERIFY(label->width() >= QFontMetrics(dialog.font()).horizontalAdvance(expected.text));
            QCOMPARE(label->font().pixelSize(), 12);
        }

        auto *ok = FindComponent<QPushButton>(&dialog, QStringLiteral("BtnOK"));
        QVERIFY(ok);
        QCOMPARE(ok->geometry(), QRect(278, 9, 68, 24));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        // OK is the only control that takes the focus.
        QList<QWidget *> focusable;
        for (QWidget *child : dialog.findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus)
                focusable << child;
        // Comparing whole lists checks two things at once: the button takes the focus, and no
        // other child does, not even one inside a compound control.
        QCOMPARE(focusable, QList<QWidget *>{ok});
    }

    void icon()
    {
        QFile file(QStringLiteral(":/kvizo/icon.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        // IHDR: 32 × 32, bit depth 4, colour type 3 (palette): 16 colours.
        QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
        // The signature takes bytes 0 to 7 and the chunk's length bytes 8 to 11, so the chunk's
        // name starts at 12, width and height follow at 16 and 20, the bit depth is byte 24 and
        // the colour type byte 25.
        QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
        // The length is given because the text starts with a zero byte, which would otherwise end
        // it at once. The numbers are big-endian: 00 00 00 20 is 32.
        QCOMPARE(png.mid(16, 8), QByteArray("\0\0\0\x20\0\0\0\x20", 8));
        QCOMPARE(int(png[24]), 4);
        QCOMPARE(int(png[25]), 3);
        const QImage image = QImage::fromData(png);
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(image.colorCount() <= 16);
        // A picture, not a flat placeholder: several colours actually used.
        QSet<QRgb> used;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                used.insert(image.pixel(x, y));
        // The limit of 16 above is only what the palette may hold; this counts the colours really
        // found among the 1024 pixels.
        QVERIFY(used.size() >= 6);
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void escapeDoesNothingEnterPressesOk_data()
    {
        QTest::addColumn<bool>("onButton");
        QTest::newRow("key to the window") << false;
        QTest::newRow("key to the button") << true;
    }
    // keyClick sends the event to the widget it is given, so the two rows check the window's own
    // key handling and the path through the focused button separately.
    void escapeDoesNothingEnterPressesOk()
    {
        QFETCH(bool, onButton);
        TFrmVersion dialog;
        dialog.show();
        // Keyboard focus is only settled once the window is active, so the check of the focused
        // control has to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *ok = FindComponent<QPushButton>(&dialog, QStringLiteral("BtnOK"));
        QCOMPARE(dialog.focusWidget(), ok);
        QWidget *target = onButton ? static_cast<QWidget *>(ok) : &dialog;
        // Escape goes first: had it closed the box, the next line would fail, and Return would
        // have nothing left to close. One box thus shows both behaviours.
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    }

    void closeBoxCloses()
    {
        TFrmVersion dialog;
        dialog.show();
        // In a QDialog, Escape and the close box usually both end in reject(). Here reject() must
        // leave the box open while close() still closes it, so a change to either one has to keep
        // them apart.
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
    }

    // A new about box each time, freed as soon as it closes.
    void openedTwice()
    {
        // Declared before the main window, so the folder outlives it.
        TTempProgramFolder folder;
        TFrmMain main;
        main.show();

        QString caption;
        // The driver must exist before the item is triggered, because trigger() returns only after
        // the modal box has closed; code after it could not press anything in the box.
        TVersionDriver first([&caption](TFrmVersion &dialog) {
            caption = dialog.windowTitle();
            QTest::keyClick(&dialog, Qt::Key_Enter);
        });
        FindComponent<QAction>(&main, QStringLiteral("MnuVersion"))->trigger();
        QVERIFY(first.Seen);
        QVERIFY(first.OnlyOfItsClass);
        QVERIFY(!first.LeftOpen);
        // The driver's pointer has become null by now, so the box was freed without further help
        // from the event loop of the test.
        QVERIFY(first.Dialog.isNull());
        QVERIFY(WindowsOf<TFrmVersion>().isEmpty());
        QCOMPARE(caption, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));

        // Escape is expected to do nothing, so the close below is what ends this box. The
        // visibility check keeps the driver from closing a box that has already gone.
        TVersionDriver second([](TFrmVersion &dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            if (dialog.isVisible())
                dialog.close();
        });
        FindComponent<QAction>(&main, QStringLiteral("MnuVersion"))->trigger();
        QVERIFY(second.Seen);
        QVERIFY(second.OnlyOfItsClass);
        QVERIFY(!second.LeftOpen);
        QVERIFY(second.Dialog.isNull());
        QVERIFY(WindowsOf<TFrmVersion>().isEmpty());

        // Through the menu item, as the user chooses it.
        auto *item = FindComponent<QAction>(&main, QStringLiteral("MnuVersion"));
        QVERIFY(item);
        TVersionDriver third([](TFrmVersion &dialog) {
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnOK")), Qt::LeftButton);
        });
        item->trigger();
        QVERIFY(third.Seen);
        QVERIFY(!third.LeftOpen);
        QVERIFY(third.Dialog.isNull());
    }

    // The manual is looked for in the current folder, not in the program folder, and shown in
    // the program's own viewer; choosing the item again brings the same viewer forward.
    void manualFromTheCurrentFolder()
    {
        TMessageRecorder messages;
        TTempProgramFolder folder;
        // Both folders get a manual with a title of its own, so the title shown below tells which
        // of the two was read.
        WriteBytes(folder.FilePath(QStringLiteral("manual2.mht")), SmallArchive("program folder"));
        QTemporaryDir current;
        QVERIFY(current.isValid());
        WriteBytes(QDir(current.path()).filePath(QStringLiteral("manual2.mht")), SmallArchive("current folder"));
        const QString previous = QDir::currentPath();
        // Declared after the temporary folder, so it runs first: the process leaves that folder
        // before it is deleted. It also runs when a check fails half-way, which keeps later tests
        // in the right folder.
        const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(current.path()));

        TFrmMain main;
        main.show();
        auto *item = FindComponent<QAction>(&main, QStringLiteral("MnuOnLineHelp"));
        QVERIFY(item);
        item->trigger();
        // The viewer is found among the main window's children, though it is a window of its own
        // as checked below: it is owned by the main window and goes with it.
        QList<TFrmManual *> viewers = main.findChildren<TFrmManual *>();
        QCOMPARE(viewers.size(), 1);
        // A QPointer turns null when the object is deleted, which is how the end of this test sees
        // that closing also frees the viewer.
        QPointer<TFrmManual> viewer = viewers.first();
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->isModal());
        QVERIFY(viewer->isWindow());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("マニュアル"));
        QCOMPARE(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->documentTitle(),
                 QStringLiteral("current folder"));

        item->trigger();
        // A second viewer would make this two. The first one is still open here, so this covers an
        // item chosen again while the manual is on screen.
        QCOMPARE(main.findChildren<TFrmManual *>().size(), 1);
        // Modeless: the main window still takes the user's clicks.
        QVERIFY(main.isEnabled());
        QVERIFY(viewer->close());
        // The deletion may be put off to the event loop, so the check keeps running events until
        // the pointer is null or its time is up.
        QTRY_VERIFY(viewer.isNull());
        QCOMPARE(messages.Count(), 0);
    }

    // Without a manual anywhere nothing opens and nothing is said.
    void missingManualShowsNothing()
    {
        TMessageRecorder messages;
        TTempProgramFolder folder;
        // A manual lies in the program folder on purpose: a search that looked there would open it
        // and fail the test.
        WriteBytes(folder.FilePath(QStringLiteral("manual2.mht")), SmallArchive("program folder"));
        QTemporaryDir current;
        QVERIFY(current.isValid());
        const QString previous = QDir::currentPath();
        const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(current.path()));

        TFrmMain main;
        main.show();
        FindComponent<QAction>(&main, QStringLiteral("MnuOnLineHelp"))->trigger();
        QCOMPARE(main.findChildren<TFrmManual *>().size(), 0);
        // Hidden windows may exist, so only visible ones count. This catches a window of another
        // class that the search for viewers would miss, such as an error box.
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(!window->isVisible() || window == &main);
        QCOMPARE(messages.Count(), 0);

        // A file of that name that is no web archive is as good as none.
        WriteBytes(QDir(current.path()).filePath(QStringLiteral("manual2.mht")), QByteArray("not a manual"));
        // The file is now found but cannot be read as an archive, which is a different path
        // through the program from the missing file above, with the same silent result.
        FindComponent<QAction>(&main, QStringLiteral("MnuOnLineHelp"))->trigger();
        QCOMPARE(main.findChildren<TFrmManual *>().size(), 0);
        QCOMPARE(messages.Count(), 0);
    }

    // The current folder first, then the installed share folder beside the program's bin/.
    void manualLocation_data()
    {
        QTest::addColumn<bool>("inCurrent");
        QTest::addColumn<bool>("inShare");
        // The path is relative to the test's temporary root, since that root has another name in
        // each run; an empty one means nothing is found.
        QTest::addColumn<QString>("expected");
        QTest::newRow("current folder only") << true << false << QStringLiteral("cwd/manual2.mht");
        QTest::newRow("installed only") << false << true << QStringLiteral("usr/share/kvizo-practice/manual2.mht");
        QTest::newRow("both: the current folder wins") << true << true << QStringLiteral("cwd/manual2.mht");
        QTest::newRow("neither") << false << false << QString();
    }

    void manualLocation()
    {
        QFETCH(bool, inCurrent);
        QFETCH(bool, inShare);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString base = root.path() + QLatin1Char('/');
        // The folders are made even for rows that put no manual in them, so "neither" checks for a
        // missing file and not for a missing folder.
        for (const QString &folder :
             {QStringLiteral("cwd"), QStringLiteral("usr/bin"), QStringLiteral("usr/share/kvizo-practice")})
            QVERIFY(QDir().mkpath(base + folder));
        if (inCurrent)
            WriteBytes(base + QStringLiteral("cwd/manual2.mht"), SmallArchive("x"));
        if (inShare)
            WriteBytes(base + QStringLiteral("usr/share/kvizo-practice/manual2.mht"), SmallArchive("x"));
        // The second argument is the program's folder, usr/bin; the share folder is reached from
        // there through its parent, as usr/share/kvizo-practice.
        const QString found = FindManual(base + QStringLiteral("cwd"), base + QStringLiteral("usr/bin"));
        // The root is put in front only when something is expected; otherwise "neither" would
        // compare with the root itself.
        QCOMPARE(found, expected.isEmpty() ? QString() : base + expected);
    }

    // The shipped manual in the viewer: its title, its picture from inside the archive, and a
    // page long enough to scroll.
    void viewerShowsTheShippedManual()
    {
        // Made with new, because closing this viewer deletes it; an object on the stack would be
        // deleted twice.
        QPointer<TFrmManual> viewer = new TFrmManual;
        QVERIFY(viewer->LoadFile(SourceFile(QStringLiteral("resources/manual2.mht"))));
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QString title = QStringLiteral("KVIZO PRACTICE Ⅱ 操作説明書");
        QCOMPARE(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->documentTitle(), title);
        QVERIFY(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->toPlainText().contains(title));
        QVERIFY(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))
                    ->toPlainText()
                    .contains(QStringLiteral("正解を入力して採点する")));
        // Asks the document for the picture by the address the page uses. A cid: address names a
        // part of the archive by its Content-ID, so an image coming back shows that the part was
        // found and decoded.
        const QVariant icon = FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))
                                  ->document()
                                  ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("cid:icon.png@kvizo.manual")));
        QCOMPARE(icon.value<QImage>().size(), QSize(32, 32));
        // The scroll range is known only once the page is laid out in a shown window, so this
        // comes after the wait for exposure.
        QVERIFY(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->verticalScrollBar()->maximum() > 0);
        FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))
            ->verticalScrollBar()
            ->setValue(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->verticalScrollBar()->maximum());
        // Setting a value beyond the range would be cut to it, so reading back the maximum shows
        // that the end of the page is reached.
        QCOMPARE(FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->verticalScrollBar()->value(),
                 FindComponent<QTextBrowser>(viewer, QStringLiteral("BrsManual"))->verticalScrollBar()->maximum());
        // The close box closes and frees it.
        QVERIFY(viewer->close());
        QTRY_VERIFY(viewer.isNull());
    }

    // The manual's pictures travel inside it, and they are the program's own windows as the
    // snapshots render them at 1024 pixels and 96 DPI: every picture the page names is there.
    void manualPicturesAreTheProgramsWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("icon") << QStringLiteral("icon.png") << QSize(32, 32);
        QTest::newRow("main window") << QStringLiteral("main-window.png") << QSize(700, 600);
        // Taller than the stored layout by the estimated score's block.
        QTest::newRow("results") << QStringLiteral("results.png") << QSize(800, 500);
        QTest::newRow("results with a score table") << QStringLiteral("results-estimate.png") << QSize(800, 500);
        QTest::newRow("score tables") << QStringLiteral("scoretable.png") << QSize(624, 420);
        // A default QSize is (-1, -1) and not valid, which tells the test to check only a least
        // size for the two printed sheets.
        QTest::newRow("answer sheet") << QStringLiteral("sheet-answer.png") << QSize();
        QTest::newRow("scoring sheet") << QStringLiteral("sheet-score.png") << QSize();
    }
    void manualPicturesAreTheProgramsWindows()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        TFrmManual viewer;
        QVERIFY(viewer.LoadFile(SourceFile(QStringLiteral("resources/manual2.mht"))));
        const QString html = FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))->toHtml();
        const QString address = QStringLiteral("cid:%1@kvizo.manual").arg(name);
        // The page must refer to the picture as well as carry it: a part that no text shows would
        // pass the resource check alone.
        QVERIFY2(html.contains(address), qPrintable(address));
        const QImage picture = FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))
                                   ->document()
                                   ->resource(QTextDocument::ImageResource, QUrl(address))
                                   .value<QImage>();
        QVERIFY(!picture.isNull());
        if (size.isValid())
            QCOMPARE(picture.size(), size);
        else
            QVERIFY(picture.width() > 700 && picture.height() > 400);
        // Both sheets are pictured: they differ.
        if (name == QLatin1String("sheet-score.png")) {
            const QImage answer =
                FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))
                    ->document()
                    ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("cid:sheet-answer.png@kvizo.manual")))
                    .value<QImage>();
            QCOMPARE(answer.size(), picture.size());
            QVERIFY(answer != picture);
        }
    }

    // A manual that names local files, a FIFO or a device for its pictures and style sheets
    // shows its own text and nothing of them, and waits for nothing.
    void hostileManualShowsNothingLocal_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("html"); // from <head> or <body> on
        // No such file exists; the address only gives relative names a base, so that red.png in
        // the page means the red.png in the folder.
        const QString page = QStringLiteral("{dirurl}/page.htm");
        QTest::newRow("picture naming a FIFO") << QString() << QStringLiteral("<body><img src=\"{fifo}\">");
        QTest::newRow("picture naming a FIFO by address") << QString() << QStringLiteral("<body><img src=\"{fifourl}\">");
        QTest::newRow("style sheet naming a FIFO")
            << QString() << QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"{fifourl}\"></head><body>");
        QTest::newRow("background naming a FIFO")
            << QString() << QStringLiteral("<body><table><tr><td background=\"{fifo}\">x</td></tr></table>");
        QTest::newRow("picture of /dev/zero") << QString() << QStringLiteral("<body><img src=\"/dev/zero\">");
        QTest::newRow("picture of /dev/zero by address") << QString() << QStringLiteral("<body><img src=\"file:///dev/zero\">");
        QTest::newRow("style sheet of /dev/zero")
            << QString()
            << QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"file:///dev/zero\"></head><body>");
        QTest::newRow("local picture") << QString() << QStringLiteral("<body><img src=\"{dir}/red.png\">");
        QTest::newRow("local picture by address") << QString() << QStringLiteral("<body><img src=\"{dirurl}/red.png\">");
        QTest::newRow("local picture beside the page") << page << QStringLiteral("<body><img src=\"red.png\">");
        // The width and height are known without reading the picture, which takes the layout down
        // another path than an unsized one.
        QTest::newRow("local picture, sized")
            << QString() << QStringLiteral("<body><img src=\"{dir}/red.png\" width=\"200\" height=\"100\">");
        QTest::newRow("local background picture")
            << QString()
            << QStringLiteral("<body><table><tr><td background=\"{dirurl}/red.png\" width=\"200\">x</td></tr></table>");
        QTest::newRow("local style sheet")
            << QString()
            << QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"{dirurl}/red.css\"></head><body>");
        QTest::newRow("local style sheet beside the page")
            << page << QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"red.css\"></head><body>");
    }

    void hostileManualShowsNothingLocal()
    {
        QFETCH(QString, location);
        QFETCH(QString, html);
        TMessageRecorder messages;
        TWebPageRecorder web;
        THostileFolder folder;
        QVERIFY(folder.Valid);
        // Made after the folder and so destroyed before it: the thread is joined while the FIFO is
        // still there.
        const TFifoTripwire tripwire(folder.Fifo());
        const QString manual = folder.Path() + QStringLiteral("/manual2.mht");
        // The rows' html begins after the html tag and leaves the body open, so a paragraph and
        // the closing tags are added here. The paragraph is how the test knows that the page
        // itself was still shown.
        WriteBytes(manual, PageArchive(folder.Expand(QStringLiteral("<html>") + html +
                                                     QStringLiteral("<p>HOSTILE-PAGE</p></body></html>")),
                                       folder.Expand(location)));

        TFrmManual viewer;
        QVERIFY(viewer.LoadFile(manual));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // grab() paints the viewport, so pictures that are loaded only for painting have had their
        // chance before the FIFO is checked below.
        QCOMPARE(RedPixels(FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))->viewport()), 0);
        QVERIFY(FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))
                    ->toPlainText()
                    .contains(QStringLiteral("HOSTILE-PAGE")));
        QVERIFY(
            !FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))->toPlainText().contains(QStringLiteral("SECRET")));
        QVERIFY2(!tripwire.Tripped(), "the FIFO was opened");
        QCOMPARE(web.Pages, QStringList());
        QCOMPARE(messages.Count(), 0);
    }

    // A picture in the archive is shown only in a format that holds pixels alone: an SVG would
    // render what its own references name (a FIFO, a local picture), so none is shown, whatever
    // its declared type; a PNG of the same size is shown.
    void svgPicturesShowNothing_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("svg"); // the picture's body; empty: a red PNG
        QTest::addColumn<bool>("gzipped");
        QTest::addColumn<bool>("shown");
        const QString head = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" height=\"100\">");
        const QString image =
            head + QStringLiteral("<image x=\"0\" y=\"0\" width=\"200\" height=\"100\" xlink:href=\"%1\"/></svg>");
        const QByteArray svgType = "image/svg+xml";
        // The one row that expects a picture. It shows that a red picture in the archive does
        // reach the screen and is counted, without which the zero counts of the other rows would
        // prove little.
        QTest::newRow("PNG in the archive") << QByteArray("image/png") << QString() << false << true;
        QTest::newRow("SVG naming a FIFO") << svgType << image.arg(QStringLiteral("{fifo}")) << false << false;
        QTest::newRow("SVG naming a local picture") << svgType << image.arg(QStringLiteral("{dir}/red.png")) << false << false;
        QTest::newRow("SVG naming a local picture by address")
            << svgType << image.arg(QStringLiteral("{dirurl}/red.png")) << false << false;
        // The declared type and the content disagree here: a decoder that looks at the bytes would
        // still recognise the SVG, so the decision cannot rest on the header alone.
        QTest::newRow("SVG declared a PNG") << QByteArray("image/png") << image.arg(QStringLiteral("{dir}/red.png")) << false
                                            << false;
        QTest::newRow("SVG declared nothing") << QByteArray() << image.arg(QStringLiteral("{fifo}")) << false << false;
        QTest::newRow("compressed SVG declared a PNG")
            << QByteArray("image/png") << image.arg(QStringLiteral("{dir}/red.png")) << true << false;
        // Names nothing outside itself, so it shows that the format as such is refused and not
        // only its references.
        QTest::newRow("SVG drawing red itself")
            << svgType << head + QStringLiteral("<rect width=\"200\" height=\"100\" fill=\"#ff0000\"/></svg>") << false << false;
    }

    void svgPicturesShowNothing()
    {
        QFETCH(QByteArray, type);
        QFETCH(QString, svg);
        QFETCH(bool, gzipped);
        QFETCH(bool, shown);
        TMessageRecorder messages;
        TWebPageRecorder web;
        THostileFolder folder;
        QVERIFY(folder.Valid);
        const TFifoTripwire tripwire(folder.Fifo());
        QByteArray picture;
        if (svg.isEmpty()) {
            QImage red(200, 100, QImage::Format_RGB32);
            red.fill(QColor(255, 0, 0));
            QBuffer buffer(&picture);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(red.save(&buffer, "PNG"));
        } else {
            picture = folder.Expand(svg).toUtf8();
        }
        // Compressed SVG starts with gzip's two magic bytes and has no readable tag, so a search
        // for "<svg" in the raw bytes would not find it.
        if (gzipped) {
            QProcess gzip;
            gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
            QVERIFY(gzip.waitForStarted());
            gzip.write(picture);
            // gzip writes the end of its output only when its input ends, so without this it would
            // wait for more and waitForFinished would run out of time.
            gzip.closeWriteChannel();
            QVERIFY(gzip.waitForFinished());
            picture = gzip.readAllStandardOutput();
            QVERIFY(picture.startsWith("\x1f\x8b"));
        }
        // An empty type leaves out the header altogether, which is the "declared nothing" row. The
        // page names the picture as cid:pic@x, the Content-ID without its angle brackets.
        const QByteArray headers = (type.isEmpty() ? QByteArray() : "Content-Type: " + type + "\r\n") +
                                   "Content-Transfer-Encoding: base64\r\nContent-ID: <pic@x>\r\n";
        const QString manual = folder.Path() + QStringLiteral("/manual2.mht");
        WriteBytes(manual, PageArchive(QStringLiteral("<html><body><p>HOSTILE-PAGE</p><img src=\"cid:pic@x\"></body></html>"),
                                       QString(), Part(headers, Base64Lines(picture))));

        TFrmManual viewer;
        QVERIFY(viewer.LoadFile(manual));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY2(!tripwire.Tripped(), "the FIFO was opened");
        QTextBrowser *browser = FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("HOSTILE-PAGE")));
        QCOMPARE(RedPixels(browser->viewport()) > 0, shown);
        // A refused picture is answered with an image of one pixel, not with none. That image is
        // what tells a refusal from a picture that was shown at its own size.
        QCOMPARE(
            browser->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("cid:pic@x"))).value<QImage>().size(),
            shown ? QSize(200, 100) : QSize(1, 1));
        // Checked a second time because asking for the resource above may load the picture again.
        QVERIFY2(!tripwire.Tripped(), "the FIFO was opened");
        QCOMPARE(web.Pages, QStringList());
        QCOMPARE(messages.Count(), 0);
    }

    // The pictures of a page are unpacked up to a budget of pixels, in the order the page shows
    // them, and a picture larger than the most one may have is not unpacked at all: what a page
    // of many large pictures costs is bounded by the budget, not by how many the archive holds.
    void picturesWithinThePagesBudget_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unpacked");
        const qint64 largest = ManualPicturePixelLimit;
        // Six pictures of 730,000 pixels come to 4,380,000, which must fit the page's budget with
        // nothing left out.
        QTest::newRow("the shipped manual's six") << QSize(1000, 730) << 6 << 6;
        // The expected count is the budget divided by one picture's pixels, rounded down: a
        // picture that fits only in part is not unpacked. The quotient must not exceed the 40
        // pictures on the page, or the row would expect more than there are.
        QTest::newRow("many as large as one may be")
            << QSize(4096, int(largest / 4096)) << 40 << int(ManualPagePixelLimit / largest);
        // Half the width and half the height make a quarter of the pixels, so four times as many
        // fit. The limit therefore has to go by pixels and not by the number of pictures.
        QTest::newRow("many of a quarter of that")
            << QSize(2048, int(largest / 4096 / 2)) << 40 << int(ManualPagePixelLimit / (largest / 4));
        // One row more is 4096 pixels over the limit for a single picture. It is the only one on
        // the page, so it is its own size that rules it out.
        QTest::newRow("one a row larger than one may be") << QSize(4096, int(largest / 4096) + 1) << 1 << 0;
    }

    void picturesWithinThePagesBudget()
    {
        QFETCH(QSize, size);
        QFETCH(int, count);
        QFETCH(int, unpacked);
        // One bit a pixel: the archive stays small, and so does what the old viewer unpacked.
        QImage picture(size, QImage::Format_Mono);
        // A picture of one value compresses to very little in PNG, so the file can be small while
        // the unpacked size is large.
        picture.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(picture.save(&buffer, "PNG"));
        QByteArray parts;
        QString html = QStringLiteral("<html><body><p>PAGE</p>");
        // Every part holds the same bytes under a Content-ID of its own, p0@x, p1@x and so on, in
        // the order the page shows them. Equal pictures thus still count one by one.
        for (int i = 0; i < count; ++i) {
            parts += Part("Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\nContent-ID: <p" +
                              QByteArray::number(i) + "@x>\r\n",
                          Base64Lines(png));
            html += QStringLiteral("<p><img src=\"cid:p%1@x\"></p>").arg(i);
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString manual = dir.filePath(QStringLiteral("manual2.mht"));
        WriteBytes(manual, PageArchive(html + QStringLiteral("</body></html>"), QString(), parts));
        // A larger file would be refused as a whole, and the test would then say nothing about the
        // budget for pictures.
        QVERIFY(QFileInfo(manual).size() <= ManualFileLimit);

        TFrmManual viewer;
        QVERIFY(viewer.LoadFile(manual));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QTextDocument *document = FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))->document();
        // Laid out whole: every picture was asked for.
        QVERIFY(document->documentLayout()->documentSize().height() > 0);
        QList<int> shown;
        qint64 pixels = 0;
        for (int i = 0; i < count; ++i) {
            const QImage image =
                document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("cid:p%1@x").arg(i))).value<QImage>();
            // The size tells the two cases apart: an unpacked picture has its own size, a left-out
            // one the single pixel checked in the other branch.
            if (image.size() == size) {
                shown << i;
                pixels += qint64(size.width()) * size.height();
            } else {
                QCOMPARE(image.size(), QSize(1, 1));
            }
        }
        QVERIFY(pixels <= ManualPagePixelLimit);
        // The list of positions is compared, not just its length: with three expected, the
        // pictures shown must be 0, 1 and 2. Later ones must not take the place of earlier ones.
        QList<int> first;
        for (int i = 0; i < unpacked; ++i)
            first << i;
        QCOMPARE(shown, first);
    }

    // What is no manual file, or a larger one than the viewer takes, is refused unread, both
    // by the viewer and through the Help menu; nothing waits on a FIFO or reads a device.
    void refusedManualFiles_data()
    {
        QTest::addColumn<TManualFile>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a FIFO") << TManualFile::Fifo << false;
        QTest::newRow("a link to a FIFO") << TManualFile::LinkToFifo << false;
        QTest::newRow("a link to /dev/zero") << TManualFile::LinkToDevZero << false;
        QTest::newRow("a folder") << TManualFile::Folder << false;
        QTest::newRow("as large as allowed") << TManualFile::AtTheLimit << true;
        QTest::newRow("a byte larger") << TManualFile::OverTheLimit << false;
        QTest::newRow("a 60 MB picture in it") << TManualFile::HugePart << false;
    }

    void refusedManualFiles()
    {
        QFETCH(TManualFile, file);
        QFETCH(bool, shown);
        TMessageRecorder messages;
        TTempProgramFolder programFolder;
        THostileFolder folder;
        QVERIFY(folder.Valid);
        // This is the name the Help menu looks for in the current folder, so one file serves both
        // the direct load and the menu.
        const QString manual = folder.Path() + QStringLiteral("/manual2.mht");
        const QByteArray page = PageArchive(QStringLiteral("<html><body><p>MANUAL-PAGE</p></body></html>"));
        switch (file) {
        case TManualFile::Fifo:
            // A second FIFO beside the one the folder already has; the tripwire below is set on
            // this one for that case.
            QVERIFY(::mkfifo(QFile::encodeName(manual).constData(), 0600) == 0);
            break;
        case TManualFile::LinkToFifo:
            QVERIFY(QFile::link(folder.Fifo(), manual));
            break;
        case TManualFile::LinkToDevZero:
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), manual));
            break;
        case TManualFile::Folder:
            QVERIFY(QDir(folder.Path()).mkdir(QStringLiteral("manual2.mht")));
            break;
        case TManualFile::AtTheLimit:
        case TManualFile::OverTheLimit: {
            // Padding after the archive's end, which a reader of the archive never looks at.
            const qint64 size = ManualFileLimit + (file == TManualFile::OverTheLimit ? 1 : 0);
            // The padding is worked out from the page's size, so the file is exactly the limit or
            // one byte more. Both hold the same readable page, which leaves the size as the only
            // reason to refuse.
            WriteBytes(manual, page + QByteArray(size - page.size(), 'x'));
            break;
        }
        case TManualFile::HugePart: {
            QFile out(manual);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QByteArray start = page;
            // Takes off the closing boundary, seven bytes, so that another part can follow; it is
            // written again after the picture.
            start.chop(QByteArray("--z--\r\n").size());
            out.write(start + "--z\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
                              "Content-ID: <huge@x>\r\n\r\n");
            QByteArray line(76, 'A');
            line += "\r\n";
            // A line is 78 bytes, and 1,048,576 / 78 gives 13,443 whole lines, so a chunk has
            // 1,048,554 bytes. Whole lines keep the base64 well formed, and writing in chunks
            // saves holding the entire file in memory.
            const QByteArray chunk = line.repeated(1024 * 1024 / line.size());
            // A chunk is a little under 1 MB, so 60 of them fall short of the goal and the loop
            // writes 61.
            for (qint64 written = 0; written < 60 * 1024 * 1024; written += chunk.size())
                QCOMPARE(out.write(chunk), chunk.size());
            out.write("--z--\r\n");
            out.close();
            QVERIFY(out.size() > 60 * 1024 * 1024);
            break;
        }
        }
        // The file under test is itself the FIFO in one case; in the case of a link, it is the
        // folder's FIFO that would be opened.
        const TFifoTripwire tripwire(file == TManualFile::Fifo ? manual : folder.Fifo());

        {
            TFrmManual viewer;
            QCOMPARE(viewer.LoadFile(manual), shown);
            // The viewer must stay without the page when the load fails, so the text is compared
            // with the same flag as the result.
            QCOMPARE(FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))
                         ->toPlainText()
                         .contains(QStringLiteral("MANUAL-PAGE")),
                     shown);
        }
        // The same file is now tried through the menu. The guard is declared after the folder and
        // so leaves it before it is deleted.
        const QString previous = QDir::currentPath();
        const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(folder.Path()));
        TFrmMain main;
        main.show();
        FindComponent<QAction>(&main, QStringLiteral("MnuOnLineHelp"))->trigger();
        QCOMPARE(main.findChildren<TFrmManual *>().size(), shown ? 1 : 0);
        QVERIFY2(!tripwire.Tripped(), "the FIFO was opened");
        QCOMPARE(messages.Count(), 0);
    }

    // A part that would decode to more than the viewer takes is left out, the rest of the
    // archive kept; what counts is the decoded size, not the encoded one.
    void oversizedParts_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("decodedSize");
        QTest::addColumn<bool>("kept");
        const qsizetype limit = ManualPartLimit;
        const QByteArray png = "image/png";
        QTest::newRow("base64 as large as allowed")
            << png << QByteArray("base64") << Base64Lines(QByteArray(limit, 'p')) << limit << true;
        QTest::newRow("base64 a byte larger")
            << png << QByteArray("base64") << Base64Lines(QByteArray(limit + 1, 'p')) << limit + 1 << false;
        QTest::newRow("quoted-printable as large as allowed")
            << png << QByteArray("quoted-printable") << QByteArray(limit, 'q') << limit << true;
        QTest::newRow("quoted-printable a byte larger")
            << png << QByteArray("quoted-printable") << QByteArray(limit + 1, 'q') << limit + 1 << false;
        // Each =41 is three bytes that decode to one, so the body is three times the limit when
        // encoded and exactly the limit when decoded. A check of the encoded length would drop it
        // wrongly.
        QTest::newRow("quoted-printable escapes, long only when encoded")
            << png << QByteArray("quoted-printable") << QByteArray("=41").repeated(limit) << limit << true;
        QTest::newRow("8bit as large as allowed") << png << QByteArray("8bit") << QByteArray(limit, 'e') << limit << true;
        QTest::newRow("8bit a byte larger") << png << QByteArray("8bit") << QByteArray(limit + 1, 'e') << limit + 1 << false;
        // A page that is not the first part is treated like any other part: too large, it is left
        // out and the first page is still shown.
        QTest::newRow("a second page a byte larger")
            << QByteArray("text/html") << QByteArray("base64") << Base64Lines(QByteArray(limit + 1, 'h')) << limit + 1 << false;
    }

    void oversizedParts()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, decodedSize);
        QFETCH(bool, kept);
        const QByteArray big =
            Part("Content-Type: " + type + "\r\nContent-Transfer-Encoding: " + encoding + "\r\nContent-ID: <big@x>\r\n", body);
        // Stands behind the large part, so finding it shows that leaving one part out does not end
        // the reading or lose the place of the next boundary.
        const QByteArray after = Part("Content-Type: text/plain\r\nContent-ID: <after@x>\r\n", "after");

        // After the page.
        TWebArchive result;
        QVERIFY(ReadWebArchive(PageArchive(QStringLiteral("<p>PAGE</p>"), QString(), big + after), result));
        QVERIFY(result.Html.contains(QStringLiteral("PAGE")));
        QCOMPARE(result.Parts.contains(QStringLiteral("cid:big@x")), kept);
        // The exact size shows that nothing was cut off at the limit and that no line break of the
        // archive slipped into the body.
        if (kept)
            QCOMPARE(result.Parts.value(QStringLiteral("cid:big@x")).size(), decodedSize);
        QCOMPARE(result.Parts.value(QStringLiteral("cid:after@x")), QByteArray("after"));

        // As the only part: a page too large to show is no page.
        const QByteArray alone = "Content-Type: multipart/related; boundary=\"z\"\r\n\r\n" + big + "--z--\r\n";
        // A picture alone is no page, whatever its size, and the row of type text/html is over the
        // limit, so each row above expects a refusal here. A text/html row within the limit would
        // expect the archive to be read.
        QCOMPARE(ReadWebArchive(alone, result), kept && type == "text/html");
    }

    // Parts past the most the viewer takes are ignored.
    void manyParts()
    {
        QByteArray parts;
        // With the page this makes six parts more than the limit. If the limit were 10, there
        // would be 15 parts besides the page, of which p0 to p8 are kept and p9 is the first left
        // out.
        for (int i = 0; i < ManualPartCountLimit + 5; ++i)
            parts += Part("Content-Type: text/plain\r\nContent-ID: <p" + QByteArray::number(i) + "@x>\r\n", "x");
        TWebArchive result;
        QVERIFY(ReadWebArchive(PageArchive(QStringLiteral("<p>PAGE</p>"), QString(), parts), result));
        // The page is one of them.
        QCOMPARE(result.Parts.size(), ManualPartCountLimit - 1);
        QVERIFY(result.Parts.contains(QStringLiteral("cid:p0@x")));
        // The first one left out is checked by name, so the parts kept are known to be the
        // earliest and not just the right number.
        QVERIFY(!result.Parts.contains(QStringLiteral("cid:p%1@x").arg(ManualPartCountLimit - 1)));
    }

    // Clicking a link: a place on the page scrolls there, a web page goes to the desktop's
    // browser (once, and only then), anything else does nothing at all.
    void linkClicks_data()
    {
        QTest::addColumn<QString>("href");
        // The address the desktop must be given; empty when the click must ask for nothing.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("place on the page") << QStringLiteral("#end") << QString() << true;
        // Names the page's own address and a place on it. It must be taken as a jump within the
        // page, not as a local file to open.
        QTest::newRow("place by the page's address") << QStringLiteral("{dirurl}/page.htm#end") << QString() << true;
        QTest::newRow("place by the page's name") << QStringLiteral("page.htm#end") << QString() << true;
        QTest::newRow("readable local file") << QStringLiteral("{dirurl}/secret.txt") << QString() << false;
        QTest::newRow("readable local file by path") << QStringLiteral("{dir}/secret.txt") << QString() << false;
        QTest::newRow("local file beside the page") << QStringLiteral("secret.txt") << QString() << false;
        QTest::newRow("local picture") << QStringLiteral("{dirurl}/red.png") << QString() << false;
        QTest::newRow("local folder") << QStringLiteral("{dirurl}/") << QString() << false;
        QTest::newRow("FIFO") << QStringLiteral("{fifourl}") << QString() << false;
        QTest::newRow("device") << QStringLiteral("file:///dev/zero") << QString() << false;
        QTest::newRow("web page") << QStringLiteral("http://example.com/kvizo?q=1#top")
                                  << QStringLiteral("http://example.com/kvizo?q=1#top") << false;
        QTest::newRow("secure web page") << QStringLiteral("https://example.com/") << QStringLiteral("https://example.com/")
                                         << false;
        // QUrl writes the scheme and the host in small letters and leaves the path alone, hence
        // the capital P in the expected address.
        QTest::newRow("web address in capitals")
            << QStringLiteral("HTTP://EXAMPLE.COM/Page") << QStringLiteral("http://example.com/Page") << false;
        // Has the scheme of a web page but no host, so looking at the scheme alone would send it
        // to the desktop.
        QTest::newRow("web address without a host") << QStringLiteral("http:secret.txt") << QString() << false;
        QTest::newRow("mail") << QStringLiteral("mailto:someone@example.com") << QString() << false;
        QTest::newRow("file transfer") << QStringLiteral("ftp://example.com/x") << QString() << false;
        QTest::newRow("data") << QStringLiteral("data:text/html,SECRET") << QString() << false;
    }

    void linkClicks()
    {
        QFETCH(QString, href);
        QFETCH(QString, opened);
        QFETCH(bool, scrolls);
        TMessageRecorder messages;
        TWebPageRecorder web;
        THostileFolder folder;
        QVERIFY(folder.Valid);
        const TFifoTripwire tripwire(folder.Fifo());
        QString html = QStringLiteral("<html><body><p><a href=\"%1\">LINK-TO-CLICK</a></p>").arg(folder.Expand(href));
        // The filler makes the page longer than the window, so the target at its end starts out of
        // view and reaching it moves the scroll bar.
        for (int i = 0; i < 200; ++i)
            html += QStringLiteral("<p>filler %1</p>").arg(i);
        html += QStringLiteral("<p><a name=\"end\">END</a></p></body></html>");
        const QString manual = folder.Path() + QStringLiteral("/manual2.mht");
        // The page is given an address in the folder, against which page.htm#end and secret.txt in
        // the links are read.
        WriteBytes(manual, PageArchive(html, folder.Expand(QStringLiteral("{dirurl}/page.htm"))));

        TFrmManual viewer;
        QVERIFY(viewer.LoadFile(manual));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QTextBrowser *browser = FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"));
        QVERIFY(browser->verticalScrollBar()->maximum() > 0);
        // The view must start at the top: the link is in the first paragraph and has to be visible
        // to be clicked, and any later value above zero then comes from the click.
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
        const QString text = browser->toPlainText();

        ClickText(browser, QStringLiteral("LINK-TO-CLICK"));
        // Lets work that the click put off to the event loop happen before the results are read.
        QCoreApplication::processEvents();
        // The whole list is compared, so a page asked for twice fails just as one not asked for
        // does.
        QCOMPARE(web.Pages, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(browser->verticalScrollBar()->value() > 0, scrolls);
        // Still the same page: nothing was loaded into the view.
        QCOMPARE(browser->toPlainText(), text);
        // A QTextBrowser that follows a link by itself sets its source; an empty one shows that
        // the viewer handled the click instead.
        QVERIFY(browser->source().isEmpty());
        QCOMPARE(RedPixels(browser->viewport()), 0);
        QVERIFY2(!tripwire.Tripped(), "the FIFO was opened");
        QCOMPARE(messages.Count(), 0);
    }

    // The archive's encodings: base64 and quoted-printable bodies, LF-only lines, a declared
    // character set, a picture named by its location relative to the page.
    void webArchiveParts()
    {
        QImage picture(5, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(picture.save(&buffer, "PNG"));
        // The byte E9 is an accented e in ISO 8859-1 but no valid UTF-8 here, so the text comes
        // out right only if the declared character set is used.
        const QByteArray page = QByteArray("<html><head><title>Caf\xe9</title></head><body>"
                                           "<p>Caf\xe9 au lait</p><img src=\"files/p.png\"></body></html>");
        // The boundary stands on a continued header line that begins with a tab, so the lines must
        // be joined before it can be found. The text before the first boundary and after the last
        // one belongs to no part and must be ignored.
        const QByteArray archive = "MIME-Version: 1.0\n"
                                   "Content-Type: multipart/related;\n\tboundary=\"b-1\"\n\n"
                                   "preamble\n--b-1\n"
                                   "Content-Type: text/html; charset=\"iso-8859-1\"\n"
                                   "Content-Transfer-Encoding: base64\n"
                                   "Content-Location: file:///doc/page.htm\n\n" +
                                   page.toBase64() +
                                   "\n--b-1\n"
                                   "Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
                                   "Content-Location: file:///doc/files/p.png\n\n" +
                                   png.toBase64() +
                                   "\n--b-1\n"
                                   "Content-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n"
                                   "Content-ID: <note@x>\n\n"
                                   "a=3Db soft=\nly joined\n--b-1--\nepilogue\n";
        TWebArchive result;
        QVERIFY(ReadWebArchive(archive, result));
        QVERIFY(result.Html.contains(QStringLiteral("Caf\u00e9 au lait")));
        QCOMPARE(result.PageLocation, QStringLiteral("file:///doc/page.htm"));
        // The bytes match exactly, so the line break before the next boundary was not taken as
        // part of the picture.
        QCOMPARE(result.Parts.value(QStringLiteral("file:///doc/files/p.png")), png);
        // =3D gives the equals sign, and the equals sign at the end of the line joins "soft" and
        // "ly" without a break. The part has no location, so it is kept under its Content-ID.
        QCOMPARE(result.Parts.value(QStringLiteral("cid:note@x")), QByteArray("a=b softly joined"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteBytes(dir.filePath(QStringLiteral("a.mht")), archive);
        TFrmManual viewer;
        QVERIFY(viewer.LoadFile(dir.filePath(QStringLiteral("a.mht"))));
        QCOMPARE(FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))->documentTitle(), QStringLiteral("Caf\u00e9"));
        const QVariant shown = FindComponent<QTextBrowser>(&viewer, QStringLiteral("BrsManual"))
                                   ->document()
                                   ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("files/p.png")));
        QCOMPARE(shown.value<QImage>().size(), QSize(5, 3));

        // No page in it, or no boundary: not a manual.
        QVERIFY(!ReadWebArchive("Content-Type: multipart/related; boundary=\"q\"\n\n--q\nContent-Type: image/png\n\nxx\n--q--\n",
                                result));
        // The body does have lines that look like a boundary, but the header names none, so they
        // must not be guessed at.
        QVERIFY(!ReadWebArchive("Content-Type: multipart/related\n\n--q\n", result));
        // The viewer already shows a page here; a file that cannot be opened must still be
        // reported as not loaded.
        QVERIFY(!viewer.LoadFile(dir.filePath(QStringLiteral("missing.mht"))));
    }

    // The manual: an MHTML web archive (CR LF lines) whose HTML part is a Japanese user manual.
    void manualDocument()
    {
        QFile file(SourceFile(QStringLiteral("resources/manual2.mht")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray archive = file.readAll();
        QVERIFY(archive.size() > 4000);
        // Every line ends in CR LF.
        QCOMPARE(archive.count('\n'), archive.count("\r\n"));
        // Together with the check above this rules out both a lone LF and a lone CR: each of them
        // would raise its own count above that of the pairs.
        QCOMPARE(archive.count('\r'), archive.count("\r\n"));
        QVERIFY(archive.endsWith("\r\n"));

        const qsizetype headerEnd = archive.indexOf("\r\n\r\n");
        QVERIFY(headerEnd > 0);
        const QByteArray headers = archive.left(headerEnd);
        QVERIFY(headers.contains("\r\nMIME-Version: 1.0\r\n"));
        QVERIFY(headers.contains("Content-Type: multipart/related;"));
        const qsizetype boundaryAt = headers.indexOf("boundary=\"");
        QVERIFY(boundaryAt > 0);
        // The search text boundary=" is ten letters long, so this is the first letter of the
        // value, which runs to the next quote. In the body the value is used with two hyphens in
        // front.
        const qsizetype boundaryStart = boundaryAt + 10;
        const QByteArray boundary = "--" + headers.mid(boundaryStart, headers.indexOf('"', boundaryStart) - boundaryStart);
        // With two more hyphens behind it the boundary closes the archive; a file cut short would
        // lack this line.
        QVERIFY(archive.contains("\r\n" + boundary + "--\r\n"));

        // The first part is the page: UTF-8 HTML in quoted-printable.
        const qsizetype partStart = archive.indexOf(boundary + "\r\n") + boundary.size() + 2;
        const qsizetype partHeaderEnd = archive.indexOf("\r\n\r\n", partStart);
        const QByteArray partHeaders = archive.mid(partStart, partHeaderEnd - partStart);
        QVERIFY(partHeaders.contains("Content-Type: text/html; charset=\"utf-8\""));
        QVERIFY(partHeaders.contains("Content-Transfer-Encoding: quoted-printable"));
        const qsizetype partEnd = archive.indexOf("\r\n" + boundary, partHeaderEnd);
        // The 4 is the blank line (two CR LF pairs) that ends the headers. The end is the CR LF
        // before the next boundary, so neither separator gets into the text to be decoded.
        const QByteArray encoded = archive.mid(partHeaderEnd + 4, partEnd - partHeaderEnd - 4);
        for (const QByteArray &line : encoded.split('\n'))
            QVERIFY(line.size() <= 77); // 76 characters and the CR
        const QByteArray decoded = IndependentQuotedPrintable(encoded);
        // The decoder gives an empty result on a broken escape, so this one check covers the whole
        // page.
        QVERIFY(!decoded.isEmpty());
        const QString html = QString::fromUtf8(decoded);
        // fromUtf8 puts this character in place of bytes that are not valid UTF-8, so its absence
        // means the page really is in the character set it declares.
        QVERIFY(!html.contains(QChar::ReplacementCharacter));
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.trimmed().endsWith(QStringLiteral("</html>")));
        // What the user needs: files, answering, flags, the key, the results and printing, F6 to F8.
        for (const QString &topic :
             {QStringLiteral("新規登録"), QStringLiteral("名称変更"), QStringLiteral("削　　除"),
              QStringLiteral("フォルダー参照"), QStringLiteral("回答する"), QStringLiteral("？"),
              QStringLiteral("正解を入力して採点する"), QStringLiteral("○"), QStringLiteral("×"), QStringLiteral("総合結果"),
              QStringLiteral("印刷"), QStringLiteral("プリント設定"), QStringLiteral("F6"), QStringLiteral("F7"),
              QStringLiteral("F8"), QStringLiteral("Version 2.0")})
            QVERIFY2(html.contains(topic), qPrintable(topic));
        // The picture the page shows travels inside the archive.
        QVERIFY(html.contains(QStringLiteral("cid:icon.png@kvizo.manual")));
        // The page's cid: address and the part's Content-ID must name the same picture; the angle
        // brackets belong to the header only.
        QVERIFY(archive.contains("Content-ID: <icon.png@kvizo.manual>"));
    }

private:
    // Optional, so that init can make the guard and cleanup can end it for each test function; a
    // plain member would last for the whole run.
    std::optional<TScreenOverride> FScreen;
};

// The exit code is the one QTest::qExec gives, so a failed test function makes the executable
// fail.
int main(int argc, char **argv)
{
    return RunWithProgramApplication<TestAbout>(argc, argv);
}

#include "tst_about.moc"
