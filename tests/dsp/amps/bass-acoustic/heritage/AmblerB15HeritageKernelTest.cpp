#include "dsp/amps/bass-acoustic/heritage/AmblerB15HeritageKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::decibels;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr float lowB = 30.87f;  // the low B of a five-string bass
constexpr float diPeak = 0.25f; // a bass DI at -12 dBFS peak

using KernelSetup = std::function<void(AmblerB15HeritageKernel&)>;
const KernelSetup asBuilt = [](AmblerB15HeritageKernel&) {};

// At the row's defaults (fixed bias, channel 1), then the setup, then a reset.
std::unique_ptr<AmblerB15HeritageKernel> make(const KernelSetup& setup, bool oversampling = true)
{
    auto k = std::make_unique<AmblerB15HeritageKernel>();
    k->setBiasMode(1.0f);
    k->setVolume1(0.6f);
    EffectTest::bringUp(*k, fs, block);
    k->setOversampling(oversampling);
    setup(*k);
    k->reset();
    return k;
}

std::vector<float> render(const KernelSetup& setup, const std::vector<float>& x)
{
    return EffectTest::run(*make(setup), x, block);
}

// The level of a tone over the second half of half a second.
double levelAt(const KernelSetup& setup, float hz, float amplitude = diPeak)
{
    const auto x = EffectTest::sine(hz, amplitude, int(fs / 2), fs);
    return amplitudeAt(render(setup, x), hz, fs, x.size() / 2);
}

double changeDb(const KernelSetup& from, const KernelSetup& to, float hz, float amplitude = diPeak)
{
    return decibels(levelAt(to, hz, amplitude) / levelAt(from, hz, amplitude));
}

KernelSetup channel2(const KernelSetup& then = asBuilt)
{
    return [then](AmblerB15HeritageKernel& k)
    {
        k.setChannelSelect(1.0f);
        then(k);
    };
}
} // namespace

// The triode curves pass every point they are stored by, keep their gains at rest and fall throughout.
TEST(AmblerB15HeritageKernel, TriodeCurvesPassTheirPoints)
{
    auto k = make(asBuilt);
    struct Curve
    {
        const StoredCurve& stored;
        double gain;
    };
    const Curve curves[] = {{AmblerB15HeritageKernel::stageACurve, -47.2},
                            {AmblerB15HeritageKernel::stageBCurve, -28.9}};
    for (int c = 0; c < 2; ++c)
    {
        const auto& table = k->stageTable(c);
        for (const CurveAnchor& p : curves[c].stored.anchors)
            EXPECT_NEAR(table.lookup(float(p.x)), p.y, 1e-4 * std::max(1.0, std::abs(p.y)))
                << c << " at " << p.x;
        const float h = 0.01f;
        EXPECT_NEAR((table.lookup(h) - table.lookup(-h)) / (2.0 * h), curves[c].gain, 0.01 * -curves[c].gain)
            << c;
        const StoredCurve& s = curves[c].stored;
        for (float x = s.xMin + 0.01f; x <= s.xMax; x += 0.01f)
            ASSERT_LE(table.lookup(x), table.lookup(x - 0.01f)) << c << " at " << x;
    }
}

// Each bias arrangement idles at its own plate current, 37.8 mA a side fixed and 56.7 mA cathode biased;
// switching jumps to the other rest at once, without a reset.
TEST(AmblerB15HeritageKernel, BiasModeSetsItsRestAtOnce)
{
    struct Case
    {
        float mode;
        double plateCurrent, cathode, reservoir;
    };
    const Case cases[] = {{1.0f, 0.0378, 8.3882915e-05, 460.09961}, {0.0f, 0.0567, 33.992947, 448.28101}};
    for (const Case& c : cases)
    {
        auto k = make(asBuilt);
        EffectTest::run(*k, std::vector<float>(size_t(fs / 4)), block);
        k->setBiasMode(c.mode);
        const auto& circuit = k->powerAmp().circuit();
        EXPECT_EQ(circuit.x[7], c.cathode) << c.mode;
        EXPECT_EQ(circuit.x[4], c.reservoir) << c.mode;
        EffectTest::run(*k, std::vector<float>(size_t(fs)), block);
        for (int side = 3; side <= 4; ++side)
            EXPECT_NEAR(circuit.i[side], c.plateCurrent, 0.0005) << c.mode << " side " << side;
    }
}

