/*
 * Checks the panel of amp 50: the choice of body picture, the three-way selectors, the phone's
 * push button and channel layout, and the bypass. Settings go in through setAmp or a press, and
 * the tests read the resulting pictures, visibility and positions from the panel. Parts that need
 * the amp's model to hold a value run only when built() says so; the others also hold for a panel
 * under its cover.
 */
#include "tests/ui/amps/BodyAmpPanelFixture.h"
#include "ui/amps/panels/AmpCorwinV3M.h"
#include "ui/amps/panels/CorwinThreeWaySwitch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int corwin = 50;
using Corwin = AmpCorwinV3M;

struct CorwinPanel : BodyAmpPanelTest
{
    Corwin& open(Idiom idiom = Idiom::tablet) { return BodyAmpPanelTest::open<Corwin>(corwin, idiom); }
    static bool built() { return BodyAmpPanelTest::built(corwin); }
    // Compares the control's normal-state image with the one the store gives for the name, so the
    // store must be on the idiom the panel was opened with.
    static bool shows(const UXButton& control, const std::string& name)
    {
        return control.image(UXButton::State::normal).image == ImageStore::shared().imageNamed(name).image;
    }
    // The reference cast throws if the outlet holds another kind of switch, so a wrong outlet
    // number cannot pass unnoticed.
    static CorwinThreeWaySwitch& selector(Corwin& panel, size_t outlet)
    {
        return dynamic_cast<CorwinThreeWaySwitch&>(*panel.switches[outlet]);
    }
};
} // namespace

TEST(CorwinBodies, LightsAndColourChooseTheBodyOnlyWhileTheAmpPlays)
{
    struct Case
    {
        float lights, colour, bypass;
        const char* front;
    };
    // Bypass overrides both settings, and colour counts only with the lights on: colour 1 gives
    // purple with lights 1 and the plain body with lights 0.
    for (const Case& c : {Case{1, 0, 0, "CorwinV3MFrontBodyRed"}, Case{1, 1, 0, "CorwinV3MFrontBodyPurple"},
                          Case{0, 0, 0, "CorwinV3MFrontBody"}, Case{0, 1, 0, "CorwinV3MFrontBody"},
                          Case{1, 1, 1, "CorwinV3MFrontBody"}, Case{1, 0, 1, "CorwinV3MFrontBody"}})
        EXPECT_STREQ(Corwin::bodyFor(Corwin::frontBodies, c.lights, c.colour, c.bypass), c.front)
            << c.lights << c.colour << c.bypass;
    EXPECT_STREQ(Corwin::bodyFor(Corwin::phoneBodies, 1, 1, 0), "CorwinV3MAmpPurpleiPhoneBody");
}

TEST_F(CorwinPanel, TheSelectorsCycleTheirPicturesAndThePowerSelectorReadsReversed)
{
    Corwin& panel = open();
    EXPECT_EQ(panel.preferredCabButtonOffset(), -107.0);
    // An outlet's place in the array is not its parameter: knob 7 carries tag 26.
    EXPECT_EQ(panel.knob[7]->tag(), 26) << "the boost knob";
    for (const size_t outlet : {0u, 2u, 6u, 8u})
        EXPECT_NE(dynamic_cast<CorwinThreeWaySwitch*>(panel.switches[outlet]), nullptr) << outlet;
    // Power Select at 0 (the panel's value before any) shows the bottom handle; a press steps to the top one.
    CorwinThreeWaySwitch& power = selector(panel, 0);
    setAmp(Corwin::powerSelectId, 0);
    // The parameter is 2 minus the position: value 0 stands at position 2, and the press wraps to
    // position 0, which writes 2.
    EXPECT_EQ(power.internalState(), 2);
    EXPECT_TRUE(shows(power, "CorwinV3MBottomSliderHandle"));
    panel.onButton(power);
    EXPECT_EQ(power.internalState(), 0);
    EXPECT_TRUE(shows(power, "CorwinV3MTopSliderHandle"));
    if (built())
    {
        EXPECT_EQ(ampValue(Corwin::powerSelectId), 2.0f);
    }
    // A drive-mode selector cycles through its three pictures, from the one its mode shows.
    CorwinThreeWaySwitch& drive = selector(panel, 6);
    const char* cycle[] = {"CorwinV3MCircularSwitchUp", "CorwinV3MCircularSwitchMiddle", "CorwinV3MCircularSwitchDown"};
    // The starting picture is looked up, not assumed, since it depends on the mode in force. From
    // the middle one, the three steps must show down, up and middle again, a full turn.
    const auto shown = std::ranges::find_if(cycle, [&](const char* picture) { return shows(drive, picture); });
    ASSERT_NE(shown, std::end(cycle));
    auto at = size_t(shown - std::begin(cycle));
    for (int step = 0; step < 3; ++step)
    {
        drive.nextState();
        at = (at + 1) % std::size(cycle);
        EXPECT_TRUE(shows(drive, cycle[at])) << cycle[at];
    }
}

