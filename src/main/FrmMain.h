#pragma once

// The main window: the hub of the program, open for the whole run.
//
// It lists the answer files of the program folder newest first, kept as data (TListedFile: the
// grid only shows them), and keeps the program's state:
// FFileName (the selected answer file), FCurrentPart and FAnswerMode (which page the answer
// sheet opens on, and whether to answer or to score), FSmallFonts. The selected file is the
// one fact FFileName; the list's row and the panel's caption show it. Before a window is opened
// on the file, its split of questions is read (a file of an unknown split is opened by none), and
// shown under the buttons. The naming dialog, the answer sheet, the results window, the score
// history and the about box are created on demand, handed what they need (the file and its
// split), shown modally over this window and freed as soon as they close; each reads and writes
// the file through a record of its own, and no window reads this one. What they return is read
// after their modal loop: the naming dialog's path (NewFileName), the sheet's last page
// (CurrentPart), the history's chosen file. The review list opens the sheet through the
// function this window hands it (QuestionOpener), as this window opens it.

#include "model/FrmInfo.h"
#include "model/TestFormat.h"
#include "platform/widgets/StringGrid.h"
#include "player/FrmRecording.h"
#include "results/FrmResult.h"
#include "sheet/FrmInput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QString>

namespace Ui {
class TFrmMain;
}
class QLabel;
class QPushButton;
class TNamingReply;
struct TNamingChoice;

// What asks the learner for an answer file's recording: the dialog that picks its tracks.
TRecordingPicker RecordingPicker();
// The picker the sheet's player offers for that file: the dialog, to attach a recording or to
// pick its tracks again; none for a file that cannot be read.
TRecordingPicker SheetRecordingPicker(const QString &fileName);

// Before the sheet opens on that page: when the file's recording names tracks that are not
// there any more, says so once and offers to pick them again (saved at once when picked); nothing
// else of the file is touched. Only Listening pages play the recording.
void OfferMissingTracks(QWidget *over, const QString &fileName, const TTestFormat &format, TPartPage page);

// One answer file of the list: where it is, what the list shows of it.
struct TListedFile {
    QString Path;
    QString Name; // the file name, as the list shows it
    QDateTime Modified;
};

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    // The selected answer file and its row in the list.
    const QString &FileName() const { return FFileName; }
    std::uint16_t SelectedRow() const { return FSelectedRow; }
    // The page and mode the sheet was last opened on (the page it was left on, once closed).
    TPartPage CurrentPart() const { return FCurrentPart; }
    bool AnswerMode() const { return FAnswerMode; }
    // The screen's fonts are the small ones.
    bool SmallFonts() const { return FSmallFonts; }

    void RefreshFileList();
    void SelectFileRow(std::uint16_t row);
    // Selects the listed file at that path; false when the list does not show it.
    bool SelectListedFile(const QString &path);
    // Every change of FFileName goes through here, so that the format shown follows it.
    void SetFileName(const QString &fileName);
    // The selected file's split; null (after telling the user) when it is unknown.
    const TTestFormat *CheckSelectedFormat();
    // Shows the selected file's split under the buttons.
    void ShowFileFormat();
    // What the answer sheet is opened with on that page and in that mode: the selected file in
    // its split. Empty, after telling the user, when the file is opened by no window.
    std::optional<TSheetRequest> SheetRequest(TPartPage page, bool answerMode);
    // What the results window is opened with, for the split given; without one, the file's
    // split is read without a message (tests open the window on files the program refuses).
    TResultRequest ResultRequest(const TTestFormat *format) const;
    TResultRequest ResultRequest() const;
    bool CheckFileSelected();

    // Handlers, public so that tests and the platform can drive them as the toolkit would.
    void GrdDispSelectCell(int col, int row, bool *canSelect);
    void GrdDispClick();
    void GrdDispDrawCell(int col, int row, const QRect &rect, TGridDrawState state, QPainter *canvas);
    void BtnStartLClick(QObject *sender);
    void BtnReviewClick();
    void BtnEndClick();
    void MnuExitClick();
    // The file commands.
    void BtnNewRegisterClick(QObject *sender);
    // Creates, renames or converts as chosen in the naming dialog, answering it through reply.
    static void NameFile(const TNamingChoice &choice, TNamingReply &reply);
    void BtnDeleteClick();
    void BtnFolderClick();
    // The Help menu.
    void MnuOnLineHelpClick();
    void MnuVersionClick();
    // The score menu.
    void MnuHistoryClick();
    void MnuExportCsvClick();
    // Makes the next attempt of the selected file (same key, nothing answered) and selects it.
    void MnuNextAttemptClick();
    // The recording menu: attaches the selected file's recording (or picks it again), detaches it.
    // The selected file's record, loaded; nullopt (after telling the user) when there is none.
    std::optional<TFrmInfo> LoadSelectedFile();
    void MnuAttachRecordingClick();
    void MnuDetachRecordingClick();

private:
    void FormCreate();
    // The folder's answer files, newest first, as the list shows them.
    static QList<TListedFile> ScanAnswerFiles(const QString &folder);
    // Opens the sheet of that file, over the given window, on a question, as this window opens it.
    TQuestionOpener QuestionOpener(const QString &fileName, const TTestFormat *format) const;
    // Opens the sheet of that file over the given window on a question and plays its track.
    TQuestionPlayer QuestionPlayer(const QString &fileName, const TTestFormat *format) const;
    // Opens the sheet of that file in retry mode, for the retry's dialog (FrmMainRetry.cpp).
    TRetryOpener RetryOpener(const QString &fileName, const TTestFormat *format) const;

    std::unique_ptr<Ui::TFrmMain> ui;
    std::uint16_t FSelectedRow = 0;
    bool FAnswerMode = false;
    bool FSmallFonts = false;
    TPartPage FCurrentPart = 1;
    QString FFileName;
    // The list's rows from 1, in order.
    QList<TListedFile> FFiles;
};
