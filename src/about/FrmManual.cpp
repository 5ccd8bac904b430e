#include "about/FrmManual.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct TMimePart {
    QHash<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;
};

// Splits a block into its header fields and its body; folded header lines are joined.
TMimePart SplitPart(const QByteArray &block)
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
    QByteArray name;
    for (QByteArray line : block.left(end).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if ((line.startsWith(' ') || line.startsWith('\t')) && !name.isEmpty()) {
            part.Headers[name] += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        name = line.left(colon).trimmed().toLower();
        part.Headers[name] = line.mid(colon + 1).trimmed();
    }
    part.Body = block.mid(bodyStart);
    return part;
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
    return part.Headers.value("content-type").split(';').first().trimmed().toLower();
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

QByteArray DecodeQuotedPrintable(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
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
    return out;
}

QByteArray DecodeBody(const TMimePart &part)
{
    const QByteArray encoding = part.Headers.value("content-transfer-encoding").trimmed().toLower();
    if (encoding == "base64")
        return QByteArray::fromBase64(part.Body);
    if (encoding == "quoted-printable")
        return DecodeQuotedPrintable(part.Body);
    return part.Body;
}

QString DecodeText(const TMimePart &part, const QByteArray &bytes)
{
    QByteArray charset = Parameter(part.Headers.value("content-type"), "charset");
    if (charset.isEmpty())
        charset = "UTF-8";
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

// The page's browser: every address the archive names is answered from the archive, so the
// pictures show although they are not files of their own.
class TArchiveBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    TWebArchive Archive;

    QVariant loadResource(int type, const QUrl &name) override
    {
        for (const QString &key : {name.toString(), QUrl(Archive.PageLocation).resolved(name).toString()}) {
            const auto found = Archive.Parts.constFind(key);
            if (found == Archive.Parts.constEnd())
                continue;
            if (type == QTextDocument::ImageResource)
                return QImage::fromData(found.value());
            return found.value();
        }
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

bool ReadWebArchive(const QByteArray &archive, TWebArchive &result)
{
    result = TWebArchive();
    const TMimePart top = SplitPart(archive);
    const QByteArray type = MediaType(top);
    QList<TMimePart> parts;
    if (type.startsWith("multipart/")) {
        const QByteArray boundary = Parameter(top.Headers.value("content-type"), "boundary");
        if (boundary.isEmpty())
            return false;
        const QByteArray delimiter = "--" + boundary;
        const QList<QByteArray> blocks = ("\n" + top.Body).split('\n');
        // Line by line, so that a boundary is only recognised at the start of a line.
        QByteArray current;
        bool inside = false;
        for (const QByteArray &rawLine : blocks) {
            const QByteArray line = rawLine.endsWith('\r') ? rawLine.left(rawLine.size() - 1) : rawLine;
            if (line.startsWith(delimiter)) {
                if (inside) {
                    // The line break before a boundary belongs to the boundary.
                    if (current.endsWith("\r\n"))
                        current.chop(2);
                    else if (current.endsWith('\n'))
                        current.chop(1);
                    parts << SplitPart(current);
                }
                current.clear();
                inside = !line.mid(delimiter.size()).startsWith("--");
                if (!inside)
                    break;
                continue;
            }
            if (inside)
                current += rawLine + '\n';
        }
    } else {
        parts << top;
    }

    bool pageFound = false;
    for (const TMimePart &part : parts) {
        const QByteArray bytes = DecodeBody(part);
        const QString location = QString::fromUtf8(part.Headers.value("content-location"));
        if (!pageFound && MediaType(part) == "text/html") {
            result.Html = DecodeText(part, bytes);
            result.PageLocation = location;
            pageFound = true;
            continue;
        }
        QByteArray id = part.Headers.value("content-id").trimmed();
        if (id.startsWith('<') && id.endsWith('>'))
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            result.Parts.insert(QStringLiteral("cid:") + QString::fromUtf8(id), bytes);
        if (!location.isEmpty())
            result.Parts.insert(QUrl(location).toString(), bytes);
    }
    return pageFound;
}

QString FindManual(const QString &currentFolder, const QString &executableFolder)
{
    const QString name = QStringLiteral("manual2.mht");
    const QString here = QDir(currentFolder).absoluteFilePath(name);
    if (QFileInfo(here).isFile())
        return here;
    const QString share = InstalledShareFolder(executableFolder);
    if (!share.isEmpty() && QFileInfo(share + name).isFile())
        return share + name;
    return QString();
}

TFrmManual::TFrmManual(QWidget *parent) : QWidget(parent, Qt::Window), FBrowser(new TArchiveBrowser(this))
{
    setObjectName(QStringLiteral("FrmManual"));
    setWindowTitle(QStringLiteral("マニュアル"));
    setAttribute(Qt::WA_DeleteOnClose);
    FBrowser->setObjectName(QStringLiteral("BrsManual"));
    // Links to places on the page scroll there; links out of it go to the desktop's browser.
    FBrowser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(820, 640);
}

bool TFrmManual::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TWebArchive archive;
    if (!ReadWebArchive(file.readAll(), archive))
        return false;
    auto *browser = static_cast<TArchiveBrowser *>(FBrowser);
    browser->Archive = archive;
    browser->document()->setBaseUrl(QUrl(archive.PageLocation));
    browser->setHtml(archive.Html);
    return true;
}
