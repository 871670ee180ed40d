/*
 * Drives a settings store through its public calls and judges it by what another store opened on
 * the same path reads back. Several tests keep the first store in an inner block, so it is gone
 * before the second one opens. Values reach the disk through synchronize, whose result tells
 * whether the write worked. The later tests force trouble on that path: a size limit, a full
 * device, a malformed file and a process killed while it writes.
 */
#include "platform/services/UserDefaults.h"

#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Platform::DefaultsValue;
using Platform::UserDefaults;

namespace
{
class UserDefaultsTest : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        file = path("config/defaults.xml");
    }
    std::string file;
};
} // namespace

TEST_F(UserDefaultsTest, EveryKindSurvivesARestart)
{
    // Holds what a markup writer has to escape or a reader might tidy away: a newline, both quote
    // marks, angle brackets, an ampersand, a double space and a trailing one. The \xc3\xa9 pairs
    // are an e with an acute accent in UTF-8.
    const std::string text = "two\nlines, \"quoted\" <tag> & 'apostrophe'  \xc3\xa9t\xc3\xa9 ";
    {
        UserDefaults store(file);
        store.set("flag", true);
        // This is 2^53 + 1, the first whole number a double cannot hold. A store that passed
        // integers through double would give back 9007199254740992.
        store.set("count", std::int64_t(9007199254740993));
        // The sum is 0.30000000000000004 and the comparison below is exact, so the file has to
        // carry all 17 significant digits; a rounded 0.3 would fail.
        store.set("level", 0.1 + 0.2);
        store.set("name", text);
        store.set("blank", std::string("   "));
        ASSERT_TRUE(store.synchronize());
    }
    UserDefaults store(file);
    EXPECT_TRUE(store.boolForKey("flag"));
    EXPECT_EQ(store.integerForKey("count"), 9007199254740993);
    EXPECT_EQ(store.doubleForKey("level"), 0.1 + 0.2);
    EXPECT_EQ(store.stringForKey("name"), text);
    EXPECT_EQ(store.stringForKey("blank"), "   ");
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAreFallbacksOfThisRunOnly)
{
    {
        UserDefaults store(file);
        store.registerDefaults({{"matchCab", true}, {"toolsMetronomeTempo", std::int64_t(120)}});
        EXPECT_TRUE(store.boolForKey("matchCab"));
        // Registered as an integer, read as a number of any kind.
        EXPECT_EQ(store.doubleForKey("toolsMetronomeTempo"), 120.0);
        store.set("matchCab", false);
        EXPECT_FALSE(store.boolForKey("matchCab"));
        // Removing the stored false uncovers the registered true again: a lookup takes the stored
        // value first and the registered one after it.
        store.remove("matchCab");
        EXPECT_TRUE(store.boolForKey("matchCab"));
        store.set("other", std::int64_t(1));
        ASSERT_TRUE(store.synchronize());
    }
    UserDefaults store(file);
    // boolForKey gives false for a missing key as well as for a stored false, so only objectForKey
    // can show that the key is absent.
    EXPECT_FALSE(store.objectForKey("matchCab").has_value());
    EXPECT_FALSE(store.objectForKey("toolsMetronomeTempo").has_value());
    EXPECT_FALSE(store.boolForKey("missing"));
    EXPECT_EQ(store.stringForKey("missing"), "");
}

// Each launch sets the stored settings again: the values they already hold leave the file alone (an
// atomic write would give it a new inode), and a value that differs, or only registered so far, is written.
TEST_F(UserDefaultsTest, SettingTheHeldValueWritesNothing)
{
    // Gives 0 when stat fails, for instance with no file there. The check for a non-zero first
    // result keeps two failed calls from passing as an unchanged file.
    auto inode = [&]
    {
        struct stat info
        {
        };
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    {
        UserDefaults store(file);
        store.set("levelIn", 0.25);
        store.set("oversampling", true);
        ASSERT_TRUE(store.synchronize());
    }
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0));
    UserDefaults store(file);
    store.registerDefaults({{"matchCab", true}});
    store.set("levelIn", 0.25);
    store.set("oversampling", true);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(inode(), written);

    // The key already reads as true through its registration, yet nothing is stored for it, so
    // this set has to count as a change.
    store.set("matchCab", true);
    ASSERT_TRUE(store.synchronize());
    EXPECT_NE(inode(), written);
    EXPECT_TRUE(UserDefaults(file).objectForKey("matchCab").has_value());
}

