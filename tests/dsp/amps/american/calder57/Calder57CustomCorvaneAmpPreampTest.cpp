#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpPreamp.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;

namespace
{
constexpr float fs = 48000.0f;

double db(double gain)
{
    return 20.0 * std::log10(gain);
}

float taper(float value)
{
    return std::pow(value, 3.321928f);
}

struct Preamp
{
    Calder57CustomCorvaneAmpPreamp stage;
    explicit Preamp(int code = 0)
    {
        stage.prepare();
        stage.setMaxBlockSize(64);
        stage.setSampleRate(fs);
        stage.setOversampling(code);
        stage.reset();
    }
    std::vector<float> run(std::vector<float> x)
    {
        for (size_t at = 0; at < x.size(); at += 64)
            stage.process(x.data() + at, x.data() + at, int(std::min<size_t>(64, x.size() - at)));
        return x;
    }
};

} // namespace

// Both triode curves pass their known points (volts in, volts out) on the 0.01 V grid.
TEST(Calder57CustomCorvaneAmpPreamp, TriodeCurvesPassTheirKnownPoints)
{
    struct Point
    {
        double x, first, second;
    };
    constexpr Point points[] = {{-5, 86.5205, 34.4409},    {-3, 85.8352, 35.585},    {-2, 78.8792, 35.4686},
                                {-1, 50.6144, 31.4359},    {-0.5, 27.5571, 20.9677}, {0, 0, 0},
                                {0.5, -31.0391, -30.8446}, {1, -64.6482, -74.072},   {2, -133.088, -170.352},
                                {3, -172.637, -198.333},   {5, -201.120, -202.929}};
    const auto& first = corvaneFirstStageCurve();
    const auto& second = corvaneSecondStageCurve();
    for (const Point& p : points)
    {
        const auto i = size_t(std::lround((p.x + 5.0) * 100.0));
        EXPECT_NEAR(first[i], p.first, 1e-3) << p.x;
        EXPECT_NEAR(second[i], p.second, 1e-3) << p.x;
    }
    EXPECT_NEAR(*std::max_element(first.begin(), first.end()), 86.5213, 1e-3);
    EXPECT_EQ(std::max_element(first.begin(), first.end()) - first.begin(), 6); // at -4.94 V
    EXPECT_NEAR(*std::max_element(second.begin(), second.end()), 35.5913, 1e-3);
    EXPECT_EQ(std::max_element(second.begin(), second.end()) - second.begin(), 229); // at -2.71 V
}

// The volume network's gains (dB) at 100 Hz, 1 kHz, 3 kHz and 10 kHz from either channel, at the
// default pot positions and with both pots at mid rotation: within 0.1 dB.
TEST(Calder57CustomCorvaneAmpPreamp, VolumeNetworkMeetsItsGainTable)
{
    struct Row
    {
        double a, d;
        int channel;
        double gains[4];
    };
    constexpr double hz[] = {100.0, 1000.0, 3000.0, 10000.0};
    constexpr Row rows[] = {
        {0.0181818, 0.0909091, 0, {-46.2, -46.2, -46.5, -48.4}},
        {0.0181818, 0.0909091, 1, {-34.0, -32.9, -28.6, -22.9}},
        {0.5, 0.5, 0, {-20.8, -20.8, -21.3, -24.2}},
        {0.5, 0.5, 1, {-20.8, -20.5, -18.9, -17.0}},
    };
    for (const Row& row : rows)
    {
        const auto network = corvaneVolumeNetwork(row.a, row.d, row.channel);
        for (int f = 0; f < 4; ++f)
            EXPECT_NEAR(db(magnitude(network, hz[f])), row.gains[f], 0.1)
                << row.a << " " << row.d << " channel " << row.channel << " " << hz[f] << " Hz";
    }
}

// A volume pot at its lowest position keeps its channel out: Normal Volume 0 and Bright Volume 1e-7
// leave only the pots' end resistance (and at the top of the band the bright capacitor's share).
TEST(Calder57CustomCorvaneAmpPreamp, VolumePotsAtTheirLowestSilenceTheirChannel)
{
    for (double hz : {100.0, 1000.0, 10000.0})
    {
        EXPECT_LT(db(magnitude(corvaneVolumeNetwork(0.0, 0.5, 0), hz)), -105.0) << hz;
        EXPECT_LT(db(magnitude(corvaneVolumeNetwork(0.5, 1e-7, 1), hz)), -95.0) << hz;
    }
}

