/*
 * Checks the state-space filter records against references computed separately in double
 * precision. A System holds one set of matrices; load copies it into a filter, discretize replaces
 * the filter's matrices by the discrete ones, and discreteResponse reads those back into a System,
 * so one response function serves both sides of a comparison. Further tests cover closed forms,
 * singular systems, release, matrix inversion and several inputs or outputs. The circuit and
 * single-port records keep their analog matrices beside the discrete ones, and the single-port
 * record is stepped with a callable standing for the element at its port.
 */
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/CircuitStateSpaceFilter.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/filters/TwoPortStateSpaceFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

using Complex = std::complex<double>;
using ComplexMatrix = std::vector<std::vector<Complex>>;

// Solves M·v = rhs by Gaussian elimination with partial pivoting (reference for the tests).
std::vector<Complex> solve(ComplexMatrix m, std::vector<Complex> rhs)
{
    // Both arguments are taken by value, so the elimination can overwrite them and leave the
    // caller's matrix alone.
    const size_t n = rhs.size();
    for (size_t col = 0; col < n; ++col)
    {
        // The largest remaining entry of the column becomes the pivot: a zero on the diagonal
        // would otherwise be divided by, and a small one would magnify rounding errors.
        size_t best = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::abs(m[r][col]) > std::abs(m[best][col])) best = r;
        std::swap(m[col], m[best]);
        std::swap(rhs[col], rhs[best]);
        for (size_t r = col + 1; r < n; ++r)
        {
            // The factor is taken before the inner loop, which starts at col and so changes
            // m[r][col] itself.
            const Complex f = m[r][col] / m[col][col];
            for (size_t k = col; k < n; ++k)
                m[r][k] -= f * m[col][k];
            rhs[r] -= f * rhs[col];
        }
    }
    std::vector<Complex> v(n);
    // Back substitution from the last row up. The index is unsigned, so it is tested before it is
    // decremented: the loop runs from n - 1 to 0 and stops without wrapping.
    for (size_t i = n; i-- > 0;)
    {
        Complex s = rhs[i];
        for (size_t k = i + 1; k < n; ++k)
            s -= m[i][k] * v[k];
        v[i] = s / m[i][i];
    }
    return v;
}

// One single-input, single-output system of b.size() states. Nothing in it says whether the
// matrices are analog or discrete: that follows from the point at which response is evaluated, s
// on the imaginary axis or z on the unit circle.
struct System
{
    std::vector<std::vector<double>> a;
    std::vector<double> b, c;
    double d = 0;

    // C (pI - A)^-1 B + D.
    Complex response(Complex p) const
    {
        const size_t n = b.size();
        ComplexMatrix m(n, std::vector<Complex>(n));
        for (size_t r = 0; r < n; ++r)
            for (size_t k = 0; k < n; ++k)
                m[r][k] = (r == k ? p : Complex(0)) - a[r][k];
        // Solving (pI - A) v = B once avoids forming the inverse. p must not be an eigenvalue of
        // A, or the last pivots would be zero.
        const auto v = solve(m, std::vector<Complex>(b.begin(), b.end()));
        Complex y = d;
        for (size_t i = 0; i < n; ++i)
            y += c[i] * v[i];
        return y;
    }
};

// A stable system: a strongly negative diagonal dominates random couplings (Gershgorin).
System randomStableSystem(int n, unsigned seed)
{
    // A fixed seed makes the system repeatable from run to run, so a failure can be reproduced.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    System s;
    s.a.assign(n, std::vector<double>(n));
    // The diagonal is at most -1000 n, while the couplings of a row add up to less than 1000 n in
    // size. For n = 3 that is -3000 at most against couplings of 2000 at most, so the eigenvalues
    // have real parts of -1000 or below.
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k)
            s.a[r][k] = r == k ? -2000.0 * n * (1.5 + dist(rng)) : 1000.0 * dist(rng);
    for (int i = 0; i < n; ++i)
    {
        s.b.push_back(3000.0 * dist(rng));
        s.c.push_back(dist(rng));
    }
    s.d = 0.25 * dist(rng);
    return s;
}

// Writes the analog matrices through the filter's accessors and leaves its state alone. The tests
// call it after allocate and before discretize; it fits records with one input, whose b takes one
// index and d none.
template <typename Filter> void load(Filter& f, const System& s)
{
    for (int r = 0; r < Filter::order; ++r)
    {
        for (int k = 0; k < Filter::order; ++k)
            f.a(r, k) = s.a[r][k];
        f.b(r) = s.b[r];
        f.c(r) = s.c[r];
    }
    f.d() = s.d;
}

