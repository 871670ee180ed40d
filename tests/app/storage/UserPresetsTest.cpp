/*
 * Checks the user's own preset library: categories are folders, presets are XML files in them, and
 * both are addressed by their index in a sorted listing. Saving asks the delegate for the current
 * state, writes it and posts a notification. A refusal or a question reaches the user as an alert,
 * whose button callback carries on the work. The fixture records alerts, callbacks and
 * notifications instead of showing them. The delegate numbers the states it hands out, so the
 * contents of a file tell which save wrote it. Indexes shift whenever something is added, renamed
 * or removed.
 */
#include "app/storage/PresetsManager.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "tests/app/storage/StatePresetsDelegate.h"
#include "tests/platform/TestFolder.h"

namespace names = Platform::Notifications;

namespace
{
// The user's folders under the test folder, a shared manager on a state delegate, and every alert and
// saved notification recorded (the test taps the buttons).
class UserPresetsTest : public TestFolder
{
protected:
    using Names = std::vector<std::string>;

    // The base comes first, as the folders lie below its root. The user presets folder is made
    // here because creating a category does not create its parents.
    void SetUp() override
    {
        TestFolder::SetUp();
        PresetsManager::create().setDelegate(&delegate);
        std::filesystem::create_directories(PresetsManager::userPresetsDirectory());
        Platform::setAlertPresenter(
            [this](const Platform::Alert& alert, const std::function<void(size_t)>& tap)
            {
                alerts.push_back(alert);
                taps.push_back(tap);
            });
        token = Platform::NotificationCenter::shared().addObserver(names::Presets::userPresetSaved,
                                                                   [this](const auto&) { ++saved; });
    }
    // The observer and the presenter capture this fixture and the manager points at its delegate,
    // so all three are detached before the fixture is destroyed.
    void TearDown() override
    {
        Platform::NotificationCenter::shared().removeObserver(token);
        Platform::setAlertPresenter({});
        PresetsManager::shared()->setDelegate(nullptr);
        TestFolder::TearDown();
    }
    std::string lastAlertTitle() const { return alerts.empty() ? std::string() : alerts.back().title; }
    std::string contents(const std::string& file) const
    {
        std::string text;
        readFileToString(PresetsManager::userPresetsDirectory() + "/" + file, text);
        return text;
    }
    static std::string state(int n)
    {
        return "<singlepreset><name>state" + std::to_string(n) + "</name></singlepreset>";
    }
    // Every item below the test folder, so a test can see that nothing was written anywhere else.
    size_t itemCount() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& item : std::filesystem::recursive_directory_iterator(root))
            ++count;
        return count;
    }

    StatePresetsDelegate delegate;
    std::vector<Platform::Alert> alerts;
    // Kept in step with the alerts: calling an entry with a button index has the effect of tapping
    // that button.
    std::vector<std::function<void(size_t)>> taps;
    int saved = 0;
    int token = 0;
};
} // namespace

TEST_F(UserPresetsTest, NamesThatCannotStandAsOneFileNameAreRefusedEverywhere)
{
    ASSERT_TRUE(PresetsManager::saveUserCategory("Live"));
    // Counted after "Live" exists, so any further item, even one outside the presets folder but
    // below the root, changes the number.
    const size_t items = itemCount();
    for (const std::string& name :
         {std::string(), std::string("a/b"), std::string(".."), std::string("."), std::string("../../escape"),
          std::string("tab\there"), std::string("nul\0x", 5)})
    {
        alerts.clear();
        EXPECT_FALSE(PresetsManager::saveUserCategory(name));
        EXPECT_FALSE(PresetsManager::renameUserCategory(0, name));
        EXPECT_FALSE(PresetsManager::saveUserPreset(name, 0));
        EXPECT_FALSE(PresetsManager::saveUserPresetInternal(name, 0));
        // Four calls are refused but just three alerts appear, because saveUserPresetInternal
        // answers no without telling the user.
        ASSERT_EQ(alerts.size(), 3u);
        for (const auto& alert : alerts)
        {
            EXPECT_EQ(alert.title, "Invalid name");
            ASSERT_EQ(alert.buttons.size(), 1u);
            EXPECT_TRUE(alert.buttons[0].cancel);
        }
    }
    EXPECT_EQ(itemCount(), items);
    EXPECT_EQ(PresetsManager::userCategories(), Names{"Live"});
}

