#include "platform/core/IniFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/FileContent.h"
#include "platform/core/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A stretch of the content, as offsets; never a QByteArray, so that nothing refers into
// memory that may be a mapping of the file.
struct TSpan {
    qsizetype Begin = 0;
    qsizetype End = 0;
};

TSpan Trimmed(const char *data, TSpan span)
{
    while (span.Begin < span.End && IsBlank(data[span.Begin]))
        ++span.Begin;
    while (span.End > span.Begin && IsBlank(data[span.End - 1]))
        --span.End;
    return span;
}

bool SameName(const char *data, TSpan span, const QByteArray &name)
{
    if (span.End - span.Begin != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (AsciiLower(data[span.Begin + i]) != AsciiLower(name[i]))
            return false;
    }
    return true;
}

// One line: its text runs from Begin to End, its line ending (CR LF, LF or a lone CR; none on
// an unterminated last line) from End to Next.
struct TLine {
    qsizetype Begin = 0;
    qsizetype End = 0;
    qsizetype Next = 0;
    bool HasEnding() const { return Next > End; }
};

TLine LineAt(const char *data, qsizetype size, qsizetype begin)
{
    TLine line;
    line.Begin = begin;
    qsizetype pos = begin;
    while (pos < size && data[pos] != '\r' && data[pos] != '\n')
        ++pos;
    line.End = pos;
    if (pos < size && data[pos] == '\r') {
        ++pos;
        if (pos < size && data[pos] == '\n')
            ++pos;
    } else if (pos < size) {
        ++pos;
    }
    line.Next = pos;
    return line;
}

enum class TLineKind { Other, Section, Key };

struct TParsedLine {
    TLineKind Kind = TLineKind::Other;
    TSpan Name;  // section or key name, blanks removed
    TSpan Value; // key value, blanks removed
};

TParsedLine ParseLine(const char *data, const TLine &line)
{
    TParsedLine parsed;
    const TSpan text = Trimmed(data, {line.Begin, line.End});
    if (text.Begin == text.End)
        return parsed;
    if (data[text.Begin] == '[') {
        qsizetype close = text.Begin + 1;
        while (close < text.End && data[close] != ']')
            ++close;
        parsed.Kind = TLineKind::Section;
        parsed.Name = Trimmed(data, {text.Begin + 1, close});
        return parsed;
    }
    if (data[text.Begin] == ';')
        return parsed;
    qsizetype equals = text.Begin;
    while (equals < text.End && data[equals] != '=')
        ++equals;
    if (equals == text.End)
        return parsed;
    parsed.Kind = TLineKind::Key;
    parsed.Name = Trimmed(data, {text.Begin, equals});
    parsed.Value = Trimmed(data, {equals + 1, text.End});
    return parsed;
}

// Where a key stands in the content, or where it would go.
struct TKeyPlace {
    bool SectionFound = false;
    bool KeyFound = false;
    TLine KeyLine;     // the key's line, when found
    TParsedLine Key;   // its name and value, when found
    TLine InsertAfter; // the section's last key line, or its header when it has none
};

// The header line of the first section of that name.
std::optional<TLine> SectionHeader(const QByteArray &content, const QByteArray &section)
{
    const char *data = content.constData();
    const qsizetype size = content.size();
    for (qsizetype pos = 0; pos < size;) {
        const TLine line = LineAt(data, size, pos);
        pos = line.Next;
        const TParsedLine parsed = ParseLine(data, line);
        if (parsed.Kind == TLineKind::Section && SameName(data, parsed.Name, section))
            return line;
    }
    return std::nullopt;
}

// Calls visit(line, parsed) for each key line of the first section of that name, until it
// returns false.
template <typename Visit> void ForEachKeyLine(const QByteArray &content, const QByteArray &section, Visit visit)
{
    const std::optional<TLine> header = SectionHeader(content, section);
    if (!header)
        return;
    const char *data = content.constData();
    const qsizetype size = content.size();
    for (qsizetype pos = header->Next; pos < size;) {
        const TLine line = LineAt(data, size, pos);
        pos = line.Next;
        const TParsedLine parsed = ParseLine(data, line);
        if (parsed.Kind == TLineKind::Section)
            return;
        if (parsed.Kind == TLineKind::Key && !visit(line, parsed))
            return;
    }
}

