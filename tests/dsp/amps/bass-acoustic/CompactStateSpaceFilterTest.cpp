#include "dsp/amps/bass-acoustic/CompactStateSpaceFilter.h"

#include "dsp/amps/bass-acoustic/ChunkedCompactFilter.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr std::array<double, 9> referenceHz{30, 60, 120, 250, 500, 1000, 2000, 4000, 8000};

// A continuous network of the tube bass preamps with its magnitude in dB at referenceHz.
template <int N> struct Network
{
    std::string name;
    ContinuousSystem<N> system;
    std::array<double, 9> db;
};

// The first stage's coupling network with its Ultra Lo switch off and on.
const ContinuousSystem<4> ultraLoOff{{{{-62.9807, 0.0710768, 0.00391635, 0.00743542},
                                       {1579.53, -25.4069, -1.39992, -2.65784},
                                       {1851.76, -29.7856, -62.0966, 0.330339},
                                       {35156.7, -565.498, 3.30339, -621.381}}},
                                     {32.3541, -1563.89, -1833.42, -34808.6},
                                     {28.7207, -0.461975, 0.0368821, 0.00512356},
                                     -28.4364};
const ContinuousSystem<4> ultraLoOn{{{{-69.7417, 0.179828, 0.156131, 0.0777177},
                                      {3996.3, -64.2808, -55.81, -27.7807},
                                      {73822.9, -1187.45, -1318.55, -441.722},
                                      {367470, -5910.79, -4417.22, -7012.82}}},
                                    {39.0482, -3956.74, -73092.1, -363832},
                                    {29.5309, -0.475007, 0.422222, -0.563569},
                                    -29.2386};

// The second stage with the tone stack at Bass and Treble 0.5.
const ContinuousSystem<6> toneStack{{{{-36.7531, 23.6907, -29.8059, -29.4302, -5.73087, -7.32296},
                                      {0.710589, -300.354, 0.576271, 0.569006, 0.110801, 0.141583},
                                      {-298.059, 192.126, -1369.07, -277.744, 339.981, -20.3158},
                                      {-2943.02, 1897.04, -2777.44, -4402.16, -136.591, 280.209},
                                      {-121.933, 78.5972, 723.364, -29.062, -1005.22, -92.8715},
                                      {-1558.08, 1004.32, -432.251, 596.19, -928.714, -2154.27}}},
                                    {-804.733, 209.113, -6526.2, -64439.2, -2669.81, -34115.1},
                                    {-0.0571674, 0.0368496, 0.339143, -0.0136255, 0.353272, -0.043542},
                                    -1.25172};

// A two-channel head's first input network at Volume 0.6, Ultra Hi off, Ultra Lo 1.
const ContinuousSystem<7> inputNetwork{
    {{{-6021.51, -3010.76, -2967.7, 3.22507, 0.293188, 0.0022008, -5959.04},
      {-3010.76, -3020.98, -2999.46, 1.61253, 0.146594, 0.0011004, -2979.52},
      {-2967.7, -2999.46, -9605.19, 5.16437, 0.469489, 0.0035242, -9542.33},
      {3.22507, 1.61253, 5.16437, -500.188, -45.8849, 0.000181566, -491.621},
      {0.293188, 0.146594, 0.469489, -45.8849, -45.9069, 1.6506e-05, -44.6928},
      {0.0103016, 0.00515082, 0.0164962, 0.000849885, 7.72623e-05, -2.12726, -1.57035},
      {-131.099, -65.5494, -209.931, -10.8157, -0.983241, -0.00738066, -340.625}}},
    {5959.04, 2979.52, 9542.33, 491.621, 44.6928, 1.57035, 340.625},
    {0.00160837, 0.000804185, 0.00257552, 0.000132691, 1.20628e-05, -0.000186981, -0.245175},
    0.245175};

// A system with a state that never reaches the output: the five-state record must give the four-state
// network's response.
ContinuousSystem<5> withSilentState(const ContinuousSystem<4>& s)
{
    ContinuousSystem<5> out;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            out.a[r][c] = s.a[r][c];
        out.b[r] = s.b[r];
        out.c[r] = s.c[r];
    }
    out.a[4] = {500.0, -20.0, 3.0, 1.0, -900.0};
    out.b[4] = 7.0;
    out.d = s.d;
    return out;
}

template <int N> void write(CompactStateSpaceFilter<N>& f, const ContinuousSystem<N>& s)
{
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            f.a(r, c) = float(s.a[r][c]);
        f.b(r) = float(s.b[r]);
        f.c(r) = float(s.c[r]);
    }
    f.d() = float(s.d);
}

