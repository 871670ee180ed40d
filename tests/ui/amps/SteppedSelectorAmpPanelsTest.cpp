/*
 * Tests selectors that stand on a few fixed steps, and the continuous companion parameters that
 * drive them. The plain tests pin the pure conversions: companion to step, knob to parameter and
 * back, and the combined effect choice. The fixture tests then use these on open panels, writing a
 * knob or a companion and reading back both the engine's value and the control's position. The
 * last test needs no panel and checks the tint of a three-way switch by comparing pixels.
 */
#include "tests/ui/amps/AmpPanelFixture.h"
#include "ui/amps/panels/AmblerThreeWaySwitch.h"
#include "ui/amps/panels/AmpBoston100.h"
#include "ui/amps/panels/AmpXJTripleAC30.h"
#include "ui/amps/panels/ChorusVibeAmpPanel.h"
#include "ui/amps/panels/CompanionSteps.h"
#include "ui/kit/ImageTint.h"
#include "ui/main/controls/UXKnobTrigger.h"

#include <gtest/gtest.h>

namespace
{
// The steps a companion gives on each panel, at the edges a MIDI sweep crosses.
struct CompanionCase
{
    // Names the case in a failure message; it plays no part in the conversion.
    const char* panel;
    CompanionSteps steps;
    float companion;
    int step;
};
} // namespace

TEST(AmpCompanions, ACompanionTurnsIntoTheStepOfItsPanelsThirds)
{
    // The first three entries are the steps for the three thirds, and the fourth is for a
    // companion of exactly 1. A third includes its lower edge. For Rowan 0.5 falls in the middle
    // third and gives 2, while Boston's mode gives 2 at 0.99 and 3 only at 1.
    constexpr CompanionSteps rowan{{0, 2, 1, 1}}, jazz{{1, 0, 2, 2}}, bostonGain{{2, 1, 0, 0}}, bostonMode{{0, 1, 2, 3}};
    for (const CompanionCase& c : {
             CompanionCase{"three-way 0.3", upwardSteps, 0.3f, 0},
             CompanionCase{"three-way one third", upwardSteps, CompanionSteps::oneThird, 1},
             CompanionCase{"three-way 0.5", upwardSteps, 0.5f, 1},
             CompanionCase{"three-way two thirds", upwardSteps, CompanionSteps::twoThirds, 2},
             CompanionCase{"three-way 1", upwardSteps, 1.0f, 2},
             CompanionCase{"Rowan 0.1", rowan, 0.1f, 0},
             CompanionCase{"Rowan 0.5", rowan, 0.5f, 2},
             CompanionCase{"Rowan 0.8", rowan, 0.8f, 1},
             CompanionCase{"Jazz 0.1", jazz, 0.1f, 1},
             CompanionCase{"Jazz 0.5", jazz, 0.5f, 0},
             CompanionCase{"Jazz 0.9", jazz, 0.9f, 2},
             CompanionCase{"Boston gain 0.1", bostonGain, 0.1f, 2},
             CompanionCase{"Boston gain 0.9", bostonGain, 0.9f, 0},
             CompanionCase{"Boston mode 0.99", bostonMode, 0.99f, 2},
             CompanionCase{"Boston mode 1", bostonMode, 1.0f, 3},
         })
        EXPECT_EQ(c.steps.stepOf(c.companion), c.step) << c.panel;
    // The panels use these very steps.
    EXPECT_EQ(ChorusVibeAmpPanel::rowOf("AmpRowanJC120")->steps.steps, rowan.steps);
    // Ties the literals above to the panels' own rows, so changing a row without its cases fails.
    EXPECT_EQ(ChorusVibeAmpPanel::rowOf("AmpJazzAmp120")->steps.steps, jazz.steps);
}

TEST(EchoHeadKnobs, KnobsStepTheirParametersAndCycleButtonsWrap)
{
    using B = AmpBoston100;
    struct Case
    {
        // In the first loop knob is a position from 0 to 1 and parameter the engine's value. The
        // gain has three steps, so 0.5 * 2 = 1, and the mode four, so 1/3 * 3 = 1. Echo and chorus
        // run the other way round: a knob at 0 means a parameter of 1.
        int tag;
        float knob, parameter;
    };
    for (const Case& c : {Case{B::outputGain, 0.5f, 1.0f}, Case{B::outputGain, 1.0f, 2.0f}, Case{B::mode, 1.0f / 3.0f, 1.0f},
                          Case{B::mode, 1.0f, 3.0f}, Case{B::echo, 0.0f, 1.0f}, Case{B::chorus, 1.0f, 0.0f},
                          Case{B::bypass, 1.0f, 1.0f}})
    {
        EXPECT_FLOAT_EQ(B::parameterOfKnob(c.tag, c.knob), c.parameter) << c.tag;
        EXPECT_FLOAT_EQ(B::knobOfParameter(c.tag, c.parameter), c.knob) << c.tag;
    }
    // Here the knob field holds the current parameter and the other field the one after a press.
    // The last step wraps to 0: mode 3 and gain 2 both go back to it.
    for (const Case& c : {Case{B::mode, 3.0f, 0.0f}, Case{B::mode, 1.0f, 2.0f}, Case{B::outputGain, 2.0f, 0.0f},
                          Case{B::outputGain, 0.0f, 1.0f}, Case{B::echo, 1.0f, 0.0f}, Case{B::bypass, 0.0f, 1.0f}})
        EXPECT_EQ(B::cycled(c.tag, c.knob), c.parameter) << c.tag << " from " << c.knob;
}

