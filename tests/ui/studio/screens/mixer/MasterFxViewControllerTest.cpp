/*
 * Drives the master effects page with simulated presses and drags and compares its controls with
 * the properties of the master item, in both directions. A test opens the page in the fixture's
 * frame, writes properties with storeMaster, and calls settle so the queued changes reach the
 * controls. It then operates a control and reads the property back through stored. The page's own
 * control table feeds the broadest test, so an entry added there is exercised too.
 */
#include "daw/studio/MasterFxParameters.h"
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/mixer/CompressorDisplayMapper.h"
#include "ui/studio/screens/mixer/MasterFxViewController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace P = MasterFxParameters;
using Look = MasterFxViewController::Look;

namespace
{
float stored(int parameter)
{
    return float(MixerTest::master().getProperty(P::key(parameter)));
}
void storeMaster(int parameter, float value)
{
    MixerTest::master().setProperty(P::key(parameter), value, false);
}
// The effect type a send shows its delay divisions for, and one it shows the Adjust knob for.
constexpr float delayType = 5.0f / 7.0f, reverbType = 1.0f / 7.0f;
} // namespace

struct MasterFxTest : MixerTest
{
    // Replaces the page of an earlier call and destroys it, so a reference returned before is dead
    // after the next open.
    MasterFxViewController& open(Idiom idiom)
    {
        page = std::make_unique<MasterFxViewController>(idiom);
        return show(*page, idiom == Idiom::tablet ? juce::Rectangle<int>{0, 0, 1024, 420}
                                                  : juce::Rectangle<int>{0, 0, 320, 440});
    }
    // The page goes before the base teardown runs; left to the member's destructor, it would
    // outlive that teardown.
    void TearDown() override
    {
        page.reset();
        MixerTest::TearDown();
    }
    // A user's press of a switch, or a turn of a knob by 20 frames up (the effect's one step).
    static void operate(UXButton& control, Look look)
    {
        if (look == Look::toggle)
        {
            const auto centre = control.getLocalBounds().getCentre().toFloat();
            // Calling through the listener interface still reaches the control's own overrides,
            // whatever access UXButton gives them.
            auto& listener = static_cast<juce::MouseListener&>(control);
            listener.mouseDown(pointerAt(control, centre, 0.0, centre));
            listener.mouseUp(pointerAt(control, centre, 50.0, centre));
            return;
        }
        // The cast is unchecked: a control whose look is not toggle has to be a UXKnob.
        turn(static_cast<UXKnob&>(control), look == Look::effect ? 20.0f : 40.0f);
    }
    std::unique_ptr<MasterFxViewController> page;
};

TEST_F(MasterFxTest, everyControlReachesTheMasterNodeAndFollowsTheProject)
{
    auto& m = open(Idiom::tablet);
    for (const auto& c : MasterFxViewController::controls())
    {
        SCOPED_TRACE(c.outlet);
        // Panels 0 and 1 are the sends; the others have no effect type, marked by -1.
        const int effect = c.panel < 2 ? P::sendKeyIndex(c.panel, P::sendEffect) : -1;
        // The send's type is set first because it decides which Adjust control is visible: 5/7
        // selects Straight, 1/7 Hall. The effect knob itself is skipped, as its start value comes
        // below.
        if (effect >= 0 && c.parameter != effect) storeMaster(effect, c.look == Look::delay ? delayType : reverbType);
        // A value the control shows as it is: a position of the stepped ones.
        const float start = c.look == Look::toggle ? 0.0f : c.look == Look::effect ? 2.0f / 7.0f : 0.25f;
        storeMaster(c.parameter, start);
        settle();
        m.scrollView().setCurrentPage(c.panel, false);
        auto& control = m.control(c.outlet);
        ASSERT_TRUE(control.isVisible());
        EXPECT_FLOAT_EQ(control.value(), start);
        operate(control, c.look);
        // The first check proves that the gesture moved something, the second that property and
        // control agree on the result.
        EXPECT_NE(stored(c.parameter), start);
        EXPECT_FLOAT_EQ(stored(c.parameter), control.value());
        if (auto* knob = dynamic_cast<UXKnob*>(&control))
        {
            EXPECT_EQ(knob->displayValueText, masterNode().getParameterText(P::key(c.parameter)).toStdString());
            EXPECT_FALSE(knob->displayValueText.empty());
        }
    }
    // Operating the whole table has left no undo step behind.
    EXPECT_FALSE(studio->canUndo());
}

