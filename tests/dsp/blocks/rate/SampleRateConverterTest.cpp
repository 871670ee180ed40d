/*
 * Tests three sample-rate converters by feeding known signals and comparing the output with the
 * same signal computed directly at the output rate. Because tones() can be evaluated at any
 * fractional time, a converter's delay is passed in as a shift and not counted as error. The
 * multi-stage converter returns its latency, the rational one returns success or failure and is
 * compared at zero delay, and the block one keeps history between calls and lags by two input
 * samples. Sentinel values show writes past the end or output left untouched.
 */
#include "dsp/blocks/rate/BlockResampler.h"
#include "dsp/blocks/rate/MultiStageResampler.h"
#include "dsp/blocks/rate/RationalResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

// The test tones never exceed 0.8 in magnitude, so this value cannot be mistaken for converted
// signal.
constexpr float sentinel = -123.0f;

// A two-tone test signal at rate fs, delayed by `delay` samples.
double tones(double i, double fs, double delay = 0.0)
{
    // The delay counts samples at rate fs and may be fractional.
    const double t = (i - delay) / fs;
    return 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * t) +
           0.3 * std::sin(2.0 * std::numbers::pi * 7300.0 * t);
}

std::vector<float> tonesAt(int n, double fs)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = static_cast<float>(tones(i, fs));
    return x;
}

// Largest deviation from the tones delayed by `delay`, over [from, to).
double maxError(const std::vector<float>& y, int from, int to, double fs, double delay)
{
    // Callers leave out both ends of the output, where a filter reaches beyond the signal and the
    // tones are no valid reference.
    double worst = 0.0;
    for (int i = from; i < to; ++i)
        worst = std::max(worst, std::abs(y[static_cast<size_t>(i)] - tones(i, fs, delay)));
    return worst;
}

struct Converted
{
    std::vector<float> out;
    float latency;
};

Converted convert(TK::MultiStageResampler& r, const std::vector<float>& in, int outCount, float rateIn,
                  float rateOut, bool compensate = true)
{
    // One element more than requested is allocated as a guard. It is checked after the call and
    // removed, so the caller sees exactly outCount samples.
    Converted c{std::vector<float>(static_cast<size_t>(outCount) + 1, sentinel), 0.0f};
    c.latency = r.convert(in.data(), static_cast<int>(in.size()), c.out.data(), outCount, compensate, false,
                          rateIn, rateOut);
    EXPECT_EQ(c.out.back(), sentinel) << "wrote past outCount";
    c.out.pop_back();
    return c;
}

TEST(MultiStageResampler, LatencyOfTheStageLayouts)
{
    struct Case
    {
        float in, out, latency;
    };
    // Latencies count output samples. For 44100 to 48000 a delay of 17 input samples is scaled by
    // the rate ratio 160/147, giving about 18.5. Compensation is off here, so the full delay is
    // returned.
    for (const Case& c : {Case{44100, 44100, 0.0f}, Case{44100, 88200, 30.0f}, Case{48000, 44100, 30.11875f},
                          Case{44100, 48000, 17.0f * 160.0f / 147.0f}, Case{88200, 44100, 14.5f}})
    {
        TK::MultiStageResampler r;
        r.prepare(c.in, c.out);
        const std::vector<float> in(256, 0.0f);
        EXPECT_NEAR(convert(r, in, 128, c.in, c.out, false).latency, c.latency, 1e-4f)
            << c.in << " -> " << c.out;
    }
}

TEST(MultiStageResampler, EqualRatesCopyTheInput)
{
    TK::MultiStageResampler r;
    r.prepare(48000, 48000);
    const std::vector<float> in = tonesAt(300, 48000);
    std::vector<float> out(300);
    EXPECT_EQ(r.convert(in.data(), 300, out.data(), 300, true, true, 48000, 48000), 0.0f);
    EXPECT_EQ(out, in);
}