TEST(EffectsCombo, TheEffectIsNoneWhileOffElseTheChorusOrTheDelay)
{
    // While the state is 0 the type is ignored; otherwise the effect is 1 + type, so state 1 with
    // type 1 gives 2.
    for (const auto& [state, type, effect] : {std::tuple{0, 0, 0}, std::tuple{0, 1, 0}, std::tuple{1, 0, 1},
                                              std::tuple{1, 1, 2}})
        EXPECT_EQ(AmpXJTripleAC30::combined(state, type), effect) << state << type;
}

namespace
{
class SteppedSelectorAmpPanels : public AmpPanelTest
{
protected:
    // Turns the knob to a position as a user's drag leaves it, and lets the engine's report come back.
    void turnTo(UXButton& control, float position)
    {
        // The value is set first because the change handler is called by hand after it. Draining
        // the queue then delivers what the change posted, so a test can compare engine and knob at
        // once.
        control.setValue(position);
        control.onValueChanged();
        Platform::MainQueue::main().drain();
    }
};
} // namespace

TEST_F(SteppedSelectorAmpPanels, TheChorusVibratoSelectorWritesItsPositionsModeAndFollowsTheCompanion)
{
    for (const ChorusVibeRow& row : ChorusVibeAmpPanel::rows())
    {
        SCOPED_TRACE(row.className);
        const int model = filmStripAmpRowOf(row.className)->plain.model;
        ASSERT_TRUE(Models::ampModelEntry(model).isBuilt());
        openAmp(model);
        UXButton* selector = ampControl(row.mode);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(dynamic_cast<UXKnobTrigger*>(selector)->triggerValuesCount, ChorusVibeAmpPanel::positions);
        // A knob holds positions along its film.
        ASSERT_GT(dynamic_cast<UXKnob*>(selector)->filmCount(), 1);

        // Left, middle, right: modes 1, 0, 2.
        for (const auto& [position, mode] : {std::pair{0.0f, 1}, std::pair{0.5f, 0}, std::pair{1.0f, 2}})
        {
            // The position is checked again after the engine's report, which must not push the
            // knob off the place the user left it.
            turnTo(*selector, position);
            EXPECT_EQ(int(ampValue(row.mode)), mode) << position;
            EXPECT_FLOAT_EQ(selector->value(), position);
        }
        // A MIDI sweep of the companion moves the mode and the knob to its position.
        for (const float companion : {0.1f, 0.5f, 0.9f})
        {
            setAmp(row.companion, companion);
            // One companion from each third is tried. The expected step comes from the row itself,
            // whose tables the AmpCompanions test pins.
            const int mode = row.steps.stepOf(companion);
            EXPECT_EQ(int(ampValue(row.mode)), mode) << companion;
            // Turns the mode back into its place on the knob. With modes 1, 0, 2 from left to
            // right, mode 0 has index 1 and so stands at 1 / 2 = 0.5.
            const auto at = std::ranges::find(row.modeAtPosition, mode) - row.modeAtPosition.begin();
            EXPECT_FLOAT_EQ(selector->value(), float(at) / 2.0f) << companion;
        }
        // Holding the selector learns the companion.
        amp->onHoldTimeOut(*selector);
        // Calling back() on an empty container is undefined, so this has to stop the test first.
        ASSERT_FALSE(controllers->learnStarts.empty());
        // The controller is learned for the continuous companion and not for the stepped mode the
        // selector itself writes.
        EXPECT_EQ(controllers->learnStarts.back(), std::pair(index(Section::amp), row.companion));
    }
}

TEST_F(SteppedSelectorAmpPanels, TheDistSwitchFollowsWhetherTheDistortionKnobIsUp)
{
    for (const ChorusVibeRow& row : ChorusVibeAmpPanel::rows())
    {
        SCOPED_TRACE(row.className);
        openAmp(filmStripAmpRowOf(row.className)->plain.model);
        // Any amount above 0 counts as up. The order makes the switch go off and then on again, so
        // a switch that ignored the knob would fail.
        for (const auto& [distortion, dist] : {std::pair{0.1f, 1.0f}, std::pair{0.0f, 0.0f}, std::pair{1.0f, 1.0f}})
        {
            // Only the distortion is written, so a change in the switch's value has to come from
            // the panel.
            setAmp(row.distortion, distortion);
            EXPECT_EQ(ampValue(row.dist), dist) << distortion;
        }
    }
}

TEST_F(SteppedSelectorAmpPanels, AThreeWaySwitchBoundToMidiShowsEveryPositionTintedInBothStates)
{
    AmblerThreeWaySwitch control;
    control.setImageNames({"AmblerV4BWhiteButtonLeft", "AmblerV4BWhiteButtonCenter", "AmblerV4BWhiteButtonRight"});
    // The tint comes on at the left position and the switch then steps to the centre, so an image
    // tinted once and kept would show the wrong position.
    control.setInternalState(0);
    const NamedImage plainCentre = ImageStore::shared().imageNamed("AmblerV4BWhiteButtonCenter");
    ASSERT_TRUE(plainCentre.isValid());
    control.colorHighlight = juce::Colours::red;
    control.setUseColorHighlight(true);
    control.nextState();
    const NamedImage tinted = filledImage(plainCentre, juce::Colours::red);
    // One pixel from the middle of the picture stands for the whole image in the comparisons
    // below.
    const auto probe = juce::Point<int>(plainCentre.image.getWidth() / 2, plainCentre.image.getHeight() / 2);
    for (const auto state : {UXButton::State::normal, UXButton::State::highlighted})
        EXPECT_EQ(control.image(state).image.getPixelAt(probe.x, probe.y), tinted.image.getPixelAt(probe.x, probe.y));
    // Untinted again, the switch shows its position now, not the one it had when the tint came on.
    control.setUseColorHighlight(false);
    EXPECT_EQ(control.image(UXButton::State::normal).image.getPixelAt(probe.x, probe.y),
              plainCentre.image.getPixelAt(probe.x, probe.y));
}
