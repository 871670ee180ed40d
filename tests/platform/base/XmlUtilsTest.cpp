/*
 * Checks a small XML tree from text to nodes and back: parse builds it, the child getters and
 * setters read and change it, and toString writes it out. Getters answer a missing or unreadable
 * child with zero or empty text, whereas a document that cannot be parsed gives a null root.
 * Several cases parse what toString wrote, to show that nothing changes on the round trip.
 */
#include "platform/base/XmlUtils.h"

#include <gtest/gtest.h>

using XmlUtils::Node;

namespace
{
// Reports the offending text but does not stop the test, since EXPECT only records the failure.
std::unique_ptr<Node> parsed(const std::string& text)
{
    auto node = XmlUtils::parse(text);
    EXPECT_NE(node, nullptr) << text;
    return node;
}
} // namespace

TEST(XmlUtils, ReadsTextAndNumbersThroughIndentation)
{
    const auto root = parsed("<?xml version=\"1.0\"?>\n<preset>\n  <version> \n 12\n </version>\n"
                             "  <name>My &amp; <![CDATA[<tone>]]></name>\n  <gain>7.9</gain>\n"
                             "  <bad>abc</bad>\n  <!-- a comment -->\n</preset>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "preset");
    // The root's own text is what stands between its children, joined: five times a line break
    // with two spaces, then the last line break. The comment leaves no text of its own.
    EXPECT_EQ(root->text, "\n  \n  \n  \n  \n  \n");
    EXPECT_EQ(root->getChildInt("version"), 12);
    EXPECT_EQ(root->getChildFloat("version"), 12.0f);
    EXPECT_EQ(root->getChildText("version"), " \n 12\n ");
    EXPECT_EQ(root->getChildText("name"), "My & <tone>");
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(root->getChildInt("gain"), 7);
    EXPECT_FLOAT_EQ(root->getChildFloat("gain"), 7.9f);
    EXPECT_EQ(root->getChildInt("bad"), 0);
    EXPECT_EQ(root->getChildFloat("bad"), 0.0f);
    EXPECT_EQ(root->getChildInt("missing"), 0);
    EXPECT_EQ(root->getChildText("missing"), "");
    EXPECT_EQ(root->findChild("missing"), nullptr);
}

TEST(XmlUtils, SetsTheFirstChildOfANameOnly)
{
    const auto root = parsed("<r><p>1</p><p>2</p></r>");
    root->setChildText("p", "changed");
    // The first call creates the missing child and the second overwrites it, so a single q
    // remains.
    root->setChildText("q", "a");
    root->setChildText("q", "b");
    // The list starts with an unrelated node to show that findChildren replaces its content: two
    // entries are expected, not three.
    std::vector<Node*> found{root.get()};
    EXPECT_TRUE(root->findChildren("p", found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->text, "changed");
    EXPECT_EQ(found[1]->text, "2");
    EXPECT_TRUE(root->findChildren("q", found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->text, "b");
    EXPECT_FALSE(root->findChildren("none", found));
    EXPECT_TRUE(found.empty());
}

TEST(XmlUtils, FormatsNumbersTheSameWayInEveryLocale)
{
    Node node("n");
    // Eight decimals are written whatever the value, so 0.123456789 is rounded to 0.12345679.
    const std::pair<float, const char*> floats[] = {
        {3.0f, "3.00000000"}, {0.5f, "0.50000000"}, {-1.0f, "-1.00000000"}, {0.123456789f, "0.12345679"}};
    for (const auto& [value, text] : floats)
    {
        node.setChildFloat("f", value);
        EXPECT_EQ(node.getChildText("f"), text);
    }
    node.setChildInt("i", -42);
    EXPECT_EQ(node.getChildText("i"), "-42");
    node.setChildText("big", "99999999999");
    // A number too large for 32 bits stops at the limit and does not wrap around.
    EXPECT_EQ(node.getChildInt("big"), INT32_MAX);
}

TEST(XmlUtils, WritesSortedAttributesEscapedTextAndNoSelfClosingTags)
{
    const auto root = parsed("<r b=\"2\" a=\"say &quot;hi&quot;\"><e/></r>");
    root->setChildText("t", "a & <b> \"c\"\r\n");
    const std::string text = root->toString();
    // Quotes are escaped in attributes but not in text. The carriage return must be written as a
    // character reference, because an XML parser turns a raw CR LF into a single LF.
    EXPECT_EQ(text, "<r a=\"say &quot;hi&quot;\" b=\"2\"><e></e><t>a &amp; &lt;b&gt; \"c\"&#13;\n</t></r>");
    const auto again = parsed(text);
    EXPECT_EQ(again->getChildText("t"), "a & <b> \"c\"\r\n");
    EXPECT_EQ(again->attributes.at("a"), "say \"hi\"");
    EXPECT_EQ(again->toString(), text);
}

TEST(XmlUtils, TextXmlCannotHoldIsLeftOutSoTheFileStaysReadable)
{
    Node node("n");
    // The length 5 is given explicitly since the text contains a zero byte, and the literal is
    // split so that b is not read as another hex digit.
    node.setChildText("t", std::string("a\x01" "b\0c", 5));
    const auto again = parsed(node.toString());
    EXPECT_EQ(again->getChildText("t"), "abc");
}

TEST(XmlUtils, MalformedOrTooDeepDocumentsGiveNull)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(XmlUtils::parse("<a>\n<b>\n</a>"), nullptr);
    EXPECT_EQ(XmlUtils::parse(""), nullptr);
    std::string deep;
    for (int i = 0; i < XmlUtils::maximumDepth + 1; ++i)
        deep += "<d>";
    EXPECT_EQ(XmlUtils::parse(deep), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("at line 3\n"), std::string::npos) << errors;
    // Each of the three failed parses writes exactly one line, even the one for empty input.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 3);
}
