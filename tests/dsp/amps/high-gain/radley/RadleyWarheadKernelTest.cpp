#include "dsp/amps/high-gain/radley/RadleyWarheadKernel.h"

#include "dsp/amps/high-gain/radley/RadleyWarheadCurves.h"
#include "dsp/amps/high-gain/radley/RadleyWarheadNetworks.h"
#include "dsp/blocks/filters/RestCentredCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace Curves = RadleyWarheadCurves;
namespace Networks = RadleyWarheadNetworks;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<RadleyWarheadKernel> makeAmp(bool oversampling = false)
{
    auto amp = std::make_unique<RadleyWarheadKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling});
    // The rig's defaults, with the equaliser flat and no reverb.
    amp->setGain(1.0f);
    amp->setBass(0.73f);
    amp->setMidLevel(0.47f);
    amp->setFrequency(0.42f);
    amp->setTreble(0.57f);
    amp->setVolume(0.38f);
    amp->setReverb(0.0f);
    return amp;
}

double centreOf(const Networks::AnalogBiquad& s)
{
    return std::sqrt(double(s.den[0]) / s.den[2]) / (2.0 * std::numbers::pi);
}

double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}
} // namespace

// Each stage curve passes the values it is given, holds its end values beyond its range, rests at 0
// with its stated gain, and has the minimum (stage 1's sag, stage 3's fold-back) where it is given.
TEST(RadleyWarheadCurves, PassTheirValuesRestWithTheirGainAndHoldTheirEnds)
{
    const struct
    {
        double minimumAt, minimum;
    } minima[] = {{-4.374, -12.0337}, {-0.998, -8.79915}, {-0.056, -3.01808}, {-0.79341, -6.00047}};
    for (size_t s = 0; s < Curves::stages.size(); ++s)
    {
        const Curves::StageCurve& stage = Curves::stages[s];
        const StoredCurve& c = stage.curve;
        QN::ZRB::TK::TransferCurveTable table;
        Curves::loadStageCurve(table, stage);
        ASSERT_EQ(table.count, 1001);
        for (const CurveAnchor& p : c.anchors)
            EXPECT_NEAR(table.lookup(float(p.x)), p.y, 1e-4 * std::max(1.0, std::fabs(p.y)))
                << s << " " << p.x;
        EXPECT_EQ(table.lookup(c.xMax + 1.0f), table.lookup(c.xMax)) << s;
        EXPECT_EQ(table.lookup(c.xMin - 1.0f), table.lookup(c.xMin)) << s;
        const float h = (c.xMax - c.xMin) / 1000.0f;
        const double rest = (table.lookup(h) - table.lookup(-h)) / (2.0 * h);
        EXPECT_NEAR(rest, stage.restSlope, 0.01 * stage.restSlope) << s;
        // Read from its rest point, the stage passes a signal far below one float step of its range
        // with its gain, and silence as silence.
        QN::ZRB::TK::RestCentredCurve centred;
        centred.build(table);
        EXPECT_LT(std::fabs(centred(0.0f)), 1e-9f) << s;
        EXPECT_NEAR(centred(1e-8f) / 1e-8f, rest, 0.01 * rest) << s;
        EXPECT_NEAR(centred(-1e-8f) / -1e-8f, rest, 0.01 * rest) << s;
        for (const CurveAnchor& p : c.anchors)
            EXPECT_NEAR(centred(float(p.x)), table.lookup(float(p.x)), 1e-5 * std::max(1.0, std::fabs(p.y)))
                << s;
        const auto lowest = std::min_element(table.table.get(), table.table.get() + table.count);
        EXPECT_NEAR(*lowest, minima[s].minimum, 1e-4) << s;
        EXPECT_NEAR(c.xMin + h * float(lowest - table.table.get()), minima[s].minimumAt, 0.5 * h) << s;
    }
    // Stage 3 folds back up: its negative end lies above its rest value.
    QN::ZRB::TK::TransferCurveTable third;
    Curves::loadStageCurve(third, Curves::stages[2]);
    EXPECT_NEAR(third.lookup(-0.7984f), 1.10283f, 1e-4f);
    EXPECT_GT(third.lookup(-0.7984f), 0.0f);
}