// Cd (zI - Ad)^-1 Bd + Dd of a discretised single-input filter.
template <typename Filter> Complex discreteResponse(Filter& f, Complex z)
{
    System s;
    // The accessors return the discrete matrices once the filter has been discretised, so
    // System::response at z gives the discrete transfer function.
    s.a.assign(Filter::order, std::vector<double>(Filter::order));
    for (int r = 0; r < Filter::order; ++r)
    {
        for (int k = 0; k < Filter::order; ++k)
            s.a[r][k] = f.a(r, k);
        s.b.push_back(f.b(r));
        s.c.push_back(f.c(r));
    }
    s.d = f.d();
    return s.response(z);
}

constexpr double fs = 48000.0;

// An empty fixture, needed so that the typed tests below run once for each listed filter type; the
// order comes from TypeParam::order.
template <typename Filter> class LinearStateSpaceOrders : public ::testing::Test
{
};

using Orders = ::testing::Types<TK::StateSpaceFilter1d, TK::StateSpaceFilter3d, TK::StateSpaceFilter4d,
                                TK::StateSpaceFilter5d, TK::StateSpaceFilter7d, TK::StateSpaceFilter8d,
                                TK::StateSpaceFilter10d>;
TYPED_TEST_SUITE(LinearStateSpaceOrders, Orders);

TYPED_TEST(LinearStateSpaceOrders, DiscreteResponseMatchesTheAnalogSystemUnderTheBilinearMap)
{
    // Adding the order to the seed gives each order its own random numbers.
    const System analog = randomStableSystem(TypeParam::order, 7u + TypeParam::order);
    TypeParam f;
    f.allocate();
    load(f, analog);
    ASSERT_TRUE(f.discretize(fs));

    // The bilinear map takes z = 1 to s = 0, so the gains at DC must agree without any frequency
    // warping.
    const Complex dcAnalog = analog.response(0.0);
    EXPECT_NEAR(std::abs(discreteResponse(f, 1.0) - dcAnalog), 0.0, 1e-9 * (1.0 + std::abs(dcAnalog)));

    for (double hz : {100.0, 3000.0, 15000.0})
    {
        const double w = 2.0 * std::numbers::pi * hz / fs;
        // At z = exp(jw) the bilinear map s = 2 fs (z - 1)/(z + 1) gives j 2 fs tan(w/2), so the
        // analog system is read at a warped frequency. For 15 kHz, tan(w/2) is about 1.4966, which
        // puts the analog point near 22.87 kHz.
        const Complex expected = analog.response(Complex(0.0, 2.0 * fs * std::tan(w / 2.0)));
        const Complex actual = discreteResponse(f, std::polar(1.0, w));
        EXPECT_NEAR(std::abs(actual - expected), 0.0, 1e-9 * (1.0 + std::abs(expected))) << hz << " Hz";
    }
}

TYPED_TEST(LinearStateSpaceOrders, ProcessedSineHasThePredictedAmplitude)
{
    const System analog = randomStableSystem(TypeParam::order, 99u + TypeParam::order);
    TypeParam f;
    f.allocate();
    load(f, analog);
    ASSERT_TRUE(f.discretize(fs));

    const double hz = 1000.0; // 48 periods of 48 samples
    const double w = 2.0 * std::numbers::pi * hz / fs;
    const double gain = std::abs(analog.response(Complex(0.0, 2.0 * fs * std::tan(w / 2.0))));
    // 4800 samples are 100 periods. The slowest poles decay with a time constant of about 1 ms, or
    // 48 samples, so the start-up transient is gone long before the last 480 samples, where the
    // peak is taken.
    std::vector<float> buffer(4800);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<float>(std::sin(w * static_cast<double>(i)));
    f.process(buffer.data(), buffer.data(), static_cast<int>(buffer.size()));
    float peak = 0.0f;
    for (size_t i = buffer.size() - 480; i < buffer.size(); ++i)
        peak = std::max(peak, std::abs(buffer[i]));
    // With 48 samples a period the largest sample can fall short of the true crest by up to 1 -
    // cos(pi/48), about 0.2 percent, which is the size of the relative tolerance.
    EXPECT_NEAR(peak, gain, 2e-3 * gain + 1e-5);
}

TEST(StateSpaceFilter, OneStateLowPassHasTheClosedFormMatricesAndSettlesAtOne)
{
    const double omega = 2.0 * std::numbers::pi * 1000.0;
    const double kw = omega / (2.0 * fs);
    TK::StateSpaceFilter1d f;
    f.allocate();
    // D is not written here, and the closed form checked for it below holds because allocate
    // leaves it at zero.
    f.a(0, 0) = -omega;
    f.b(0) = omega;
    f.c(0) = 1.0;
    ASSERT_TRUE(f.discretize(fs));
    // Here kw is about 0.06545, giving a = 0.8771, b = 0.1229, c = 0.9386 and d = 0.0614. The DC
    // gain c b / (1 - a) + d is then 0.9386 + 0.0614 = 1, the value the step settles at.
    EXPECT_DOUBLE_EQ(f.a(0, 0), (1.0 - kw) / (1.0 + kw));
    EXPECT_DOUBLE_EQ(f.b(0), 2.0 * kw / (1.0 + kw));
    EXPECT_DOUBLE_EQ(f.c(0), 1.0 / (1.0 + kw));
    EXPECT_DOUBLE_EQ(f.d(), kw / (1.0 + kw));

    std::vector<float> step(20000, 1.0f);
    f.process(step.data(), step.data(), static_cast<int>(step.size()));
    EXPECT_FLOAT_EQ(step.back(), 1.0f);
}

