/*
 * Builds and cuts byte strings, converts them to and from numbers, and locates elements in
 * XML-like text without copying it. The numeric overloads print into a fixed buffer and hand the
 * result to the string overloads, which do the real assigning and appending. Line and field access
 * rest on shared position helpers that answer npos when the part asked for does not exist. An
 * element search runs from XmlChunk::find through scanTag to matchingEnd, and the chunks it fills
 * only point into the caller's text, which must outlive them. The ByXmlChunk functions copy the
 * result out before they return, so their callers have no such duty.
 */
#include "app/storage/CXText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace CXText
{
namespace
{
// Numbers through a buffer of 32 bytes, a caller's format with a string through one of 256: longer
// results are cut.
template <size_t Size, typename... Values> std::string formatted(const char* format, Values... values)
{
    // snprintf ends its output with a zero byte within Size, so at most Size - 1 characters
    // survive: 31 for a number, 255 for a string.
    char buffer[Size];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format arrives at run time and the compiler's check is switched off here, so a caller
    // must pass exactly one conversion that fits the value's type.
    const int written = std::snprintf(buffer, Size, format, values...);
#pragma GCC diagnostic pop
    // A negative count means that formatting failed, and the buffer is not used then.
    return written < 0 ? std::string() : std::string(buffer);
}

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Where the break starting at i ends ("\r\n" is one break).
size_t afterBreak(const std::string& s, size_t i)
{
    // The size test comes before the look at s[i + 1], so a "\r" as the last character counts as a
    // break of one character.
    return s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? i + 2 : i + 1;
}

// The start of line n, or npos when the text has fewer lines.
size_t lineStart(const std::string& s, size_t n)
{
    size_t at = 0;
    for (size_t line = 0; line < n; ++line)
    {
        while (at < s.size() && !isBreak(s[at]))
            ++at;
        if (at >= s.size()) return std::string::npos;
        at = afterBreak(s, at);
    }
    return at < s.size() ? at : std::string::npos;
}

// The position of the break that ends the line, or the size when the last line has none.
size_t lineEnd(const std::string& s, size_t from)
{
    while (from < s.size() && !isBreak(s[from]))
        ++from;
    return from;
}

// The start of field `index` and the end of field `last`.
size_t fieldStart(const std::string& s, size_t index, char separator)
{
    // Steps over `index` separators. In "a,b,c" field 1 starts at 2 and field 2 at 4. After a
    // separator at the very end the result equals the size, which is a valid start for an empty
    // field.
    size_t at = 0;
    for (size_t f = 0; f < index; ++f)
    {
        at = s.find(separator, at);
        if (at == std::string::npos) return std::string::npos;
        ++at;
    }
    return at;
}
} // namespace

Text& Text::assign(const char* s)
{
    // The base class has to be named: an unqualified assign would choose this same overload and
    // call itself without end.
    std::string::assign(s != nullptr ? s : "");
    return *this;
}
// formatted returns a std::string, so the numeric overloads end in assign(const std::string&) and
// cannot come back to themselves.
Text& Text::assign(int value) { return assign(formatted<32>("%d", value)); }
Text& Text::assign(long value) { return assign(formatted<32>("%ld", value)); }
Text& Text::assign(float value) { return assign(formatted<32>("%f", double(value))); }
Text& Text::assign(const Text* other) { return other != nullptr ? assign(std::string(*other)) : *this; }
Text& Text::assign(const std::string& s)
{
    std::string::assign(s);
    return *this;
}

Text& Text::append(const std::string& s)
{
    std::string::append(s);
    return *this;
}
Text& Text::append(const char* s)
{
    if (s != nullptr) std::string::append(s);
    return *this;
}
Text& Text::append(int value) { return append(formatted<32>("%d", value)); }
Text& Text::append(long value) { return append(formatted<32>("%ld", value)); }
Text& Text::append(float value, const char* format) { return append(formatted<32>(format, double(value))); }
// c_str() hands over the text up to its first zero byte; anything after that is not formatted.
Text& Text::appendFormatted(const char* format, const std::string& s) { return append(formatted<256>(format, s.c_str())); }
Text& Text::appendFormatted(const char* format, const char* s)
{
    return s != nullptr ? append(formatted<256>(format, s)) : *this;
}
Text& Text::appendFormatted(const char* format, int value) { return append(formatted<32>(format, value)); }
Text& Text::appendFormatted(const char* format, int64_t value) { return append(formatted<32>(format, value)); }
Text& Text::appendFormatted(const char* format, float value) { return append(formatted<32>(format, double(value))); }

Text& Text::assignFourCharCode(uint32_t code)
{
    clear();
    return appendFourCharCode(code);
}

Text& Text::appendFourCharCode(uint32_t code)
{
    // From the highest byte down: 0x41424344 appends "ABCD". Zero bytes are appended too, so the
    // text grows by four whatever the code.
    for (int shift = 24; shift >= 0; shift -= 8)
        push_back(char((code >> shift) & 0xff));
    return *this;
}

uint32_t Text::fourCharValue() const
{
    // Missing trailing characters leave zero bits, and a zero byte ends the code early: "AB" gives
    // 0x41420000. Characters past the fourth are ignored.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
        // higher bytes.
        const auto byte = i < size() ? static_cast<unsigned char>((*this)[i]) : 0;
        if (byte == 0) break;
        value |= uint32_t(byte) << (24 - 8 * i);
    }
    return value;
}

