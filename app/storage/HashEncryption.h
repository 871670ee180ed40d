#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Digests and byte encodings. Digest texts are lower-case hexadecimal, the hexadecimal encodings of bytes
// upper-case; Base64 uses the standard alphabet with "=" padding and no line breaks.
namespace HashEncryption
{

std::string md5(const std::vector<uint8_t>& data);
std::string md5(const std::string& text); // of its UTF-8 bytes

std::string encode(const uint8_t* bytes, size_t count); // Base64
std::string encodeData(const std::vector<uint8_t>& data);
std::string encodeString(const std::string& text);
std::string encodeHexData(const std::vector<uint8_t>& data);
std::string encodeHexString(const std::string& text);

// Every character but Unicode letters, marks and digits as percent-escapes of its UTF-8 bytes.
std::string percentEncodedString(const std::string& text);
// The text with its escapes decoded; the text itself when an escape is broken or the result not UTF-8.
std::string percentDecodedString(const std::string& text);
// The text without Unicode white space and line breaks at either end.
std::string trimmedString(const std::string& text);

} // namespace HashEncryption