// A bass amp plays the low B with no DC, on either channel and in either bias.
TEST(AmblerB15HeritageKernel, LowBPlaysWithoutDc)
{
    const std::pair<std::string, KernelSetup> cases[] = {
        {"channel 1", asBuilt},
        {"channel 2", channel2()},
        {"cathode bias", [](AmblerB15HeritageKernel& k) { k.setBiasMode(0.0f); }},
        {"full volumes", [](AmblerB15HeritageKernel& k) { k.setVolume1(1.0f); }},
    };
    const auto x = EffectTest::sine(lowB, diPeak, int(fs), fs);
    for (const auto& [name, setup] : cases)
    {
        const auto y = render(setup, x);
        const size_t from = y.size() - size_t(10 * std::lround(fs / lowB)); // the last ten periods
        const double mean = std::accumulate(y.begin() + long(from), y.end(), 0.0) / double(y.size() - from);
        EXPECT_LT(std::abs(mean), 0.01 * EffectTest::rms(y, from)) << name;
        // The fundamental carries the note: no octave or harmonic outweighs it.
        const double fundamental = amplitudeAt(y, lowB, fs, from);
        for (int h = 2; h <= 4; ++h)
            EXPECT_GT(fundamental, amplitudeAt(y, float(h) * lowB, fs, from)) << name << " harmonic " << h;
    }
}

// The switch feeds one channel; the other runs on silence, so its controls are not heard (its triodes'
// rest offsets ring through its filters far under the signal). Channel 2's output network hangs on the
// first Volume, which reaches it too.
TEST(AmblerB15HeritageKernel, ChannelSelectRoutesTheInput)
{
    const auto x = EffectTest::sine(220.0f, diPeak, int(fs / 4), fs);
    const auto unused2 = [](AmblerB15HeritageKernel& k)
    {
        k.setBass2(1.0f);
        k.setTreble2(0.0f);
        k.setVolume2(1.0f);
    };
    const auto inaudible = [&x](const KernelSetup& from, const KernelSetup& to)
    {
        const auto a = render(from, x), b = render(to, x);
        std::vector<float> difference(a.size());
        for (size_t i = 0; i < a.size(); ++i)
            difference[i] = a[i] - b[i];
        return EffectTest::rms(difference) < 1e-3 * EffectTest::rms(a); // 60 dB under
    };
    EXPECT_TRUE(inaudible(asBuilt, unused2));
    const auto unused1 = [](AmblerB15HeritageKernel& k)
    {
        k.setBass1(1.0f);
        k.setTreble1(0.0f);
    };
    EXPECT_TRUE(inaudible(channel2(), channel2(unused1)));
    EXPECT_GT(std::abs(changeDb(channel2(), channel2([](AmblerB15HeritageKernel& k) { k.setVolume1(0.0f); }),
                                220.0f)),
              1.0);
}

// Volume 1 at 0 mutes channel 1 but not channel 2; each Volume raises its channel.
TEST(AmblerB15HeritageKernel, VolumesSetTheirChannelsLevels)
{
    const auto volume1 = [](float v) { return [v](AmblerB15HeritageKernel& k) { k.setVolume1(v); }; };
    EXPECT_LT(changeDb(asBuilt, volume1(0.0f), 220.0f), -60.0);
    EXPECT_GT(changeDb(channel2(), channel2(volume1(0.0f)), 220.0f), -20.0);
    EXPECT_GT(changeDb(volume1(0.3f), volume1(0.6f), 220.0f, 0.02f), 6.0);
    const auto volume2 = [](float v)
    { return channel2([v](AmblerB15HeritageKernel& k) { k.setVolume2(v); }); };
    EXPECT_GT(changeDb(volume2(0.3f), volume2(0.6f), 220.0f, 0.02f), 6.0);
}