Text& Text::assignBytes(size_t count, const void* bytes)
{
    // The count decides the length, so zero bytes inside the data are kept.
    if (bytes != nullptr) std::string::assign(static_cast<const char*>(bytes), count);
    return *this;
}
Text& Text::appendBytes(size_t count, const void* bytes)
{
    if (bytes != nullptr) std::string::append(static_cast<const char*>(bytes), count);
    return *this;
}
Text& Text::assignCharacter(char c) { return assign(std::string(1, c)); }
Text& Text::appendCharacter(char c)
{
    push_back(c);
    return *this;
}
Text& Text::assignRepeated(char c, size_t count) { return assign(std::string(count, c)); }
Text& Text::removeCharacter(char c)
{
    // remove only moves the kept characters forward; erase then cuts off the leftover tail.
    erase(std::remove(begin(), end(), c), end());
    return *this;
}
Text& Text::truncate(size_t newLength)
{
    // Without the test a larger length would make resize pad the text with zero bytes.
    if (newLength < size()) resize(newLength);
    return *this;
}
Text& Text::appendLineEnd() { return append("\r\n"); }
Text& Text::appendComma() { return append(","); }

Text& Text::assignHex(const void* bytes, size_t count)
{
    // The text is emptied before the bytes are read, so they must not lie in this text. With a
    // count above 0 the pointer must be valid, as it is not tested.
    clear();
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        // High half first, two digits a byte: 0x2F becomes "2F".
        push_back("0123456789ABCDEF"[b[i] >> 4]);
        push_back("0123456789ABCDEF"[b[i] & 15]);
    }
    return *this;
}

Text& Text::replaceCharacter(char from, char to)
{
    std::replace(begin(), end(), from, to);
    return *this;
}

void Text::removeLastCharacter()
{
    // pop_back on an empty string is undefined, hence the test.
    if (!empty()) pop_back();
}

Text Text::left(size_t n) const { return substr(0, n); }
// The comparison comes first because size() - n would wrap around for an n above the size.
Text Text::right(size_t n) const { return n >= size() ? Text(*this) : Text(substr(size() - n)); }
// substr throws for a start beyond the size; the test turns that into an empty text.
Text Text::middle(size_t start, size_t count) const { return start >= size() ? Text() : Text(substr(start, count)); }
char Text::lastCharacter() const { return empty() ? 0 : back(); }

size_t Text::lineCount() const
{
    if (empty()) return 0;
    size_t count = 1;
    for (size_t i = 0; i < size();)
    {
        if (!isBreak((*this)[i]))
        {
            ++i;
            continue;
        }
        i = afterBreak(*this, i);
        // A break starts a new line only if something follows it, in step with lineStart: "a\nb\n"
        // has 2 lines.
        if (i < size()) ++count;
    }
    return count;
}

Text Text::lines(size_t first, size_t count) const
{
    const size_t start = lineStart(*this, first);
    if (start == std::string::npos || count == 0) return {};
    size_t end = lineEnd(*this, start);
    // Moves the end on by one line a round, and stops early at the last line. Breaks between the
    // lines are kept and the one after the last is left out: lines(0, 2) of "a\r\nb\nc" gives
    // "a\r\nb".
    for (size_t more = 1; more < count && end < size(); ++more)
    {
        const size_t next = afterBreak(*this, end);
        if (next >= size()) break;
        end = lineEnd(*this, next);
    }
    return substr(start, end - start);
}

Text Text::line(size_t n) const { return lines(n, 1); }
void Text::lineInto(size_t n, Text& out) const { out = line(n); }
void Text::linesInto(size_t first, size_t count, Text& out) const { out = lines(first, count); }

// Neighbouring separators enclose an empty field, so "a,,b" has 3 fields.
size_t Text::fieldCount(char separator) const { return 1 + size_t(std::count(begin(), end(), separator)); }

Text Text::fields(size_t index, size_t count, char separator) const
{
    const size_t start = fieldStart(*this, index, separator);
    if (start == std::string::npos || count == 0) return {};
    // The stop is where the field after the wanted ones starts, so the separator before it is
    // taken off again. For "a,b,c" with index 1 and count 1, start is 2 and stop is 4, which
    // leaves one character, "b". An npos means the fields run to the end of the text.
    const size_t stop = fieldStart(*this, index + count, separator);
    return substr(start, stop == std::string::npos ? std::string::npos : stop - 1 - start);
}

