#include "dsp/amps/british-chime/OptoBandCompressor.h"

#include "tests/dsp/blocks/SubnormalOperands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr double restOhms = 1336868.25;
constexpr float defaultSeriesOhms = 3448.276f;

// The settings of the two compressed bands of the small battery amp.
struct BandSettings
{
    float threshold, seriesSetting, outputDb;
};
constexpr BandSettings upperMiddleBand{0.65548015f, 0.18f, -1.1058025f};
constexpr BandSettings topBand{0.51096964f, 0.1680354f, -1.2696247f};

float detectorGainOf(const BandSettings& s)
{
    return (1.0f - s.threshold) * 11.372995f;
}

std::unique_ptr<OptoBandCompressor> started(const BandSettings& s, float attackMs, float releaseMs)
{
    auto c = std::make_unique<OptoBandCompressor>();
    c->prepare();
    c->setSampleRate(fs);
    c->setDetectorGain(1.0f - s.threshold);
    c->setSeriesResistance(s.seriesSetting);
    c->setAttack(attackMs);
    c->setRelease(releaseMs);
    c->setOutputGainDb(s.outputDb);
    c->reset();
    return c;
}

std::vector<float> run(OptoBandCompressor& c, float level, int samples)
{
    std::vector<float> y(size_t(samples), level);
    c.process(y.data(), y.data(), samples);
    return y;
}

// The band's steady gain at a constant detector envelope, by the divider R/(R + Rs) normalised at rest.
double dividerGain(double ohms, double seriesOhms)
{
    return ohms / (ohms + seriesOhms) * (restOhms + seriesOhms) / restOhms;
}

// A constant input that holds the envelope at `volts` - 1.75 once the compressor has settled.
float levelForVoltage(const BandSettings& s, double volts)
{
    return float((volts - 1.75) / detectorGainOf(s));
}

// The first sample at which pred(out/in) holds.
template <typename Pred> int firstSample(const std::vector<float>& y, float level, Pred pred)
{
    for (size_t i = 0; i < y.size(); ++i)
        if (pred(y[i] / level)) return int(i);
    return -1;
}

constexpr int settle = int(fs / 10); // the normalising gain's glide and line after reset
} // namespace

// The cell's resistance at its measured control voltages (and beyond the range on the end slope), and
// the static gain of both bands' settings there.
TEST(OptoBandCompressor, StaticCurveFollowsTheCellResistance)
{
    struct Point
    {
        double volts, ohms;
    };
    const Point points[] = {{1.75, 1336868.25},
                            {1.8, 1005978.3},
                            {2.0, 230000.0},
                            {2.5, 68000.0},
                            {3.0, 38000.0},
                            {4.0, 20000.0},
                            {5.0, 13500.0},
                            {6.0, 9900.0},
                            {7.0, 8100.0},
                            {7.4, 8000.0},
                            {9.4, 8000.0 - 39.0625 * 2.0}};
    for (const BandSettings& s : {upperMiddleBand, topBand})
        for (const Point& p : points)
        {
            auto c = started(s, 0.0f, 1000.0f);
            run(*c, 0.0f, settle);
            const float level = levelForVoltage(s, p.volts);
            const auto y = run(*c, level, 64);
            const double seriesOhms = double(s.seriesSetting) * 100000.0;
            EXPECT_NEAR(c->resistance(), p.ohms, 2e-4 * p.ohms) << s.threshold << " " << p.volts;
            const double gain = dividerGain(p.ohms, seriesOhms) * std::pow(10.0, s.outputDb / 20.0);
            if (level > 0.0f)
            {
                EXPECT_NEAR(y.back() / level, gain, 2e-4 * gain) << s.threshold << " " << p.volts;
            }
        }
}

// With Rs = 18 kOhm an envelope of 1 gives about 0.75 and an envelope of 5 about 0.32 (within 2 %, 0.17 dB:
// the curve between the measured points is interpolated); the curve falls monotonically.
TEST(OptoBandCompressor, GainBetweenTheMeasuredPointsFallsSmoothly)
{
    const BandSettings unityOut{upperMiddleBand.threshold, 0.18f, 0.0f};
    const struct
    {
        double envelope, gain;
    } cases[] = {{1.0, 0.75}, {5.0, 0.32}};
    for (const auto& k : cases)
    {
        auto c = started(unityOut, 0.0f, 1000.0f);
        run(*c, 0.0f, settle);
        const float level = levelForVoltage(unityOut, 1.75 + k.envelope);
        EXPECT_NEAR(run(*c, level, 64).back() / level, k.gain, 0.02 * k.gain) << k.envelope;
    }
    auto c = started(unityOut, 0.0f, 1000.0f);
    float previous = 2.0e6f;
    for (double v = 1.75; v < 7.4; v += 0.01)
    {
        run(*c, levelForVoltage(unityOut, v), 1);
        EXPECT_LT(c->resistance(), previous) << v;
        previous = c->resistance();
    }
}

