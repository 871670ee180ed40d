#include "tests/ui/main/root/MainScreenFixture.h"

#include "ui/kit/Popover.h"
#include "ui/presets/PresetsViewController.h"

namespace
{
// The presets page shows the presets panel: on the tablet in the bar button's popover, on the phone over
// the section area.
struct PresetsPageTest : MainScreenTest, ::testing::WithParamInterface<DeviceClass>
{
};
} // namespace

TEST_P(PresetsPageTest, ThePresetsButtonShowsThePresetsPanel)
{
    auto& screen = open(GetParam());
    PresetsViewController& presets = screen.presetsScreen();
    EXPECT_EQ(presets.getParentComponent(), &screen.presetsViewController());
    EXPECT_FALSE(inScreen(presets, screen));
    click(*bar().presetsButton());
    settle();
    EXPECT_TRUE(inScreen(presets, screen));
    EXPECT_EQ(presets.getLocalBounds(), screen.presetsViewController().getLocalBounds());
    EXPECT_FALSE(presets.getLocalBounds().isEmpty());
    if (GetParam() == DeviceClass::tablet)
    {
        ASSERT_NE(screen.popover(), nullptr);
        EXPECT_TRUE(screen.popover()->isParentOf(&presets));
    }
    EXPECT_EQ(presets.favoritesViewController().favoriteButtons().size(), 128u);
}

INSTANTIATE_TEST_SUITE_P(Devices, PresetsPageTest,
                         ::testing::Values(DeviceClass::tablet, DeviceClass::regularPhone));
