#include "tests/ui/stomps/StompPanelFixture.h"

#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/stomps/panels/StompChoir.h"
#include "ui/stomps/panels/StompMorph.h"

#include <gtest/gtest.h>

namespace
{
using ChoirPanel = StompPanelTest;
using MorphPanel = StompPanelTest;

// The image names a digit label draws a text with, and its arrow.
std::vector<std::string> digits(const std::string& prefix, const std::string& text, const char* arrow = nullptr)
{
    std::vector<std::string> names;
    for (const char c : text)
        names.push_back(prefix + c);
    if (arrow) names.push_back(prefix + arrow);
    return names;
}

void tapOn(juce::Component& root, juce::Component& control)
{
    SyntheticPointer(root).tap(root.getLocalArea(control.getParentComponent(), control.getBounds()).getCentre().toFloat());
    Platform::MainQueue::main().drain();
}
} // namespace

// The picked voice's volume and pan show alone; picking another voice writes the selector and shows that
// voice's knobs at its values, a turn reaches that voice only, and picking back shows the first again.
TEST_F(ChoirPanel, PickingAVoiceShowsItsKnobsAndTurnsReachThatVoice)
{
    auto& choir = dynamic_cast<StompChoir&>(open(StompChoir::modelIndex));
    const auto shownVoiceKnobs = [&]
    {
        std::vector<int> tags;
        for (int id = 0; id < 2 * StompChoir::voices; ++id)
            if (choir.knob[size_t(id)]->isVisible()) tags.push_back(id);
        return tags;
    };
    EXPECT_EQ(shownVoiceKnobs(), (std::vector<int>{0, 3}));
    set(1, 0.3f);
    tapOn(choir, choir.voiceSelect(1));
    EXPECT_EQ(value(StompChoir::selectorId), 1.0f);
    EXPECT_EQ(shownVoiceKnobs(), (std::vector<int>{1, 4}));
    for (int v = 0; v < StompChoir::voices; ++v)
        EXPECT_EQ(choir.voiceSelect(v).isHighlighted(), v == 1) << v;
    EXPECT_FLOAT_EQ(choir.knob[1]->value(), 0.3f);
    const float first = value(0);
    SyntheticPointer(choir).drag(choir.knob[1]->getBounds().getCentre().toFloat(), {0.0f, -40.0f}, 8, 0, 0);
    Platform::MainQueue::main().drain();
    EXPECT_GT(value(1), 0.3f);
    EXPECT_EQ(value(0), first);
    set(1, 0.1f);
    EXPECT_FLOAT_EQ(choir.knob[1]->value(), 0.1f);
    tapOn(choir, choir.voiceSelect(0));
    EXPECT_EQ(value(StompChoir::selectorId), 0.0f);
    EXPECT_EQ(shownVoiceKnobs(), (std::vector<int>{0, 3}));
    EXPECT_FLOAT_EQ(choir.knob[0]->value(), first);
    // The pans stay centred and locked.
    for (int v = 0; v < StompChoir::voices; ++v)
    {
        EXPECT_FALSE(choir.knob[size_t(StompChoir::voices + v)]->isEnabled());
        EXPECT_EQ(choir.knob[size_t(StompChoir::voices + v)]->value(), 0.5f);
    }
}

// Pressing the picked voice's switch again writes nothing.
TEST_F(ChoirPanel, PickingThePickedVoiceAgainWritesNothing)
{
    auto& choir = dynamic_cast<StompChoir&>(open(StompChoir::modelIndex));
    Platform::MainQueue::main().drain(); // the refresh's own write of the scale
    PostedNames posted({Platform::Notifications::Engine::modelParameterChanged});
    tapOn(choir, choir.voiceSelect(0));
    EXPECT_TRUE(posted.names.empty());
    EXPECT_EQ(choir.selectedVoice(), 0);
}