TEST(StateSpaceFilter, EmptyBlockKeepsStateAndInPlaceMatchesSeparateBuffers)
{
    const System analog = randomStableSystem(4, 3u);
    TK::StateSpaceFilter4d a;
    TK::StateSpaceFilter4d b;
    for (auto* f : {&a, &b})
    {
        f->allocate();
        load(*f, analog);
        f->discretize(fs);
    }
    std::vector<float> in(256);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) + (i == 3 ? 1.0 : 0.0));
    std::vector<float> out(in.size());
    std::vector<float> inPlace = in;
    // Both filters take the signal in the same two pieces, 100 and 156 samples, but only the first
    // is also given an empty block in between. Exact equality at the end therefore covers the
    // empty call as well as the in-place run.
    a.process(in.data(), out.data(), 100);
    b.process(inPlace.data(), inPlace.data(), 100);
    const std::array<double, 4> before{a.state(0), a.state(1), a.state(2), a.state(3)};
    a.process(in.data() + 100, out.data() + 100, 0);
    EXPECT_EQ(before, (std::array<double, 4>{a.state(0), a.state(1), a.state(2), a.state(3)}));
    a.process(in.data() + 100, out.data() + 100, 156);
    b.process(inPlace.data() + 100, inPlace.data() + 100, 156);
    EXPECT_EQ(out, inPlace);
}

TEST(StateSpaceFilter, DiscretisingTwiceWithoutRewritingChangesTheMatrices)
{
    TK::StateSpaceFilter3d f;
    f.allocate();
    load(f, randomStableSystem(3, 5u));
    // discretize overwrites A with its discrete form, and a second call takes that for an analog
    // matrix. The one-state value 0.8771 above would become about 1.00002, a pole just outside the
    // unit circle, so the analog matrices must be written again before each call.
    f.discretize(fs);
    const double once = f.a(0, 0);
    f.discretize(fs);
    EXPECT_NE(f.a(0, 0), once);
}

TEST(StateSpaceFilter, SingularSystemBecomesAPassThroughWithoutNaN)
{
    TK::StateSpaceFilter3d f;
    f.allocate();
    for (int i = 0; i < 3; ++i)
    {
        f.a(i, i) = 2.0 * fs; // I - kA is then zero
        f.b(i) = 1.0;
        f.c(i) = 1.0;
    }
    // A nonzero state would leak into the output through C if the fallback kept both, so the exact
    // comparison below also covers that.
    f.state(0) = 0.5;
    // The false result reports the failure, yet the filter can still be run: it hands its input
    // through unchanged.
    EXPECT_FALSE(f.discretize(fs));
    std::vector<float> buffer{1.0f, -2.0f, 0.25f, 3.0f};
    const std::vector<float> input = buffer;
    f.process(buffer.data(), buffer.data(), 4);
    EXPECT_EQ(buffer, input);
}

TEST(StateSpaceFilter, ReleaseNullsEveryBlockAndMayBeRepeated)
{
    TK::StateSpaceFilter6d f;
    f.allocate();
    EXPECT_TRUE(f.isReady());
    f.release();
    // The second call finds null pointers and must not free the blocks again.
    f.release();
    EXPECT_FALSE(f.isReady());
    for (const double* block : {f.A, f.B, f.C, f.D, f.x})
        EXPECT_EQ(block, nullptr);
    TK::StateSpaceFilter5d neverAllocated; // its destructor frees nothing
    EXPECT_FALSE(neverAllocated.isReady());
}

