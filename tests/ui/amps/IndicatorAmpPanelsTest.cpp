/*
 * Checks how a signal lamp turns an engine reading into opacity, first on bare lamps and then on
 * the panels listed by rows(), which must poll from load until removeObservers.
 */
#include "tests/ui/amps/AmpPanelFixture.h"
#include "ui/amps/panels/IndicatorAmpPanel.h"

#include <gtest/gtest.h>

TEST(AmpSignalLamps, AGainIndicatorRisesAcrossItsRangeAndAnOnOffDatumLightsFully)
{
    // The bounds are in thousandths of the datum: 9.195403 stands for 0.009195403. Halfway between
    // them gives 0.5, and readings outside are clamped to 0 or 1.
    const IndicatorLamp ok{"", {}, IndicatorLamp::Follows::datum, 1, false, 9.195403f, 13.563218f};
    const float lo = 0.009195403f, hi = 0.013563218f;
    for (const auto& [datum, alpha] : {std::pair{lo + (hi - lo) / 2.0f, 0.5f}, std::pair{lo, 0.0f}, std::pair{0.0f, 0.0f},
                                       std::pair{hi, 1.0f}, std::pair{1.0f, 1.0f}})
        EXPECT_NEAR(ok.alphaOf(datum), alpha, 1e-5f) << datum;
    const IndicatorLamp peak{"", {}, IndicatorLamp::Follows::datum, 0};
    EXPECT_EQ(peak.alphaOf(1.0f), 1.0f);
    EXPECT_EQ(peak.alphaOf(0.0f), 0.0f);
    // Reversed bounds keep the lamp dark, even for a reading of 1.5, far above both.
    const IndicatorLamp reversed{"", {}, IndicatorLamp::Follows::datum, 0, false, 2.0f, 1.0f};
    EXPECT_EQ(reversed.alphaOf(1.5f), 0.0f);
}

using AmpIndicatorPanels = AmpPanelTest;

TEST_F(AmpIndicatorPanels, SignalLampsPollFromTheLoadUntilThePanelGoesAndAreDarkWithoutASignal)
{
    for (const IndicatorRow& row : IndicatorAmpPanel::rows())
    {
        SCOPED_TRACE(row.className);
        auto& panel = dynamic_cast<IndicatorAmpPanel&>(openAmp(filmStripAmpRowOf(row.className)->plain.model));
        EXPECT_TRUE(panel.isPolling());
        // The condition is never true, so the full interval passes before the lamps are read.
        runUntil([] { return false; }, 0.1);
        for (size_t i = 0; i < row.lamps.size(); ++i)
            if (row.lamps[i].follows == IndicatorLamp::Follows::datum)
            {
                EXPECT_EQ(panel.lamp(i).getAlpha(), 0.0f) << i;
            }
        panel.removeObservers();
        EXPECT_FALSE(panel.isPolling());
    }
}
