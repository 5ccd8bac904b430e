// Fuzz target of the manual's web archive decoder (ReadWebArchive): the archive is a file anyone
// can drop into the program's folder, so any bytes must decode within the limits, and what a
// well-formed archive carries must come back byte for byte.
//
// Input: the first byte says how the rest is used.
//   'S'  <flags> <payload>: an archive is built around the payload: the page in quoted-printable
//        under one of several charsets, a picture part in base64 named by "cid:" and a part in
//        quoted-printable named by its Content-Location; every part must read back as written.
//   'B'  <flags> <payload>: a page followed by a part just over ManualPartLimit (the payload
//        repeated) in base64, quoted-printable or as written: it is left out, the page is still
//        read. Once per run (LLVMFuzzerInitialize) the same with a 50 MB part, in each encoding
//        and line break: too slow to repeat for every input.
//   else the bytes are the archive as it stands; the manual and hand-made archives are seeds.
// Every input: no part over ManualPartLimit, no more parts than ManualPartCountLimit allows, no
// page without a true result, and the same answer twice.
//
// A broken invariant prints what broke and aborts, which the fuzzer and the seed driver report.

#include "platform/core/WebArchive.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "fuzz_mhtml: %s\n", what);
    std::abort();
}

const QByteArray Boundary = QByteArrayLiteral("----=_kvizo_fuzz");

// The charsets a page may declare: the usual ones, one Qt does not know (read as UTF-8) and none.
const QList<QByteArray> Charsets = {"utf-8", "UTF-8", "Shift_JIS", "iso-8859-1", "utf-16le", "x-no-such-charset", ""};

// Quoted-printable with every byte but letters, digits and spaces escaped, so that no line of it
// can look like a boundary; soft line breaks keep lines short. The line break is CR LF or LF.
QByteArray QuotedPrintable(const QByteArray &bytes, const char *lineBreak)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray out;
    int column = 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (column >= 72) {
            out += '=';
            out += lineBreak;
            column = 0;
        }
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ') {
            out += c;
            ++column;
        } else {
            out += '=';
            out += Hex[u >> 4];
            out += Hex[u & 15];
            column += 3;
        }
    }
    return out;
}

QByteArray Base64Lines(const QByteArray &bytes, const char *lineBreak)
{
    const QByteArray text = bytes.toBase64();
    QByteArray out;
    for (qsizetype at = 0; at < text.size(); at += 76)
        out += text.mid(at, 76) + lineBreak;
    return out;
}

QByteArray PartHeader(const QByteArray &type, const QByteArray &encoding, const QByteArray &extra, const char *lineBreak)
{
    QByteArray header = "--" + Boundary + lineBreak + "Content-Type: " + type + lineBreak;
    if (!encoding.isEmpty())
        header += "Content-Transfer-Encoding: " + encoding + lineBreak;
    if (!extra.isEmpty())
        header += extra + lineBreak;
    return header + lineBreak;
}

QByteArray ArchiveHeader(const char *lineBreak)
{
    return QByteArray("MIME-Version: 1.0") + lineBreak + "Content-Type: multipart/related; boundary=\"" + Boundary +
           "\"; type=\"text/html\"" + lineBreak + lineBreak;
}

QString ExpectedPage(const QByteArray &charset, const QByteArray &bytes)
{
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
}

// What holds for any input.
void CheckAny(const QByteArray &archive, TWebArchive &result)
{
    const bool found = ReadWebArchive(archive, result);
    if (!found && !result.Html.isEmpty())
        Fail("a page without a true result");
    // Each part is named at most twice: by its Content-ID and by its Content-Location.
    if (result.Parts.size() > 2 * ManualPartCountLimit)
        Fail("more parts than the limit");
    for (auto it = result.Parts.cbegin(); it != result.Parts.cend(); ++it)
        if (it.value().size() > ManualPartLimit)
            Fail("a part over the limit");
    if (result.Html.size() > ManualPartLimit)
        Fail("a page over the limit");
    TWebArchive again;
    if (ReadWebArchive(archive, again) != found || again.Html != result.Html || again.PageLocation != result.PageLocation ||
        again.Parts != result.Parts)
        Fail("a second reading differs");
}

