#include "Snapshots.h"

#include "about/FrmManual.h"
#include "about/FrmVersion.h"
#include "history/FrmHistory.h"
#include "main/FrmMain.h"
#include "main/FrmNewReg.h"
#include "model/Attempt.h"
#include "model/FrmInfo.h"
#include "model/PracticeClock.h"
#include "model/ScoreHistory.h"
#include "model/ScoreTable.h"
#include "platform/core/IniFile.h"
#include "platform/core/MediaPlayer.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormScaling.h"
#include "platform/widgets/ScreenInfo.h"
#include "player/FrmRecording.h"
#include "player/PlayerPanel.h"
#include "results/FrmResult.h"
#include "results/FrmRetry.h"
#include "results/FrmReview.h"
#include "results/FrmScoreTable.h"
#include "scaling/EngCom.h"
#include "sheet/FrmInput.h"
#include "Tones.h"

#include <cmath>
#include <functional>
#include <memory>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidget>

namespace {

// A practice test part-way through: answers, flags and some of the key on every page shown.
QByteArray SampleAnswerFile(const TTestFormat &format = TTestFormat::Classic())
{
    QByteArray bytes = TFrmInfo::AnswerFileTemplate(format);
    auto set = [&bytes](const QString &key, const QString &value) {
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", key.toLatin1(), value.toLatin1());
    };
    for (TPartPage page = 1; page <= 8; ++page) {
        const int count = format.QuestionCount(page);
        const int choices = format.ChoiceCount(page);
        QString answers, key, checks;
        for (int i = 0; i < count; ++i) {
            answers += i % 7 == 6 ? QLatin1Char('0') : QLatin1Char(char('1' + (i * 3 + page) % choices));
            key += i < count * 2 / 3 ? QLatin1Char(char('1' + (i * 5 + page) % choices)) : QLatin1Char('0');
            checks += i % 5 == 2 ? QLatin1Char('1') : QLatin1Char('0');
        }
        set(QStringLiteral("Answer%1").arg(page), answers);
        set(QStringLiteral("Correct%1").arg(page), key);
        set(QStringLiteral("Check%1").arg(page), checks);
    }
    return bytes;
}

// Practice test i of a series: every page answered, more of it right each time.
QByteArray RisingAnswerFile(int i)
{
    QByteArray bytes = TFrmInfo::AnswerFileTemplate();
    auto set = [&bytes](const QString &key, const QByteArray &value) {
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", key.toLatin1(), value);
    };
    for (TPartPage page = 1; page <= 8; ++page) {
        const int count = TTestFormat::Classic().QuestionCount(page);
        QByteArray answers, key;
        for (int q = 0; q < count; ++q) {
            answers += '1';
            // Listening improves faster than Reading; the part's own level shifts each line.
            const int level = (IsListeningPage(page) ? 35 + 3 * i : 25 + 2 * i) + (page * 7) % 15;
            key += (q * 100 / count) < level ? '1' : '2';
        }
        set(QStringLiteral("Answer%1").arg(page), answers);
        set(QStringLiteral("Correct%1").arg(page), key);
    }
    return bytes;
}

// The sample file with the seconds spent on its pages.
QByteArray TimedAnswerFile(const QList<int> &seconds)
{
    QByteArray bytes = SampleAnswerFile();
    for (int page = 1; page <= seconds.size(); ++page)
        bytes = TIniFile::ApplyWrite(bytes, "SETTING", "Time" + QByteArray::number(page), QByteArray::number(seconds[page - 1]));
    return bytes;
}

void WriteFile(const QString &path, const QByteArray &bytes, const QDateTime &time)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        // Written out first, so that closing the file does not stamp it again.
        file.flush();
        file.setFileTime(time, QFileDevice::FileModificationTime);
    }
}