// The tone network's path from the plate signal straight to the output (all capacitors conducting) is
// the closed form Du = 51.85292579 q / m of the tapered pots, within 1 % (0.003 at Treble 0, where the
// Treble pot's 1 ohm end is all that is left of it).
TEST(Calder57CustomCorvaneAmpPreamp, ToneNetworkDirectPathFollowsItsClosedForm)
{
    for (double c : {1e-7, 0.05, 0.25, 0.5, 0.95})
        for (double g : {0.0, 0.001, 0.01, 0.1, 0.5, 0.9999})
        {
            const double k = c - c * c;
            const double q = g * (0.331662479 + 3.015113446 * k);
            const double m = 0.006385202276 + 17.28537937 * g + k * (0.05804729342 + 156.6121098 * g);
            const double expected = 51.85292579 * q / m;
            EXPECT_NEAR(corvaneToneStack(c, g).d, expected, g == 0.0 ? 0.003 : 0.01 * expected)
                << c << " " << g;
        }
}

// Bass lifts the lows and Treble the highs of the tone network, each barely touching the other's end.
TEST(Calder57CustomCorvaneAmpPreamp, ToneKnobsMoveTheirBands)
{
    struct Case
    {
        const char* knob;
        double lowC, lowG, highC, highG; // tapered positions, knob at 0.2 and at 0.9
        double hz;
        double minimumLiftDb;
    };
    const double t2 = taper(0.2f), t5 = taper(0.5f), t9 = taper(0.9f);
    const Case cases[] = {
        {"Bass at 100 Hz", t2, t5, t9, t5, 100.0, 4.0},
        {"Treble at 5 kHz", t5, t2, t5, t9, 5000.0, 4.0},
    };
    for (const Case& c : cases)
    {
        const double low = db(magnitude(corvaneToneStack(c.lowC, c.lowG), c.hz));
        const double high = db(magnitude(corvaneToneStack(c.highC, c.highG), c.hz));
        EXPECT_GT(high - low, c.minimumLiftDb) << c.knob;
    }
    // Bass hardly moves 5 kHz.
    EXPECT_LT(std::abs(db(magnitude(corvaneToneStack(t9, t5), 5000.0)) -
                       db(magnitude(corvaneToneStack(t2, t5), 5000.0))),
              1.5);
}

// The Bright channel plays through its own pot and bright capacitor; switching back to Normal zeroes the
// Bright input once, so with the Normal pot at 0 the amp falls silent instead of replaying the last
// Bright block; what is left is the networks' own decay.
TEST(Calder57CustomCorvaneAmpPreamp, ChannelSwitchLeavesNoStaleBlock)
{
    Preamp p;
    p.stage.setNormalVolume(0.0f);
    p.stage.setBrightVolume(0.5f);
    p.stage.setMode(2);
    const auto loud = p.run(EffectTest::sine(1000.0f, 0.1f, 4800, fs));
    const double level = amplitudeAt(loud, 1000.0f, fs, 2400);
    EXPECT_GT(level, 0.05);
    p.stage.setMode(0);
    const auto after = p.run(std::vector<float>(9600, 0.0f));
    float tail = 0.0f;
    for (size_t t = 4800; t < after.size(); ++t)
        tail = std::max(tail, std::abs(after[t]));
    EXPECT_LT(tail, 0.01 * level); // a replayed block would be as loud as the tone
    // Mode values other than 2 select Normal.
    p.stage.setMode(3);
    EXPECT_EQ(p.stage.channel(), 0);
}

// Each oversampling code plays the same clean tone at the same level, and a drive far past the curves'
// knees stays bounded.
TEST(Calder57CustomCorvaneAmpPreamp, OversamplingCodesAgreeOnACleanTone)
{
    std::vector<double> levels;
    for (int code : {0, 1, 2})
    {
        Preamp p(code);
        const auto y = p.run(EffectTest::sine(440.0f, 0.02f, 9600, fs));
        levels.push_back(amplitudeAt(y, 440.0f, fs, 4800));
        Preamp hard(code);
        hard.stage.setNormalVolume(1.0f);
        for (float v : hard.run(EffectTest::sine(440.0f, 20.0f, 9600, fs)))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 1000.0f) << code;
    }
    EXPECT_GT(levels[0], 1e-3);
    for (double level : levels)
        EXPECT_NEAR(db(level), db(levels[0]), 0.2);
}
