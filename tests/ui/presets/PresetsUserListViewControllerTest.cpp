#include "tests/ui/presets/PresetsPanelFixture.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/presets/PresetsUserCategoriesViewController.h"
#include "ui/presets/PresetsUserListViewController.h"

namespace names = Platform::Notifications;

namespace
{
// The presets of the category "Live", opened from the panel.
struct UserListTest : PresetsPanelTest
{
    void SetUp() override
    {
        PresetsPanelTest::SetUp();
        open();
        ASSERT_TRUE(PresetsManager::saveUserCategory("Live"));
        tapRow("User Presets");
        tapRow("Live");
    }
    PresetsUserListViewController& list() { return topAs<PresetsUserListViewController>(); }
    void save(const std::string& name)
    {
        click(list().saveButton());
        answer(name);
    }
    static std::filesystem::path live() { return userFolder() / "Live"; }
};
} // namespace

// The save button writes the rig as a file of the typed name; the list, read again, selects it. The dialog
// offers the selected row's name, so saving again asks whether to overwrite, and only "Overwrite" writes.
TEST_F(UserListTest, SavingWritesTheFileSelectsItsRowAndTheSameNameAsksToOverwrite)
{
    EXPECT_EQ(list().title(), "PRESETS");
    click(list().saveButton());
    ASSERT_NE(list().namePanel(), nullptr);
    EXPECT_EQ(list().namePanel()->title(), "Save preset");
    EXPECT_EQ(list().namePanel()->messageText(), "Enter a name for this preset.");
    EXPECT_EQ(list().namePanel()->text(), "");
    answer("");
    EXPECT_TRUE(namesIn(live()).empty());
    save("Crunch");
    save("Clean");
    EXPECT_EQ(namesIn(live()), (std::vector<std::string>{"Clean.xml", "Crunch.xml"}));
    EXPECT_EQ(list().rows(), (std::vector<std::string>{"Clean", "Crunch"}));
    EXPECT_EQ(list().selectedRow(), 0);
    EXPECT_TRUE(alerts.empty());

    const auto written = std::filesystem::last_write_time(live() / "Clean.xml");
    click(list().saveButton());
    EXPECT_EQ(list().namePanel()->text(), "Clean");
    answer("Clean");
    ASSERT_EQ(lastAlertTitle(), "Overwrite preset?");
    EXPECT_EQ(alerts.back().alert.message, "This name is already in use. Would you like to overwrite it?");
    int saved = 0;
    const int token = Platform::NotificationCenter::shared().addObserver(names::Presets::userPresetSaved,
                                                                         [&](const auto&) { ++saved; });
    alerts.back().tap(0); // Cancel
    EXPECT_EQ(saved, 0);
    save("Clean");
    alerts.back().tap(1); // Overwrite
    Platform::NotificationCenter::shared().removeObserver(token);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(namesIn(live()), (std::vector<std::string>{"Clean.xml", "Crunch.xml"}));
    EXPECT_GE(std::filesystem::last_write_time(live() / "Clean.xml"), written);
}

// A tap loads the preset through the rig's apply road and its row stays selected; in edit mode a tap
// renames the file instead, and "Delete" removes it, edit mode ending with the last one.
TEST_F(UserListTest, ATapLoadsAPresetAndEditModeRenamesAndDeletes)
{
    save("Crunch");
    save("Clean");
    int loads = 0;
    const int token = Platform::NotificationCenter::shared().addObserver(names::Core::presetAboutToLoad,
                                                                         [&](const auto&) { ++loads; });
    tapRow("Crunch");
    Platform::NotificationCenter::shared().removeObserver(token);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(PresetsManager::lastUserPresetName(), "Crunch");
    EXPECT_EQ(list().selectedRow(), 1);

    click(list().editButton());
    tapRow("Crunch");
    ASSERT_NE(list().namePanel(), nullptr);
    EXPECT_EQ(list().namePanel()->title(), "Rename preset");
    EXPECT_EQ(list().namePanel()->text(), "Crunch");
    answer("Lead");
    EXPECT_EQ(namesIn(live()), (std::vector<std::string>{"Clean.xml", "Lead.xml"}));
    EXPECT_EQ(list().rows(), (std::vector<std::string>{"Clean", "Lead"}));

    for (size_t left : {1u, 0u})
    {
        tapRow(0, true);
        EXPECT_TRUE(runUntil([&] { return list().rows().size() == left; }, 2.0));
        EXPECT_EQ(namesIn(live()).size(), left);
    }
    EXPECT_FALSE(list().isEditing());
    EXPECT_FALSE(list().editButton().isSelected());
}

// A save made elsewhere (the command line's, another screen's) shows in the list at once.
TEST_F(UserListTest, TheListFollowsEverySave)
{
    ASSERT_TRUE(PresetsManager::saveUserPreset("Elsewhere", 0));
    EXPECT_EQ(list().rows(), (std::vector<std::string>{"Elsewhere"}));
    EXPECT_EQ(list().selectedRow(), 0);
}
