/*
 * Checks the panels of amps 24 and 25, which share the base AmpEndelPanel: which knobs and
 * switches show for each channel and mode, how the tablet's body changes with the bypass, and
 * which knob film each device names. Most tests work a switch through flip and then read the
 * panel's visible state. The idiom is chosen on opening, before the panel is made, because the
 * body and the film depend on it.
 */
#include "tests/ui/amps/BodyAmpPanelFixture.h"
#include "ui/amps/panels/AmpEndelFerrow.h"
#include "ui/amps/panels/AmpEndelPowerball.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr int powerball = 24, ferrow = 25;

struct EndelPanels : BodyAmpPanelTest
{
    // A switch set as a touch sets it, its action run.
    static void flip(AmpEndelPanel& panel, UXButton& control, bool on)
    {
        // The value goes first, because the action works from the switch's new position.
        control.setValue(on ? 1.0f : 0.0f);
        panel.onButton(control);
    }
    static std::set<int> shownKnobs(const AmpEndelPanel& panel)
    {
        std::set<int> shown;
        // The count comes from the knobs list but the index goes into the knob outlets, so the
        // outlets must be filled from 0 without a gap.
        for (size_t k = 0; k < panel.knobs.size(); ++k)
            if (panel.knob[k]->isVisible()) shown.insert(int(k));
        return shown;
    }
};
} // namespace

TEST_F(EndelPanels, ThePowerballShowsOnlyTheKnobsOfItsChannelAndMode)
{
    auto& panel = open<AmpEndelPowerball>(powerball);
    ASSERT_EQ(panel.knobs.size(), 17u);
    struct Case
    {
        bool lead, high, focused;
        std::set<int> knobs; // of knob0 to knob13; knob14 to knob16 always show
        std::set<int> bottom; // of switch4 to switch6
    };
    // In the clean channel high swaps knob 2 for 3 and 11 for 12, and focused changes nothing. In
    // the lead high swaps 4 for 5, and focused swaps 9 for 10.
    const Case cases[] = {
        {false, false, false, {0, 2, 6, 8, 11}, {4}},
        {false, true, false, {0, 3, 6, 8, 12}, {4}},
        {false, true, true, {0, 3, 6, 8, 12}, {4}},
        {true, false, false, {1, 4, 7, 9, 13}, {5}},
        {true, false, true, {1, 4, 7, 10, 13}, {5}},
        {true, true, false, {1, 5, 7, 9, 13}, {6}},
        {true, true, true, {1, 5, 7, 10, 13}, {6}},
    };
    for (const Case& c : cases)
    {
        // The lead switch goes last, so the other two are often set while the previous case's
        // channel still shows. The panel must combine all three positions, not just follow the
        // latest press.
        flip(panel, *panel.switches[2], c.high);
        flip(panel, *panel.switches[1], c.focused);
        flip(panel, *panel.switches[0], c.lead);
        std::set<int> expected = c.knobs;
        expected.insert({14, 15, 16});
        EXPECT_EQ(shownKnobs(panel), expected) << c.lead << c.high << c.focused;
        for (size_t s = 4; s <= 6; ++s)
            EXPECT_EQ(panel.switches[s]->isVisible(), c.bottom.contains(int(s))) << "switch" << s;
        // The bright switch acts in the clean channel only; in the lead it shows faded and takes no touch.
        EXPECT_EQ(panel.switches[3]->getAlpha(), c.lead ? 0.4f : 1.0f);
        EXPECT_EQ(panel.switches[3]->hitTest(2, 2), !c.lead);
    }
}

TEST_F(EndelPanels, TheFerrowsChannelModeSwapsItsMasters)
{
    auto& panel = open<AmpEndelFerrow>(ferrow);
    ASSERT_EQ(panel.switches[1]->tag(), AmpEndelFerrow::channelModeId);
    // Starting with true and returning to it tests the swap both ways, whatever mode the panel
    // opened in.
    for (const bool mode : {true, false, true})
    {
        flip(panel, *panel.switches[1], mode);
        EXPECT_EQ(panel.knob[2]->isVisible(), !mode);
        EXPECT_EQ(panel.knob[8]->isVisible(), mode);
    }
}

TEST_F(EndelPanels, TheTabletBodyCrossFadesOnlyWhenTheOnOffSwitchIsPressed)
{
    struct Case
    {
        int model;
        const char* lit;
        const char* unlit;
    };
    for (const Case& c : {Case{powerball, AmpEndelPowerball::litBody, AmpEndelPowerball::unlitBody},
                          Case{ferrow, AmpEndelFerrow::litBody, AmpEndelFerrow::unlitBody}})
    {
        auto& panel = open<AmpEndelPanel>(c.model);
        ASSERT_NE(panel.onOffSwitch, nullptr);
        EXPECT_EQ(panel.onOffSwitch->tag(), AmpEndelPanel::bypassId);
        EXPECT_EQ(panel.bodyImageName(), c.lit);
        EXPECT_FALSE(panel.bodyIsFading());
        // On means bypassed, so the body goes unlit. Its name changes at once, while the fade is
        // still running.
        flip(panel, *panel.onOffSwitch, true);
        EXPECT_EQ(panel.bodyImageName(), c.unlit);
        EXPECT_TRUE(panel.bodyIsFading());
        // The fade must end here, or the last check could not tell that the refresh started none.
        EXPECT_TRUE(runUntil([&panel] { return !panel.bodyIsFading(); }, 2.0));
        // A bypass made on the amp screen comes back through the refresh from the engine: at once.
        panel.onOffSwitch->setValue(0.0f);
        panel.updateBackgroundImage();
        EXPECT_EQ(panel.bodyImageName(), c.lit);
        EXPECT_FALSE(panel.bodyIsFading());
    }
    // Phones keep the body of their layout.
    auto& phone = open<AmpEndelPanel>(powerball, Idiom::phone);
    // With no body view, the flip below must pass without touching one, and the name stays empty.
    EXPECT_EQ(phone.ampBody, nullptr);
    flip(phone, *phone.onOffSwitch, true);
    EXPECT_EQ(phone.bodyImageName(), "");
}

TEST_F(EndelPanels, ThePowerballsKnobFilmIsTheTabletsOrThePhones)
{
    EXPECT_EQ(open<AmpEndelPanel>(powerball).knobsFilmImageName(), "EndelPowerballDialFilmStrip.png");
    EXPECT_EQ(open<AmpEndelPanel>(powerball, Idiom::phone).knobsFilmImageName(), "iPhoneENDELPowerballDialFilm.png");
    EXPECT_EQ(open<AmpEndelPanel>(ferrow, Idiom::phone).knobsFilmImageName(), "ENDELE650DialsFilm.png");
}
