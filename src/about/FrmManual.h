#pragma once

// The manual's own viewer: a modeless window captioned "マニュアル" that shows the HTML page of
// a web archive (MHTML) with the pictures carried inside it.
//
// The Help menu opens it, so the manual reads the same on every desktop whether or not some
// other program there understands web archives. It frees itself when its close box is pressed.

#include <QHash>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

// One web archive, decoded: the page as text, every other part by the addresses that name it
// ("cid:<id>" for a Content-ID, the Content-Location as written).
struct TWebArchive {
    QString Html;
    QString PageLocation; // the page's Content-Location: relative addresses resolve against it
    QHash<QString, QByteArray> Parts;
};

// Reads a MIME multipart archive (quoted-printable and base64 parts). A single-part HTML
// document is read as well. Returns false when no HTML page is found.
bool ReadWebArchive(const QByteArray &archive, TWebArchive &result);

// "manual2.mht" in currentFolder, else in the installed share folder of an executable in
// executableFolder; empty when neither exists.
QString FindManual(const QString &currentFolder, const QString &executableFolder);

class TFrmManual : public QWidget {
    Q_OBJECT
public:
    explicit TFrmManual(QWidget *parent = nullptr);

    // Shows the archive's page; false (and nothing shown) when the file cannot be read.
    bool LoadFile(const QString &path);
    QTextBrowser *Browser() const { return FBrowser; }

private:
    QTextBrowser *FBrowser;
};
