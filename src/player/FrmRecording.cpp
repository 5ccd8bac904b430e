/*
 * Runs a modal dialog that edits a list of audio tracks and the first question of each. FTracks
 * and FFirstQuestion are parallel lists and hold the real state; the table, spin box and buttons
 * are only a view of them. Picking a range, adding, removing and moving change both lists first
 * and then call ShowTracks, which refills the table and ends in ShowCurrent for the selected row.
 * FShowing is set while code fills the controls, so that their change signals are not taken for
 * the user's input. PickRecording opens the dialog and reads the result through Recording.
 */
#include "player/FrmRecording.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormScaling.h"

#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int NumberColumn = 0;
constexpr int NameColumn = 1;
constexpr int QuestionColumn = 2;

// A push button in a dialog is auto-default unless told otherwise, and would take over the Enter
// key once focused. Turning that off leaves Enter to the one button made the default, BtnOK.
QPushButton *NewButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
} // namespace

// Only the part after the last dot counts: "a.b.MP3" passes as mp3. The dot must not be the first
// character, so a file named just ".mp3" is refused, as is a name with no dot, where lastIndexOf
// gives -1.
bool IsAudioFileName(const QString &fileName)
{
    static const QStringList extensions{QStringLiteral("mp3"),  QStringLiteral("m4a"), QStringLiteral("aac"),
                                        QStringLiteral("wav"),  QStringLiteral("ogg"), QStringLiteral("opus"),
                                        QStringLiteral("flac"), QStringLiteral("wma")};
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && extensions.contains(fileName.mid(dot + 1).toLower());
}

// Sorts the bare names before turning them into paths, so the folder part plays no role in the
// order. The System flag also lists special files and broken links, which the isFile test drops
// again. Paths are cleaned because the dialog compares them as plain strings, in indexOf and
// contains. A folder with no match gives an empty list.
QStringList AudioFilesOf(const QString &folder)
{
    const QDir dir(folder);
    QStringList names;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (info.isFile() && IsAudioFileName(info.fileName()))
            names << info.fileName();
    SortNaturally(names);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths << QDir::cleanPath(dir.absoluteFilePath(name));
    return paths;
}

