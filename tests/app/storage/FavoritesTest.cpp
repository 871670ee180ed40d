/*
 * Exercises the favourite slots, kept as files whose names begin with a three-digit slot number.
 * Tests lay out files, start the manager, then load or save slots directly or post the MIDI
 * notifications it listens to. Results are read from the folder, the current index, the delegate
 * and two observers that record changes and loads. The manager, the notification centre and the
 * user defaults are shared by the process, so each test resets what it uses of them.
 */
#include "app/storage/PresetsManager.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"
#include "tests/app/storage/StatePresetsDelegate.h"
#include "tests/platform/TestFolder.h"

namespace names = Platform::Notifications;

namespace
{
// The application's folders under the test folder, no stored current slot, and the favourite
// notifications counted.
class FavoritesTest : public TestFolder
{
protected:
    using Names = std::vector<std::string>;

    // The base goes first, as the test folder and its environment must exist before paths are set
    // in them. The stored slot is removed because a value left by an earlier test would become the
    // current slot at the next start.
    void SetUp() override
    {
        TestFolder::SetUp();
        environment.set("VANTOR_RESOURCES", path("resources").c_str());
        Platform::UserDefaults::standard().remove("lastSelectedFavorite");
        auto& centre = Platform::NotificationCenter::shared();
        // The observers capture this fixture, so their tokens are kept and given back in TearDown.
        tokens = {
            centre.addObserver(names::Presets::favoriteIndexChanged, [this](const auto&) { ++changed; }),
            centre.addObserver(
                names::Presets::favoriteLoaded, [this](const auto& n)
                { loaded.push_back(int(n.userInfo.get(names::Presets::favoriteIndex).value())); })};
    }
    // The manager outlives the fixture, whose delegate is a plain member, so the pointer is
    // cleared before that member goes away. A test that ended before creating a manager leaves
    // nothing to clear.
    void TearDown() override
    {
        for (const int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
        if (PresetsManager::shared() != nullptr) PresetsManager::shared()->setDelegate(nullptr);
        TestFolder::TearDown();
    }
    // Can be called several times in a test to act as a restart. Files meant to be there at launch
    // have to be written before it.
    PresetsManager& start()
    {
        PresetsManager& manager = PresetsManager::create();
        manager.setDelegate(&delegate);
        return manager;
    }
    // Creates the folders on the way and the smallest preset needed: a root element with a name.
    // Without a name the element is empty, which is enough where only file names matter.
    void write(const std::string& file, const std::string& name = "")
    {
        const auto full = root / file;
        std::filesystem::create_directories(full.parent_path());
        ASSERT_TRUE(
            writeStringToFile("<singlepreset><name>" + name + "</name></singlepreset>", full.string()));
    }
    // The file name is also written as the preset's name, so the entries expected in
    // delegate.applied can tell the slots apart.
    void slot(const std::string& file) { write("home/data/Application Support/Favorites/" + file, file); }
    // Reads the folder itself, so it shows what is on disk whatever the manager has in memory.
    Names favorites() const
    {
        return PresetsManager::fileNamesAtPath(path("home/data/Application Support/Favorites"), false);
    }
    static void post(Platform::NotificationName name, Platform::NotificationInfo info = {})
    {
        Platform::NotificationCenter::shared().post(name, std::move(info));
    }

    StatePresetsDelegate delegate;
    std::vector<int> tokens;
    int changed = 0;
    std::vector<int> loaded;
};
} // namespace

TEST_F(FavoritesTest, AnEmptyFolderIsSeededFromTheEditionsFactoryFavourites)
{
    // Of five files three become favourites: the one with the extension in capitals and the one
    // under another edition's folder are skipped. Slots are numbered through the folders in order,
    // so B/Solo follows the two files of A.
    write("resources/Favorites/Vantor/A/01_Clean.xml");
    write("resources/Favorites/Vantor/A/01_Big_Lead.xml");
    write("resources/Favorites/Vantor/B/Solo.xml");
    write("resources/Favorites/Vantor/B/Upper.XML");
    write("resources/Favorites/Other/A/Elsewhere.xml");
    start();
    // 01_Clean loses its leading number, while 01_Big_Lead, with a second underscore, keeps its
    // whole name after the slot number.
    EXPECT_EQ(favorites(), (Names{"000_01_Big_Lead.xml", "001_Clean.xml", "002_Solo.xml"}));
    EXPECT_EQ(PresetsManager::favoriteAtIndex(0), "01_Big_Lead");
    EXPECT_EQ(PresetsManager::favoriteAtIndex(1), "Clean");
    // A slot without a file gives an empty name and an empty path, not an error.
    EXPECT_EQ(PresetsManager::favoriteAtIndex(3), "");
    EXPECT_EQ(PresetsManager::favoritePathAtIndex(3), "");
    // Seeding fills slots but selects none; -1 stands for no current slot.
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), -1);

    // A folder that holds anything is left alone.
    std::filesystem::remove(path("home/data/Application Support/Favorites/001_Clean.xml"));
    start();
    EXPECT_EQ(favorites(), (Names{"000_01_Big_Lead.xml", "002_Solo.xml"}));
}

