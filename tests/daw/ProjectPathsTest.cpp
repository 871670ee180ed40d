/*
 * Checks that a name stays inside its folder and that a taken name gets the next free number.
 */
#include "daw/ProjectPaths.h"
#include "tests/daw/DawTestSupport.h"

using namespace QN::DAW;

namespace
{
class ProjectPathsTest : public DawTest
{
};

TEST_F(ProjectPathsTest, ANameIsAFileDirectlyInItsFolderOrNone)
{
    // JUCE reads a path starting with "~" as a home folder, so these names must be kept as plain
    // file names.
    for (const char* name : {"Song", "~", "~root", "..Song", "a b"})
        EXPECT_EQ(fileInFolder(folder, name).getParentDirectory(), folder) << name;
    for (const char* name : {"", ".", "..", "a/b", "../x", "a\\b", "/etc"})
        EXPECT_EQ(fileInFolder(folder, name), juce::File()) << name;
    EXPECT_EQ(fileInFolder(folder, juce::String::repeatedString("x", 256)), juce::File());
}

TEST_F(ProjectPathsTest, AFreeChildCountsOnInBracketsAfterTheNamesThatAreTaken)
{
    for (const char* taken : {"Audio", "Vocals.wav", "Vocals(2).wav", "Take(7)", "Odd)"})
        ASSERT_TRUE(folder.getChildFile(taken).create());
    // "Vocals" and "Vocals(2)" are taken, so 3 is next. "Take(7)" counts on to 8, but "Odd)" has
    // no number in brackets and starts at 2.
    const struct
    {
        const char* prefix;
        const char* suffix;
        const char* free;
    } cases[] = {
        {"Song", "", "Song"},           {"Audio", "", "Audio(2)"}, {"Vocals", ".wav", "Vocals(3).wav"},
        {"Take(7)", "", "Take(8)"},     {"Odd)", "", "Odd)(2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeChildFile(folder, c.prefix, c.suffix), folder.getChildFile(c.free)) << c.prefix;
    EXPECT_EQ(freeChildFile(folder, "../Audio", ""), juce::File());
}
} // namespace
