#include "platform/core/WebArchive.h"

#include <QList>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

struct TMimePart {
    // The header fields the viewer uses, as written; the others are skipped, so that a part's
    // headers cost no more than their own bytes.
    QByteArray ContentType;
    QByteArray Encoding;
    QByteArray Location;
    QByteArray Id;
    QByteArrayView Body;
};

// Calls visit(line, next) for every line of text, without its line break (LF or CR LF); next is
// where the following line starts. Stops when visit returns false.
template <typename F> void ForEachLine(QByteArrayView text, F visit)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() + 1 : end + 1;
        QByteArrayView line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!visit(line, next))
            return;
        start = next;
    }
}

QByteArray *FieldOf(TMimePart &part, QByteArrayView name)
{
    if (name.compare("content-type", Qt::CaseInsensitive) == 0)
        return &part.ContentType;
    if (name.compare("content-transfer-encoding", Qt::CaseInsensitive) == 0)
        return &part.Encoding;
    if (name.compare("content-location", Qt::CaseInsensitive) == 0)
        return &part.Location;
    if (name.compare("content-id", Qt::CaseInsensitive) == 0)
        return &part.Id;
    return nullptr;
}

// Splits a block into its header fields and its body; folded header lines are joined.
TMimePart SplitPart(QByteArrayView block)
{
    TMimePart part;
    qsizetype end = block.indexOf("\r\n\r\n");
    qsizetype bodyStart = end + 4;
    const qsizetype lfEnd = block.indexOf("\n\n");
    if (end < 0 || (lfEnd >= 0 && lfEnd < end)) {
        end = lfEnd;
        bodyStart = end + 2;
    }
    if (end < 0)
        end = bodyStart = block.size();
    QByteArray *field = nullptr; // the field a folded line continues
    bool inField = false;
    ForEachLine(block.first(end), [&part, &field, &inField](QByteArrayView line, qsizetype) {
        if ((line.startsWith(' ') || line.startsWith('\t')) && inField) {
            if (field)
                *field += ' ' + line.trimmed().toByteArray();
            return true;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return true;
        inField = true;
        field = FieldOf(part, line.first(colon).trimmed());
        if (field)
            *field = line.sliced(colon + 1).trimmed().toByteArray();
        return true;
    });
    part.Body = block.sliced(bodyStart);
    return part;
}

// The blocks between the boundaries of a multipart body. A boundary counts only at the start of
// a line, and the line break before it belongs to it. A block no boundary ends is incomplete and
// left out, as is every block past ManualPartCountLimit.
QList<QByteArrayView> SplitMultipart(QByteArrayView body, QByteArrayView delimiter)
{
    QList<QByteArrayView> blocks;
    qsizetype blockStart = -1;
    qsizetype lineStart = 0;
    ForEachLine(body, [&](QByteArrayView line, qsizetype next) {
        const qsizetype here = lineStart;
        lineStart = next;
        if (!line.startsWith(delimiter))
            return true;
        if (blockStart >= 0) {
            QByteArrayView block = body.sliced(blockStart, here - blockStart);
            if (block.endsWith("\r\n"))
                block.chop(2);
            else if (block.endsWith('\n'))
                block.chop(1);
            blocks << block;
            if (blocks.size() >= ManualPartCountLimit)
                return false;
        }
        blockStart = std::min(next, body.size());
        return !line.sliced(delimiter.size()).startsWith("--");
    });
    return blocks;
}

// The value of one parameter of a header field: `boundary` of Content-Type, for instance.
QByteArray Parameter(const QByteArray &field, const QByteArray &name)
{
    for (const QByteArray &piece : field.split(';')) {
        const QByteArray item = piece.trimmed();
        const qsizetype equals = item.indexOf('=');
        if (equals <= 0 || item.left(equals).trimmed().toLower() != name)
            continue;
        QByteArray value = item.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

QByteArray MediaType(const TMimePart &part)
{
    return part.ContentType.split(';').first().trimmed().toLower();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decoding stops as soon as the result would pass ManualPartLimit.
std::optional<QByteArray> DecodeQuotedPrintable(QByteArrayView text)
{
    QByteArray out;
    out.reserve(std::min(text.size(), ManualPartLimit + 1));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (out.size() > ManualPartLimit)
            return std::nullopt;
        const char c = text[i];
        if (c != '=') {
            out += c;
            continue;
        }
        // A soft line break joins two lines of one long line.
        if (i + 1 < text.size() && text[i + 1] == '\n') {
            i += 1;
            continue;
        }
        if (i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;
            continue;
        }
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            out += c; // not an escape: kept as written
            continue;
        }
        out += char(high * 16 + low);
        i += 2;
    }
    if (out.size() > ManualPartLimit)
        return std::nullopt;
    return out;
}

// Base64 gives three bytes for every four letters of its alphabet and skips everything else, so
// the letters alone tell the decoded size before anything is decoded.
qsizetype Base64DecodedSize(QByteArrayView text)
{
    const qsizetype letters = std::count_if(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    });
    return letters / 4 * 3 + letters % 4 * 3 / 4;
}

// The part's bytes, or nothing when they would pass ManualPartLimit.
std::optional<QByteArray> DecodeBody(const TMimePart &part)
{
    const QByteArray encoding = part.Encoding.trimmed().toLower();
    if (encoding == "base64") {
        if (Base64DecodedSize(part.Body) > ManualPartLimit)
            return std::nullopt;
        return QByteArray::fromBase64(part.Body.toByteArray());
    }
    if (encoding == "quoted-printable")
        return DecodeQuotedPrintable(part.Body);
    if (part.Body.size() > ManualPartLimit)
        return std::nullopt;
    return part.Body.toByteArray();
}

QString DecodeText(const TMimePart &part, const QByteArray &bytes)
{
    QByteArray charset = Parameter(part.ContentType, "charset");
    if (charset.isEmpty())
        charset = "UTF-8";
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

} // namespace

bool ReadWebArchive(const QByteArray &archive, TWebArchive &result)
{
    result = TWebArchive();
    const TMimePart top = SplitPart(archive);
    const QByteArray type = MediaType(top);
    QList<TMimePart> parts;
    if (type.startsWith("multipart/")) {
        const QByteArray boundary = Parameter(top.ContentType, "boundary");
        if (boundary.isEmpty())
            return false;
        for (QByteArrayView block : SplitMultipart(top.Body, "--" + boundary))
            parts << SplitPart(block);
    } else {
        parts << top;
    }

    bool pageFound = false;
    for (const TMimePart &part : parts) {
        // A part over the limit is as good as absent.
        const std::optional<QByteArray> bytes = DecodeBody(part);
        if (!bytes)
            continue;
        const QString location = QString::fromUtf8(part.Location);
        if (!pageFound && MediaType(part) == "text/html") {
            result.Html = DecodeText(part, *bytes);
            result.PageLocation = location;
            pageFound = true;
            continue;
        }
        QByteArray id = part.Id.trimmed();
        if (id.startsWith('<') && id.endsWith('>'))
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            result.Parts.insert(QStringLiteral("cid:") + QString::fromUtf8(id), *bytes);
        if (!location.isEmpty())
            result.Parts.insert(QUrl(location).toString(), *bytes);
    }
    return pageFound;
}
