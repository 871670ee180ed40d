#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/FirHalfband.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"
#include "dsp/blocks/rate/HalfbandOversamplerPair4x.h"
#include "dsp/blocks/rate/IirHalfband2x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

using Resample = std::function<void(const float*, float*, int&)>;

// A design as a pair of fresh interpolator and decimator operations with their own states.
struct Design
{
    std::string name;
    std::function<Resample()> makeUp;
    std::function<Resample()> makeDown;
    double minStopbandDb;
};

template <typename State, auto up, auto down>
Design makeDesign(std::string name, double minStopbandDb, std::function<void(State&)> init)
{
    const auto make = [init](auto op)
    {
        return [init, op]
        {
            auto state = std::make_shared<State>();
            init(*state);
            return Resample([state, op](const float* in, float* out, int& n) { op(*state, in, out, n); });
        };
    };
    return {std::move(name), make(up), make(down), minStopbandDb};
}

std::vector<Design> designs()
{
    return {
        makeDesign<TK::HalfbandState, TK::halfbandUpsample2x, TK::halfbandDownsample2x>(
            "first-order IIR", 40.0, [](TK::HalfbandState& s) { TK::halfbandStateInit(s); }),
        makeDesign<TK::IirHalfband2xState, TK::iirHalfbandUpsample2x, TK::iirHalfbandDownsample2x>(
            "second-order IIR", 75.0, [](TK::IirHalfband2xState& s) { s.fill(0.0f); }),
        makeDesign<TK::FirHalfband2xState, TK::firHalfbandUpsample2x, TK::firHalfbandDownsample2x>(
            "35-tap FIR", 80.0, [](TK::FirHalfband2xState& s) { s.fill(0.0f); }),
        makeDesign<TK::FirHalfband59State, TK::firHalfband59Upsample2x, TK::firHalfband59Downsample2x>(
            "59-tap FIR", 110.0, [](TK::FirHalfband59State& s) { s.fill(0.0f); }),
    };
}

std::vector<float> sine(int n, double cyclesPerSample)
{
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<size_t>(i)] =
            static_cast<float>(std::sin(2.0 * std::numbers::pi * cyclesPerSample * i));
    return s;
}

