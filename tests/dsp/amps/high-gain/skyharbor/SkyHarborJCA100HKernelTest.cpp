#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA100HKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;
using EffectTest::amplitudeAt;
using EffectTest::decibels;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr double logTaper = 3.321928;

struct Knobs
{
    float gain = 0.4583f, driveGain = 0.5556f, bass = 0.5556f, middle = 0.5556f, treble = 0.5556f,
          master = 0.4f, driveMaster = 0.4f, presence = 0.1476f;
    bool drive = true;
};

std::unique_ptr<SkyHarborJCA100HKernel> makeAmp(const Knobs& k = {}, bool oversampling = true)
{
    auto amp = std::make_unique<SkyHarborJCA100HKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling});
    amp->setGain(k.gain);
    amp->setDriveGain(k.driveGain);
    amp->setBass(k.bass);
    amp->setMiddle(k.middle);
    amp->setTreble(k.treble);
    amp->setMaster(k.master);
    amp->setDriveMaster(k.driveMaster);
    amp->setPresence(k.presence);
    amp->setChannel(k.drive ? 1.0f : 0.0f);
    return amp;
}

std::vector<float> render(const Knobs& k, const std::vector<float>& x)
{
    auto amp = makeAmp(k);
    return EffectTest::run(*amp, x, block);
}
} // namespace

// The power stage's middle curve (480 V, 475 V) rises from -24.591 through 0 to 24.589 and draws the
// rest currents the supply starts from.
TEST(SkyHarborJCA100H, PowerTableMiddleCurveMeetsItsEnds)
{
    auto amp = makeAmp();
    const SolvedNonlinearityTable& table = amp->powerAmp().stageTable();
    float o[3];
    table.lookup(-2.0f, 480.0f, 475.0f, o);
    EXPECT_NEAR(o[0], -24.591f, 1e-3f);
    table.lookup(2.0f, 480.0f, 475.0f, o);
    EXPECT_NEAR(o[0], 24.589f, 1e-3f);
    table.lookup(0.0f, 480.0f, 475.0f, o);
    EXPECT_NEAR(o[0], 0.0f, 1e-6f);
    EXPECT_NEAR(-1.5517241f * o[1], 0.08293266f, 1e-6f);
    EXPECT_NEAR(-1.5517241f * o[2], 0.0030187711f, 1e-7f);
    float before = -1e9f;
    for (float x = -2.0f; x <= 2.0f; x += 0.02f)
    {
        table.lookup(x, 480.0f, 475.0f, o);
        ASSERT_GT(o[0], before) << x;
        before = o[0];
    }
}

// Presence is a peak of 10 p^2 dB at 2 kHz; the bass stays flat to the ear.
TEST(SkyHarborJCA100H, PresencePeaksAtTwoKilohertz)
{
    for (const float p : {0.0f, 0.5f, 1.0f})
    {
        auto amp = makeAmp({.presence = p});
        const TK::BiquadSection& peak = amp->powerAmp().presenceFilter();
        EXPECT_NEAR(decibels(EffectTest::responseAt(peak, 2000.0, fs)), 10.0 * p * p, 0.05) << p;
        EXPECT_NEAR(decibels(EffectTest::responseAt(peak, 100.0, fs)), 0.0, 0.5) << p;
    }
}

// Gain at 0 silences the normal channel; on the drive channel the drive path still sounds.
TEST(SkyHarborJCA100H, GainAtZeroLeavesOnlyTheDrivePath)
{
    const auto x = sine(220.0f, 0.3f, int(0.3f * fs), fs);
    EXPECT_LT(EffectTest::peak(render({.gain = 0.0f, .drive = false}, x)), 1e-7f);
    EXPECT_GT(EffectTest::rms(render({.gain = 0.0f, .drive = true}, x), x.size() / 2), 1e-3);
}