// Creates the controls, lays them out and connects them, and only then fills them from the current
// recording. ShowTracks uses nearly all of the controls, so it has to come after they exist.
TFrmRecording::TFrmRecording(const TRecording &current, QWidget *parent)
    : TForm(parent, EscCloses), FCurrent(current), FTracks(current.Tracks), FFirstQuestion(current.FirstQuestion)
{
    setObjectName(QStringLiteral("FrmRecording"));
    setWindowTitle(tr("録音（音声トラック）を選ぶ"));
    // Drawn for 96 pixels per inch as the program's other windows are, and grown with the screen.
    QFont windowFont = font();
    windowFont.setPixelSize(13);
    setFont(windowFont);
    // Zero stands for no first question. The padding gives each track an entry, since ShowTracks
    // and ShowCurrent index this list by the track's row.
    while (FFirstQuestion.size() < FTracks.size())
        FFirstQuestion << 0;

    auto *lblHint = new QLabel(tr("この回の録音の音声ファイルを、フォルダーから、またはファイルを一つずつ選んで下さい。"
                                  "各トラックの最初の問題は、ファイル名から推測したものを直せます。"),
                               this);
    lblHint->setObjectName(QStringLiteral("LblHint"));
    lblHint->setWordWrap(true);

    QPushButton *btnFolder = NewButton(this, "BtnFolder", tr("フォルダーを選ぶ(&F)..."));
    QPushButton *btnFiles = NewButton(this, "BtnFiles", tr("ファイルを追加する(&A)..."));
    FLblFolder = new QLabel(this);
    FLblFolder->setObjectName(QStringLiteral("LblFolder"));
    FLblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With the width hint ignored, a long folder path cannot force the window wider; the full path
    // is also set as the tool tip.
    FLblFolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    FCmbFirst = new QComboBox(this);
    FCmbFirst->setObjectName(QStringLiteral("CmbFirst"));
    FCmbLast = new QComboBox(this);
    FCmbLast->setObjectName(QStringLiteral("CmbLast"));
    for (QComboBox *combo : {FCmbFirst, FCmbLast}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(16);
    }
    auto *lblFirst = new QLabel(tr("最初のファイル(&S)："), this);
    lblFirst->setObjectName(QStringLiteral("LblFirst"));
    lblFirst->setBuddy(FCmbFirst);
    auto *lblLast = new QLabel(tr("最後のファイル(&E)："), this);
    lblLast->setObjectName(QStringLiteral("LblLast"));
    lblLast->setBuddy(FCmbLast);

    FTblTracks = new QTableWidget(0, 3, this);
    FTblTracks->setObjectName(QStringLiteral("TblTracks"));
    FTblTracks->setAccessibleName(tr("選んだトラックの一覧"));
    FTblTracks->setHorizontalHeaderLabels({tr("順"), tr("ファイル"), tr("最初の問題")});
    FTblTracks->verticalHeader()->hide();
    FTblTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTblTracks->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place: the first question is changed through the spin box, which
    // acts on the selected row.
    FTblTracks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTblTracks->setWordWrap(false);
    FTblTracks->horizontalHeader()->setSectionResizeMode(NumberColumn, QHeaderView::ResizeToContents);
    FTblTracks->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    FTblTracks->horizontalHeader()->setSectionResizeMode(QuestionColumn, QHeaderView::ResizeToContents);

    FSpnFirstQuestion = new QSpinBox(this);
    FSpnFirstQuestion->setObjectName(QStringLiteral("SpnFirstQuestion"));
    // The special text replaces the number at the minimum, so 0 reads as "none" and 1 to 100 show
    // as numbers.
    FSpnFirstQuestion->setRange(0, 100);
    FSpnFirstQuestion->setSpecialValueText(tr("なし"));
    auto *lblQuestion = new QLabel(tr("選んだトラックの最初の問題(&Q)："), this);
    lblQuestion->setObjectName(QStringLiteral("LblFirstQuestion"));
    lblQuestion->setBuddy(FSpnFirstQuestion);
    FSpnFirstQuestion->setAccessibleName(tr("選んだトラックの最初の問題"));
    FBtnUp = NewButton(this, "BtnUp", tr("上へ(&U)"));
    FBtnDown = NewButton(this, "BtnDown", tr("下へ(&D)"));
    FBtnRemove = NewButton(this, "BtnRemove", tr("外す(&R)"));
    FLblCount = new QLabel(this);
    FLblCount->setObjectName(QStringLiteral("LblCount"));

    FBtnOK = NewButton(this, "BtnOK", tr("OK"));
    FBtnOK->setDefault(true);
    QPushButton *btnCancel = NewButton(this, "BtnCancel", tr("キャンセル"));

    auto *layMain = new QVBoxLayout(this);
    layMain->addWidget(lblHint);
    auto *layPick = new QHBoxLayout;
    layPick->addWidget(btnFolder);
    layPick->addWidget(btnFiles);
    layPick->addStretch(1);
    layMain->addLayout(layPick);
    layMain->addWidget(FLblFolder);
    auto *layRange = new QGridLayout;
    layRange->addWidget(lblFirst, 0, 0);
    layRange->addWidget(FCmbFirst, 0, 1);
    layRange->addWidget(lblLast, 1, 0);
    layRange->addWidget(FCmbLast, 1, 1);
    layRange->setColumnStretch(1, 1);
    layMain->addLayout(layRange);
    layMain->addWidget(FTblTracks, 1);
    auto *layEdit = new QHBoxLayout;
    layEdit->addWidget(lblQuestion);
    layEdit->addWidget(FSpnFirstQuestion);
    layEdit->addStretch(1);
    layEdit->addWidget(FBtnUp);
    layEdit->addWidget(FBtnDown);
    layEdit->addWidget(FBtnRemove);
    layMain->addLayout(layEdit);
    auto *layButtons = new QHBoxLayout;
    layButtons->addWidget(FLblCount, 1);
    layButtons->addWidget(FBtnOK);
    layButtons->addWidget(btnCancel);
    layMain->addLayout(layButtons);

    connect(btnFolder, &QPushButton::clicked, this, Guarded([this] { BtnFolderClick(); }));
    connect(btnFiles, &QPushButton::clicked, this, Guarded([this] { BtnFilesClick(); }));
    connect(FBtnRemove, &QPushButton::clicked, this, Guarded([this] { BtnRemoveClick(); }));
    connect(FBtnUp, &QPushButton::clicked, this, Guarded([this] { MoveCurrent(-1); }));
    connect(FBtnDown, &QPushButton::clicked, this, Guarded([this] { MoveCurrent(1); }));
    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FCmbFirst, &QComboBox::currentIndexChanged, this, &TFrmRecording::RangeChanged);
    connect(FCmbLast, &QComboBox::currentIndexChanged, this, &TFrmRecording::RangeChanged);
    connect(FTblTracks, &QTableWidget::currentCellChanged, this, &TFrmRecording::ShowCurrent);
    connect(FSpnFirstQuestion, &QSpinBox::valueChanged, this, &TFrmRecording::FirstQuestionChanged);

    // A recording of one folder offers that folder's range again.
    if (!FTracks.isEmpty()) {
        // The range boxes can describe the files of a single folder only. If one track lies
        // elsewhere, FFolder and FFolderFiles stay empty and ShowTracks disables both boxes.
        const QString folder = QFileInfo(FTracks.constFirst()).absolutePath();
        bool oneFolder = true;
        for (const QString &track : std::as_const(FTracks))
            oneFolder = oneFolder && QFileInfo(track).absolutePath() == folder;
        if (oneFolder) {
            FFolder = folder;
            FFolderFiles = AudioFilesOf(folder);
        }
    }
    // The first item added to an empty combo box becomes current and emits a change. Unguarded,
    // that would reach SelectRange through RangeChanged and replace the stored tracks and their
    // corrected first questions with a range of the folder and fresh guesses.
    FShowing = true;
    for (const QString &file : std::as_const(FFolderFiles)) {
        FCmbFirst->addItem(QFileInfo(file).fileName());
        FCmbLast->addItem(QFileInfo(file).fileName());
    }
    if (!FTracks.isEmpty()) {
        // A track no longer found in the folder gives -1, which leaves the box with nothing
        // selected. The boxes show just the first and last track; the list itself stays as stored,
        // even if it skips files or is in another order.
        FCmbFirst->setCurrentIndex(int(FFolderFiles.indexOf(FTracks.constFirst())));
        FCmbLast->setCurrentIndex(int(FFolderFiles.indexOf(FTracks.constLast())));
    }
    FShowing = false;
    ShowTracks(0);
    AdaptToScreenDpi(this, 96);
    // The size is at least 48 letters M wide and 32 text lines high, or the layout's own hint
    // where that is larger. It is measured after the DPI step so that it follows the font then in
    // use.
    resize(sizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 48, fontMetrics().height() * 32)));
}

