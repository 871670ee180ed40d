#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA20HKernel.h"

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

// The calibration the model gives the head at creation.
constexpr SkyHarborJCA20HKernel::Numbers modelNumbers{
    .trimDb = 8.275864f, .supplyScale = 1.2011495f, .powerInputDb = 3.413803f, .outputDb = -36.82759f};

struct Knobs
{
    float gain = 0.62f, bass = 0.5f, middle = 0.5f, treble = 0.5f, master = 0.36f, presence = 0.132813f;
};

std::unique_ptr<SkyHarborJCA20HKernel> makeAmp(const Knobs& k = {})
{
    auto amp = std::make_unique<SkyHarborJCA20HKernel>(modelNumbers);
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block});
    amp->setGain(k.gain);
    amp->setBass(k.bass);
    amp->setMiddle(k.middle);
    amp->setTreble(k.treble);
    amp->setMaster(k.master);
    amp->setPresence(k.presence);
    return amp;
}

std::vector<float> render(const Knobs& k, const std::vector<float>& x)
{
    auto amp = makeAmp(k);
    return EffectTest::run(*amp, x, block);
}
} // namespace

// The model's creation values land as the stored trim, supply voltage and the two power-amp levels.
TEST(SkyHarborJCA20H, CreationLevelsAreStoredAsGains)
{
    const SkyHarborJCA20HKernel amp(modelNumbers);
    EXPECT_NEAR(amp.trimGain(), 2.5929444f, 1e-6f);
    EXPECT_NEAR(amp.powerAmp().supplyVoltage(), 430.61209f, 1e-3f);
    EXPECT_NEAR(amp.powerAmp().gainIn(), 1.4814608f, 1e-6f);
    EXPECT_NEAR(amp.powerAmp().gainOut(), 0.014408557f, 1e-9f);
}

// The power stage's middle curve (at 355 V and 342 V) falls from 25.350 through 0 to -25.557, and
// draws the rest currents the supply starts from.
TEST(SkyHarborJCA20H, PowerTableMiddleCurveMeetsItsEnds)
{
    auto amp = makeAmp();
    const SolvedNonlinearityTable& table = amp->powerAmp().stageTable();
    float o[3];
    table.lookup(-4.0f, 355.0f, 342.0f, o);
    EXPECT_NEAR(o[0], 25.350f, 1e-3f);
    table.lookup(4.0f, 355.0f, 342.0f, o);
    EXPECT_NEAR(o[0], -25.557f, 1e-3f);
    table.lookup(0.0f, 355.0f, 342.0f, o);
    EXPECT_NEAR(o[0], 0.0f, 1e-6f);
    EXPECT_NEAR(o[1], -0.03590165f, 1e-6f);
    EXPECT_NEAR(o[2], -0.002950449f, 1e-7f);
    float before = 1e9f;
    for (float x = -4.0f; x <= 4.0f; x += 0.05f)
    {
        table.lookup(x, 355.0f, 342.0f, o);
        ASSERT_LT(o[0], before) << x;
        before = o[0];
    }
}

// Presence is a peak of 13 p^4 dB centred at 3800 + 2600 p Hz; the bass stays flat to the ear.
TEST(SkyHarborJCA20H, PresencePeaksAtItsCentre)
{
    for (const float p : {0.0f, 0.5f, 0.8f, 1.0f})
    {
        auto amp = makeAmp({.presence = p});
        const double at = 3800.0 + 2600.0 * p;
        const TK::BiquadSection& peak = amp->powerAmp().presenceFilter();
        EXPECT_NEAR(decibels(EffectTest::responseAt(peak, at, fs)), 13.0 * std::pow(p, 4.0), 0.05) << p;
        EXPECT_NEAR(decibels(EffectTest::responseAt(peak, 100.0, fs)), 0.0, 0.5) << p;
    }
}

// Gain at 0 silences the chain: the gain filter's numerator is 0.
TEST(SkyHarborJCA20H, GainAtZeroIsSilent)
{
    const auto y = render({.gain = 0.0f}, sine(220.0f, 0.5f, int(0.3f * fs), fs));
    EXPECT_LT(EffectTest::peak(y), 1e-7f);
}

// Bass below 0.01 (display 0.1) is raised to it, so 0 and 0.01 sound alike.
TEST(SkyHarborJCA20H, BassAtZeroPlaysAsBassAtOneHundredth)
{
    const auto x = sine(80.0f, 0.1f, int(0.2f * fs), fs);
    EXPECT_EQ(render({.bass = 0.0f}, x), render({.bass = 0.01f}, x));
    EXPECT_FLOAT_EQ(makeAmp({.bass = 0.0f})->storedBass(), 0.01f);
}

