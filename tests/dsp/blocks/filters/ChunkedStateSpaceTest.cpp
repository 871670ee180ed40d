#include "dsp/blocks/filters/ChunkedStateSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Two lightly damped resonances (80 Hz and 3 kHz) coupled to a slow pole at a few hertz, with a direct
// term, discretised at 48 kHz: a tone network's spread of time constants. Fewer states keep the first
// resonance (2), or both resonances, the second driven by the first (4).
template <int N> void design(LinearStateSpaceFilter<N, double>& f)
{
    f.allocate();
    f.clearSystem();
    constexpr double w1 = 2.0 * 3.14159265 * 80.0, w2 = 2.0 * 3.14159265 * 3000.0;
    f.a(0, 1) = w1;
    f.a(1, 0) = -w1;
    f.a(1, 1) = -0.1 * w1;
    f.b(1) = w1;
    f.c(0) = 0.3;
    f.d() = 0.1;
    if constexpr (N >= 4)
    {
        f.a(2, 3) = w2;
        f.a(3, 2) = -w2;
        f.a(3, 3) = -0.2 * w2;
        f.b(3) = 0.5 * w2;
        f.c(2) = -0.7;
    }
    if constexpr (N == 4) f.a(2, 1) = 300.0;
    if constexpr (N >= 5)
    {
        f.a(4, 4) = -20.0;
        f.a(4, 1) = 40.0;
        f.a(2, 4) = 300.0;
        f.c(4) = 0.2;
    }
    f.discretize(48000.0);
}

// Over blocks of whole chunks, blocks with samples past the last chunk and blocks shorter than one, the
// chunked run gives the sample-by-sample recursion's output to float rounding (100 dB under the peak, far
// below anything heard), and exactly the output it gives over whole chunks; after a reset it starts
// again from rest.
template <int N> void runsAsTheRecursion()
{
    SCOPED_TRACE(testing::Message() << N << " states");
    LinearStateSpaceFilter<N, double> reference;
    design(reference);
    ChunkedStateSpace<N> run;
    run.design(run.systemOf(reference));
    std::vector<float> x(2000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(0.013 * double(i)) + (i % 211 == 0 ? 1.0 : 0.0));
    std::vector<float> expected(x.size()), got(x.size());
    const int lengths[] = {64, 37, 5, 16, 1, 100};
    for (size_t at = 0, k = 0; at < x.size(); ++k)
    {
        const int n = std::min(lengths[k % std::size(lengths)], int(x.size() - at));
        reference.process(x.data() + at, expected.data() + at, n);
        run.process(x.data() + at, got.data() + at, n);
        at += size_t(n);
    }
    float peak = 0.0f;
    for (const float v : expected)
        peak = std::max(peak, std::fabs(v));
    ASSERT_GT(peak, 0.1f);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-5f * peak) << "at " << i;
    std::vector<float> whole(x.size());
    run.reset();
    run.process(x.data(), whole.data(), int(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(got[i], whole[i]) << "at " << i;
}
} // namespace

// The orders cover the lanes of eight that states of 5, 4 and 2 pad.
TEST(ChunkedStateSpace, RunsAsTheRecursionWhateverTheBlockLengths)
{
    runsAsTheRecursion<5>();
    runsAsTheRecursion<4>();
    runsAsTheRecursion<2>();
}

// Two systems over one input together give, bit for bit, what each gives alone, whatever the block lengths
// (the blocks' chunks sometimes whole for both, sometimes not), with the second's output written over the
// input.
TEST(ChunkedStateSpace, TwoSystemsOverOneInputRunAsEachAlone)
{
    LinearStateSpaceFilter<5, double> first;
    LinearStateSpaceFilter<4, double> second;
    design(first);
    design(second);
    ChunkedStateSpace<5> together, alone;
    ChunkedStateSpace<4> besideTogether, besideAlone;
    for (auto* run : {&together, &alone})
        run->design(run->systemOf(first));
    for (auto* run : {&besideTogether, &besideAlone})
        run->design(run->systemOf(second));
    std::vector<float> x(2000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(0.013 * double(i)) + (i % 211 == 0 ? 1.0 : 0.0));
    std::vector<float> expected(x.size()), expectedBeside(x.size()), got(x.size()), gotBeside = x;
    const int lengths[] = {64, 37, 5, 16, 1, 100, 11, 16};
    for (size_t at = 0, k = 0; at < x.size(); ++k)
    {
        const int n = std::min(lengths[k % std::size(lengths)], int(x.size() - at));
        alone.process(x.data() + at, expected.data() + at, n);
        besideAlone.process(x.data() + at, expectedBeside.data() + at, n);
        together.processWith(besideTogether, gotBeside.data() + at, got.data() + at, gotBeside.data() + at,
                             n);
        at += size_t(n);
    }
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_EQ(got[i], expected[i]) << "at " << i;
        ASSERT_EQ(gotBeside[i], expectedBeside[i]) << "at " << i;
    }
}
