/*
 * Checks the file helpers on real files in a fresh folder. Reads must report failure and clear
 * their output, failed writes must keep the old contents, and moves and copies must refuse an
 * existing target. Failures are provoked with a file size limit, a read-only folder and special
 * system paths.
 */
#include "platform/base/FileUtilities.h"

#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/TestFolder.h"

#include <fstream>

using FileUtilities = TestFolder;

TEST_F(FileUtilities, ReadsWholeFilesAndSaysWhetherTheyOpened)
{
    std::ofstream(path("empty"));
    // The length 4 is given because the text holds a zero byte, at which a plain C string would
    // end after "a".
    std::ofstream(path("bytes"), std::ios::binary) << std::string("a\0b\xff", 4);
    std::string text = "stale";
    EXPECT_TRUE(readFileToString(path("empty"), text));
    EXPECT_EQ(text, "");
    // The old text shows that a failed read empties its output instead of leaving it.
    text = "stale";
    EXPECT_FALSE(readFileToString(path("missing"), text));
    EXPECT_EQ(text, "");
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(readFileToBytes(path("bytes"), bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b', 0xff}));
    EXPECT_FALSE(readFileToBytes(path("missing"), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileUtilities, WritesReplaceTheFileOrLeaveItAsItWas)
{
    ASSERT_TRUE(writeStringToFile("old contents", path("file")));
    EXPECT_TRUE(writeBytesToFile({}, path("file")));
    std::string text;
    EXPECT_TRUE(readFileToString(path("file"), text));
    EXPECT_EQ(text, "");

    ASSERT_TRUE(writeStringToFile("kept", path("file")));
    // The step runs in a child process and returns true if the write failed: 5000 bytes do not fit
    // the limit of 1000. The child uses the same disk, so the file can be checked here afterwards.
    EXPECT_TRUE(
        withFileSizeLimit(1000, [&] { return !writeStringToFile(std::string(5000, 'x'), path("file")); }));
    EXPECT_TRUE(readFileToString(path("file"), text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(writeStringToFile("no room", "/dev/full"));
    EXPECT_FALSE(writeStringToFile("x", path("no/such/folder/file")));
    EXPECT_FALSE(writeStringToFile("x", "/proc/vantor-nothing")); // a folder nobody may add files to
}

TEST_F(FileUtilities, AReadOnlyFolderKeepsItsFile)
{
    ASSERT_TRUE(writeStringToFile("kept", path("file")));
    std::filesystem::permissions(root,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A user such as root may write despite the permissions, and then the failure cannot be
    // provoked. TestFolder restores the owner's rights before removing the folder.
    if (::access(root.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only folders";
    EXPECT_FALSE(writeStringToFile("lost", path("file")));
    std::string text;
    EXPECT_TRUE(readFileToString(path("file"), text));
    EXPECT_EQ(text, "kept");
}

TEST_F(FileUtilities, MakeDirectoryCreatesOneFolderOnly)
{
    EXPECT_TRUE(makeDirectory(path("one")));
    EXPECT_FALSE(makeDirectory(path("one")));
    // The parent "two" is missing and must not be created on the way.
    EXPECT_FALSE(makeDirectory(path("two/three")));
    EXPECT_FALSE(std::filesystem::exists(path("two")));
}

TEST(FormatString, FormatsAndCutsAt1999Bytes)
{
    std::string out;
    formatString(out, "%d-%2.8f", 7, 0.5);
    EXPECT_EQ(out, "7-0.50000000");
    // Of 3000 characters 1999 remain; the rest is cut without an error.
    formatString(out, "%s", std::string(3000, 'x').c_str());
    EXPECT_EQ(out, std::string(1999, 'x'));
}

TEST_F(FileUtilities, MovesAndCopiesNeverReplaceAnything)
{
    ASSERT_TRUE(writeStringToFile("a", path("a")));
    ASSERT_TRUE(writeStringToFile("b", path("b")));
    ASSERT_TRUE(makeDirectory(path("folder")));
    ASSERT_TRUE(writeStringToFile("inner", path("folder/inner")));
    std::string text;

    EXPECT_FALSE(movePathWithoutReplacing(path("a"), path("b")));
    EXPECT_FALSE(copyPathWithoutReplacing(path("a"), path("b")));
    EXPECT_FALSE(copyPathWithoutReplacing(path("a"), path("folder")));
    EXPECT_FALSE(copyPathWithoutReplacing(path("missing"), path("c")));
    EXPECT_FALSE(std::filesystem::exists(path("c")));
    // A failed copy must not leave a partial file beside the target either.
    EXPECT_FALSE(std::filesystem::exists(path("c.partial")));
    ASSERT_TRUE(readFileToString(path("b"), text));
    EXPECT_EQ(text, "b");

    EXPECT_TRUE(copyPathWithoutReplacing(path("a"), path("c")));
    EXPECT_TRUE(copyPathWithoutReplacing(path("folder"), path("folder copy")));
    ASSERT_TRUE(readFileToString(path("folder copy/inner"), text));
    EXPECT_EQ(text, "inner");
    EXPECT_TRUE(movePathWithoutReplacing(path("c"), path("d")));
    ASSERT_TRUE(readFileToString(path("d"), text));
    EXPECT_EQ(text, "a");
    // A move, unlike the copy before it, removes the source.
    EXPECT_FALSE(std::filesystem::exists(path("c")));
}
