/*
 * Tests amp panels whose artwork moves with a parameter: a knob picture that turns, a body that
 * fades, cables and switches that shift or hide. The two knob tests call static functions of
 * AmpXJOrbel and need no engine. The others load a model into the amp section, open its panel and
 * change a value, by setAmp or by a tap on the control. A value set before openAmp tests the
 * placement on load; one set afterwards tests how the open panel follows.
 */
#include "tests/ui/amps/AmpPanelFixture.h"
#include "ui/amps/panels/AmpCalder53Brollo.h"
#include "ui/amps/panels/AmpCalder57CustomRuduri.h"
#include "ui/amps/panels/AmpXJOrbel.h"
#include "ui/amps/panels/CableAmpPanel.h"
#include "ui/kit/ViewAnimation.h"

#include <gtest/gtest.h>

namespace
{
class MovingPartAmpPanels : public AmpPanelTest
{
protected:
    // Press and release fall on the same point, so the control sees a tap and no drag. Draining
    // the main queue runs what the tap posted there, so a caller can read the new values as soon
    // as this returns.
    static void tap(juce::Component& control)
    {
        const juce::Point<float> centre = control.getLocalBounds().getCentre().toFloat();
        control.mouseDown(pointerAt(control, centre, 0.0, centre));
        control.mouseUp(pointerAt(control, centre, 80.0, centre));
        Platform::MainQueue::main().drain();
    }
    // A view's frame origin in points of the amp area (the fixture's panel is the tablet's 1024 points wide).
    static juce::Point<int> origin(const juce::Component& view) { return view.getPosition(); }
};
} // namespace

TEST(OrbelVolumeKnob, ThePictureTurnsFromMinus151DegreesAtZeroTo153AtFull)
{
    // The angle is linear over 304 degrees, -151 + 304 * value, so the middle is at 1 degree and
    // not upright: -151 + 152 = 1. The function answers in radians, hence the conversion.
    for (const auto& [value, degrees] : {std::pair{0.0f, -151.0f}, std::pair{0.5f, 1.0f}, std::pair{1.0f, 153.0f}})
        EXPECT_NEAR(AmpXJOrbel::knobRotationForValue(value), degrees / 180.0f * juce::MathConstants<float>::pi, 1e-6f)
            << value;
}

TEST(OrbelVolumeKnob, TurningItSwitchesThePowerAndSetsTheVolumeFromItsFirstMark)
{
    using Knob = AmpXJOrbel;
    // An empty optional stands for a parameter the turn must not write, which is different from
    // writing 0.
    const std::optional<float> left;
    struct Case
    {
        // x is the position the knob is turned to and off the power state before the turn. The
        // rest is the expected outcome: the volume and bypass to write, the position the knob then
        // shows and its label. The volume runs from the mark at 0.1 to the end, so 0.55 gives
        // (0.55 - 0.1) / 0.9 = 0.5, labelled 5.0.
        float x;
        bool off;
        std::optional<float> volume, bypass;
        float shown;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, false, 0.0f, 1.0f, 0.0f, "Off"},   // turned down: off
                          Case{0.05f, false, 0.0f, left, 0.1f, "0.0"},  // near 0 while on: snaps to the mark
                          Case{0.05f, true, left, left, 0.0f, "Off"},   // near 0 while off: stays off
                          Case{0.0f, true, left, left, 0.0f, "Off"},
                          Case{0.55f, true, 0.5f, 0.0f, 0.55f, "5.0"},  // turned up while off: on
                          Case{0.55f, false, 0.5f, left, 0.55f, "5.0"},
                          Case{1.0f, false, 1.0f, left, 1.0f, "10.0"}})
    {
        SCOPED_TRACE(testing::Message() << c.x << (c.off ? " off" : " on"));
        const Knob::PowerKnob turned = Knob::turnedTo(c.x, c.off);
        // -1 lies outside the volume's range, so a missing volume cannot pass for a written 0.
        EXPECT_NEAR(turned.volume.value_or(-1.0f), c.volume.value_or(-1.0f), 1e-6f);
        EXPECT_EQ(turned.bypass, c.bypass);
        EXPECT_FLOAT_EQ(turned.shown, c.shown);
        EXPECT_EQ(turned.text, c.text);
    }
}

TEST_F(MovingPartAmpPanels, TheWornBodyIsSetAtOnceOnALoadAndFadesOverASecondAndAHalfOnAChange)
{
    constexpr int brollo = 44;
    load(brollo, index(Section::amp));
    // Set before the panel opens, so the worn body must be there at full alpha with no animation
    // running.
    setAmp(AmpCalder53Brollo::version, 1.0f);
    auto& panel = dynamic_cast<AmpCalder53Brollo&>(openAmp(brollo));
    EXPECT_EQ(panel.oldAmpBody().getAlpha(), 1.0f);
    EXPECT_EQ(panel.oldAmpBodyMask().getAlpha(), 1.0f);
    EXPECT_FALSE(isAnimating(panel.oldAmpBody()));

    // A change from elsewhere (a preset, MIDI) fades it out; still on its way half a second later.
    setAmp(AmpCalder53Brollo::version, 0.0f);
    EXPECT_TRUE(isAnimating(panel.oldAmpBody()));
    // The condition is never met, so this simply lets half a second of the fade go by.
    runUntil([] { return false; }, 0.5);
    EXPECT_GT(panel.oldAmpBody().getAlpha(), 0.0f);
    // Three seconds is only the limit; the wait ends as soon as the fade does.
    EXPECT_TRUE(runUntil([&] { return !isAnimating(panel.oldAmpBody()); }, 3.0));
    EXPECT_EQ(panel.oldAmpBody().getAlpha(), 0.0f);
    // On the tablet the mask is only set at a load.
    EXPECT_EQ(panel.oldAmpBodyMask().getAlpha(), 1.0f);

    // The switch's own touch fades it back in.
    tap(*ampControl(AmpCalder53Brollo::version));
    // The version stood at 0 after the fade-out, so one tap takes it to 1.
    EXPECT_EQ(ampValue(AmpCalder53Brollo::version), 1.0f);
    EXPECT_TRUE(runUntil([&] { return !isAnimating(panel.oldAmpBody()); }, 3.0));
    EXPECT_EQ(panel.oldAmpBody().getAlpha(), 1.0f);
}