// A value in one pair of double quotes reads without them, as the system's profile functions
// read it (blanks are already gone). A lone quote at one end stays: those functions strip only a
// matching pair.
QByteArrayView Unquoted(const char *data, TSpan span)
{
    if (span.End - span.Begin >= 2 && data[span.Begin] == '"' && data[span.End - 1] == '"') {
        ++span.Begin;
        --span.End;
    }
    return QByteArrayView(data + span.Begin, span.End - span.Begin);
}

// Only the first section of that name counts; the scan ends with it.
TKeyPlace FindKey(const QByteArray &content, const QByteArray &section, const QByteArray &key)
{
    TKeyPlace place;
    const std::optional<TLine> header = SectionHeader(content, section);
    if (!header)
        return place;
    place.SectionFound = true;
    place.InsertAfter = *header;
    const char *data = content.constData();
    ForEachKeyLine(content, section, [&](const TLine &line, const TParsedLine &parsed) {
        place.InsertAfter = line;
        if (!SameName(data, parsed.Name, key))
            return true;
        place.KeyFound = true;
        place.KeyLine = line;
        place.Key = parsed;
        return false;
    });
    return place;
}

void Append(QByteArray &out, const QByteArray &content, qsizetype begin, qsizetype end)
{
    out.append(content.constData() + begin, end - begin);
}

// The batches alive, innermost first through FOuter.
TIniWriteBatch *InnermostBatch = nullptr;

} // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QByteArray value;
    if (const TIniWriteBatch *batch = TIniWriteBatch::For(FFileName); batch && batch->FPending) {
        if (!Lookup(batch->FContent, section.toLatin1(), key.toLatin1(), value))
            return defaultValue;
        return QString::fromLatin1(value);
    }
    TFileContent file(FFileName);
    if (!file.Load())
        return defaultValue;
    if (!Lookup(file.Content(), section.toLatin1(), key.toLatin1(), value))
        return defaultValue;
    return QString::fromLatin1(value);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Refused here, not only where the file is replaced: a batch keeps the write in memory.
    if (IsReadOnlyFile(FFileName))
        throw EInOutError(WriteErrorText(FFileName));
    // From the read to the replacement no other copy of the program writes into the folder.
    const TFolderLock lock(FFileName);
    const bool exists = QFileInfo::exists(FFileName);
    TIniWriteBatch *batch = TIniWriteBatch::For(FFileName);
    QByteArray updated;
    if (batch && batch->FPending) {
        updated = ApplyWrite(batch->FContent, section.toLatin1(), key.toLatin1(), value.toLatin1());
    } else if (exists) {
        TFileContent file(FFileName);
        if (!file.Load())
            throw EInOutError(WriteErrorText(FFileName));
        updated = ApplyWrite(file.Content(), section.toLatin1(), key.toLatin1(), value.toLatin1());
    } else {
        updated = ApplyWrite(QByteArray(), section.toLatin1(), key.toLatin1(), value.toLatin1());
    }

    if (batch) {
        batch->FContent = updated;
        batch->FPending = true;
        return;
    }
    // Not QSaveFile: buffered, it reports success on a full disk and renames an empty file
    // over the answers.
    ReplaceFileContents(FFileName, updated);
}

QByteArray TIniFile::ApplyWrite(const QByteArray &content, const QByteArray &section, const QByteArray &key,
                                const QByteArray &value, const QByteArray &lineEnd)
{
    const TKeyPlace place = FindKey(content, section, key);
    QByteArray out;
    out.reserve(content.size() + section.size() + key.size() + value.size() + 8);

    if (place.KeyFound) {
        // Only the text of the key's own line changes; the key keeps its spelling.
        Append(out, content, 0, place.KeyLine.Begin);
        Append(out, content, place.Key.Name.Begin, place.Key.Name.End);
        out.append('=').append(value);
        Append(out, content, place.KeyLine.End, content.size());
        return out;
    }

    if (place.SectionFound) {
        const TLine &after = place.InsertAfter;
        Append(out, content, 0, after.Next);
        if (!after.HasEnding())
            out.append(lineEnd);
        out.append(key).append('=').append(value).append(lineEnd);
        Append(out, content, after.Next, content.size());
        return out;
    }

    // Any line ending counts as one here, as it does when the file is read.
    Append(out, content, 0, content.size());
    if (!content.isEmpty() && !content.endsWith('\n') && !content.endsWith('\r'))
        out.append(lineEnd);
    out.append('[').append(section).append(']').append(lineEnd);
    out.append(key).append('=').append(value).append(lineEnd);
    return out;
}