TFrmRecording::~TFrmRecording() = default;

// The speed is carried over in every case. The stopping place is a track index and a time within
// that track, so it holds only if the list has the same paths in the same order; changing first
// questions alone keeps it.
TRecording TFrmRecording::Recording() const
{
    TRecording recording;
    recording.Tracks = FTracks;
    recording.FirstQuestion = FFirstQuestion;
    recording.SpeedTenths = FCurrent.SpeedTenths;
    if (FTracks == FCurrent.Tracks) {
        recording.Track = FCurrent.Track;
        recording.Milliseconds = FCurrent.Milliseconds;
    }
    return recording;
}

void TFrmRecording::BtnFolderClick()
{
    TOpenDialog dialog;
    dialog.Kind = TOpenDialog::TKind::Folder;
    dialog.Title = tr("録音のフォルダーを選ぶ");
    dialog.InitialDir = FFolder.isEmpty() ? QDir::homePath() : FFolder;
    if (dialog.Execute(this))
        ChooseFolder(dialog.FileName);
}

void TFrmRecording::BtnFilesClick()
{
    TOpenDialog dialog;
    dialog.Kind = TOpenDialog::TKind::Files;
    dialog.Title = tr("録音のファイルを選ぶ");
    // These patterns repeat the extensions of IsAudioFileName, so a format added to one has to be
    // added to the other for folders and single files to offer the same types.
    dialog.Filter = tr("音声ファイル") + QStringLiteral("|*.mp3;*.m4a;*.aac;*.wav;*.ogg;*.opus;*.flac;*.wma");
    dialog.InitialDir = FFolder.isEmpty() ? QDir::homePath() : FFolder;
    if (dialog.Execute(this))
        AddFiles(dialog.FileNames);
}

