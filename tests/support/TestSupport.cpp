#include "TestSupport.h"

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

QList<TWord> PdfWords(const QString &pdf, QSizeF *pageSize)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    QList<TWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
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
