#pragma once

#include "dsp/amps/british-chime/tamber/TamberGainTable.h"
#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3::TamberTest
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// A kernel brought up at 48 kHz in blocks of 64, set up by a test and reset.
template <typename Kernel> std::unique_ptr<Kernel> make(const std::function<void(Kernel&)>& setup)
{
    auto k = std::make_unique<Kernel>();
    EffectTest::bringUp(*k, fs, block);
    setup(*k);
    k->reset();
    return k;
}

template <typename Kernel>
std::vector<float> render(const std::function<void(Kernel&)>& setup, const std::vector<float>& x)
{
    return EffectTest::run(*make(setup), x, block);
}

// The amplitude of a sine at hz over the second half of a quarter second.
template <typename Kernel> double levelAt(const std::function<void(Kernel&)>& setup, float hz, float amplitude)
{
    const auto x = EffectTest::sine(hz, amplitude, int(fs / 4), fs);
    return EffectTest::amplitudeAt(render(setup, x), hz, fs, x.size() / 2);
}

// The transfer function of a three-state network as the coefficients a reference gives: s^3, s^2 and s of
// the numerator, s^2, s and 1 of the denominator, whose s^3 coefficient is 1 (Faddeev-LeVerrier).
inline std::array<double, 6> transferCoefficients(const ContinuousSystem<3>& s)
{
    using M = std::array<std::array<double, 3>, 3>;
    const auto times = [](const M& a, const M& b)
    {
        M r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    r[i][j] += a[i][k] * b[k][j];
        return r;
    };
    const auto trace = [](const M& a) { return a[0][0] + a[1][1] + a[2][2]; };
    const auto form = [&s](const M& a)
    {
        double r = 0.0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r += s.c[size_t(i)] * a[i][j] * s.b[size_t(j)];
        return r;
    };
    const M identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const double c2 = -trace(s.a);
    M m1 = s.a;
    for (int i = 0; i < 3; ++i)
        m1[i][i] += c2;
    const double c1 = -trace(times(s.a, m1)) / 2.0;
    M m2 = times(s.a, m1);
    for (int i = 0; i < 3; ++i)
        m2[i][i] += c1;
    const double c0 = -trace(times(s.a, m2)) / 3.0;
    return {s.d, s.d * c2 + form(identity), s.d * c1 + form(m1), c2, c1, c0};
}

// Each coefficient of a network's transfer function within `relative` of its reference.
inline void expectTransferFunction(const ContinuousSystem<3>& s, const std::array<double, 6>& reference,
                                   double relative, const char* what)
{
    const auto got = transferCoefficients(s);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k] / reference[k], 1.0, relative) << what << " coefficient " << k;
}

// A tone network against reference transfer functions at knob settings, every coefficient within 0.1 %
// (they are given to six figures), and reciprocal on its capacitors k.
struct ToneReference
{
    double bass, middle, treble;
    std::array<double, 6> coefficients;
};
inline void expectToneNetwork(const MarlowToneStackParts& parts, std::span<const ToneReference> references,
                              const std::array<double, 3>& k, const char* what,
                              const TamberToneStacks::Law& law = TamberToneStacks::classic)
{
    for (const ToneReference& r : references)
        expectTransferFunction(TamberToneStacks::atKnobs(parts, r.bass, r.middle, r.treble, law), r.coefficients,
                               1e-3, what);
    const auto s = TamberToneStacks::atKnobs(parts, 0.5, 0.5, 0.5, law);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(k[i] * s.a[i][j], k[j] * s.a[j][i], 1e-9 * std::abs(k[i] * s.a[i][j])) << what << i << j;
}