TEST_F(UserDefaultsTest, ReadsConvertBetweenKinds)
{
    UserDefaults store(file);
    // Each row gives a value and how it reads as bool, integer, double and string. Fractions are
    // cut, not rounded: 2.75 reads as 2. Text without a number reads as 0, though "YES" is still
    // true as a bool.
    const std::pair<DefaultsValue, std::tuple<bool, std::int64_t, double, std::string>> cases[] = {
        {true, {true, 1, 1.0, "1"}},
        {std::int64_t(-3), {true, -3, -3.0, "-3"}},
        {2.75, {true, 2, 2.75, "2.75"}},
        {std::string("YES"), {true, 0, 0.0, "YES"}},
        {std::string("12.5"), {true, 12, 12.5, "12.5"}},
        {std::string("no"), {false, 0, 0.0, "no"}},
    };
    for (const auto& [value, expected] : cases)
    {
        store.set("k", value);
        EXPECT_EQ(store.boolForKey("k"), std::get<0>(expected)) << std::get<3>(expected);
        EXPECT_EQ(store.integerForKey("k"), std::get<1>(expected)) << std::get<3>(expected);
        EXPECT_EQ(store.doubleForKey("k"), std::get<2>(expected)) << std::get<3>(expected);
        EXPECT_EQ(store.stringForKey("k"), std::get<3>(expected));
    }
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsTheOldFileAndTheValues)
{
    {
        UserDefaults store(file);
        store.set("kept", std::int64_t(1));
        ASSERT_TRUE(store.synchronize());
    }
    EXPECT_TRUE(withFileSizeLimit(4096, [&] {
        UserDefaults store(file);
        store.set("kept", std::int64_t(2));
        // Ten thousand characters cannot fit under the 4096-byte limit, so the next synchronize
        // has to fail.
        store.set("large", std::string(10000, 'x'));
        const bool failed = !store.synchronize();
        // The first store holds 2 in memory by now, so reading 1 here shows that the failed write
        // left the old file in place.
        const bool oldKept = UserDefaults(file).integerForKey("kept") == 1;
        store.remove("large");
        // Nothing sets "kept" again after the failure. The 2 can reach the file only if the store
        // kept it as a change still to be written.
        const bool writtenLater = store.synchronize() && UserDefaults(file).integerForKey("kept") == 2;
        return failed && oldKept && writtenLater;
    }));

    UserDefaults full("/dev/full");
    full.set("x", true);
    EXPECT_FALSE(full.synchronize());
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsMovedAsideNotOverwritten)
{
    std::filesystem::create_directories(root / "config");
    // The text breaks off inside a tag, so it cannot parse. The unnamed stream is closed at the
    // end of this statement, which puts the bytes in the file before the store opens it.
    std::ofstream(file) << "<defaults><value key=";
    UserDefaults store(file);
    EXPECT_FALSE(store.objectForKey("anything").has_value());
    EXPECT_TRUE(std::filesystem::exists(file + ".unreadable"));
    store.set("fresh", true);
    EXPECT_TRUE(store.synchronize());
    EXPECT_TRUE(UserDefaults(file).boolForKey("fresh"));
}

// A process killed while it writes leaves a file that reads back whole: the old values or the new.
TEST_F(UserDefaultsTest, AKillDuringAWriteLeavesAWholeFile)
{
    {
        UserDefaults store(file);
        store.set("generation", std::int64_t(0));
        store.set("payload", std::string(200000, 'a'));
        ASSERT_TRUE(store.synchronize());
    }
    // The child says when its first write is whole, so the kill falls among later writes however busy
    // the machine is.
    int firstWritten[2];
    ASSERT_EQ(::pipe(firstWritten), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        UserDefaults store(file);
        // The child never leaves this loop, so it cannot return into the test runner and run the
        // remaining tests a second time; only the kill ends it.
        for (std::int64_t generation = 1;; ++generation)
        {
            store.set("generation", generation);
            // The letter follows from the generation, so a file mixing two writes shows up:
            // generation 27 goes with 27 % 26 = 1, the letter b.
            store.set("payload", std::string(200000, char('a' + generation % 26)));
            store.synchronize();
            if (generation == 1) (void)!::write(firstWritten[1], "1", 1);
        }
    }
    ::close(firstWritten[1]);
    char written = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0
    // instead of waiting for ever.
    const ssize_t heard = ::read(firstWritten[0], &written, 1);
    ::close(firstWritten[0]);
    // A failed ASSERT leaves the function at once, so the endless child has to be killed before
    // it.
    if (heard != 1) ::kill(child, SIGKILL);
    ASSERT_EQ(heard, 1) << "the child wrote nothing whole";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    UserDefaults store(file);
    const std::int64_t generation = store.integerForKey("generation");
    EXPECT_GT(generation, 0);
    EXPECT_EQ(store.stringForKey("payload"), std::string(200000, char('a' + generation % 26)));
    EXPECT_FALSE(std::filesystem::exists(file + ".unreadable"));
}
