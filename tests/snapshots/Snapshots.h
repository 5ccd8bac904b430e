#pragma once

// Renders every window in its main states to PNG files, for a person to look at.

#include <QList>
#include <QSize>
#include <QString>

struct TSnapshot {
    QString FileName; // full path of the PNG
    QSize Size;       // the window's size when it was rendered
};

// Renders at the given screen pixels per inch into folder (created when missing) and lists
// what it wrote. Uses a temporary program folder with sample answer files.
QList<TSnapshot> RenderSnapshots(const QString &folder, int pixelsPerInch);
