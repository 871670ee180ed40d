/*
 * Checks how pack files are parsed and how resources are found and read through the registered
 * roots. The directory tests parse packs held in memory, where a broken table fails as a whole
 * while a bad entry is dropped and counted. The resource tests write packs and folders to scratch
 * directories, register them, locate a name and then read from the location found. Registered
 * roots are not removed by the tests, so names must not clash between them.
 */
#include "dsp/blocks/pack/PakManager.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "tests/dsp/blocks/pack/TestPacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using namespace QN::VNK::Pak;

namespace
{
struct Directory
{
    bool valid;
    PakDirectory entries;
    int rejected;
};

Directory readDirectory(const std::string& bytes)
{
    std::istringstream in(bytes);
    // Value initialisation gives the count a defined value even when parsing fails early.
    Directory d{};
    d.valid = readPakDirectory(in, d.entries, d.rejected);
    return d;
}

void putInt32(std::string& bytes, std::size_t at, int32_t value)
{
    std::memcpy(&bytes[at], &value, 4);
}

std::string readAll(const ResourceLocation& location)
{
    std::ostringstream out;
    EXPECT_TRUE(readResource(location, out));
    return out.str();
}

// The marker for a missing name differs from the empty string, which is what a resource of no
// bytes gives.
std::string locateAndRead(const std::string& name)
{
    ResourceLocation location;
    return locateResource(name, location) ? readAll(location) : "<not found>";
}
} // namespace

TEST(PakDirectory, WriterOutputReadsBackWithFirstOfDuplicatesCounting)
{
    // The second "a/one" is ignored in favour of the first but does not count as rejected.
    const std::string bytes = testpacks::packOf({{"a/one", "1111"}, {"b", "22"}, {"a/one", "xx"}});
    const auto d = readDirectory(bytes);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.rejected, 0);
    ASSERT_EQ(d.entries.size(), 2u);
    const auto one = d.entries.at("a/one");
    // Offsets count from the start of the pack file, not from the end of the directory.
    EXPECT_EQ(bytes.substr(std::size_t(one.offset), std::size_t(one.size)), "1111");
    EXPECT_EQ(d.entries.at("b").size, 2);
}

TEST(PakDirectory, HostileTablesFailOrDropTheirBadEntries)
{
    const std::string good = testpacks::packOf({{"name", "data"}});
    // Layout: 14-byte header, "name\0" (5), offset at 19, size at 23, data at 27.
    struct Case
    {
        const char* what;
        std::string bytes;
        bool valid;
        int rejected;
    };
    // Edits a copy of the good pack at one field: version at 6, entry count at 10, then the offset
    // and size given above. The pack is 31 bytes long, so data at 27 with size 5 ends one byte too
    // far.
    auto with = [&good](std::size_t at, int32_t value)
    {
        std::string b = good;
        putInt32(b, at, value);
        return b;
    };
    // Header and the four letters of "name", cut just before the terminator.
    std::string noNul = good.substr(0, 18);
    // Turns the name "x" into an empty one. Overwriting the letter with NUL and erasing the old
    // terminator moves everything after it forward by one: the offset field is now at 15 and the
    // data at 23. The offset is corrected to match, so the empty name is the only reason for
    // rejection.
    std::string emptyName = testpacks::packOf({{"x", "data"}});
    emptyName[14] = '\0';
    emptyName.erase(15, 1);
    putInt32(emptyName, 15, 23);
    const Case cases[] = {
        {"empty file", "", false, 0},
        {"short header", good.substr(0, 12), false, 0},
        {"wrong magic", "QNRPAX" + good.substr(6), false, 0},
        {"version 2", with(6, 2), false, 0},
        {"count far beyond the file", with(10, -1), false, 0},
        {"count one too many", with(10, 2), false, 0},
        {"name without NUL", noNul, false, 0},
        {"offset past the end", with(19, 1000), true, 1},
        {"size past the end", with(23, 5), true, 1},
        {"negative offset", with(19, -4), true, 1},
        {"negative size", with(23, -1), true, 1},
        {"empty name", emptyName, true, 1},
    };
    for (const auto& c : cases)
    {
        const auto d = readDirectory(c.bytes);
        EXPECT_EQ(d.valid, c.valid) << c.what;
        EXPECT_EQ(d.rejected, c.rejected) << c.what;
        // Holds for failed tables too. With a count of 2 the first entry is sound, yet it must not
        // be handed out.
        EXPECT_TRUE(d.entries.empty()) << c.what;
    }
}