bool TIniFile::Lookup(const QByteArray &content, const QByteArray &section, const QByteArray &key, QByteArray &value)
{
    const TKeyPlace place = FindKey(content, section, key);
    if (!place.KeyFound)
        return false;
    // A real copy: content may be a mapping of the file that goes away after the call.
    value = Unquoted(content.constData(), place.Key.Value).toByteArray();
    return true;
}

void TIniFile::ForEachValue(const QByteArray &content, const QByteArray &section,
                            const std::function<void(QByteArrayView key, QByteArrayView value)> &visit)
{
    const char *data = content.constData();
    ForEachKeyLine(content, section, [&](const TLine &, const TParsedLine &parsed) {
        visit(QByteArrayView(data + parsed.Name.Begin, parsed.Name.End - parsed.Name.Begin), Unquoted(data, parsed.Value));
        return true;
    });
}

QList<QByteArray> TIniFile::RawValues(const QByteArray &content, const QByteArray &section, const QByteArray &key)
{
    QList<QByteArray> values;
    const char *data = content.constData();
    ForEachKeyLine(content, section, [&](const TLine &line, const TParsedLine &parsed) {
        if (SameName(data, parsed.Name, key)) {
            qsizetype equals = line.Begin;
            while (data[equals] != '=')
                ++equals;
            values.append(QByteArray(data + equals + 1, line.End - equals - 1));
        }
        return true;
    });
    return values;
}

QByteArray TIniFile::InsertFirst(const QByteArray &content, const QByteArray &section, const QByteArray &key,
                                 const QByteArray &value, const QByteArray &lineEnd)
{
    const QByteArray newLine = key + '=' + value + lineEnd;
    const std::optional<TLine> header = SectionHeader(content, section);
    if (!header) {
        // At the end, as ApplyWrite adds a section: at the top, key lines above the file's first
        // header would join the new section.
        QByteArray out = content;
        if (!content.isEmpty() && !content.endsWith('\n') && !content.endsWith('\r'))
            out.append(lineEnd);
        return out + '[' + section + ']' + lineEnd + newLine;
    }
    QByteArray out;
    Append(out, content, 0, header->Next);
    if (!header->HasEnding())
        out.append(lineEnd);
    out.append(newLine);
    Append(out, content, header->Next, content.size());
    return out;
}

QByteArray TIniFile::LineEnd(const QByteArray &content)
{
    const qsizetype end = content.indexOf('\n');
    const qsizetype cr = content.indexOf('\r');
    if (cr >= 0 && (end < 0 || cr < end))
        return cr + 1 < content.size() && content[cr + 1] == '\n' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    return end >= 0 ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

QByteArray TIniFile::RemoveKey(const QByteArray &content, const QByteArray &section, const QByteArray &key)
{
    QByteArray out;
    qsizetype kept = 0;
    const char *data = content.constData();
    ForEachKeyLine(content, section, [&](const TLine &line, const TParsedLine &parsed) {
        if (SameName(data, parsed.Name, key)) {
            Append(out, content, kept, line.Begin);
            kept = line.Next;
        }
        return true;
    });
    Append(out, content, kept, content.size());
    return out;
}

TIniWriteBatch::TIniWriteBatch(QString fileName) : FFileName(std::move(fileName)), FLock(FFileName), FOuter(InnermostBatch)
{
    InnermostBatch = this;
}

TIniWriteBatch::~TIniWriteBatch()
{
    for (TIniWriteBatch **link = &InnermostBatch; *link; link = &(*link)->FOuter) {
        if (*link == this) {
            *link = FOuter;
            break;
        }
    }
}

TIniWriteBatch *TIniWriteBatch::For(const QString &fileName)
{
    for (TIniWriteBatch *batch = InnermostBatch; batch; batch = batch->FOuter) {
        if (batch->FFileName == fileName)
            return batch;
    }
    return nullptr;
}

void TIniWriteBatch::Commit()
{
    if (!FPending)
        return;
    // Refused, as each write was, when the file was made read-only since.
    ReplaceFileContents(FFileName, FContent);
    FPending = false;
    FContent.clear();
}
