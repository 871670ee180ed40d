#include "dsp/amps/british-chime/copper/BritishCopper30TBKernel.h"

#include "dsp/amps/british-chime/copper/BritishCopper30TBCurves.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::sine;

namespace
{
namespace Curves = BritishCopper30TBCurves;
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<BritishCopper30TBKernel> makeAmp(bool oversampling = false)
{
    auto amp = std::make_unique<BritishCopper30TBKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = true});
    return amp;
}

std::vector<float> render(BritishCopper30TBKernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

// The level of a 3 kHz tone in windows of 2 ms after the first half second: its largest over its smallest.
double envelopeSwing(const std::vector<float>& y)
{
    double most = 0.0, least = 1e30;
    for (size_t at = size_t(fs / 2); at + 96 <= y.size(); at += 96)
    {
        double sum = 0.0;
        for (size_t i = at; i < at + 96; ++i)
            sum += double(y[i]) * y[i];
        most = std::max(most, sum);
        least = std::min(least, sum);
    }
    return std::sqrt(most / least);
}
} // namespace

// Every stored curve passes its known points and continues outside by its end slopes.
TEST(BritishCopper30TBCurves, PassTheirKnownPointsAndContinueByTheirSlopes)
{
    for (const StoredCurve* curve : {&Curves::channelStage, &Curves::topBoostStage, &Curves::vibratoStage})
    {
        QN::ZRB::TK::TransferCurveTable table;
        loadStoredCurve(table, *curve);
        for (const CurveAnchor& p : curve->anchors)
            EXPECT_NEAR(table.lookup(float(p.x)), p.y, 1e-4 * std::max(1.0, std::fabs(p.y))) << p.x;
        EXPECT_NEAR(table.lookup(curve->xMax + 1.0f) - table.lookup(curve->xMax), curve->slopeAbove, 1e-4);
        EXPECT_NEAR(table.lookup(curve->xMin) - table.lookup(curve->xMin - 1.0f), curve->slopeBelow, 1e-4);
    }
    EXPECT_EQ(Curves::channelStage.count, 801);
    EXPECT_EQ(Curves::topBoostStage.count, 1201);
    const auto& sine = Curves::sinePeriod();
    for (int i = 0; i < Curves::sinePoints; ++i)
        EXPECT_NEAR(sine[size_t(i)], std::sin(2.0 * std::numbers::pi * i / 101.0), 1e-6) << i;
}

// With no channel playing the power stage gets no drive, and no drive gives no output however the
// supply moves.
TEST(BritishCopper30TBKernel, NoChannelPlayingIsSilence)
{
    auto amp = makeAmp(true);
    amp->setBrilliantVol(0.0f);
    const auto y = render(*amp, EffectTest::square(110.0f, 1.0f, 4800, fs));
    EXPECT_EQ(EffectTest::peak(y), 0.0f);
}

// The power stage at its rest state draws the currents the supply's previous inputs hold, and a negative
// port voltage leaves the rectifier shut.
TEST(BritishCopper30TBKernel, PowerStageRestsOnItsOperatingPoint)
{
    auto amp = makeAmp();
    const DiodeSupplyPowerStage& p = amp->powerStage();
    const float rest[3][2] = {{360.0f, 467.67245f}, {350.0f, 0.218882f}, {0.0184124f, 0.0184124f}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(p.state(i), rest[i][0]) << i;
        EXPECT_EQ(p.previousInput(i), rest[i][1]) << i;
    }
    EXPECT_EQ(p.diodeTable().lookup(-1.0f), 0.0f);
    EXPECT_GT(p.diodeTable().lookup(1.0f), 0.0f);
}

// Mode off is a tremolo whose level swings by (1 + k)/(1 - k), k = 64/(rate^2 + 64); Mode on crossfades
// two phases of one network, which moves the level less.
TEST(BritishCopper30TBKernel, TremoloDepthFollowsTheRate)
{
    for (const float rate : {6.1f, 11.0f})
    {
        const auto swingAt = [&](bool vibrato)
        {
            auto amp = makeAmp();
            amp->setBrilliantVol(0.0f);
            amp->setVibVol(1.0f);
            amp->setVibRate(rate);
            amp->setMode(vibrato ? 1.0f : 0.0f);
            return envelopeSwing(render(*amp, sine(3000.0f, 0.01f, int(1.5f * fs), fs)));
        };
        const double k = 64.0 / (rate * rate + 64.0);
        EXPECT_NEAR(swingAt(false), (1.0 + k) / (1.0 - k), 0.05 * (1.0 + k) / (1.0 - k)) << rate;
        EXPECT_LT(swingAt(true), swingAt(false)) << rate;
    }
}

// The period is the whole samples of one cycle; a new rate keeps the oscillator's position.
TEST(BritishCopper30TBKernel, VibRateSetsThePeriodAndKeepsThePosition)
{
    auto amp = makeAmp();
    amp->setVibVol(1.0f);
    EXPECT_EQ(amp->lfoPeriod(), int(fs / 6.1f));
    render(*amp, sine(200.0f, 0.1f, 1000, fs));
    const int at = amp->lfoIndex();
    EXPECT_EQ(at, 1000);
    amp->setVibRate(11.0f);
    EXPECT_EQ(amp->lfoPeriod(), int(fs / 11.0f));
    EXPECT_EQ(amp->lfoIndex(), at);
}

