#include "tests/cli/StudioFixture.h"

using clitest::runInChild;

namespace
{
using StudioCommands = clitest::StudioFiles;
} // namespace

TEST_F(StudioCommands, NewProjectsAreListedByNameWithTheirFolders)
{
    for (const char* name : {"Song", "beta", "Alpha"})
    {
        const auto made = runInChild("studio", {"new", name});
        EXPECT_EQ(made.code, 0) << made.output;
        EXPECT_TRUE(std::filesystem::exists(documents() / name / (std::string(name) + ".daw"))) << name;
    }
    const auto list = runInChild("studio", {"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.output, "Alpha\t" + (documents() / "Alpha").string() + "\nbeta\t" +
                               (documents() / "beta").string() + "\nSong\t" + (documents() / "Song").string() + "\n");
}

TEST_F(StudioCommands, ANameThatWouldLeaveDocumentsIsRefused)
{
    for (const char* name : {"../Outside", "a/b", ".."})
        clitest::expectOneLineError(runInChild("studio", {"new", name}), "no project can be named", name);
    EXPECT_FALSE(std::filesystem::exists(folder / "home/data/Outside"));
    EXPECT_EQ(runInChild("studio", {"rename"}).code, 2);
}

TEST_F(StudioCommands, TakesRecordedOnTwoTracksAreExportedAndListed)
{
    ASSERT_EQ(runInChild("studio", {"new", "Song"}).code, 0);
    const auto first = runInChild("studio", {"record", "Song", "--track", "1", input, "--preset", "CleanAmp"});
    ASSERT_EQ(first.code, 0) << first.output;
    const auto second = runInChild("studio", {"record", "Song", "--preset", "LeadAmp", "--track", "2", input});
    ASSERT_EQ(second.code, 0) << second.output;
    const auto project = documents() / "Song";
    for (const char* name : {"trackPreset0.xml", "trackPreset1.xml", "Audio/Track0Freeze.wav", "Audio/Track1Freeze.wav"})
        EXPECT_TRUE(std::filesystem::exists(project / name)) << name;
    EXPECT_NE(clitest::contents(project / "trackPreset0.xml"), clitest::contents(project / "trackPreset1.xml"));

    const auto exported = runInChild("studio", {"export", "Song", "mix.wav"});
    ASSERT_EQ(exported.code, 0) << exported.output;
    double rate = 0.0;
    const auto mix = clitest::readAll((folder / "mix.wav").string(), rate);
    ASSERT_EQ(mix.size(), 2u);
    EXPECT_EQ(rate, 44100.0);
    EXPECT_GT(*std::max_element(mix[0].begin(), mix[0].end()), 0.01f);
    EXPECT_EQ(clitest::contents(folder / "mix.wav"), clitest::contents(documents() / "Song.wav"));
    EXPECT_EQ(runInChild("studio", {"list"}).output, "Song\t" + project.string() + "\n");
}

TEST_F(StudioCommands, ARecordThatCannotHappenSaysWhyAndChangesNothing)
{
    ASSERT_EQ(runInChild("studio", {"new", "Song"}).code, 0);
    const auto file = documents() / "Song/Song.daw";
    const auto before = clitest::contents(file);
    clitest::writeText(folder / "text.wav", "no audio");
    const struct
    {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {{{"record", "Other", "--track", "1", input}, "no project 'Other'"},
                 {{"record", "Song", "--track", "9", input}, "track 9 is not one of 1..8"},
                 {{"record", "Song", "--track", "-1", input}, "track -1 is not one of 1..8"},
                 {{"record", "Song", "--track", "1", "text.wav"}, "no audio file"},
                 {{"record", "Song", "--track", "1", "missing.wav"}, "no audio file"},
                 {{"record", "Song", "--track", "1", input, "--preset", "Nowhere"}, "no preset or file 'Nowhere'"},
                 {{"export", "Other", "mix.wav"}, "no project 'Other'"},
                 {{"play", "Other"}, "no project 'Other'"}};
    for (const auto& c : cases)
        clitest::expectOneLineError(runInChild("studio", c.args), c.reason, c.args[1] + " " + c.args.back());
    EXPECT_EQ(clitest::contents(file), before);
    EXPECT_FALSE(std::filesystem::exists(documents() / "Song/Audio/Track0Freeze.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "mix.wav"));
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"record", "Song", input}, {"record", "Song", "--track", "x", input}, {"export", "Song"}, {"play"}})
        EXPECT_EQ(runInChild("studio", args).code, 2) << args.back();
}
