// Fuzz target of the INI layer's byte-level edits and lookups (no file I/O): ApplyWrite,
// InsertFirst and RemoveKey, and Lookup, RawValues and ForEachValue before and after each.
//
// Input: "<content>|#|<section>|<key>|<value>" (the last "|#|" splits; missing parts default to
// SETTING / Answer1 / empty). Input without the marker is an answer file as it stands, edited at
// one of the 24 answer keys, so that answer files serve as seeds unchanged.
//
// The lookups are compared with a plain model of the file's syntax kept here, so that a change
// to the shared scan cannot move all of them the same wrong way unseen. The model also says what
// every other key reads, which no edit may change. A broken invariant prints what broke and
// aborts, which the fuzzer and the seed driver report.

#include "platform/core/IniFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

const QByteArray Marker = QByteArrayLiteral("|#|");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

struct TCase {
    QByteArray Content;
    QByteArray Section = QByteArrayLiteral("SETTING");
    QByteArray Key = QByteArrayLiteral("Answer1");
    QByteArray Value;
};

TCase Split(const QByteArray &input)
{
    TCase c;
    const qsizetype marker = input.lastIndexOf(Marker);
    if (marker < 0) {
        static const char *const prefixes[] = {"Answer", "Correct", "Check"};
        const qsizetype item = input.size() % 24;
        c.Content = input;
        c.Key = QByteArray(prefixes[item % 3]) + QByteArray::number(item / 3 + 1);
        c.Value = QByteArray(10 + item, char('0' + item % 5));
        return c;
    }
    c.Content = input.left(marker);
    const QByteArray rest = input.mid(marker + Marker.size());
    const QList<QByteArray> parts = rest.split('|');
    c.Section = parts.value(0, c.Section);
    if (parts.size() > 1)
        c.Key = parts[1];
    if (parts.size() > 2) {
        const qsizetype valueStart = parts[0].size() + 1 + parts[1].size() + 1;
        c.Value = rest.mid(valueStart); // the value may hold '|'
    }
    return c;
}