// A folder of a fixed name, made empty for the guard's lifetime and removed afterwards. The
// answer files' folder shows in the file dialog and the printer set-up: a name of its own, not a
// random one, keeps those pictures the same from run to run.
class TFixedFolder {
public:
    explicit TFixedFolder(QString path) : FPath(std::move(path))
    {
        QDir(FPath).removeRecursively();
        QDir().mkpath(FPath);
    }
    ~TFixedFolder() { QDir(FPath).removeRecursively(); }
    TFixedFolder(const TFixedFolder &) = delete;
    TFixedFolder &operator=(const TFixedFolder &) = delete;

    QString path() const { return FPath; }
    QString filePath(const QString &name) const { return FPath + QLatin1Char('/') + name; }

private:
    QString FPath;
};

class TRenderer {
public:
    TRenderer(QString folder) : FFolder(std::move(folder)) {}

    void Render(QWidget &window, const QString &name)
    {
        window.show();
        QApplication::processEvents();
        const QString path = FFolder + name + QStringLiteral(".png");
        window.grab().save(path);
        FSnapshots.append({path, window.size()});
        window.hide();
    }

    QList<TSnapshot> FSnapshots;

private:
    QString FFolder;
};

// The file dialog lists a folder from a thread of its own: waits until it lists every answer
// file there and has stayed so for a while, so that the picture never catches it half done.
void WaitForFileList(const QFileDialog &dialog, const QString &folder)
{
    const auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model)
        return;
    const int expected =
        int(QDir(folder).entryList({QStringLiteral("*.KVZ")}, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot).size());
    QElapsedTimer timer;
    timer.start();
    int steady = 0;
    int last = -1;
    while (steady < 10 && timer.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(10);
        const int rows = model->rowCount(model->index(folder));
        steady = rows == expected && rows == last ? steady + 1 : 0;
        last = rows;
    }
}

} // namespace

