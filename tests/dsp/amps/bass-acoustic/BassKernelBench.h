#pragma once

#include "tests/dsp/effects/EffectTestSupport.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

// What the bass kernels' tests share: a kernel brought up at 48 kHz in blocks of 64 with its model's
// defaults, renders, levels of a sine, and the DC left on the low B.
namespace BassKernelTest
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr float lowB = 30.87f;
constexpr float diPeak = 0.25f; // a bass DI's peak

template <typename Kernel, void (*defaults)(Kernel&)> struct Bench
{
    using Setup = std::function<void(Kernel&)>;

    static std::unique_ptr<Kernel> make(const Setup& setup, float rate = fs)
    {
        auto k = std::make_unique<Kernel>();
        EffectTest::bringUp(*k, rate, block);
        defaults(*k);
        setup(*k);
        k->reset();
        return k;
    }

    static std::vector<float> render(const Setup& setup, const std::vector<float>& x)
    {
        return EffectTest::run(*make(setup), x, block);
    }

    static double levelAt(const Setup& setup, float hz, float amplitude = diPeak)
    {
        const auto x = EffectTest::sine(hz, amplitude, int(fs / 2), fs);
        return EffectTest::amplitudeAt(render(setup, x), hz, fs, x.size() / 2);
    }

    static double changeDb(const Setup& from, const Setup& to, float hz, float amplitude = diPeak)
    {
        return EffectTest::decibels(levelAt(to, hz, amplitude) / levelAt(from, hz, amplitude));
    }

    // The harmonics of a 110 Hz sine at three Gain settings, through `setGain`.
    static std::vector<double> harmonicsOverGain(void (Kernel::*setGain)(float), std::initializer_list<float> gains,
                                                 float amplitude)
    {
        const auto r = [setGain](float gain, const std::vector<float>& x)
        { return render([setGain, gain](Kernel& k) { (k.*setGain)(gain); }, x); };
        return EffectTest::harmonicRatios(r, gains, 110, amplitude, fs);
    }
};

// The mean of the last ten periods of a low B output over their RMS.
inline double lowBDcShare(const std::vector<float>& y)
{
    const size_t from = y.size() - size_t(10 * std::lround(fs / lowB));
    const double mean = std::accumulate(y.begin() + long(from), y.end(), 0.0) / double(y.size() - from);
    return std::fabs(mean) / EffectTest::rms(y, from);
}
} // namespace BassKernelTest
