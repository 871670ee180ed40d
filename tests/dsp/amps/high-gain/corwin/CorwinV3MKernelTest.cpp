#include "dsp/amps/high-gain/corwin/CorwinV3MKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::harmonicRatio;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<CorwinV3MKernel> makeAmp(float rate = fs, bool oversampling = true)
{
    auto amp = std::make_unique<CorwinV3MKernel>();
    amp->prepare(
        {.sampleRate = rate, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = true});
    amp->setReverb(0.0f);
    return amp;
}

std::vector<float> render(CorwinV3MKernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

double decibels(double x)
{
    return 20.0 * std::log10(x);
}

void setGain(CorwinV3MKernel& amp, int channel, float g)
{
    if (channel == 0) amp.setGain<0>(g);
    if (channel == 1) amp.setGain<1>(g);
    if (channel == 2) amp.setGain<2>(g);
}

// Boost Level counts only with Boost on; Power Select takes -8.54, -3.57 or 0 dB off.
TEST(CorwinV3MKernel, BoostAndPowerSelectSetTheLevel)
{
    struct Case
    {
        bool boost;
        float level;
        int select;
        double dB;
    };
    constexpr Case cases[] = {{false, 6.0f, 2, 0.0},   {true, 6.0f, 2, 6.0},    {true, 3.0f, 1, -0.57},
                              {false, 3.0f, 1, -3.57}, {false, 0.0f, 0, -8.54}, {true, 0.0f, 0, -8.54}};
    const auto amp = makeAmp();
    for (const Case& c : cases)
    {
        amp->setBoost(c.boost ? 1.0f : 0.0f);
        amp->setBoostLevel(c.level);
        amp->setPowerSelect(float(c.select));
        EXPECT_NEAR(decibels(amp->boostGain()), c.dB, 1e-4) << c.boost << " " << c.level << " " << c.select;
    }
}

// The reverb send follows the knob's log taper to 0.04 at full turn.
TEST(CorwinV3MKernel, ReverbLevelFollowsItsTaper)
{
    const auto amp = makeAmp();
    amp->setReverb(1.0f);
    EXPECT_FLOAT_EQ(amp->reverbLevel(), 0.04f);
    amp->setReverb(0.5f);
    EXPECT_NEAR(amp->reverbLevel(), 0.004f, 1e-6f);
    amp->setReverb(0.0f);
    EXPECT_EQ(amp->reverbLevel(), 0.0f);
}

// Each channel's Gain section behind the first stage carries the level; the one in front hardly moves.
TEST(CorwinV3MKernel, GainNetworkCarriesTheLevel)
{
    constexpr double rate = 192000.0;
    const auto amp = makeAmp(float(rate));
    struct Case
    {
        float gain;
        double hz, dB;
    };
    constexpr Case cases[] = {{0.1f, 1000, -67.4},  {0.25f, 1000, -41.0}, {0.5f, 1000, -21.8},
                              {0.75f, 1000, -11.9}, {1.0f, 1000, -2.3},   {1.0f, 20, -20.9},
                              {1.0f, 10000, -4.2}};
    for (int c = 0; c < 2; ++c)
        for (const Case& k : cases)
        {
            setGain(*amp, c, k.gain);
            const auto& ch = amp->fourStageChannel(c);
            EXPECT_NEAR(decibels(EffectTest::responseAt(ch.gainSectionB(), k.hz, rate)), k.dB, 0.15)
                << "channel " << c << " Gain " << k.gain << " at " << k.hz << " Hz";
            if (k.gain <= 0.75f)
            {
                EXPECT_NEAR(decibels(EffectTest::responseAt(ch.gainSectionA(), 20.0, rate)), -1.9,
                            0.3); // "about"
                EXPECT_NEAR(decibels(EffectTest::responseAt(ch.gainSectionA(), 10000.0, rate)), 3.9, 0.3);
            }
        }
}

// The two fixed peaks lift +3 dB at their centres.
TEST(CorwinV3MKernel, PeakFiltersLiftThreeDecibels)
{
    const auto amp = makeAmp();
    EXPECT_NEAR(decibels(EffectTest::responseAt(amp->peakFilter(0), 3000.0, fs)), 3.0, 0.01);
    EXPECT_NEAR(decibels(EffectTest::responseAt(amp->peakFilter(1), 2000.0, fs)), 3.0, 0.01);
}

// More Gain, more harmonics, on every channel and in every drive mode: they grow several times over the
// Gain's travel and, once audible and the stages saturate, level off without falling back.
TEST(CorwinV3MKernel, DriveAddsHarmonicsThatGrowWithGain)
{
    const std::vector<float> tone = sine(220.0f, 0.1f, 24000, fs);
    for (int c = 0; c < 3; ++c)
        for (int mode = 0; mode < 3; ++mode)
        {
            std::vector<double> ratios;
            for (const float g : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            {
                const auto amp = makeAmp();
                amp->setChannel(float(c));
                if (c == 0) amp->setDriveMode<0>(float(mode));
                if (c == 1) amp->setDriveMode<1>(float(mode));
                if (c == 2) amp->setDriveMode<2>(float(mode));
                setGain(*amp, c, g);
                ratios.push_back(harmonicRatio(render(*amp, tone), 220.0f, fs, 12000));
            }
            SCOPED_TRACE("channel " + std::to_string(c) + " mode " + std::to_string(mode));
            EXPECT_GT(ratios.back(), 5.0 * ratios.front());
            EXPECT_GT(*std::max_element(ratios.begin(), ratios.end()), 0.05);
            for (size_t i = 1; i < ratios.size(); ++i)
            {
                const double before = *std::max_element(ratios.begin(), ratios.begin() + long(i));
                if (before > 0.01) // past 1%, audible
                {
                    EXPECT_GT(ratios[i], 0.8 * before) << "at step " << i;
                }
            }
        }
}

// Gain 0 on a four-stage channel silences it from the first stage on.
TEST(CorwinV3MKernel, GainZeroSilencesAFourStageChannel)
{
    const std::vector<float> tone = sine(220.0f, 0.5f, 4800, fs);
    for (int c = 0; c < 2; ++c)
    {
        const auto amp = makeAmp();
        amp->setChannel(float(c));
        setGain(*amp, c, 0.0f);
        const std::vector<float> y = render(*amp, tone);
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return v == 0.0f; })) << "channel " << c;
    }
}

