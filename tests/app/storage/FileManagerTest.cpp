/*
 * Checks where the application's folders lie and how files are copied, moved, emptied, dated and
 * measured. The folder and file tests work under the test's own root, with the home setting
 * pointing inside it, so no real user data is touched. The files are written through temporary
 * streams, which close at the end of the statement, so their content is on disk before the next
 * call reads it.
 */
#include "app/storage/FileManager.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/TestFolder.h"

#include <fstream>

namespace fs = std::filesystem;

using FileManagerTest = TestFolder;

TEST_F(FileManagerTest, FoldersLiveUnderTheHomeSetting)
{
    const std::string home = path("home");
    EXPECT_EQ(FileManager::pathInAppDocuments("Presets"), home + "/data/Documents/Presets");
    // Has to come before pathInAppPrivate is called, as asking for a private path creates the
    // folder. The documents path asked for above has not created it.
    EXPECT_FALSE(fs::exists(home + "/data/Application Support"));
    EXPECT_EQ(FileManager::pathInAppPrivate("Favorites"), home + "/data/Application Support/Favorites");
    EXPECT_TRUE(fs::is_directory(home + "/data/Application Support"));
    EXPECT_EQ(FileManager::appUserTemporaryPath(), home + "/data/Application Support/temporary");
    EXPECT_TRUE(fs::is_directory(FileManager::appUserTemporaryPath()));
    EXPECT_EQ(FileManager::pathInAppCaches("img"), home + "/cache/img");
    // No separator is added after the temporary folder.
    EXPECT_EQ(FileManager::pathInAppTemporary("x.wav"), FileManager::appTemporaryPath() + "x.wav");
}

TEST_F(FileManagerTest, EmptiesAFolderAtEveryDepthAndKeepsIt)
{
    // One file at each of three depths, so a removal that stops at the first level would leave
    // something behind.
    fs::create_directories(path("f/a/b"));
    for (const char* name : {"f/1", "f/a/2", "f/a/b/3"})
        std::ofstream(path(name)) << "x";
    // The path is given with a trailing slash, which must not change the result; the folder itself
    // survives.
    FileManager::removeAllFilesInFolder(path("f/"));
    EXPECT_TRUE(fs::is_directory(path("f")));
    EXPECT_TRUE(fs::is_empty(path("f")));

    std::ofstream(FileManager::pathInAppUserTemporary("left")) << "x";
    // The temporary folder is emptied but stays in place, so paths into it can be used straight
    // away.
    FileManager::createAndClenaupUserTemporary();
    EXPECT_TRUE(fs::is_empty(FileManager::appUserTemporaryPath()));
}

TEST_F(FileManagerTest, CopiesAndMovesIntoFoldersReplacingTheirNamesakes)
{
    fs::create_directories(path("to"));
    std::ofstream(path("song.wav")) << "new";
    // The same name with other content: reading new afterwards proves that the copy replaced it.
    std::ofstream(path("to/song.wav")) << "old";
    FileManager::copyFileInFolder(path("song.wav"), path("to"));
    std::string text;
    ASSERT_TRUE(readFileToString(path("to/song.wav"), text));
    EXPECT_EQ(text, "new");
    EXPECT_TRUE(fs::exists(path("song.wav")));

    // Opening the stream cuts the file to nothing first. The text differs from the copy made
    // above, so the check can tell the move from that earlier copy.
    std::ofstream(path("song.wav")) << "moved";
    FileManager::moveFileInFolder(path("song.wav"), path("to"));
    ASSERT_TRUE(readFileToString(path("to/song.wav"), text));
    EXPECT_EQ(text, "moved");
    EXPECT_FALSE(fs::exists(path("song.wav")));
}

TEST_F(FileManagerTest, ModificationDatesCompareExactly)
{
    std::ofstream(path("a")) << "a";
    std::ofstream(path("b")) << "b";
    EXPECT_FALSE(FileManager::filePathModificationDate(path("missing")).has_value());
    // A full day back, so the date cannot match the one b received when it was written a moment
    // ago.
    const FileManager::Date date = std::chrono::system_clock::now() - std::chrono::hours(24);
    ASSERT_TRUE(FileManager::setFilePathModificationDate(path("a"), date));
    EXPECT_FALSE(FileManager::fileExistsAtPathAndHaveSameModificationDateOf(path("a"), path("b")));
    FileManager::copyFileModificationDateFrom(path("a"), path("b"));
    EXPECT_TRUE(FileManager::fileExistsAtPathAndHaveSameModificationDateOf(path("a"), path("b")));
    // A missing file never counts as having the same date, and setting a date on it below reports
    // failure without creating it.
    EXPECT_FALSE(FileManager::fileExistsAtPathAndHaveSameModificationDateOf(path("missing"), path("b")));
    EXPECT_FALSE(FileManager::setFilePathModificationDate(path("missing"), date));
}

TEST_F(FileManagerTest, SizesAndFreeSpace)
{
    // The two files add up to 1000 + 24 = 1024 bytes; a total strictly above that shows that the
    // subfolder's own entry is counted.
    fs::create_directories(path("f/sub"));
    std::ofstream(path("f/one")) << std::string(1000, 'x');
    std::ofstream(path("f/sub/two")) << std::string(24, 'x');
    // The files' 1,024 bytes and the entry of the folder between them.
    EXPECT_GT(FileManager::sizeOfDirectory(path("f")), 1024u);
    // A megabyte is 1,048,576 bytes and the division rounds down: one byte short of 1.5 gives 1,
    // and one byte short of a whole one gives 0.
    EXPECT_EQ(FileManager::megabytesOf(1572863), 1);
    EXPECT_EQ(FileManager::megabytesOf(1048575), 0);
    EXPECT_GT(FileManager::getAvailableMegabytesOnMainVolume(), 0);
}
