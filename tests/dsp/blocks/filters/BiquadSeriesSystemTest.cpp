#include "dsp/blocks/filters/BiquadSeriesSystem.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
using Design = void (*)(float*, float*, float, float, float, float, float);

BiquadSection designed(Design design, float dB, float hz, float shape)
{
    float b[3], a[2];
    design(b, a, 1.0f, dB, hz, shape, 48000.0f);
    BiquadSection s{};
    s.setCoefficients(b, a);
    return s;
}

// Low shelves near 130 and 150 Hz (pole pairs close to each other and to z = 1), a broad peak with real
// poles, a treble shelf and a pass-through: the kind of voicing cascade a head runs.
std::array<BiquadSection, 5> voicing()
{
    return {designed(designBiquadLowShelf, -15.0f, 151.0f, 1.0f),
            designed(designBiquadLowShelf, 6.5f, 136.0f, 1.0f),
            designed(designBiquadPeak, -5.1f, 5910.0f, 0.2f), BiquadSection{},
            designed(designBiquadHighShelf, 3.2f, 1000.0f, 0.29f)};
}

// Level in dB of the difference between the chunked system and the cascade run in double.
template <int N>
double errorDb(const typename ChunkedStateSpace<N>::System& system,
               const std::array<BiquadSection, 5>& sections, double gain)
{
    std::array<BiquadSectionD, 5> reference{};
    for (size_t k = 0; k < sections.size(); ++k)
        reference[k].setCoefficientValues(sections[k].b[0], sections[k].b[1], sections[k].b[2],
                                          sections[k].a[0], sections[k].a[1]);
    ChunkedStateSpace<N> run;
    run.design(system);
    uint32_t state = 5u;
    double error = 0.0, power = 0.0;
    for (int block = 0; block < 300; ++block)
    {
        std::vector<float> x(64);
        for (size_t i = 0; i < x.size(); ++i)
        {
            state = state * 1664525u + 1013904223u;
            // Noise under a slow swell, so that the low shelves carry most of the signal.
            x[i] = float(std::sin(0.002 * double(64 * block + int(i))) +
                         0.1 * (double(state >> 8) / double(1u << 24) - 0.5));
        }
        std::vector<float> y(x.size());
        run.process(x.data(), y.data(), int(x.size()));
        for (size_t i = 0; i < x.size(); ++i)
        {
            double v = gain * double(x[i]);
            for (BiquadSectionD& s : reference)
                v = s.tick(v);
            error += (double(y[i]) - v) * (double(y[i]) - v);
            power += v * v;
        }
    }
    return 10.0 * std::log10(error / power);
}
} // namespace

// The cascade as one system is the sections in series with the gain before them (its difference from the
// cascade in double far under anything heard); in the coupled form its low-frequency pole pairs keep
// float precision: the difference stays 90 dB under the output, where the transposed direct form's chunk
// matrices and states lose it to about 75 dB.
TEST(BiquadSeriesSystem, IsTheCascadeAndItsCoupledFormKeepsFloatPrecision)
{
    const std::array<BiquadSection, 5> sections = voicing();
    const double gain = 0.3;
    const ChunkedStateSpace<10>::System direct = biquadSeriesSystem(sections, gain);
    ChunkedStateSpace<10>::System coupled = direct;
    coupleSectionStates(coupled);
    EXPECT_LT(errorDb<10>(direct, sections, gain), -60.0);
    EXPECT_LT(errorDb<10>(coupled, sections, gain), -90.0);
}

// The cascade split in two and the halves' systems put in series is the same cascade.
TEST(BiquadSeriesSystem, TwoSystemsInSeriesAreTheirSectionsInSeries)
{
    const std::array<BiquadSection, 5> sections = voicing();
    const std::array<BiquadSection, 2> first{sections[0], sections[1]};
    const std::array<BiquadSection, 3> second{sections[2], sections[3], sections[4]};
    const auto both = systemsInSeries<4, 6>(biquadSeriesSystem(first, 0.3), biquadSeriesSystem(second));
    EXPECT_LT(errorDb<10>(both, sections, 0.3), -60.0);
}

// Sections of any orders: biquads alone give the biquad cascade's system, and a first-order high-pass among
// them is the cascade with it as a biquad of b2 = a2 = 0.
TEST(SectionSeriesSystem, IsTheSectionsInSeriesWhateverTheirOrders)
{
    const std::array<BiquadSection, 5> sections = voicing();
    const auto same = sectionSeriesSystem(sections[0], sections[1], sections[2], sections[3], sections[4]);
    const auto expected = biquadSeriesSystem(sections);
    EXPECT_EQ(same.a, expected.a);
    EXPECT_EQ(same.b, expected.b);
    EXPECT_EQ(same.c, expected.c);
    EXPECT_EQ(same.d, expected.d);

    FirstOrderSection highpass;
    highpass.setCoefficientValues(0.99f, -0.99f, -0.98f);
    BiquadSection asBiquad;
    asBiquad.setCoefficientValues(0.99f, -0.99f, 0.0f, -0.98f, 0.0f);
    const auto mixed = sectionSeriesSystem(highpass, sections[0], sections[1], sections[2], sections[4]);
    EXPECT_LT(errorDb<9>(mixed, {asBiquad, sections[0], sections[1], sections[2], sections[4]}, 1.0), -60.0);
}