// The magnitude of the discrete filter at hz, from its impulse response: long enough for the slowest
// pole (about -2 rad/s) to die out below float resolution.
template <int N>
std::vector<double> discreteMagnitudes(CompactStateSpaceFilter<N>& f, double fs,
                                       const std::vector<double>& hz)
{
    const int length = int(12.0 * fs);
    std::vector<float> h(size_t(length), 0.0f);
    h[0] = 1.0f;
    f.process(h.data(), h.data(), length);
    std::vector<double> out;
    for (double frequency : hz)
    {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * frequency / fs);
        std::complex<double> z = 1.0, sum = 0.0;
        for (float v : h)
        {
            sum += double(v) * z;
            z *= step;
        }
        out.push_back(std::abs(sum));
    }
    return out;
}

double db(double gain)
{
    return 20.0 * std::log10(gain);
}

// The bilinear rule without prewarping maps the analog frequency f to fs / pi atan(pi f / fs).
double discreteFrequency(double hz, double fs)
{
    return fs / std::numbers::pi * std::atan(std::numbers::pi * hz / fs);
}

template <int N> void checkNetwork(const Network<N>& network)
{
    for (double fs : {44100.0, 88200.0})
    {
        CompactStateSpaceFilter<N> f;
        f.allocateCompact();
        write(f, network.system);
        f.discretizeCompact(float(fs));
        std::vector<double> hz;
        for (double analog : referenceHz)
            hz.push_back(discreteFrequency(analog, fs));
        const std::vector<double> got = discreteMagnitudes(f, fs, hz);
        for (size_t k = 0; k < hz.size(); ++k)
        {
            const double continuous = magnitude(network.system, referenceHz[k]);
            // Equal to the continuous response, well inside the tables' rounding and far below what is heard.
            EXPECT_NEAR(db(got[k]), db(continuous), 0.001)
                << network.name << " at " << referenceHz[k] << " Hz, " << fs;
            // The tables print two decimals.
            EXPECT_NEAR(db(got[k]), network.db[k], 0.0051)
                << network.name << " at " << referenceHz[k] << " Hz, " << fs;
        }
    }
}
} // namespace

TEST(CompactStateSpaceFilter, EachOrderGivesTheContinuousResponseThroughTheBilinearRule)
{
    checkNetwork<4>(
        {"Ultra Lo off", ultraLoOff, {28.72, 29.01, 29.07, 29.08, 29.08, 29.08, 29.08, 29.08, 29.08}});
    checkNetwork<4>(
        {"Ultra Lo on", ultraLoOn, {30.68, 30.44, 28.86, 24.19, 18.33, 24.05, 27.65, 28.86, 29.2}});
    checkNetwork<5>({"Ultra Lo off with a silent state",
                     withSilentState(ultraLoOff),
                     {28.72, 29.01, 29.07, 29.08, 29.08, 29.08, 29.08, 29.08, 29.08}});
    checkNetwork<6>({"tone stack", toneStack, {3.9, 3.45, 2.75, 2.46, 2.55, 2.37, 2.11, 2, 1.96}});
    checkNetwork<7>({"input network",
                     inputNetwork,
                     {-13.12, -12.82, -12.61, -12.41, -12.31, -12.27, -12.24, -12.22, -12.21}});
}

TEST(CompactStateSpaceFilter, DirectTermAloneScalesTheInputAtAnyRate)
{
    for (float fs : {22050.0f, 48000.0f, 192000.0f})
    {
        Compact::StateSpaceFilter7f f;
        f.allocateCompact();
        f.d() = -0.375f;
        f.discretizeCompact(fs);
        std::vector<float> x{1.0f, -2.0f, 0.5f, 3.0f, 0.0f};
        std::vector<float> y(x.size());
        f.process(x.data(), y.data(), int(x.size()));
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_EQ(y[i], -0.375f * x[i]) << fs;
    }
}

// A redesign (a switch or a knob) keeps the state, so the output goes on from it; reset starts again
// from silence as a new filter does. Releasing twice and destroying a released or never allocated record
// free nothing twice.
TEST(CompactStateSpaceFilter, RedesignKeepsTheStateAndResetStartsFromSilence)
{
    constexpr float fs = 48000.0f;
    std::vector<float> x(500);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(0.05 * double(i)) + 0.3 * std::sin(0.71 * double(i)));

    Compact::StateSpaceFilter4f f;
    f.allocateCompact();
    write(f, ultraLoOff);
    f.discretizeCompact(fs);
    std::vector<float> y(x.size());
    f.process(x.data(), y.data(), int(x.size()));
    const std::array<float, 4> held{f.x[0], f.x[1], f.x[2], f.x[3]};
    ASSERT_NE(held[0], 0.0f);

    write(f, ultraLoOn);
    f.discretizeCompact(fs);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(f.x[k], held[k]);
    float expected = f.D[0] * 0.25f;
    for (int k = 0; k < 4; ++k)
        expected += f.C[k] * held[k];
    float next = 0.25f;
    f.process(&next, &next, 1);
    EXPECT_FLOAT_EQ(next, expected);

    Compact::StateSpaceFilter4f fresh;
    fresh.allocateCompact();
    write(fresh, ultraLoOn);
    fresh.discretizeCompact(fs);
    std::vector<float> a(x.size()), b(x.size());
    f.resetState();
    f.process(x.data(), a.data(), int(x.size()));
    fresh.process(x.data(), b.data(), int(x.size()));
    EXPECT_EQ(a, b);

    f.releaseCompact();
    f.releaseCompact();
    EXPECT_FALSE(f.isReady());
    Compact::StateSpaceFilter6f neverAllocated;
    neverAllocated.releaseCompact();
}