TEST_F(UserPresetsTest, CategoriesAreCreatedRenamedDuplicatedAndDeleted)
{
    EXPECT_TRUE(PresetsManager::saveUserCategory("Live"));
    EXPECT_TRUE(PresetsManager::saveUserCategory("blues"));
    // Case is ignored, so "blues" takes index 0 and "Live" moves to 1, the index used in the steps
    // below.
    EXPECT_EQ(PresetsManager::userCategories(), (Names{"blues", "Live"}));
    EXPECT_TRUE(alerts.empty());

    EXPECT_FALSE(PresetsManager::saveUserCategory("Live"));
    EXPECT_EQ(lastAlertTitle(), "Name already in use");
    EXPECT_EQ(alerts.back().message, "Please enter a different name");
    // A category cannot be renamed to the name it already has; a preset can, as a later test
    // shows.
    EXPECT_FALSE(PresetsManager::renameUserCategory(1, "Live"));
    EXPECT_EQ(lastAlertTitle(), "Name already in use");

    // The preset gives the category contents, so the steps below can show that renaming and
    // duplicating carry its files along.
    ASSERT_TRUE(PresetsManager::saveUserPreset("Lead", 1));
    EXPECT_TRUE(PresetsManager::renameUserCategory(1, "Stage"));
    EXPECT_EQ(PresetsManager::userCategories(), (Names{"blues", "Stage"}));
    EXPECT_TRUE(PresetsManager::duplicatePresetCategoryAtIndex(1));
    EXPECT_EQ(contents("Stage copy/Lead.xml"), StatePresetsDelegate::state(1));
    // "Stage copy" is already there from the first call, and no other name is tried for a second
    // copy.
    EXPECT_FALSE(PresetsManager::duplicatePresetCategoryAtIndex(1));
    EXPECT_EQ(lastAlertTitle(), "Error");
    EXPECT_EQ(alerts.back().message, "Cannot duplicate category");

    PresetsManager::deleteUserCategory(1);
    EXPECT_EQ(PresetsManager::userCategories(), (Names{"blues", "Stage copy"}));
    // Two categories are left, so index 2 names none and the answer is no list at all, which
    // differs from the empty list of an existing category.
    EXPECT_EQ(PresetsManager::userPresetsForCategory(2), std::nullopt);

    // Parents are not created: without the user presets folder a category cannot be made.
    std::filesystem::remove_all(PresetsManager::userPresetsDirectory());
    EXPECT_FALSE(PresetsManager::saveUserCategory("New"));
    EXPECT_EQ(alerts.back().message, "Cannot create category");
}