// The mid control: 0 dB at Mid Level 5, +-17.69 dB at its ends, inverting; its centre at 216, 1009 and
// 2854 Hz for Frequency 0, 5 and 10 whatever the level.
TEST(RadleyWarheadNetworks, MidControlHasItsGainsAndCentres)
{
    const struct
    {
        float knob;
        double hz;
    } centres[] = {{0.0f, 216.0}, {0.5f, 1009.0}, {1.0f, 2854.0}};
    const struct
    {
        float level;
        double db;
    } gains[] = {{0.0f, -17.69}, {0.5f, 0.0}, {1.0f, 17.69}};
    for (const auto& c : centres)
        for (const auto& g : gains)
        {
            const Networks::AnalogBiquad s =
                Networks::midSection(g.level, Networks::midFrequencyOfKnob(c.knob));
            EXPECT_NEAR(centreOf(s), c.hz, 0.005 * c.hz) << c.knob << " " << g.level;
            const double atCentre = double(s.num[1]) / s.den[1];
            EXPECT_LT(atCentre, 0.0);
            EXPECT_NEAR(decibels(-atCentre), g.db, 0.01) << c.knob << " " << g.level;
            // Flat (and inverted) at both ends.
            EXPECT_EQ(s.num[0], -s.den[0]);
            EXPECT_EQ(s.num[2], -s.den[2]);
        }
}

// The equaliser's bands at their centres, +-18.52 dB at the ends of a knob and the identity at its
// middle (display 0).
TEST(RadleyWarheadNetworks, EqualiserBandsHaveTheirCentresAndRange)
{
    constexpr double centres[] = {67.27,   119.47,  251.12,  491.09,  1080.72,
                                  2076.64, 4056.46, 8074.89, 17337.20};
    for (int k = 0; k < Networks::eqBands; ++k)
    {
        EXPECT_NEAR(Networks::eqBand(k, 0.5f).hz, centres[k], 0.01) << k;
        EXPECT_NEAR(Networks::eqBand(k, Networks::eqBandValueOfKnob(0.0f)).gainDb, -18.52, 0.01) << k;
        EXPECT_NEAR(Networks::eqBand(k, Networks::eqBandValueOfKnob(1.0f)).gainDb, 18.52, 0.01) << k;
        EXPECT_EQ(Networks::eqBand(k, Networks::eqBandValueOfKnob(0.5f)).gainDb, 0.0f) << k;
    }
    EXPECT_EQ(Networks::eqBandValueOfKnob(0.5f), 0.5f);
    EXPECT_NEAR(Networks::eqBandValueOfKnob(0.25f), 0.03125f, 1e-7f);
    EXPECT_NEAR(Networks::eqBandValueOfKnob(0.75f), 0.96875f, 1e-7f);
}

// The passive network: Bass raises the lows, Treble the highs, over the pots' travel; the bass pot stops
// short of its ends.
TEST(RadleyWarheadNetworks, ToneNetworkBassAndTrebleMoveTheirBands)
{
    const auto at = [](float treble, float bass, double hz) {
        return decibels(
            magnitude(Networks::toneNetwork(1.0 - treble, std::clamp(1.0 - bass, 0.01, 0.99)), hz));
    };
    EXPECT_GT(at(0.5f, 1.0f, 80.0) - at(0.5f, 0.0f, 80.0), 10.0);
    EXPECT_GT(at(1.0f, 0.5f, 5000.0) - at(0.0f, 0.5f, 5000.0), 10.0);

    RadleyWarheadKernel amp;
    amp.setBass(1.0f);
    EXPECT_EQ(amp.bassPosition(), 0.01f);
    amp.setBass(0.0f);
    EXPECT_EQ(amp.bassPosition(), 0.99f);
}

