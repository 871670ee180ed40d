// The big fuzz: its measured odd curve, the sustain high-pass, the tone network.
#include "dsp/effects/drive/BigMuffKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<BigMuffKernel> makeKernel()
{
    auto kernel = std::make_unique<BigMuffKernel>();
    bringUp(*kernel, fs);
    return kernel;
}
} // namespace

TEST(BigMuffKernel, TheCurveHoldsTheMeasuredValuesAndIsOdd)
{
    auto kernel = makeKernel();
    struct Entry
    {
        int index;
        float value;
    };
    for (const Entry e : {Entry{0, 0.0f}, Entry{1, -0.34699291f}, Entry{8, -0.445228189f},
                          Entry{9, -0.450545311f}, Entry{45, -0.520487785f}, Entry{62, -0.53338778f},
                          Entry{81, -0.543670774f}, Entry{90, -0.547575176f}})
        EXPECT_NEAR(kernel->curve.lookup(0.05f * float(e.index)), e.value, 1e-6f) << e.index;
    // Beyond 4.5 the last entry plus the end slope; near 0 the initial slope.
    EXPECT_NEAR(kernel->curve.lookup(5.5f), -0.547575176f - 0.008192031f, 1e-6f);
    EXPECT_NEAR(kernel->curve.lookup(0.01f), -0.34699291f * 0.2f, 1e-6f);

    // The filters being linear, an input and its negation come out negated.
    const auto x = sine(150.0f, 0.3f, 4800, fs);
    std::vector<float> negated(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        negated[i] = -x[i];
    const auto y = run(*kernel, x);
    kernel->reset();
    const auto z = run(*kernel, negated);
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(z[i], -y[i]) << i;
}

TEST(BigMuffKernel, SustainSetsTheHighpassGainAndCorner)
{
    struct Case
    {
        float sustain;
        double hz; // the corner: where the gain is 3 dB below the top
    };
    for (const Case c : {Case{0.5f, 90.0}, Case{0.899f, 90.0}, Case{0.95f, 150.0}, Case{1.0f, 210.0}})
    {
        auto kernel = makeKernel();
        kernel->setSustain(c.sustain);
        const double top = responseAt(kernel->sustainHighpass, 20000.0, fs);
        EXPECT_NEAR(top, std::pow(c.sustain, 3.321928) * std::pow(10.0, 1.0 / 20.0), 0.01 * top) << c.sustain;
        EXPECT_NEAR(responseAt(kernel->sustainHighpass, c.hz, fs) / top, std::sqrt(0.5), 0.01) << c.sustain;
    }
    // Sustain at 0 silences whatever comes in.
    auto kernel = makeKernel();
    kernel->setSustain(0.0f);
    EXPECT_EQ(rms(run(*kernel, sine(300.0f, 1.0f, 4800, fs))), 0.0);
}

TEST(BigMuffKernel, ToneIsTheDesignedNetworkAndMovesTheTop)
{
    // The digital tone filter follows its analog prototype well below Nyquist.
    for (const float tone : {0.0f, 0.5f, 1.0f})
    {
        auto kernel = makeKernel();
        kernel->setTone(tone);
        const double x = 1.0 - tone;
        for (const double hz : {100.0, 1000.0, 3000.0})
        {
            const std::complex<double> s(0.0, 2.0 * std::numbers::pi * hz);
            const std::complex<double> num =
                (-1.287e11 - 5.85e11 * x) * s - 71557200.0 * s * s - 20077.2 * (1.0 - x) * s * s * s;
            const std::complex<double> den = 3.0443328e13 +
                                             (-1.89089e11 * x * x + 2.2123414e11 * x + 2.864494e11) * s +
                                             (-90384544.0 * x * x + 80650240.0 * x + 97606432.0) * s * s +
                                             (-6489.5347 * x * x + 6489.5347 * x + 4632.4795) * s * s * s;
            const double analog = std::abs(num / den);
            EXPECT_NEAR(responseAt(kernel->toneFilter, hz, fs), analog, 0.02 * analog) << tone << " at " << hz;
        }
    }
    // Turning the tone up passes more treble and less bass.
    auto dark = makeKernel(), bright = makeKernel();
    dark->setTone(0.0f);
    bright->setTone(1.0f);
    EXPECT_GT(responseAt(bright->toneFilter, 4000.0, fs), 2.0 * responseAt(dark->toneFilter, 4000.0, fs));
    EXPECT_LT(responseAt(bright->toneFilter, 150.0, fs), 0.5 * responseAt(dark->toneFilter, 150.0, fs));
}

TEST(BigMuffKernel, LifeCycleSilenceAndTheStoredKnobs)
{
    auto kernel = makeKernel();
    for (float v : run(*kernel, std::vector<float>(1024, 0.0f)))
        ASSERT_EQ(v, 0.0f);

    const auto x = sine(200.0f, 0.3f, 1024, fs);
    const auto first = run(*kernel, x);
    // A knob set to its stored value keeps the filter state.
    const float state = kernel->toneFilter.s[0];
    kernel->setTone(kernel->tone);
    kernel->setSustain(kernel->sustain);
    EXPECT_EQ(kernel->toneFilter.s[0], state);

    kernel->release();
    EXPECT_FALSE(kernel->curve.built);
    kernel->prepare();
    kernel->reset();
    auto buffer = x;
    kernel->process(buffer.data(), buffer.data(), 0);
    kernel->process(buffer.data(), buffer.data(), int(buffer.size())); // in place
    EXPECT_EQ(buffer, first);

    kernel->setVolume(0.0f);
    EXPECT_EQ(rms(run(*kernel, x)), 0.0);
}

// The filters run as a pipeline over parts of each block, which a block may end inside: any split gives
// the samples of one long block, bit for bit.
TEST(BigMuffKernel, EveryBlockSizeGivesTheSamplesOfOneBlock)
{
    const auto x = sine(150.0f, 0.3f, 1200, fs);
    auto whole = makeKernel();
    const auto expected = run(*whole, x, 1200);
    for (const int block : {1, 3, 15, 16, 17, 33, 64})
    {
        auto split = makeKernel();
        EXPECT_EQ(run(*split, x, block), expected) << "blocks of " << block;
    }
}
