#include "dsp/amps/american/calder65/Calder65OrielVibrato.h"

#include "dsp/blocks/filters/FilterSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int period = 96; // of the 500 Hz carrier

// The peak level of a 500 Hz sine of amplitude 1 through the vibrato, one value per carrier period,
// after a settling second.
std::vector<float> envelope(float speed, float intensity, float seconds)
{
    Calder65OrielVibrato v;
    v.prepare();
    v.setSampleRate(fs);
    v.setSpeed(speed);
    v.setIntensity(intensity);
    v.reset();
    std::vector<float> x(size_t((seconds + 1.0f) * fs));
    for (size_t t = 0; t < x.size(); ++t)
        x[t] = float(std::sin(2.0 * std::numbers::pi * 500.0 * double(t) / fs));
    for (size_t at = 0; at < x.size(); at += 64)
        v.process(x.data() + at, int(std::min<size_t>(64, x.size() - at)));
    std::vector<float> peaks;
    for (size_t at = size_t(fs); at + period <= x.size(); at += period)
    {
        float peak = 0.0f;
        for (size_t t = at; t < at + period; ++t)
            peak = std::max(peak, std::abs(x[t]));
        peaks.push_back(peak);
    }
    return peaks;
}

// The mean spacing, in seconds, of the envelope's upward crossings of a level.
double cycleSeconds(const std::vector<float>& env, float level)
{
    std::vector<size_t> crossings;
    for (size_t k = 1; k < env.size(); ++k)
        if (env[k - 1] < level && env[k] >= level) crossings.push_back(k);
    if (crossings.size() < 2) return 0.0;
    return double(crossings.back() - crossings.front()) * period / fs / double(crossings.size() - 1);
}
} // namespace

// The lamp sweeps the level between its bright gain (L = 1: 0.9284 / 1.31161 at 500 Hz) and its dark gain
// (L = 0.2: 0.41971 / 2.27164) once per cycle, at 3.34 Hz for Speed 0 and 12.21 Hz for Speed 1; Intensity 0
// holds the bright gain. The steep shape's short trough is seen only within a carrier period.
TEST(Calder65OrielVibrato, RateAndDepthFollowSpeedAndIntensity)
{
    const float bright = 0.9284f / 1.31161f, dark = 0.41971f / 2.27164f;
    const struct
    {
        float speed, intensity, rate, low, lowTolerance;
    } cases[] = {
        {0.0f, 1.0f, 3.34f, dark, 0.01f},   {0.5f, 1.0f, 7.775f, dark, 0.05f},
        {1.0f, 1.0f, 12.21f, dark, 0.12f},  {0.0f, 0.5f, 3.34f, 0.0f, 1.0f},
        {0.0f, 0.0f, 0.0f, bright, 0.003f},
    };
    for (const auto& c : cases)
    {
        const auto env = envelope(c.speed, c.intensity, 3.0f);
        const auto [low, high] = std::minmax_element(env.begin(), env.end());
        EXPECT_NEAR(*high, bright, 0.01f) << c.speed << " " << c.intensity;
        EXPECT_NEAR(*low, c.low, c.lowTolerance) << c.speed << " " << c.intensity;
        if (c.intensity > 0.0f)
        {
            EXPECT_LT(*low, *high - 0.1f);
            EXPECT_NEAR(1.0 / cycleSeconds(env, 0.5f * (*low + *high)), c.rate, 0.02 * c.rate) << c.speed;
        }
    }
}

// The cycle keeps time while the channel is silent: advancing by n samples lands on the phase that
// processing n samples reaches (to the rounding of summing the steps), wrapped into [0, 1].
TEST(Calder65OrielVibrato, AdvancingKeepsTheCycle)
{
    Calder65OrielVibrato played, skipped;
    for (Calder65OrielVibrato* v : {&played, &skipped})
    {
        v->prepare();
        v->setSampleRate(fs);
        v->setSpeed(0.3f);
        v->reset();
    }
    std::vector<float> x(4800, 0.0f);
    for (int block = 0; block < 30; ++block)
    {
        played.process(x.data(), int(x.size()));
        skipped.advance(int(x.size()));
        const float apart = std::abs(skipped.phase() - played.phase());
        ASSERT_LT(std::min(apart, 1.0f - apart), 5e-3f) << block; // the played phase sums 144000 steps
        ASSERT_GE(skipped.phase(), 0.0f);
        ASSERT_LE(skipped.phase(), 1.0f);
    }
}

// The filters are redesigned every sample from the cycle's phase alone, so the way a signal is cut into
// blocks changes nothing: blocks of any length, shorter or longer than the stretches the designs are
// worked out in, give the same samples as blocks of 64.
TEST(Calder65OrielVibrato, BlockLengthsLeaveTheOutputAsItIs)
{
    const auto run = [](const std::vector<int>& lengths)
    {
        Calder65OrielVibrato v;
        v.prepare();
        v.setSampleRate(fs);
        v.setSpeed(1.0f);
        v.setIntensity(1.0f);
        v.reset();
        std::vector<float> x(9600);
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = float(std::sin(2.0 * std::numbers::pi * 500.0 * double(t) / fs));
        size_t at = 0;
        for (size_t k = 0; at < x.size(); ++k)
        {
            const size_t m = std::min(size_t(lengths[k % lengths.size()]), x.size() - at);
            v.process(x.data() + at, int(m));
            at += m;
        }
        return x;
    };
    const auto reference = run({64});
    for (const std::vector<int>& lengths : {std::vector<int>{1}, {7}, {8, 31, 33, 100}, {256, 5}})
    {
        const auto y = run(lengths);
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_EQ(y[t], reference[t]) << lengths.front() << " at " << t;
    }
}

// A section given to run ahead in the vibrato's loop gives the samples of its own pass before the vibrato,
// for blocks of any length.
TEST(Calder65OrielVibrato, SectionAheadGivesItsOwnPassSamples)
{
    for (const int split : {64, 7, 100})
    {
        Calder65OrielVibrato apart, beside;
        for (Calder65OrielVibrato* v : {&apart, &beside})
        {
            v->prepare();
            v->setSampleRate(fs);
            v->setSpeed(0.7f);
            v->setIntensity(1.0f);
            v->reset();
        }
        QN::ZRB::TK::BiquadSection pass;
        pass.init();
        pass.setCoefficientValues(0.9f, -1.7f, 0.81f, -1.75f, 0.77f);
        QN::ZRB::TK::BiquadSection ticked = pass;
        std::vector<float> expected(9600);
        for (size_t t = 0; t < expected.size(); ++t)
            expected[t] = float(std::sin(2.0 * std::numbers::pi * 500.0 * double(t) / fs));
        std::vector<float> got = expected;
        for (size_t at = 0; at < expected.size(); at += size_t(split))
        {
            const int n = int(std::min(size_t(split), expected.size() - at));
            pass.process(expected.data() + at, expected.data() + at, n);
            apart.process(expected.data() + at, n);
            beside.process(got.data() + at, n, ticked);
        }
        EXPECT_EQ(got, expected) << "blocks of " << split;
    }
}