// Each control moves its own band on a quiet signal: the Top Boost stack's bass and treble raise theirs,
// Tone cuts the top by about 27 dB around 16 kHz at its end and leaves it as it is at 0.
TEST(BritishCopper30TBKernel, ToneControlsMoveTheirBands)
{
    struct Case
    {
        const char* name;
        void (BritishCopper30TBKernel::*set)(float);
        float hz, from, to, leastDb, mostDb;
    };
    const Case cases[] = {{"TB Bass", &BritishCopper30TBKernel::setTBBass, 80.0f, 0.01f, 1.0f, 3.0f, 60.0f},
                          {"TB Treble", &BritishCopper30TBKernel::setTBTreble, 5000.0f, 0.0f, 1.0f, 3.0f, 60.0f},
                          {"Tone", &BritishCopper30TBKernel::setTone, 16000.0f, 0.0f, 1.0f, -29.0f, -25.0f}};
    for (const Case& c : cases)
    {
        const double change = EffectTest::levelChangeDb(
            [&](float knob, const std::vector<float>& x)
            {
                auto amp = makeAmp();
                amp->setBrilliantVol(0.2f);
                (amp.get()->*c.set)(knob);
                return render(*amp, x);
            },
            c.from, c.to, c.hz, 0.002f, fs);
        EXPECT_GT(change, c.leastDb) << c.name;
        EXPECT_LT(change, c.mostDb) << c.name;
    }
}

// The channel volumes drive their stages into the curves: the harmonics grow with each, with Top Boost
// on and off.
TEST(BritishCopper30TBKernel, VolumesAddHarmonicsThatGrowWithThem)
{
    struct Case
    {
        const char* name;
        void (BritishCopper30TBKernel::*set)(float);
        bool topBoost;
    };
    const Case cases[] = {{"Normal Vol", &BritishCopper30TBKernel::setNormalVol, false},
                          {"Brilliant Vol", &BritishCopper30TBKernel::setBrilliantVol, true},
                          {"Brilliant Vol without Top Boost", &BritishCopper30TBKernel::setBrilliantVol, false}};
    for (const Case& c : cases)
    {
        const auto ratios = EffectTest::harmonicRatios(
            [&](float volume, const std::vector<float>& x)
            {
                auto amp = makeAmp();
                amp->setBrilliantVol(0.0f);
                amp->setTopBoost(c.topBoost ? 1.0f : 0.0f);
                (amp.get()->*c.set)(volume);
                return render(*amp, x);
            },
            {0.3f, 0.6f, 1.0f}, 220.0f, 0.3f, fs);
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << c.name << ": " << ratios[0] << " " << ratios[1] << " "
                                                      << ratios[2];
    }
}

// Top Boost switches the Brilliant path at once, without clearing either path.
TEST(BritishCopper30TBKernel, TopBoostSwitchesTheBrilliantPath)
{
    const auto x = sine(440.0f, 0.05f, 4800, fs);
    auto on = makeAmp(), off = makeAmp();
    off->setTopBoost(0.0f);
    const double level = amplitudeAt(render(*on, x), 440.0f, fs, 2400);
    EXPECT_GT(std::fabs(EffectTest::decibels(level / amplitudeAt(render(*off, x), 440.0f, fs, 2400))), 1.0);
    on->setTopBoost(0.0f);
    on->setTopBoost(1.0f);
    EXPECT_NEAR(amplitudeAt(render(*on, x), 440.0f, fs, 2400), level, 0.02 * level);
}

// Oversampling moves the power stage to 2 fs (and back), and the supply restarts from its rest state.
TEST(BritishCopper30TBKernel, OversamplingSetsThePowerStagesRate)
{
    for (const bool on : {false, true})
    {
        auto amp = makeAmp(!on);
        render(*amp, sine(110.0f, 0.3f, 4800, fs));
        amp->setOversampling(on);
        SupplyPortStateSpaceFilter<3> network = amp->powerStage().supplyNetwork();
        const float k = network.K;
        network.discretize(on ? 2.0f * fs : fs);
        EXPECT_EQ(network.K, k) << on;
        EXPECT_EQ(amp->powerStage().state(0), 360.0f) << on;
    }
}

// TB Bass is held to [0.001, 0.999] after its taper: its ends play as the positions that reach those
// bounds, and neither end divides by zero.
TEST(BritishCopper30TBKernel, TBBassEndsAreHeldWhereTheStackStaysFinite)
{
    const auto x = sine(110.0f, 0.1f, 4800, fs);
    const auto play = [&](float bass)
    {
        auto amp = makeAmp();
        amp->setTopBoost(1.0f);
        amp->setTBBass(bass);
        return render(*amp, x);
    };
    for (const double bound : {0.001, 0.999})
    {
        const float end = bound < 0.5 ? 0.0f : 1.0f;
        const auto y = play(end);
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); })) << end;
        EXPECT_EQ(y, play(float(std::pow(bound, 1.0 / 3.3219281)) * (end == 0.0f ? 0.999f : 1.0001f))) << end;
    }
}
