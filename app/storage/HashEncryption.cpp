#include "app/storage/HashEncryption.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace HashEncryption
{
namespace
{
std::vector<uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

bool isLetterMarkOrDigit(UChar32 c)
{
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isSpaceOrNewline(UChar32 c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x85 || (U_GET_GC_MASK(c) & U_GC_Z_MASK) != 0;
}

void appendHex(std::string& out, uint8_t byte, const char* digits)
{
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 15]);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isValidUtf8(const std::string& text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    for (int32_t i = 0; i < length;)
    {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}
} // namespace

std::string md5(const std::vector<uint8_t>& data)
{
    static const uint8_t nothing = 0; // the digest reads from a real address even for no bytes
    return juce::MD5(data.empty() ? &nothing : data.data(), data.size()).toHexString().toStdString();
}

std::string md5(const std::string& text)
{
    return md5(bytesOf(text));
}

std::string encode(const uint8_t* bytes, size_t count)
{
    return juce::Base64::toBase64(bytes, count).toStdString();
}

std::string encodeData(const std::vector<uint8_t>& data)
{
    return encode(data.data(), data.size());
}

std::string encodeString(const std::string& text)
{
    return encode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string encodeHexData(const std::vector<uint8_t>& data)
{
    std::string out;
    for (const uint8_t byte : data)
        appendHex(out, byte, "0123456789ABCDEF");
    return out;
}

std::string encodeHexString(const std::string& text)
{
    return encodeHexData(bytesOf(text));
}

// Bytes that are not valid UTF-8 are escaped one by one.
std::string percentEncodedString(const std::string& text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    std::string out;
    for (int32_t i = 0; i < length;)
    {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c >= 0 && isLetterMarkOrDigit(c))
            out.append(text, size_t(start), size_t(i - start));
        else
            for (int32_t k = start; k < i; ++k)
            {
                out.push_back('%');
                appendHex(out, s[k], "0123456789ABCDEF");
            }
    }
    return out;
}

std::string percentDecodedString(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out.push_back(text[i]);
            continue;
        }
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) return text;
        out.push_back(char(high * 16 + low));
        i += 2;
    }
    return isValidUtf8(out) ? out : text;
}

std::string trimmedString(const std::string& text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    int32_t begin = 0, end = length;
    while (begin < end)
    {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(s, next, length, c);
        if (c < 0 || !isSpaceOrNewline(c)) break;
        begin = next;
    }
    while (end > begin)
    {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(s, 0, previous, c);
        if (c < 0 || !isSpaceOrNewline(c)) break;
        end = previous;
    }
    return text.substr(size_t(begin), size_t(end - begin));
}

} // namespace HashEncryption
