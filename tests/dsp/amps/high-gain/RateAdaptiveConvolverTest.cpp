#include "dsp/amps/high-gain/RateAdaptiveConvolver.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <vector>

using QN::ZRB::FX::VN3::ConvolverRateStage;
using QN::ZRB::FX::VN3::RateAdaptiveConvolver;

namespace
{
constexpr float impulseRate = 48000.0f;
constexpr int maxBlock = 4096;

// A decaying noise response of `length` samples.
std::vector<float> response(int length)
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    std::vector<float> r(static_cast<size_t>(length));
    for (int k = 0; k < length; ++k)
        r[size_t(k)] = noise(random) * std::exp(-4.0f * float(k) / float(length));
    r[0] = 1.0f;
    return r;
}

// A few partials well inside every filter's passband, at the engine rate.
std::vector<float> tones(int n, float rate)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
    {
        const double s = double(t) / rate;
        x[size_t(t)] = float(0.5 * std::sin(2.0 * std::numbers::pi * 310.0 * s) +
                             0.3 * std::sin(2.0 * std::numbers::pi * 1730.0 * s + 1.0) +
                             0.2 * std::sin(2.0 * std::numbers::pi * 4900.0 * s + 2.0));
    }
    return x;
}

using Signal = std::vector<double>;

// The direct sum y[t] = Σ h[k] x[t - k] in double precision, and Σ |h[k]| |x[t - k]|, the scale of the
// rounding error of any way of forming that sum in floats.
struct Direct
{
    Signal y, magnitude;
};
Direct convolve(const Signal& x, std::span<const double> h)
{
    Direct d{Signal(x.size(), 0.0), Signal(x.size(), 0.0)};
    for (size_t t = 0; t < x.size(); ++t)
        for (size_t k = 0; k < h.size() && k <= t; ++k)
        {
            d.y[t] += h[k] * x[t - k];
            d.magnitude[t] += std::fabs(h[k] * x[t - k]);
        }
    return d;
}

Signal widen(std::span<const float> v) { return Signal(v.begin(), v.end()); }

// The convolver's way, sample by sample in double: at the reduced rates the filters of the rate stage
// around the plain convolution, dropping and stuffing samples at even positions. Returns the output and
// the magnitudes of every sum on the way, carried through the later stages by their gains.
Direct reference(const Signal& x, const std::vector<float>& ir, int factor)
{
    const Signal h = widen(ConvolverRateStage::halfbandFilter()), q = widen(ConvolverRateStage::quarterbandFilter());
    const auto sumAbs = [](const Signal& v) { double s = 0.0; for (double a : v) s += std::fabs(a); return s; };
    const auto keepEven = [](const Direct& d)
    {
        Direct out;
        for (size_t t = 0; t < d.y.size(); t += 2)
        {
            out.y.push_back(d.y[t]);
            out.magnitude.push_back(d.magnitude[t]);
        }
        return out;
    };
    const auto stuff = [](const Direct& d)
    {
        Direct out{Signal(2 * d.y.size(), 0.0), Signal(2 * d.y.size(), 0.0)};
        for (size_t t = 0; t < d.y.size(); ++t)
        {
            out.y[2 * t] = 2.0 * d.y[t];
            out.magnitude[2 * t] = 2.0 * d.magnitude[t];
        }
        return out;
    };
    // A filter over a signal with its own error scale: its sum's magnitude plus the earlier errors times
    // the filter's absolute gain.
    const auto run = [&](const Direct& d, const Signal& taps)
    {
        Direct out = convolve(d.y, taps);
        const double gain = sumAbs(taps);
        double carried = 0.0;
        for (double m : d.magnitude)
            carried = std::max(carried, m);
        for (double& m : out.magnitude)
            m += gain * carried;
        return out;
    };
    Direct signal{x, Signal(x.size(), 0.0)};
    if (factor >= 4) signal = keepEven(run(signal, q));
    if (factor >= 2) signal = keepEven(run(signal, h));
    signal = run(signal, widen(ir));
    if (factor >= 2) signal = run(stuff(signal), h);
    if (factor >= 4) signal = run(stuff(signal), q);
    return signal;
}

struct Convolver
{
    RateAdaptiveConvolver c;
    Convolver(const std::vector<float>& ir, float rate)
    {
        c.prepare();
        c.setImpulse(ir.data(), int(ir.size()), 0, 0, impulseRate);
        c.setSampleRate(rate);
        c.setMaxBlockSize(maxBlock);
        c.reset();
    }
    ~Convolver() { c.release(); }

    std::vector<float> run(std::vector<float> x, int block)
    {
        for (size_t at = 0; at < x.size(); at += size_t(block))
        {
            const int n = int(std::min(x.size() - at, size_t(block)));
            c.process(x.data() + at, x.data() + at, n);
        }
        return x;
    }
};

// Each float sum of m products rounds to within m·eps of the sum of their magnitudes; the FFT path forms
// each output through at most log2(16384) butterfly levels and a few additions more: 32 eps of the
// magnitudes bounds it.
constexpr double roundingScale = 32.0 * FLT_EPSILON;
} // namespace

