#include "dsp/effects/circuit/WendoDistKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void start(WendoDistKernel& k, float tone = 0.6f, float dist = 0.7f, float level = 0.5f)
{
    prepareKernel(k, fs);
    k.setTone(tone);
    k.setDist(dist);
    k.setLevel(level);
}
} // namespace

// The operating point loaded by reset is the circuit's rest: silence stays silent at every setting.
TEST(WendoDistKernel, OperatingPointIsAtRest)
{
    for (float dist : {0.01f, 0.5f, 1.0f})
        for (float tone : {0.0f, 1.0f})
        {
            WendoDistKernel k;
            start(k, tone, dist, 1.0f);
            const auto y = run(k, std::vector<float>(9600, 0.0f));
            for (float v : y)
                ASSERT_LT(std::abs(v), 1e-6f) << dist << " " << tone;
        }
}

// Harmonics grow with Dist; the level stays bounded by the clipper.
TEST(WendoDistKernel, HarmonicsGrowWithDist)
{
    double previous = 0.0;
    for (float dist : {0.01f, 0.3f, 0.6f, 1.0f})
    {
        WendoDistKernel k;
        start(k, 0.6f, dist, 0.5f);
        const auto y = run(k, sine(220.0f, 0.3f, 24000, fs));
        const double ratio = harmonicRatio(y, 220.0f, fs, 4800);
        EXPECT_GT(ratio, previous * 1.02) << dist;
        EXPECT_LT(rms(y, 4800), 1.0);
        previous = ratio;
    }
}

// Tone trades bass for treble; Level scales the output and is silent at 0.
TEST(WendoDistKernel, ToneAndLevelMoveTheirBands)
{
    struct Band
    {
        double low, high;
    };
    auto bands = [](float tone)
    {
        WendoDistKernel k;
        start(k, tone, 0.01f, 0.5f);
        const double low = rms(run(k, sine(200.0f, 0.01f, 24000, fs)), 4800);
        k.reset();
        const double high = rms(run(k, sine(4000.0f, 0.01f, 24000, fs)), 4800);
        return Band{low, high};
    };
    const Band dark = bands(0.0f), bright = bands(1.0f);
    EXPECT_GT(bright.high, 4.0 * dark.high);
    EXPECT_LT(bright.low, 0.5 * dark.low);

    double previous = -1.0;
    for (float level : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        WendoDistKernel k;
        start(k, 0.5f, 0.5f, level);
        const double r = rms(run(k, sine(440.0f, 0.1f, 24000, fs)), 4800);
        if (level == 0.0f)
            EXPECT_LT(r, 1e-6);
        else
            EXPECT_GT(r, 1.5 * previous);
        previous = r;
    }
}

TEST(WendoDistKernel, GainStageOutputIsHeldWithinTheRails)
{
    EXPECT_EQ(WendoDistKernel::clampToRails(12.0f), 9.0f);
    EXPECT_EQ(WendoDistKernel::clampToRails(9.0f), 9.0f);
    EXPECT_EQ(WendoDistKernel::clampToRails(4.5f), 4.5f);
    EXPECT_EQ(WendoDistKernel::clampToRails(-1.0f), 0.0f);
    EXPECT_EQ(WendoDistKernel::clampToRails(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // A very hot input stays finite and bounded.
    WendoDistKernel k;
    start(k, 0.5f, 1.0f, 1.0f);
    const auto y = run(k, sine(100.0f, 20.0f, 9600, fs));
    for (float v : y)
        ASSERT_LT(std::abs(v), 4.0f);
}

// Recomputing at the same rate leaves the matrices and the sheared table exactly as they were; moving
// Tone rebuilds the gain stage without clearing its state; oversampling off runs the stages at fs.
TEST(WendoDistKernel, RecomputesKeepStatesAndMatrices)
{
    WendoDistKernel k;
    start(k);
    const double ad = k.clippingCircuit.Ad[7], kd = k.clippingCircuit.K[0];
    const float x = k.diodeTable.entries[1500].x;
    k.setSampleRate(fs);
    EXPECT_EQ(k.clippingCircuit.Ad[7], ad);
    EXPECT_EQ(k.clippingCircuit.K[0], kd);
    EXPECT_EQ(k.diodeTable.entries[1500].x, x);

    run(k, sine(220.0f, 0.3f, 1000, fs));
    const double gainState = k.distStage.x[1];
    k.setTone(0.2f);
    EXPECT_EQ(k.distStage.x[1], gainState);
    k.setTone(0.6f);

    k.setOversampling(false);
    EXPECT_NE(k.clippingCircuit.K[0], kd);
    k.setOversampling(true);
    EXPECT_EQ(k.clippingCircuit.K[0], kd);
}

TEST(WendoDistKernel, EmptyBlockChangesNothing)
{
    WendoDistKernel k;
    start(k);
    run(k, sine(220.0f, 0.3f, 500, fs));
    const double x1 = k.clippingCircuit.x[1];
    const float up = k.upsamplerState.values[0];
    float sample = 0.0f;
    k.process(&sample, &sample, 0);
    EXPECT_EQ(k.clippingCircuit.x[1], x1);
    EXPECT_EQ(k.upsamplerState.values[0], up);
}