TEST_F(FavoritesTest, SeedingFallsBackToThePackAndWaitsForAnOlderFavouritesFile)
{
    write("resources/Presets/Vantor/Clean/Glass.xml");
    // While this file exists, seeding is held back and the folder stays empty. Once it is gone,
    // the next start seeds from the presets, as there are no factory favourites here.
    write("home/data/Application Support/favorites.xml");
    start();
    EXPECT_EQ(favorites(), Names{});
    std::filesystem::remove(path("home/data/Application Support/favorites.xml"));
    start();
    EXPECT_EQ(favorites(), Names{"000_Glass.xml"});
}

TEST_F(FavoritesTest, MidiNextAndPreviousStepOverEmptySlotsAndWrap)
{
    slot("002_Clean.xml");
    slot("009_Lead.xml");
    start();
    // From 2, next passes the empty slots 3 to 8 and lands on 9; the following next wraps round to
    // 2, and previous wraps back to 9.
    PresetsManager::storeLastSelectedFavorite(2);
    post(names::Midi::presetNextTrigger);
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 9);
    EXPECT_EQ(delegate.applied, Names{"009_Lead.xml"});
    EXPECT_EQ(PresetsManager::lastUserPresetName(), "Lead");
    post(names::Midi::presetNextTrigger);
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 2);
    post(names::Midi::presetBackTrigger);
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 9);
    EXPECT_EQ(loaded, (std::vector<int>{9, 2, 9}));
    EXPECT_EQ(Platform::UserDefaults::standard().integerForKey("lastSelectedFavorite"), 9);

    // From slot 0 "previous" tries -1, then 127 downwards; each failed try posts a change.
    PresetsManager::storeLastSelectedFavorite(0);
    // Reset after storing the slot, so that only changes caused by the trigger are counted.
    changed = 0;
    post(names::Midi::presetBackTrigger);
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 9);
    // One failed try at -1, then 118 from 127 down to 10, and 2 for the successful load of slot 9.
    EXPECT_EQ(changed, 1 + 118 + 2);

    // With only the current slot holding a favourite, "next" reloads it.
    std::filesystem::remove(path("home/data/Application Support/Favorites/002_Clean.xml"));
    // Cleared so that the reload of slot 9 is seen; the current index would be 9 with or without
    // it.
    delegate.applied.clear();
    post(names::Midi::presetNextTrigger);
    EXPECT_EQ(delegate.applied, Names{"009_Lead.xml"});

    // With none, nothing loads and the current slot stays.
    std::filesystem::remove(path("home/data/Application Support/Favorites/009_Lead.xml"));
    // The search has to end after one round even when no slot can be loaded, and both directions
    // are tried.
    loaded.clear();
    post(names::Midi::presetNextTrigger);
    post(names::Midi::presetBackTrigger);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 9);
}

TEST_F(FavoritesTest, ProgramChangesLoadTheSlotTheyName)
{
    slot("005_Clean.xml");
    start();
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), -1);
    // With no current slot the search begins at slot 0 and reaches 5.
    post(names::Midi::presetNextTrigger);
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 5);
    PresetsManager::storeLastSelectedFavorite(1);
    changed = 0;
    // Slot 7 is empty: the failed load posts one change, leaves slot 1 current and adds nothing to
    // loaded. Unlike next and previous, a program change does not look for another slot.
    post(names::Midi::programChange, Platform::NotificationInfo().set(names::Midi::program, int64_t(7)));
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 1);
    EXPECT_EQ(changed, 1);
    post(names::Midi::programChange, Platform::NotificationInfo().set(names::Midi::program, int64_t(5)));
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 5);
    // One entry from the next trigger and one from program 5.
    EXPECT_EQ(loaded, (std::vector<int>{5, 5}));

    // The stored slot is read back at the next start.
    start();
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 5);
}

TEST_F(FavoritesTest, SavingNamesTheSlotByTheLastPresetAndReplacesOnlyItsFirstFile)
{
    slot("003_Clean.xml");
    slot("004_A.xml");
    slot("004_b.xml");
    slot("009_Lead.xml");
    start();
    // No preset has been loaded yet, so the name is made from the slot number counted from 1:
    // index 12 gives User 13.
    PresetsManager::saveFavoriteAtIndex(12);
    EXPECT_EQ(PresetsManager::favoriteAtIndex(12), "User 13");
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 12);

    // Loading Lead makes it the last preset, and the two saves below take its name.
    ASSERT_TRUE(PresetsManager::loadFavoriteAtIndex(9));
    PresetsManager::saveFavoriteAtIndex(3);
    // Slot 4 holds two files. The save replaces the first, 004_A, and leaves 004_b beside the new
    // one. The listing ignores case, so b comes before Lead.
    PresetsManager::saveFavoriteAtIndex(4);
    EXPECT_EQ(favorites(),
              (Names{"003_Lead.xml", "004_b.xml", "004_Lead.xml", "009_Lead.xml", "012_User 13.xml"}));
    std::string text;
    ASSERT_TRUE(readFileToString(PresetsManager::favoritePathAtIndex(3), text));
    // Slot 3 was written by the second save of this test, after slot 12.
    EXPECT_EQ(text, StatePresetsDelegate::state(2));

    // A save whose write fails keeps the slot's old favourite.
    PresetsManager::shared()->setDelegate(nullptr);
    PresetsManager::saveFavoriteAtIndex(9);
    EXPECT_EQ(PresetsManager::favoriteAtIndex(9), "Lead");
}