[[noreturn]] void Fail(const char *what, const TCase &c, const QByteArray &result = {})
{
    std::fprintf(stderr, "INVARIANT BROKEN: %s\n  section=%s\n  key=%s\n  value=%s\n  content=%s\n  result=%s\n", what,
                 c.Section.toPercentEncoding().constData(), c.Key.toPercentEncoding().constData(),
                 c.Value.toPercentEncoding().constData(), c.Content.left(2000).toPercentEncoding().constData(),
                 result.left(2000).toPercentEncoding().constData());
    std::abort();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs: QByteArray::trimmed() would also take line breaks and form feeds.
QByteArray Trimmed(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The read rule: blanks around the value go, then one pair of double quotes around what is left
// (a lone quote at one end stays).
QByteArray AsRead(const QByteArray &raw)
{
    const QByteArray value = Trimmed(raw);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.mid(1, value.size() - 2);
    return value;
}

// Names match without regard to ASCII letter case only; QByteArray's case-insensitive compare
// folds Latin-1 letters too, which the INI layer does not.
char FoldedChar(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

QByteArray Folded(const QByteArray &name)
{
    QByteArray folded = name;
    for (char &c : folded)
        c = FoldedChar(c);
    return folded;
}

bool SameName(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (FoldedChar(a[i]) != FoldedChar(b[i]))
            return false;
    return true;
}

bool HasLineBreak(const QByteArray &text)
{
    return text.contains('\r') || text.contains('\n');
}

// A section or key name that the file's syntax can hold as it is.
bool IsPlainName(const QByteArray &name)
{
    for (const char c : name) {
        if (c == '=' || c == '[' || c == ']' || c == ';' || c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return name.isEmpty() || (!IsBlank(name.front()) && !IsBlank(name.back()));
}

// The model of the file: its lines, and its sections in file order with their key lines.
struct TModelLine {
    QByteArray Text;
    QByteArray Ending; // CR LF, LF, a lone CR, or nothing on an unterminated last line
};

struct TModelKey {
    qsizetype Line = 0;
    QByteArray Name; // blanks removed
    QByteArray Raw;  // everything after the first '='
};

struct TModelSection {
    qsizetype Header = 0;
    QByteArray Name;
    QList<TModelKey> Keys;
};

struct TModel {
    QList<TModelLine> Lines;
    QList<TModelSection> Sections;

    // Only the first section of a name counts.
    const TModelSection *Find(const QByteArray &section) const
    {
        for (const TModelSection &s : Sections)
            if (SameName(s.Name, section))
                return &s;
        return nullptr;
    }

    QList<QByteArray> Raw(const QByteArray &section, const QByteArray &key) const
    {
        QList<QByteArray> values;
        if (const TModelSection *s = Find(section))
            for (const TModelKey &k : s->Keys)
                if (SameName(k.Name, key))
                    values.append(k.Raw);
        return values;
    }

    // Only the first line of a key counts.
    std::optional<QByteArray> Lookup(const QByteArray &section, const QByteArray &key) const
    {
        const QList<QByteArray> values = Raw(section, key);
        if (values.isEmpty())
            return std::nullopt;
        return AsRead(values.front());
    }

    // What a lookup of every key of every section finds, by folded names.
    std::map<std::pair<QByteArray, QByteArray>, QByteArray> Reading() const
    {
        std::map<std::pair<QByteArray, QByteArray>, QByteArray> reading;
        std::set<QByteArray> seen;
        for (const TModelSection &s : Sections) {
            if (!seen.insert(Folded(s.Name)).second)
                continue;
            for (const TModelKey &k : s.Keys)
                reading.emplace(std::pair(Folded(s.Name), Folded(k.Name)), AsRead(k.Raw)); // the first one stays
        }
        return reading;
    }
};

TModel Parse(const QByteArray &content)
{
    TModel model;
    for (qsizetype pos = 0; pos < content.size();) {
        const qsizetype lineBreak = [&] {
            const qsizetype cr = content.indexOf('\r', pos);
            const qsizetype lf = content.indexOf('\n', pos);
            if (cr < 0 || lf < 0)
                return cr < 0 ? lf : cr;
            return qMin(cr, lf);
        }();
        const qsizetype end = lineBreak < 0 ? content.size() : lineBreak;
        const qsizetype endingSize = lineBreak < 0 ? 0 : (content.mid(lineBreak, 2) == LineEnd ? 2 : 1);
        model.Lines.append({content.mid(pos, end - pos), content.mid(end, endingSize)});
        pos = end + endingSize;
    }
    for (qsizetype i = 0; i < model.Lines.size(); ++i) {
        const QByteArray &text = model.Lines[i].Text;
        const QByteArray trimmed = Trimmed(text);
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            model.Sections.append({i, Trimmed(trimmed.mid(1, close < 0 ? -1 : close - 1)), {}});
        } else if (!trimmed.startsWith(';') && trimmed.contains('=') && !model.Sections.isEmpty()) {
            // Key lines before the first header belong to no section.
            const qsizetype equals = text.indexOf('=');
            model.Sections.back().Keys.append({i, Trimmed(text.left(equals)), text.mid(equals + 1)});
        }
    }
    return model;
}

QByteArray Joined(const QList<TModelLine> &lines, qsizetype from, qsizetype to)
{
    QByteArray bytes;
    for (qsizetype i = from; i < to; ++i)
        bytes += lines[i].Text + lines[i].Ending;
    return bytes;
}

// Lookup, RawValues and ForEachValue say what the model says of the content.
void CheckReading(const QByteArray &content, const TModel &model, const QByteArray &section, const QByteArray &key,
                  const TCase &c)
{
    QByteArray value = QByteArrayLiteral("<untouched>");
    const bool found = TIniFile::Lookup(content, section, key, value);
    const std::optional<QByteArray> expected = model.Lookup(section, key);
    if (found != expected.has_value() || (found && value != *expected))
        Fail("a lookup disagrees with the file's lines", c, content);

    if (TIniFile::RawValues(content, section, key) != model.Raw(section, key))
        Fail("the raw values disagree with the file's lines", c, content);

    QList<std::pair<QByteArray, QByteArray>> visited;
    TIniFile::ForEachValue(content, section, [&](QByteArrayView name, QByteArrayView read) {
        visited.append({name.toByteArray(), read.toByteArray()});
    });
    QList<std::pair<QByteArray, QByteArray>> keys;
    if (const TModelSection *s = model.Find(section))
        for (const TModelKey &k : s->Keys)
            keys.append({k.Name, AsRead(k.Raw)});
    if (visited != keys)
        Fail("the section's values disagree with the file's lines", c, content);
}

// Every key but the edited one reads as it did.
void CheckOthersKept(const TModel &before, const TModel &after, const TCase &c, const QByteArray &result, const char *what)
{
    auto readingBefore = before.Reading();
    auto readingAfter = after.Reading();
    const std::pair edited(Folded(c.Section), Folded(c.Key));
    readingBefore.erase(edited);
    readingAfter.erase(edited);
    if (readingBefore != readingAfter)
        Fail(what, c, result);
}

void CheckWrite(const TCase &c, const TModel &model)
{
    const QByteArray &content = c.Content;
    const QByteArray result = TIniFile::ApplyWrite(content, c.Section, c.Key, c.Value);

    // At most one line's text is replaced; everything else is kept and only the new key line
    // (and perhaps a line ending and a section header) is added.
    qsizetype prefix = 0;
    while (prefix < content.size() && prefix < result.size() && content[prefix] == result[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < content.size() - prefix && suffix < result.size() - prefix &&
           content[content.size() - 1 - suffix] == result[result.size() - 1 - suffix])
        ++suffix;
    const QByteArray removed = content.mid(prefix, content.size() - prefix - suffix);
    const QByteArray inserted = result.mid(prefix, result.size() - prefix - suffix);
    if (HasLineBreak(removed))
        Fail("bytes beyond the changed line were lost", c, result);
    const qsizetype addedAtMost = qsizetype(sizeof("\r\n[]\r\n=\r\n") - 1) + c.Section.size() + c.Key.size() + c.Value.size();
    if (inserted.size() > addedAtMost)
        Fail("more bytes added than one key line and one header", c, result);

    if (!IsPlainName(c.Section) || !IsPlainName(c.Key) || HasLineBreak(c.Value))
        return;

    // A plain write is stored as written and read back by the read rule, ...
    const TModel written = Parse(result);
    CheckReading(result, written, c.Section, c.Key, c);
    const QList<QByteArray> raw = TIniFile::RawValues(result, c.Section, c.Key);
    if (raw.isEmpty() || raw.front() != c.Value)
        Fail("written value not stored as written", c, result);
    QByteArray readBack;
    if (!TIniFile::Lookup(result, c.Section, c.Key, readBack))
        Fail("written key not found", c, result);
    if (readBack != AsRead(c.Value))
        Fail("written value not read back", c, result);

    // ... writing it again changes nothing, ...
    if (TIniFile::ApplyWrite(result, c.Section, c.Key, c.Value) != result)
        Fail("a repeated write changed the file", c, result);

    // ... and every other key reads as it did.
    CheckOthersKept(model, written, c, result, "a write changed another key");
}

void CheckInsertFirst(const TCase &c, const TModel &model)
{
    const QByteArray result = TIniFile::InsertFirst(c.Content, c.Section, c.Key, c.Value);
    const QByteArray line = c.Key + '=' + c.Value + LineEnd;

    // The line goes directly after the section's header (which gets a line ending if it had
    // none), or the section is added with it at the end, as a write adds one; every other byte stays.
    QByteArray expected;
    if (const TModelSection *s = model.Find(c.Section)) {
        const TModelLine &header = model.Lines[s->Header];
        expected = Joined(model.Lines, 0, s->Header) + header.Text + (header.Ending.isEmpty() ? LineEnd : header.Ending) + line +
                   Joined(model.Lines, s->Header + 1, model.Lines.size());
    } else {
        const bool unterminated = !model.Lines.isEmpty() && model.Lines.back().Ending.isEmpty();
        expected = c.Content + (unterminated ? LineEnd : QByteArray()) + '[' + c.Section + ']' + LineEnd + line;
    }
    if (result != expected)
        Fail("an inserted line is not alone first in its section", c, result);

    if (!IsPlainName(c.Section) || !IsPlainName(c.Key) || HasLineBreak(c.Value))
        return;
    const TModel inserted = Parse(result);
    CheckReading(result, inserted, c.Section, c.Key, c);
    const QList<QByteArray> raw = TIniFile::RawValues(result, c.Section, c.Key);
    if (raw.isEmpty() || raw.front() != c.Value)
        Fail("an inserted value is not the key's first", c, result);
    CheckOthersKept(model, inserted, c, result, "an insertion changed another key");
}

void CheckRemoveKey(const TCase &c, const TModel &model)
{
    const QByteArray result = TIniFile::RemoveKey(c.Content, c.Section, c.Key);

    // Exactly the key's lines in the section go, each with its line ending.
    QList<TModelLine> kept = model.Lines;
    if (const TModelSection *s = model.Find(c.Section)) {
        for (qsizetype i = s->Keys.size() - 1; i >= 0; --i)
            if (SameName(s->Keys[i].Name, c.Key))
                kept.removeAt(s->Keys[i].Line);
    }
    if (result != Joined(kept, 0, kept.size()))
        Fail("a removal changed more than the key's lines", c, result);

    const TModel removed = Parse(result);
    CheckReading(result, removed, c.Section, c.Key, c);
    if (!TIniFile::RawValues(result, c.Section, c.Key).isEmpty())
        Fail("a removed key is still there", c, result);
    CheckOthersKept(model, removed, c, result, "a removal changed another key");
    if (TIniFile::RemoveKey(result, c.Section, c.Key) != result)
        Fail("a repeated removal changed the file", c, result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TCase c = Split(input);
    const TModel model = Parse(c.Content);
    CheckReading(c.Content, model, c.Section, c.Key, c);
    CheckReading(c.Content, model, QByteArrayLiteral("SETTING"), QByteArrayLiteral("Answer1"), c);
    CheckReading(c.Content, model, QByteArrayLiteral("SETTING"), QByteArrayLiteral("Format"), c);
    CheckWrite(c, model);
    CheckInsertFirst(c, model);
    CheckRemoveKey(c, model);
    return 0;
}
