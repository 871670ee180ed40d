// The studio never loses a file: writes that fail on a full disk leave the old files, a mix that would be
// wrong is refused, a song of the project's name is replaced only once the user says so, and no project or
// song takes the name of the folder every import clears.
#include "tests/cli/StudioFixture.h"

#include "platform/base/FileUtilities.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{
struct StudioData : clitest::StudioFiles
{
    // A project "Song" with a take on track 2, exported once: its kept mix in Documents.
    void recordAndExport()
    {
        ASSERT_EQ(studio({"new", "Song"}).code, 0);
        const auto recorded = studio({"record", "Song", "--track", "2", input, "--preset", "CleanAmp"});
        ASSERT_EQ(recorded.code, 0) << recorded.output;
        const auto exported = studio({"export", "Song", "first.wav"});
        ASSERT_EQ(exported.code, 0) << exported.output;
        keptMix = clitest::contents(documents() / "Song.wav");
    }
    fs::path project() const { return documents() / "Song"; }
    // The project's file and every file in its folders, by name.
    std::map<std::string, std::string> projectFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(project()))
            if (entry.is_regular_file()) files[fs::relative(entry.path(), project()).string()] = clitest::contents(entry.path());
        return files;
    }
    // `vantor studio ARGS` in a child that may write no file beyond `bytes` (0: no limit) and whose input
    // holds `typed`.
    clitest::ChildRun studioWith(const std::vector<std::string>& args, rlim_t bytes, const std::string& typed = "")
    {
        const auto typedFile = (folder / "typed.txt").string();
        EXPECT_TRUE(writeStringToFile(typed, typedFile));
        return clitest::runInChild("studio", args,
                                   [&]
                                   {
                                       std::signal(SIGXFSZ, SIG_IGN);
                                       const rlimit limit{bytes, bytes};
                                       return std::freopen(typedFile.c_str(), "r", stdin) != nullptr &&
                                              (bytes == 0 || ::setrlimit(RLIMIT_FSIZE, &limit) == 0);
                                   });
    }
    std::string keptMix;
};

// Gives the attribute `key` of the project file the value `value`: its first one, or with `before` the last
// one before that text.
void setValue(const fs::path& file, const std::string& key, const std::string& value, const std::string& before = "")
{
    auto text = clitest::contents(file);
    const auto anchor = before.empty() ? std::string::npos : text.find(before);
    const auto at = (before.empty() ? text.find(key + "=\"") : text.rfind(key + "=\"", anchor)) + key.size() + 2;
    ASSERT_TRUE(at > key.size() + 1 && at < text.size()) << key;
    text.replace(at, text.find('"', at) - at, value);
    clitest::writeText(file, text);
}
} // namespace

// A disk that fills during the render or the copy, even within its last block, leaves the old output and
// the old kept mix.
TEST_F(StudioData, AnExportOntoAFullDiskKeepsTheOldFiles)
{
    recordAndExport();
    const auto size = fs::file_size(documents() / "Song.wav");
    for (const rlim_t limit : {rlim_t(size / 2), rlim_t(size - 100)})
    {
        clitest::writeText(folder / "mix.wav", "the mix before");
        const auto run = studioWith({"export", "Song", "mix.wav", "--yes"}, limit);
        clitest::expectOneLineError(run, "failed", std::to_string(limit) + " bytes");
        EXPECT_EQ(clitest::contents(folder / "mix.wav"), "the mix before") << limit;
        EXPECT_TRUE(clitest::contents(documents() / "Song.wav") == keptMix) << limit;
        EXPECT_TRUE(hiddenNames().empty()) << limit;
    }
}

// A take whose copy or freeze does not fit leaves the project as it was on disk: no new take, no changed
// preset, no clip without a freeze.
TEST_F(StudioData, ARecordOntoAFullDiskChangesNothing)
{
    recordAndExport();
    const auto take = (folder / "take.wav").string();
    clitest::writeFloatWav(take, clitest::sine(220.0, 0.3f, 0.5, 44100.0), 44100.0);
    // The take's freeze where there is room.
    ASSERT_EQ(studio({"new", "Other"}).code, 0);
    ASSERT_EQ(studio({"record", "Other", "--track", "2", take, "--preset", "LeadAmp"}).code, 0);
    const auto freezeSize = fs::file_size(documents() / "Other/Audio/Track1Freeze.wav");
    const auto before = projectFiles();
    const struct
    {
        rlim_t limit;
        const char* reason;
    } cases[] = {{20000, "cannot write the take"},
                 {rlim_t(freezeSize / 2), "the freeze of track 2 failed"},
                 {rlim_t(freezeSize - 100), "the freeze of track 2 failed"}};
    for (const auto& c : cases)
    {
        const auto run = studioWith({"record", "Song", "--track", "2", take, "--preset", "LeadAmp"}, c.limit);
        clitest::expectOneLineError(run, c.reason, std::to_string(c.limit) + " bytes");
        EXPECT_FALSE(run.says("frozen")) << run.output;
        EXPECT_TRUE(projectFiles() == before) << c.limit;
        EXPECT_TRUE(hiddenNames().empty()) << c.limit;
    }
    EXPECT_EQ(studio({"record", "Song", "--track", "2", take}).code, 0) << "with room the same take goes in";
}

