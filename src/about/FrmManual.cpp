#include "about/FrmManual.h"
#include "platform/core/WebArchive.h"

#include "platform/core/Paths.h"
#include "platform/widgets/Dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The formats a picture may be in: pixels and nothing else. SVG is not among them, since its
// pictures name files, devices and addresses that its renderer reads; nor JPEG, whose progressive
// scans make its decoding time unbounded by its size.
bool PixelsOnlyFormat(const QByteArray &format)
{
    return format == "png" || format == "gif" || format == "bmp";
}

// The picture of an archive part, its pixels taken from pixelsLeft; null when it is in no format
// above, larger than ManualPicturePixelLimit or than what is left. The format is decided by the
// bytes alone (never by a declared type or name), and only that format's reader reads them.
QImage DecodePicture(const QByteArray &bytes, qint64 &pixelsLeft)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!PixelsOnlyFormat(format) || !buffer.seek(0))
        return QImage();
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(ManualPicturePixelLimit * 8 / (1024 * 1024)));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QImage();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > ManualPicturePixelLimit || pixels > pixelsLeft)
        return QImage();
    pixelsLeft -= pixels;
    const QImage picture = reader.read();
    return picture.size() == size ? picture : QImage();
}

// What a picture the archive does not hold shows: nothing, in one transparent pixel.
QImage BlankPicture()
{
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// The page's document: every picture and style sheet it asks for is answered from the archive
// alone. Qt falls back on files by itself: the document reads the named file when its loader
// gives no answer, and an <img> whose picture comes back empty is loaded by its name as a path.
// So every name gets an answer, the archive's part or nothing: a blank picture, empty bytes.
// Each part is unpacked once, however many names it is asked by, and within the page's budget.
class TArchiveDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

    const TWebArchive &Archive() const { return FArchive; }
    void SetArchive(TWebArchive archive)
    {
        FArchive = std::move(archive);
        FPictures.clear();
        FPixelsLeft = ManualPagePixelLimit;
    }

    QVariant Answer(int type, const QUrl &name)
    {
        QString key;
        for (const QString &candidate : {name.toString(), QUrl(FArchive.PageLocation).resolved(name).toString()}) {
            if (FArchive.Parts.contains(candidate)) {
                key = candidate;
                break;
            }
        }
        if (type != QTextDocument::ImageResource)
            return key.isEmpty() ? QByteArray() : FArchive.Parts.value(key);
        if (key.isEmpty())
            return QPixmap::fromImage(BlankPicture());
        const QByteArray bytes = FArchive.Parts.value(key);
        // Keyed by the bytes: a part kept under its Content-ID and its location is one picture.
        const auto found = FPictures.constFind(bytes.constData());
        if (found != FPictures.constEnd())
            return found.value();
        // Converted for the screen once: the document draws a picture from a pixmap, and would
        // convert it again each time it is drawn.
        const QImage decoded = DecodePicture(bytes, FPixelsLeft);
        const QPixmap picture = QPixmap::fromImage(decoded.isNull() ? BlankPicture() : decoded);
        FPictures.insert(bytes.constData(), picture);
        return picture;
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override { return Answer(type, name); }

private:
    TWebArchive FArchive;
    QHash<const char *, QPixmap> FPictures;
    qint64 FPixelsLeft = ManualPagePixelLimit;
};

// The page's browser, on a document of its own.
class TArchiveBrowser : public QTextBrowser {
public:
    explicit TArchiveBrowser(QWidget *parent) : QTextBrowser(parent), Document(new TArchiveDocument(this))
    {
        setDocument(Document);
    }
    TArchiveDocument *const Document;

    // Loading a page into the view (setSource) asks here: it gets the archive's answers too.
    QVariant loadResource(int type, const QUrl &name) override { return Document->Answer(type, name); }
};

// The manual file's bytes. Only a regular file is read: a FIFO would wait for a writer and a
// device such as /dev/zero never ends. The name is checked before opening, so that no device is
// even opened, and the opened file again, as the name may point elsewhere by then; the open
// itself never waits. At most ManualFileLimit + 1 bytes are read, so a file that grows while it
// is read is refused as well.
bool ReadManualFile(const QString &path, QByteArray &content)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > ManualFileLimit)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > ManualFileLimit)
        return false;
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const qsizetype wanted = std::min<qsizetype>(sizeof chunk, ManualFileLimit + 1 - bytes.size());
        const ssize_t got = ::read(fd, chunk, size_t(wanted));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
        if (bytes.size() > ManualFileLimit)
            return false;
    }
    content = bytes;
    return true;
}

} // namespace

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
    setWindowTitle(tr("マニュアル"));
    setAttribute(Qt::WA_DeleteOnClose);
    FBrowser->setObjectName(QStringLiteral("BrsManual"));
    // The viewer follows links itself (LinkClicked): the browser widget would load a linked file
    // into the view, or hand any address to the desktop.
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &TFrmManual::LinkClicked);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(820, 640);
}

bool TFrmManual::LoadFile(const QString &path)
{
    QByteArray bytes;
    TWebArchive archive;
    if (!ReadManualFile(path, bytes) || !ReadWebArchive(bytes, archive))
        return false;
    TArchiveDocument *document = static_cast<TArchiveBrowser *>(FBrowser)->Document;
    FPageUrl = QUrl(archive.PageLocation);
    document->SetArchive(std::move(archive));
    document->setBaseUrl(FPageUrl);
    FBrowser->setHtml(document->Archive().Html);
    return true;
}

void TFrmManual::LinkClicked(const QUrl &link)
{
    const QUrl target = FPageUrl.resolved(link);
    // A place on this page: "#name", or the page's own address with a name.
    if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == FPageUrl.adjusted(QUrl::RemoveFragment)) {
        FBrowser->scrollToAnchor(target.fragment(QUrl::FullyDecoded));
        return;
    }
    // A web page goes to the desktop's browser; a local file, mail or any other address is not
    // followed at all.
    if ((target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https")) && !target.host().isEmpty())
        OpenWebPage(target);
}
