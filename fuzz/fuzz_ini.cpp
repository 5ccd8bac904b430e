// Fuzz target of the INI layer's byte-level edit and lookup (no file I/O).
//
// Input: "<content>|#|<section>|<key>|<value>" (the last "|#|" splits; missing parts default to
// SETTING / Answer1 / empty). Input without the marker is an answer file as it stands, edited at
// one of the 24 answer keys, so that answer files serve as seeds unchanged.
//
// A broken invariant prints what broke and aborts, which the fuzzer and the seed driver report.

#include "platform/IniFile.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const QByteArray Marker = QByteArrayLiteral("|#|");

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

bool SameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What any lookup returns: one line's text, with no blanks at either end.
void CheckLookup(const QByteArray &content, const QByteArray &section, const QByteArray &key, const TCase &c)
{
    QByteArray value = QByteArrayLiteral("<untouched>");
    if (!TIniFile::Lookup(content, section, key, value))
        return;
    if (HasLineBreak(value))
        Fail("looked-up value spans lines", c, value);
    if (value != Trimmed(value))
        Fail("looked-up value not trimmed", c, value);
    if (value.size() > content.size())
        Fail("looked-up value longer than the content", c, value);
}

void CheckWrite(const TCase &c)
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

    // A plain write is read back as written, ...
    QByteArray readBack;
    if (!TIniFile::Lookup(result, c.Section, c.Key, readBack))
        Fail("written key not found", c, result);
    if (readBack != Trimmed(c.Value))
        Fail("written value not read back", c, result);

    // ... writing it again changes nothing, ...
    if (TIniFile::ApplyWrite(result, c.Section, c.Key, c.Value) != result)
        Fail("a repeated write changed the file", c, result);

    // ... and other keys read as they did: a neighbour in the same section, a longer and a
    // shorter name, and keys of other sections.
    const std::pair<QByteArray, QByteArray> others[] = {{c.Section, QByteArrayLiteral("Answer1")},
                                                        {c.Section, c.Key + 'x'},
                                                        {c.Section, c.Key.left(c.Key.size() - 1)},
                                                        {QByteArrayLiteral("SETTING"), QByteArrayLiteral("Check8")},
                                                        {QByteArrayLiteral("OTHER"), c.Key}};
    for (const auto &[section, key] : others) {
        if (SameName(section, c.Section) && SameName(key, c.Key))
            continue;
        QByteArray before;
        QByteArray after;
        const bool foundBefore = TIniFile::Lookup(content, section, key, before);
        const bool foundAfter = TIniFile::Lookup(result, section, key, after);
        if (foundBefore != foundAfter || before != after)
            Fail("another key changed", c, result);
    }
}

// The tolerant reading of the stored strings themselves is fuzz_page's.

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TCase c = Split(input);
    CheckLookup(c.Content, c.Section, c.Key, c);
    CheckLookup(c.Content, QByteArrayLiteral("SETTING"), QByteArrayLiteral("Answer1"), c);
    CheckWrite(c);
    return 0;
}
