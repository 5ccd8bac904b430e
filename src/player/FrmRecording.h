#pragma once

// The dialog that picks the recording of one practice test: a folder's audio files (all of them
// or a range, first to last, in natural order), or files picked one by one; then the list of the
// chosen tracks in playing order, each with the first question it reads out (guessed from its
// name, correctable, none allowed), from which a track can be removed or moved. What it returns
// is what the answer file keeps (TFrmInfo::SaveRecording).

#include "model/Recording.h"
#include "platform/widgets/Form.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// Asks the learner for the recording, starting from the one attached now (empty: none);
// nullopt when they cancel.
using TRecordingPicker = std::function<std::optional<TRecording>(QWidget *parent, const TRecording &current)>;

// The dialog below, shown modally over parent.
std::optional<TRecording> PickRecording(QWidget *parent, const TRecording &current);

// The names of audio files the dialog takes (by their extension, whatever its letter case).
bool IsAudioFileName(const QString &fileName);
// The audio files directly in that folder (regular files only), as absolute paths in natural order.
QStringList AudioFilesOf(const QString &folder);

class TFrmRecording : public TForm {
    Q_OBJECT
public:
    explicit TFrmRecording(const TRecording &current, QWidget *parent = nullptr);
    ~TFrmRecording() override;

    // The recording as the list shows it; where the learner stopped and the speed are kept
    // from the current one when the tracks are the same ones in the same order.
    TRecording Recording() const;

    // Handlers, public so that tests drive them as the toolkit would.
    void BtnFolderClick();
    void BtnFilesClick();
    // Takes that folder's audio files, all of them, as the tracks.
    void ChooseFolder(const QString &folder);
    // Adds those files after the tracks listed, in natural order, each once.
    void AddFiles(const QStringList &files);
    // The range of the folder's files (from 0) that makes the tracks.
    void SelectRange(int first, int last);
    void BtnRemoveClick();
    void MoveCurrent(int by);

private:
    void ShowTracks(int current);
    void ShowCurrent();
    void FirstQuestionChanged(int value);
    void RangeChanged();

    TRecording FCurrent;
    QString FFolder;
    QStringList FFolderFiles;
    QStringList FTracks;
    QList<int> FFirstQuestion;
    bool FShowing = false;

    QLabel *FLblFolder = nullptr;
    QComboBox *FCmbFirst = nullptr;
    QComboBox *FCmbLast = nullptr;
    QTableWidget *FTblTracks = nullptr;
    QSpinBox *FSpnFirstQuestion = nullptr;
    QLabel *FLblCount = nullptr;
    QPushButton *FBtnUp = nullptr;
    QPushButton *FBtnDown = nullptr;
    QPushButton *FBtnRemove = nullptr;
    QPushButton *FBtnOK = nullptr;
};