TEST(StateSpaceFilter, TwoInputFilterIsTheSumOfItsSingleInputParts)
{
    // Both parts share A and C and differ in B and D. The states of a linear system add, so one
    // filter with two B columns must give the sum of two filters with one column each.
    const System first = randomStableSystem(5, 11u);
    System second = first;
    std::mt19937 rng(12u);
    std::uniform_real_distribution<double> dist(-3000.0, 3000.0);
    for (double& v : second.b)
        v = dist(rng);
    second.d = -0.1;

    TK::StateSpaceFilter5dTwoInput both;
    TK::StateSpaceFilter5d one;
    TK::StateSpaceFilter5d two;
    both.allocate();
    one.allocate();
    two.allocate();
    load(one, first);
    load(two, second);
    for (int r = 0; r < 5; ++r)
    {
        for (int k = 0; k < 5; ++k)
            both.a(r, k) = first.a[r][k];
        both.b(r, 0) = first.b[r];
        both.b(r, 1) = second.b[r];
        both.c(r) = first.c[r];
    }
    both.d(0) = first.d;
    both.d(1) = second.d;
    for (auto* f : {&one, &two})
        ASSERT_TRUE(f->discretize(fs));
    ASSERT_TRUE(both.discretize(fs));

    std::vector<float> u1(300), u2(300);
    for (size_t i = 0; i < u1.size(); ++i)
    {
        u1[i] = static_cast<float>(std::sin(0.03 * static_cast<double>(i)));
        u2[i] = static_cast<float>(std::cos(0.11 * static_cast<double>(i)));
    }
    std::vector<float> y(300), y1(300), y2(300);
    // The inputs are given as one pointer per column of b, in column order.
    both.process({u1.data(), u2.data()}, y.data(), 300);
    one.process(u1.data(), y1.data(), 300);
    two.process(u2.data(), y2.data(), 300);
    // A tolerance is needed because the three outputs are rounded to float separately.
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(y[i], y1[i] + y2[i], 1e-5f) << i;
}

TEST(StateSpaceFilter, SinglePrecisionRecordRunsTheSameNetwork)
{
    const System analog = randomStableSystem(5, 31u);
    TK::StateSpaceFilter5d reference;
    TK::StateSpaceFilter5fLinear single;
    reference.allocate();
    single.allocate();
    load(reference, analog);
    ASSERT_TRUE(reference.discretize(fs));
    // The matrices are discretised in double and then narrowed, so this test compares the running
    // of the two records and leaves discretisation in float out of it.
    for (int r = 0; r < 5; ++r)
    {
        for (int k = 0; k < 5; ++k)
            single.a(r, k) = static_cast<float>(reference.a(r, k));
        single.b(r) = static_cast<float>(reference.b(r));
        single.c(r) = static_cast<float>(reference.c(r));
    }
    single.d() = static_cast<float>(reference.d());
    // Rows of five floats are padded to eight, so code that indexes the raw block must step by the
    // stride and not by the order.
    EXPECT_EQ(TK::StateSpaceFilter5fLinear::rowStride, 8);

    std::vector<float> in(1000), a(1000), b(1000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<float>(std::sin(0.07 * static_cast<double>(i)));
    reference.process(in.data(), a.data(), 1000);
    single.process(in.data(), b.data(), 1000);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-4f) << i;
}

TEST(StateSpaceFilter, CompactDiscretisationHasTheSameTransferFunction)
{
    const System analog = randomStableSystem(6, 41u);
    TK::StateSpaceFilter6d standard;
    TK::StateSpaceFilter6d compact;
    for (auto* f : {&standard, &compact})
    {
        f->allocate();
        load(*f, analog);
    }
    ASSERT_TRUE(standard.discretize(fs));
    ASSERT_TRUE(compact.discretizeCompact(fs));
    // The compact form scales its matrices differently, so entries cannot be compared one by one;
    // the transfer function is what both forms share.
    for (double hz : {0.0, 500.0, 9000.0})
    {
        const Complex z = std::polar(1.0, 2.0 * std::numbers::pi * hz / fs);
        const Complex expected = discreteResponse(standard, z);
        EXPECT_NEAR(std::abs(discreteResponse(compact, z) - expected), 0.0,
                    1e-9 * (1.0 + std::abs(expected)));
    }

    // One state: A = (K - a)/(K + a), B = b/(K + a), C = 2Kc/(K + a), D = cb/(K + a).
    TK::StateSpaceFilter4fLinear one;
    one.allocate();
    one.a(0, 0) = -3000.0f;
    one.b(0) = 2000.0f;
    one.c(0) = 0.5f;
    ASSERT_TRUE(one.discretizeCompact(44100.0));
    // K is 2 x 44100 = 88200 and a is 3000, so A = 85200/91200 = 0.9342, B = 0.02193, C = 0.9671
    // and D = 0.01096. The DC gain C B / (1 - A) + D is 1/3, the same as cb/a = 1000/3000.
    const float k = 88200.0f;
    EXPECT_FLOAT_EQ(one.a(0, 0), (k - 3000.0f) / (k + 3000.0f));
    EXPECT_FLOAT_EQ(one.b(0), 2000.0f / (k + 3000.0f));
    EXPECT_FLOAT_EQ(one.c(0), 2.0f * k * 0.5f / (k + 3000.0f));
    EXPECT_FLOAT_EQ(one.d(), 0.5f * 2000.0f / (k + 3000.0f));
}