// Gain drives the stages from clean into saturation: the harmonics grow with it.
TEST(RadleyWarheadKernel, GainAddsHarmonicsThatGrowWithIt)
{
    const auto render = [](float gain, const std::vector<float>& x)
    {
        auto amp = makeAmp();
        amp->setGain(gain);
        return EffectTest::run(*amp, x, block);
    };
    const auto ratios = EffectTest::harmonicRatios(render, {0.2f, 0.45f, 0.7f, 1.0f}, 220.0f, 0.1f, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.0)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    EXPECT_LT(ratios.front(), 0.1);
    EXPECT_GT(ratios.back(), 0.3);
}

// Each tone control moves the band it names, in its direction, through the whole kernel (at a low Volume,
// where the power stage does not clip).
TEST(RadleyWarheadKernel, ToneControlsMoveTheirBands)
{
    using Set = std::function<void(RadleyWarheadKernel&, float)>;
    const struct
    {
        const char* name;
        Set set;
        float hz;
        double atLeastDb;
    } cases[] = {
        {"Bass", [](RadleyWarheadKernel& a, float x) { a.setBass(x); }, 80.0f, 6.0},
        {"Treble", [](RadleyWarheadKernel& a, float x) { a.setTreble(x); }, 4000.0f, 6.0},
        {"Mid Level", [](RadleyWarheadKernel& a, float x) { a.setMidLevel(x); }, 800.0f, 20.0},
        {"EQ 125Hz", [](RadleyWarheadKernel& a, float x) { a.setEqBand(1, x); }, 120.0f, 24.0},
        {"EQ 1KHz", [](RadleyWarheadKernel& a, float x) { a.setEqBand(4, x); }, 1080.0f, 24.0},
        {"EQ 4KHz", [](RadleyWarheadKernel& a, float x) { a.setEqBand(6, x); }, 4056.0f, 24.0},
    };
    for (const auto& c : cases)
    {
        const auto render = [&](float x, const std::vector<float>& in)
        {
            auto amp = makeAmp();
            amp->setGain(0.2f);
            amp->setVolume(0.05f);
            c.set(*amp, x);
            return EffectTest::run(*amp, in, block);
        };
        EXPECT_GT(EffectTest::levelChangeDb(render, 0.0f, 1.0f, c.hz, 0.02f, fs), c.atLeastDb) << c.name;
    }
}

// Whatever reaches the power stage, its output stays within the clip level times the output level.
TEST(RadleyWarheadKernel, PowerStageNeverExceedsItsCeiling)
{
    auto amp = makeAmp(true);
    amp->setVolume(1.0f);
    for (const std::vector<float>& x :
         {EffectTest::square(110.0f, 1e6f, 4800, fs), std::vector<float>(4800, 1e3f),
          EffectTest::sine(3000.0f, 8.0f, 4800, fs)})
    {
        const auto y = EffectTest::run(*amp, x, block);
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_LE(EffectTest::peak(y), RadleyWarheadKernel::outputCeiling);
    }
}

// A second sample rate call with the same rate, between blocks, leaves the output as it runs on.
TEST(RadleyWarheadKernel, SameRateAgainChangesNothing)
{
    const auto x = EffectTest::sine(196.0f, 0.3f, 9600, fs);
    auto once = makeAmp(), twice = makeAmp();
    const auto straight = EffectTest::run(*once, x, block);
    const std::vector<float> head(x.begin(), x.begin() + 4800), tail(x.begin() + 4800, x.end());
    auto y = EffectTest::run(*twice, head, block);
    twice->setSampleRate(fs);
    const auto rest = EffectTest::run(*twice, tail, block);
    y.insert(y.end(), rest.begin(), rest.end());
    EXPECT_EQ(y, straight);
}