// A mix that would leave out a track or clip is refused with the reason; one that plays right is written.
TEST_F(StudioData, AMixThatWouldBeWrongIsRefusedNamingWhy)
{
    recordAndExport();
    const auto file = project() / "Song.daw";
    const auto audio = project() / "Audio";
    const auto files = audioFiles("Song");
    ASSERT_EQ(files.size(), 2u);
    const auto take = files[0] == "Track1Freeze.wav" ? files[1] : files[0];
    fs::copy(project(), folder / "whole", fs::copy_options::recursive);
    const auto track2 = "audioTrackIndex=\"1\"";
    const struct
    {
        const char* what;
        std::function<void()> damage;
        std::string reason; // empty: the mix is right and written
    } cases[] = {
        {"a missing freeze", [&] { fs::remove(audio / "Track1Freeze.wav"); },
         "track 2 plays 'Track1Freeze.wav', which is missing or no audio"},
        {"a freeze that is no audio", [&] { clitest::writeText(audio / "Track1Freeze.wav", "text"); },
         "track 2 plays 'Track1Freeze.wav'"},
        {"a missing take under its freeze", [&] { fs::remove(audio / take); }, ""},
        {"a missing take of an edited track, frozen again",
         [&]
         {
             fs::remove(audio / take);
             setValue(file, "edited", "1", track2);
         },
         "track 2 plays '" + take + "'"},
        {"a fader not a number", [&] { setValue(file, "volumeFader", "nan", track2); },
         "track 2's volumeFader is 'nan'"},
        {"an infinite clip gain", [&] { setValue(file, "amplitude", "inf"); }, "track 2's amplitude is 'inf'"},
        {"a master effect beyond a float", [&] { setValue(file, "cParam_masterEqBand0_Gain", "1e39"); },
         "the mixer's cParam_masterEqBand0_Gain is '1e39'"},
    };
    for (const auto& c : cases)
    {
        clitest::writeText(folder / "mix.wav", "the mix before");
        c.damage();
        const auto run = studioWith({"export", "Song", "mix.wav", "--yes"}, 0);
        if (c.reason.empty())
            EXPECT_EQ(run.code, 0) << c.what << "\n" << run.output;
        else
        {
            clitest::expectOneLineError(run, c.reason, c.what);
            EXPECT_EQ(clitest::contents(folder / "mix.wav"), "the mix before") << c.what;
            EXPECT_TRUE(clitest::contents(documents() / "Song.wav") == keptMix) << c.what;
        }
        fs::remove_all(project());
        fs::copy(folder / "whole", project(), fs::copy_options::recursive);
    }
}

// The mix kept under the project's name replaces a file of that name in Documents (an imported song, an
// earlier mix) only once the user answers Replace, or with --yes.
TEST_F(StudioData, ASongOfTheProjectsNameIsReplacedOnlyOnceTheUserSaysSo)
{
    recordAndExport();
    const struct
    {
        std::vector<std::string> words;
        const char* typed;
        bool replaced;
    } cases[] = {{{}, "", false},          {{}, "cancel\n", false}, {{}, "no\n", false},
                 {{}, "replace\n", true}, {{}, "y\n", true},       {{"--yes"}, "", true}};
    for (const auto& c : cases)
    {
        clitest::writeText(documents() / "Song.wav", "an imported song");
        clitest::writeText(folder / "mix.wav", "the mix before");
        auto args = std::vector<std::string>{"export", "Song", "mix.wav"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const auto run = studioWith(args, 0, c.typed);
        SCOPED_TRACE(std::string(c.typed) + (c.words.empty() ? "" : " --yes"));
        EXPECT_TRUE(run.says("Replace \"Song.wav\" in Documents ? [Cancel/Replace]")) << run.output;
        EXPECT_EQ(run.code, c.replaced ? 0 : 1) << run.output;
        EXPECT_EQ(clitest::contents(documents() / "Song.wav") == "an imported song", !c.replaced);
        EXPECT_EQ(clitest::contents(folder / "mix.wav") == "the mix before", !c.replaced);
        if (c.replaced)
        {
            EXPECT_TRUE(clitest::contents(folder / "mix.wav") == keptMix);
        }
    }
    // The kept mix itself as the output asks nothing.
    const auto run = studioWith({"export", "Song", (documents() / "Song.wav").string()}, 0);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(clitest::contents(documents() / "Song.wav") == keptMix);
}

// Every import clears Documents/Inbox: neither a project nor an imported song may be named so.
TEST_F(StudioData, NoProjectOrSongTakesTheNameOfTheFolderImportsClear)
{
    clitest::expectOneLineError(studio({"new", "Inbox"}), "no project can be named 'Inbox'", "new Inbox");
    EXPECT_FALSE(fs::exists(documents() / "Inbox"));
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    clitest::writeText(folder / "Inbox", "a song named Inbox");
    const auto imported = clitest::runInChild("import", {(folder / "Inbox").string(), "--yes"});
    EXPECT_EQ(imported.code, 1) << imported.output;
    EXPECT_TRUE(imported.says("cannot be used")) << imported.output;
    EXPECT_FALSE(fs::exists(documents() / "Inbox"));
    EXPECT_TRUE(fs::exists(documents() / "Song/Song.daw"));
    clitest::writeText(folder / "inbox.wav", "a song");
    EXPECT_EQ(clitest::runInChild("import", {(folder / "inbox.wav").string(), "--yes"}).code, 0);
    EXPECT_TRUE(fs::exists(documents() / "Song/Song.daw")) << "an import leaves the projects";
}
