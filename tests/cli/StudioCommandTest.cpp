/*
 * Runs the `vantor studio` verbs new, list, record, export, delete and play, and checks their exit
 * code, their output and the files they leave. Within a test the commands build on each other:
 * `new` makes the project that later ones record into, export or delete. Refusals come in two
 * forms. A well-formed request that cannot be met gives a one-line error, while a malformed
 * command line exits with 2 and prints the usage. After either, the project file is compared with
 * a copy read beforehand.
 */
#include "tests/cli/StudioFixture.h"

namespace
{
using StudioCommands = clitest::StudioFiles;
} // namespace

TEST_F(StudioCommands, NewProjectsAreListedByNameWithTheirFolders)
{
    // Made out of order and in mixed case: the listing below puts beta between Alpha and Song,
    // where a plain byte order would put it last, after all capitals.
    for (const char* name : {"Song", "beta", "Alpha"})
    {
        const auto made = studio({"new", name});
        EXPECT_EQ(made.code, 0) << made.output;
        EXPECT_TRUE(std::filesystem::exists(documents() / name / (std::string(name) + ".daw"))) << name;
    }
    const auto list = studio({"list"});
    EXPECT_EQ(list.code, 0);
    // The whole output is compared, so an extra line or a changed separator fails too: one line
    // per project, its name, a tab and its folder.
    EXPECT_EQ(list.output, "Alpha\t" + (documents() / "Alpha").string() + "\nbeta\t" +
                               (documents() / "beta").string() + "\nSong\t" + (documents() / "Song").string() + "\n");
}

TEST_F(StudioCommands, ANameThatWouldLeaveDocumentsIsRefused)
{
    for (const char* name : {"../Outside", "a/b", ".."})
        clitest::expectOneLineError(studio({"new", name}), "no project can be named", name);
    // The place one level above Documents where "../Outside" would have landed.
    EXPECT_FALSE(std::filesystem::exists(folder / "home/data/Outside"));
}

TEST_F(StudioCommands, ATakenNameIsRefusedAndADeletedProjectGoes)
{
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    // A second project that must outlive the deletion of the first.
    ASSERT_EQ(studio({"new", "Other"}).code, 0);
    const auto before = clitest::contents(documents() / "Song/Song.daw");
    clitest::expectOneLineError(studio({"new", "Song"}), "a project 'Song' exists already", "new Song");
    // The refused `new` must not have replaced the existing project file with an empty one.
    EXPECT_EQ(clitest::contents(documents() / "Song/Song.daw"), before);

    const auto deleted = studio({"delete", "Song"});
    EXPECT_EQ(deleted.code, 0) << deleted.output;
    EXPECT_FALSE(std::filesystem::exists(documents() / "Song"));
    EXPECT_EQ(studio({"list"}).output, "Other\t" + (documents() / "Other").string() + "\n");
    clitest::expectOneLineError(studio({"delete", "Song"}), "no project 'Song'", "delete Song again");
    EXPECT_EQ(studio({"new", "Song"}).code, 0) << "the name is free again";
}

TEST_F(StudioCommands, TakesRecordedOnTwoTracksAreExportedAndListed)
{
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    // The two records give their options in different orders, before and after the input file, and
    // both must be understood.
    const auto first = studio({"record", "Song", "--track", "1", input, "--preset", "CleanAmp"});
    ASSERT_EQ(first.code, 0) << first.output;
    const auto second = studio({"record", "Song", "--preset", "LeadAmp", "--track", "2", input});
    ASSERT_EQ(second.code, 0) << second.output;
    const auto project = documents() / "Song";
    // Tracks count from 1 on the command line and from 0 in the file names: `--track 1` writes
    // trackPreset0.xml and Track0Freeze.wav.
    for (const char* name : {"trackPreset0.xml", "trackPreset1.xml", "Audio/Track0Freeze.wav", "Audio/Track1Freeze.wav"})
        EXPECT_TRUE(std::filesystem::exists(project / name)) << name;
    // CleanAmp and LeadAmp were recorded on different tracks, so equal files would mean that one
    // preset had been stored for both.
    EXPECT_NE(clitest::contents(project / "trackPreset0.xml"), clitest::contents(project / "trackPreset1.xml"));

    const auto exported = studio({"export", "Song", "mix.wav"});
    ASSERT_EQ(exported.code, 0) << exported.output;
    double rate = 0.0;
    const auto mix = clitest::readAll((folder / "mix.wav").string(), rate);
    ASSERT_EQ(mix.size(), 2u);
    EXPECT_EQ(rate, 44100.0);
    // Guards against a silent mix, which would still have the right channels and rate.
    EXPECT_GT(*std::max_element(mix[0].begin(), mix[0].end()), 0.01f);
    // An export writes the mix twice: to the named output and, under the project's name, to
    // Documents.
    EXPECT_EQ(clitest::contents(folder / "mix.wav"), clitest::contents(documents() / "Song.wav"));
    // The Song.wav now lying beside the project folder must not be listed as a project.
    EXPECT_EQ(studio({"list"}).output, "Song\t" + project.string() + "\n");

    // At the rate a device mixes at, the same takes.
    const auto at48 = studio({"export", "Song", "mix48.wav", "--rate", "48000", "--yes"});
    // The first export left a Song.wav in Documents, and replacing it needs the user's consent,
    // which `--yes` gives.
    ASSERT_EQ(at48.code, 0) << at48.output;
    const auto mix48 = clitest::readAll((folder / "mix48.wav").string(), rate);
    ASSERT_EQ(mix48.size(), 2u);
    EXPECT_EQ(rate, 48000.0);
    // The same duration at a higher rate needs more frames: 44100 frames become 48000, a ratio of
    // about 1.088.
    EXPECT_NEAR(double(mix48[0].size()) / double(mix[0].size()), 48000.0 / 44100.0, 0.01);
    // Samples fall on other points of the wave at another rate, so the peaks agree only roughly:
    // for a peak of 0.3, within 0.03.
    EXPECT_NEAR(*std::max_element(mix48[0].begin(), mix48[0].end()), *std::max_element(mix[0].begin(), mix[0].end()),
                0.1 * *std::max_element(mix[0].begin(), mix[0].end()));
}

