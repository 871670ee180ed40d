#include "tests/ui/amps/AmpPanelFixture.h"

#include <gtest/gtest.h>

TEST(AmpPanelNames, RowsAreTheTablesAndNothingOutsideIt)
{
    EXPECT_EQ(AmpControllerBase::ampXibNameForIndex(0), "Clean");
    EXPECT_EQ(AmpControllerBase::ampXibNameForIndex(31), "HaldenTripleXenode");
    EXPECT_EQ(AmpControllerBase::ampXibNameForIndex(73), "CalderQW500");
    for (const int outside : {-1, 74, 1000})
        EXPECT_EQ(AmpControllerBase::ampXibNameForIndex(outside), "") << outside;
    EXPECT_FALSE(makeAmpPanel("Amp"));
    EXPECT_FALSE(makeAmpPanel("AmpNothing"));
}

TEST(AmpPanelNames, DeviceTargetedNamesKeepTheirExtension)
{
    struct Case
    {
        Idiom idiom;
        const char* name;
        const char* targeted;
    };
    for (const Case& c : {Case{Idiom::tablet, "CalderDialsFilmFirst.png", "CalderDialsFilmFirst_ipad.png"},
                          Case{Idiom::phone, "MarlowDialJCMStrip.png", "MarlowDialJCMStrip_iphone.png"},
                          Case{Idiom::tablet, "SJ50_Film", "SJ50_Film_ipad"}})
    {
        ImageStore::shared().setIdiom(c.idiom);
        EXPECT_EQ(AmpControllerBase::targetedStringVersion(c.name), c.targeted) << c.name;
    }
    ImageStore::shared().setIdiom(Idiom::tablet);
}

using AmpPanelRegistry = AmpPanelTest;

TEST_F(AmpPanelRegistry, TheAcousticRowsAndIndexesOutsideTheTableMakeNoPanel)
{
    for (const int none : {27, 28, 29, -1, 74})
        EXPECT_FALSE(AmpControllerBase::ampForModel(none, *core)) << none;
}