TEST(StateSpaceMatrix, InversionOfPermutationsZeroRowsAndPivotingCases)
{
    // A cyclic permutation inverts to its transpose.
    std::array<double, 4 * 4> p{};
    // target[r] is the column of the one in row r. Rows of three doubles have a stride of four, so
    // row 0 puts its one at index 2, and the inverse must have it at row 2, column 0, index 8.
    const std::array<int, 3> target{2, 0, 1};
    for (int r = 0; r < 3; ++r)
        p[static_cast<size_t>(r * 4 + target[r])] = 1.0;
    // invertMatrix works in place, so the original is kept for the comparison.
    std::array<double, 4 * 4> inverse = p;
    ASSERT_TRUE(TK::StateSpaceFilter3d::invertMatrix(inverse.data()));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(inverse[static_cast<size_t>(r * 4 + k)], p[static_cast<size_t>(k * 4 + r)]);

    std::array<double, 5 * 6> zeroRow{};
    // A zero row leaves the matrix without full rank, so elimination runs out of nonzero pivots
    // and the inversion must report failure. Rows of five doubles have a stride of six.
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 5; ++k)
            zeroRow[static_cast<size_t>(r * 6 + k)] = r == 2 ? 0.0 : 1.0 + r * 5 + k * k;
    EXPECT_FALSE(TK::StateSpaceFilter5d::invertMatrix(zeroRow.data()));

    // Zeros on the diagonal force row exchanges; the product with the original must be I.
    const std::array<std::array<double, 5>, 5> m{
        {{0, 2, 1, 0, 3}, {4, 0, 0, 1, 1}, {1, 1, 0, 5, 0}, {0, 3, 2, 0, 1}, {2, 0, 1, 1, 0}}};
    std::array<double, 5 * 6> work{};
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 5; ++k)
            work[static_cast<size_t>(r * 6 + k)] = m[r][k];
    ASSERT_TRUE(TK::StateSpaceFilter5d::invertMatrix(work.data()));
    for (int r = 0; r < 5; ++r)
    {
        for (int k = 0; k < 5; ++k)
        {
            double sum = 0.0;
            for (int j = 0; j < 5; ++j)
                sum += m[r][j] * work[static_cast<size_t>(j * 6 + k)];
            EXPECT_NEAR(sum, r == k ? 1.0 : 0.0, 1e-12);
        }
        EXPECT_EQ(work[static_cast<size_t>(r * 6 + 5)], 0.0); // padding untouched
    }
}

TEST(CircuitStateSpaceFilter, OneStatePortSystemAndRepeatedDiscretisation)
{
    TK::StateSpaceFilter1f f;
    f.allocate();
    const float rate = 44100.0f;
    f.A[0] = -5000.0f;
    f.B[0] = 5000.0f;
    for (int j = 0; j < 4; ++j)
    {
        f.P[j] = 100.0f * static_cast<float>(j + 1);
        f.C[j] = 0.5f * static_cast<float>(j + 1);
        f.D[j] = 0.1f * static_cast<float>(j);
    }
    // This record writes Ad, Bd, Pd and Dd and leaves A, B, P, C and D as they were. That is why
    // the checks below can still read f.P and f.C, and why it can be discretised again without
    // reloading.
    ASSERT_TRUE(f.discretizeMultiInput(rate));
    // The one-state inverse 1/(2 rate - A) is 1/93200, giving Ad = 83200/93200 = 0.8927 and Bd =
    // 5000/93200 = 0.05365. For j = 1, Dd = 0.1 + 1.0 x 0.05365 = 0.15365.
    const float m = 1.0f / (2.0f * rate + 5000.0f);
    EXPECT_FLOAT_EQ(f.Ad[0], m * (2.0f * rate - 5000.0f));
    EXPECT_FLOAT_EQ(f.Bd[0], m * 5000.0f);
    EXPECT_FLOAT_EQ(f.BdCopy[0], f.Bd[0]);
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_FLOAT_EQ(f.Pd[j], m * f.P[j]);
        EXPECT_FLOAT_EQ(f.Dd[j], f.D[j] + f.C[j] * f.Bd[0]);
    }
    const std::vector<float> first(f.Pd, f.Pd + 4);
    // The general call must give the same port matrix, to the bit, as the multi-input call before
    // it.
    ASSERT_TRUE(f.discretize(rate));
    EXPECT_EQ(first, std::vector<float>(f.Pd, f.Pd + 4));
}