// The drive mode of the channel that plays changes the sound; that of another channel does not.
TEST(CorwinV3MKernel, DriveModeActsOnlyOnItsOwnChannel)
{
    const std::vector<float> tone = sine(330.0f, 0.2f, 4800, fs);
    const auto play = [&](float ownMode, float otherMode)
    {
        const auto amp = makeAmp();
        amp->setDriveMode<0>(ownMode);
        amp->setDriveMode<2>(otherMode);
        return render(*amp, tone);
    };
    const std::vector<float> reference = play(1.0f, 0.0f);
    EXPECT_EQ(play(1.0f, 2.0f), reference);
    EXPECT_NE(play(0.0f, 0.0f), reference);
}

// Master 0 silences the stage while its supply still moves; a channel sent again, even the same one,
// clears the reverb tail and returns the supply to its operating point.
TEST(CorwinV3MKernel, ChannelResetsTheReverbAndTheSupply)
{
    const auto amp = makeAmp();
    amp->setReverb(1.0f);
    render(*amp, sine(440.0f, 0.5f, 4800, fs));
    amp->setMaster(0.0f);
    const std::vector<float> silence(4800, 0.0f);
    const std::vector<float> tail = render(*amp, silence);
    EXPECT_GT(*std::max_element(tail.begin(), tail.end()), 0.0f) << "the reverb tail plays on with Master 0";
    amp->setChannel(0.0f);
    EXPECT_FLOAT_EQ(amp->powerStage().state(0), 392.0f);
    EXPECT_FLOAT_EQ(amp->powerStage().state(1), 385.0f);
    const std::vector<float> after = render(*amp, silence);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float v) { return v == 0.0f; }));
    EXPECT_NE(amp->powerStage().state(0), 392.0f) << "the supply moves while the stage is silent";
}

// Switching the power amp's oversampling returns its supply to the operating point.
TEST(CorwinV3MKernel, PowerAmpOversamplingRestartsTheSupply)
{
    const auto amp = makeAmp();
    render(*amp, sine(110.0f, 0.5f, 4800, fs));
    ASSERT_NE(amp->powerStage().state(1), 385.0f);
    amp->setPowerAmpOversampling(false);
    EXPECT_FLOAT_EQ(amp->powerStage().state(0), 392.0f);
    EXPECT_FLOAT_EQ(amp->powerStage().state(1), 385.0f);
    EXPECT_FLOAT_EQ(amp->powerStage().diodeCurrent(), 0.38906464f);
}

// Bass at its ends is designed and stored at 0.001 and 0.999; sent again it redesigns to the same.
TEST(CorwinV3MKernel, BassIsHeldInsideItsPot)
{
    const auto amp = makeAmp();
    amp->setBass<0>(1.0f);
    EXPECT_FLOAT_EQ(amp->fourStageChannel(0).bassValue(), 0.999f);
    amp->setBass<2>(0.0f);
    EXPECT_FLOAT_EQ(amp->twoStageChannel().bassValue(), 0.001f);
    amp->setMid<1>(1.0f);
    EXPECT_FLOAT_EQ(amp->fourStageChannel(1).midValue(), 0.999f);
}

} // namespace