// The channel switch applies the master of the channel it selects at once; each master's taper is
// x^3.321928.
TEST(SkyHarborJCA100H, ChannelSelectsItsMaster)
{
    auto amp = makeAmp({.master = 0.3f, .driveMaster = 0.8f, .drive = true});
    EXPECT_NEAR(amp->masterGain(), std::pow(0.8, logTaper), 1e-6);
    amp->setChannel(0.0f);
    EXPECT_FALSE(amp->driveChannel());
    EXPECT_NEAR(amp->masterGain(), std::pow(0.3, logTaper), 1e-6);
    amp->setDriveMaster(1.0f);
    EXPECT_NEAR(amp->masterGain(), std::pow(0.3, logTaper), 1e-6);
}

// On each channel its gain knob adds harmonics step by step.
TEST(SkyHarborJCA100H, EachChannelsGainAddsHarmonics)
{
    for (const bool drive : {false, true})
    {
        const auto ratios = EffectTest::harmonicRatios(
            [drive](float g, const std::vector<float>& x)
            {
                Knobs k{.drive = drive};
                (drive ? k.driveGain : k.gain) = g;
                return render(k, x);
            },
            {0.2f, 0.45f, 0.7f, 1.0f}, 196.0f, 0.01f, fs);
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.05)) << (drive ? "drive " : "normal ") << ratios[0] << " "
                                                       << ratios[1] << " " << ratios[2] << " " << ratios[3];
    }
}

// Each tone knob from its bottom to its top raises its own band by an audible step, on the normal
// channel at a level it passes cleanly.
TEST(SkyHarborJCA100H, ToneKnobsMoveTheirBands)
{
    struct Case
    {
        const char* knob;
        float Knobs::*member;
        float from, hz;
    };
    const Case cases[] = {{"bass", &Knobs::bass, 0.01f, 80.0f},
                          {"middle", &Knobs::middle, 0.01f, 600.0f},
                          {"treble", &Knobs::treble, 0.0f, 4000.0f},
                          {"presence", &Knobs::presence, 0.0f, 2000.0f}};
    for (const Case& c : cases)
    {
        const auto at = [&](float value, const std::vector<float>& x)
        {
            Knobs k{.gain = 0.2f, .drive = false};
            k.*c.member = value;
            return render(k, x);
        };
        EXPECT_GT(EffectTest::levelChangeDb(at, c.from, 1.0f, c.hz, 0.002f, fs), 3.0) << c.knob;
    }
}

// The supply starts at 480 V and 475 V and rises to what the idle stage draws; a reset restarts it there.
TEST(SkyHarborJCA100H, SupplyRestartsAtItsOperatingPoint)
{
    auto amp = makeAmp();
    const auto node = [&](int i) { return amp->powerAmp().stage().state(i); };
    EXPECT_EQ(node(0), 480.0f);
    EXPECT_EQ(node(1), 475.0f);
    EffectTest::run(*amp, std::vector<float>(size_t(2 * fs), 0.0f), block);
    EXPECT_GT(node(0), 490.0f);
    EXPECT_GT(node(1), 490.0f);
    amp->reset();
    EXPECT_EQ(node(0), 480.0f);
    EXPECT_EQ(node(1), 475.0f);
    EXPECT_EQ(node(2), 0.0f);
}

// A full-scale square and a DC step with every knob up stay finite on either channel and within the
// stage's reach: its largest output at the top of its grid, doubled by the output high-pass on a step.
TEST(SkyHarborJCA100H, HostileInputStaysFinite)
{
    for (const bool drive : {false, true})
    {
        auto amp = makeAmp({1, 1, 1, 1, 1, 1, 1, 1, drive});
        std::vector<float> x(48000);
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = t < x.size() / 2 ? ((t / 48) % 2 == 0 ? 1e6f : -1e6f) : 60.0f;
        float low[3], high[3];
        amp->powerAmp().stageTable().lookup(-2.0f, 550.0f, 545.0f, low);
        amp->powerAmp().stageTable().lookup(2.0f, 550.0f, 545.0f, high);
        const float reach =
            2.0f * amp->powerAmp().gainOut() * std::max(std::fabs(low[0]), std::fabs(high[0]));
        for (const float v : EffectTest::run(*amp, x, block))
            ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < reach) << v;
    }
}