Text Text::field(size_t index, char separator) const { return fields(index, 1, separator); }
void Text::fieldsInto(size_t index, size_t count, char separator, Text& out) const
{
    out = fields(index, count, separator);
}

bool Text::isInList(const std::string& list, int& index) const
{
    const Text entries(list);
    // Counting down makes the last of equal entries win: "a" in "a,b,A" gives index 2. An empty
    // list still has one empty entry, which an empty text matches.
    for (size_t i = entries.fieldCount(','); i-- > 0;)
    {
        const Text entry = entries.field(i, ',');
        // The sizes are compared first because std::equal reads as many characters from the entry
        // as this text has.
        if (entry.size() == size() && std::equal(begin(), end(), entry.begin(), [](char a, char b) {
                const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                return lower(a) == lower(b);
            }))
        {
            index = int(i);
            return true;
        }
    }
    // 0 is also the index of a first entry that matched, so only the return value tells the two
    // apart.
    index = 0;
    return false;
}

// strtol skips leading white space and stops at the first character that does not fit: "12ab"
// gives 12, and a text without a number 0.
long Text::toLong() const { return std::strtol(c_str(), nullptr, 10); }
// Only the low 16 bits are kept, so "40000" becomes -25536.
int16_t Text::toShort() const { return int16_t(std::strtol(c_str(), nullptr, 10)); }
// strtod takes the decimal point of the C locale in force.
float Text::toFloat() const { return float(std::strtod(c_str(), nullptr)); }

size_t Text::copyOut(char* buffer, size_t size_) const
{
    // The count leaves no room for the zero byte, so the buffer must hold size_ + 1 bytes, or 257
    // when size_ is 0.
    const size_t count = std::min(size(), size_ == 0 ? size_t(256) : size_);
    std::memcpy(buffer, data(), count);
    buffer[count] = 0;
    return count;
}

namespace
{
// One scanned tag: where its name runs, where its ">" is and its kind.
struct ScannedTag
{
    const char* open = nullptr; // the "<"
    const char* nameStart = nullptr;
    const char* nameEnd = nullptr;
    const char* close = nullptr; // the ">"
    int64_t kind = XmlChunk::none;

    bool named(const char* name, size_t length) const
    {
        // Exact and case-sensitive; comparing the lengths first keeps "item" from matching
        // "items".
        return size_t(nameEnd - nameStart) == length && std::memcmp(nameStart, name, length) == 0;
    }
};

// Fills tag with the first tag at or after from. A "<" with no ">" behind it ends the search with
// false.
bool scanTag(const char* from, const char* end, ScannedTag& tag)
{
    for (const char* p = from; p < end; ++p)
    {
        if (*p != '<' || (p + 1 < end && (p[1] == '!' || p[1] == '?'))) continue;
        tag.open = p;
        const bool closing = p + 1 < end && p[1] == '/';
        tag.nameStart = p + (closing ? 2 : 1);
        const char* close = std::find(tag.nameStart, end, '>');
        if (close == end) return false;
        // The first test matters for "</>", where the character before ">" is the slash of the end
        // tag and not the mark of an empty element.
        const bool empty = close > tag.nameStart && close[-1] == '/';
        const char* blank = std::find(tag.nameStart, close, ' ');
        // The name ends at the first blank, else at the "/" of an empty element, else at the ">".
        // In "<a x='1'>" it is "a".
        tag.nameEnd = blank != close ? blank : (empty ? close - 1 : close);
        tag.close = close;
        tag.kind = empty ? XmlChunk::emptyElementTag : (closing ? XmlChunk::endTag : XmlChunk::startTag);
        return true;
    }
    return false;
}

// The "<" of the end tag matching a start tag, or null.
const char* matchingEnd(const ScannedTag& start, const char* end)
{
    const size_t length = size_t(start.nameEnd - start.nameStart);
    int level = 0;
    ScannedTag tag;
    // Only tags of the same name change the level. In "<a><a></a></a>" the inner start raises it
    // to 1, the first end tag lowers it to 0, and the second finds 0 and is the match.
    for (const char* p = start.close + 1; scanTag(p, end, tag); p = tag.close + 1)
    {
        if (!tag.named(start.nameStart, length) || tag.kind == XmlChunk::emptyElementTag) continue;
        if (tag.kind == XmlChunk::startTag) ++level;
        else if (level-- == 0) return tag.open;
    }
    return nullptr;
}
} // namespace