// A refresh shows each voice's interval by name, with an arrow for its direction.
TEST_F(ChoirPanel, IntervalLabelsNameTheIntervalsWithTheirDirection)
{
    const std::string prefix = "white_fontsize17_digit_";
    const struct
    {
        int interval;
        std::vector<std::string> shown;
    } cases[] = {{-3, digits(prefix, "4th", "down")}, {0, digits(prefix, "Uni")}, {7, digits(prefix, "Oct", "up")},
                 {2, digits(prefix, "3rd", "up")}};
    for (const auto& c : cases)
    {
        open(StompChoir::modelIndex);
        set(StompChoir::firstIntervalId + 2, float(c.interval));
        auto& choir = dynamic_cast<StompChoir&>(open(StompChoir::modelIndex));
        EXPECT_EQ(choir.intervalLabel(2).imageNames(), c.shown) << c.interval;
    }
}

// The arrows step the picked voice's interval within -7 to 7 and relabel it.
TEST_F(ChoirPanel, TheArrowsStepThePickedVoicesIntervalWithinAnOctave)
{
    const int interval = StompChoir::firstIntervalId + 1;
    const struct
    {
        int from;
        bool up;
        int to;
    } cases[] = {{2, true, 3}, {7, true, 7}, {-7, false, -7}, {1, false, 0}, {0, false, -1}};
    for (const auto& c : cases)
    {
        auto& choir = dynamic_cast<StompChoir&>(open(StompChoir::modelIndex));
        tapOn(choir, choir.voiceSelect(1));
        set(interval, float(c.from));
        tapOn(choir, c.up ? choir.upArrow() : choir.downArrow());
        EXPECT_EQ(value(interval), float(c.to)) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(choir.intervalLabel(1).imageNames().front(),
                  "white_fontsize17_digit_" + std::string(1, StompChoir::textForVoiceInterval(std::abs(c.to))[0]));
    }
}

// The scale button cycles the eight scales, writing each and naming it; past the last it wraps to chromatic.
TEST_F(ChoirPanel, TheScaleButtonCyclesTheScales)
{
    auto& choir = dynamic_cast<StompChoir&>(open(StompChoir::modelIndex));
    const char* shown[] = {"CHR", "MAJ", "MIN", "DOR", "PHR", "LYD", "MIX", "LOC"};
    int scale = int(value(StompChoir::scaleId));
    for (int press = 0; press < StompChoir::scaleCount + 1; ++press)
    {
        tapOn(choir, choir.scaleButton());
        scale = (scale + 1) % StompChoir::scaleCount;
        EXPECT_EQ(value(StompChoir::scaleId), float(scale));
        EXPECT_EQ(choir.scaleLabel().imageNames(), digits("fontsize22_digit_", shown[scale]));
    }
}

// A voice's enable switch writes its parameter; off, its image goes and only its label stays.
TEST_F(ChoirPanel, SwitchingAVoiceOffHidesItsSwitchImage)
{
    auto& choir = dynamic_cast<StompChoir&>(open(StompChoir::modelIndex));
    const int third = StompChoir::firstEnableId + 2;
    for (const float on : {1.0f, 0.0f})
    {
        tapOn(choir, choir.voiceEnable(2));
        EXPECT_EQ(value(third), on);
        EXPECT_EQ(choir.voiceEnable(2).shownImage().isValid(), on != 0.0f);
    }
}

namespace
{
class MorphPad : public MorphPanel
{
protected:
    StompMorph& morph() { return dynamic_cast<StompMorph&>(*panel); }
    // A point of the pad as a share of its side.
    float onePoint() { return 1.0f / float(std::min(morph().pad().getWidth(), morph().pad().getHeight())); }
    juce::Point<float> inPanel(juce::Point<float> onPad) { return onPad + morph().pad().getPosition().toFloat(); }
    // A drag by the finger from the mark's centre by the amount, in the panel.
    void dragMark(juce::Point<float> by)
    {
        SyntheticPointer(*panel).drag(inPanel(morph().fingerMark().centre()), by, 8, 0, 0);
        Platform::MainQueue::main().drain();
    }
};
} // namespace

// A drag past the pad's right edge holds the mark at the edge and writes X = 1.
TEST_F(MorphPad, ADragPastTheEdgeStopsAtIt)
{
    open(StompMorph::modelIndex);
    tapOn(morph(), morph().xSwitch()); // free
    dragMark({float(morph().pad().getWidth()) * 2.0f, 0.0f});
    EXPECT_EQ(morph().fingerMark().centre().x, float(morph().pad().getWidth()));
    EXPECT_EQ(value(StompMorph::xId), 1.0f);
}