TEST(RateAdaptiveConvolver, ConvolvesAtTheFullAHalfAndAQuarterRateAsTheDirectSums)
{
    const std::vector<float> ir = response(2000);
    for (const int factor : {1, 2, 4})
    {
        const float rate = impulseRate * float(factor);
        Convolver c(ir, rate);
        ASSERT_EQ(c.c.reduction(), factor);
        EXPECT_EQ(c.c.getProcessingRate(), impulseRate);
        const std::vector<float> x = tones(6000, rate);
        const std::vector<float> y = c.run(x, 256);
        const Direct d = reference(widen(x), ir, factor);
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_NEAR(y[t], d.y[t], roundingScale * d.magnitude[t] + FLT_MIN) << factor << " at " << t;
    }
}

TEST(RateAdaptiveConvolver, ReducedRatesDelayTheConvolutionByTheFiltersDelays)
{
    // A response that is a unit impulse and 599 zeros: at the reduced rates the output is the input,
    // delayed by FIR H's 62 samples each way at the half rate (124 in all), and at the quarter rate by FIR
    // Q's 15 each way and FIR H's 62 each way at half of the engine rate (278 in all).
    std::vector<float> ir(600, 0.0f);
    ir[0] = 1.0f;
    for (const auto& [factor, delay] : {std::pair{1, 0}, std::pair{2, 124}, std::pair{4, 278}})
    {
        Convolver c(ir, impulseRate * float(factor));
        EXPECT_EQ(c.c.latency(), delay);
        const std::vector<float> x = tones(8192, impulseRate * float(factor));
        const std::vector<float> y = c.run(x, 512);
        // The partials lie where the filters pass them to within 0.02 dB: 0.3 % of the signal.
        for (size_t t = size_t(delay) + 2000; t < y.size(); ++t)
            ASSERT_NEAR(y[t], x[t - size_t(delay)], 0.003f) << factor << " at " << t;
    }
}

TEST(RateAdaptiveConvolver, OddBlocksAndResetPlayAsAFreshWholeRun)
{
    const std::vector<float> ir = response(1500);
    for (const int factor : {1, 2, 4})
    {
        const float rate = impulseRate * float(factor);
        const std::vector<float> x = tones(5000, rate);
        Convolver whole(ir, rate);
        const std::vector<float> once = whole.run(x, maxBlock);
        // After a reset the same input gives the same output again.
        whole.c.reset();
        EXPECT_EQ(whole.run(x, maxBlock), once) << factor;
        const Direct d = reference(widen(x), ir, factor);
        for (const int block : {1, 17, 333})
        {
            Convolver split(ir, rate);
            const std::vector<float> y = split.run(x, block);
            for (size_t t = 0; t < y.size(); ++t)
                ASSERT_NEAR(y[t], once[t], 2.0 * roundingScale * d.magnitude[t] + FLT_MIN)
                    << factor << " block " << block << " at " << t;
        }
    }
}

TEST(RateAdaptiveConvolver, ChoosesItsRateByTheResponseLengthAndTheRatio)
{
    struct Case
    {
        int length;
        float rate;
        int reduction;
        float processingRate;
    };
    for (const Case& k : {Case{513, 96000.0f, 2, 48000.0f},  // exactly twice: the response as recorded
                          Case{513, 192000.0f, 4, 48000.0f}, // exactly four times
                          Case{513, 88200.0f, 1, 88200.0f},  // below twice: resampled up
                          Case{2000, 100000.0f, 2, 50000.0f}, // resampled to half the engine rate
                          Case{2000, 200000.0f, 4, 50000.0f}, // to a quarter of it
                          Case{512, 96000.0f, 1, 96000.0f},  // a short response is never run reduced
                          Case{2000, 44100.0f, 1, 44100.0f}, // an engine below the response's rate
                          Case{2000, 48000.0f, 1, 48000.0f}})
    {
        // A smooth decay, whose spectrum lies well inside the resampler's passband.
        std::vector<float> ir(static_cast<size_t>(k.length));
        for (int t = 0; t < k.length; ++t)
            ir[size_t(t)] = std::exp(-float(t) / 100.0f);
        Convolver c(ir, k.rate);
        EXPECT_EQ(c.c.reduction(), k.reduction) << k.length << " " << k.rate;
        EXPECT_EQ(c.c.getProcessingRate(), k.processingRate) << k.length << " " << k.rate;
        // Resampled or not, the response keeps its gain: a constant comes out scaled by the sum of the
        // response as recorded, to 0.5 % (0.04 dB, far below a change of level anyone hears).
        const std::vector<float> y = c.run(std::vector<float>(8192, 0.25f), maxBlock);
        double dcGain = 0.0;
        for (float v : ir)
            dcGain += v;
        EXPECT_NEAR(y.back(), 0.25 * dcGain, 0.005 * 0.25 * dcGain) << k.length << " " << k.rate;
    }
}