TEST(CircuitStateSpaceFilter, DiscreteMatricesAgreeWithTheLinearRecord)
{
    const System analog = randomStableSystem(3, 21u);
    TK::StateSpaceFilter3f port;
    TK::StateSpaceFilter3d linear;
    port.allocate();
    linear.allocate();
    load(linear, analog);
    for (int r = 0; r < 3; ++r)
    {
        for (int k = 0; k < 3; ++k)
            port.a(r, k) = static_cast<float>(analog.a[r][k]);
        port.B[r] = static_cast<float>(analog.b[r]);
        port.C[r] = static_cast<float>(analog.c[r]);
        // Column 0 of P equals B, which is what lets column 0 of Pd be checked against Bd below.
        for (int j = 0; j < 4; ++j)
            port.P[r * 4 + j] = static_cast<float>(analog.b[(r + j) % 3]);
    }
    ASSERT_TRUE(port.discretize(static_cast<float>(fs)));
    const std::vector<float> ad(port.Ad, port.Ad + 12);
    ASSERT_TRUE(port.discretize(static_cast<float>(fs)));
    EXPECT_EQ(ad, std::vector<float>(port.Ad, port.Ad + 12));
    ASSERT_TRUE(linear.discretize(fs));

    for (int r = 0; r < 3; ++r)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(port.Ad[r * 4 + k], linear.a(r, k), 1e-5);
        // (2 fs I - A)^-1 B is half of the linear record's T·(I - kA)^-1 B.
        EXPECT_NEAR(2.0 * port.Bd[r], linear.b(r), 1e-6 * (1.0 + std::abs(linear.b(r))));
        // Port column j of P is input column (r + j) mod 3, so Pd column 1 is Bd shifted.
        EXPECT_NEAR(port.Pd[r * 4 + 0], port.Bd[r], 1e-6f * (1.0f + std::abs(port.Bd[r])));
    }
    // D was never written, so it is zero after allocate and Dd[0] is C·Bd alone.
    float cBd = 0.0f;
    for (int j = 0; j < 3; ++j)
        cBd += port.C[j] * port.Bd[j];
    EXPECT_NEAR(port.Dd[0], cBd, 1e-6f);
}

TEST(CircuitStateSpaceFilter, SingularSystemKeepsThePreviousDiscreteMatrices)
{
    TK::StateSpaceFilter2f f;
    f.allocateSingleInput();
    f.a(0, 0) = -1000.0f;
    f.a(1, 1) = -2000.0f;
    f.B[0] = 1.0f;
    f.P[1] = 1.0f;
    ASSERT_TRUE(f.discretizeSingleInput(48000.0f));
    // Two rows with a stride of four floats make eight entries, padding included.
    const std::vector<float> ad(f.Ad, f.Ad + 8);
    const std::vector<float> pd(f.Pd, f.Pd + 4);
    f.a(0, 0) = 96000.0f; // 2 fs - A is singular
    // Unlike the linear records, which turn into a pass-through, this one keeps its last good
    // discrete matrices when the new system cannot be inverted.
    EXPECT_FALSE(f.discretizeSingleInput(48000.0f));
    EXPECT_EQ(ad, std::vector<float>(f.Ad, f.Ad + 8));
    EXPECT_EQ(pd, std::vector<float>(f.Pd, f.Pd + 4));
    f.release();
    f.release();
    EXPECT_EQ(f.A, nullptr);
    EXPECT_EQ(f.work[3], nullptr);
}

TEST(SinglePortStateSpaceFilter, UnwrittenSystemHoldsItsState)
{
    TK::StateSpaceFilter7f f;
    f.allocate();
    ASSERT_TRUE(f.discretize(48000.0f));
    // With A at zero the discrete A is the identity. The column index runs to 7, one past the last
    // state, so the zero padding of each row is checked too.
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(f.Ad[r * 8 + k], r == k ? 1.0f : 0.0f);
    for (int k = 0; k < 7; ++k)
        f.x[k] = static_cast<float>(k);
    // The input is 1 but its coupling is zero and the element returns no current, so nothing may
    // move the state.
    f.step(1.0f, [](float) { return 0.0f; });
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(f.x[k], static_cast<float>(k));
}

TEST(SinglePortStateSpaceFilter, ResistiveElementMatchesTheEquivalentLinearCircuit)
{
    // RC low-pass (corner w) whose capacitor voltage drives a resistor to ground: p = g·v. Folded into
    // the state equation the circuit is dx/dt = -(w + k g) x + w s, with DC gain w / (w + k g).
    const float w = 6000.0f;
    // With these values k g = 5000, so the state should settle at 6000/11000 = 0.5455 and the port
    // value at a quarter of that, 0.1364.
    const float k = 2.0e4f;
    const float g = 0.25f;
    TK::StateSpaceFilter1fSinglePort f;
    f.allocate();
    f.A[0] = -w;
    f.Bu[0] = w;
    f.Bi[0] = -k;
    f.Cp[0] = 1.0f;
    ASSERT_TRUE(f.discretize(48000.0f));
    const std::vector<float> bid(f.Bid, f.Bid + 4);
    ASSERT_TRUE(f.discretize(48000.0f));
    EXPECT_EQ(bid, std::vector<float>(f.Bid, f.Bid + 4));
    EXPECT_EQ(f.BidCopy[0], f.Bid[0]);
    // The port value solves p = g·(J + R p): the sheared curve p = g J / (1 - g R).
    const float r = f.R[0];
    // step passes the callable J, the port voltage without the port's own share, and takes back p
    // already solved. 20000 samples are about 0.42 s, far beyond the circuit's time constant of
    // 1/11000 s.
    for (int i = 0; i < 20000; ++i)
        f.step(1.0f, [g, r](float open) { return g * open / (1.0f - g * r); });
    EXPECT_NEAR(f.x[0], w / (w + k * g), 1e-4f);
    EXPECT_NEAR(f.p[0], g * f.x[0], 1e-4f);
    EXPECT_NEAR(f.v[0], f.x[0], 1e-4f);
}

} // namespace