// Bass, Middle and Treble each lift the band they name (80 Hz, 800 Hz, 5 kHz) by more than 2 dB from 1 to
// 10 on a small signal, on the kernel as `base` sets it up.
template <typename Kernel> void expectToneControlsLiftTheirBands(void (*base)(Kernel&))
{
    const struct
    {
        const char* name;
        void (Kernel::*set)(float);
        float hz;
    } bands[] = {{"Bass", &Kernel::setBass, 80.0f}, {"Middle", &Kernel::setMiddle, 800.0f},
                 {"Treble", &Kernel::setTreble, 5000.0f}};
    for (const auto& band : bands)
    {
        const auto at = [&band, base](float x)
        { return std::function<void(Kernel&)>([&band, base, x](Kernel& t) { base(t); (t.*band.set)(x); }); };
        EXPECT_GT(EffectTest::decibels(levelAt<Kernel>(at(1.0f), band.hz, 0.01f) /
                                       levelAt<Kernel>(at(0.1f), band.hz, 0.01f)),
                  2.0)
            << band.name;
    }
}

// A stored stage curve as built into its table: its end values, 0 at 0, its slope at 0 within 2 % (the
// references give it as "about"), and the end slopes that continue it outside its range.
inline void expectStageCurve(const TamberStageCurve& c, const char* what)
{
    TK::TransferCurveTable t;
    buildTamberStageCurve(t, c);
    const double tolerance = 1e-3 * std::max(std::abs(c.atLo), std::abs(c.atHi));
    EXPECT_NEAR(t.lookup(float(c.lo)), c.atLo, tolerance) << what;
    EXPECT_NEAR(t.lookup(float(c.hi)), c.atHi, tolerance) << what;
    EXPECT_NEAR(t.lookup(0.0f), 0.0, tolerance) << what;
    const double h = (c.hi - c.lo) / (c.count - 1);
    EXPECT_NEAR((t.lookup(float(h)) - t.lookup(float(-h))) / (2.0 * h) / c.slopeAtZero, 1.0, 0.02) << what;
    EXPECT_NEAR(t.lookup(float(c.lo - 1.0)) - t.lookup(float(c.lo)), -c.slopeBelow, 1e-3) << what;
    EXPECT_NEAR(t.lookup(float(c.hi + 1.0)) - t.lookup(float(c.hi)), c.slopeAbove, 1e-3) << what;
}

// Reverb 0 runs no reverb: an impulse dies with the amp's own response; a Reverb above 0 leaves a tail.
template <typename Kernel> void expectReverbTailOnlyAboveZero()
{
    std::vector<float> x(size_t(fs), 0.0f);
    for (size_t i = 0; i < 480; ++i)
        x[i] = 0.2f * std::sin(float(i) * 0.06f);
    const auto tail = [&x](float reverb)
    {
        const auto y = render<Kernel>([reverb](Kernel& k) { k.setLowPowerMode(true); k.setReverb(reverb); }, x);
        return EffectTest::rms(y, size_t(0.5f * fs));
    };
    EXPECT_LT(tail(0.0f), 1e-4);
    EXPECT_GT(tail(0.8f), 10.0 * tail(0.0f) + 1e-4);
}

// Gain tables read by the table rule at the pot's ends and middle (to float rounding), and held beyond
// its range.
inline void expectGainTablesPassTheirValues(std::span<const TamberGainTable> tables)
{
    for (const TamberGainTable& g : tables)
    {
        TK::TransferCurveTable t;
        buildTamberGainTable(t, g);
        EXPECT_NEAR(t.lookup(0.001f) / g.atLow, 1.0, 1e-5);
        EXPECT_NEAR(t.lookup(0.5f) / g.atMiddle, 1.0, 1e-5);
        EXPECT_NEAR(t.lookup(0.999f) / g.atHigh, 1.0, 1e-5);
        EXPECT_EQ(t.lookup(1.0f), t.lookup(0.999f));
    }
}

// The solved table's three outputs at a drive and the two node voltages.
inline std::array<float, 3> tubes(const SolvedNonlinearityTable& t, float drive, float s1, float s2)
{
    std::array<float, 3> o{};
    t.lookup(drive, s1, s2, o.data());
    return o;
}

} // namespace QN::ZRB::FX::VN3::TamberTest
