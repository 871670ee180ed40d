#include "tests/ui/presets/PresetsPanelFixture.h"

#include "ui/presets/PresetsUserCategoriesViewController.h"

namespace
{
struct UserCategoriesTest : PresetsPanelTest
{
    PresetsUserCategoriesViewController& categories()
    {
        if (!panel) open();
        if (top().title() != "CATEGORIES") tapRow("User Presets");
        return topAs<PresetsUserCategoriesViewController>();
    }
    void add(const std::string& name)
    {
        click(categories().addButton());
        answer(name);
    }
};
} // namespace

// The plus button asks for a new category; what the user types decides what the folder gets, and a name the
// list already holds is refused by the screen itself, before the manager is asked.
TEST_F(UserCategoriesTest, AddingACategoryCreatesItsFolderAndANameInUseIsRefused)
{
    add("Live");
    ASSERT_EQ(namesIn(userFolder()), (std::vector<std::string>{"Live"}));
    struct Case
    {
        std::string typed, alertTitle, alertMessage;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"", "", "", {"Live"}},
        {"Live", "Name already in use", "Please enter a different name.", {"Live"}},
        {"a/b", "Invalid name", "", {"Live"}},
        {"..", "Invalid name", "", {"Live"}},
        {"Blues", "", "", {"Blues", "Live"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        alerts.clear();
        click(categories().addButton());
        NamePanel* asking = categories().namePanel();
        ASSERT_NE(asking, nullptr);
        EXPECT_EQ(asking->title(), "New category");
        EXPECT_EQ(asking->messageText(), "Enter a name for this category.");
        EXPECT_EQ(asking->text(), "");
        answer(c.typed);
        EXPECT_EQ(lastAlertTitle(), c.alertTitle);
        if (!c.alertTitle.empty())
        {
            EXPECT_EQ(alerts.back().alert.message, c.alertMessage);
            ASSERT_EQ(alerts.back().alert.buttons.size(), 1u);
            EXPECT_EQ(alerts.back().alert.buttons[0].title, "Ok");
        }
        EXPECT_EQ(namesIn(userFolder()), c.folders);
        EXPECT_EQ(categories().rows(), c.folders);
    }
}

// In edit mode a tap asks for the row's new name, starting from its name; a listed name is refused.
TEST_F(UserCategoriesTest, ATapInEditModeRenamesTheCategory)
{
    add("Blues");
    add("Live");
    click(categories().editButton());
    EXPECT_TRUE(categories().isEditing());
    EXPECT_TRUE(categories().editButton().isSelected());
    tapRow("Live");
    ASSERT_NE(categories().namePanel(), nullptr);
    EXPECT_EQ(categories().namePanel()->title(), "Rename category");
    EXPECT_EQ(categories().namePanel()->text(), "Live");
    answer("Blues");
    EXPECT_EQ(lastAlertTitle(), "Name already in use");
    EXPECT_EQ(namesIn(userFolder()), (std::vector<std::string>{"Blues", "Live"}));
    tapRow("Live");
    answer("Stage");
    EXPECT_EQ(namesIn(userFolder()), (std::vector<std::string>{"Blues", "Stage"}));
    EXPECT_EQ(categories().rows(), (std::vector<std::string>{"Blues", "Stage"}));
    EXPECT_EQ(top().title(), "CATEGORIES") << "a tap in edit mode opens nothing";
}

// "Delete" removes the folder with what it holds; the last one gone, edit mode ends.
TEST_F(UserCategoriesTest, DeletingTheLastCategoryLeavesEditMode)
{
    add("Blues");
    add("Live");
    ASSERT_TRUE(PresetsManager::saveUserPreset("Crunch", 1));
    click(categories().editButton());
    tapRow(1, true);
    EXPECT_TRUE(runUntil([&] { return categories().rows().size() == 1; }, 2.0));
    EXPECT_EQ(namesIn(userFolder()), (std::vector<std::string>{"Blues"}));
    EXPECT_TRUE(categories().isEditing());
    tapRow(0, true);
    EXPECT_TRUE(runUntil([&] { return categories().rows().empty(); }, 2.0));
    EXPECT_TRUE(namesIn(userFolder()).empty());
    EXPECT_FALSE(categories().isEditing());
    EXPECT_FALSE(categories().editButton().isSelected());
}