TEST_F(MasterFxTest, theEffectKnobNamesItsTypesInOrderAndSwapsTheAdjustControl)
{
    auto& m = open(Idiom::tablet);
    storeMaster(P::send0Effect, 0.0f);
    settle();
    auto& effect = static_cast<UXKnob&>(m.control("send1Effect"));
    const char* const names[] = {"Room", "Hall", "Plate", "Sine", "Triangle", "Straight", "Triplet", "Dotted"};
    // Starts at 1 because each pass turns the knob before it looks: from 0 (Room), the first turn
    // lands on Hall. Types 5 to 7 are the delays.
    for (int k = 1; k < 8; ++k)
    {
        turn(effect, 20.0f);
        EXPECT_EQ(effect.displayValueText, names[k]);
        EXPECT_EQ(m.control("send1Adjust").isVisible(), k < 5) << names[k];
        EXPECT_EQ(m.control("send1AdjustDelay").isVisible(), k >= 5) << names[k];
    }
    // Both Adjust controls write the one property: the stored value stays across a change of type.
    storeMaster(P::send0Adjust, 0.5f);
    settle();
    // The type is still Dotted here, so the second of these controls is hidden, yet it follows the
    // property as well.
    EXPECT_FLOAT_EQ(m.control("send1AdjustDelay").value(), 0.5f);
    EXPECT_FLOAT_EQ(m.control("send1Adjust").value(), 0.5f);
}

TEST_F(MasterFxTest, theSectionSwitchActsOnThePageShownAndTheTitleNamesIt)
{
    auto& m = open(Idiom::tablet);
    const struct
    {
        int page;
        const char* title;
        int parameter;
    } pages[] = {{0, "SEND 1", P::send0Active}, {1, "SEND 2", P::send1Active}, {2, "EQ", P::eqOn},
                 {3, "COMP", P::compressorOn}};
    for (const auto& p : pages)
    {
        m.scrollView().setCurrentPage(p.page, false);
        settle();
        EXPECT_EQ(m.sectionLabel().getText(), p.title);
        EXPECT_EQ(m.pageControl().currentPage(), p.page);
        // One press must give 1, so each section has to be off when its page comes up.
        operate(m.sectionBypassButton(), Look::toggle);
        EXPECT_FLOAT_EQ(stored(p.parameter), 1.0f) << p.title;
        settle();
        EXPECT_FLOAT_EQ(m.control(p.page == 3 ? "compActive" : p.page == 2 ? "eqActive" : p.page == 0 ? "send1Active" : "send2Active").value(), 1.0f);
    }
    EXPECT_TRUE(m.compressorIsActive());
}

TEST_F(MasterFxTest, gainReductionNeedleFollowsTheCompressorInStepsOfFourDecibels)
{
    // Gain 10^-0.2 is 4 dB of reduction and sits at 0.2; 0.1 is 20 dB and reaches the end. Gains
    // above 1 or below 0.1 are held at the ends. Between marks the scale is not straight: 0.5 is
    // 6.02 dB, expected at 0.312 and not 0.301.
    const struct
    {
        float gain, position;
    } cases[] = {{1.0f, 0.0f},   {1.5f, 0.0f}, {std::pow(10.0f, -0.2f), 0.2f}, {0.5f, 0.312f},
                 {0.1f, 1.0f}, {0.05f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CompressorDisplayMapper::position(c.gain), c.position, 0.001f) << c.gain;
}

TEST_F(MasterFxTest, metersReadNothingWithTheCompressorOffAndTheTimerRunsOnlyWhileShown)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        auto& m = open(idiom);
        storeMaster(P::compressorOn, 0.0f);
        settle();
        EXPECT_TRUE(m.isTimerEnabled());
        runFor(0.1);
        EXPECT_EQ(m.compressorLevel().value(), 0.0f);
        EXPECT_EQ(m.compGRMeter().value(), 0.0f);
        EXPECT_EQ(m.compOutMeter().value(), 0.0f);
        // Only takes the page off the frame; the fixture still owns it, so m stays valid for the
        // timer check.
        pageFrame.removeChildComponent(&m);
        EXPECT_FALSE(m.isTimerEnabled());
    }
}

TEST_F(MasterFxTest, aKnobMovedWhileAProjectLoadsChangesNothing)
{
    auto& m = open(Idiom::tablet);
    storeMaster(P::compressorRatio, 0.25f);
    settle();
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::projectLoading);
    m.scrollView().setCurrentPage(3, false);
    turn(static_cast<UXKnob&>(m.control("compRatio")), 40.0f);
    EXPECT_FLOAT_EQ(stored(P::compressorRatio), 0.25f);
    EXPECT_EQ(static_cast<UXKnob&>(m.control("compRatio")).displayValueText, "");
    // The same drag now has to change the value, which shows that loading held back the earlier
    // one, not a gesture that missed.
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::projectLoaded);
    turn(static_cast<UXKnob&>(m.control("compRatio")), 40.0f);
    EXPECT_NE(stored(P::compressorRatio), 0.25f);
}