TEST(ResourcePack, FindsEntriesAndReadsTheirBytes)
{
    const auto dir = testpacks::scratchDir("find");
    const std::string first =
        testpacks::writeBytes(dir / "first.pak", testpacks::packOf({{"find/both", "plain"},
                                                                    {"find/both.cry", "secret"},
                                                                    {"find/secret.cry", "secret"},
                                                                    {"find/empty", ""}}));
    registerPackFile(first);
    // Registering the same pack twice must do no harm.
    registerPackFile(first);
    // Where a plain entry and a ".cry" entry share a name, the plain one is used.
    EXPECT_EQ(locateAndRead("find/both"), "plain");
    EXPECT_EQ(locateAndRead("find/empty"), "");

    ResourceLocation location;
    ASSERT_TRUE(locateResource("find/both", location));
    EXPECT_TRUE(location.inPack);
    EXPECT_FALSE(location.enciphered);
    EXPECT_EQ(location.size, 5u);
    EXPECT_EQ(location.path, "find/both");
    // Only "find/secret.cry" exists, so the lookup fails but reports through the flag that an
    // enciphered entry was the reason. Reading from that location fails as well.
    EXPECT_FALSE(locateResource("find/secret", location));
    EXPECT_TRUE(location.enciphered);
    std::ostringstream out;
    EXPECT_FALSE(readResource(location, out));
    // The location still carries the flag from the lookup before, so this also checks that a
    // lookup resets it.
    EXPECT_FALSE(locateResource("find/missing", location));
    EXPECT_FALSE(location.enciphered);
}

TEST(ResourcePack, EarlierRootsShadowLaterOnesAndOnlyPakExactlyOpensAPack)
{
    const auto dir = testpacks::scratchDir("roots");
    testpacks::writeBytes(dir / "folder" / "roots" / "res", "from the folder");
    // Registration order is search order: the folder comes before the pack that holds the same
    // name.
    registerPackFile((dir / "folder").string());
    registerPackFile(testpacks::writeBytes(
        dir / "a.pak", testpacks::packOf({{"roots/res", "from the pack"}, {"roots/only-pack", "pack"}})));
    registerPackFile(testpacks::writeBytes(dir / "b.PAK", testpacks::packOf({{"roots/capital", "x"}})));
    // A root that does not exist must not disturb lookups in the others.
    registerPackFile((dir / "never-created.pak").string());

    EXPECT_EQ(locateAndRead("roots/res"), "from the folder");
    EXPECT_EQ(locateAndRead("roots/only-pack"), "pack");
    EXPECT_EQ(locateAndRead("roots/capital"), "<not found>");
    ResourceLocation location;
    ASSERT_TRUE(locateResource("roots/res", location));
    EXPECT_FALSE(location.inPack);
    EXPECT_EQ(location.size, 15u);
}

TEST(ResourcePack, NamesThatLeaveAFolderRootAreRejected)
{
    const auto dir = testpacks::scratchDir("escape");
    // This file really exists next to the root, so the refusals below are not mere misses.
    testpacks::writeBytes(dir / "outside", "outside");
    testpacks::writeBytes(dir / "root" / "inside", "inside");
    registerPackFile((dir / "root").string());
    EXPECT_EQ(locateAndRead("inside"), "inside");
    // One name climbs out directly, one after first descending, and one is absolute; joining an
    // absolute path to a root with std::filesystem would discard the root. The empty name would
    // denote the root itself.
    for (const std::string& name :
         std::vector<std::string>{"../outside", "sub/../../outside", (dir / "outside").string(), ""})
    {
        ResourceLocation location;
        EXPECT_FALSE(locateResource(name, location)) << name;
    }
}

TEST(ResourcePack, AReadOfAPackCutShortAfterOpeningWritesNothing)
{
    const auto dir = testpacks::scratchDir("cut");
    const std::string bytes = testpacks::packOf({{"cut/res", std::string(100, 'x')}});
    const std::string path = testpacks::writeBytes(dir / "cut.pak", bytes);
    registerPackFile(path);
    ResourceLocation location;
    ASSERT_TRUE(locateResource("cut/res", location));
    // The location found above still says 100 bytes, but only 90 are left in the file. The read
    // has to notice this before it passes anything to the output.
    testpacks::writeBytes(path, bytes.substr(0, bytes.size() - 10));
    std::ostringstream out;
    EXPECT_FALSE(readResource(location, out));
    EXPECT_TRUE(out.str().empty());
}