// The files are looked up before anything is changed, so a folder without audio leaves the earlier
// folder, range and tracks as they were. Clearing and refilling the boxes is guarded; the single
// SelectRange call at the end then sets the tracks.
void TFrmRecording::ChooseFolder(const QString &folder)
{
    const QStringList files = AudioFilesOf(folder);
    if (files.isEmpty()) {
        MessageDlg(tr("フォルダー「%1」には音声ファイルがありません。").arg(QDir::toNativeSeparators(folder)),
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return;
    }
    FFolder = QDir::cleanPath(QDir(folder).absolutePath());
    FFolderFiles = files;
    FShowing = true;
    FCmbFirst->clear();
    FCmbLast->clear();
    for (const QString &file : files) {
        FCmbFirst->addItem(QFileInfo(file).fileName());
        FCmbLast->addItem(QFileInfo(file).fileName());
    }
    FShowing = false;
    SelectRange(0, int(files.size()) - 1);
}

// Replaces the whole track list, including files added singly, changes of order and corrected
// first questions, which are guessed anew from the names. A range that is reversed or outside the
// folder's files is ignored. Setting the boxes here keeps them in step when the call does not come
// from them.
void TFrmRecording::SelectRange(int first, int last)
{
    if (first < 0 || last >= FFolderFiles.size() || first > last)
        return;
    FShowing = true;
    FCmbFirst->setCurrentIndex(first);
    FCmbLast->setCurrentIndex(last);
    FShowing = false;
    // Both ends are included: first 2 and last 4 take three files, 2, 3 and 4.
    FTracks = FFolderFiles.mid(first, last - first + 1);
    FFirstQuestion.clear();
    for (const QString &track : std::as_const(FTracks))
        FFirstQuestion << GuessedFirstQuestion(QFileInfo(track).fileName());
    ShowTracks(0);
}

void TFrmRecording::RangeChanged()
{
    if (FShowing)
        return;
    int first = FCmbFirst->currentIndex();
    int last = FCmbLast->currentIndex();
    // The other end follows, so that the range is never empty.
    if (first > last) {
        // The box the user just changed wins. With a range of 3 to 5, choosing 7 as the first
        // moves the last to 7; choosing 1 as the last moves the first to 1. sender() is valid only
        // while this runs as a slot called by a signal.
        if (sender() == FCmbFirst)
            last = first;
        else
            first = last;
    }
    SelectRange(first, last);
}

// Paths are made absolute and clean first, so the same file written in two ways is recognised as a
// duplicate, both among the tracks and within this call. Paths that are not existing files are
// skipped. Only the new files are sorted among themselves; the tracks already listed keep their
// order.
void TFrmRecording::AddFiles(const QStringList &files)
{
    QStringList added;
    for (const QString &file : files) {
        const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
        if (QFileInfo(path).isFile() && !FTracks.contains(path) && !added.contains(path))
            added << path;
    }
    std::sort(added.begin(), added.end(), NaturalLess);
    const int first = int(FTracks.size());
    for (const QString &path : std::as_const(added)) {
        FTracks << path;
        FFirstQuestion << GuessedFirstQuestion(QFileInfo(path).fileName());
    }
    // Selects the first new row: with 3 tracks listed before, that is row 3. If nothing was added
    // the selection stays where it was.
    ShowTracks(added.isEmpty() ? FTblTracks->currentRow() : first);
}

void TFrmRecording::BtnRemoveClick()
{
    const int row = FTblTracks->currentRow();
    if (row < 0 || row >= FTracks.size())
        return;
    FTracks.removeAt(row);
    FFirstQuestion.removeAt(row);
    // The next track moves up into the selection. Removing row 3 of four tracks selects row 2, and
    // removing the only track passes -1, for which ShowTracks clears the selection.
    ShowTracks(qMin(row, int(FTracks.size()) - 1));
}

// Moves the track and its first question together and keeps the moved row selected. The row needs
// its own test: with nothing selected, -1 plus 1 would give the valid target 0.
void TFrmRecording::MoveCurrent(int by)
{
    const int row = FTblTracks->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= FTracks.size())
        return;
    FTracks.move(row, to);
    FFirstQuestion.move(row, to);
    ShowTracks(to);
}