// Bass lifts the lows and Treble the highs, on each channel's own stack.
TEST(AmblerB15HeritageKernel, ToneControlsMoveTheirBands)
{
    using Setter = void (AmblerB15HeritageKernel::*)(float);
    struct Case
    {
        const char* name;
        Setter set;
        bool second;
        float hz;
    };
    const Case cases[] = {{"bass 1", &AmblerB15HeritageKernel::setBass1, false, 60.0f},
                          {"treble 1", &AmblerB15HeritageKernel::setTreble1, false, 3000.0f},
                          {"bass 2", &AmblerB15HeritageKernel::setBass2, true, 60.0f},
                          {"treble 2", &AmblerB15HeritageKernel::setTreble2, true, 3000.0f}};
    for (const Case& c : cases)
    {
        const auto at = [&c](float v) -> KernelSetup
        {
            const KernelSetup set = [&c, v](AmblerB15HeritageKernel& k) { (k.*c.set)(v); };
            return c.second ? channel2(set) : set;
        };
        EXPECT_GT(changeDb(at(0.0f), at(1.0f), c.hz, 0.01f), 6.0) << c.name;
    }
}

// Harder playing drives the triodes and the power amp further: the harmonics grow with the level.
TEST(AmblerB15HeritageKernel, HarmonicsGrowWithTheLevel)
{
    for (const KernelSetup& setup : {asBuilt, channel2()})
    {
        std::vector<double> ratios;
        for (const float amplitude : {0.02f, 0.2f, 1.0f})
        {
            const auto x = EffectTest::sine(110.0f, amplitude, int(fs / 4), fs);
            ratios.push_back(EffectTest::harmonicRatio(render(setup, x), 110.0f, fs, x.size() / 2));
        }
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.5)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    }
}

// Switching the oversampling off redesigns the second Volume's network for the base rate at once: after a
// reset the kernel plays as one built without oversampling.
TEST(AmblerB15HeritageKernel, OversamplingSwitchRedesignsTheSecondVolume)
{
    const auto x = EffectTest::sine(1000.0f, diPeak, int(fs / 8), fs);
    auto switched = make(channel2());
    switched->setOversampling(false);
    switched->reset();
    EXPECT_EQ(EffectTest::run(*switched, x, block), EffectTest::run(*make(channel2(), false), x, block));
}

// The channel the input does not feed rings out; once it has fallen 140 dB under the fed one it is held
// at its last value. The output stays within the model's own one-rounding-step floor (about -115 dB) of
// both channels running throughout, on either channel and across switches between them, and the hold
// engages where the quiet channel settles.
TEST(AmblerB15HeritageKernel, TheQuietChannelIsHeldOnceItHasRungOut)
{
    const std::vector<float> x = SoundComparison::phraseAndSweep(fs, diPeak);
    const int third = int(x.size() / 3);
    struct Case
    {
        const char* name;
        std::array<float, 3> channelSelect; // for each third of the input
    };
    for (const Case c : {Case{"channel 1", {0.0f, 0.0f, 0.0f}}, Case{"channel 2", {1.0f, 1.0f, 1.0f}},
                         Case{"switched", {0.0f, 1.0f, 0.0f}}})
    {
        bool held = false;
        const auto play = [&](bool holds)
        {
            auto k = make(asBuilt);
            k->holdsQuietChannel = holds;
            std::vector<float> y(x.size());
            for (size_t at = 0; at < x.size(); at += block)
            {
                k->setChannelSelect(c.channelSelect[std::min<size_t>(2, at / size_t(third))]);
                const int n = int(std::min<size_t>(block, x.size() - at));
                k->process(x.data() + at, y.data() + at, n);
            }
            held = held || k->quietChannelHeld();
            return y;
        };
        const SoundComparison::Comparison result = SoundComparison::compare(play(false), play(true), fs);
        EXPECT_LT(result.differenceDb, -115.0) << c.name;
        if (c.channelSelect[2] == 0.0f)
        {
            EXPECT_TRUE(held) << c.name;
        }
    }
}