TEST_F(StudioCommands, ARecordThatCannotHappenSaysWhyAndChangesNothing)
{
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    const auto file = documents() / "Song/Song.daw";
    const auto before = clitest::contents(file);
    // This file exists but holds text, so it gets past the check for a missing file and must be
    // refused for its contents.
    clitest::writeText(folder / "text.wav", "no audio");
    const struct
    {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {{{"record", "Other", "--track", "1", input}, "no project 'Other'"},
                 {{"record", "Song", "--track", "1", "text.wav"}, "not an audio file"},
                 {{"record", "Song", "--track", "1", "missing.wav"}, "no such file"},
                 {{"record", "Song", "--track", "1", "."}, "it is a folder"},
                 {{"export", "Other", "mix.wav"}, "no project 'Other'"},
                 {{"play", "Other"}, "no project 'Other'"},
                 {{"play", "Other", "--backend", "jack", "--device", "none"}, "no project 'Other'"}};
    // The cases share one project and run in turn, so the checks after the loop cover them all at
    // once.
    for (const auto& c : cases)
        clitest::expectOneLineError(studio(c.args), c.reason, c.args[1] + " " + c.args.back());
    EXPECT_EQ(clitest::contents(file), before);
    EXPECT_EQ(audioFiles("Song"), std::vector<std::string>{}) << "nothing copied into the project";
    EXPECT_FALSE(std::filesystem::exists(folder / "mix.wav"));
}

// Each refusal names the word it refused and leaves the project as it was.
TEST_F(StudioCommands, UsageErrorsNameTheWordRefused)
{
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    const auto file = documents() / "Song/Song.daw";
    const auto before = clitest::contents(file);
    const struct
    {
        std::vector<std::string> args;
        const char* word;
    } cases[] = {{{}, "verb"},
                 {{"rename", "Song"}, "'rename'"},
                 {{"new"}, "NAME"},
                 {{"list", "Song"}, "'Song'"},
                 {{"record", "Song", input}, "--track"},
                 {{"record", "Song", "--track", "x", input}, "'x'"},
                 {{"record", "Song", "--track", "9", input}, "track 9 is not one of 1..8"},
                 {{"record", "Song", "--track", "0", input}, "track 0 is not one of 1..8"},
                 {{"record", "Song", "--track", "1", input, "--preset", "Nope"}, "'Nope'"},
                 {{"record", "Song", "--track", "1", input, "more.wav"}, "'more.wav'"},
                 {{"record", "Song", input, "--track"}, "'--track' needs a value"},
                 {{"export", "Song"}, "OUT.wav"},
                 {{"export", "Song", "mix.wav", "--preset", "CleanAmp"}, "'--preset'"},
                 {{"export", "Song", "mix.wav", "--rate", "22050"}, "'22050' is not 44100, 48000, 88200 or 96000"},
                 {{"export", "Song", "mix.wav", "--rate", "fast"}, "'fast'"},
                 {{"play"}, "NAME"},
                 {{"play", "Song", "--backend", "pulse"}, "'pulse'"},
                 {{"play", "Song", "--rate", "48000"}, "'--rate'"}};
    for (const auto& c : cases)
    {
        const auto run = studio(c.args);
        // back() on an empty vector is undefined, so the case without arguments gets a label of
        // its own.
        const auto what = c.args.empty() ? std::string("(none)") : c.args.back();
        EXPECT_EQ(run.code, 2) << what << "\n" << run.output;
        EXPECT_TRUE(run.says(c.word)) << what << ": expected '" << c.word << "' in\n" << run.output;
        EXPECT_TRUE(run.says("usage: vantor studio")) << what;
    }
    // Some refused records named a real input and a real project, so a check made too late would
    // leave a changed project file or a copied take.
    EXPECT_EQ(clitest::contents(file), before);
    EXPECT_EQ(audioFiles("Song"), std::vector<std::string>{});
}
