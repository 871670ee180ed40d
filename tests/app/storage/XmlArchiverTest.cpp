/*
 * Checks the XML archiver by writing values as tagged text and by sending objects through files
 * and back. Two small Archivable types store fields and read them from the raw text of the chunk
 * they are given; a third only counts how often it is decoded. The array test registers makers by
 * class name first, because decoding has to create each element from a name alone.
 */
#include "app/storage/XmlArchiver.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/TestFolder.h"

using namespace XmlArchiver;

namespace
{
struct Note : Archivable
{
    std::string name;
    int pitch = 0;
    std::string className() const override { return "Note"; }
    void encodeXml(std::string& out) const override
    {
        addXmlChunk(out, "name", name);
        addXmlChunk(out, "pitch", pitch);
    }
    void decodeXml(const CXText::XmlChunk& chunk) override
    {
        name = CXText::stringByXmlChunk(chunk.rawText(), "name");
        pitch = int(CXText::integerByXmlChunk(chunk.rawText(), "pitch"));
    }
};

struct Level : Archivable
{
    float value = 0.0f;
    std::string className() const override { return "Level"; }
    void encodeXml(std::string& out) const override { addXmlChunk(out, "value", value); }
    void decodeXml(const CXText::XmlChunk& chunk) override
    {
        value = CXText::floatByXmlChunk(chunk.rawText(), "value");
    }
};

// Tells a read that failed before reaching the object from one that got as far as decodeXml.
struct Counter : Archivable
{
    int decoded = 0;
    void decodeXml(const CXText::XmlChunk&) override { ++decoded; }
};
} // namespace

TEST(XmlArchiver, WritesValuesAsTheyStand)
{
    std::string out;
    // A null string pointer still gives an element, with nothing between its tags.
    addXmlChunk(out, "s", static_cast<const std::string*>(nullptr));
    addXmlChunk(out, "f", 0.5f);
    addXmlChunk(out, "i", -3);
    addXmlChunk(out, "b", std::function<std::string()>([] { return std::string("made"); }));
    EXPECT_EQ(out, "<s></s><f>0.500000</f><i>-3</i><b>made</b>");
    const std::vector<int> none;
    // An empty vector gives no tag at all, not an empty x element.
    EXPECT_EQ(collectStringWithTag<int>(none, "x", [](std::string&, const int&, size_t) {}), "");
    const std::vector<int> two{4, 5};
    std::string list;
    // The callback gets a zero-based index: 4 * 10 + 0 makes 40 and 5 * 10 + 1 makes 51.
    addXmlChunk<int>(list, "list", two, "v", [](std::string& s, const int& v, size_t i) {
        s += std::to_string(v * 10 + int(i));
    });
    EXPECT_EQ(list, "<list><v>40</v><v>51</v></list>");
}

using XmlArchiverFiles = TestFolder;

TEST_F(XmlArchiverFiles, ArraysRebuildTheirElementsByClass)
{
    // The names must equal what className() returns, since an element is rebuilt from the class
    // name stored with it.
    registerClass("Note", [] { return std::make_unique<Note>(); });
    registerClass("Level", [] { return std::make_unique<Level>(); });
    ArchivedArray array;
    auto note = std::make_unique<Note>();
    note->name = "E";
    note->pitch = 40;
    array.elements.push_back(std::move(note));
    auto level = std::make_unique<Level>();
    level->value = 0.25f;
    array.elements.push_back(std::move(level));
    ASSERT_TRUE(array.encodeXmlToFile(path("array.xml")));

    ArchivedArray back;
    // A leftover element proves that decoding replaces the contents: appending would leave three.
    back.elements.push_back(std::make_unique<Level>());
    ASSERT_TRUE(back.decodeXmlFromFile(path("array.xml")));
    ASSERT_EQ(back.elements.size(), 2u);
    const auto* e = dynamic_cast<const Note*>(back.elements[0].get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "E");
    EXPECT_EQ(e->pitch, 40);
    const auto* l = dynamic_cast<const Level*>(back.elements[1].get());
    ASSERT_NE(l, nullptr);
    // 0.25 is exact as a float and within the six decimals written, so plain equality holds after
    // the round trip.
    EXPECT_EQ(l->value, 0.25f);

    // An unknown class is skipped.
    ASSERT_TRUE(writeStringToFile("<array><items><item><classname>Ghost</classname></item>"
                                  "<item><classname>Level</classname><value>1</value></item></items></array>",
                                  path("ghost.xml")));
    ASSERT_TRUE(back.decodeXmlFromFile(path("ghost.xml")));
    // The two elements of the first read are gone, and Ghost leaves no empty slot behind.
    EXPECT_EQ(back.elements.size(), 1u);
}

TEST_F(XmlArchiverFiles, EmptyObjectsAndFiles)
{
    // The base class writes no text, yet encoding succeeds and leaves the zero-byte file that
    // serves as empty input below.
    Archivable plain;
    ASSERT_TRUE(plain.encodeXmlToFile(path("plain.xml")));
    EXPECT_EQ(std::filesystem::file_size(path("plain.xml")), 0u);
    Counter counter;
    EXPECT_FALSE(counter.decodeXmlFromFile(path("plain.xml")));
    EXPECT_FALSE(counter.decodeXmlFromFile(path("missing.xml")));
    EXPECT_EQ(counter.decoded, 0);
    ArchivedArray array;
    ASSERT_TRUE(writeStringToFile("<other/>", path("other.xml")));
    // A file with another root still counts as read and adds nothing, unlike an empty or missing
    // file, which fails.
    EXPECT_TRUE(array.decodeXmlFromFile(path("other.xml")));
    EXPECT_TRUE(array.elements.empty());
}
