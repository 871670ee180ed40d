#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"
#include "dsp/amps/british-crunch/britsilver/VarroMarlowJCMKernel.h"

#include "tests/dsp/amps/british-crunch/britsilver/LeadToneStackAt.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// A kernel prepared with oversampling on, in the channel asked for.
template <typename Kernel> std::unique_ptr<Kernel> head(bool lead, bool rhythm)
{
    auto k = std::make_unique<Kernel>();
    k->prepare(AmpSpec{.sampleRate = fs, .maximumBlockSize = block, .oversampling = true});
    if constexpr (std::is_same_v<Kernel, BritSilverKernel>)
    {
        k->setLead(lead ? 1.0f : 0.0f);
        k->setRythm(rhythm ? 1.0f : 0.0f);
    }
    else
    {
        k->setLeadCh(lead ? 1.0f : 0.0f);
        k->setRhythm(rhythm ? 1.0f : 0.0f);
    }
    k->reset();
    return k;
}

std::unique_ptr<BritSilverKernel> silver(bool lead, bool rhythm)
{
    return head<BritSilverKernel>(lead, rhythm);
}

// A quiet note (-40 dBFS): with Gain turned up it grows louder and richer in harmonics in every channel.
template <typename Kernel> void expectGainDrivesEveryChannel()
{
    for (const auto& channels : {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
    {
        const bool lead = channels.first, rhythm = channels.second;
        const auto render = [lead, rhythm](float gain, const std::vector<float>& x)
        {
            auto amp = head<Kernel>(lead, rhythm);
            amp->setGain(gain);
            return run(*amp, x, block);
        };
        const auto r = harmonicRatios(render, {0.2f, 0.6f, 1.0f}, 220.0f, 0.01f, fs);
        EXPECT_TRUE(risesBy(r, 1.0)) << "lead " << lead << ", rhythm " << rhythm;
        EXPECT_GT(levelChangeDb(render, 0.2f, 1.0f, 220.0f, 0.01f, fs), 6.0) << "lead " << lead << ", rhythm " << rhythm;
    }
}

// The stack's gain at the knobs as the kernel tapers them (engine values), at hz.
double toneStackDb(float bass, float mid, float treble, float master, double hz)
{
    return decibels(magnitude(silverToneStackAt(bass, mid, treble, master), hz));
}
} // namespace

TEST(BritSilverKernel, GainAddsHarmonicsInEveryChannel)
{
    expectGainDrivesEveryChannel<BritSilverKernel>();
}

TEST(VarroMarlowJCMKernel, GainAddsHarmonicsInEveryChannel)
{
    expectGainDrivesEveryChannel<VarroMarlowJCMKernel>();
}

TEST(BritSilverKernel, LeadVolumeIsAPotIntoItsLoad)
{
    for (float rhythm : {0.0f, 1.0f})
    {
        BritSilverKernel k;
        k.setRythm(rhythm);
        k.setLeadVolume(0.0f);
        EXPECT_EQ(k.leadVolumeFactor(), 0.0f);
        k.setLeadVolume(1.0f);
        EXPECT_EQ(k.leadVolumeFactor(), 1.0f);
        // At half travel the load pulls the wiper below half.
        k.setLeadVolume(0.5f);
        EXPECT_LT(k.leadVolumeFactor(), 0.5f);
    }
    auto amp = silver(true, true);
    amp->setLeadVolume(0.0f);
    EXPECT_LT(rms(run(*amp, sine(220.0f, 0.5f, 9600, fs), block), 4800), 1e-6);
}

// Each control at full, the others at 0, lifts the band it names against all at 0: bass the lows,
// middle the mids, treble the highs; a Master at 0 silences the stack.
TEST(BritSilverKernel, ToneControlsMoveTheirBands)
{
    struct Case
    {
        float bass, mid, treble;
        double hz, liftDb;
    };
    // The middle lifts 400 Hz by 2.6 dB in the stack's readings: there a decibel, a step a listener hears.
    const Case cases[] = {{1, 0, 0, 100, 3.0},
                          {0, 1, 0, 400, 1.0},
                          {0, 1, 0, 1000, 3.0},
                          {0, 0, 1, 3000, 3.0},
                          {0, 0, 1, 10000, 3.0}};
    for (const Case& c : cases)
        EXPECT_GT(toneStackDb(c.bass, c.mid, c.treble, 0.7f, c.hz) - toneStackDb(0, 0, 0, 0.7f, c.hz),
                  c.liftDb)
            << c.bass << c.mid << c.treble << " at " << c.hz << " Hz";
    EXPECT_LT(toneStackDb(0.5f, 0.6f, 0.55f, 0.0f, 1000.0), -80.0);
}

TEST(BritSilverKernel, WaveshaperStandsInForTheSupplyCircuit)
{
    const auto x = sine(220.0f, 0.3f, 9600, fs);
    auto full = silver(true, false);
    auto light = silver(true, false);
    light->setFullCircuitModel(false);
    const auto a = run(*full, x, block), b = run(*light, x, block);
    double difference = 0.0;
    for (size_t i = 4800; i < a.size(); ++i)
        difference = std::max(difference, double(std::abs(a[i] - b[i])));
    EXPECT_GT(difference, 1e-4);
    EXPECT_GT(rms(b, 4800), 0.1 * rms(a, 4800));
}

TEST(VarroMarlowJCMKernel, LeadMasterIsAPotIntoItsLoadAndPresenceLiftsTheTreble)
{
    for (float rhythm : {0.0f, 1.0f})
    {
        VarroMarlowJCMKernel k;
        k.setRhythm(rhythm);
        k.setLeadMaster(0.0f);
        EXPECT_EQ(k.leadMasterGain(), 0.0f);
        k.setLeadMaster(1.0f);
        EXPECT_EQ(k.leadMasterGain(), 1.0f);
    }
    // A quiet 4 kHz tone in the clean channel, Presence at 0 and at 10: well above the shelf's corner
    // (522 Hz) it gains the shelf's +8.58 dB, the stages after it being linear at this level, to within
    // the 1 dB a listener would pick out.
    const auto x = sine(4000.0f, 0.003f, 9600, fs);
    const auto level = [&](float presence)
    {
        auto amp = head<VarroMarlowJCMKernel>(false, false);
        amp->setPresence(presence);
        return rms(run(*amp, x, block), 4800);
    };
    EXPECT_NEAR(decibels(level(1.0f) / level(0.0f)), 8.58, 1.0);
}
