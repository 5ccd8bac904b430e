#pragma once

// The manual's web archive (MHTML) decoded: its HTML page and the parts the page names. Kept
// apart from the viewer, so that the decoder is tested and fuzzed on bytes alone.

#include <QByteArray>
#include <QHash>
#include <QString>

// What the decoder accepts. The shipped manual is about 70 KB; a manual with dozens of screen
// pictures stays well below these, and decoding one costs a small multiple of its size.
// A part (page or picture) that would decode to more than this is dropped without decoding it.
inline constexpr qsizetype ManualPartLimit = 4 * 1024 * 1024;
// Parts past this many are ignored: each costs memory beyond its bytes.
inline constexpr int ManualPartCountLimit = 1000;

// One web archive, decoded: the page as text, every other part by the addresses that name it
// ("cid:<id>" for a Content-ID, the Content-Location as written).
struct TWebArchive {
    QString Html;
    QString PageLocation; // the page's Content-Location: relative addresses resolve against it
    QHash<QString, QByteArray> Parts;
};

// Reads a MIME multipart archive (quoted-printable and base64 parts). A single-part HTML
// document is read as well. Parts over the limits above are left out as if absent. Returns false
// when no HTML page is found.
bool ReadWebArchive(const QByteArray &archive, TWebArchive &result);
