/*
 * Checks the presets panel as a whole: its layout, the way from the factory packs down to a loaded
 * preset, and the images its screens ask for. open() starts a core if there is none and builds a
 * fresh panel, and top() looks up the screen that is on top at that moment, so the same call
 * reaches a different list after a tap. tapRow() and back() let the slide finish before the next
 * check. The tests that loop over both idioms keep one core, so what the tablet pass leaves on
 * disk is still there for the phone pass.
 */
#include "tests/ui/presets/PresetsPanelFixture.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/presets/PresetsUserCategoriesViewController.h"
#include "ui/presets/PresetsUserListViewController.h"

#include <gmock/gmock.h>

namespace names = Platform::Notifications;

// The panel stacks its lists above the bottom bar, which the favourites strip fills.
TEST_F(PresetsPanelTest, TheListsStandAboveTheBottomBarThatHoldsTheStrip)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        PresetsViewController& p = open(idiom);
        EXPECT_EQ(p.title(), "Presets");
        // The bar takes 73 of the panel's 436 units of height, which leaves 363 for the lists.
        EXPECT_EQ(p.listNavigation().getBounds(), juce::Rectangle<int>(0, 0, 320, 436 - 73));
        EXPECT_EQ(p.bottomBar().getBounds(), juce::Rectangle<int>(0, 436 - 73, 320, 73));
        EXPECT_EQ(p.favoritesViewController().getBounds(), p.bottomBar().getLocalBounds());
        EXPECT_EQ(top().title(), "PRESETS");
        EXPECT_EQ(top().rows(), (std::vector<std::string>{"Preset Packs", "User Presets"}));
        EXPECT_FALSE(top().backButton().isVisible());
    }
}

// Packs, categories and presets are the factory folders' listings; a tapped preset is applied to the rig,
// becomes the last preset name and keeps its row selected; the same category opened again shows none.
TEST_F(PresetsPanelTest, TheFactoryListsBrowseThePacksAndATapLoadsAPreset)
{
    open();
    PresetsManager& manager = *PresetsManager::shared();
    tapRow("Preset Packs");
    EXPECT_EQ(top().title(), "PRESET PACKS");
    EXPECT_TRUE(top().backButton().isVisible());
    const std::vector<std::string> packs =
        PresetsManager::fileNamesAtPath(PresetsManager::factoryPresetsDirectory(), true);
    ASSERT_FALSE(packs.empty()) << "the build wrote no factory packs";
    EXPECT_EQ(top().rows(), packs);
    tapRow(0);
    EXPECT_EQ(top().title(), "CATEGORIES");
    EXPECT_EQ(top().rows(), manager.categoriesForFactoryPack(0));
    ASSERT_FALSE(top().rows().empty());
    tapRow(0);
    EXPECT_EQ(top().title(), "PRESETS");
    const std::vector<std::string> presets = manager.presetsForFactoryPack(0, 0);
    EXPECT_EQ(top().rows(), presets);
    // Row 1 is tapped below, so the first category needs at least two presets.
    ASSERT_GE(presets.size(), 2u);

    int loads = 0;
    const int token = Platform::NotificationCenter::shared().addObserver(names::Core::presetAboutToLoad,
                                                                         [&](const auto&) { ++loads; });
    tapRow(1);
    // The observer writes to the local counter by reference, so it has to go before that variable
    // does.
    Platform::NotificationCenter::shared().removeObserver(token);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(PresetsManager::lastUserPresetName(), presets[1]);
    EXPECT_EQ(top().selectedRow(), 1);

    back();
    EXPECT_EQ(top().title(), "CATEGORIES");
    tapRow(0);
    EXPECT_EQ(top().rows(), presets);
    EXPECT_EQ(top().selectedRow(), -1);
}

// The bar buttons' images, the strip's and the panel's, are all drawn by the builder.
TEST_F(PresetsPanelTest, EveryImageTheScreensNameIsDrawn)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        // Starts the record afresh, so names asked for in the tablet pass cannot satisfy the phone
        // pass.
        ImageStore::shared().clearRecord();
        open(idiom);
        tapRow("User Presets");
        click(topAs<PresetsUserCategoriesViewController>().addButton());
        answer("Live");
        tapRow("Live");
        // Called for its check alone: the test fails here unless the tap opened the user's preset
        // list.
        topAs<PresetsUserListViewController>();
        // Painting into a snapshot makes the components draw without a window, so images fetched
        // during painting are asked for too.
        panel->createComponentSnapshot(panel->getLocalBounds());
        EXPECT_THAT(ImageStore::shared().askedNames(),
                    ::testing::IsSupersetOf({"Presets_EditOff", "Presets_EditOn", "Presets_PlusOff",
                                             "Presets_PlusOn", "Presets_SaveOff", "Presets_SaveOn"}));
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), ::testing::IsEmpty());
        // Without this the phone pass would type "Live" again and be refused, as the name would
        // already be in use.
        PresetsManager::deleteUserCategory(0);
    }
}