// Stepping sample by sample gives exactly what a block run gives, and leaves the same state.
TEST(StateSpaceFilter, StepMatchesTheBlockRun)
{
    TK::StateSpaceFilter3dThreeInput stepped, blocked;
    for (auto* f : {&stepped, &blocked})
    {
        f->allocate();
        // The signal passes from state 0 to 1 to 2, the bias enters at state 1 and the supply at
        // state 2, so the output at state 2 depends on the three inputs and the whole chain.
        f->a(0, 0) = -2000.0;
        f->a(1, 0) = 500.0;
        f->a(1, 1) = -800.0;
        f->a(2, 1) = 300.0;
        f->a(2, 2) = -40.0;
        f->b(0, 0) = 2000.0;
        f->b(1, 1) = 100.0;
        f->b(2, 2) = -50.0;
        f->c(2) = 1.0;
        f->d(0) = 0.25;
        ASSERT_TRUE(f->discretize(48000.0));
    }
    std::vector<float> signal(64), bias(64, 4.5f), supply(64, 9.0f), out(64);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = std::sin(0.1f * float(i));
    blocked.process({signal.data(), bias.data(), supply.data()}, out.data(), 64);
    auto stepper = stepped.stepper();
    // The stepper returns double and the block run writes float, so the result is narrowed before
    // the exact comparison.
    for (size_t i = 0; i < signal.size(); ++i)
        EXPECT_EQ(float(stepper.step({double(signal[i]), 4.5, 9.0})), out[i]) << i;
    // The stepper's state is handed back to the filter here; the states compared next rely on it.
    stepped.keep(stepper);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(stepped.state(j), blocked.state(j));
    EXPECT_TRUE(stepped.stateIsFinite());
}

// Each output of the two-port record runs as the two-input record with that output's row.
TEST(TwoPortStateSpaceFilter, EachOutputIsTheTwoInputFilterOfItsRow)
{
    const System first = randomStableSystem(5, 21u), second = randomStableSystem(5, 22u);
    TK::TwoPortStateSpaceFilter<5> ports;
    TK::StateSpaceFilter5dTwoInput rows[2];
    for (int o = 0; o < 2; ++o)
    {
        // Both reference filters share A and the two B columns; only the C row and the D pair come
        // from the chosen system. The shared matrices of ports are therefore written twice with
        // the same values.
        const System& row = o == 0 ? first : second;
        rows[o].allocate();
        for (int r = 0; r < 5; ++r)
        {
            for (int k = 0; k < 5; ++k)
                rows[o].a(r, k) = ports.A[r][k] = first.a[r][k];
            rows[o].b(r, 0) = ports.B[r][0] = first.b[r];
            rows[o].b(r, 1) = ports.B[r][1] = second.b[r];
            rows[o].c(r) = ports.C[o][r] = row.c[r];
        }
        rows[o].d(0) = ports.D[o][0] = row.d;
        // A different feedthrough for the second input would expose a mix-up of the two inputs.
        rows[o].d(1) = ports.D[o][1] = -0.5 * row.d;
        ASSERT_TRUE(rows[o].discretize(fs));
    }
    ASSERT_TRUE(ports.discretize(fs));
    std::vector<float> u0(300), u1(300), y0(300), y1(300);
    for (size_t i = 0; i < u0.size(); ++i)
    {
        u0[i] = static_cast<float>(std::sin(0.03 * static_cast<double>(i)));
        u1[i] = static_cast<float>(std::cos(0.11 * static_cast<double>(i)));
    }
    rows[0].process({u0.data(), u1.data()}, y0.data(), 300);
    rows[1].process({u0.data(), u1.data()}, y1.data(), 300);
    for (size_t i = 0; i < u0.size(); ++i)
    {
        const auto y = ports.step(u0[i], u1[i]);
        ASSERT_NEAR(y[0], y0[i], 1e-5) << i;
        ASSERT_NEAR(y[1], y1[i], 1e-5) << i;
    }

    TK::TwoPortStateSpaceFilter<2> singular; // A = 2 fs I makes I - A/(2 fs) singular
    singular.A = {{{2.0 * fs, 0.0}, {0.0, 2.0 * fs}}};
    EXPECT_FALSE(singular.discretize(fs));
    // After the refusal, output 0 repeats input 0 and output 1 is silent, whatever input 1 holds.
    const auto y = singular.step(0.75, 3.0);
    EXPECT_EQ(y[0], 0.75);
    EXPECT_EQ(y[1], 0.0);
}

