/*
 * Pins down the byte-string class and the small XML reader used with it. The first two tests cover
 * conversions, editing and splitting into lines, fields and words, mostly at the edges: null,
 * empty and out-of-range input. The XML tests look up elements at the top level of a chunk, so a
 * nested value is reached by first taking the chunk around it.
 */
#include "app/storage/CXText.h"

#include <gtest/gtest.h>

using CXText::Text;
using namespace CXText;

TEST(CXText, ConvertsAndEditsBytes)
{
    Text t;
    EXPECT_EQ(t.assign(-7), "-7");
    EXPECT_EQ(t.assign(0.5f), "0.500000");
    // The two null cases differ: a null C string empties the text, while a null Text pointer
    // leaves the old content, here x, in place.
    EXPECT_EQ(t.assign(static_cast<const char*>(nullptr)), "");
    t.assign("x");
    EXPECT_EQ(t.assign(static_cast<const Text*>(nullptr)), "x");
    EXPECT_EQ(t.append(3).appendComma().append(2.5f, "%.1f").appendLineEnd(), "x3,2.5\r\n");
    EXPECT_EQ(Text().appendFormatted("[%s]", std::string("v")).appendFormatted("%03d", 7), "[v]007");
    // Formatted output stops at 255 bytes, so the 300 letters are cut without an error.
    EXPECT_EQ(Text().appendFormatted("%s", std::string(300, 'a')).size(), 255u);
    const unsigned char bytes[] = {0x0a, 0xff};
    EXPECT_EQ(Text().assignHex(bytes, 2), "0AFF");
    EXPECT_EQ(Text().assignFourCharCode(0x61626364), "abcd");
    // The first character fills the highest byte and missing ones count as zero: ab gives 0x61,
    // 0x62, 0, 0.
    EXPECT_EQ(Text("ab").fourCharValue(), 0x61620000u);
    EXPECT_EQ(Text().fourCharValue(), 0u);
    EXPECT_EQ(Text("a-b-c").removeCharacter('-'), "abc");
    EXPECT_EQ(Text("abc").truncate(5), "abc");
    EXPECT_EQ(Text("abc").truncate(1), "a");
    EXPECT_EQ(Text("abcdef").left(2), "ab");
    EXPECT_EQ(Text("abcdef").right(9), "abcdef");
    // Ranges reaching past the end are shortened to what is there: from position 4 only ef is left
    // of the nine asked for.
    EXPECT_EQ(Text("abcdef").middle(4, 9), "ef");
    EXPECT_EQ(Text("abcdef").middle(6, 1), "");
    EXPECT_EQ(Text().lastCharacter(), 0);
    EXPECT_EQ(Text("12abc").toLong(), 12);
    // Values too large for 16 bits wrap: 70000 - 65536 = 4464.
    EXPECT_EQ(Text("70000").toShort(), int16_t(70000));
    // Three characters and the terminating zero; the returned count leaves out the zero.
    char buffer[4];
    EXPECT_EQ(Text("abcdef").copyOut(buffer, 3), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(CXText, LinesAndFields)
{
    // Three kinds of line break are mixed. The pair \r\n counts as one break, and the break at the
    // very end does not start a fifth line.
    const Text text("one\r\ntwo\rthree\nfour\n");
    EXPECT_EQ(text.lineCount(), 4u);
    EXPECT_EQ(Text().lineCount(), 0u);
    EXPECT_EQ(text.line(1), "two");
    EXPECT_EQ(text.line(3), "four");
    EXPECT_EQ(text.line(4), "");
    EXPECT_EQ(text.lines(1, 2), "two\rthree");
    EXPECT_EQ(Text("a,b,,c").fieldCount(','), 4u);
    // An empty text has no lines but one field, which is empty.
    EXPECT_EQ(Text().fieldCount(','), 1u);
    EXPECT_EQ(Text("a,b,,c").field(3, ','), "c");
    EXPECT_EQ(Text("a,b,,c").field(2, ','), "");
    EXPECT_EQ(Text("a,b,,c").fields(1, 2, ','), "b,");
    EXPECT_EQ(Text("a,b,,c").field(9, ','), "");
    EXPECT_EQ(Text("the quick fox").word(1), "quick");
    // Starts at -1 so that a write shows. A failed search sets 0, which is also the index of the
    // first entry, so the return value has to be checked. The match ignores case.
    int index = -1;
    EXPECT_TRUE(Text("B").isInList("a,b,c", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(Text("d").isInList("a,b,c", index));
    EXPECT_EQ(index, 0);
}

TEST(XmlChunk, FindsTopLevelElementsAndNormalisesTheirText)
{
    // In crlf, the break with its indentation shrinks to one space, while the bare \n before c
    // stays.
    const std::string xml = "<?xml version=\"1.0\"?><doc><c><b>inner</b></c><name>\n   word </name>"
                            "<crlf>a\r\n   b\nc</crlf><two>2</two><e/><tagged id=\"4\">x</tagged></doc>";
    const std::string doc = chunkByXmlChunk(xml, "doc");
    EXPECT_EQ(stringByXmlChunk(doc, "name"), "word");
    EXPECT_EQ(stringByXmlChunk(doc, "crlf"), "a b\nc");
    EXPECT_EQ(stringByXmlChunk(doc, "b"), ""); // only inside c
    EXPECT_EQ(integerByXmlChunk(doc, "missing"), 0);
    EXPECT_TRUE(boolByXmlChunk(doc, "two"));
    EXPECT_EQ(doubleByXmlChunk(doc, "two"), 2.0);
    EXPECT_EQ(stringByXmlChunk(doc, "tagged"), "x");
    EXPECT_EQ(chunkByXmlChunk(doc, "c"), "<b>inner</b>");

    XmlChunk content, tag;
    // An empty element is found, yet its content is empty; only the tag's kind tells it from a
    // missing one.
    EXPECT_TRUE(XmlChunk(doc).find(XmlChunk(std::string("e")), content, tag));
    EXPECT_TRUE(content.isEmpty());
    EXPECT_EQ(tag.rawText(), "e");
    EXPECT_EQ(tag.kind, XmlChunk::emptyElementTag);
}

TEST(XmlChunk, EnumeratesListsAndFailsOnUnclosedTags)
{
    // The item inside the second item belongs to that entry's content, so the list has three
    // entries and not four.
    const std::string list = "<items><item>1</item><item><item>nested</item></item><item>3</item></items>";
    const auto items = chunksByXmlChunk(chunkByXmlChunk(list, "items"), "item");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], "1");
    EXPECT_EQ(items[1], "<item>nested</item>");
    EXPECT_EQ(items[2], "3");
    EXPECT_TRUE(chunksByXmlChunk("", "item").empty());
    // The element open is never closed, so the complete element after it is not found either.
    EXPECT_EQ(stringByXmlChunk("<open><wanted>1</wanted>", "wanted"), "");
    EXPECT_EQ(stringByXmlChunk("<a>unterminated", "a"), "");
}