TEST_F(CorwinPanel, ThePhonesPushButtonShowsLitWhileHeld)
{
    Corwin& panel = open(Idiom::phone);
    auto* push = dynamic_cast<CorwinMomentaryThreeWaySwitch*>(panel.switches[4]);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->tag(), Corwin::channelId);
    // The amp is not built yet, so the finger goes to the button past the cover.
    SyntheticPointer finger(*push);
    finger.press(push->getLocalBounds().getCentre().toFloat());
    EXPECT_TRUE(shows(*push, Corwin::channelButtonOn));
    EXPECT_EQ(push->internalState(), 1);
    finger.release();
    EXPECT_TRUE(shows(*push, Corwin::channelButtonOff));
    // New pictures show from the next position change only.
    push->setImageNames({"ToggleOn", "ToggleOn", "ToggleOn"});
    EXPECT_TRUE(shows(*push, Corwin::channelButtonOff));
}

TEST_F(CorwinPanel, APhoneShowsChannelOnesControlsStripAndLed)
{
    Corwin& panel = open(Idiom::phone);
    setAmp(Corwin::channelId, 0);
    // The refresh is run directly, so the checks below do not rest on setAmp having reported a
    // change.
    panel.engineValuesToControls();
    // Channel 1's knobs show, the other channels' are hidden; the shared knobs stay.
    for (size_t k = 0; k < 21; ++k)
    {
        // Knobs 0 to 5 belong to channel 1 and 6 to 8 are shared, so 0 to 8 show and 9 to 20 are
        // hidden.
        const bool shared = k >= 6 && k <= 8;
        EXPECT_EQ(panel.knob[k]->isVisible(), k < 6 || shared) << "knob" << k;
    }
    EXPECT_TRUE(panel.switches[2]->isVisible());
    EXPECT_FALSE(panel.switches[6]->isVisible());
    EXPECT_EQ(panel.stripName(), Corwin::controlStrip);
    EXPECT_EQ(panel.channelLedName(), "PurpleLEDOn");
}

TEST_F(CorwinPanel, BypassUnlightsTheLedsBodyAndChannelButtonsButKeepsTheSettings)
{
    // Without the model the settings could not be read back at the end, so the whole test is
    // skipped.
    if (!built()) GTEST_SKIP() << "the Corwin's model is not built yet";
    Corwin& panel = open();
    setAmp(Corwin::channelId, 1);
    setAmp(Corwin::boostId, 1);
    setAmp(Corwin::lightsId, 1);
    setAmp(Corwin::colourId, 0);
    // The lit state is checked first, so that the dark state after the bypass can only come from
    // the bypass.
    EXPECT_TRUE(panel.boostLit());
    EXPECT_EQ(panel.frontBodyName(), "CorwinV3MFrontBodyRed");
    // Channel values count from 0, so value 1 lights the button at index 1.
    EXPECT_EQ(panel.channelSwitch[1]->value(), 1.0f);
    setAmp(Corwin::bypassId, 1);
    EXPECT_FALSE(panel.boostLit());
    EXPECT_EQ(panel.frontBodyName(), "CorwinV3MFrontBody");
    EXPECT_EQ(panel.backBodyName(), "CorwinV3MBackBody");
    for (UXButton* button : panel.channelSwitch)
        EXPECT_EQ(button->value(), 0.0f);
    // What is lit is worked out from the settings and the bypass together; writing zeros to the
    // settings instead would lose them when the power returns.
    EXPECT_EQ(ampValue(Corwin::channelId), 1.0f);
    EXPECT_EQ(ampValue(Corwin::boostId), 1.0f);
}