// Refills the table from the two lists and selects row current, clamped to the list. Changing the
// row count can move the current cell while rows are still being filled, hence the guard around
// that part. setItem gives each item to the table, which deletes the one it replaces.
void TFrmRecording::ShowTracks(int current)
{
    FShowing = true;
    FTblTracks->setRowCount(int(FTracks.size()));
    for (int row = 0; row < FTracks.size(); ++row) {
        const QFileInfo info(FTracks[row]);
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *name = new QTableWidgetItem(info.fileName());
        name->setToolTip(QDir::toNativeSeparators(FTracks[row]));
        auto *question = new QTableWidgetItem(FFirstQuestion[row] > 0 ? tr("問%1").arg(FFirstQuestion[row]) : tr("なし"));
        question->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FTblTracks->setItem(row, NumberColumn, number);
        FTblTracks->setItem(row, NameColumn, name);
        FTblTracks->setItem(row, QuestionColumn, question);
    }
    FShowing = false;
    if (FTracks.isEmpty())
        FTblTracks->setCurrentCell(-1, -1);
    else
        FTblTracks->setCurrentCell(qBound(0, current, int(FTracks.size()) - 1), NameColumn);

    FLblFolder->setText(FFolder.isEmpty() ? QString() : tr("フォルダー：%1").arg(QDir::toNativeSeparators(FFolder)));
    FLblFolder->setToolTip(QDir::toNativeSeparators(FFolder));
    for (QComboBox *combo : {FCmbFirst, FCmbLast})
        combo->setEnabled(!FFolderFiles.isEmpty());
    FLblCount->setText(FTracks.isEmpty() ? tr("トラックが選ばれていません。")
                                         : tr("%1 個のトラックを選んでいます。").arg(FTracks.size()));
    // An empty list cannot be confirmed; leaving without a recording takes the cancel button or
    // closing the window.
    FBtnOK->setEnabled(!FTracks.isEmpty());
    // setCurrentCell emits nothing when the cell stays the same, for example row 0 before and
    // after a new range, so the spin box and buttons are refreshed explicitly.
    ShowCurrent();
}

// Matches the spin box and the row buttons to the selected row, both on a selection change and at
// the end of ShowTracks. With no valid row all of them are disabled.
void TFrmRecording::ShowCurrent()
{
    if (FShowing)
        return;
    const int row = FTblTracks->currentRow();
    const bool valid = row >= 0 && row < FTracks.size();
    FShowing = true;
    // The guard keeps this from being written back as an edit. The box stops at 100, so a stored
    // 120 would otherwise be overwritten with 100 merely by selecting its row.
    FSpnFirstQuestion->setValue(valid ? FFirstQuestion[row] : 0);
    FShowing = false;
    FSpnFirstQuestion->setEnabled(valid);
    FBtnRemove->setEnabled(valid);
    FBtnUp->setEnabled(valid && row > 0);
    FBtnDown->setEnabled(valid && row + 1 < FTracks.size());
}

// Stores the number and rewrites just the one cell, with the same wording as ShowTracks, so the
// table is not rebuilt at each step of the spin box.
void TFrmRecording::FirstQuestionChanged(int value)
{
    if (FShowing)
        return;
    const int row = FTblTracks->currentRow();
    if (row < 0 || row >= FTracks.size())
        return;
    FFirstQuestion[row] = value;
    if (QTableWidgetItem *item = FTblTracks->item(row, QuestionColumn))
        item->setText(value > 0 ? tr("問%1").arg(value) : tr("なし"));
}

// Blocks until the dialog closes. An accepted dialog still holds its lists after exec, so the
// result is read before it goes out of scope.
std::optional<TRecording> PickRecording(QWidget *parent, const TRecording &current)
{
    TFrmRecording dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Recording();
}