bool XmlChunk::find(const XmlChunk& key, XmlChunk& content, XmlChunk& tagChunk) const
{
    // Both results are reset before the key and the range are read, so neither may be the key or
    // this chunk itself.
    content = tagChunk = XmlChunk(start, start);
    int64_t skip = key.index & 0xFFFF;
    const size_t nameLength = size_t(key.end - key.start);
    ScannedTag tag;
    for (const char* p = start; scanTag(p, end, tag);)
    {
        // An end tag met here belongs to no element opened in this range and is passed over.
        if (tag.kind == endTag)
        {
            p = tag.close + 1;
            continue;
        }
        // The end is looked up before the name is compared, because an unwanted element must be
        // jumped over whole too; that keeps the search at the top level.
        const char* contentEnd = tag.kind == startTag ? matchingEnd(tag, end) : nullptr;
        if (tag.kind == startTag && contentEnd == nullptr) return false;
        // A key with a null start accepts any name.
        const bool wanted = (skip == 0 || skip == anyOccurrence) && (key.start == nullptr || tag.named(key.start, nameLength));
        if (wanted)
        {
            // An element without content gets an empty range just after its name, not null
            // pointers.
            content = tag.kind == startTag ? XmlChunk(tag.close + 1, contentEnd) : XmlChunk(tag.nameEnd, tag.nameEnd);
            // For a start tag this covers the name and its attributes, for an empty element the
            // name alone.
            tagChunk = XmlChunk(tag.nameStart, tag.kind == startTag ? tag.close : tag.nameEnd);
            tagChunk.tagEnd = tag.close;
            tagChunk.kind = tag.kind;
            return true;
        }
        if (skip != anyOccurrence && skip > 0) --skip;
        // Continues behind the end tag, whose ">" is known to exist because matchingEnd scanned
        // that tag.
        p = tag.kind == startTag ? std::find(contentEnd, end, '>') + 1 : tag.close + 1;
    }
    return false;
}

Text XmlChunk::text() const
{
    Text out;
    const char* p = start;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    for (; p < end; ++p)
    {
        // Only a "\r" starts a run that shrinks to one blank: "a\r\n  b" gives "a b". A "\n"
        // without a "\r" before it is copied as it is.
        if (*p != '\r')
        {
            out.push_back(*p);
            continue;
        }
        out.push_back(' ');
        while (p + 1 < end && (p[1] == ' ' || p[1] == '\t' || p[1] == '\n' || p[1] == '\r'))
            ++p;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The key only points at the characters of name, so name must be built first, be declared before
// key and stay unchanged.
XmlChunkEnumerator::XmlChunkEnumerator(const XmlChunk& range, const std::string& tagName)
    : XmlChunk(range), name(tagName), key(name)
{
    // A fresh chunk's index stands for any occurrence; counting starts from 0 instead.
    key.index = 0;
}

bool XmlChunkEnumerator::next(XmlChunk& content, XmlChunk& tag)
{
    if (!find(key, content, tag)) return false;
    ++key.index;
    return true;
}

namespace
{
// The key keeps its default index, so the first top-level element of that name is taken. The
// content points into xml.
bool firstElement(const std::string& xml, const std::string& tag, XmlChunk& content)
{
    XmlChunk key(tag), tagChunk;
    return XmlChunk(xml).find(key, content, tagChunk);
}
} // namespace

// A missing element and an empty one both give an empty string, and therefore 0 or false in the
// numeric variants.
std::string stringByXmlChunk(const std::string& xml, const std::string& tag)
{
    XmlChunk content;
    return firstElement(xml, tag, content) ? std::string(content.text()) : std::string();
}

long integerByXmlChunk(const std::string& xml, const std::string& tag) { return Text(stringByXmlChunk(xml, tag)).toLong(); }
float floatByXmlChunk(const std::string& xml, const std::string& tag) { return Text(stringByXmlChunk(xml, tag)).toFloat(); }
double doubleByXmlChunk(const std::string& xml, const std::string& tag)
{
    // Parsed here and not through toFloat, which would round the value to float.
    return std::strtod(stringByXmlChunk(xml, tag).c_str(), nullptr);
}
// Only a number other than 0 counts as true; the word "true" parses as 0 and gives false.
bool boolByXmlChunk(const std::string& xml, const std::string& tag) { return integerByXmlChunk(xml, tag) != 0; }

std::string chunkByXmlChunk(const std::string& xml, const std::string& tag)
{
    XmlChunk content;
    return firstElement(xml, tag, content) ? content.rawText() : std::string();
}

std::vector<std::string> chunksByXmlChunk(const std::string& xml, const std::string& tag)
{
    std::vector<std::string> chunks;
    XmlChunkEnumerator items{XmlChunk(xml), tag};
    XmlChunk content, tagChunk;
    while (items.next(content, tagChunk))
        chunks.push_back(content.rawText());
    return chunks;
}

} // namespace CXText