TEST_F(UserPresetsTest, SavingOverAPresetAsksAndReplacesOnlyOnOverwrite)
{
    ASSERT_TRUE(PresetsManager::saveUserCategory("Live"));
    EXPECT_TRUE(PresetsManager::saveUserPreset("Lead", 0));
    EXPECT_EQ(contents("Live/Lead.xml"), StatePresetsDelegate::state(1));
    EXPECT_EQ(PresetsManager::lastUserPresetName(), "Lead");
    EXPECT_EQ(saved, 1);

    // The call answers no while the question is still open. Whether the file gets replaced depends
    // on the button tapped afterwards.
    EXPECT_FALSE(PresetsManager::saveUserPreset("Lead", 0));
    ASSERT_EQ(lastAlertTitle(), "Overwrite preset?");
    EXPECT_EQ(alerts.back().message, "This name is already in use. Would you like to overwrite it?");
    ASSERT_EQ(alerts.back().buttons.size(), 2u);
    EXPECT_EQ(alerts.back().buttons[0].title, "Cancel");
    EXPECT_TRUE(alerts.back().buttons[0].cancel);
    EXPECT_EQ(alerts.back().buttons[1].title, "Overwrite");
    // Button 0 is Cancel: the file stays as it was and no notification is posted.
    taps.back()(0);
    EXPECT_EQ(contents("Live/Lead.xml"), StatePresetsDelegate::state(1));
    EXPECT_EQ(saved, 1);
    taps.back()(1);
    // State 2 shows that neither the refused save nor Cancel took a state from the delegate. The
    // state is taken when Overwrite is tapped, so it is the current one at that moment.
    EXPECT_EQ(contents("Live/Lead.xml"), StatePresetsDelegate::state(2));
    EXPECT_EQ(saved, 2);

    // A category that is not there: no, and no alert.
    const size_t shown = alerts.size();
    EXPECT_FALSE(PresetsManager::newPresetNameIsValid("Other", 5));
    EXPECT_EQ(alerts.size(), shown);

    // A failed write keeps the old file, which still counts as saved.
    std::filesystem::permissions(path("home/data/Documents/Presets/Live"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // An account such as root can write despite the permissions. The probe finds that out, and the
    // checks inside run only where writing really fails.
    if (!writeStringToFile("probe", path("home/data/Documents/Presets/Live/probe")))
    {
        // This name already had a file, which is still there after the failed write, so the answer
        // is yes. "New" has none to fall back on and gets a no.
        EXPECT_TRUE(PresetsManager::saveUserPresetInternal("Lead", 0));
        EXPECT_EQ(contents("Live/Lead.xml"), StatePresetsDelegate::state(2));
        EXPECT_FALSE(PresetsManager::saveUserPresetInternal("New", 0));
        // The count went from 2 to 4 over the two calls above, so the notification is posted even
        // though nothing could be written.
        EXPECT_EQ(saved, 4);
    }
    // Write permission is given back so that the folder can be changed and cleared away again.
    std::filesystem::permissions(path("home/data/Documents/Presets/Live"), std::filesystem::perms::owner_all);
}

// Two saves of one new name at once: the name is checked free by both, and the one that puts its file in
// place second must fail rather than replace the first one's rig.
TEST_F(UserPresetsTest, ASaveOfANewNameThatAnotherSaveTookMeanwhileFailsAndKeepsTheFirst)
{
    ASSERT_TRUE(PresetsManager::saveUserCategory("Live"));
    // The name is found free once, before either save, which is the position both saves are in
    // when they overlap.
    ASSERT_TRUE(PresetsManager::newPresetNameIsValid("Lead", 0));
    // The false forbids replacing a file that is already there. The second call with the same
    // arguments therefore has to fail, although the name was free when it was checked.
    EXPECT_TRUE(PresetsManager::saveUserPresetInternal("Lead", 0, false));
    const std::string first = contents("Live/Lead.xml");
    EXPECT_FALSE(PresetsManager::saveUserPresetInternal("Lead", 0, false));
    EXPECT_EQ(contents("Live/Lead.xml"), first);
    EXPECT_EQ(first, StatePresetsDelegate::state(1));
    EXPECT_EQ(PresetsManager::userPresetsForCategory(0), Names{"Lead"}); // no temporary left beside it
    // The preset listing shows just some of the files, so the directory entries are counted as
    // well; a leftover of another kind would make this 2.
    const auto files = std::distance(std::filesystem::directory_iterator(PresetsManager::pathForUserCategory(0)),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);
}

TEST_F(UserPresetsTest, PresetsAreListedRenamedDuplicatedLoadedAndDeleted)
{
    ASSERT_TRUE(PresetsManager::saveUserCategory("Live"));
    // "b" is saved first and holds state 1, while "A" holds state 2. Sorted, "A" is index 0 and
    // "b" index 1.
    ASSERT_TRUE(PresetsManager::saveUserPreset("b", 0));
    ASSERT_TRUE(PresetsManager::saveUserPreset("A", 0));
    // Neither this file with its upper-case extension nor the folder named like a preset may
    // appear in the listing.
    ASSERT_TRUE(writeStringToFile("x", PresetsManager::pathForUserCategory(0) + "/upper.XML"));
    ASSERT_TRUE(makeDirectory(PresetsManager::pathForUserCategory(0) + "/folder.xml"));
    EXPECT_EQ(PresetsManager::userPresetsForCategory(0), (Names{"A", "b"}));

    // Renaming to its own name does nothing; onto another preset asks, and Overwrite keeps the renamed
    // one as it was while the other takes the current state.
    alerts.clear();
    EXPECT_TRUE(PresetsManager::renameUserPreset(0, 0, "A"));
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(PresetsManager::renameUserPreset(0, 0, "b"));
    ASSERT_EQ(lastAlertTitle(), "Overwrite preset?");
    // Nothing is moved here: "A" keeps state 2, and "b" receives state 3, a fresh one taken at the
    // tap.
    taps.back()(1);
    EXPECT_EQ(contents("Live/A.xml"), StatePresetsDelegate::state(2));
    EXPECT_EQ(contents("Live/b.xml"), StatePresetsDelegate::state(3));

    // The renamed preset sorts after "b" and so moves from index 0 to 1, which is why the next
    // call uses 1.
    EXPECT_TRUE(PresetsManager::renameUserPreset(0, 0, "Clean"));
    EXPECT_EQ(PresetsManager::userPresetsForCategory(0), (Names{"b", "Clean"}));
    // The preset index comes first here and the category index second. The calls below that load
    // and delete follow the same order.
    EXPECT_TRUE(PresetsManager::duplicatePresetAtIndex(1, 0));
    EXPECT_EQ(contents("Live/Clean copy.xml"), StatePresetsDelegate::state(2));
    // Listed by file name, so "Clean copy.xml" comes before "Clean.xml".
    EXPECT_EQ(PresetsManager::userPresetsForCategory(0), (Names{"b", "Clean copy", "Clean"}));
    // Index 2 is now "Clean", whose copy exists already, so a second duplicate is refused with an
    // alert.
    EXPECT_FALSE(PresetsManager::duplicatePresetAtIndex(2, 0));
    EXPECT_EQ(alerts.back().message, "Cannot duplicate preset");

    PresetsManager::loadUserPreset(2, 0);
    // The delegate receives the name stored inside the file, "state2", while the last preset name
    // is the file's own name, "Clean". Renaming and duplicating leave the stored name as it is.
    EXPECT_EQ(delegate.applied, Names{"state2"});
    EXPECT_EQ(PresetsManager::lastUserPresetName(), "Clean");
    PresetsManager::deleteUserPreset(2, 0);
    EXPECT_EQ(PresetsManager::userPresetsForCategory(0), (Names{"b", "Clean copy"}));
}