TEST_F(MovingPartAmpPanels, ACableOrPushSwitchStandsWhereItsSwitchPutsItOnLoadTouchAndReport)
{
    int built = 0;
    for (const CableRow& row : CableAmpPanel::rows())
    {
        const FilmStripAmpRow* film = filmStripAmpRowOf(row.className);
        ASSERT_NE(film, nullptr) << row.className;
        // A row whose model is not built is skipped; the count after the loop keeps the test from
        // passing with every row skipped.
        if (!Models::ampModelEntry(film->plain.model).isBuilt()) continue;
        SCOPED_TRACE(row.className);
        ++built;
        // A part moves along one axis only, named by its row, so only that coordinate is compared.
        const auto at = [&row](const juce::Component& part)
        { return row.axis == CableRow::Axis::x ? part.getX() : part.getY(); };

        load(film->plain.model, index(Section::amp));
        setAmp(row.switchTag, 1.0f);
        auto& panel = dynamic_cast<CableAmpPanel&>(openAmp(film->plain.model));
        ASSERT_NE(panel.part(), nullptr);
        EXPECT_EQ(at(*panel.part()), int(row.whenOn));

        // The panel is already open here, so the part has to follow the report and not a load. It
        // also leaves the switch off, which is why the tap below turns it on.
        setAmp(row.switchTag, 0.0f);
        EXPECT_EQ(at(*panel.part()), int(row.whenOff));

        tap(*ampControl(row.switchTag));
        EXPECT_EQ(ampValue(row.switchTag), 1.0f);
        EXPECT_EQ(at(*panel.part()), int(row.whenOn));
    }
    EXPECT_GT(built, 0);
}

TEST_F(MovingPartAmpPanels, TheTwoInputSwitchesMakeTheModeAndPlaceTheCables)
{
    constexpr int ruduri = 40;
    using Panel = AmpCalder57CustomRuduri;
    struct Case
    {
        // The mode is instMic + 2 * singleBridge, so both switches on give 1 + 2 = 3. The main
        // cable follows instMic alone. A jumper shows only with singleBridge on, the first in mode
        // 2 and the second in mode 3, and the unused cable shows in the other two modes.
        bool instMic, singleBridge;
        int mode;
        float cableX;
        bool jumper1, jumper2, unused;
    };
    for (const Case& c : {Case{false, false, 0, Panel::cableOff, false, false, true},
                          Case{true, false, 1, Panel::cableOn, false, false, true},
                          Case{false, true, 2, Panel::cableOff, true, false, false},
                          Case{true, true, 3, Panel::cableOn, false, true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.instMic << c.singleBridge);
        load(ruduri, index(Section::amp));
        auto& panel = dynamic_cast<Panel&>(openAmp(ruduri));
        // A tap flips a switch, so only a switch not yet in the wanted state is tapped, whatever
        // state the load left it in.
        for (const auto& [tag, on] : {std::pair{Panel::instMic, c.instMic}, std::pair{Panel::singleBridge, c.singleBridge}})
            if ((ampControl(tag)->value() != 0.0f) != on) tap(*ampControl(tag));
        EXPECT_EQ(int(ampValue(Panel::mode)), c.mode);
        EXPECT_EQ(origin(panel.mainCable()).x, int(c.cableX));
        EXPECT_EQ(panel.patchCable1().isVisible(), c.jumper1);
        EXPECT_EQ(panel.patchCable2().isVisible(), c.jumper2);
        EXPECT_EQ(panel.nonUsedPatchCable().isVisible(), c.unused);
    }
}

TEST_F(MovingPartAmpPanels, APresetsModeSetsTheSwitchesAndCablesOnLoad)
{
    constexpr int ruduri = 40;
    using Panel = AmpCalder57CustomRuduri;
    load(ruduri, index(Section::amp));
    // Only the mode is written, before the panel opens, so the switches must be derived from it: 2
    // is 0 + 2 * 1, instMic off and singleBridge on.
    setAmp(Panel::mode, 2.0f);
    auto& panel = dynamic_cast<Panel&>(openAmp(ruduri));
    EXPECT_EQ(ampControl(Panel::instMic)->value(), 0.0f);
    EXPECT_EQ(ampControl(Panel::singleBridge)->value(), 1.0f);
    EXPECT_TRUE(panel.patchCable1().isVisible());
    EXPECT_FALSE(panel.nonUsedPatchCable().isVisible());
    EXPECT_EQ(origin(panel.mainCable()).x, int(Panel::cableOff));
}
