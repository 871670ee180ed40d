/*
 * Pins down how the path helpers split and rebuild a path, and which names may stand for one file
 * in a folder. Those checks work on text alone; the last test creates real files to check removal.
 * A trailing slash is what marks a folder, both when a path is taken apart and when a folder is to
 * be removed.
 */
#include "app/storage/PathString.h"

#include "tests/platform/TestFolder.h"

#include <fstream>

TEST(PathString, TakesPathsApart)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* extension;
        const char* withoutExtension;
        const char* withoutFileName;
    };
    // The rows cover the awkward cases: a dot in a parent folder is no extension, a leading dot
    // belongs to the name, and just the last dot counts. With a trailing slash the file name is
    // empty, yet "/a/folder.pak/" still has the extension "pak".
    const Case cases[] = {
        {"/a/b/song.wav", "song.wav", "wav", "/a/b/song", "/a/b/"},
        {"/a/b/", "", "", "/a/b", "/a/b/"},
        {"/a/b.c/d", "d", "", "/a/b.c/d", "/a/b.c/"},
        {"/a/.hidden", ".hidden", "", "/a/.hidden", "/a/"},
        {"name.tar.gz", "name.tar.gz", "gz", "name.tar", ""},
        {"/a/folder.pak/", "", "pak", "/a/folder", "/a/folder.pak/"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(pathFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(pathFileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(pathWithoutExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(pathWithoutFileName(c.path), c.withoutFileName) << c.path;
    }
    EXPECT_EQ(pathReplaceExtension("/a/song.wav", "m4a"), "/a/song.m4a");
    EXPECT_EQ(pathReplaceName("/a/song.wav", "take.wav"), "/a/take.wav");
    EXPECT_TRUE(pathIsFolder("/a/"));
    EXPECT_FALSE(pathIsFolder("/a"));
    EXPECT_FALSE(pathIsFolder(""));
    EXPECT_EQ(pathWithoutFolderSeparator("/a/"), "/a");
    EXPECT_EQ(pathWithoutFolderSeparator("/a"), "/a");
    EXPECT_EQ(pathMakeWithFolderSeparator("/a"), "/a/");
    EXPECT_EQ(pathMakeWithFolderSeparator("/a/"), "/a/");
}

TEST(PathString, OnlyPlainNamesStandForOneFileInItsFolder)
{
    for (const char* name : {"Clean Lead", "Rock & Roll (2)", "..hidden", "été", "a.b"})
        EXPECT_TRUE(isPlainFileName(name)) << name;
    // The explicit length of 5 keeps the zero byte and the x after it; built from the bare
    // literal, the string would end at "nul".
    const std::string refused[] = {"", ".", "..", "../up", "a/b", "/abs", "tab\there", std::string("nul\0x", 5)};
    for (const std::string& name : refused)
        EXPECT_FALSE(isPlainFileName(name)) << name;
}

using PathOnDisk = TestFolder;

TEST_F(PathOnDisk, RemovesFilesAndFolders)
{
    std::filesystem::create_directories(path("f/inner"));
    std::ofstream(path("f/inner/x"));
    std::ofstream(path("file"));
    EXPECT_TRUE(pathExists(path("file")));
    EXPECT_TRUE(pathRemove(path("file")));
    EXPECT_FALSE(pathExists(path("file")));
    EXPECT_FALSE(pathRemove(path("file")));
    // Without the trailing slash the call is refused and the folder stays. With it, the folder
    // goes together with what it contains.
    EXPECT_FALSE(pathRemoveFolder(path("f")));
    EXPECT_TRUE(pathExists(path("f")));
    EXPECT_TRUE(pathRemoveFolder(path("f/")));
    EXPECT_FALSE(pathExists(path("f")));
}
