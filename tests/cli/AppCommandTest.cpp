// `vantor app`: the words it refuses, and the window it cannot open without a display. The window itself
// is driven under a virtual display by tests/window/app-window.sh.
#include "tests/cli/CommandRun.h"
#include "tests/platform/TestFolder.h"
#include "ui/main/root/BuiltScreens.h"

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

using clitest::runApartInChild;

namespace
{
struct AppCommand : TestFolder
{
};
} // namespace

// A refused word ends the command with code 2 and puts both the complaint and the usage on stderr.
// The idiom is matched with its case: 'Tablet' is refused here while 'tablet' is accepted by the
// screenshot test below.
TEST_F(AppCommand, RefusesABadWordWithItsUsage)
{
    struct Case
    {
        std::vector<std::string> args;
        // Searched for right after "vantor app: ", so a case may give just the beginning of a
        // longer message.
        const char* said;
    };
    const Case cases[] = {
        {{"--idiom", "desktop"}, "bad value 'desktop' of --idiom"},
        {{"--idiom", "Tablet"}, "bad value 'Tablet' of --idiom"},
        {{"--idiom"}, "'--idiom' needs a value"},
        {{"--size", "1024"}, "bad value '1024' of --size"},
        {{"--size", "0x768"}, "bad value '0x768' of --size"},
        {{"--size", "1024x-768"}, "bad value '1024x-768' of --size"},
        {{"--size", "1024x768x2"}, "bad value '1024x768x2' of --size"},
        {{"--size", "16385x768"}, "bad value '16385x768' of --size"},
        {{"--screen", "nowhere"}, "unknown screen 'nowhere'"},
        {{"--screenshots", path("shots"), "--size", "640x480"}, "--size is the window's"},
        {{"--backend", "pulse"}, "bad value 'pulse' of --backend"},
        {{"--screenshots", path("shots"), "--backend", "jack"}, "the audio device is the window's"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"tablet"}, "unexpected 'tablet'"},
    };
    for (const Case& c : cases)
    {
        const auto run = runApartInChild("app", c.args);
        EXPECT_EQ(run.code, 2) << c.said;
        EXPECT_NE(run.errors.find(std::string("vantor app: ") + c.said), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("usage: vantor app"), std::string::npos) << run.errors;
    }
    // Two cases pass --screenshots along with an option that belongs to the window. The folder
    // must still be absent after them, which shows the refusal comes before the folder is made.
    EXPECT_FALSE(std::filesystem::exists(path("shots")));
}

TEST_F(AppCommand, WithoutADisplaySaysSoAndFails)
{
    struct Case
    {
        const char* display; // null: unset
        const char* reason;
    };
    // Naming Case in the first element lets the compiler deduce the type of the list; the others
    // can then be bare braces.
    for (const Case c : {Case{nullptr, "DISPLAY is not set"},
                         {"", "DISPLAY is not set"},
                         {":4711", "cannot open display ':4711'"}})
    {
        // Set in the parent before the fork, so the child inherits it.
        environment.set("DISPLAY", c.display);
        // The arguments are valid, so the run gets past their checks and fails at the display,
        // with code 1 rather than the 2 of a usage error.
        const auto run = runApartInChild("app", {"--idiom", "phone", "--size", "640x1136"});
        EXPECT_EQ(run.code, 1) << c.reason << "\n" << run.errors;
        // The newline after the reason pins the end of the message: nothing may follow the reason
        // on its line.
        EXPECT_NE(run.errors.find(std::string("vantor app: no display: ") + c.reason + "\n"), std::string::npos)
            << run.errors;
        EXPECT_EQ(run.output, "") << c.reason;
    }
}

TEST_F(AppCommand, WritesEveryBuiltScreenInTheIdiomAtTwicePointsWithoutADisplay)
{
    environment.set("DISPLAY", nullptr);
    // With no built screens the inner loop would check nothing and the test would pass on an empty
    // run.
    ASSERT_FALSE(builtScreens().empty());
    for (const auto& [idiom, name] : {std::pair{Idiom::tablet, "tablet"}, {Idiom::phone, "phone"}})
    {
        const auto run = runApartInChild("app", {"--screenshots", path("shots"), "--idiom", name});
        ASSERT_EQ(run.code, 0) << run.errors;
        for (const std::string& screen : builtScreens().names())
        {
            // Both idioms write into the same folder; the idiom at the end of the name keeps their
            // pictures apart.
            const std::string file = path("shots/" + screen + "-" + name + ".png");
            EXPECT_TRUE(run.says(file)) << run.output;
            const juce::Image shot = juce::ImageFileFormat::loadFrom(juce::File(file));
            // A missing or undecodable file loads as a null image with empty bounds, so it fails
            // here too. Twice the points means four times the pixels of the reference area.
            EXPECT_EQ(shot.getBounds(), referenceBounds(idiom) * 2) << file;
        }
    }
}
