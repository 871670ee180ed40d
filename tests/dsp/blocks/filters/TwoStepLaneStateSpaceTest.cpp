#include "dsp/blocks/filters/TwoStepLaneStateSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// A ladder of N states, each leaking to ground and passing on to the next, with a return from the
// last to the first, discretised at 48 kHz: poles from about 5 Hz to a few kilohertz. Input k drives
// state k; the output taps every state.
template <int N, int K> void designLadder(LinearStateSpaceFilter<N, double, K>& f)
{
    f.allocate();
    f.clearSystem();
    for (int r = 0; r < N; ++r)
    {
        const double corner = 30.0 * std::pow(2.0, 10.0 * r / (N - 1));
        f.a(r, r) = -corner;
        if (r + 1 < N) f.a(r + 1, r) = 0.8 * corner;
        f.c(r) = (r % 2 == 0 ? 0.3 : -0.2) / (r + 1);
    }
    f.a(0, N - 1) = -500.0;
    for (int k = 0; k < K; ++k)
    {
        f.b(k, k) = 40.0 * (k + 1);
        f.d(k) = 0.1 * (k + 1);
    }
    f.discretize(48000.0);
}

// Input k at sample i: a tone of its own with a click every 97 samples.
float drive(int k, size_t i)
{
    return float(std::sin((0.03 + 0.02 * k) * double(i)) + (i % 97 == size_t(k) ? 1.0 : 0.0));
}

// The two-step run against the double row-by-row run over blocks of even and odd lengths that carry the
// state on. The outputs are about 1 in size; 1e-5 of that (-100 dB) lies far below hearing.
template <int N, int K> void expectTheRowByRowOutput()
{
    LinearStateSpaceFilter<N, double, K> rows, stepped;
    designLadder(rows);
    designLadder(stepped);
    TwoStepLaneStateSpace<N, K> steps;
    steps.design(stepped);
    auto reference = rows.stepper();
    std::vector<float> expected, got;
    std::vector<std::vector<float>> in(K);
    size_t done = 0;
    for (const int length : {64, 251, 1, 0, 128, 33})
    {
        for (int k = 0; k < K; ++k)
        {
            in[size_t(k)].resize(size_t(length));
            for (size_t i = 0; i < size_t(length); ++i)
                in[size_t(k)][i] = drive(k, done + i);
        }
        for (size_t i = 0; i < size_t(length); ++i)
        {
            std::array<double, K> u;
            for (int k = 0; k < K; ++k)
                u[size_t(k)] = in[size_t(k)][i];
            expected.push_back(float(reference.step(u)));
        }
        got.resize(done + size_t(length));
        if constexpr (K == 1)
            steps.process(stepped, in[0].data(), got.data() + done, length);
        else
            steps.process(stepped, {in[0].data(), in[1].data()}, got.data() + done, length);
        done += size_t(length);
    }
    for (size_t i = 0; i < done; ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-5f) << "order " << N << ", inputs " << K << ", at " << i;
}
} // namespace

// The two-step run gives the row-by-row output to float rounding, through runs of every parity that
// carry the state on, for one input and two, and for orders that fill their lanes or leave some spare.
TEST(TwoStepLaneStateSpace, GivesTheRowByRowOutput)
{
    expectTheRowByRowOutput<3, 1>();
    expectTheRowByRowOutput<8, 1>();
    expectTheRowByRowOutput<10, 1>();
    expectTheRowByRowOutput<5, 2>();
}

// Its input gain is the product of a block scaled before.
TEST(TwoStepLaneStateSpace, TakesTheInputGainAsAScaledBlock)
{
    LinearStateSpaceFilter<4, double> a, b;
    designLadder(a);
    designLadder(b);
    TwoStepLaneStateSpace<4> steps;
    steps.design(a);
    std::vector<float> x(101), scaled(101), withGain(101), afterScaling(101);
    for (size_t i = 0; i < x.size(); ++i)
    {
        x[i] = drive(0, i);
        scaled[i] = x[i] * 0.35f;
    }
    steps.process(a, x.data(), withGain.data(), 101, 0.35f);
    steps.process(b, scaled.data(), afterScaling.data(), 101);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(withGain[i], afterScaling[i]) << i;
}