TEST(MultiStageResampler, ConvertsBetweenCommonRatesWithBoundedError)
{
    struct Case
    {
        float in, out;
    };
    // The lowest rate, 22050, has its Nyquist limit at 11025 Hz, so the 7300 Hz tone must survive
    // every one of these conversions.
    for (const Case& c :
         {Case{44100, 48000}, Case{48000, 44100}, Case{44100, 88200}, Case{48000, 22050}, Case{22050, 96000}})
    {
        SCOPED_TRACE(testing::Message() << c.in << " -> " << c.out);
        TK::MultiStageResampler r;
        r.prepare(c.in, c.out);
        const int inCount = 4000;
        // The product is rounded down: 4000 samples from 44100 to 48000 give 4353 outputs.
        const int outCount = static_cast<int>(inCount * static_cast<double>(c.out) / c.in);
        const Converted y = convert(r, tonesAt(inCount, c.in), outCount, c.in, c.out);
        // With compensation on, less than one output sample of delay may remain. That remainder is
        // handed to maxError() so that it does not count as error.
        EXPECT_LT(y.latency, 1.0f);
        EXPECT_LT(maxError(y.out, 200, outCount - 200, c.out, y.latency), 1e-4);
    }
}

TEST(MultiStageResampler, RoundTripBetween44100And48000)
{
    TK::MultiStageResampler r;
    r.prepare(44100, 48000);
    const int n = 44100 / 10;
    const int upCount = 48000 / 10;
    const Converted up = convert(r, tonesAt(n, 44100), upCount, 44100, 48000);
    ASSERT_EQ(up.out.size(), static_cast<size_t>(upCount));
    TK::MultiStageResampler back;
    back.prepare(48000, 44100);
    const Converted y = convert(back, up.out, n, 48000, 44100);
    ASSERT_EQ(y.out.size(), static_cast<size_t>(n));
    // The first latency is in samples at 48000 and is converted to 44100 before the second,
    // already at that rate, is added.
    const double delay = up.latency * 44100.0 / 48000.0 + y.latency;
    EXPECT_LT(maxError(y.out, 200, n - 200, 44100, delay), 1e-4);
}

// The ratios at the ends of the supported range and around the largest stage layouts: four half-band
// stages at 1/16, 1/9, 9 and 16, three at 1/8 and 8. Tones at 5 % and 30 % of the lower rate.
TEST(MultiStageResampler, ConvertsAcrossTheWholeRatioRange)
{
    struct Case
    {
        float in, out;
    };
    for (const Case& c : {Case{48000, 3000}, Case{45000, 5000}, Case{48000, 6000}, Case{6000, 48000},
                          Case{5000, 45000}, Case{3000, 48000}})
    {
        SCOPED_TRACE(testing::Message() << c.in << " -> " << c.out);
        // Tying the tones to the lower rate keeps them below both Nyquist limits: for 48000 to
        // 3000 they are 150 and 900 Hz, under 1500.
        const double low = std::min(c.in, c.out);
        const auto signal = [&](double i, double fs, double delay)
        {
            const double t = (i - delay) / fs;
            return 0.5 * std::sin(2.0 * std::numbers::pi * 0.05 * low * t) +
                   0.3 * std::sin(2.0 * std::numbers::pi * 0.3 * low * t);
        };
        // Downward conversions get a longer input so that enough output is left to measure: 32000
        // samples at 1/16 give 2000.
        const int inCount = c.in > c.out ? 32000 : 2000;
        const int outCount = static_cast<int>(inCount * static_cast<double>(c.out) / c.in);
        std::vector<float> in(static_cast<size_t>(inCount));
        for (int i = 0; i < inCount; ++i)
            in[static_cast<size_t>(i)] = static_cast<float>(signal(i, c.in, 0.0));
        TK::MultiStageResampler r;
        r.prepare(c.in, c.out);
        const Converted y = convert(r, in, outCount, c.in, c.out);
        EXPECT_LT(y.latency, 1.0f);
        double worst = 0.0;
        // A tenth is skipped at each end, 200 samples when there are 2000.
        for (int i = outCount / 10; i < outCount - outCount / 10; ++i)
            worst = std::max(worst, std::abs(y.out[static_cast<size_t>(i)] - signal(i, c.out, y.latency)));
        EXPECT_LT(worst, 1e-4);
    }
}

TEST(MultiStageResampler, RefusesRatiosOutsideTheRange)
{
    // Both rates lie just past a limit: 48000 / 2999 is slightly over 16, and the second output
    // rate is 16 times 48001.
    for (const float out : {2999.0f, 48001.0f * 16.0f})
    {
        TK::MultiStageResampler r;
        r.prepare(48000, out);
        const Converted y = convert(r, tonesAt(400, 48000), 100, 48000, out);
        // A negative latency signals the refusal. The output is still written, as zeros, so no
        // sentinel remains.
        EXPECT_LT(y.latency, 0.0f) << out;
        EXPECT_EQ(y.out, std::vector<float>(100, 0.0f)) << out;
    }
}

