#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/models/CalderDualStelvar.h"
#include "dsp/engine/models/Clean.h"
#include "dsp/engine/models/FlexiAmpModel.h"

#include "tests/dsp/engine/models/AmpModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
struct StageBuiltAmps : AmpModelTest
{
    static void SetUpTestSuite() { registerSpringPack("stage-built-amps"); }
};

struct Expected
{
    int index;
    const char* typeName;
    int bypassId, cabId;
    float cabLink;
};
} // namespace

TEST_F(StageBuiltAmps, EveryOnePlaysAPhraseFiniteAndBounded)
{
    const Expected amps[] = {{0, "CleanAmp", 10, 11, 0.0f}, {1, "CrunchAmp", 10, 11, 1.0f},
                             {2, "LeadAmp", 10, 11, 0.0f},  {14, "QV Dual", 8, 9, 0.0f},
                             {16, "Metal 150", 6, 7, 1.0f}, {36, "VintageMetalLeadAmp", 7, 8, 0.0f}};
    const auto x = pluck(int(fs));
    for (const auto& e : amps)
        for (bool oversampling : {false, true})
            for (bool lowPower : {false, true})
            {
                auto amp = Models::createAmpModel(e.index);
                ASSERT_TRUE(amp) << e.index;
                bringUp(*amp, e.index, oversampling, lowPower);
                EXPECT_EQ(amp->name(), e.typeName);
                EXPECT_EQ(amp->bypassParameterId(), e.bypassId);
                EXPECT_EQ(amp->cabParameterId(), e.cabId);
                EXPECT_EQ(amp->cabLinkValue(), e.cabLink);
                const float peak = peakOf(render(*amp, x));
                EXPECT_GT(peak, 0.02f) << e.typeName;
                EXPECT_LT(peak, 4.0f) << e.typeName;
                amp->releaseResources();
                amp->destroyKernel();
            }
}

TEST_F(StageBuiltAmps, FixedAssembliesWithoutReverbAndTremoloAreTheStageChain)
{
    using namespace QN::ZRB::FX::VN3;
    const auto x = pluck(int(fs) / 2);
    // Clean: "Depth" 0 by default; "Reverb" down to 0.
    Models::Clean clean;
    bringUp(clean, 0, false, false);
    clean.setParameterNormalized(5, 0.0f);
    const auto y = render(clean, x);

    CalderVardenReverb65::PreAmp pre;
    CalderVardenReverb65::ToneEq tone;
    CalderCorvane50W::PowerAmp power;
    pre.attachToneStack(&tone);
    pre.prepare();
    tone.prepare();
    power.prepare();
    pre.setSampleRate(fs);
    tone.setSampleRate(fs);
    power.setSampleRate(fs);
    pre.setMaxBlockSize(block);
    tone.setMaxBlockSize(block);
    power.setMaxBlockSize(block);
    power.setFullCircuitModel(true);
    power.setVolume(0.5f);
    tone.setBass(0.82f);
    tone.setMid(0.5f);
    tone.setTreble(0.61f);
    tone.setPresence(0.15f);
    std::vector<float> z(x.size());
    for (size_t pos = 0; pos < x.size(); pos += block)
    {
        const int n = int(std::min<size_t>(block, x.size() - pos));
        pre.process(x.data() + pos, z.data() + pos, n);
        power.process(z.data() + pos, n);
    }
    for (float& v : z)
        v *= 1.41f;
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], z[i], 1e-5f) << i;
}

TEST_F(StageBuiltAmps, ReverbToZeroClearsTheSpringAndTheBrightSwitchChangesNothing)
{
    const auto x = pluck(int(fs) / 2);
    Models::CalderDualStelvar amp;
    bringUp(amp, 14, false, true);
    ASSERT_NE(amp.dsp(), nullptr);
    EXPECT_NEAR(amp.dsp()->reverbLevel(), 0.2f * 0.6f / 9.0f, 1e-6f); // display 1.6 on 1..10
    const auto withBrightOff = render(amp, x);
    amp.setParameterNormalized(4, 0.0f);
    amp.applyQueuedParameters();
    EXPECT_EQ(amp.dsp()->reverbLevel(), 0.0f);
    // The reverb was cleared: raising it again after silence brings no old tail.
    render(amp, std::vector<float>(size_t(fs), 0.0f));
    amp.setParameterNormalized(4, 1.0f);
    EXPECT_LT(peakOf(render(amp, std::vector<float>(size_t(fs / 5), 0.0f))), 1e-4f);

    Models::CalderDualStelvar bright;
    bringUp(bright, 14, false, true);
    bright.setParameterNormalized(7, 1.0f);
    EXPECT_EQ(render(bright, x), withBrightOff);
}

TEST_F(StageBuiltAmps, GainKnobOfTheVintageDualIsTheInputTrimInDecibels)
{
    const auto x = pluck(int(fs) / 2);
    Models::CalderDualStelvar low, high;
    bringUp(low, 14, false, true);
    bringUp(high, 14, false, true);
    low.setParameterNormalized(11, 0.0f);  // -3.68 dB
    high.setParameterNormalized(11, 1.0f); // +26.3 dB
    const float quiet = peakOf(render(low, x)), loud = peakOf(render(high, x));
    EXPECT_GT(loud, quiet);
    // The tremolo at full intensity dips the level once per period.
    Models::CalderDualStelvar trem;
    bringUp(trem, 14, false, true);
    trem.setParameterNormalized(6, 1.0f);
    trem.setParameterNormalized(4, 0.0f);
    const auto y = render(trem, std::vector<float>(size_t(fs), 0.2f));
    EXPECT_LT(*std::min_element(y.begin() + 4800, y.end()),
              0.5f * *std::max_element(y.begin() + 4800, y.end()));
}