namespace
{
// Far below anything heard (-100 dB of the peak): only the float rounding of two runs may differ.
void expectNearToPeak(const std::vector<float>& got, const std::vector<float>& expected,
                      const std::string& name)
{
    float peak = 0.0f;
    for (float v : expected)
        peak = std::max(peak, std::abs(v));
    ASSERT_GT(peak, 0.1f) << name;
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-5f * peak) << name << " sample " << i;
}

// Runs x through a filter in runs whose lengths cycle through `runs` (a run that would cross the middle
// stops there), its design switched from `before` to `after` (at the same rate) at the middle.
template <int N>
std::vector<float> renderInRuns(const ContinuousSystem<N>& before, const ContinuousSystem<N>& after,
                                const std::vector<float>& x, const std::vector<int>& runs)
{
    constexpr float fs = 48000.0f;
    CompactStateSpaceFilter<N> f;
    f.allocateCompact();
    f.design(before, fs);
    std::vector<float> y(x.size());
    const size_t middle = x.size() / 2;
    size_t at = 0;
    for (size_t next = 0; at < x.size(); ++next)
    {
        if (at == middle) f.design(after, fs);
        const size_t end = at < middle ? middle : x.size();
        const int n = int(std::min(size_t(runs[next % runs.size()]), end - at));
        f.process(x.data() + at, y.data() + at, n);
        at += size_t(n);
    }
    return y;
}

template <int N>
void checkRuns(const std::string& name, const ContinuousSystem<N>& before, const ContinuousSystem<N>& after)
{
    std::vector<float> x(4000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(0.7 * std::sin(0.013 * double(i)) + 0.3 * std::sin(0.41 * double(i)));
    // Runs that end on even and on odd samples, and a redesign that lands inside the loop of pairs.
    const std::vector<float> whole = renderInRuns(before, after, x, {2000});
    const std::vector<float> split = renderInRuns(before, after, x, {1, 17, 2, 333, 64, 3});
    expectNearToPeak(split, whole, name);
}
} // namespace

// Samples run two at a time, an odd last one alone: any split into runs, and a redesign between runs,
// give the output of whole runs.
TEST(CompactStateSpaceFilter, RunsOfAnyLengthGiveTheOutputOfWholeRuns)
{
    checkRuns<4>("Ultra Lo", ultraLoOff, ultraLoOn);
    checkRuns<5>("silent state", withSilentState(ultraLoOff), withSilentState(ultraLoOn));
    checkRuns<6>("tone stack", toneStack, toneStack);
    checkRuns<7>("input network", inputNetwork, inputNetwork);
}

namespace
{
// The chunked run against the recursion, both redesigned at the start of every run as the designs cycle:
// inside a chunk, between chunks and after runs shorter than one.
template <int N> void checkChunked(const std::string& name, const std::vector<ContinuousSystem<N>>& designs)
{
    constexpr float fs = 48000.0f;
    CompactStateSpaceFilter<N> recursion;
    ChunkedCompactFilter<N> chunked;
    recursion.allocateCompact();
    chunked.allocateCompact();
    ASSERT_TRUE(chunked.rests()) << name;
    std::vector<float> x(4000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(0.7 * std::sin(0.013 * double(i)) + 0.3 * std::sin(0.41 * double(i)));
    std::vector<float> expected(x.size()), got(x.size());
    const int runs[] = {64, 37, 5, 16, 1, 300, 3};
    for (size_t at = 0, k = 0; at < x.size(); ++k)
    {
        recursion.design(designs[k % designs.size()], fs);
        chunked.design(designs[k % designs.size()], fs);
        const int n = std::min(runs[k % std::size(runs)], int(x.size() - at));
        recursion.process(x.data() + at, expected.data() + at, n);
        chunked.process(x.data() + at, got.data() + at, n);
        at += size_t(n);
    }
    expectNearToPeak(got, expected, name);
    EXPECT_FALSE(chunked.rests()) << name;
    chunked.resetState();
    EXPECT_TRUE(chunked.rests()) << name;
}
} // namespace

// Run in chunks, a network gives the recursion's output through its redesigns, each taking over from the
// next sample with the state kept.
TEST(ChunkedCompactFilter, RunsAsTheRecursionThroughRedesigns)
{
    checkChunked<4>("Ultra Lo", {ultraLoOff, ultraLoOn});
    checkChunked<5>("silent state", {withSilentState(ultraLoOff), withSilentState(ultraLoOn)});
    checkChunked<6>("tone stack", {toneStack});
    checkChunked<7>("input network", {inputNetwork});
}
