/*
 * Runs the presets and render commands in child processes and checks that a preset saved by one
 * run is found, shown, played, replaced and deleted by later ones. The fixture points VANTOR_HOME
 * into its scratch folder, so a saved preset lands at a path the tests can work out and look at on
 * disk. A test usually saves first and then judges the later runs by exit code, printed text or
 * rendered samples. The tests expect code 1 for a refused save and code 2 for a preset that cannot
 * be found, is ambiguous or is no preset document.
 */
#include "dsp/engine/ModelFactories.h"
#include "tests/cli/CommandRun.h"
#include "tests/platform/ScopedEnvironment.h"

using clitest::runInChild;

namespace
{
// The render fixture with the user's folders inside its scratch folder.
struct PresetCommands : clitest::RenderFiles
{
    // The variable is set before a test body starts, so the commands of one test share one home
    // and later runs see what earlier ones saved.
    void SetUp() override
    {
        RenderFiles::SetUp();
        environment.set("VANTOR_HOME", (folder / "home").c_str());
    }
    // The category is a folder below Presets: userPreset("User", "Round") gives
    // home/data/Documents/Presets/User/Round.xml inside the scratch folder. A save without
    // --category is expected under User.
    std::filesystem::path userPreset(const std::string& category, const std::string& name) const
    {
        return folder / "home/data/Documents/Presets" / category / (name + ".xml");
    }
    // Drops the sample rate, which these tests do not compare. A bare name such as direct.wav is
    // resolved against the working directory, as it is for the command that wrote it.
    std::vector<std::vector<float>> rendered(const std::string& file) const
    {
        double rate = 0.0;
        return clitest::readAll(file, rate);
    }
    // A member and not a local of SetUp, so that the setting lasts as long as the test.
    ScopedEnvironment environment;
};

// A preset document with the given amp section and the built cabinet.
std::string presetWithAmp(const std::string& ampSection)
{
    // The amp section is pasted in as it stands, so an empty string leaves the whole section out,
    // which is how the missing section case is made.
    return "<singlepreset><version>4</version><sections>" + ampSection +
           "<section><id>cab</id><stompamp>2x12</stompamp></section></sections></singlepreset>";
}
} // namespace

TEST_F(PresetCommands, ASavedRigRendersAsTheRigItWasSavedFrom)
{
    // The direct render below gets the same four rig options, so a difference in its samples would
    // come from saving or loading.
    const auto save = runInChild(
        "presets", {"save", "Round", "--amp", "2", "--cab", "3", "--stomp", "0=1", "--set", "amp:0=9"});
    ASSERT_EQ(save.code, 0) << save.output;
    ASSERT_TRUE(std::filesystem::exists(userPreset("User", "Round")));
    // Compared up to the input's end: the cabinet's longer convolution partitions, heard later, may
    // differ in their last bits between runs, as each run plans its transforms anew.
    ASSERT_EQ(runInChild("render", {"--tail", "0", "--amp", "2", "--cab", "3", "--stomp", "0=1", "--set",
                                    "amp:0=9", input, "direct.wav"})
                  .code,
              0);
    // A plain name is looked up in the preset libraries; the run after this one passes the path of
    // the same preset and must give the same samples.
    const auto byName = runInChild("render", {"--tail", "0", "--preset", "Round", input, "named.wav"});
    ASSERT_EQ(byName.code, 0) << byName.output;
    // A preset the program wrote itself must load without a message about the preset.
    EXPECT_FALSE(byName.says("vantor: preset")) << byName.output;
    ASSERT_EQ(runInChild("render",
                         {"--tail", "0", "--preset", userPreset("User", "Round").string(), input, "file.wav"})
                  .code,
              0);
    const auto direct = rendered("direct.wav");
    // Two channels are demanded first, since the comparisons below would also hold between results
    // that are all empty.
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_EQ(rendered("named.wav"), direct);
    EXPECT_EQ(rendered("file.wav"), direct);

    // The factory library plays too, and the listing shows both libraries.
    const auto factory = runInChild("render", {"--preset", "CleanAmp", input, "factory.wav"});
    EXPECT_EQ(factory.code, 0) << factory.output;
    // Preset and amp share a name here; the row in brackets is what ties the line to the amp.
    EXPECT_TRUE(factory.says("amp: CleanAmp (amp 0)")) << factory.output;
    const auto list = runInChild("presets", {});
    EXPECT_EQ(list.code, 0);
    EXPECT_TRUE(list.says("Vantor / Stage / CleanAmp")) << list.output;
    EXPECT_TRUE(list.says("User / Round")) << list.output;
}

