// Any `vantor` command removes the temporaries that killed writes left in the user's folders, once they
// are old enough that no write still uses them, and nothing else.
#include "tests/cli/CommandRun.h"
#include "tests/platform/TestFolder.h"

#include <chrono>
#include <filesystem>

namespace
{
using StaleTemporaries = TestFolder;
namespace fs = std::filesystem;

TEST_F(StaleTemporaries, AnyCommandRemovesOldTemporariesOfOurWritersAndKeepsEverythingElse)
{
    struct Case
    {
        const char* path; // under the user's folders
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"config/.defaults.xml.0a1b2c3d", true, true},
        {"data/Documents/Presets/User/.Lead.xml.ffffffff", true, true},
        {"data/Application Support/Favorites/.000_Clean.xml.12345678", true, true},
        {"data/Documents/Song_temp9f8e7d6c.wav", true, true},
        {"data/Documents/Song/Audio/Take_temp00c0ffee.wav", true, true},
        {"cache/.wisdom.89abcdef", true, true},
        // Written a moment ago: a write may still be under way.
        {"config/.defaults.xml.76543210", false, false},
        {"data/Documents/Song_tempabcdef01.wav", false, false},
        // The user's own files, however close their names come.
        {"data/Documents/Song.wav", true, false},
        {"data/Documents/.notes", true, false},
        {"data/Documents/Guitar_temp1.wav", true, false},
        {"data/Documents/Song_tempdeadbeef.wav.bak", true, false},
        {"data/Documents/.Lead.xml.0123456G", true, false},
        {"data/Documents/Lead.xml.01234567", true, false},
        {"data/Documents/..01234567", true, false},
    };
    const auto home = root / "home";
    for (const Case& c : cases)
    {
        fs::create_directories((home / c.path).parent_path());
        clitest::writeText(home / c.path, "x");
        if (c.old) fs::last_write_time(home / c.path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // A link with a temporary's name is no temporary, and the file it leads to stays.
    fs::create_symlink(home / "data/Documents/Song.wav", home / "data/Documents/.Song.wav.01234567");

    const auto run = clitest::runProgramInChild({"settings"});
    ASSERT_EQ(run.code, 0) << run.errors;
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(home / c.path), !c.removed) << c.path;
    EXPECT_TRUE(fs::is_symlink(home / "data/Documents/.Song.wav.01234567"));
}
} // namespace
