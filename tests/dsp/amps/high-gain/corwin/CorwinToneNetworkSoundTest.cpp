// The head's tone networks run in float lanes and sound as their double-precision run: each channel at
// its defaults and at tone settings that put the networks' poles and zeros at their ends, over a phrase
// and a level sweep up to full scale, at each base rate.
#include "dsp/amps/high-gain/corwin/CorwinV3MKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
constexpr int block = 64;

struct ToneSetting
{
    const char* name;
    float bass, mid, treble, presence, volume;
    bool eqx;
};

constexpr ToneSetting settings[] = {
    {"defaults", 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, false},
    {"bass up, mid scooped, Eqx", 1.0f, 0.0f, 0.9f, 1.0f, 0.2f, true},
    {"bass off, mid full", 0.0f, 1.0f, 0.1f, 0.0f, 1.0f, false},
};

template <int C> void setTone(CorwinV3MKernel& amp, const ToneSetting& s)
{
    amp.setBass<C>(s.bass);
    amp.setMid<C>(s.mid);
    amp.setTreble<C>(s.treble);
    amp.setPresence<C>(s.presence);
    amp.setVolume<C>(s.volume);
    amp.setEqx<C>(s.eqx ? 1.0f : 0.0f);
}

std::vector<float> play(int channel, const ToneSetting& s, bool reference, float rate, const std::vector<float>& x)
{
    auto amp = std::make_unique<CorwinV3MKernel>();
    amp->prepare({.sampleRate = rate, .maximumBlockSize = block, .oversampling = true, .fullQuality = true});
    amp->setReverb(0.0f);
    amp->setChannel(float(channel));
    if (channel == 2)
        setTone<2>(*amp, s);
    else
        setTone<0>(*amp, s);
    amp->setReferenceToneNetworks(reference);
    return EffectTest::run(*amp, x, block);
}
} // namespace

// Within 0.1 dB in every third-octave band a listener hears, and a difference 60 dB under the signal.
TEST(CorwinToneNetworkSound, FloatLanesPlayAsTheDoubleRun)
{
    Comparison worst{-300.0, 0.0};
    for (const float rate : {48000.0f, 96000.0f, 44100.0f})
    {
        const std::vector<float> x = phraseAndSweep(rate, 1.0f);
        for (const int channel : {0, 2})
            for (const ToneSetting& s : settings)
            {
                const Comparison c = compare(play(channel, s, true, rate, x), play(channel, s, false, rate, x), rate);
                const std::string where =
                    "channel " + std::to_string(channel) + ", " + s.name + " at " + std::to_string(rate);
                EXPECT_LT(c.differenceDb, -60.0) << where;
                EXPECT_LT(c.worstBandDb, 0.1) << where;
                worst = {std::max(worst.differenceDb, c.differenceDb), std::max(worst.worstBandDb, c.worstBandDb)};
            }
    }
    RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}