// Amplitude of the component at a frequency, by correlation over count samples from start.
double amplitudeAt(const std::vector<float>& x, size_t start, size_t count, double cyclesPerSample)
{
    double re = 0.0;
    double im = 0.0;
    for (size_t i = start; i < start + count; ++i)
    {
        const double phase = 2.0 * std::numbers::pi * cyclesPerSample * static_cast<double>(i);
        re += x[i] * std::cos(phase);
        im += x[i] * std::sin(phase);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(count);
}

double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

// The same filter computed in another order: equal to float rounding, far below anything audible.
void expectSameToRounding(const float* a, const float* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        ASSERT_NEAR(a[i], b[i], 1e-5f * std::max(1.0f, std::fabs(b[i]))) << "value " << i;
}

void expectSameToRounding(const std::vector<float>& a, const std::vector<float>& b)
{
    ASSERT_EQ(a.size(), b.size());
    expectSameToRounding(a.data(), b.data(), a.size());
}

std::vector<float> run(const Resample& op, const std::vector<float>& in, size_t outSize, int& n)
{
    std::vector<float> out(outSize);
    n = static_cast<int>(in.size());
    op(in.data(), out.data(), n);
    return out;
}

TEST(Halfband, CountsAndEmptyBlocksForEveryDesign)
{
    for (const Design& d : designs())
    {
        SCOPED_TRACE(d.name);
        const Resample up = d.makeUp();
        const Resample down = d.makeDown();
        const std::vector<float> in = sine(10, 0.01);
        int n = 0;
        const std::vector<float> upped = run(up, in, 20, n);
        EXPECT_EQ(n, 20);
        run(down, upped, 10, n);
        EXPECT_EQ(n, 10);

        // An empty block writes nothing and leaves the state as it was: the next block continues exactly.
        const Resample upA = d.makeUp();
        const Resample upB = d.makeUp();
        std::vector<float> a(40, -7.0f), b(40, -7.0f);
        int na = 10, nb = 10, zero = 0;
        upA(in.data(), a.data(), na);
        upB(in.data(), b.data(), nb);
        upB(in.data(), b.data() + 20, zero);
        EXPECT_EQ(zero, 0);
        EXPECT_EQ(b[20], -7.0f);
        na = nb = 10;
        upA(in.data(), a.data() + 20, na);
        upB(in.data(), b.data() + 20, nb);
        EXPECT_EQ(a, b);
    }
}

// Blocks of odd sizes continue one another: the same stream as one block, to float rounding.
TEST(Halfband, OddBlocksContinueTheStreamForEveryDesign)
{
    for (const Design& d : designs())
    {
        SCOPED_TRACE(d.name);
        const std::vector<float> in = sine(63, 0.03);
        int n = 0;
        const Resample wholeUp = d.makeUp(), wholeDown = d.makeDown();
        const std::vector<float> upped = run(wholeUp, in, 126, n);
        const std::vector<float> downed = run(wholeDown, upped, 63, n);
        const Resample up = d.makeUp(), down = d.makeDown();
        std::vector<float> splitUp(126), splitDown(63);
        for (int at = 0; at < 63; at += 7)
        {
            int count = 7;
            up(in.data() + at, splitUp.data() + 2 * at, count);
            count = 14;
            down(upped.data() + 2 * at, splitDown.data() + at, count);
        }
        expectSameToRounding(splitUp, upped);
        expectSameToRounding(splitDown, downed);
    }
}

TEST(Halfband, DcRoundTripPassbandAndStopband)
{
    for (const Design& d : designs())
    {
        SCOPED_TRACE(d.name);
        int n = 0;
        const std::vector<float> dc(512, 0.75f);
        const std::vector<float> dcBack = run(d.makeDown(), run(d.makeUp(), dc, 1024, n), 512, n);
        EXPECT_NEAR(dcBack.back(), 0.75f, 1e-4f);

        // Decimation: in band the level is kept, above the new Nyquist frequency it is suppressed.
        const int highCount = 8192;
        for (double f : {0.02, 0.1})
        {
            const std::vector<float> y = run(d.makeDown(), sine(highCount, f), highCount / 2, n);
            EXPECT_NEAR(toDb(amplitudeAt(y, 1024, 3072, 2.0 * f)), 0.0, 0.1) << f;
        }
        for (double f : {0.4, 0.45})
        {
            const std::vector<float> y = run(d.makeDown(), sine(highCount, f), highCount / 2, n);
            EXPECT_LT(toDb(amplitudeAt(y, 1024, 3072, 1.0 - 2.0 * f)), -d.minStopbandDb) << f;
        }

        // Interpolation: the tone keeps its level, its image at the high rate is suppressed.
        const std::vector<float> y = run(d.makeUp(), sine(4096, 0.1), 8192, n);
        EXPECT_NEAR(toDb(amplitudeAt(y, 2048, 6000, 0.05)), 0.0, 0.1);
        EXPECT_LT(toDb(amplitudeAt(y, 2048, 6000, 0.45)), -d.minStopbandDb);
    }
}

TEST(Halfband, FourTimesEqualsTwoCascadedDoublings)
{
    const std::vector<float> in = sine(100, 0.03);
    TK::HalfbandState four, first, second;
    for (auto* s : {&four, &first, &second})
        TK::halfbandStateInit(*s);
    std::vector<float> direct(400), mid(200), cascaded(400);
    int n = 100;
    TK::halfbandUpsample4x(four, in.data(), direct.data(), n);
    EXPECT_EQ(n, 400);
    n = 100;
    TK::halfbandUpsample2x(first, in.data(), mid.data(), n);
    TK::halfbandUpsample2x(second, mid.data(), cascaded.data(), n);
    expectSameToRounding(direct, cascaded);
    expectSameToRounding(four.values, first.values, 4);
    expectSameToRounding(four.values + 4, second.values, 4);

    std::vector<float> down(100), midDown(200), downCascaded(100);
    TK::HalfbandState d4, d1, d2;
    for (auto* s : {&d4, &d1, &d2})
        TK::halfbandStateInit(*s);
    n = 400;
    TK::halfbandDownsample4x(d4, direct.data(), down.data(), n);
    EXPECT_EQ(n, 100);
    n = 400;
    TK::halfbandDownsample2x(d1, direct.data(), midDown.data(), n);
    TK::halfbandDownsample2x(d2, midDown.data(), downCascaded.data(), n);
    expectSameToRounding(down, downCascaded);

    // A 4x-rate tone above the new Nyquist frequency is strongly attenuated.
    TK::HalfbandState d;
    TK::halfbandStateInit(d);
    const std::vector<float> high = sine(16384, 0.3);
    std::vector<float> low(4096);
    n = 16384;
    TK::halfbandDownsample4x(d, high.data(), low.data(), n);
    EXPECT_LT(toDb(amplitudeAt(low, 1024, 3000, 4.0 * 0.3 - 1.0)), -35.0);
}

// A sine of the given amplitude, to drive a curve well into its bend.
std::vector<float> drivenSine(int n, double cyclesPerSample, float amplitude)
{
    std::vector<float> x = sine(n, cyclesPerSample);
    for (float& v : x)
        v *= amplitude;
    return x;
}

void initStates(std::initializer_list<TK::HalfbandState*> states)
{
    for (TK::HalfbandState* s : states)
        TK::halfbandStateInit(*s);
}

// The curve applied one input sample at a time, over blocks of odd sizes, gives the block-wise
// interpolation, curve and decimation (their 2x <-> 4x stage runs two steps at once) to float rounding,
// and leaves the same states.
TEST(Halfband, OversampledCurveEqualsUpsamplingCurveAndDownsampling)
{
    const auto curve = [](float x) { return x / (1.0f + std::fabs(x)); };
    const std::vector<float> in = drivenSine(700, 0.07, 4.0f);
    TK::HalfbandState up, down, blockUp, blockDown;
    initStates({&up, &down, &blockUp, &blockDown});
    std::vector<float> got = in, fast(4 * in.size()), expected(in.size());
    int n = int(in.size());
    TK::halfbandUpsample4x(blockUp, in.data(), fast.data(), n);
    for (float& v : fast)
        v = curve(v);
    TK::halfbandDownsample4x(blockDown, fast.data(), expected.data(), n);
    for (int pos = 0, size = 1; pos < int(in.size()); pos += size, size = size * 17 % 333 + 1)
    {
        size = std::min(size, int(in.size()) - pos);
        TK::halfbandOversample4x(up, down, got.data() + pos, size, curve);
    }
    expectSameToRounding(got, expected);
    expectSameToRounding(up.values, blockUp.values, 8);
    expectSameToRounding(down.values, blockDown.values, 8);
}

// Over blocks of any size, the block loop (which runs neighbouring samples at different parts of their
// steps) gives exactly the samples and states of the oversampler's step taken one sample at a time,
// with a curve read one value at a time and with one that takes four.
template <typename Curve> void expectBlocksGiveStepSamples(const Curve& curve)
{
    const std::vector<float> in = drivenSine(400, 0.05, 3.0f);
    TK::HalfbandState up, down, stepUp, stepDown;
    initStates({&up, &down, &stepUp, &stepDown});
    std::vector<float> got = in, expected(in.size());
    TK::HalfbandOversampler4x step(stepUp, stepDown);
    for (size_t i = 0; i < in.size(); ++i)
        expected[i] = step.apply(in[i], curve);
    step.store(stepUp, stepDown);
    const int sizes[] = {1, 2, 3, 0, 4, 64, 5};
    for (int pos = 0, k = 0; pos < int(in.size()); pos += sizes[k], k = (k + 1) % 7)
        TK::halfbandOversample4x(up, down, got.data() + pos, std::min(sizes[k], int(in.size()) - pos), curve);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "sample " << i;
    for (int v = 0; v < 8; ++v)
    {
        EXPECT_EQ(up.values[v], stepUp.values[v]);
        EXPECT_EQ(down.values[v], stepDown.values[v]);
    }
}

TEST(Halfband, OversampledBlocksGiveTheStepsSamplesExactly)
{
    expectBlocksGiveStepSamples([](float x) { return x / (1.0f + std::fabs(x)); });
    expectBlocksGiveStepSamples([](auto x) { return x - 0.04f * x * x * x; });
}

// Two signals side by side give each signal's samples and states of an oversampler of its own.
TEST(Halfband, APairOfSignalsPlaysAsEachSignalAlone)
{
    const auto curve = [](auto x) { return x - 0.04f * x * x * x; };
    const std::vector<float> a = drivenSine(400, 0.05, 3.0f), b = drivenSine(400, 0.013, 2.0f);
    TK::HalfbandState upA, downA, upB, downB, soloUpA, soloDownA, soloUpB, soloDownB;
    initStates({&upA, &downA, &upB, &downB, &soloUpA, &soloDownA, &soloUpB, &soloDownB});
    TK::HalfbandOversamplerPair4x pair(upA, downA, upB, downB);
    TK::HalfbandOversampler4x soloA(soloUpA, soloDownA), soloB(soloUpB, soloDownB);
    for (size_t i = 0; i < a.size(); ++i)
    {
        const auto [gotA, gotB] = pair.apply(a[i], b[i], curve);
        ASSERT_EQ(gotA, soloA.apply(a[i], curve)) << "sample " << i;
        ASSERT_EQ(gotB, soloB.apply(b[i], curve)) << "sample " << i;
    }
    pair.store(upA, downA, upB, downB);
    soloA.store(soloUpA, soloDownA);
    soloB.store(soloUpB, soloDownB);
    for (int v = 0; v < 8; ++v)
    {
        EXPECT_EQ(upA.values[v], soloUpA.values[v]);
        EXPECT_EQ(downA.values[v], soloDownA.values[v]);
        EXPECT_EQ(upB.values[v], soloUpB.values[v]);
        EXPECT_EQ(downB.values[v], soloDownB.values[v]);
    }
}

} // namespace
