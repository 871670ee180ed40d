#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A byte string with the conversions the archiver and older code use, and a copy-free scanner that finds
// elements in simple self-written XML-like text. The scanner does not validate: every value is the text
// between a start tag and its end tag; documents that need real XML use XmlUtils.
namespace CXText
{

class Text : public std::string
{
public:
    Text() = default;
    Text(const std::string& s) : std::string(s) {}
    Text(const char* s) : std::string(s != nullptr ? s : "") {}

    // Assigning and appending; a null byte string assigns nothing (clears) or appends nothing.
    Text& assign(const char* s);
    Text& assign(int value);   // "%d"
    Text& assign(long value);  // "%ld"
    Text& assign(float value); // "%f"
    Text& assign(const Text* other); // a null pointer changes nothing
    Text& assign(const std::string& s);
    Text& append(const std::string& s);
    Text& append(const char* s);
    Text& append(int value);
    Text& append(long value);
    Text& append(float value, const char* format);
    // The format applied to one value: a string (the other text), an int, a 64-bit value or a double.
    Text& appendFormatted(const char* format, const std::string& s);
    Text& appendFormatted(const char* format, const char* s);
    Text& appendFormatted(const char* format, int value);
    Text& appendFormatted(const char* format, int64_t value);
    Text& appendFormatted(const char* format, float value);

    // Four-character codes, most significant byte first.
    Text& assignFourCharCode(uint32_t code);
    Text& appendFourCharCode(uint32_t code);
    uint32_t fourCharValue() const;

    Text& assignBytes(size_t count, const void* bytes); // a null pointer changes nothing
    Text& appendBytes(size_t count, const void* bytes);
    Text& assignCharacter(char c);
    Text& appendCharacter(char c);
    Text& assignRepeated(char c, size_t count);
    Text& removeCharacter(char c);
    Text& truncate(size_t newLength);
    Text& appendLineEnd(); // "\r\n"
    Text& appendComma();
    Text& assignHex(const void* bytes, size_t count); // upper-case
    Text& replaceCharacter(char from, char to);
    void removeLastCharacter();

    Text left(size_t n) const;
    Text right(size_t n) const;
    Text middle(size_t start, size_t count) const;
    char lastCharacter() const; // 0 when empty
    bool isEmpty() const { return empty(); }
    bool equals(const std::string& other) const { return compare(other) == 0; }

    // Lines end at "\r", "\n" or "\r\n"; a break at the very end starts no line.
    size_t lineCount() const;
    Text line(size_t n) const;
    Text lines(size_t first, size_t count) const;
    void lineInto(size_t n, Text& out) const;
    void linesInto(size_t first, size_t count, Text& out) const;

    // Fields lie between separator characters: an empty text has one.
    size_t fieldCount(char separator) const;
    Text fields(size_t index, size_t count, char separator) const;
    Text field(size_t index, char separator) const;
    void fieldsInto(size_t index, size_t count, char separator, Text& out) const;
    size_t wordCount() const { return fieldCount(' '); }
    Text words(size_t index, size_t count) const { return fields(index, count, ' '); }
    Text word(size_t index) const { return field(index, ' '); }

    // Whether the text is one of the comma-separated entries (ASCII case ignored), searched from the last.
    bool isInList(const std::string& list, int& index) const;

    long toLong() const;
    int16_t toShort() const;
    float toFloat() const;
    // Copies at most `size` bytes (256 for 0) and a zero byte after them; the number copied.
    size_t copyOut(char* buffer, size_t size) const;
};

// A view of a range of text somebody else owns; as a search key, the tag name and the occurrence wanted.
struct XmlChunk
{
    static constexpr int64_t anyOccurrence = 0xFFFF;
    enum Kind : int64_t
    {
        none = 0,
        startTag = 1,
        endTag = 2,
        emptyElementTag = 3
    };

    XmlChunk() = default;
    XmlChunk(const char* first, const char* last) : start(first), end(last) {}
    explicit XmlChunk(const std::string& text) : start(text.data()), end(text.data() + text.size()) {}
    virtual ~XmlChunk() = default;

    // The first element at this range's top level matching the key; false (both chunks empty at this
    // range's start) when there is none or a start tag it has to pass has no end tag.
    bool find(const XmlChunk& key, XmlChunk& content, XmlChunk& tag) const;
    // The content with its white space normalised; references are not decoded.
    Text text() const;
    std::string rawText() const { return std::string(start, end); }
    bool isEmpty() const { return start == end; }

    const char* start = nullptr;
    const char* end = nullptr;
    const char* tagEnd = nullptr;
    int64_t kind = none;
    int64_t index = anyOccurrence;
};

// The elements of one name in a range, in document order.
struct XmlChunkEnumerator : XmlChunk
{
    XmlChunkEnumerator(const XmlChunk& range, const std::string& tagName);
    bool next(XmlChunk& content, XmlChunk& tag);

    std::string name;
    XmlChunk key;
};

// Values of the first top-level element of a name in XML-like text.
std::string stringByXmlChunk(const std::string& xml, const std::string& tag);
long integerByXmlChunk(const std::string& xml, const std::string& tag);
float floatByXmlChunk(const std::string& xml, const std::string& tag);
double doubleByXmlChunk(const std::string& xml, const std::string& tag);
bool boolByXmlChunk(const std::string& xml, const std::string& tag);
std::string chunkByXmlChunk(const std::string& xml, const std::string& tag); // raw, nested tags included
std::vector<std::string> chunksByXmlChunk(const std::string& xml, const std::string& tag);

} // namespace CXText
