// `vantor import`: the questions on the terminal, the copy into Documents and what is never replaced
// without a yes.
#include "tests/cli/CommandRun.h"
#include "tests/platform/TestFolder.h"

#include "platform/base/FileUtilities.h"

#include <cstdio>
#include <string>

using clitest::runInChild;

namespace
{
struct ImportCommand : TestFolder
{
    std::string documentsFile(const std::string& name) const
    {
        std::string text;
        return readFileToString((root / "home/data/Documents" / name).string(), text) ? text : "<none>";
    }
    // A child whose standard input holds `typed`.
    clitest::ChildRun runTyping(const std::string& typed, const std::vector<std::string>& args)
    {
        const std::string input = path("typed.txt");
        // Written before the child starts, because the child opens it by name. When its lines run
        // out, the next question meets the end of input.
        EXPECT_TRUE(writeStringToFile(typed, input));
        // The reopening happens in the child, so the test's own standard input is left alone. A
        // failed reopen makes the setup return false.
        return runInChild("import", args,
                          [input] { return std::freopen(input.c_str(), "r", stdin) != nullptr; });
    }
};
} // namespace

TEST_F(ImportCommand, TheAnswerTypedDecidesAndAReplacementIsAskedForAgain)
{
    struct Case
    {
        const char* typed;
        const char* content; // of the file to import
        int code;
        const char* inDocuments;
    };
    const std::string song = path("song.wav");
    // The rows share one Documents folder and depend on their order: what one leaves there is what
    // the next finds. Row 3 puts "first" there, so in row 4 the "ok" answers only the opening
    // question, the replacement question gets no answer, and the run ends with 1 and "first" still
    // in place.
    for (const Case c : {Case{"cancel\n", "first", 1, "<none>"},
                         {"", "first", 1, "<none>"},
                         {"OK\n", "first", 0, "first"},
                         {"ok\n", "second", 1, "first"},
                         {"ok\nno\n", "second", 1, "first"},
                         {"ok\nreplace\n", "second", 0, "second"},
                         {"y\nno\n", "third", 1, "second"},
                         {"YES\nY\n", "third", 0, "third"},
                         {"yes\nyes\n", "fourth", 0, "fourth"}})
    {
        // The song gets the row's text under the same name, so the copy's content tells which
        // import wrote it.
        ASSERT_TRUE(writeStringToFile(c.content, song));
        const auto run = runTyping(c.typed, {song});
        EXPECT_EQ(run.code, c.code) << c.typed << "\n" << run.output;
        EXPECT_EQ(documentsFile("song.wav"), c.inDocuments) << c.typed;
        EXPECT_TRUE(run.says("Open \"song.wav\" ? [Cancel/Ok]")) << run.output;
        // Checked in both directions: the line must appear when the code is 0 and be absent when
        // the import was declined.
        EXPECT_EQ(run.says("imported to " + (root / "home/data/Documents/song.wav").string() + "\n"),
                  c.code == 0)
            << run.output;
    }
}

TEST_F(ImportCommand, YesAnswersEveryQuestionAndSaysSo)
{
    const std::string song = path("song.wav");
    // The first pass finds no copy in Documents, the second meets the one just made and has to
    // replace it.
    for (const char* content : {"first", "second"})
    {
        ASSERT_TRUE(writeStringToFile(content, song));
        const auto run = runInChild("import", {song, "--yes"});
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_TRUE(run.says("Import successful.")) << run.output;
        EXPECT_EQ(documentsFile("song.wav"), content);
    }
    // By this third import a copy exists, so the question is printed along with the answer that
    // --yes gave it.
    EXPECT_TRUE(runInChild("import", {song, "--yes"})
                    .says("Replace \"song.wav\" in Documents ? [Cancel/Replace] Replace"));
}

TEST_F(ImportCommand, FailuresAndBadArgumentsAreReported)
{
    const auto missing = runInChild("import", {path("absent.wav"), "--yes"});
    EXPECT_EQ(missing.code, 1) << missing.output;
    EXPECT_TRUE(missing.says("An error occurred while importing your file.")) << missing.output;
    EXPECT_TRUE(missing.says("vantor import: '")) << missing.output;
    // No file, an unknown option and a second file are errors of usage and exit with 2, unlike the
    // failed import above, which exits with 1.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"a.wav", "--no"}, {"a.wav", "--yes", "b.wav"}})
        EXPECT_EQ(runInChild("import", args).code, 2) << ::testing::PrintToString(args);
}

TEST_F(ImportCommand, AnImportedSongPlaysByItsName)
{
    const std::string song = path("riff.wav");
    clitest::writeFloatWav(song, std::vector<float>(44100, 0.25f), 44100.0);
    ASSERT_EQ(runInChild("import", {song, "--yes"}).code, 0);
    // With the source gone, the copy in Documents is what remains to be played.
    std::filesystem::remove(song);
    const auto elsewhere = root / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The child moves to a folder without riff.wav, so the bare name has to be found through
    // Documents, while out.wav lands in the folder it moved to.
    const auto played =
        runInChild("play", {"riff.wav", "out.wav"}, [&] { return ::chdir(elsewhere.c_str()) == 0; });
    EXPECT_EQ(played.code, 0) << played.output;
    EXPECT_TRUE(played.says("played riff.wav")) << played.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere / "out.wav"));
    // A name that was not imported fails from the same folder.
    EXPECT_EQ(
        runInChild("play", {"other.wav", "out.wav"}, [&] { return ::chdir(elsewhere.c_str()) == 0; }).code,
        1);
}
