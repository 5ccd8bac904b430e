#pragma once

// The manual's own viewer: a modeless window captioned "マニュアル" that shows the HTML page of
// a web archive (MHTML) with the pictures carried inside it.
//
// The Help menu opens it, so the manual reads the same on every desktop whether or not some
// other program there understands web archives. It frees itself when its close box is pressed.
//
// The archive is a file anyone can drop into the current folder, so the viewer shows only what
// the archive holds: no picture, style sheet or page is ever read from a file, a device or the
// network. Its pictures are decoded by the viewer itself, from formats that hold pixels only (PNG,
// GIF, BMP): an SVG picture names other pictures, files and devices that its renderer would read.
// A link to a place on the page scrolls there; a web link (http, https) goes to the
// desktop's browser when the user clicks it; any other link does nothing.

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

// What the viewer accepts. The shipped manual is about 70 KB; a manual with dozens of screen
// pictures stays well below these, and reading one costs a small multiple of its size.
// A file larger than this is refused before anything is read from it.
inline constexpr qint64 ManualFileLimit = 16 * 1024 * 1024;
// A picture of more pixels than this (4096 × 4096, 64 MB unpacked) is not unpacked.
inline constexpr qint64 ManualPicturePixelLimit = 4096 * 4096;
// The pixels unpacked for one page, its pictures together (six times the shipped manual's): the
// pictures past it are left out, so that unpacking them takes a bounded time and memory.
inline constexpr qint64 ManualPagePixelLimit = 4096 * 4096;

// "manual2.mht" in currentFolder, else in the installed share folder of an executable in
// executableFolder; empty when neither exists.
QString FindManual(const QString &currentFolder, const QString &executableFolder);

class TFrmManual : public QWidget {
    Q_OBJECT
public:
    explicit TFrmManual(QWidget *parent = nullptr);

    // Shows the archive's page; false (and nothing shown) when the file cannot be read, is no
    // regular file or is larger than ManualFileLimit.
    bool LoadFile(const QString &path);

private:
    void LinkClicked(const QUrl &link);

    QTextBrowser *FBrowser;
    QUrl FPageUrl; // the page's own address, against which its relative links resolve
};