TEST(MultiStageResampler, MissingInputReadsAsZeros)
{
    TK::MultiStageResampler r;
    r.prepare(44100, 48000);
    // 2000 outputs span about 1837 input samples but only 50 are given. Those cover some 54
    // outputs, and by index 200 the filter's tail must have ended in exact zeros.
    const Converted y = convert(r, std::vector<float>(50, 1.0f), 2000, 44100, 48000);
    for (size_t i = 200; i < y.out.size(); ++i)
        ASSERT_EQ(y.out[i], 0.0f) << i;
}

TEST(RationalResampler, EqualRatesReproduceTheInput)
{
    TK::RationalResampler r;
    r.init(16, 48000);
    const std::vector<float> in = tonesAt(500, 48000);
    std::vector<float> out(500);
    EXPECT_TRUE(r.process(in.data(), 500, out.data(), 500, 48000, 48000));
    EXPECT_EQ(out, in);
}

TEST(RationalResampler, RoundTripBetween44100And48000)
{
    TK::RationalResampler r;
    r.init(16, 48000);
    const int n = 4410;
    const int upCount = 4800;
    const std::vector<float> in = tonesAt(n, 44100);
    std::vector<float> up(upCount + 1, sentinel);
    ASSERT_TRUE(r.process(in.data(), n, up.data(), upCount, 44100, 48000));
    EXPECT_EQ(up.back(), sentinel);
    up.pop_back();
    EXPECT_LT(maxError(up, 100, upCount - 100, 48000, 0.0), 3e-4);
    std::vector<float> back(n);
    // The same object converts back without another init(), since the rates are given with each
    // call.
    ASSERT_TRUE(r.process(up.data(), upCount, back.data(), n, 48000, 44100));
    EXPECT_LT(maxError(back, 100, n - 100, 44100, 0.0), 3e-4);
}

TEST(RationalResampler, OutputRateAboveTheSizedTableGivesSilence)
{
    TK::RationalResampler r;
    r.init(4, 100); // room for 400 kernel points; 44100 -> 48000 needs 4 x 160
    const std::vector<float> in(100, 1.0f);
    std::vector<float> out(120, sentinel);
    // 4 x 160 = 640 points exceed the 400 available, so the call returns false and fills the
    // output with zeros.
    EXPECT_FALSE(r.process(in.data(), 100, out.data(), 120, 44100, 48000));
    EXPECT_EQ(out, std::vector<float>(120, 0.0f));
    r.release();
    EXPECT_FALSE(r.isPrepared());
}

TEST(BlockResampler, EqualCountsDelayByTwoSamples)
{
    TK::BlockResampler r;
    r.reset();
    std::vector<float> in(64), out(64);
    for (int block = 0; block < 3; ++block)
    {
        for (int i = 0; i < 64; ++i)
            in[static_cast<size_t>(i)] = static_cast<float>(std::sin(0.1 * (block * 64 + i)));
        r.process(in.data(), 64, out.data(), 64);
        // In the first block the two leading outputs come from before the signal began, so
        // checking starts at 2. Later blocks are checked from 0, which proves that the last two
        // inputs carry over.
        for (int i = block == 0 ? 2 : 0; i < 64; ++i)
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)],
                            static_cast<float>(std::sin(0.1 * (block * 64 + i - 2))));
    }
}

TEST(BlockResampler, StretchedRampJoinsAcrossBlocks)
{
    // Catmull-Rom reproduces a straight line, so a ramp comes out as a ramp of slope m/n, lagging two
    // input samples, with no seam at block boundaries.
    TK::BlockResampler r;
    r.reset();
    const int m = 64;
    const int n = 80;
    std::vector<float> in(m), out(n);
    for (int block = 0; block < 4; ++block)
    {
        for (int i = 0; i < m; ++i)
            in[static_cast<size_t>(i)] = static_cast<float>(block * m + i);
        r.process(in.data(), m, out.data(), n);
        // The first block interpolates from the reset history, which is not part of the ramp, so
        // only later blocks are compared.
        if (block == 0) continue;
        // In block 1 the first output is 64 - 2 = 62 and each step adds 64 / 80 = 0.8, so j = 5
        // gives 66.
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR(out[static_cast<size_t>(j)], block * m - 2 + static_cast<double>(m) * j / n, 1e-3)
                << j;
    }
}

} // namespace