// Runs the event loop until the condition holds, at most that long.
bool WaitUntil(const std::function<bool()> &condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// The sheet's player: its tracks made in code, tones of a few seconds.
void RenderPlayer(TRenderer &renderer, TFrmMain &main, const QDateTime &time)
{
    TMediaPlayer::SetOutputForTests({TMediaPlayer::TOutput::Silent, QString()});
    const QDir tracks(ProgramFolder() + QStringLiteral("tracks"));
    QDir().mkpath(tracks.path());
    TRecording recording;
    const QStringList names = {
        QStringLiteral("01 Part 1 Directions.wav"), QStringLiteral("02 Q1-6.wav"),   QStringLiteral("03 Part 2 Q7-31.wav"),
        QStringLiteral("04 Part 3 Q32-34.wav"),     QStringLiteral("05 Q35-37.wav"), QStringLiteral("06 Part 4 Q71-73.wav")};
    for (const QString &name : names) {
        recording.Tracks.append(tracks.absoluteFilePath(name));
        Tones::WriteWave(recording.Tracks.last(), Tones::Steps({440}, 5));
        recording.FirstQuestion.append(GuessedFirstQuestion(name));
    }
    const QString file = ProgramFolder() + QStringLiteral("Player.KVZ");
    WriteFile(file, TFrmInfo::WithRecording(TFrmInfo::AnswerFileTemplate(), recording), time);
    main.SetFileName(file);
    for (const bool test : {false, true}) {
        WriteSetting(QStringLiteral("Player/TestMode"), test);
        TFrmInput sheet(main.SheetRequest(test ? 3 : 1, true).value(), &main);
        auto *panel = FindComponent<TPlayerPanel>(&sheet, QStringLiteral("PnlPlayer"));
        // Played to a known place, paused there; in practice with an A-B passage round it.
        panel->PlayTrack(test ? 3 : 1);
        WaitUntil([panel] { return panel->Playing() && panel->Recording().Milliseconds > 0; });
        panel->Pause();
        WaitUntil([panel] { return !panel->Playing(); });
        panel->SeekBy(2.2 - panel->Recording().Milliseconds / 1000.0);
        WaitUntil([panel] { return std::abs(panel->Recording().Milliseconds - 2200) < 100; });
        if (!test) {
            panel->SetA();
            panel->SeekBy(1.5);
            WaitUntil([panel] { return std::abs(panel->Recording().Milliseconds - 3700) < 100; });
            panel->SetB();
            panel->SeekBy(-1.0);
            WaitUntil([panel] { return std::abs(panel->Recording().Milliseconds - 2700) < 100; });
        }
        QApplication::processEvents();
        renderer.Render(sheet, test ? QStringLiteral("sheet-player-test") : QStringLiteral("sheet-player-practice"));
        if (!test) {
            // The track list in front: the first questions as the file names give them.
            panel->findChild<QWidget *>(QStringLiteral("GrdPlayerTracks"))->setFocus();
            renderer.Render(sheet, QStringLiteral("sheet-player-tracks"));
        }
        sheet.close();
    }
    WriteSetting(QStringLiteral("Player/TestMode"), false);
}

QList<TSnapshot> RenderSnapshots(const QString &folder, int pixelsPerInch)
{
    QDir().mkpath(folder);
    TRenderer renderer(QDir(folder).absolutePath() + QLatin1Char('/'));
    SetScreenOverride(1024, pixelsPerInch);
    // Beside the pictures, so that two runs into different folders do not share it.
    const TFixedFolder programFolder(QDir(folder).absoluteFilePath(QStringLiteral("answer-files")));
    SetProgramFolder(programFolder.path());
    // The sheet's clock stands still and times, whatever the user chose: every picture is the same.
    const QString settings = SettingsFile();
    SetSettingsFile(programFolder.filePath(QStringLiteral("settings.conf")));
    TPracticeClock::SetDefaultSource([] { return qint64(0); });

    {
        TFrmMain main;
        renderer.Render(main, QStringLiteral("main-empty"));
    }

    const QDateTime time(QDate(2026, 12, 1), QTime(9, 30, 0));
    const QString classicFile = ProgramFolder() + QStringLiteral("KVIZO 公式問題集 Test 1.KVZ");
    WriteFile(classicFile, SampleAnswerFile(), time.addDays(3));
    WriteFile(ProgramFolder() + QStringLiteral("KVIZO 公式問題集 2016 Test 2.KVZ"), SampleAnswerFile(TTestFormat::Current()),
              time.addDays(5));
    WriteFile(ProgramFolder() + QStringLiteral("Practice 2.KVZ"), TFrmInfo::AnswerFileTemplate(), time.addDays(1));
    WriteFile(ProgramFolder() + QStringLiteral("mock exam.KVZ"), TFrmInfo::AnswerFileTemplate(), time);

    TFrmMain main;
    renderer.Render(main, QStringLiteral("main-files"));

    // The newest file follows the 2016 split: every page of its sheet, and its results.
    for (const bool answerMode : {true, false}) {
        for (TPartPage page = FirstPage; page <= LastPage; ++page) {
            TFrmInput sheet(main.SheetRequest(page, answerMode).value(), &main);
            renderer.Render(sheet, QStringLiteral("sheet2016-%1-page%2")
                                       .arg(answerMode ? QStringLiteral("answer") : QStringLiteral("score"))
                                       .arg(page));
        }
    }
    {
        TFrmResult results(main.ResultRequest(), &main);
        FitFormToScreen(&results, 800, results.DesignHeight());
        renderer.Render(results, QStringLiteral("results-2016"));
    }
    {
        TFrmReview review({main.FileName(), &TTestFormat::Current(), main.SmallFonts()}, &main);
        FitReviewToScreen(review);
        renderer.Render(review, QStringLiteral("review-2016"));
    }
    // The rest shows the file of the classic split.
    main.SelectFileRow(2);

    {
        TFrmNewReg dialog(QString(), &TFrmMain::NameFile, &main);
        renderer.Render(dialog, QStringLiteral("newreg-new"));
    }
    {
        TFrmNewReg dialog(main.FileName(), &TFrmMain::NameFile, &main);
        renderer.Render(dialog, QStringLiteral("newreg-rename"));
    }
    for (const bool answerMode : {true, false}) {
        for (const TPartPage page : {1, 2, 6, 8}) {
            TFrmInput sheet(main.SheetRequest(page, answerMode).value(), &main);
            renderer.Render(
                sheet,
                QStringLiteral("sheet-%1-page%2").arg(answerMode ? QStringLiteral("answer") : QStringLiteral("score")).arg(page));
        }
    }
    // The cursor on a first row: under the "№" caption, round a one-digit and a three-digit number.
    for (const TPartPage page : {1, 5}) {
        TSheetRequest request = main.SheetRequest(page, true).value();
        request.Question = 1;
        TFrmInput sheet(request, &main);
        renderer.Render(sheet, QStringLiteral("sheet-cursor-first-page%1").arg(page));
    }
    {
        TFrmResult results(main.ResultRequest(), &main);
        FitFormToScreen(&results, 800, results.DesignHeight());
        renderer.Render(results, QStringLiteral("results"));
    }
    {
        // The review with the wrong answers of Part 1 opened, one of them under the cursor.
        TFrmReview review({main.FileName(), &TTestFormat::Classic(), main.SmallFonts()}, &main);
        FitReviewToScreen(review);
        auto *tree = FindComponent<QTreeWidget>(&review, QStringLiteral("TvwReview"));
        QTreeWidgetItem *wrong = tree->topLevelItem(0)->child(0);
        wrong->setExpanded(true);
        tree->setCurrentItem(wrong->child(0));
        renderer.Render(review, QStringLiteral("review"));
    }
    {
        TFrmReview review({ProgramFolder() + QStringLiteral("Practice 2.KVZ"), &TTestFormat::Classic(), main.SmallFonts()},
                          &main);
        FitReviewToScreen(review);
        renderer.Render(review, QStringLiteral("review-nokey"));
    }
    {
        // The recording dialog over a folder of tracks, the first question of each guessed from
        // its name; the folder beside the pictures, so that its path is the same from run to run.
        const TFixedFolder tracks(QDir(folder).absoluteFilePath(QStringLiteral("recording-tracks")));
        for (const char *name : {"01 Directions.mp3", "02 Q1-6 Photographs.mp3", "03 Q7-31 Question-Response.mp3",
                                 "04 Q32-70 Conversations.mp3", "05 Q71-100 Talks.mp3", "06 Review.M4A"})
            WriteFile(tracks.filePath(QString::fromUtf8(name)), QByteArray(), time);
        TFrmRecording dialog(TRecording{}, &main);
        dialog.ChooseFolder(tracks.path());
        renderer.Render(dialog, QStringLiteral("recording"));
        // The review of a file with that recording: the mapped Listening questions can be played.
        const QString reviewed = tracks.filePath(QStringLiteral("KVIZO 公式問題集 Test 1.KVZ"));
        WriteFile(reviewed, TFrmInfo::WithRecording(SampleAnswerFile(), dialog.Recording()), time);
        TFrmReview review({reviewed, &TTestFormat::Classic(), main.SmallFonts(), {}, [](QWidget *, TPartPage, int) {}}, &main);
        FitReviewToScreen(review);
        auto *tree = FindComponent<QTreeWidget>(&review, QStringLiteral("TvwReview"));
        QTreeWidgetItem *wrong = tree->topLevelItem(0)->child(0);
        wrong->setExpanded(true);
        tree->setCurrentItem(wrong->child(0));
        renderer.Render(review, QStringLiteral("review-recording"));
    }
    {
        // A retry of the sample's wrong questions, half of them answered again: its dialog, the
        // sheet in retry mode, and the results and the review with the retry's figures.
        const QString retried = ProgramFolder() + QStringLiteral("Retried.KVZ");
        const QByteArray sample = SampleAnswerFile();
        TFrmInfo info(retried);
        info.ReadItems(sample);
        TRetryChoice choice;
        choice.SetGroup(TRetryGroup::Wrong);
        choice.SetAllParts();
        TRetry retry = TRetry::Select(TTestFormat::Classic(), info.Answers(), info.Checks(), info.Corrects(), choice);
        const QList<int> numbers = retry.Questions();
        for (int i = 0; i < numbers.size(); i += 2)
            retry.SetAnswer(numbers[i], QLatin1Char(char('1' + i % 3)));
        WriteFile(retried, TFrmInfo::WithRetry(sample, retry), time);
        const QString before = main.FileName();
        main.SetFileName(retried);
        {
            TFrmRetry dialog({retried, &TTestFormat::Classic(), {}}, &main);
            renderer.Render(dialog, QStringLiteral("retry-dialog"));
        }
        {
            TSheetRequest request = main.SheetRequest(1, true).value();
            request.Retry = true;
            TFrmInput sheet(request, &main);
            renderer.Render(sheet, QStringLiteral("sheet-retry"));
        }
        {
            TFrmResult results(main.ResultRequest(), &main);
            FitFormToScreen(&results, 800, results.DesignHeight());
            renderer.Render(results, QStringLiteral("results-retry"));
        }
        {
            TFrmReview review({retried, &TTestFormat::Classic(), main.SmallFonts()}, &main);
            FitReviewToScreen(review);
            renderer.Render(review, QStringLiteral("review-retry"));
        }
        main.SetFileName(before);
    }
    {
        TFrmVersion about(&main);
        renderer.Render(about, QStringLiteral("about"));
    }
    {
        // A workbook's score table, chosen for the classic file: the results with its ranges, the
        // review's heading, the table's window, and the window refusing a row; then put aside.
        QList<TScoreBand> bands;
        for (const TScoreSection section : {TScoreSection::Listening, TScoreSection::Reading})
            for (int i = 0; i < 20; ++i)
                bands << TScoreBand{
                    section, i * 5, i == 19 ? 100 : i * 5 + 4, 5 + (section == TScoreSection::Listening ? 20 : 15) * i,
                    (section == TScoreSection::Listening ? 90 : 85) + (section == TScoreSection::Listening ? 20 : 15) * i};
        const QString table = QStringLiteral("公式問題集 Test 1");
        SaveScoreTable(ProgramFolder(), {table, bands});
        SaveScoreTableKey(main.FileName(), table);
        {
            TFrmResult results(main.ResultRequest(), &main);
            FitFormToScreen(&results, 800, results.DesignHeight());
            renderer.Render(results, QStringLiteral("results-estimate"));
        }
        {
            TFrmReview review({main.FileName(), &TTestFormat::Classic(), main.SmallFonts()}, &main);
            FitReviewToScreen(review);
            renderer.Render(review, QStringLiteral("review-estimate"));
        }
        {
            TFrmScoreTable window({ProgramFolder(), main.FileName()}, &main);
            renderer.Render(window, QStringLiteral("scoretable"));
            QString text = QString::fromUtf8(ScoreTableCsv(bands));
            text.replace(QStringLiteral("L,25,29,"), QStringLiteral("L,26,29,"));
            window.TakeText(text);
            renderer.Render(window, QStringLiteral("scoretable-refused"));
        }
        SaveScoreTableKey(main.FileName(), QString());
        QFile::remove(ScoreTablePath(ProgramFolder(), table));
    }

    // The clock: Listening's elapsed time, Reading's time left and its overrun; and the results
    // with the times. The files are written now, so that the main window's list stays as it was.
    {
        const QString timed = ProgramFolder() + QStringLiteral("Timed.KVZ");
        const QString over = ProgramFolder() + QStringLiteral("Overrun.KVZ");
        WriteFile(timed, TimedAnswerFile({412, 905, 1290, 0, 1510, 1015}), time);
        WriteFile(over, TimedAnswerFile({412, 905, 1290, 1180, 1510, 1015, 1620, 520}), time);
        const QList<std::tuple<QString, TPartPage, QString>> clocks = {{timed, 3, QStringLiteral("clock-listening")},
                                                                       {timed, 6, QStringLiteral("clock-reading")},
                                                                       {over, 8, QStringLiteral("clock-overrun")}};
        for (const auto &[file, page, name] : clocks) {
            main.SetFileName(file);
            TFrmInput sheet(main.SheetRequest(page, true).value(), &main);
            renderer.Render(sheet, name);
        }
        TFrmResult results(main.ResultRequest(), &main);
        FitFormToScreen(&results, 800, results.DesignHeight());
        renderer.Render(results, QStringLiteral("results-times"));
        RenderPlayer(renderer, main, time);
        main.SelectFileRow(2);
    }

    {
        // The history of twenty practice tests, each a little better, and one not yet scored.
        QTemporaryDir historyFolder;
        const QString path = historyFolder.path() + QLatin1Char('/');
        for (int i = 0; i < 20; ++i)
            WriteFile(path + QStringLiteral("KVIZO 公式問題集 模試 第%1回.KVZ").arg(i + 1), RisingAnswerFile(i),
                      time.addDays(i - 30));
        WriteFile(path + QStringLiteral("Practice 2.KVZ"), TFrmInfo::AnswerFileTemplate(), time);
        TFrmHistory history(&main);
        history.SetEntries(ReadScoreHistory(path));
        FitFormToScreen(&history, 1000, 640);
        renderer.Render(history, QStringLiteral("history"));
    }

    {
        // Three tests solved two or three times each, between other tests: each test's attempts
        // side by side on their band, numbered.
        QTemporaryDir historyFolder;
        const QString path = historyFolder.path() + QLatin1Char('/');
        const QByteArray ids[] = {QByteArrayLiteral("0123456789abcdef0123456789abcdef"),
                                  QByteArrayLiteral("fedcba9876543210fedcba9876543210"),
                                  QByteArrayLiteral("00112233445566778899aabbccddeeff")};
        for (int test = 0; test < 3; ++test) {
            const QString title = QStringLiteral("KVIZO 公式問題集 模試 第%1回").arg(test + 1);
            for (int attempt = 1; attempt <= (test == 1 ? 2 : 3); ++attempt)
                WriteFile(path + (attempt == 1 ? title : AttemptTitle(title, attempt)) + QStringLiteral(".KVZ"),
                          WithAttempt(RisingAnswerFile(test * 4 + attempt * 3), TAttemptLink{ids[test], attempt}),
                          time.addDays(test * 3 + attempt * 10 - 40));
            WriteFile(path + QStringLiteral("Practice %1.KVZ").arg(test + 1), RisingAnswerFile(test * 5),
                      time.addDays(test * 3 - 39));
        }
        TFrmHistory history(&main);
        history.SetEntries(ReadScoreHistory(path));
        FitFormToScreen(&history, 1000, 640);
        renderer.Render(history, QStringLiteral("history-attempts"));
    }

    {
        // Many practice tests with long titles: the chart's labels thinned, the table scrolled.
        QTemporaryDir historyFolder;
        const QString path = historyFolder.path() + QLatin1Char('/');
        for (int i = 0; i < 150; ++i)
            WriteFile(path + QStringLiteral("practice-test-number-%1.KVZ").arg(i + 1, 3, 10, QLatin1Char('0')),
                      RisingAnswerFile(i % 20), time.addDays(i - 200));
        TFrmHistory history(&main);
        history.SetEntries(ReadScoreHistory(path));
        FitFormToScreen(&history, 1000, 640);
        renderer.Render(history, QStringLiteral("history-150"));
    }
    {
        // The list of 31 files scrolled down by the wheel: whole rows under the heading.
        QTemporaryDir listFolder;
        SetProgramFolder(listFolder.path());
        for (int i = 0; i < 31; ++i)
            WriteFile(ProgramFolder() + QStringLiteral("Practice %1.KVZ").arg(i + 1), TFrmInfo::AnswerFileTemplate(),
                      time.addSecs(-3671 * i));
        TFrmMain list;
        list.show();
        QWidget *viewport = FindComponent<TStringGrid>(&list, QStringLiteral("GrdDisp"))->viewport();
        const QPoint at = viewport->rect().center();
        for (int i = 0; i < 2; ++i) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        renderer.Render(list, QStringLiteral("main-scrolled"));
        // The drop-down menus, in the bar's font.
        list.show();
        for (QAction *entry : list.findChild<QMenuBar *>()->actions()) {
            if (QMenu *menu = entry->menu()) {
                menu->popup(list.mapToGlobal(QPoint(0, 0)));
                renderer.Render(*menu, QStringLiteral("menu-") + menu->objectName());
            }
        }
        list.hide();
        SetProgramFolder(programFolder.path());
    }
    if (pixelsPerInch == 96) {
        // A 1280-pixel screen: the menus and the review in the fonts the fitting enlarges most.
        SetScreenOverride(1280, pixelsPerInch);
        TFrmMain wide;
        wide.show();
        for (QAction *entry : wide.findChild<QMenuBar *>()->actions()) {
            if (QMenu *menu = entry->menu()) {
                menu->popup(wide.mapToGlobal(QPoint(0, 0)));
                renderer.Render(*menu, QStringLiteral("menu-") + menu->objectName() + QStringLiteral("-1280"));
            }
        }
        wide.hide();
        TFrmReview review({main.FileName(), &TTestFormat::Classic(), wide.SmallFonts()}, &wide);
        FitReviewToScreen(review);
        renderer.Render(review, QStringLiteral("review-1280"));
        // A title of 246 bytes, the longest a file name takes.
        const QString longFile = ProgramFolder() + QString(82, QChar(0x554F)) + QStringLiteral(".KVZ");
        WriteFile(longFile, SampleAnswerFile(), time);
        {
            TFrmReview longReview({longFile, &TTestFormat::Classic(), wide.SmallFonts()}, &wide);
            FitReviewToScreen(longReview);
            renderer.Render(longReview, QStringLiteral("review-long-1280"));
        }
        QFile::remove(longFile);
        SetScreenOverride(1024, pixelsPerInch);
    }
    {
        TFrmManual manual(&main);
        if (manual.LoadFile(QStringLiteral(KVIZO_SOURCE_DIR "/resources/manual2.mht"))) {
            CentreOnWindow(&manual, &main);
            renderer.Render(manual, QStringLiteral("manual"));
            // The pictures of the main window and of the sheet. The browser lays a long page out
            // in steps while idle: all of it first, so that the scroll bar's range is final.
            auto *browser = FindComponent<QTextBrowser>(&manual, QStringLiteral("BrsManual"));
            browser->document()->documentLayout()->blockBoundingRect(browser->document()->lastBlock());
            QApplication::processEvents();
            browser->scrollToAnchor(QStringLiteral("screens"));
            renderer.Render(manual, QStringLiteral("manual-pictures"));
        }
    }
    {
        // Qt's standard windows as the program opens them.
        QPrinter printer;
        const std::unique_ptr<QPrintDialog> setup = MakePrinterSetupDialog(printer, &main);
        renderer.Render(*setup, QStringLiteral("printer-setup"));
        // The filter as the program hands it to Qt (see QtFilter in platform/widgets/Dialogs.cpp).
        QFileDialog files(&main, QString(), ProgramFolder(), QStringLiteral("KVZ ファイル (*.KVZ)"));
        PrepareFileDialog(files);
        files.show();
        WaitForFileList(files, ProgramFolder());
        renderer.Render(files, QStringLiteral("file-dialog"));
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("テストファイルのフォルダー（/home/user/.local/share/kvizo-practice/）を作れません。"));
        renderer.Render(box, QStringLiteral("error-box"));
    }

    TPracticeClock::SetDefaultSource({});
    SetSettingsFile(settings);
    SetProgramFolder(QString());
    ClearScreenOverride();
    return renderer.FSnapshots;
}