// A five-state circuit whose port reads state 0, a low-pass of the input: stepped ahead of the other
// states when state 0 is left alone, sample by sample when a state feeds it; either way the outputs and
// the states are those of step, to the bit, over blocks of odd sizes.
TEST(SinglePortStateSpaceFilter, PortRunningAheadGivesTheNumbersOfTheStep)
{
    struct Case
    {
        float cp, du;       // the port voltage: cp x0 + du s
        float feedback;     // how state 2 feeds state 0
        bool runsAhead;
    };
    // In the first two cases the port voltage, x0 or s - x0, depends on the input alone. In the
    // third the port drives state 2, which feeds state 0, so each port voltage needs the element's
    // earlier results and cannot be computed ahead.
    const Case cases[] = {{1.0f, 0.0f, 0.0f, true}, {-1.0f, 1.0f, 0.0f, true}, {1.0f, 0.0f, 300.0f, false}};
    // A saturating curve with limits at plus and minus 40: v = 3 gives 120/4 = 30.
    const auto curve = [](float v) { return 40.0f * v / (1.0f + std::abs(v)); };
    // The weight of state 0 is zero, which matches the reference sum below starting at state 1.
    const std::array<float, 5> weights{0.0f, 0.3f, -0.2f, 0.05f, 0.7f};
    constexpr float portWeight = 0.01f;
    for (const Case& c : cases)
    {
        TK::StateSpaceFilter5f ahead, stepped;
        for (TK::StateSpaceFilter5f* f : {&ahead, &stepped})
        {
            f->allocate();
            const float rows[5][5] = {{-700000.0f, 0.0f, c.feedback, 0.0f, 0.0f},
                                      {0.0f, -900.0f, 200.0f, 0.0f, -50.0f},
                                      {0.0f, 100.0f, -3000.0f, 400.0f, 0.0f},
                                      {0.0f, 0.0f, -600.0f, -20000.0f, 900.0f},
                                      {0.0f, 30.0f, 0.0f, -700.0f, -5000.0f}};
            for (int r = 0; r < 5; ++r)
                for (int k = 0; k < 5; ++k)
                    f->a(r, k) = rows[r][k];
            const float input[5] = {700000.0f, 0.0f, 0.0f, -0.6f, 0.0f}, port[5] = {0.0f, 800.0f, 30.0f, 2.0f, 90.0f};
            for (int r = 0; r < 5; ++r)
            {
                f->Bu[r] = input[r];
                f->Bi[r] = port[r];
                f->Cp[r] = r == 0 ? c.cp : 0.0f;
            }
            f->Du[0] = c.du;
            ASSERT_TRUE(f->discretize(192000.0f));
        }
        EXPECT_EQ(ahead.portRunsAhead(), c.runsAhead) << "feedback " << c.feedback;

        std::vector<float> x(2000);
        // The decaying sine covers the bend of the curve, and the spikes of 8 at samples 7, 507,
        // 1007 and 1507 push it towards saturation.
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = float(3.0 * std::sin(0.01 * double(t)) * std::exp(-0.001 * double(t)) + (t % 500 == 7 ? 8.0 : 0.0));
        std::vector<float> expected(x.size());
        for (size_t t = 0; t < x.size(); ++t)
        {
            // The states are read after the step, so the output is built from the port value and
            // the states of the same, already advanced sample.
            float y = portWeight * stepped.step(x[t], curve);
            for (int k = 1; k < 5; ++k)
                y += weights[size_t(k)] * stepped.x[k];
            expected[t] = y;
        }
        // out starts as a copy of the input because the run is in place; ports is scratch space,
        // reused from its start by each block and long enough for the largest.
        std::vector<float> out = x, ports(x.size());
        size_t at = 0;
        // The sizes add up to 2000, the length of x. The odd ones make block borders fall at
        // uneven places, where the carried values must join up.
        for (const int block : {1, 17, 333, 1000, 649})
        {
            ahead.processToOutput(out.data() + at, out.data() + at, block, ports.data(), curve, portWeight, weights);
            at += size_t(block);
        }
        ASSERT_EQ(at, x.size());
        for (size_t t = 0; t < x.size(); ++t)
            ASSERT_EQ(out[t], expected[t]) << "sample " << t << " feedback " << c.feedback;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(ahead.x[k], stepped.x[k]) << "state " << k;
        // The values kept at the port and from the last input must match as well as the states, so
        // that a later run would go on from the same point.
        EXPECT_EQ(ahead.p[0], stepped.p[0]);
        EXPECT_EQ(ahead.v[0], stepped.v[0]);
        EXPECT_EQ(ahead.uPrev[0], stepped.uPrev[0]);
    }
}
