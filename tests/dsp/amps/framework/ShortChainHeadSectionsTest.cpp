#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 44100.0f;

struct Design
{
    const char* name;
    void (*design)(float* b, float* a, float fs);
};

// Designs of the kinds the heads run: a low resonance (where the recursion rounds the most), a mid peak,
// a shelf and a low-pass near the top.
const Design designs[] = {
    {"peak 54 Hz",
     [](float* b, float* a, float rate) { TK::designBiquadPeak(b, a, 1.0f, -10.0f, 54.0f, 0.96f, rate); }},
    {"peak 1445 Hz",
     [](float* b, float* a, float rate) { TK::designBiquadPeak(b, a, 1.0f, 9.9f, 1445.0f, 0.76f, rate); }},
    {"shelf 12.7 kHz", [](float* b, float* a, float rate)
     { TK::designBiquadHighShelf(b, a, 1.0f, -7.3f, 12700.0f, 0.2f, rate); }},
    {"low-pass 11.9 kHz",
     [](float* b, float* a, float rate) { TK::designBiquadLowpass(b, a, 2.0f, 11900.0f, 0.4f, rate); }},
};

// Decibels of the error of a float section's run against the same design in double, relative to the
// signal, over a second of noise.
template <typename Step> double roundingDb(const float* b, const float* a, Step&& step)
{
    TK::BiquadSection section{};
    section.setCoefficients(b, a);
    TK::BiquadSectionD exact{};
    const double bd[3] = {b[0], b[1], b[2]}, ad[2] = {a[0], a[1]};
    exact.setCoefficients(bd, ad);
    std::mt19937 noise(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    double signal = 0.0, error = 0.0;
    for (int i = 0; i < int(fs); ++i)
    {
        const float x = u(noise);
        const double want = exact.tick(double(x)), got = step(section, x);
        signal += want * want;
        error += (got - want) * (got - want);
    }
    return 10.0 * std::log10(error / signal);
}
} // namespace

// The short-chain run, as the heads' envelope peak and section series step it, is the same filter as the
// section's own tick: against the design run in double, its rounding is no larger than the tick's own
// (within 3 dB), far below anything audible.
TEST(ShortChainSectionRun, RoundsNoMoreThanTheSectionsOwnStepOnTheHeadsDesigns)
{
    for (const Design& d : designs)
    {
        float b[3], a[2];
        d.design(b, a, fs);
        const double own = roundingDb(b, a, [](TK::BiquadSection& f, float x) { return f.tick(x); });
        const double shortened = roundingDb(b, a,
                                            [](TK::BiquadSection& f, float x)
                                            {
                                                TK::ShortChainBiquadRun run(f);
                                                const float y = run.tick(x);
                                                run.keep(f);
                                                return y;
                                            });
        EXPECT_LT(shortened, own + 3.0) << d.name;
        EXPECT_LT(shortened, -60.0) << d.name;
    }
}
