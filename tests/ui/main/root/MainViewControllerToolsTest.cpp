#include "tests/ui/main/root/MainScreenFixture.h"

#include "ui/main/live/LiveViewController.h"
#include "ui/tools/ToolsViewController.h"
#include "ui/tools/tuners/LiveTunerViewController.h"

// The tools page opens the precision tuner over the whole window, which takes the tuner step's input until
// it is closed; the live screen carries the large tuner.
TEST_F(MainScreenTest, TheToolsPageOpensThePrecisionTunerOverTheWindow)
{
    {
        auto& screen = open(DeviceClass::tablet);
        ToolsViewController& tools = screen.toolsScreen();
        EXPECT_EQ(tools.getParentComponent(), &screen.toolsViewController());
        click(tools.precisionTunerButton());
        ASSERT_TRUE(tools.isPrecisionTunerOpen());
        KeenpitchViewController& tuner = tools.precisionTuner();
        EXPECT_EQ(tuner.getParentComponent(), &screen);
        EXPECT_EQ(tuner.getBounds(), screen.getLocalBounds());
        EXPECT_TRUE(core->tunerManager().isBasicTunerBypassed());
        click(tuner.closeButton());
        EXPECT_FALSE(tools.isPrecisionTunerOpen());
        EXPECT_FALSE(core->tunerManager().isBasicTunerBypassed());

        juce::Component& area = screen.liveViewController().tunerArea();
        ASSERT_EQ(area.getNumChildComponents(), 1);
        EXPECT_NE(dynamic_cast<LiveTunerViewController*>(area.getChildComponent(0)), nullptr);
    }
}
