/*
 * Compares the digest, encoding, percent and trimming helpers with fixed results. Text is handled
 * as UTF-8, so several cases spell out the bytes to fix exactly what goes in.
 */
#include "app/storage/HashEncryption.h"

#include <gtest/gtest.h>

using namespace HashEncryption;

TEST(HashEncryption, DigestsAreLowerCaseHexOfTheUtf8Bytes)
{
    EXPECT_EQ(md5(std::vector<uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5(std::string("The quick brown fox jumps over the lazy dog")), "9e107d9d372bb6826bd81d3542a419d6");
    const std::string accented = "Caf\xc3\xa9";
    EXPECT_EQ(md5(accented), md5(std::vector<uint8_t>(accented.begin(), accented.end())));
}

TEST(HashEncryption, EncodesBytesAsBase64AndUpperCaseHex)
{
    EXPECT_EQ(encodeString(""), "");
    EXPECT_EQ(encodeString("M"), "TQ==");
    EXPECT_EQ(encodeString("Ma"), "TWE=");
    EXPECT_EQ(encodeString("Man"), "TWFu");
    // 100 bytes make 34 groups of three, the last one padded, and 34 * 4 = 136 characters. No line
    // breaks are put into long output.
    const std::string long_(100, 'x');
    EXPECT_EQ(encodeString(long_).size(), 136u);
    EXPECT_EQ(encodeString(long_).find('\n'), std::string::npos);
    EXPECT_EQ(encodeHexData({0xab, 0x01}), "AB01");
    EXPECT_EQ(encodeHexString("\xff"), "FF");
}

TEST(HashEncryption, PercentEncodingKeepsOnlyLettersMarksAndDigits)
{
    EXPECT_EQ(percentEncodedString("a&b=c?d e/f"), "a%26b%3Dc%3Fd%20e%2Ff");
    // The literal is split before the 5, which would otherwise be read as part of the hex escape.
    EXPECT_EQ(percentEncodedString("\xc3\xa9t\xc3\xa9" "5"), "\xc3\xa9t\xc3\xa9" "5");
    EXPECT_EQ(percentEncodedString("e\xcc\x81"), "e\xcc\x81"); // a combining mark stays
    // The euro sign is a symbol, not a letter, so its three bytes are all escaped.
    EXPECT_EQ(percentEncodedString("\xe2\x82\xac"), "%E2%82%AC");
    EXPECT_EQ(percentDecodedString("a%26b%20%C3%A9"), "a&b \xc3\xa9");
    // Text that cannot be decoded comes back unchanged: a cut-off escape, a digit that is not hex,
    // an incomplete character and invalid UTF-8.
    for (const char* broken : {"50%", "%G1", "%C3", "%ff%fe"})
        EXPECT_EQ(percentDecodedString(broken), broken);
}

TEST(HashEncryption, TrimsUnicodeSpaceAndLineBreaks)
{
    // The ends include a no-break space and a Unicode line separator; the spaces between words
    // stay.
    EXPECT_EQ(trimmedString(" \t\r\n\xc2\xa0name with space\xe2\x80\xa8\n"), "name with space");
    EXPECT_EQ(trimmedString(" \n "), "");
    EXPECT_EQ(trimmedString("x"), "x");
}
