// The settings store against files and values it did not write itself.
#include "platform/services/UserDefaults.h"

#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using Platform::UserDefaults;

namespace
{
// Gives each test a path for a defaults file in its test folder. Nothing is created there until a
// test writes the file or a store saves to it.
class UserDefaultsHostile : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        file = path("defaults.xml");
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // store opened next sees the whole text.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    std::string file;
};

// Puts its arguments in without escaping, so broken bytes reach the file exactly as given.
std::string entry(const std::string& key, const std::string& kind, const std::string& value)
{
    return "<value key=\"" + key + "\" type=\"" + kind + "\" value=\"" + value + "\"/>";
}
} // namespace

TEST_F(UserDefaultsHostile, BadEntriesAreLeftOutAndFilesThatDoNotParseMovedAside)
{
    const std::string good = entry("kept", "integer", "7");
    // Readable says whether the document as a whole is accepted. If so, the good entry survives
    // its bad neighbours; if not, nothing is loaded and the file is moved aside.
    struct Case
    {
        const char* what;
        std::string document;
        bool readable;
    } cases[] = {
        // Bytes that are no UTF-8 an XML file can hold: the entry holding them is left out.
        {"a key that is not UTF-8", "<defaults>" + good + entry("\xff\xfe", "integer", "1") + "</defaults>", true},
        {"an overlong form", "<defaults>" + good + entry("a\xc0\xaf", "string", "x") + "</defaults>", true},
        {"a value cut short", "<defaults>" + good + entry("cut", "string", "\xe2\x82") + "</defaults>", true},
        {"a control byte", "<defaults>" + good + entry("bell", "string", "\x07") + "</defaults>", true},
        {"a tag that is not UTF-8", "<defaults>" + good + "<\xff/></defaults>", false},
        {"50000 nested elements",
         "<defaults>" + good +
             []
             {
                 // Every element is closed again, so the document is well formed and its depth is
                 // the reason for refusing it.
                 std::string deep;
                 for (int i = 0; i < 50000; ++i)
                     deep += "<a>";
                 for (int i = 0; i < 50000; ++i)
                     deep += "</a>";
                 return deep;
             }() +
             "</defaults>",
         false},
        {"another root", "<settings>" + good + "</settings>", false},
        {"entries that do not read",
         "<defaults>" + good + entry("", "integer", "1") + "<value type=\"integer\" value=\"1\"/>" +
             entry("kind", "float", "1") + entry("number", "integer", "two") + entry("truth", "bool", "yes") +
             entry("big", "integer", "99999999999999999999") + "</defaults>",
         true},
    };
    for (const Case& c : cases)
    {
        // A file moved aside by an earlier case would otherwise satisfy the existence check of
        // this one.
        std::filesystem::remove(file + ".unreadable");
        write(c.document);
        const UserDefaults store(file);
        EXPECT_EQ(store.objectForKey("kept").has_value(), c.readable) << c.what;
        // The keys of every case are looked up each time. Those with \xef\xbf\xbd, the UTF-8 form
        // of the replacement character U+FFFD, make sure that a broken key is not kept in a
        // repaired form: the two bytes \xff\xfe would become two such characters.
        for (const char* dropped : {"", "\xef\xbf\xbd\xef\xbf\xbd", "a\xef\xbf\xbd\xef\xbf\xbd", "cut", "bell", "kind",
                                    "number", "truth", "big"})
            EXPECT_FALSE(store.objectForKey(dropped)) << c.what << ": " << dropped;
        EXPECT_EQ(std::filesystem::exists(file + ".unreadable"), !c.readable) << c.what;
    }
}

TEST_F(UserDefaultsHostile, TextThatIsNotUtf8IsNotWrittenAndTheRestReadsBack)
{
    {
        // The inner scope ends this store before a second one reads the file, so the values below
        // come from disk.
        UserDefaults store(file);
        store.set("kept", std::string("\xc3\xa9t\xc3\xa9"));
        store.set("\xff key", std::int64_t(1));
        // These bytes encode the surrogate U+D800, which UTF-8 does not allow even though the bit
        // pattern looks regular.
        store.set("surrogate", std::string("\xed\xa0\x80"));
        store.set("cut", std::string("\xe2\x82"));
        // This one is valid UTF-8, the replacement character itself, and yet it is not kept
        // either.
        store.set("marked", std::string("\xef\xbf\xbd"));
        // Leaving out such entries does not make saving fail.
        ASSERT_TRUE(store.synchronize());
    }
    const UserDefaults store(file);
    EXPECT_EQ(store.stringForKey("kept"), "\xc3\xa9t\xc3\xa9");
    for (const char* key : {"\xff key", "surrogate", "cut", "marked"})
        EXPECT_FALSE(store.objectForKey(key)) << key;
    // What was saved parses again, so the file is not moved aside.
    EXPECT_FALSE(std::filesystem::exists(file + ".unreadable"));
}

TEST_F(UserDefaultsHostile, NumbersBeyondAnIntegerReadAsTheNearestOne)
{
    UserDefaults store(file);
    store.set("huge", 1e300);
    store.set("tiny", -1e300);
    store.set("text", std::string(" 1e300 "));
    store.set("nan", std::string("nan"));
    // Converting a double outside the range of int64_t is undefined in C++, so the value has to be
    // limited first.
    EXPECT_EQ(store.integerForKey("huge"), INT64_MAX);
    EXPECT_EQ(store.integerForKey("tiny"), INT64_MIN);
    // Text is read as a number too, spaces around it included, and is limited in the same way.
    EXPECT_EQ(store.integerForKey("text"), INT64_MAX);
    // NaN has no nearest integer and gives 0.
    EXPECT_EQ(store.integerForKey("nan"), 0);
    EXPECT_TRUE(store.boolForKey("text"));
}