// With "X Enable" on the mark moves across only, drag after drag, writing Y from the held height.
TEST_F(MorphPad, TheEnabledAxisHoldsTheMarkOnIt)
{
    open(StompMorph::modelIndex);
    ASSERT_EQ(value(StompMorph::xEnableId), 1.0f);
    const float y = morph().fingerMark().centre().y;
    const float heldY = value(StompMorph::yId);
    for (const float dx : {-30.0f, 50.0f})
    {
        const float x = morph().fingerMark().centre().x;
        dragMark({dx, -40.0f});
        // The mark sits on whole points; it moves by the drag across and not at all up.
        EXPECT_NEAR(morph().fingerMark().centre().y, y, 1.0f);
        EXPECT_NEAR(morph().fingerMark().centre().x, x + dx, 1.0f);
        EXPECT_NEAR(value(StompMorph::yId), heldY, onePoint());
        EXPECT_NEAR(value(StompMorph::xId), morph().pad().xAt(morph().fingerMark().centre()), onePoint());
    }
}

// The enables are exclusive: turning Y on turns X off (and writes both); turning the only one off frees the
// mark; with Y on the mark moves up and down only.
TEST_F(MorphPad, TheEnableSwitchesAreExclusiveAndChooseTheAxis)
{
    open(StompMorph::modelIndex);
    tapOn(morph(), morph().ySwitch());
    EXPECT_EQ(value(StompMorph::xEnableId), 0.0f);
    EXPECT_EQ(value(StompMorph::yEnableId), 1.0f);
    EXPECT_FALSE(morph().xSwitch().isHighlighted());
    EXPECT_EQ(morph().fingerMark().allowedDirection, UIMovePoint::verticalOnly);
    const float x = morph().fingerMark().centre().x;
    dragMark({40.0f, -30.0f});
    EXPECT_NEAR(morph().fingerMark().centre().x, x, 1.0f);
    tapOn(morph(), morph().ySwitch());
    EXPECT_EQ(value(StompMorph::yEnableId), 0.0f);
    EXPECT_EQ(morph().fingerMark().allowedDirection, UIMovePoint::free);
    const juce::Point<float> from = morph().fingerMark().centre();
    dragMark({20.0f, 20.0f});
    EXPECT_NEAR(morph().fingerMark().centre().x, from.x + 20.0f, 1.0f);
    EXPECT_NEAR(morph().fingerMark().centre().y, from.y + 20.0f, 1.0f);
}

// A change of X from elsewhere (MIDI, a preset) moves the mark to W x X.
TEST_F(MorphPad, AnXChangeFromTheCoreMovesTheMark)
{
    open(StompMorph::modelIndex);
    for (const float x : {0.25f, 0.8f})
    {
        core->apply(ParameterChange::set({Section::stomp0, ParamId(StompMorph::xId)}, x, ParameterChange::Origin::midi));
        Platform::MainQueue::main().drain();
        EXPECT_EQ(morph().fingerMark().centre().x, std::floor(float(morph().pad().getWidth()) * x));
        EXPECT_EQ(morph().fingerMark().allowedDirection, UIMovePoint::horizontalOnly);
    }
}

// Holding an enable switch 1.5 s learns its axis, not the switch.
TEST_F(MorphPad, HoldingAnEnableSwitchLearnsItsAxis)
{
    open(StompMorph::modelIndex);
    for (const auto& [enable, axis] : {std::pair{&morph().xSwitch(), StompMorph::xId}, std::pair{&morph().ySwitch(), StompMorph::yId}})
    {
        SyntheticPointer finger(*panel);
        finger.press(enable->getBounds().getCentre().toFloat());
        EXPECT_TRUE(runUntil([&] { return !controllers->learnStarts.empty(); }, 3.0));
        finger.release();
        ASSERT_EQ(controllers->learnStarts.size(), 1u);
        EXPECT_EQ(controllers->learnStarts[0], std::pair(0, axis));
        controllers->learnStarts.clear();
    }
}
