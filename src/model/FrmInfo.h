#pragma once

// The answer record: a cache of the 24 strings of the selected answer file (answers, key and
// check marks of each part page). The main window tells it which file is selected. Each user loads the one item it is about to
// read and saves the one item it has just set; the file is opened and closed within each call, unless the caller holds a
// TIniWriteBatch on it to make several saves one replacement of the file.

#include "model/TestLayout.h"

#include <array>
#include <QString>

enum TInfoKind { ikAnswer = 0, ikCorrect = 1, ikCheck = 2 };

class TFrmInfo {
public:
    TFrmInfo() = default;

    // The selected answer file; every load and save goes to it.
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &fileName) { FFileName = fileName; }

    QString GetAnswer(TPartPage page) const { return FAnswer[page]; }
    void SetAnswer(TPartPage page, const QString &value) { FAnswer[page] = value; }
    QString GetCorrect(TPartPage page) const { return FCorrect[page]; }
    void SetCorrect(TPartPage page, const QString &value) { FCorrect[page] = value; }
    QString GetCheck(TPartPage page) const { return FCheck[page]; }
    void SetCheck(TPartPage page, const QString &value) { FCheck[page] = value; }

    // Reads the item's key from the selected answer file into the record. False (after telling
    // the user) when the file does not exist; the record is then unchanged.
    bool LoadItem(TInfoKind kind, TPartPage page);
    // Writes the record's item to its key. False (after telling the user) when the file does
    // not exist; it is never created here. A refused write throws EInOutError.
    bool SaveItem(TInfoKind kind, TPartPage page);

    // Writes the template of a new answer file: "[SETTING]" and the empty keys of pages 1 to 7.
    static void CreateAnswerFile(const QString &path);
    // The template's bytes (22 lines, 221 bytes, CR LF).
    static QByteArray AnswerFileTemplate();

    // "Answer3", "Correct5", "Check8".
    static QString KeyName(TInfoKind kind, TPartPage page);

private:
    QString &Item(TInfoKind kind, TPartPage page);

    std::array<QString, 9> FAnswer;
    std::array<QString, 9> FCorrect;
    std::array<QString, 9> FCheck;
    QString FFileName;
};

// The one answer record, created and freed by the main window.
extern TFrmInfo *FrmInfo;
