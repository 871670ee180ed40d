#pragma once

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <vector>

// The bass kernels brought up at 48 kHz in blocks of 64 and played a DI.
namespace BassKernelTest
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr float lowB = 30.87f;  // the low B of a five-string bass
constexpr float diPeak = 0.25f; // a bass DI at -12 dBFS peak

template <typename Kernel> using KernelSetup = std::function<void(Kernel&)>;

template <typename Kernel> std::unique_ptr<Kernel> make(const KernelSetup<Kernel>& setup)
{
    auto k = std::make_unique<Kernel>();
    EffectTest::bringUp(*k, fs, block);
    setup(*k);
    k->reset();
    return k;
}

template <typename Kernel>
std::vector<float> render(const KernelSetup<Kernel>& setup, const std::vector<float>& x)
{
    return EffectTest::run(*make(setup), x, block);
}

// A setup that applies `base`, then `more`.
template <typename Kernel> KernelSetup<Kernel> after(KernelSetup<Kernel> base, KernelSetup<Kernel> more)
{
    return [base, more](Kernel& k)
    {
        base(k);
        more(k);
    };
}

// Whether the harmonic ratio of a 110 Hz DI grows by at least 1.2 times from each setting to the next,
// set(kernel, setting); the ratios are the message.
template <typename Kernel>
::testing::AssertionResult harmonicsRise(const std::function<void(Kernel&, float)>& set,
                                         std::initializer_list<float> settings)
{
    const auto ratios =
        EffectTest::harmonicRatios([&set](float v, const std::vector<float>& x)
                                   { return render<Kernel>([&set, v](Kernel& k) { set(k, v); }, x); },
                                   settings, 110.0f, diPeak, fs);
    auto result =
        EffectTest::risesBy(ratios, 1.2) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    for (const double r : ratios)
        result << r << " ";
    return result;
}

// The level of a tone at hz over the second half of half a second.
template <typename Kernel> double levelAt(const KernelSetup<Kernel>& setup, float hz, float amplitude)
{
    const auto x = EffectTest::sine(hz, amplitude, int(fs / 2), fs);
    return EffectTest::amplitudeAt(render(setup, x), hz, fs, x.size() / 2);
}

template <typename Kernel>
double changeDb(const KernelSetup<Kernel>& from, const KernelSetup<Kernel>& to, float hz, float amplitude)
{
    return EffectTest::decibels(levelAt(to, hz, amplitude) / levelAt(from, hz, amplitude));
}

// The DC of y's last ten periods of the low B, as a fraction of their rms.
inline double dcOverLastLowBs(const std::vector<float>& y)
{
    const size_t from = y.size() - size_t(10 * std::lround(fs / lowB));
    const double mean = std::accumulate(y.begin() + long(from), y.end(), 0.0) / double(y.size() - from);
    return std::fabs(mean) / EffectTest::rms(y, from);
}

// The low B against its octave, in dB.
template <typename Kernel> double lowBAgainstItsOctaveDb(const KernelSetup<Kernel>& setup)
{
    return EffectTest::decibels(levelAt(setup, lowB, diPeak) / levelAt(setup, 2.0f * lowB, diPeak));
}
} // namespace BassKernelTest
