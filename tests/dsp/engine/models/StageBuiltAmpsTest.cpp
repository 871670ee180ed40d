// What the amps assembled from stages do beyond the catalogue's contract.
#include "dsp/amps/framework/AmpStageChain.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

struct StageBuiltAmps : ::testing::Test
{
    // Runs once, ahead of the suite's tests, so the pack is registered by the time amp() brings up
    // a model.
    static void SetUpTestSuite() { registerBuiltPack(); }

    static std::unique_ptr<Models::ModelBase> amp(int index)
    {
        return bringUp({Factory::amp, &Models::ampModelEntry(index)},
                       {.oversampling = false, .lowPower = true});
    }
    static float peakOf(const std::vector<float>& y)
    {
        float peak = 0.0f;
        for (float v : y)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }
};
} // namespace

TEST_F(StageBuiltAmps, ReverbDownToZeroClearsTheSpringSoThatARaiseStartsFromSilence)
{
    struct Case
    {
        // The reverb knob has a different id from amp to amp, so each index carries its own.
        int index, reverbId;
    };
    for (const Case c : {Case{0, 5}, Case{1, 4}, Case{2, 5}, Case{3, 5}, Case{14, 4}, Case{16, 9}, Case{36, 5}})
    {
        auto model = amp(c.index);
        model->setParameterNormalized(c.reverbId, 1.0f);
        playInBlocks(*model, pluck(int(fs / 2), fs));
        // Reverb down to 0 (not run while off), the dry chain left to settle, then up again:
        // what comes out of silence must not be the tail frozen in the reverb before.
        model->setParameterNormalized(c.reverbId, 0.0f);
        // A whole second of silence, so the dry chain's decay cannot be mistaken for a held tail
        // in the measurement below.
        playInBlocks(*model, std::vector<float>(size_t(fs), 0.0f));
        model->setParameterNormalized(c.reverbId, 1.0f);
        EXPECT_LT(peakOf(playInBlocks(*model, std::vector<float>(size_t(fs / 5), 0.0f))), 1e-4f) << c.index;
    }
}

TEST_F(StageBuiltAmps, AReverbAtZeroIsBuiltOnlyOnceRaisedAndThenReadyForTheAudioThread)
{
    // Amp 16 starts with its reverb (id 9) at 0; in normal mode the reverb is the recorded spring.
    const auto make = [] { return bringUp({Factory::amp, &Models::ampModelEntry(16)}, {.oversampling = false}); };
    // Two instances of one amp: only the second has its reverb raised, so the first serves as the
    // dry reference.
    auto dry = make(), raised = make();
    // A cast to a reference throws if the amp is not built on this chain, which fails the test at
    // once. The reference points into raised and is valid only while that model lives.
    const auto& reverb =
        dynamic_cast<const Models::KernelModel<QN::ZRB::FX::VN3::AmpStageChain>&>(*raised).dsp()->reverb();
    EXPECT_FALSE(reverb.isReady());
    EXPECT_FALSE(reverb.hasImpulseResponse());

    raised->setParameterNormalized(9, 1.0f); // built here, on the setting thread
    // No block has been processed yet, so the reverb must be ready from the setter call alone.
    EXPECT_TRUE(reverb.isReady());
    EXPECT_TRUE(reverb.hasImpulseResponse());
    // Both buffers are allocated before the guard, which would otherwise count them.
    auto x = pluck(int(fs / 2), fs);
    std::vector<float> y(x.size());
    {
        RealTimeGuard guard;
        for (size_t pos = 0; pos < x.size(); pos += 256)
        {
            const int n = int(std::min<size_t>(256, x.size() - pos));
            // The queued knob value is taken up inside the guarded loop, so applying it must not
            // allocate or lock either.
            raised->applyQueuedParameters();
            raised->process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
        }
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    const auto reference = playInBlocks(*dry, x);
    float difference = 0.0f;
    for (size_t i = 0; i < y.size(); ++i)
        difference = std::max(difference, std::fabs(y[i] - reference[i]));
    EXPECT_GT(difference, 1e-3f); // the raised reverb plays from the first blocks on
}

TEST_F(StageBuiltAmps, TremoloAtFullDepthDipsTheLevelOncePerPeriod)
{
    struct Case
    {
        int index, depthId, reverbId;
    };
    for (const Case c : {Case{0, 7, 5}, Case{14, 6, 4}})
    {
        auto model = amp(c.index);
        model->setParameterNormalized(c.depthId, 1.0f);
        // A ringing reverb would fill the dips that are measured here.
        model->setParameterNormalized(c.reverbId, 0.0f);
        // The tone has a constant amplitude, so changes in level come from the amp.
        std::vector<float> tone(static_cast<size_t>(fs));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.1f * std::sin(2.0f * 3.14159265f * 440.0f * float(i) / fs);
        const auto y = playInBlocks(*model, tone);
        // The level of 5 ms windows after the first 100 ms.
        std::vector<float> levels;
        // Sample 4800 is 100 ms, and 240 samples are 5 ms. A window holds 2.2 periods of 440 Hz,
        // so its peak follows the level and not the phase of the tone.
        for (size_t pos = 4800; pos + 240 <= y.size(); pos += 240)
            levels.push_back(peakOf(std::vector<float>(y.begin() + long(pos), y.begin() + long(pos + 240))));
        const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
        // The quietest window must lie more than 6 dB under the loudest.
        EXPECT_LT(*low, 0.5f * *high) << c.index;
    }
}

TEST_F(StageBuiltAmps, GainOfTheVintageDualIsAnInputTrimThatRaisesTheLevel)
{
    const auto x = pluck(int(fs / 2), fs);
    // Separate instances, so neither run hears the other's tail.
    auto low = amp(14), high = amp(14);
    low->setParameterNormalized(11, 0.0f);  // -3.68 dB
    high->setParameterNormalized(11, 1.0f); // +26.3 dB
    // The trim spans about 30 dB, a factor near 32, yet the output peak need only grow by half,
    // which leaves room for the amp to compress.
    EXPECT_GT(peakOf(playInBlocks(*high, x)), 1.5f * peakOf(playInBlocks(*low, x)));
}

TEST_F(StageBuiltAmps, CabinetNumbersBeyondTheDisplayRangeAreKept)
{
    // Read straight after bring-up with no knob set, so these are the values the amps start with.
    EXPECT_FLOAT_EQ(amp(3)->parameterValue(11), 22.0f);
    EXPECT_FLOAT_EQ(amp(36)->parameterValue(8), 25.0f);
}
