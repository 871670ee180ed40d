// How the render command resolves the paths it is given: failures are one-line
// errors with their reason, and the output never lands on the input.
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using clitest::ChildRun;
using clitest::contents;
using clitest::expectOneLineError;
using clitest::RenderFiles;
using clitest::runInChild;

namespace
{
// Sets an environment variable while it lives.
struct ScopedVariable
{
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        // Copied before setenv runs, since changing the environment may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) saved = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // A variable that did not exist is removed again, because one set to an empty string would
        // still count as set.
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name;
    // Empty when the variable was not set, which differs from holding an empty string.
    std::optional<std::string> saved;
};
} // namespace

TEST_F(RenderFiles, PathsThatCannotBeResolvedAreOneLineErrorsWithTheReason)
{
    // Each link names the other, so following either never reaches a file.
    fs::create_symlink("loop2", folder / "loop1");
    fs::create_symlink("loop1", folder / "loop2");
    // Common file systems allow 255 bytes for one name.
    const std::string longName(300, 'n');
    std::string longPath; // over 4096 bytes, though each part is short
    // 2100 times two bytes plus the six of "in.wav" gives 4206. Each "./" stays in the same
    // folder, so only the length is at fault.
    for (int i = 0; i < 2100; ++i)
        longPath += "./";
    longPath += "in.wav";
    struct Case
    {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{longName + ".wav", "out.wav"}, "File name too long"},
        {{"in.wav", longName + ".wav"}, "File name too long"},
        {{longPath, "out.wav"}, "File name too long"},
        {{"loop1", "out.wav"}, "Too many levels of symbolic links"},
        {{"loop1/in.wav", "out.wav"}, "Too many levels of symbolic links"},
        {{"in.wav", "loop1/out.wav"}, "Too many levels of symbolic links"},
    };
    const std::string before = contents(input);
    for (const Case& c : cases)
    {
        std::vector<std::string> args{"--empty"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The label takes 20 characters of each path, as the long ones run to 304 and 4206.
        expectOneLineError(runInChild("render", args), c.reason,
                           c.args[0].substr(0, 20) + " " + c.args[1].substr(0, 20));
    }
    EXPECT_TRUE(contents(input) == before);
    EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(hiddenNames().empty());
}

TEST_F(RenderFiles, FoldersThatCannotBeSearchedAreOneLineErrorsForAnyUser)
{
    fs::create_directory(folder / "locked");
    fs::copy_file(input, folder / "locked" / "in.wav");
    fs::permissions(folder, fs::perms::all); // the unprivileged child reads in.wav and enters the folder
    // Locked only after the copy, which needs to write into the folder.
    fs::permissions(folder / "locked", fs::perms::none);
    // One path of each pair goes through the locked folder, first the input, then the output.
    for (const auto& args : {std::vector<std::string>{"locked/in.wav", output},
                             std::vector<std::string>{input, "locked/out.wav"}})
    {
        // Root passes over permission bits, so the failure shows only in a child without its
        // rights.
        const ChildRun run = runInChild("render", {"--empty", args[0], args[1]}, clitest::asUnprivilegedUser);
        if (run.code == 125) GTEST_SKIP() << "cannot run a child as an unprivileged user";
        expectOneLineError(run, "Permission denied", args[0] + " " + args[1]);
    }
}

TEST_F(RenderFiles, TheOutputNeverLandsOnTheInput)
{
    // With $HOME here, a "~" taken for the home folder would name the input.
    const ScopedVariable home("HOME", folder.string());
    fs::create_directories(folder / "sub");
    fs::create_directories(folder / "elsewhere" / "deep");
    fs::create_directories(folder / "~");
    fs::create_directory_symlink(folder / "sub", folder / "near");                // near/.. is the folder
    fs::create_directory_symlink(folder / "elsewhere" / "deep", folder / "away"); // away/.. is elsewhere
    fs::create_symlink(input, folder / "alias.wav");
    // A hard link has no target to resolve: only comparing the files' identity shows that both
    // names are one file.
    fs::create_hard_link(input, folder / "twin.wav");
    const std::string before = contents(input);

    // Every spelling here reaches the input, through dots, a folder link, a file link or a second
    // name.
    for (const char* out : {"in.wav", "./in.wav", "sub/../in.wav", "near/../in.wav", "alias.wav", "twin.wav"})
    {
        EXPECT_EQ(clitest::runCommand("render", {"--empty", "in.wav", out}), 2) << out;
        EXPECT_TRUE(contents(input) == before) << out;
    }
    struct Landing
    {
        const char* out;
        fs::path file;
    };
    // The reverse case: these look like the input but name other files, so the render must
    // succeed. Striking out "away/.." as text would leave "in.wav", the input; following the link
    // enters elsewhere/deep, whose parent is elsewhere.
    for (const Landing& c : {Landing{"away/../in.wav", folder / "elsewhere" / "in.wav"},
                             Landing{"~/in.wav", folder / "~" / "in.wav"}})
    {
        EXPECT_EQ(clitest::runCommand("render", {"--empty", "in.wav", c.out}), 0) << c.out;
        EXPECT_TRUE(contents(input) == before) << c.out;
        double rate = 0.0;
        EXPECT_EQ(clitest::readAll(c.file.string(), rate).size(), 2u) << c.out;
    }
    EXPECT_TRUE(hiddenNames().empty());
}