TEST_F(PresetCommands, SavingReplacesAPresetOnlyWhenForcedAndNeverLeavesTheUsersFolder)
{
    ASSERT_EQ(runInChild("presets", {"save", "Kept", "--amp", "1"}).code, 0);
    const std::string before = clitest::contents(userPreset("User", "Kept"));
    // The second save asks for amp 3 where the first had amp 1, so an overwritten file would
    // differ from the bytes in `before`.
    clitest::expectOneLineError(runInChild("presets", {"save", "Kept", "--amp", "3"}), "use --force",
                                "a second save");
    EXPECT_EQ(clitest::contents(userPreset("User", "Kept")), before);
    const auto forced = runInChild("presets", {"save", "Kept", "--force", "--amp", "3"});
    EXPECT_EQ(forced.code, 0) << forced.output;
    const auto shown = runInChild("presets", {"show", "Kept"});
    EXPECT_TRUE(shown.says("amp: MetalAmp (amp 3)")) << shown.output;

    // A name becomes a file name inside a category folder, so separators and a bare dot-dot are
    // refused with code 1, not cleaned up and saved.
    for (const std::string name : {"../escape", "a/b", ".."})
        EXPECT_EQ(runInChild("presets", {"save", name}).code, 1) << name;
    EXPECT_EQ(runInChild("presets", {"save", "In", "--category", "../../out"}).code, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "home/data/Documents/escape.xml"));
    // From Presets, ../../out climbs past Documents to home/data/out, which is where the refused
    // category would have appeared.
    EXPECT_FALSE(std::filesystem::exists(folder / "home/data/out"));
    EXPECT_EQ(runInChild("render", {"--preset", "Nowhere", input, output}).code, 2);
}

TEST_F(PresetCommands, ABadPresetLoadsWhatItCanAndSaysWhatItLeftOut)
{
    // `what` labels a failure, `code` is the expected exit code and `says` is a piece of text the
    // run has to print.
    struct Case
    {
        const char* what;
        std::string text;
        int code;
        const char* says;
    };
    // The first four documents are well formed and flawed only in the amp section, so they still
    // render with code 0 and a note. The fourth declares two parameters with the bad one first,
    // and the note counts from zero: parameter 0. The last cannot be read as a document at all and
    // ends with code 2.
    const Case cases[] = {
        {"unknown gear code", presetWithAmp("<section><id>amp</id><stompamp>nosuchamp</stompamp></section>"),
         0, "amp: gear code 'nosuchamp' names no built model"},
        {"model not built",
         presetWithAmp("<section><id>amp</id><stompamp>" +
                       clitest::firstUnbuilt(Models::ampModelCount, &Models::ampModelEntry) +
                       "</stompamp></section>"),
         0, "names no built model"},
        {"missing section", presetWithAmp(""), 0, "amp: missing"},
        {"not a number",
         presetWithAmp("<section><id>amp</id><stompamp>lead</stompamp><count>2</count><params>"
                       "<param><value>nan</value></param><param><value>0.5</value></param>"
                       "</params></section>"),
         0, "amp: parameter 0 is not a number"},
        {"broken document", "<singlepreset><sections><section>", 2, "is not a preset document"},
    };
    for (const Case& c : cases)
    {
        clitest::writeText(folder / "bad.xml", c.text);
        const auto run = runInChild("render", {"--preset", "bad.xml", input, output});
        EXPECT_EQ(run.code, c.code) << c.what << "\n" << run.output;
        EXPECT_TRUE(run.says(c.says)) << c.what << "\n" << run.output;
        // After a failed run the output may still be the render of an earlier case, so it is not
        // read.
        if (c.code != 0) continue;
        // A value such as nan that got through to the engine would spread into the samples, so
        // each one is checked and the first bad one ends the test.
        for (const auto& channel : rendered(output))
            for (const float sample : channel)
                ASSERT_TRUE(std::isfinite(sample)) << c.what;
    }
}

// What `presets show` prints is the rig `render --preset` plays, in the units `vantor models` shows.
TEST_F(PresetCommands, ShowPrintsEachSectionsModelAndSettingsInDisplayUnits)
{
    // Only amp and stomp 0 are chosen, so the listing must also show what the rest falls back to:
    // stomp1 empty and cabinet 0.
    ASSERT_EQ(runInChild("presets", {"save", "Mine", "--amp", "1", "--stomp", "0=3"}).code, 0);
    struct Case
    {
        const char* name;
        int code;
        std::vector<const char*> says;
    };
    // Texts that run over a line feed tie a setting to the model printed just above it. The
    // prefixed names restrict the search to one library: user/Mine is found, while factory/Mine
    // fails although a user preset Mine exists.
    const Case cases[] = {
        {"Mine",
         0,
         {"Mine (user preset, ", "amp: CrunchAmp (amp 1)\n      Volume: 8.0\n", "Bypass: Off",
          "stomp0: Overdrive (effect 3)\n      Tone: 4.5\n", "stomp1: empty", "cab: Cab (cabinet 0)"}},
        {"Clean", 0, {"Clean (factory preset, ", "Output: 4.5", "postfx2: Reverb (effect 14)"}},
        {"user/Mine", 0, {"amp: CrunchAmp"}},
        {"factory/Mine", 2, {"vantor presets: no preset 'factory/Mine'"}},
        {"Nope", 2, {"vantor presets: no preset 'Nope'", "usage: vantor presets"}},
    };
    for (const Case& c : cases)
    {
        const auto run = runInChild("presets", {"show", c.name});
        EXPECT_EQ(run.code, c.code) << c.name << "\n" << run.output;
        for (const char* text : c.says)
            EXPECT_TRUE(run.says(text)) << c.name << ": no '" << text << "' in\n" << run.output;
    }
}