// The payload as page, picture and located part of one well-formed archive.
void CheckBuilt(std::uint8_t flags, const QByteArray &payload)
{
    const char *lineBreak = flags & 0x80 ? "\n" : "\r\n";
    const QByteArray charset = Charsets[flags % Charsets.size()];
    const QByteArray pageType = charset.isEmpty() ? QByteArray("text/html") : "text/html; charset=\"" + charset + '"';
    QByteArray archive = ArchiveHeader(lineBreak);
    archive += PartHeader(pageType, "quoted-printable", "Content-Location: http://manual.invalid/page.html", lineBreak) +
               QuotedPrintable(payload, lineBreak) + lineBreak;
    archive += PartHeader("image/png", "base64", "Content-ID: <pic@kvizo>", lineBreak) + Base64Lines(payload, lineBreak);
    archive +=
        PartHeader("text/css", flags & 0x40 ? "Quoted-Printable" : "quoted-printable", "Content-Location: style.css", lineBreak) +
        QuotedPrintable(payload, lineBreak) + lineBreak;
    archive += "--" + Boundary + "--" + lineBreak;

    TWebArchive result;
    CheckAny(archive, result);
    if (result.Html != ExpectedPage(charset, payload))
        Fail("the page does not read back as its charset decodes it");
    if (result.PageLocation != QStringLiteral("http://manual.invalid/page.html"))
        Fail("the page's location is lost");
    if (result.Parts.value(QStringLiteral("cid:pic@kvizo")) != payload)
        Fail("the base64 part does not read back");
    if (result.Parts.value(QUrl(QStringLiteral("style.css")).toString()) != payload)
        Fail("the quoted-printable part does not read back");
    if (result.Parts.size() != 2)
        Fail("parts that the archive does not hold");
}

// A page and one part that decodes to at least size bytes: the part goes, the page stays.
void CheckHuge(std::uint8_t flags, QByteArray payload, qsizetype size)
{
    if (payload.isEmpty())
        payload = "x";
    const char *lineBreak = flags & 0x80 ? "\n" : "\r\n";
    // Lines of a usual length: the decoder's work is by line, and 50 MB of one-character lines
    // would measure the sanitizers rather than the decoder.
    QByteArray line = payload;
    while (line.size() < 57)
        line += payload;
    QByteArray encoding;
    QByteArray unit;
    switch (flags % 3) {
    case 0:
        encoding = "base64";
        unit = Base64Lines(line, lineBreak);
        break;
    case 1:
        encoding = "quoted-printable";
        unit = QuotedPrintable(line, lineBreak) + "=" + lineBreak;
        break;
    default:
        unit = QuotedPrintable(line, lineBreak) + lineBreak; // as written, in bytes that cannot end the part
        break;
    }
    // Each unit decodes to the line (as written: to itself); enough of them to pass size.
    const qsizetype unitDecoded = encoding.isEmpty() ? unit.size() : line.size();
    QByteArray body;
    body.reserve((size / unitDecoded + 1) * unit.size());
    for (qsizetype decoded = 0; decoded <= size; decoded += unitDecoded)
        body += unit;

    QByteArray archive = ArchiveHeader(lineBreak);
    archive +=
        PartHeader("text/html; charset=\"utf-8\"", "quoted-printable", QByteArray(), lineBreak) + "<p>page</p>" + lineBreak;
    archive += PartHeader("image/png", encoding, "Content-ID: <huge@kvizo>", lineBreak);
    archive += body;
    archive += lineBreak + QByteArray("--") + Boundary + "--" + lineBreak;
    body = QByteArray();

    TWebArchive result;
    if (!ReadWebArchive(archive, result))
        Fail("a huge part hides the page");
    if (result.Html != QStringLiteral("<p>page</p>"))
        Fail("a huge part changes the page");
    if (result.Parts.contains(QStringLiteral("cid:huge@kvizo")))
        Fail("a part over the limit is kept");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (const std::uint8_t flags : {0x00, 0x01, 0x02, 0x80, 0x81, 0x82})
        CheckHuge(flags, QByteArrayLiteral("<p>manual</p>"), 50 * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size >= 2 && data[0] == 'S') {
        CheckBuilt(data[1], input.mid(2));
    } else if (size >= 2 && data[0] == 'B') {
        CheckHuge(data[1], input.mid(2), ManualPartLimit + 1);
    } else {
        TWebArchive result;
        CheckAny(input, result);
    }
    return 0;
}
