#include "dsp/amps/bass-acoustic/ChunkedBiquad.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace QN::ZRB;

// Over blocks of any length, with new coefficients arriving inside a chunk, between chunks and at the
// end of a block shorter than one, the chunked section gives the section's output, here the section run in
// double, to float rounding (100 dB under the peak, far below anything heard): each design takes over
// from the next sample with the state the last one reached. The designs, at 192 kHz, switch between the
// two ways it runs: a volume pot's network behind a coupling capacitor at three positions (real poles
// apart: one at 6 Hz, near 1, beside one at a few kilohertz or, at the pot's top, one near -1) and a
// resonance at 150 Hz.
TEST(ChunkedBiquad, RunsAsTheSectionThroughRedesigns)
{
    struct Design
    {
        std::array<float, 3> b;
        std::array<float, 2> a;
    };
    const auto design = [](double p1, double p2, double q1, double q2)
    {
        Design d{};
        float a[3] = {};
        TK::bilinearSecondOrder(d.b.data(), a, 0.0f, float(p1), float(p2), 1.0f, float(q1), float(q2),
                                192000.0f);
        d.a = {a[0], a[1]};
        return d;
    };
    // The pot's legs ra (wiper to top) and rb (wiper to ground) of 1 Mohm at position p.
    const auto volume = [&](double p)
    {
        const double ra = 1.0 + 1e6 * p, rb = 1.0 + 1e6 * (1.0 - p);
        return design(2.2e-8 * ra, 5.94e-18 * ra * rb, 2.2e-8 * (ra + rb) + 2.7e-10 * rb + 0.00423,
                      1.14e-12 * rb + 5.94e-18 * ra * rb);
    };
    const std::vector<Design> designs{volume(0.1), design(1e-3, 0.0, 1e-3 / 8.0, 1.1e-6), volume(1.0),
                                      volume(0.5)};
    TK::BiquadSectionD section{};
    section.init();
    FX::VN3::ChunkedBiquad chunked;
    std::vector<float> x(4000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(0.011 * double(i)) + (i % 173 == 0 ? 1.0 : 0.0) + 0.3);
    std::vector<float> expected(x.size()), got(x.size());
    const int lengths[] = {64, 37, 5, 16, 1, 100, 3, 256};
    for (size_t at = 0, k = 0; at < x.size(); ++k)
    {
        const Design& d = designs[k % designs.size()];
        section.setCoefficientValues(d.b[0], d.b[1], d.b[2], d.a[0], d.a[1]);
        chunked.setCoefficients(d.b.data(), d.a.data());
        const int n = std::min(lengths[k % std::size(lengths)], int(x.size() - at));
        section.process(x.data() + at, expected.data() + at, n);
        chunked.process(x.data() + at, got.data() + at, n);
        at += size_t(n);
    }
    float peak = 0.0f, worst = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
    {
        peak = std::max(peak, std::fabs(expected[i]));
        worst = std::max(worst, std::fabs(got[i] - expected[i]));
    }
    ASSERT_GT(peak, 0.1f);
    EXPECT_LT(worst, 1e-5f * peak);
}
