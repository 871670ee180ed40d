/*
 * Runs the projects screen over the fixture's studio: creating, renaming, cloning, deleting and
 * sharing projects. A button opens the name panel or acts on the selected cell, and results are
 * read back from the studio's list of names, from recorded notifications and from captured alerts.
 * The screen is not placed in a window, so show gives it its bounds and signals its appearance.
 */
#include "ui/studio/screens/projects/ProjectsViewController.h"

#include "platform/base/Notifications.h"
#include "tests/platform/PostedNames.h"
#include "tests/ui/studio/screens/main/StudioScreenFixture.h"

#include <gmock/gmock.h>

namespace names = Platform::Notifications;

namespace
{
// The projects screen as the studio shows it, over the fixture's manager.
struct ProjectsScreenTest : StudioScreenTest
{
    std::unique_ptr<ProjectsViewController> projects;

    // The idiom is set first because the screen picks its pictures by it. A second call replaces
    // the screen opened before.
    ProjectsViewController& show(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        projects = std::make_unique<ProjectsViewController>(idiom);
        projects->setBounds(referenceBounds(idiom));
        projects->viewWillAppear();
        return *projects;
    }
    void TearDown() override
    {
        projects.reset();
        StudioScreenTest::TearDown();
    }
    // Types the name into the open panel and saves it.
    void enter(const std::string& typed)
    {
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(projects->namePanel(), nullptr);
        projects->namePanel()->type(typed);
        projects->namePanel()->save();
    }
    // This shares its name with the namespace alias above. Lookup in front of :: ignores
    // functions, so names::Studio still finds the alias inside the tests.
    std::vector<std::string> names() const { return studio->getProjectsNames(); }
};
} // namespace

TEST_F(ProjectsScreenTest, aNewProjectIsMadeOpenedAndAnnouncedLoadedLater)
{
    auto& p = show(Idiom::tablet);
    // Recording starts with this object, so it has to exist before the project is made.
    PostedNames posted{names::Studio::projectLoading, names::Studio::projectLoaded};
    click(p.addButton());
    ASSERT_NE(p.namePanel(), nullptr);
    EXPECT_EQ(p.namePanel()->title(), "New project");
    EXPECT_EQ(p.namePanel()->text(), studio->newProjectName());
    enter("Song");
    EXPECT_EQ(name(), "Song");
    EXPECT_EQ(p.namePanel(), nullptr);
    // The panel is closed and the project open by now, but only the start of loading has been
    // announced; the end needs the message loop.
    EXPECT_THAT(posted.names, testing::ElementsAre("projectLoadingNotification"));
    EXPECT_TRUE(runUntil([&] { return posted.names.size() == 2; }, 2.0));
    EXPECT_EQ(posted.names[1], "projectLoadedNotification");
}

TEST_F(ProjectsScreenTest, anEmptyNameClosesThePanelAndDoesNothing)
{
    auto& p = show(Idiom::tablet);
    // The list is copied first, to show that an empty name neither adds a project nor raises an
    // alert.
    const auto before = names();
    click(p.addButton());
    enter("");
    EXPECT_EQ(p.namePanel(), nullptr);
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(alerts.empty());
}

// A taken or reserved name is refused; Ok opens the same panel again as it was at first.
TEST_F(ProjectsScreenTest, renamingToAPresentOrReservedNameIsRefused)
{
    auto& p = show(Idiom::phone);
    const std::string present = names()[0];
    // The first name belongs to the very project being renamed, so keeping one's own name is
    // refused as well.
    for (const std::string& refused : {present, std::string("Looper"), std::string("Presets")})
    {
        alerts.clear();
        p.renamePressed(0);
        ASSERT_NE(p.namePanel(), nullptr);
        EXPECT_EQ(p.namePanel()->title(), "Rename project");
        enter(refused);
        ASSERT_EQ(alerts.size(), 1u) << refused;
        EXPECT_EQ(alerts[0].alert.title, "Name already in use");
        EXPECT_EQ(alerts[0].alert.message, "Please enter a different name.");
        alerts[0].tap(1); // Ok
        ASSERT_NE(p.namePanel(), nullptr);
        // The panel comes back with the project's present name, not with the refused text.
        EXPECT_EQ(p.namePanel()->text(), present);
        p.namePanel()->cancel();
        EXPECT_EQ(names()[0], present);
    }
    p.renamePressed(0);
    enter("looper");
    // Reserved names are matched by case, so this spelling goes through. The position in the list
    // is not relied on.
    EXPECT_THAT(names(), testing::Contains("looper"));
}

