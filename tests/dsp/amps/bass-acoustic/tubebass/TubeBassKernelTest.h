#pragma once

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

// What the tests of the all-tube bass heads share: a kernel brought up at 48 kHz in blocks of 64 with
// its settings, the reference responses of its networks, and the low B through the whole head.
namespace QN::ZRB::FX::VN3::TubeBassTest
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr float lowB = 30.87f;
constexpr float diPeak = 0.25f; // a bass DI at -12 dBFS peak
constexpr std::array<double, 9> referenceHz{30, 60, 120, 250, 500, 1000, 2000, 4000, 8000};

template <typename Kernel> using Settings = std::function<void(Kernel&)>;

template <typename Kernel> std::unique_ptr<Kernel> make(const Settings<Kernel>& settings)
{
    auto k = std::make_unique<Kernel>();
    EffectTest::bringUp(*k, fs, block);
    settings(*k);
    k->reset();
    return k;
}

template <typename Kernel>
std::vector<float> render(const Settings<Kernel>& settings, const std::vector<float>& x)
{
    return EffectTest::run(*make(settings), x, block);
}

// A network setting and its magnitudes in dB at referenceHz (two decimals).
template <typename Kernel> struct Response
{
    std::string name;
    Settings<Kernel> settings;
    std::array<double, 9> db;
};

// Each response of the continuous system `system` at its setting, within the tables' rounding.
template <int N, typename Kernel>
void expectResponses(std::span<const Response<Kernel>> table, ContinuousSystem<N> (Kernel::*system)() const)
{
    for (const Response<Kernel>& r : table)
    {
        const auto k = make(r.settings);
        const ContinuousSystem<N> s = ((*k).*system)();
        for (size_t i = 0; i < referenceHz.size(); ++i)
            EXPECT_NEAR(20.0 * std::log10(magnitude(s, referenceHz[i])), r.db[i], 0.02)
                << r.name << " at " << referenceHz[i] << " Hz";
    }
}

// Silence stays silent (the power amp rests at its operating point), and a low B driven hard keeps no DC
// and its fundamental (no more than 6 dB below its octave), with and without oversampling.
template <typename Kernel> void expectLowBKeepsItsFundamentalAndNoDc(const Settings<Kernel>& loud)
{
    const auto quiet = render<Kernel>(loud, std::vector<float>(size_t(fs / 2), 0.0f));
    EXPECT_LT(EffectTest::peak(quiet, 0), 1e-4f);
    for (bool oversampled : {false, true})
    {
        const int period = int(std::lround(fs / lowB));
        const auto x = EffectTest::sine(lowB, diPeak, int(2.0f * fs), fs);
        const auto y = render<Kernel>(
            [&](Kernel& k)
            {
                loud(k);
                k.setOversampling(oversampled);
            },
            x);
        const size_t from = y.size() - size_t(10 * period);
        const double mean = std::accumulate(y.begin() + long(from), y.end(), 0.0) / double(y.size() - from);
        EXPECT_LT(std::fabs(mean), 0.01 * EffectTest::rms(y, from)) << oversampled;
        const double fundamental = EffectTest::amplitudeAt(y, lowB, fs, y.size() / 2);
        const double octave = EffectTest::amplitudeAt(y, 2.0f * lowB, fs, y.size() / 2);
        EXPECT_GT(EffectTest::decibels(fundamental / octave), -6.0) << oversampled;
    }
}

// The harmonics a 110 Hz DI tone gains grow with the knob `set` at 0.3, 0.6 and 1.
template <typename Kernel> void expectKnobAddsHarmonics(void (Kernel::*set)(float))
{
    const auto ratios = EffectTest::harmonicRatios(
        [set](float value, const std::vector<float>& x)
        { return render<Kernel>([set, value](Kernel& k) { (k.*set)(value); }, x); },
        {0.3f, 0.6f, 1.0f}, 110.0f, diPeak, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}
} // namespace QN::ZRB::FX::VN3::TubeBassTest