// A step up reaches 90 % of its envelope change in the attack time, a step down in the release time (the
// follower's 20 dB times), seen as the band's gain passing the static gain of that envelope: to a sample,
// or to the 0.2 % to which a float coefficient this close to 1 gives its time.
TEST(OptoBandCompressor, AttackAndReleaseReachNinetyPercentOfTheStepInTheirTimes)
{
    const struct
    {
        float attackMs, releaseMs;
    } cases[] = {{0.0f, 250.0f}, {5.0f, 1000.0f}, {30.0f, 1084.3802f}};
    const BandSettings& s = upperMiddleBand;
    const float loud = levelForVoltage(s, 3.0), quiet = loud / 5.0f;
    const auto staticGain = [&](float level)
    {
        auto reference = started(s, 0.0f, 1000.0f);
        run(*reference, 0.0f, settle);
        return run(*reference, level, 64).back() / level;
    };
    const float afterAttack = staticGain(0.9f * loud);
    const float afterRelease = staticGain(quiet + 0.1f * (loud - quiet));
    for (const auto& k : cases)
    {
        auto c = started(s, k.attackMs, k.releaseMs);
        run(*c, 0.0f, settle);
        const auto up = run(*c, loud, int(fs));
        const int attack = firstSample(up, loud, [&](float g) { return g <= afterAttack; });
        const auto within = [](float ms) { return std::max(1.0f, 0.002f * ms * fs / 1000.0f); };
        EXPECT_NEAR(attack + 1, std::max(1.0f, k.attackMs * fs / 1000.0f), within(k.attackMs)) << k.attackMs;
        const auto down = run(*c, quiet, int(2 * fs));
        const int release = firstSample(down, quiet, [&](float g) { return g >= afterRelease; });
        EXPECT_NEAR(release + 1, k.releaseMs * fs / 1000.0f, within(k.releaseMs)) << k.releaseMs;
    }
}

// After reset (and after prepare, which returns Rs to 3448.276 Ohm) a quiet band starts at the divider's
// rest gain R0/(R0 + Rs) and the normalising gain brings it to unity times the output gain (+2 dB).
TEST(OptoBandCompressor, AfterResetTheNormalisingGainGlidesFromOneToItsTarget)
{
    for (const bool prepareAgain : {false, true})
    {
        auto c = std::make_unique<OptoBandCompressor>();
        c->prepare();
        c->setSampleRate(fs);
        c->setSeriesResistance(0.18f);
        const double seriesOhms = prepareAgain ? defaultSeriesOhms : 18000.0;
        if (prepareAgain)
        {
            c->release();
            c->prepare();
        }
        c->reset();
        const float level = 1e-6f;
        const auto y = run(*c, level, settle);
        const double outputGain = 1.2589254;
        // The first sample is one step of the 100 Hz glide off the rest gain: under 1 % of the way.
        const double rest = restOhms / (restOhms + seriesOhms) * outputGain;
        EXPECT_NEAR(y.front() / level, rest, 0.01 * (outputGain - rest)) << prepareAgain;
        EXPECT_NEAR(y.back() / level, outputGain, 1e-5) << prepareAgain;
    }
}

// After a loud passage, silence gives exact silence and the compressor's arithmetic never meets a
// subnormal number (a slowdown of many times on processors without flush-to-zero).
TEST(OptoBandCompressor, SilenceAfterALoudPassageStaysClearOfSubnormals)
{
    auto c = started(topBand, 0.0f, 10.0f);
    run(*c, 1.0f, int(fs));
    run(*c, 0.0f, int(5 * fs));
    SubnormalOperands watch;
    const auto y = run(*c, 0.0f, int(fs));
    EXPECT_FALSE(watch.seen());
    for (float v : y)
        ASSERT_EQ(v, 0.0f);
}

// Two bands compressed together give each band's own numbers: while the gains still glide after reset
// (each on its own) and once they hold (both in one vector), through an attack that pulls the cells down
// and a release.
TEST(OptoBandCompressor, APairOfBandsPlaysAsEachBandAlone)
{
    auto a = started(upperMiddleBand, 0.0f, 1000.0f), b = started(topBand, 5.0f, 250.0f);
    auto soloA = started(upperMiddleBand, 0.0f, 1000.0f), soloB = started(topBand, 5.0f, 250.0f);
    const float loud = levelForVoltage(upperMiddleBand, 4.0);
    for (int block = 0; block < 200; ++block)
    {
        const float level = block < 100 || block >= 150 ? 0.01f : loud;
        std::vector<float> x(64), y(64);
        for (int i = 0; i < 64; ++i)
        {
            x[size_t(i)] = level * std::sin(0.05f * float(64 * block + i));
            y[size_t(i)] = 0.7f * level * std::cos(0.11f * float(64 * block + i));
        }
        std::vector<float> wantX = x, wantY = y;
        soloA->process(wantX.data(), wantX.data(), 64);
        soloB->process(wantY.data(), wantY.data(), 64);
        OptoBandCompressor::processPair(*a, x.data(), *b, y.data(), 64);
        for (int i = 0; i < 64; ++i)
        {
            ASSERT_FLOAT_EQ(x[size_t(i)], wantX[size_t(i)]) << block << " " << i;
            ASSERT_FLOAT_EQ(y[size_t(i)], wantY[size_t(i)]) << block << " " << i;
        }
    }
    EXPECT_FLOAT_EQ(a->resistance(), soloA->resistance());
    EXPECT_FLOAT_EQ(b->resistance(), soloB->resistance());
}