TEST_F(ProjectsScreenTest, cloneAndShareWaitForASelectionAndEditModeClearsIt)
{
    auto& p = show(Idiom::tablet);
    ASSERT_GE(p.selectedItem(), 0); // the current project
    click(p.editButton());
    EXPECT_TRUE(p.editMode());
    EXPECT_EQ(p.titleText(), ProjectsViewController::editTitle);
    EXPECT_FALSE(p.addButton().isVisible());
    EXPECT_TRUE(p.cloneButton().isVisible());
    // Entering edit mode drops the selection the screen opened with, which is why clone and share
    // are off until a cell is tapped.
    EXPECT_EQ(p.selectedItem(), -1);
    EXPECT_FALSE(p.cloneButton().isEnabled());
    EXPECT_FALSE(p.shareButton().isEnabled());
    EXPECT_TRUE(p.cells()[0]->deleteButton().isVisible());
    // A tap in edit mode opens the project and announces only that it is loading.
    PostedNames posted{names::Studio::projectLoading, names::Studio::projectLoaded};
    p.didSelectItem(0);
    // Leaves time for a late loaded announcement, so that its absence below means something.
    runFor(0.6);
    EXPECT_THAT(posted.names, testing::ElementsAre("projectLoadingNotification"));
    EXPECT_TRUE(p.cloneButton().isEnabled());
    const size_t count = names().size();
    click(p.cloneButton());
    EXPECT_EQ(names().size(), count + 1);
    // The tapped project is now the current one, so the copy carries its name with a suffix.
    EXPECT_THAT(names(), testing::Contains(name() + " Copy"));
}

TEST_F(ProjectsScreenTest, deletingTheLastProjectLeavesEditModeWithAnEmptyGrid)
{
    auto& p = show(Idiom::tablet);
    click(p.editButton());
    // The cells are fetched anew in each round, since a deletion changes them. Every click has to
    // remove one, or the loop would not end.
    while (!p.cells().empty())
        click(p.cells()[0]->deleteButton());
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(p.editMode());
    EXPECT_TRUE(p.addButton().isVisible());
}

TEST_F(ProjectsScreenTest, aProjectWithoutSnapshotShowsTheDefaultPictureOfTheDevice)
{
    for (const auto& [idiom, picture] : {std::pair{Idiom::tablet, "Projects_DefaultProjectScreenshot_iPad"},
                                         std::pair{Idiom::phone, "Projects_DefaultProjectScreenshot"}})
    {
        auto& p = show(idiom);
        ASSERT_FALSE(p.cells().empty());
        const juce::Image expected = ImageStore::shared().imageNamed(picture).image;
        // Without a valid expected picture, two empty images could match and the comparison would
        // prove nothing.
        ASSERT_TRUE(expected.isValid()) << picture;
        EXPECT_EQ(p.cells()[0]->picture().getBounds(), expected.getBounds()) << picture;
        EXPECT_EQ(p.cells()[0]->picture().getPixelAt(10, 10), expected.getPixelAt(10, 10)) << picture;
    }
}

TEST_F(ProjectsScreenTest, sharingAnEmptyProjectIsRefusedByTheExporter)
{
    auto& p = show(Idiom::tablet);
    // Sharing needs edit mode and a selection, and entering edit mode clears the selection, so the
    // cell is tapped afterwards.
    click(p.editButton());
    p.didSelectItem(0);
    click(p.shareButton());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert.title, "Project is empty");
}
