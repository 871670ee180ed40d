#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/models/Lead.h"

#include "tests/dsp/blocks/convolution/TestPacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

struct LeadTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        std::vector<float> spring(2000, 0.0f);
        for (size_t i = 30; i < spring.size(); i += 53)
            spring[i] = 0.4f * std::exp(-float(i) / 600.0f);
        const auto dir = testpacks::scratchDir("lead");
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / "lead.pak", testpacks::packOf({{Models::FlexiAmpModel::springReverbName,
                                                   testpacks::monoWav(spring, 24000)}})));
    }

    // The rig engine's calling order up to the first block.
    static void bringUp(Models::Lead& amp, bool oversampling, bool lowPower = false)
    {
        amp.setModelIndex(2);
        amp.setLowPower(lowPower);
        amp.create();
        amp.setFullQuality(true);
        amp.prepare();
        amp.setSampleRate(fs);
        amp.setMaxBlockSize(block);
        amp.setOversampling(oversampling);
        amp.reset();
        amp.setTempo(120.0f);
        amp.resetAllParametersToDefault();
        amp.applyQueuedParameters();
    }

    static std::vector<float> pluck(int n)
    {
        std::vector<float> x(static_cast<size_t>(n), 0.0f);
        for (int note = 0; note < 3; ++note)
        {
            const float hz = 110.0f * std::pow(2.0f, float(note * 5) / 12.0f);
            for (int i = note * n / 3; i < n; ++i)
            {
                const float t = float(i - note * n / 3) / fs;
                x[size_t(i)] += 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * hz * t) * std::exp(-3.0f * t);
            }
        }
        return x;
    }

    static std::vector<float> render(Models::Lead& amp, std::vector<float> x)
    {
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            const int n = int(std::min<size_t>(block, x.size() - pos));
            amp.applyQueuedParameters();
            amp.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
        }
        return y;
    }
};
} // namespace

TEST_F(LeadTest, PlaysAPhraseFiniteAndBounded)
{
    for (bool oversampling : {false, true})
        for (bool lowPower : {false, true})
        {
            Models::Lead amp;
            bringUp(amp, oversampling, lowPower);
            EXPECT_EQ(amp.name(), "LeadAmp");
            EXPECT_EQ(amp.cabParameterId(), 11);
            EXPECT_FLOAT_EQ(amp.reverbLevel(), 0.02f); // default 1 on the 0..10 scale over 0..0.2
            const auto y = render(amp, pluck(int(fs) * 2));
            float peak = 0.0f;
            for (float v : y)
            {
                ASSERT_TRUE(std::isfinite(v));
                peak = std::max(peak, std::fabs(v));
            }
            EXPECT_GT(peak, 0.05f);
            EXPECT_LT(peak, 4.0f);
            amp.releaseResources();
            amp.destroyKernel();
        }
}

TEST_F(LeadTest, ReverbOffIsTheDryChainAndComesBackWithoutAnOldTail)
{
    const auto x = pluck(int(fs));
    Models::Lead dry, wet;
    bringUp(dry, false);
    bringUp(wet, false);
    dry.setParameterNormalized(5, 0.0f);
    const auto dryOut = render(dry, x);
    EXPECT_NE(render(wet, x), dryOut);

    // Reverb down to 0 (not run while off), the dry chain left to settle, then up again:
    // what comes out of silence must not be the tail frozen in the reverb before.
    wet.setParameterNormalized(5, 0.0f);
    render(wet, std::vector<float>(size_t(fs), 0.0f));
    wet.setParameterNormalized(5, 1.0f);
    float tail = 0.0f;
    for (float v : render(wet, std::vector<float>(size_t(fs / 5), 0.0f)))
        tail = std::max(tail, std::fabs(v));
    EXPECT_LT(tail, 1e-4f);
}

TEST_F(LeadTest, PrepareAfterReleaseGivesTheSameOutput)
{
    const auto x = pluck(int(fs) / 2);
    Models::Lead amp;
    bringUp(amp, true);
    const auto first = render(amp, x);
    amp.releaseResources();
    amp.prepare();
    amp.setSampleRate(fs);
    amp.setMaxBlockSize(block);
    amp.reset();
    const auto second = render(amp, x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(first[i], second[i], 1e-5f) << i;
}
