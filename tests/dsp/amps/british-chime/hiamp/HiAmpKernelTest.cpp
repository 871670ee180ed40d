#include "dsp/amps/british-chime/hiamp/HiAmpKernel.h"

#include "dsp/amps/british-chime/hiamp/HiAmpStages.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// The knobs at the model's defaults.
struct Knobs
{
    float bright = 0.0f, normalVolume = 0.6328125f, brightVolume = 0.6953125f, master = 0.35f;
};

std::unique_ptr<HiAmpKernel> makeAmp(const Knobs& k, bool fullQuality = true)
{
    auto amp = std::make_unique<HiAmpKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .fullQuality = fullQuality});
    amp->setBright(k.bright);
    amp->setNormalVolume(k.normalVolume);
    amp->setBrightVolume(k.brightVolume);
    amp->setBass(0.4296875f);
    amp->setMiddle(0.5585937f);
    amp->setTreble(0.4578125f);
    amp->setPresence(0.253125f);
    amp->setMaster(k.master);
    return amp;
}

std::vector<float> render(const Knobs& k, const std::vector<float>& x, bool fullQuality = true)
{
    auto amp = makeAmp(k, fullQuality);
    return EffectTest::run(*amp, x, block);
}
} // namespace

// The three stage curves pass their known values and gains at rest; the power tubes at their middle node
// voltages and no drive draw the plate and screen currents the supply rests at, and give no output.
TEST(HiAmpStages, CurvesAndPowerTubesMeetTheirKnownValues)
{
    struct Known
    {
        const HiAmpStages::StageCurve& stage;
        double atLow, atHigh, slope;
    };
    const Known known[] = {{HiAmpStages::first, 147.6155, -227.7, -51.5},
                           {HiAmpStages::second, 67.5738, -172.5420, -27.7},
                           {HiAmpStages::third, 126.4181, -242.5192, -32.0}};
    for (const Known& k : known)
    {
        QN::ZRB::TK::TransferCurveTable table;
        loadStoredCurve(table, k.stage.curve, k.stage.restAnchor, k.stage.restSlope);
        EXPECT_NEAR(table.lookup(-8.0f), k.atLow, 1e-3);
        EXPECT_NEAR(table.lookup(12.0f), k.atHigh, 1e-3);
        EXPECT_NEAR(table.lookup(0.0f), 0.0, 1e-4);
        EXPECT_NEAR((table.lookup(0.01f) - table.lookup(-0.01f)) / 0.02, k.slope, 0.05 * std::fabs(k.slope));
        EXPECT_NEAR(table.lookup(13.0f), table.lookup(12.0f), 1e-4); // flat beyond the range
    }
    QN::ZRB::TK::TransferCurveTable first;
    loadStoredCurve(first, HiAmpStages::first.curve, HiAmpStages::first.restAnchor, HiAmpStages::first.restSlope);
    EXPECT_NEAR(first.lookup(-1.0f), 48.9568, 1e-3);
    EXPECT_NEAR(first.lookup(1.0f), -53.6616, 1e-3);

    FlexiPowerAmpStage<4> power(HiAmpStages::powerStage);
    power.prepare();
    float out[3];
    power.tubeTable().lookup(0.0f, 488.0f, 478.0f, out);
    EXPECT_NEAR(out[0], 0.0f, 1e-4f);
    EXPECT_NEAR(out[1], -0.347f, 0.001f);
    EXPECT_NEAR(out[2], -0.0094f, 0.0001f);
}

// The master pot's taper: half rotation gives a tenth, full rotation all.
TEST(HiAmpKernel, MasterIsLogarithmic)
{
    auto amp = makeAmp({});
    amp->setMaster(0.5f);
    EXPECT_NEAR(amp->masterGain(), 0.1f, 1e-5f);
    amp->setMaster(1.0f);
    EXPECT_FLOAT_EQ(amp->masterGain(), 1.0f);
}

// Bright picks the channel: a channel plays while it is picked and its volume is up, and only then (a
// volume at 0 silences its channel).
TEST(HiAmpKernel, BrightPicksTheChannelThatPlays)
{
    struct Case
    {
        Knobs knobs;
        bool plays;
    };
    const Case cases[] = {
        {{.bright = 0.0f, .normalVolume = 0.6f, .brightVolume = 0.0f}, true},
        {{.bright = 0.0f, .normalVolume = 0.0f, .brightVolume = 0.7f}, false},
        {{.bright = 1.0f, .normalVolume = 0.0f, .brightVolume = 0.7f}, true},
        {{.bright = 1.0f, .normalVolume = 0.6f, .brightVolume = 0.0f}, false},
    };
    const auto x = sine(330.0f, 0.1f, int(0.3f * fs), fs);
    for (const Case& c : cases)
    {
        const auto y = render(c.knobs, x);
        const double level = EffectTest::rms(y, size_t(0.15f * fs));
        if (c.plays)
            EXPECT_GT(level, 1e-3) << c.knobs.bright;
        else
            EXPECT_LT(level, 1e-7) << c.knobs.bright;
    }
}

// Each channel's volume drives the stages harder: the harmonics grow against the fundamental.
TEST(HiAmpKernel, VolumeAddsHarmonicsOnBothChannels)
{
    for (float bright : {0.0f, 1.0f})
    {
        const auto ratios = EffectTest::harmonicRatios(
            [bright](float v, const std::vector<float>& x)
            { return render({.bright = bright, .normalVolume = v, .brightVolume = v}, x); },
            {0.3f, 0.5f, 0.7f, 0.9f}, 196.0f, 0.01f, fs);
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.05))
            << bright << ": " << ratios[0] << " " << ratios[1] << " " << ratios[2] << " " << ratios[3];
    }
}

// The power stage always runs its circuit: the rig's lighter quality plays the same.
TEST(HiAmpKernel, LighterQualityPlaysTheFullCircuit)
{
    const auto x = sine(110.0f, 0.5f, int(0.2f * fs), fs);
    EXPECT_EQ(render({}, x, false), render({}, x, true));
}
