#include "dsp/blocks/filters/LaneGroupStateSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// A damped chain of N states with a coupling back from the last, discretised at 48 kHz: poles from a
// few hertz to several kilohertz, as a feedback network has.
template <int N> void design(LinearStateSpaceFilter<N, double>& f)
{
    f.allocate();
    f.clearSystem();
    for (int r = 0; r < N; ++r)
    {
        f.a(r, r) = -30.0 * std::pow(3.0, r * 7.0 / (N - 1));
        if (r > 0) f.a(r, r - 1) = 25.0 * std::pow(3.0, r * 7.0 / (N - 1));
        f.c(r) = 0.1 * (r + 1) * (r % 2 == 0 ? 1.0 : -1.0);
    }
    f.a(0, N - 1) = -800.0;
    f.b(0) = 30.0;
    f.d() = 0.25;
    f.discretize(48000.0);
}

// The paired run of order N against the row-by-row run over blocks that carry the state on.
template <int N> void expectTheRowByRowOutput()
{
    LinearStateSpaceFilter<N, double> rows, paired;
    design(rows);
    design(paired);
    std::vector<float> x(1000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(0.05 * double(i)) + (i % 97 == 0 ? 1.0 : 0.0));
    std::vector<float> scaled = x, expected(x.size()), got(x.size());
    for (float& v : scaled)
        v *= 0.7f;
    for (size_t at = 0; at < x.size(); at += 250)
    {
        rows.process(scaled.data() + at, expected.data() + at, 250);
        PairedLaneStateSpace<N>::process(paired, x.data() + at, got.data() + at, 250, 0.7f);
    }
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-6f * (1.0f + std::fabs(expected[i]))) << "order " << N << " at " << i;
    for (int r = 0; r < N; ++r)
        EXPECT_NEAR(paired.state(r), rows.state(r), 1e-9 * (1.0 + std::fabs(rows.state(r))))
            << "order " << N << " state " << r;
}
} // namespace

// The paired run gives the row-by-row run's output and state to double rounding (seen in float), over
// blocks that carry the state on, with its input gain applied as a block scaled before; an order that
// is not a power of two splits its sums unevenly and still does.
TEST(PairedLaneStateSpace, GivesTheRowByRowOutput)
{
    expectTheRowByRowOutput<8>();
    expectTheRowByRowOutput<10>();
}
