#include "tests/ui/stomps/StompPanelFixture.h"

#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/main/controls/UXBarLevel.h"
#include "ui/stomps/panels/StompPitchFix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class PitchFixPanel : public StompPanelTest
{
protected:
    StompPitchFix& fix() { return dynamic_cast<StompPitchFix&>(*panel); }
    void tapOn(juce::Component& control)
    {
        SyntheticPointer(*panel).tap(control.getBounds().getCentre().toFloat());
        Platform::MainQueue::main().drain();
    }
    std::vector<int> litKeys()
    {
        std::vector<int> lit;
        for (const UXButton* key : fix().keys())
            if (key->isHighlighted()) lit.push_back(key->tag() - StompPitchFix::firstKeyTag);
        return lit;
    }
    static std::vector<std::string> digits(const std::string& text)
    {
        std::vector<std::string> names;
        for (const char c : text)
            names.push_back(std::string("fontsize22_digit_") + c);
        return names;
    }
    // Plays a tone `cents` off A 440 into the rig for `seconds`.
    void playTone(double cents, double seconds)
    {
        const double frequency = 440.0 * std::pow(2.0, cents / 1200.0);
        const int blocks = int(seconds * 48000.0 / 256.0);
        for (int b = 0; b < blocks; ++b)
        {
            for (size_t i = 0; i < silence.size(); ++i)
                silence[i] = float(0.5 * std::sin(juce::MathConstants<double>::twoPi * frequency * double(phase++) / 48000.0));
            float* inputs[1] = {silence.data()};
            float* outputs[2] = {outLeft.data(), outRight.data()};
            core->dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
        }
    }
    int64_t phase = 0;
};
} // namespace

// The meter's segment of a correction: 6 for none, the ends at a half tone either way, held there beyond.
TEST(PitchFixMeter, ACorrectionLightsItsSegment)
{
    const std::pair<float, int> cases[] = {{0.0f, 6}, {-50.0f, 0}, {50.0f, 12}, {4.2f, 7}, {-4.2f, 5},
                                           {-80.0f, 0}, {80.0f, 12}};
    for (const auto& [cents, segment] : cases)
        EXPECT_EQ(StompPitchFix::segmentsForCorrection(cents), segment) << cents;
}

// While the effect runs, the meter follows the engine's correction of a tone played off pitch.
TEST_F(PitchFixPanel, TheMeterFollowsTheEnginesCorrection)
{
    open(StompPitchFix::modelIndex);
    set(StompPitchFix::bypassId, 0.0f);
    ASSERT_TRUE(fix().correctionLinkRuns());
    playTone(30.0, 1.0);
    const float correction = core->section(Section::stomp0).runtimeValue(0);
    ASSERT_NE(StompPitchFix::segmentsForCorrection(correction), 6) << correction;
    EXPECT_TRUE(runUntil([&] { return int(fix().correctionLevel().value()) == StompPitchFix::segmentsForCorrection(correction); }, 1.0));
    EXPECT_TRUE(fix().correctionLevel().isVisible());
}

// The footswitch's bypass pauses the meter and hides it; on again, it runs and shows. Removing the observers
// stops it for good.
TEST_F(PitchFixPanel, TheBypassPausesTheMeterAndRemovingObserversStopsIt)
{
    open(StompPitchFix::modelIndex);
    for (const bool bypassed : {false, true, false})
    {
        if (value(StompPitchFix::bypassId) != (bypassed ? 1.0f : 0.0f)) tapOn(*panel->onOffSwitch);
        EXPECT_EQ(fix().correctionLinkRuns(), !bypassed);
        EXPECT_EQ(fix().correctionLevel().isVisible(), !bypassed);
    }
    // The foot controller or a preset bypasses it the same way.
    set(StompPitchFix::bypassId, 1.0f);
    EXPECT_FALSE(fix().correctionLinkRuns());
    panel->removeObservers();
    EXPECT_FALSE(fix().hasCorrectionLink());
    set(StompPitchFix::bypassId, 0.0f);
    EXPECT_FALSE(fix().hasCorrectionLink());
}

// The strength and scale knobs name their step; each step the engine holds is shown.
TEST_F(PitchFixPanel, TheLabelsNameTheStrengthAndTheScale)
{
    open(StompPitchFix::modelIndex);
    const char* strengths[] = {"SOFT", "MEDIUM", "HARD"};
    for (int step = 0; step < 3; ++step)
    {
        set(StompPitchFix::modeId, float(step) / 2.0f);
        EXPECT_EQ(fix().modeLabel().imageNames(), digits(strengths[step])) << step;
    }
    const char* scales[] = {"CHROM", "MAJOR", "MINOR", "DORIAN", "PHRYGIAN", "LYDIAN", "MIXO", "LOCRIAN"};
    for (int step = 0; step < 8; ++step)
    {
        set(StompPitchFix::scaleId, float(step) / 7.0f);
        EXPECT_EQ(fix().scaleLabel().imageNames(), digits(scales[step])) << step;
    }
}

// A key lights alone and writes "Key"; pressing the lit key again clears the key and turns the scale
// chromatic, leaving no key lit.
TEST_F(PitchFixPanel, TheKeyButtonsChooseTheKey)
{
    open(StompPitchFix::modelIndex);
    set(StompPitchFix::scaleId, 2.0f / 7.0f);
    ASSERT_EQ(litKeys(), std::vector<int>{0});
    tapOn(*fix().keys()[4]);
    EXPECT_EQ(value(StompPitchFix::keyId), 4.0f);
    EXPECT_EQ(litKeys(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(value(StompPitchFix::scaleId), 2.0f / 7.0f);
    tapOn(*fix().keys()[4]);
    EXPECT_EQ(value(StompPitchFix::keyId), 0.0f);
    EXPECT_EQ(value(StompPitchFix::scaleId), 0.0f);
    EXPECT_TRUE(litKeys().empty());
    EXPECT_EQ(fix().scaleLabel().imageNames(), digits("CHROM"));
}

// A refresh lights the key the engine holds.
TEST_F(PitchFixPanel, ARefreshLightsTheEnginesKey)
{
    open(StompPitchFix::modelIndex);
    set(StompPitchFix::keyId, 9.0f);
    open(StompPitchFix::modelIndex);
    EXPECT_EQ(litKeys(), std::vector<int>{9});
    EXPECT_EQ(fix().currentKey(), 9);
}
