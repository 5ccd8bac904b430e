/*
 * Exercises the naming dialog and the main window's file buttons on real files in a temporary
 * program folder, then checks the messages, the list, the selection and the bytes on disk. A case
 * writes files with fixed times, opens the main window, which lists them newest first and selects
 * row 1, and may then add one more file whose appearance in the list betrays a refresh. Some cases
 * build the dialog directly, where an empty path means a new file and any other path a rename. The
 * others click a main window button, and there the driver has to exist before the click, because
 * the click returns only after the modal dialog has closed. The path the dialog hands back links
 * the two halves: when it is empty the main window keeps its list and selection, otherwise it
 * refreshes.
 */
#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "MainFixture.h"
#include "ModalDriver.h"
#include "model/FrmInfo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ScreenInfo.h"
#include "TestSupport.h"

#include <functional>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {
// These texts are compared whole, so a change of wording in the program has to be repeated here.
// The first four arrive through message boxes; Notice is what the main window's LblNotice label
// shows while no file is listed.
const QString Unfilled = QStringLiteral("ファイル名を入力して下さい。");
const QString Exists = QStringLiteral("そのファイルは既に存在します。名前を変更して下さい。");
const QString Invalid = QStringLiteral("不正なファイル名です。");
const QString NoneSelected = QStringLiteral("ファイルが選択されていません。新規登録ボタンでファイルを作成して下さい。");
const QString Notice = QStringLiteral("新規登録ボタンから、ファイルを入力して下さい。");

// Fixed times that differ only in the minute: At(1) is 05:01 and At(50) is 05:50 of the same day,
// so a larger number is a newer file and stands higher in the list. The argument has to stay
// within 0 to 59, the range QTime accepts.
QDateTime At(int minute)
{
    return QDateTime(QDate(2026, 3, 4), QTime(5, minute, 0));
}

// Creates an answer file with the same content the program gives a new one. The name is taken with
// its extension, unlike the titles typed into the dialog.
void MakeFile(const TTempProgramFolder &folder, const QString &name, const QDateTime &time)
{
    const QString path = folder.FilePath(name);
    WriteBytes(path, TFrmInfo::AnswerFileTemplate());
    // Comes after the write, because writing sets the modification time to the present and would
    // undo a time set earlier.
    SetModified(path, time);
}

// Collects column 1 of the grid from top to bottom, which is also the order from newest to oldest.
// Row 0 holds no file, so counting starts at 1, and a list without files (RowCount 1) gives an
// empty result.
QStringList ListedNames(const TFrmMain &main)
{
    QStringList names;
    for (int row = 1; row < FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->RowCount(); ++row)
        names << FindComponent<TStringGrid>(&main, QStringLiteral("GrdDisp"))->Cell(1, row);
    return names;
}

// A name the file system refuses: one component longer than 255 bytes.
QString TooLongTitle()
{
    // One-byte letters, so 300 characters are 300 bytes and pass the limit even before the
    // extension is added.
    return QString(300, QLatin1Char('x'));
}

// Qt reports the refused name itself when QFile::rename looks at the target.
// The program refuses a title longer than the file system takes before the file system sees it.
QString TooLongText()
{
    // The limit is asked of the folder in use and not written down as a number. The second figure
    // comes to 304: 300 letters plus the four bytes of ".KVZ". Counting with size() works only
    // while the title is pure ASCII, since it counts UTF-16 units and not bytes.
    return QStringLiteral(
               "タイトルが長すぎます。ファイル名（.KVZ を含む）は %1 バイトまでですが、このタイトルでは %2 バイトになります。")
        .arg(LongestFileName(ProgramFolder()))
        .arg(TooLongTitle().size() + 4);
}

// The register button as the user presses it: through its connection, whose guard turns an error
// into the general error box. Calling the handler bare would let an error abort the whole run.
void ClickReg(TFrmNewReg &dialog)
{
    // click() acts without a mouse or key event and leaves the focus where it was. Cases that
    // check where the focus goes after a refusal therefore put it on the button themselves first.
    FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->click();
}

// Acts on the naming dialog once its modal loop runs (see ModalDriver.h).
class TNewRegDriver : public TModalDriver<TFrmNewReg> {
public:
    // Construct it before clicking the button that opens the dialog. That click blocks until the
    // dialog is closed, so an action set up afterwards would come too late.
    explicit TNewRegDriver(std::function<void(TFrmNewReg &)> action) : TModalDriver(std::move(action)) {}
};

// The main window over a temporary program folder, and files added behind its back.
struct TFilesFixture : TMainFixture {
    // A file written behind the window's back: listed only if the list is refreshed.
    void AddUnlistedFile() { MakeFile(Folder, QStringLiteral("unlisted.KVZ"), At(50)); }
    // Tells a refresh only if AddUnlistedFile ran after Open; a file added earlier would be listed
    // from the start. With minute 50 the file is newer than those the cases date with At(0) to
    // At(3), so beside them a refresh also puts it in row 1.
    bool WasRefreshed() const { return ListedNames(*Main).contains(QStringLiteral("unlisted.KVZ")); }
};
} // namespace