// More Gain adds harmonics: the ratio of harmonics to the fundamental grows with each step.
TEST(SkyHarborJCA20H, GainAddsHarmonics)
{
    const auto ratios = EffectTest::harmonicRatios([](float g, const std::vector<float>& x)
                                                   { return render({.gain = g}, x); },
                                                   {0.2f, 0.45f, 0.7f, 1.0f}, 196.0f, 0.02f, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.05))
        << ratios[0] << " " << ratios[1] << " " << ratios[2] << " " << ratios[3];
}

// Each tone knob from 0 to 1 raises its own band by an audible step, at a level the chain passes cleanly.
TEST(SkyHarborJCA20H, ToneKnobsMoveTheirBands)
{
    struct Case
    {
        const char* knob;
        float Knobs::*member;
        float hz;
    };
    const Case cases[] = {{"bass", &Knobs::bass, 80.0f},
                          {"middle", &Knobs::middle, 600.0f},
                          {"treble", &Knobs::treble, 4000.0f},
                          {"presence", &Knobs::presence, 6000.0f}};
    for (const Case& c : cases)
    {
        const auto at = [&](float value, const std::vector<float>& x)
        {
            Knobs k{.gain = 0.15f};
            k.*c.member = value;
            return render(k, x);
        };
        EXPECT_GT(EffectTest::levelChangeDb(at, 0.0f, 1.0f, c.hz, 0.002f, fs), 3.0) << c.knob;
    }
}

// The supply starts at its operating point (355 V, 342 V), rises to what the idle stage draws, sags
// under a loud note and comes back once it stops; a reset starts it from the operating point again.
TEST(SkyHarborJCA20H, SupplySagsUnderLoadAndRecovers)
{
    auto amp = makeAmp({.gain = 1.0f, .master = 1.0f});
    const auto node = [&](int i) { return amp->powerAmp().stage().state(i); };
    EXPECT_EQ(node(0), 355.0f);
    EXPECT_EQ(node(1), 342.0f);
    const std::vector<float> silence(size_t(fs), 0.0f);
    EffectTest::run(*amp, silence, block);
    const float idle = node(1);
    EXPECT_GT(idle, 342.0f);
    EffectTest::run(*amp, sine(110.0f, 0.5f, int(fs), fs), block);
    EXPECT_LT(node(1), idle - 1.0f);
    EffectTest::run(*amp, silence, block);
    EffectTest::run(*amp, silence, block);
    EXPECT_NEAR(node(1), idle, 0.5f);
    amp->reset();
    EXPECT_EQ(node(0), 355.0f);
    EXPECT_EQ(node(1), 342.0f);
}

// A full-scale square and a DC step with every knob up stay finite and within the stage's reach: its
// largest output at the top of its grid, doubled by the output high-pass on a step.
TEST(SkyHarborJCA20H, HostileInputStaysBounded)
{
    auto amp = makeAmp(
        {.gain = 1.0f, .bass = 1.0f, .middle = 1.0f, .treble = 1.0f, .master = 1.0f, .presence = 1.0f});
    std::vector<float> x(48000);
    for (size_t t = 0; t < x.size(); ++t)
        x[t] = t < x.size() / 2 ? ((t / 48) % 2 == 0 ? 1e6f : -1e6f) : 60.0f;
    float low[3], high[3];
    amp->powerAmp().stageTable().lookup(-4.0f, 410.0f, 400.0f, low);
    amp->powerAmp().stageTable().lookup(4.0f, 410.0f, 400.0f, high);
    const float reach = 2.0f * amp->powerAmp().gainOut() * std::max(std::fabs(low[0]), std::fabs(high[0]));
    for (const float v : EffectTest::run(*amp, x, block))
        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < reach) << v;
}

// With both oversampling flags set a quiet note sounds as at the base rate.
TEST(SkyHarborJCA20H, OversampledStagesSoundAsTheBaseRateOnAQuietNote)
{
    const auto x = sine(440.0f, 0.001f, int(0.2f * fs), fs);
    auto base = makeAmp();
    auto fast = makeAmp();
    fast->setPreampOversampling(true);
    fast->setPowerAmpOversampling(true);
    fast->reset();
    const auto a = EffectTest::run(*base, x, block), b = EffectTest::run(*fast, x, block);
    EXPECT_NEAR(decibels(amplitudeAt(b, 440.0f, fs, x.size() / 2) / amplitudeAt(a, 440.0f, fs, x.size() / 2)),
                0.0, 0.1);
}