TEST_F(PresetCommands, DeleteRemovesAUserPresetButNoFactoryOne)
{
    ASSERT_EQ(runInChild("presets", {"save", "Gone", "--amp", "1"}).code, 0);
    const auto removed = runInChild("presets", {"delete", "Gone"});
    EXPECT_EQ(removed.code, 0) << removed.output;
    EXPECT_FALSE(std::filesystem::exists(userPreset("User", "Gone")));
    // Deleting again must fail as an unknown name, which shows that the first delete also took the
    // preset out of the lookup.
    EXPECT_EQ(runInChild("presets", {"delete", "Gone"}).code, 2);
    clitest::expectOneLineError(runInChild("presets", {"delete", "CleanAmp"}),
                                "factory presets cannot be deleted", "a factory preset");
    // Playing the preset afterwards shows that the refused delete left it in place.
    EXPECT_EQ(runInChild("render", {"--preset", "CleanAmp", input, output}).code, 0);
}

// A user preset named as a factory one hides neither: both are marked in the listing, the plain name is
// refused with the names that pick each, and those play each.
TEST_F(PresetCommands, APresetNamedAsAnotherIsPickedByItsLibrary)
{
    // Amp 3 sets this preset apart from the factory Clean, which plays CleanAmp, so the amp line
    // tells which of the two was picked.
    ASSERT_EQ(runInChild("presets", {"save", "Clean", "--amp", "3"}).code, 0);
    const auto list = runInChild("presets", {});
    EXPECT_TRUE(list.says("Vantor / Sounds / Clean   (name shared: factory/Clean)")) << list.output;
    EXPECT_TRUE(list.says("User / Clean   (name shared: user/Clean)")) << list.output;

    const auto plain = runInChild("render", {"--preset", "Clean", input, output});
    EXPECT_EQ(plain.code, 2) << plain.output;
    EXPECT_TRUE(plain.says("factory/Clean user/Clean")) << plain.output;
    // Up to the input's end, where renders of one rig are equal to the bit (see above).
    const auto user = runInChild("render", {"--tail", "0", "--preset", "user/Clean", input, "user.wav"});
    EXPECT_TRUE(user.says("amp: MetalAmp")) << user.output;
    const auto factory =
        runInChild("render", {"--tail", "0", "--preset", "factory/Clean", input, "factory.wav"});
    EXPECT_TRUE(factory.says("amp: CleanAmp")) << factory.output;
    // A path goes straight to the file and needs no choice between libraries, which makes it the
    // reference for user/Clean.
    ASSERT_EQ(runInChild("render",
                         {"--tail", "0", "--preset", userPreset("User", "Clean").string(), input, "file.wav"})
                  .code,
              0);
    EXPECT_EQ(rendered("user.wav"), rendered("file.wav"));
    // Guards the equality above: if both prefixes led to the same preset, these two would match as
    // well.
    EXPECT_NE(rendered("user.wav"), rendered("factory.wav"));

    // A second user category makes the library name ambiguous in turn.
    ASSERT_EQ(runInChild("presets", {"save", "Clean", "--category", "Live", "--amp", "1"}).code, 0);
    // user/Clean now fits a preset in User and one in Live, so the refusal has to offer names that
    // include the category.
    const auto twoUsers = runInChild("presets", {"show", "user/Clean"});
    EXPECT_EQ(twoUsers.code, 2);
    EXPECT_TRUE(twoUsers.says("user/Live/Clean user/User/Clean")) << twoUsers.output;
    EXPECT_TRUE(runInChild("presets", {"show", "user/Live/Clean"}).says("amp: CrunchAmp"));

    // With the user presets deleted, the plain name plays the factory sound again.
    ASSERT_EQ(runInChild("presets", {"delete", "user/Live/Clean"}).code, 0);
    // The plain name is accepted here although the factory has a Clean too, as just one user
    // preset of that name is left to delete.
    ASSERT_EQ(runInChild("presets", {"delete", "Clean"}).code, 0);
    EXPECT_TRUE(runInChild("render", {"--preset", "Clean", input, output}).says("amp: CleanAmp"));
}