// The naming dialog and the main window's file commands: new, rename, delete, pick a file.
class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, and again for each data row, so every row
    // starts with a fresh screen override and fresh settings.
    void init()
    {
        FScreen.emplace();
        // These cases are of files in the classic split: a new file follows the split last chosen.
        FSettings = std::make_unique<TTestSettings>();
        WriteSetting(QStringLiteral("NewFile/Format"), QStringLiteral("classic"));
    }
    // Runs after each case, also when one of its checks failed and returned early. What init set
    // up is taken down in the reverse order.
    void cleanup()
    {
        FSettings.reset();
        FScreen.reset();
        // The handlers installed by the file-picking cases capture that case's local variables by
        // reference, so they must not stay installed once the case has ended.
        SetOpenDialogHandler(nullptr);
        // A naming dialog still alive at this point was left behind by the case or by the main
        // window. Failing here ties it to the case that caused it and keeps it from disturbing the
        // next one.
        QVERIFY(WindowsOf<TFrmNewReg>().isEmpty());
    }

    // The expected title for a new file is a null QString, which compares equal to the empty text
    // of the edit.
    void dialogLayout_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("regCaption");
        QTest::addColumn<QString>("title");
        QTest::newRow("new") << false << QStringLiteral("新規登録画面") << QStringLiteral("登　録") << QString();
        // Only the last extension goes.
        QTest::newRow("rename") << true << QStringLiteral("変更画面") << QStringLiteral("変　更") << QStringLiteral("a.b");
    }
    void dialogLayout()
    {
        QFETCH(bool, rename);
        QFETCH(QString, caption);
        QFETCH(QString, regCaption);
        QFETCH(QString, title);
        TFilesFixture fixture;
        // Two dots in the name tell the ways of cutting apart: removing the last extension gives
        // a.b, cutting at the first dot would give only a.
        MakeFile(fixture.Folder, QStringLiteral("a.b.KVZ"), At(1));
        fixture.Open();
        // Open has selected the only file, so the dialog would come up for renaming. Clearing the
        // main window's file name is what turns the same steps into the case of a new file.
        if (!rename)
            fixture.Main->SetFileName(QString());

        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(dialog.size(), QSize(400, 170));
        QCOMPARE(dialog.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(dialog.font().pixelSize(), 12);
        QCOMPARE(BackgroundColor(&dialog), clBtnFace);
        // Nothing has been tried yet, so there is no path to hand back, even though the edit may
        // already hold the old title.
        QCOMPARE(dialog.NewFileName(), QString());

        auto *label = FindComponent<QLabel>(&dialog, QStringLiteral("LblUpDate"));
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(18, 15, 99, 19));
        QCOMPARE(label->text(), QStringLiteral("【ファイル名】"));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(BackgroundColor(label), clTeal);
        QCOMPARE(TextColor(label), clWhite);

        QCOMPARE(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->objectName(), QStringLiteral("EdtFileName"));
        QCOMPARE(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->geometry(), QRect(18, 35, 284, 20));
        QCOMPARE(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->text(), title);
        // Japanese titles are typed through an input method, which delivers its text only to
        // widgets carrying this attribute.
        QVERIFY(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->objectName(), QStringLiteral("BtnReg"));
        QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->geometry(), QRect(202, 71, 102, 31));
        QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->text(), regCaption);
        QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->objectName(), QStringLiteral("BtnCancel"));
        QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->geometry(), QRect(91, 71, 103, 31));
        QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->text(), QStringLiteral("キャンセル"));
        for (QPushButton *button : {FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")),
                                    FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))}) {
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the
            // edit would then press one of them. In this dialog Enter has to move the focus first,
            // so neither button may be a default.
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        }

        // Tab order: the edit, the register button, cancel; the edit has the focus at opening.
        dialog.show();
        // The window system activates a shown window some time after show() returns, so the focus
        // checks wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
        QTest::keyClick(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")), Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")));
        QTest::keyClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")), Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel")));
        // This third Tab wraps round to the edit, which shows that the three widgets are the whole
        // tab chain, with no further stop in between.
        QTest::keyClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel")), Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
        // No button became a default on the way.
        QVERIFY(!FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->isDefault());
        QVERIFY(!FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->isDefault());
    }

    // An ordinary QDialog closes on Escape and on reject(). Here both have to leave it open,
    // whichever widget receives the key, and only close() may hide it.
    void escapeClosesNothingButTheCloseBoxDoes()
    {
        TFilesFixture fixture;
        fixture.Open();
        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")), Qt::Key_Escape);
        QTest::keyClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QVERIFY(dialog.isVisible());
        // QDialog's own close event goes through reject(), so a dialog that ignores reject() needs
        // its own way of closing. The check keeps the two apart: without such handling the close
        // box would stop working along with Escape.
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.NewFileName(), QString());
    }

    // Enter in the edit only moves the focus; Enter on a focused button presses it.
    void enterMovesTheFocusThenPresses()
    {
        // Declared ahead of the fixture, so it is in place before the window opens and is
        // destroyed only after the window is gone.
        TMessageRecorder messages;
        TFilesFixture fixture;
        fixture.Open();
        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("abc"));
        QTest::keyClick(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")), Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")));
        QVERIFY(dialog.isVisible());
        // The first Enter must not have started the creation already; it may do no more than hand
        // the focus to the button.
        QVERIFY(!FileExists(fixture.Folder.FilePath(QStringLiteral("abc.KVZ"))));
        QCOMPARE(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->text(), QStringLiteral("abc"));

        // Key_Enter is the key of the numeric keypad, Key_Return above the one of the main block.
        // Either has to press the focused button.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Enter);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.NewFileName(), fixture.Folder.FilePath(QStringLiteral("abc.KVZ")));
        QCOMPARE(ReadBytes(dialog.NewFileName()), TFrmInfo::AnswerFileTemplate());
        QCOMPARE(messages.Count(), 0);
    }

    // Cancelling has to wipe a path left by an earlier refused attempt. Otherwise the caller would
    // find a non-empty result and treat the cancelled dialog as if a name had been tried.
    void enterOnTheFocusedCancelButtonCancels()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        fixture.Open();
        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        // The slash makes the title invalid, which keeps the dialog open but leaves the attempted
        // path in NewFileName. That gives Cancel something to clear.
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("a/b"));
        ClickReg(dialog);
        QVERIFY(!dialog.NewFileName().isEmpty());
        FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel"))->setFocus();
        QTest::keyClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel")), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.NewFileName(), QString());
        QCOMPARE(FolderEntries(fixture.Folder.Path()), QStringList());
    }

    // Titles that would leave the program folder or cannot be typed again never reach the file
    // system, in either mode.
    void refusedTitles_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("title");
        // 0x1F is the last control character below the blank and DEL lies apart from that range,
        // so the two mark its edges. The dot titles would become "..KVZ" and "...KVZ", ordinary
        // names to the file system; refusing them is a rule of the program, while "...a" is
        // accepted further down.
        const QList<std::pair<const char *, QString>> titles = {
            {"slash", QStringLiteral("a/b")},
            {"leading slash", QStringLiteral("/abc")},
            {"backslash", QStringLiteral("a\\b")},
            {"tab", QStringLiteral("a\tb")},
            {"line feed", QStringLiteral("ab\n")},
            {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
            {"0x1F", QStringLiteral("a") + QChar(0x1F)},
            {"DEL", QStringLiteral("a") + QChar(0x7F) + QStringLiteral("b")},
            {"dot", QStringLiteral(".")},
            {"dot dot", QStringLiteral("..")},
        };
        for (const auto &[name, title] : titles) {
            QTest::addRow("new, %s", name) << false << title;
            QTest::addRow("rename, %s", name) << true << title;
        }
    }
    void refusedTitles()
    {
        QFETCH(bool, rename);
        QFETCH(QString, title);
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("old.KVZ"), At(1));
        // With a folder named "a" in place, the title "a/b" would lead to a path that can be
        // created, a/b.KVZ. If the slash got through, a file would turn up in there instead of the
        // file system happening to refuse it.
        QVERIFY(QDir(fixture.Folder.Path()).mkdir(QStringLiteral("a")));
        fixture.Open();
        if (!rename)
            fixture.Main->SetFileName(QString());
        // Taken after all preparation and compared whole later, so a file created, renamed or
        // removed by the refused attempt would show up.
        const QStringList before = FolderEntries(fixture.Folder.Path());

        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(title);
        // The focus starts on the button so that finding it in the edit afterwards proves the
        // refusal moved it there.
        FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->setFocus();
        ClickReg(dialog);

        QCOMPARE(messages.Texts(), QStringList{Invalid});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtWarning);
        QCOMPARE(messages.At(0).Buttons, TMsgDlgButtons::mbOK);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
        QCOMPARE(FolderEntries(fixture.Folder.Path()), before);
        // The comparison above sees only the entries of the program folder itself; a file written
        // one level down needs this look into the subfolder.
        QCOMPARE(QDir(fixture.Folder.FilePath(QStringLiteral("a"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        // As after any refused attempt, the path tried is handed back if the dialog is closed now.
        QCOMPARE(dialog.NewFileName(), ProgramFolder() + title + QStringLiteral(".KVZ"));
    }

    // An empty title is refused without touching the path to be handed back. The first attempt
    // leaves it empty; then an overlong title stores a path, and a second empty attempt has to
    // leave that one standing.
    void emptyTitleKeepsTheHandedBackPath()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("old.KVZ"), At(1));
        fixture.Open();
        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->clear();
        ClickReg(dialog);
        QCOMPARE(messages.Texts(), QStringList{Unfilled});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtWarning);
        QCOMPARE(dialog.NewFileName(), QString());
        QVERIFY(dialog.isVisible());

        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(TooLongTitle());
        ClickReg(dialog);
        const QString attempted = dialog.NewFileName();
        QVERIFY(!attempted.isEmpty());
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->clear();
        // The overlong title's refusal came in between, so the focus is set on the button again to
        // make the last focus check mean something.
        FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->setFocus();
        ClickReg(dialog);
        // The extra parentheses keep the commas of the braced list from being read as separators
        // of the macro's arguments.
        QCOMPARE(messages.Texts(), (QStringList{Unfilled, TooLongText(), Unfilled}));
        QCOMPARE(dialog.NewFileName(), attempted);
        QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
        QVERIFY(dialog.isVisible());
    }

    void existingNames_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("title");
        // Pressing the button with the title unchanged counts as a name already taken: the file
        // being renamed stands in its own way and gets no exception.
        QTest::newRow("rename, unchanged") << true << QStringLiteral("old");
        QTest::newRow("rename, to another file") << true << QStringLiteral("other");
        QTest::newRow("rename, to a folder") << true << QStringLiteral("folder");
        QTest::newRow("new, existing file") << false << QStringLiteral("old");
        QTest::newRow("new, existing folder") << false << QStringLiteral("folder");
    }
    void existingNames()
    {
        QFETCH(bool, rename);
        QFETCH(QString, title);
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("other.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("old.KVZ"), At(2));
        // The folder carries the extension, so the title "folder" runs into it. A name is taken no
        // matter whether a file or a folder holds it.
        QVERIFY(QDir(fixture.Folder.Path()).mkdir(QStringLiteral("folder.KVZ")));
        // A folder just made has the present time. Listed as an entry, it could then be the newest
        // and take the selection from old.KVZ, which the check after Open and the rename rows
        // depend on.
        SetModified(fixture.Folder.FilePath(QStringLiteral("folder.KVZ")), At(0));
        fixture.Open();
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("old.KVZ"));
        if (!rename)
            fixture.Main->SetFileName(QString());
        const QStringList before = FolderEntries(fixture.Folder.Path());

        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(title);
        FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->setFocus();
        ClickReg(dialog);
        QCOMPARE(messages.Texts(), QStringList{Exists});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtWarning);
        QCOMPARE(messages.At(0).Buttons, TMsgDlgButtons::mbOK);
        // Unlike an invalid or overlong title, a name already taken hands back no path, so closing
        // the dialog now would count as if nothing had been tried.
        QCOMPARE(dialog.NewFileName(), QString());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
        QCOMPARE(FolderEntries(fixture.Folder.Path()), before);
        QCOMPARE(ReadBytes(fixture.Folder.FilePath(QStringLiteral("old.KVZ"))), TFrmInfo::AnswerFileTemplate());
    }

    // Titles are used exactly as typed; whether a name exists is the file system's answer, so
    // another letter case is another file here.
    void acceptedTitles_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("title");
        // The question mark and the colon are names that Windows would refuse, and the outer
        // blanks must not be trimmed. "x.y" has to become x.y.KVZ, with the extension added and
        // not put in place of ".y". "OLD" needs a file system that tells letter case apart, since
        // old.KVZ already exists.
        const QList<std::pair<const char *, QString>> titles = {
            {"blanks around", QStringLiteral("  abc ")},
            {"ideographic spaces", QStringLiteral("　模試 第1回　")},
            {"Japanese", QStringLiteral("公式問題集②・ﾊﾟｰﾄ")},
            {"question mark", QStringLiteral("a?b")},
            {"colon", QStringLiteral("a:b")},
            {"two dots", QStringLiteral("x.y")},
            {"dots around", QStringLiteral("...a")},
            {"other case", QStringLiteral("OLD")},
        };
        for (const auto &[name, title] : titles) {
            QTest::addRow("new, %s", name) << false << title;
            QTest::addRow("rename, %s", name) << true << title;
        }
    }
    void acceptedTitles()
    {
        QFETCH(bool, rename);
        QFETCH(QString, title);
        TMessageRecorder messages;
        TFilesFixture fixture;
        // Deliberately different from the template, so the checks below can tell a renamed file,
        // which keeps these bytes including the CR LF line ends, from a newly created one.
        const QByteArray content = "[SETTING]\r\nAnswer1=1234123412\r\n";
        WriteBytes(fixture.Folder.FilePath(QStringLiteral("old.KVZ")), content);
        SetModified(fixture.Folder.FilePath(QStringLiteral("old.KVZ")), At(3));
        fixture.Open();
        if (!rename)
            fixture.Main->SetFileName(QString());

        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(title);
        ClickReg(dialog);

        const QString name = title + QStringLiteral(".KVZ");
        const QString path = fixture.Folder.FilePath(name);
        QCOMPARE(messages.Count(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.NewFileName(), path);
        // The listing shows the name as it is stored, so a trimmed blank or a changed letter case
        // would be noticed.
        QVERIFY(FolderEntries(fixture.Folder.Path()).contains(name));
        if (rename) {
            QCOMPARE(ReadBytes(path), content);
            QVERIFY(!FolderEntries(fixture.Folder.Path()).contains(QStringLiteral("old.KVZ")));
            // Renaming keeps the last-write time.
            QCOMPARE(QFileInfo(path).lastModified(), At(3));
        } else {
            QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate());
            // Creating a file must leave the existing one alone, which matters most for the title
            // "OLD" beside old.KVZ.
            QCOMPARE(ReadBytes(fixture.Folder.FilePath(QStringLiteral("old.KVZ"))), content);
        }
    }

    // A name longer than the file system takes: refused before the file system with a message of
    // its own; the dialog stays open with the path attempted.
    void nameTheFileSystemRefuses_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("new") << false;
        QTest::newRow("rename") << true;
    }
    void nameTheFileSystemRefuses()
    {
        QFETCH(bool, rename);
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("old.KVZ"), At(1));
        fixture.Open();
        if (!rename)
            fixture.Main->SetFileName(QString());
        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(TooLongTitle());
        // The path handed back includes the extension, although the refusal came before anything
        // was created under it.
        const QString attempted = fixture.Folder.FilePath(TooLongTitle() + QStringLiteral(".KVZ"));
        ClickReg(dialog);
        QCOMPARE(messages.Texts(), QStringList{TooLongText()});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtWarning);
        QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.NewFileName(), attempted);
        // For the rename this also shows that the source still has its old name; for a new file,
        // that no partial file was left.
        QCOMPARE(FolderEntries(fixture.Folder.Path()), QStringList{QStringLiteral("old.KVZ")});
    }

    // A title as long as the file system takes (250 and 254 bytes with ".KVZ") is created, saved
    // and renamed: the temporary file of a save has a short name of its own.
    void longestTitles()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        fixture.Open();
        // 246 letters and ".KVZ" make 250 bytes. In the second title 247 letters, the three UTF-8
        // bytes of the kana and ".KVZ" make 254, though it has only 252 characters, so the limit
        // is tested in bytes and not in characters.
        const QString first = QString(246, QLatin1Char('a'));
        const QString second = QString(247, QLatin1Char('b')) + QStringLiteral("あ");
        {
            // The mode is chosen by the path given here and not by the main window's selection.
            // The dialog is never shown, because click() works on a hidden button as well.
            TFrmNewReg dialog(QString(), &TFrmMain::NameFile, fixture.Main.get());
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(first);
            ClickReg(dialog);
            QCOMPARE(dialog.NewFileName(), fixture.Folder.FilePath(first + QStringLiteral(".KVZ")));
        }
        const QString path = fixture.Folder.FilePath(first + QStringLiteral(".KVZ"));
        QCOMPARE(QFile::encodeName(QFileInfo(path).fileName()).size(), 250);
        // Saving an answer into the file with the 250-byte name is the point of this step: a
        // temporary name made by adding more than five bytes to it would pass the 255-byte limit
        // and the save would fail.
        TFrmInfo record = WindowRecord(path);
        record.LoadItem(ikAnswer, 1);
        record.LoadItem(ikCheck, 1);
        record.SetAnswer(1, QStringLiteral("1234123412"));
        QCOMPARE(record.SavePage(1, true), TFrmInfo::TSaved::Saved);
        {
            TFrmNewReg dialog(path, &TFrmMain::NameFile, fixture.Main.get());
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(second);
            ClickReg(dialog);
            QCOMPARE(dialog.NewFileName(), fixture.Folder.FilePath(second + QStringLiteral(".KVZ")));
        }
        const QString renamed = fixture.Folder.FilePath(second + QStringLiteral(".KVZ"));
        QCOMPARE(QFile::encodeName(QFileInfo(renamed).fileName()).size(), 254);
        // The expected bytes are the template with exactly one value written into it. This shows
        // that the answer was saved and that the rename carried the content over without any other
        // change.
        QCOMPARE(ReadBytes(renamed), TIniFile::ApplyWrite(TFrmInfo::AnswerFileTemplate(), "SETTING", "Answer1", "1234123412"));
        // A single entry means that neither the old name nor a temporary file of the save was left
        // behind.
        QCOMPARE(FolderEntries(fixture.Folder.Path()), QStringList{second + QStringLiteral(".KVZ")});
        QCOMPARE(messages.Count(), 0);
    }

    // A new title that differs from the old one only in letter case must not be refused as
    // existing. Afterwards the folder holds ABC.KVZ alone, so the file was renamed and not copied.
    void renameToAnotherLetterCase()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("abc.KVZ"), At(1));
        fixture.Open();
        TFrmNewReg dialog(fixture.Main->FileName(), &TFrmMain::NameFile, fixture.Main.get());
        dialog.show();
        QCOMPARE(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->text(), QStringLiteral("abc"));
        FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("ABC"));
        ClickReg(dialog);
        QCOMPARE(messages.Count(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(FolderEntries(fixture.Folder.Path()), QStringList{QStringLiteral("ABC.KVZ")});
    }

    // The whole command through the main window's button, typed and confirmed with Enter twice.
    void newFileFromTheMainWindow_data()
    {
        QTest::addColumn<bool>("withOlderFile");
        QTest::newRow("empty folder") << false;
        QTest::newRow("beside an older file") << true;
    }
    void newFileFromTheMainWindow()
    {
        QFETCH(bool, withOlderFile);
        TMessageRecorder messages;
        TFilesFixture fixture;
        // The older file is dated one day back from the present because the new file gets the
        // current time and has to be the newer one. The fixed date of At() would depend on how the
        // clock of the machine is set.
        if (withOlderFile)
            MakeFile(fixture.Folder, QStringLiteral("older.KVZ"), QDateTime::currentDateTime().addDays(-1));
        fixture.Open();
        fixture.Main->show();

        bool typedIntoTheEdit = false;
        bool firstEnterKeptItOpen = false;
        // A failing QCOMPARE inside the lambda returns from the lambda only, not from the test
        // function. What happened in the dialog is therefore also kept in the two flags and
        // checked after the click has returned.
        TNewRegDriver driver([&](TFrmNewReg &dialog) {
            QCOMPARE(dialog.focusWidget(), FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")));
            QCOMPARE(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->text(), QString());
            QTest::keyClicks(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")), QStringLiteral("abc"));
            typedIntoTheEdit = FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->text() == QStringLiteral("abc");
            QTest::keyClick(FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName")), Qt::Key_Return);
            firstEnterKeptItOpen =
                dialog.isVisible() && dialog.focusWidget() == FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"));
            // Sent to whatever has the focus and not to the button by name, so it creates the file
            // only if the first Enter really moved the focus.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        // Runs the dialog's whole modal loop: when click() returns, the driver's action has been
        // carried out and the main window has dealt with the result.
        Button(*fixture.Main, "BtnNewRegister")->click();

        // Checked first, because without a dialog the action would never have run and the later
        // failures would be misleading.
        QVERIFY(driver.Seen);
        QVERIFY(!driver.LeftOpen);
        QVERIFY(driver.OnlyOfItsClass);
        QCOMPARE(driver.Caption, QStringLiteral("新規登録画面"));
        QVERIFY(typedIntoTheEdit);
        QVERIFY(firstEnterKeptItOpen);
        // The driver's pointer has gone null, so the dialog was destroyed and not merely hidden by
        // the time the button's handler returned.
        QVERIFY(driver.Dialog.isNull());
        QVERIFY(WindowsOf<TFrmNewReg>().isEmpty());
        QCOMPARE(messages.Count(), 0);

        const QString path = fixture.Folder.FilePath(QStringLiteral("abc.KVZ"));
        QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate());
        // The comparison above uses the same function that supplied the content, so it would
        // follow a change of the template unnoticed. The plain number does not.
        QCOMPARE(ReadBytes(path).size(), 221);
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Cell(1, 1),
                 QStringLiteral("abc.KVZ"));
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 1);
        QCOMPARE(int(fixture.Main->SelectedRow()), 1);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("abc.KVZ"));
        QCOMPARE(fixture.Main->FileName(), path);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("LblNotice"))->text(), QString());
        // Row 0 counts too: one file gives 2, the new file beside the older one gives 3.
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->RowCount(), withOlderFile ? 3 : 2);
    }

    // Cancelling a new file puts the previous selection back, without refreshing the list.
    void cancelInNewMode_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("cancel button") << false << true;
        QTest::newRow("close box") << true << true;
        QTest::newRow("cancel button, empty folder") << false << false;
    }
    void cancelInNewMode()
    {
        QFETCH(bool, closeBox);
        QFETCH(bool, withFiles);
        TMessageRecorder messages;
        TFilesFixture fixture;
        if (withFiles) {
            MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
            MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        }
        fixture.Open();
        // first.KVZ is the older file and stands in row 2. Leaving the default row 1 lets the
        // checks tell the previous selection put back from a plain selection of the newest file.
        if (withFiles)
            fixture.Main->SelectFileRow(2);
        const QString previous = fixture.Main->FileName();
        fixture.AddUnlistedFile();

        TNewRegDriver driver([&](TFrmNewReg &dialog) {
            // A title typed but never registered must be without effect; never.KVZ is looked for
            // afterwards.
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("never"));
            if (closeBox)
                dialog.close();
            else
                QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel")), Qt::LeftButton);
        });
        Button(*fixture.Main, "BtnNewRegister")->click();

        QVERIFY(driver.Seen);
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(fixture.Main->FileName(), previous);
        QVERIFY(!fixture.WasRefreshed());
        QVERIFY(!FileExists(fixture.Folder.FilePath(QStringLiteral("never.KVZ"))));
        if (withFiles) {
            QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(),
                     QStringLiteral("first.KVZ"));
            QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 2);
        } else {
            QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QString());
            QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("LblNotice"))->text(), Notice);
        }
        QCOMPARE(messages.Count(), 0);
    }

    // Renaming keeps the last-write time, so the refreshed list selects whichever file is newest.
    void renameFromTheMainWindow_data()
    {
        // The three files stand in the list as newest (row 1), middle (row 2) and oldest (row 3).
        // Renaming row 2 leaves the selection with newest.KVZ, while renaming row 1 leaves it with
        // the renamed file, which is still the newest.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expectedRow1");
        QTest::newRow("not the newest") << 2 << QStringLiteral("newest.KVZ");
        QTest::newRow("the newest") << 1 << QStringLiteral("renamed.KVZ");
    }
    void renameFromTheMainWindow()
    {
        QFETCH(int, row);
        QFETCH(QString, expectedRow1);
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("oldest.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("middle.KVZ"), At(2));
        MakeFile(fixture.Folder, QStringLiteral("newest.KVZ"), At(3));
        fixture.Open();
        fixture.Main->SelectFileRow(static_cast<std::uint16_t>(row));
        const QString source = fixture.Main->FileName();
        const QString sourceTitle = ExtractTitle(source);

        QString prefilled;
        TNewRegDriver driver([&](TFrmNewReg &dialog) {
            // Copied out now, because the dialog no longer exists when the value is compared.
            prefilled = FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->text();
            QCOMPARE(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg"))->text(), QStringLiteral("変　更"));
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(QStringLiteral("renamed"));
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")), Qt::LeftButton);
        });
        Button(*fixture.Main, "BtnRename")->click();

        QVERIFY(driver.Seen);
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(driver.Caption, QStringLiteral("変更画面"));
        QCOMPARE(prefilled, sourceTitle);
        QCOMPARE(messages.Count(), 0);
        QVERIFY(!FileExists(source));
        const QString renamed = fixture.Folder.FilePath(QStringLiteral("renamed.KVZ"));
        // Row 1 was newest.KVZ with At(3), row 2 was middle.KVZ with At(2); the renamed file has
        // to show the same time as before.
        QCOMPARE(QFileInfo(renamed).lastModified(), At(row == 1 ? 3 : 2));
        // With its time unchanged the file sorts to the place it had, so the new name appears in
        // the row the old one was taken from.
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Cell(1, row),
                 QStringLiteral("renamed.KVZ"));
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 1);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), expectedRow1);
        QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(expectedRow1));
    }

    // Rename is pressed with the prefilled title, which is refused as existing, and then given up.
    // The main window must behave as if the button had not been pressed: no refresh, and row 2
    // still selected.
    void renameRefusedThenCancelled()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        fixture.Open();
        fixture.Main->SelectFileRow(2);
        fixture.AddUnlistedFile();

        bool stayedOpen = false;
        TNewRegDriver driver([&](TFrmNewReg &dialog) {
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")), Qt::LeftButton); // title unchanged
            stayedOpen = dialog.isVisible();
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel")), Qt::LeftButton);
        });
        Button(*fixture.Main, "BtnRename")->click();

        QVERIFY(!driver.LeftOpen);
        QVERIFY(stayedOpen);
        QCOMPARE(messages.Texts(), QStringList{Exists});
        QVERIFY(!fixture.WasRefreshed());
        QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(QStringLiteral("first.KVZ")));
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 2);
    }

    // The close box after a refused rename hands back the path tried: the list is refreshed and
    // the newest file selected, so the window never stays on a path that does not exist.
    void closeBoxAfterARefusedRename()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        fixture.Open();
        fixture.Main->SelectFileRow(2);
        fixture.AddUnlistedFile();

        TNewRegDriver driver([&](TFrmNewReg &dialog) {
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(TooLongTitle());
            // The refused attempt stores its path in the dialog. close() leaves it there, whereas
            // the Cancel button would clear it, and this non-empty path is what makes the main
            // window refresh.
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")), Qt::LeftButton);
            dialog.close();
        });
        Button(*fixture.Main, "BtnRename")->click();

        QVERIFY(!driver.LeftOpen);
        QCOMPARE(messages.Texts(), QStringList{TooLongText()});
        QVERIFY(fixture.WasRefreshed());
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 1);
        // The file added behind the window's back is the newest, so after the refresh it takes row
        // 1 and with it the selection, away from first.KVZ.
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(),
                 QStringLiteral("unlisted.KVZ"));
        QVERIFY(FileExists(fixture.Main->FileName()));
        QVERIFY(FileExists(fixture.Folder.FilePath(QStringLiteral("first.KVZ"))));
    }

    // A refused creation leaves the dialog open; cancelling it
    // afterwards leaves everything as it was.
    void failedCreationThenCancel()
    {
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        fixture.Open();
        fixture.Main->SelectFileRow(2);
        fixture.AddUnlistedFile();

        bool stayedOpen = false;
        QString handedBack;
        TNewRegDriver driver([&](TFrmNewReg &dialog) {
            FindComponent<QLineEdit>(&dialog, QStringLiteral("EdtFileName"))->setText(TooLongTitle());
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnReg")), Qt::LeftButton);
            stayedOpen = dialog.isVisible();
            // Read while the dialog is still open, since Cancel empties the path on the next line.
            // This proves there was a path to clear and that the main window did not act on it.
            handedBack = dialog.NewFileName();
            QTest::mouseClick(FindComponent<QPushButton>(&dialog, QStringLiteral("BtnCancel")), Qt::LeftButton);
        });
        Button(*fixture.Main, "BtnNewRegister")->click();

        QVERIFY(!driver.LeftOpen);
        QVERIFY(stayedOpen);
        QCOMPARE(handedBack, fixture.Folder.FilePath(TooLongTitle() + QStringLiteral(".KVZ")));
        QCOMPARE(messages.Texts(), QStringList{TooLongText()});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtWarning);
        QVERIFY(!fixture.WasRefreshed());
        QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(QStringLiteral("first.KVZ")));
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("first.KVZ"));
        QCOMPARE(FolderEntries(fixture.Folder.Path()),
                 (QStringList{QStringLiteral("first.KVZ"), QStringLiteral("second.KVZ"), QStringLiteral("unlisted.KVZ")}));
    }

    void renameAndDeleteNeedASelection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("rename") << QStringLiteral("BtnRename");
        QTest::newRow("delete") << QStringLiteral("BtnDelete");
    }
    void renameAndDeleteNeedASelection()
    {
        QFETCH(QString, button);
        // Yes is held ready as the answer, so if a delete question came up by mistake it would be
        // confirmed and the loss of the file would show.
        TMessageRecorder messages(mrYes);
        TFilesFixture fixture;
        fixture.Open();
        // The folder then holds a file but the list does not. The commands have to go by the
        // selection, not by what is on disk, and must leave this file alone.
        fixture.AddUnlistedFile();
        // The action is empty because no dialog is expected; the driver serves only to report
        // whether one appeared.
        TNewRegDriver driver([](TFrmNewReg &) {});
        FindComponent<QPushButton>(fixture.Main.get(), button)->click();
        // Lets events that are still queued take their turn before the driver is asked whether it
        // saw a dialog.
        QCoreApplication::processEvents();
        QVERIFY(!driver.Seen);
        QCOMPARE(messages.Texts(), QStringList{NoneSelected});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtWarning);
        QVERIFY(!fixture.WasRefreshed());
        QCOMPARE(fixture.Main->FileName(), QString());
        QVERIFY(FileExists(fixture.Folder.FilePath(QStringLiteral("unlisted.KVZ"))));
    }

    void deleteAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << int(mrYes) << true;
        QTest::newRow("no") << int(mrNo) << false;
        // mrNone stands for a box closed without a choice. It has to count as a refusal: only an
        // explicit Yes may delete.
        QTest::newRow("closed without an answer") << int(mrNone) << false;
    }
    void deleteAsked()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        TMessageRecorder messages;
        messages.Answer(answer);
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        fixture.Open();
        fixture.Main->SelectFileRow(2);
        fixture.AddUnlistedFile();

        Button(*fixture.Main, "BtnDelete")->click();

        // The question names the selected file of row 2, not the newest one, so the user confirms
        // exactly what is going to be removed.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("first.KVZを削除しますか？")});
        QCOMPARE(messages.At(0).Type, TMsgDlgType::mtConfirmation);
        QCOMPARE(messages.At(0).Buttons, TMsgDlgButtons::mbYesNo);
        QCOMPARE(FileExists(fixture.Folder.FilePath(QStringLiteral("first.KVZ"))), !deleted);
        QCOMPARE(fixture.WasRefreshed(), deleted);
        if (deleted) {
            // After the refresh the order follows the times, minute 50 before minute 2, and the
            // selection falls to the new row 1.
            QCOMPARE(ListedNames(*fixture.Main), (QStringList{QStringLiteral("unlisted.KVZ"), QStringLiteral("second.KVZ")}));
            QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 1);
            QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(),
                     QStringLiteral("unlisted.KVZ"));
        } else {
            QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 2);
            QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(),
                     QStringLiteral("first.KVZ"));
            QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(QStringLiteral("first.KVZ")));
        }
    }

    // Deleting the last file brings the window to the state of an empty folder: only row 0
    // remains, the file name is empty and the notice asking for a new file is shown.
    void deleteTheOnlyFile()
    {
        TMessageRecorder messages(mrYes);
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("only.KVZ"), At(1));
        fixture.Open();
        Button(*fixture.Main, "BtnDelete")->click();
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(FolderEntries(fixture.Folder.Path()), QStringList());
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->RowCount(), 1);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QString());
        QCOMPARE(fixture.Main->FileName(), QString());
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("LblNotice"))->text(), Notice);
    }

    // A folder listed as an answer file is removed when empty; a failed deletion says so, naming
    // it, and leaves the list as it was.
    void deleteAFolderEntry_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty folder") << true;
        QTest::newRow("folder with content") << false;
    }
    void deleteAFolderEntry()
    {
        QFETCH(bool, empty);
        TMessageRecorder messages(mrYes);
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("file.KVZ"), At(1));
        const QString folder = fixture.Folder.FilePath(QStringLiteral("dir.KVZ"));
        QVERIFY(QDir().mkdir(folder));
        // A directory can be removed only while it is empty, so one file inside is enough to make
        // the deletion fail.
        if (!empty)
            WriteBytes(folder + QStringLiteral("/inside.txt"), "x");
        // Set after the inner file is written, because adding an entry changes the folder's own
        // modification time. At(2) then places it above file.KVZ, so Open selects it.
        SetModified(folder, At(2));
        fixture.Open();
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("dir.KVZ"));
        fixture.AddUnlistedFile();

        Button(*fixture.Main, "BtnDelete")->click();
        // The confirmation is shown in both rows; the second message is the error box after the
        // failed removal.
        QCOMPARE(messages.Count(), empty ? 1 : 2);
        if (!empty) {
            QCOMPARE(messages.LastText(), QStringLiteral("「dir.KVZ」を削除できませんでした。ファイルはそのまま残っています。"));
            QCOMPARE(messages.Last().Type, TMsgDlgType::mtError);
        }
        QCOMPARE(QFileInfo::exists(folder), !empty);
        // The list is refreshed only when the deletion succeeded, so a failure leaves the
        // selection on the folder that is still there.
        QCOMPARE(fixture.WasRefreshed(), empty);
        if (!empty)
            QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("dir.KVZ"));
    }

    // The read-only mark protects a file from deletion as it does from saving: confirmed or not,
    // the file and the list stay as they were, and nothing more is said.
    void deleteAReadOnlyFile()
    {
        TMessageRecorder messages(mrYes);
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("kept.KVZ"), At(1));
        const QString path = fixture.Folder.FilePath(QStringLiteral("kept.KVZ"));
        // On Unix systems removing a file takes write permission on its folder, not on the file.
        // The file system alone would therefore allow this deletion, and the protection has to
        // come from the program looking at the mark.
        SetReadOnly(path, true);
        fixture.Open();
        fixture.AddUnlistedFile();

        Button(*fixture.Main, "BtnDelete")->click();
        // The question is still asked and answered with Yes; the single text shows that no error
        // box follows it.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("kept.KVZを削除しますか？")});
        QCOMPARE(ReadBytes(path), TFrmInfo::AnswerFileTemplate());
        QVERIFY(!fixture.WasRefreshed());
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("kept.KVZ"));
        SetReadOnly(path, false);
    }

    // The file-open dialog selects the listed row of exactly the chosen name, else row 1.
    void pickAFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("selected");
        // The fixture's folder does not exist yet when the rows are made, so {folder} holds its
        // place until the case runs. After the refresh the rows are unlisted.KVZ, second.KVZ and
        // first.KVZ, which is why the listed name is expected in row 3.
        QTest::newRow("listed name") << QStringLiteral("{folder}first.KVZ") << 3 << QStringLiteral("first.KVZ");
        QTest::newRow("other letter case") << QStringLiteral("{folder}FIRST.KVZ") << 1 << QStringLiteral("unlisted.KVZ");
        QTest::newRow("lower-case extension") << QStringLiteral("{folder}first.kvz") << 1 << QStringLiteral("unlisted.KVZ");
        // Only the file name part counts, so a path in a different folder still selects the listed
        // file of the same name, and the main window's path stays within the program folder.
        QTest::newRow("same name in another folder")
            << QStringLiteral("/elsewhere/second.KVZ") << 2 << QStringLiteral("second.KVZ");
        QTest::newRow("name not listed") << QStringLiteral("/elsewhere/none.KVZ") << 1 << QStringLiteral("unlisted.KVZ");
    }
    void pickAFile()
    {
        QFETCH(QString, chosen);
        QFETCH(int, row);
        QFETCH(QString, selected);
        TMessageRecorder messages;
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        fixture.Open();
        fixture.AddUnlistedFile();

        TOpenDialog seen;
        SetOpenDialogHandler([&](TOpenDialog &dialog) {
            // Copied before FileName is filled in, so the checks below see the dialog as the
            // program set it up.
            seen = dialog;
            // The folder path ends with a separator, so the file name can follow the placeholder
            // directly.
            dialog.FileName = QString(chosen).replace(QStringLiteral("{folder}"), fixture.Folder.Path());
            return true;
        });
        Button(*fixture.Main, "BtnFolder")->click();

        QCOMPARE(seen.DefaultExt, QStringLiteral("KVZ"));
        QCOMPARE(seen.Filter, QStringLiteral("KVZ files (*.kvz)|*.KVZ"));
        QCOMPARE(seen.InitialDir, ProgramFolder());
        // The list is refreshed whether or not the chosen name is found in it; the row is then
        // looked up in the refreshed list.
        QVERIFY(fixture.WasRefreshed());
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), row);
        QCOMPARE(int(fixture.Main->SelectedRow()), row);
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), selected);
        QCOMPARE(fixture.Main->FileName(), fixture.Folder.FilePath(selected));
        QCOMPARE(messages.Count(), 0);
    }

    void pickingCancelled()
    {
        TFilesFixture fixture;
        MakeFile(fixture.Folder, QStringLiteral("first.KVZ"), At(1));
        MakeFile(fixture.Folder, QStringLiteral("second.KVZ"), At(2));
        fixture.Open();
        // Row 2 is first.KVZ, while the handler below names second.KVZ from row 1, so acting on
        // the cancelled choice would visibly move the selection.
        fixture.Main->SelectFileRow(2);
        fixture.AddUnlistedFile();
        int asked = 0;
        SetOpenDialogHandler([&](TOpenDialog &dialog) {
            ++asked;
            // A name is filled in although the dialog is cancelled: the program has to go by the
            // returned false and not by whether FileName is empty.
            dialog.FileName = fixture.Folder.FilePath(QStringLiteral("second.KVZ"));
            return false;
        });
        Button(*fixture.Main, "BtnFolder")->click();
        QCOMPARE(asked, 1);
        QVERIFY(!fixture.WasRefreshed());
        QCOMPARE(FindComponent<QLabel>(fixture.Main.get(), QStringLiteral("PnlFileName"))->text(), QStringLiteral("first.KVZ"));
        QCOMPARE(FindComponent<TStringGrid>(fixture.Main.get(), QStringLiteral("GrdDisp"))->Row(), 2);
    }

private:
    // Held through optional and unique_ptr so that init can create them and cleanup can destroy
    // them around each case; plain members would live as long as the test object, across all
    // cases.
    std::optional<TScreenOverride> FScreen;
    std::unique_ptr<TTestSettings> FSettings;
};

// Takes the place of QTEST_MAIN, so that the cases run under the application setup of the test
// support code and not under a bare QApplication.
int main(int argc, char **argv)
{
    return RunWithProgramApplication<TestFileCommands>(argc, argv);
}

#include "tst_filecommands.moc"
