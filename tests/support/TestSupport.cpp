/*
 * Answers the program's dialogs without a user and reads back the text it produced. The two guards
 * install a handler in their constructor and remove it in their destructor, before the object the
 * handler points to is gone. PdfWords runs pdftotext and parses its output; PaintedTexts renders a
 * widget into a device whose engine collects strings instead of pixels.
 */
#include "TestSupport.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QXmlStreamReader>

TMessageRecorder::TMessageRecorder(int defaultYesNoAnswer) : TReportRecorder(defaultYesNoAnswer)
{
    SetMessageDlgHandler([this](const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) {
        return Record(text, type, buttons, caption);
    });
}

TMessageRecorder::~TMessageRecorder()
{
    SetMessageDlgHandler(nullptr);
}

TPdfFileAnswer::TPdfFileAnswer() : FPath(FFolder.filePath(QStringLiteral("result.pdf")))
{
    SetSaveDialogHandler([this](TSaveDialog &dialog) {
        dialog.FileName = FPath;
        return true;
    });
}

TPdfFileAnswer::~TPdfFileAnswer()
{
    SetSaveDialogHandler(nullptr);
}

QList<TWord> PdfWords(const QString &pdf, QSizeF *pageSize)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A pdftotext that does not start or takes over a minute gives no words and leaves pageSize as
    // it was.
    if (!process.waitForFinished(60000))
        return {};
    QList<TWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // Each page element overwrites the size, so the last page's remains; the words of all
        // pages share one list.
        if (xml.name() == QLatin1String("page") && pageSize)
            *pageSize = QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
        if (xml.name() == QLatin1String("word")) {
            TWord word;
            word.XMin = a.value(QLatin1String("xMin")).toDouble();
            word.XMax = a.value(QLatin1String("xMax")).toDouble();
            word.YMin = a.value(QLatin1String("yMin")).toDouble();
            word.YMax = a.value(QLatin1String("yMax")).toDouble();
            word.Text = xml.readElementText();
            words << word;
        }
    }
    return words;
}

namespace {
// A paint engine that keeps the texts drawn through it and draws nothing.
class TTextRecorder : public QPaintEngine {
public:
    // Claiming every feature makes QPainter hand over text as text items instead of emulating what
    // an engine lacks.
    TTextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice * /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState & /*state*/) override {}
    void drawPixmap(const QRectF & /*r*/, const QPixmap & /*pixmap*/, const QRectF & /*source*/) override {}
    void drawPolygon(const QPointF * /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    void drawPath(const QPainterPath & /*path*/) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        // A line is drawn in runs (of one script, one font, around an underlined mnemonic): runs
        // that go on along the same baseline are joined into the line.
        const QPointF start = painter()->transform().map(at);
        // At keeps the first run's start: "He" at (10, 20) and then "lp" at (24, 20) become "Help"
        // at (10, 20). A run on another baseline, or further left, opens a new entry. Separate
        // labels drawn one after the other along one baseline are joined too.
        if (!Texts.isEmpty() && qFuzzyCompare(Texts.last().At.y(), start.y()) && start.x() > Texts.last().At.x())
            Texts.last().Text += item.text();
        else
            Texts.append({item.text(), start});
    }
    Type type() const override { return QPaintEngine::User; }
    QList<TPaintedText> Texts;
};

class TTextDevice : public QPaintDevice {
public:
    explicit TTextDevice(const QWidget &widget) : FWidget(widget) {}
    QPaintEngine *paintEngine() const override { return &FEngine; }
    TTextRecorder &Engine() { return FEngine; }

protected:
    // Size and resolution are the widget's own, so fonts are laid out as in the widget; the pixel
    // ratio is 1, so recorded positions are in widget coordinates.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return FWidget.width();
        case PdmHeight:
            return FWidget.height();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return FWidget.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return FWidget.logicalDpiY();
        case PdmWidthMM:
            return FWidget.widthMM();
        case PdmHeightMM:
            return FWidget.heightMM();
        default:
            return FWidget.depth();
        }
    }

private:
    const QWidget &FWidget;
    // Mutable because paintEngine() is const but has to give out a writable engine.
    mutable TTextRecorder FEngine;
};
} // namespace

QList<TPaintedText> PaintedTexts(QWidget &widget)
{
    TTextDevice device(widget);
    {
        // The painter must end before its device is destroyed, hence the inner scope.
        QPainter painter(&device);
        widget.render(&painter);
    }
    return device.Engine().Texts;
}
