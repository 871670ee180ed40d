// The blending fuzz: a driven asymmetric first stage, a rectifying second path and their crossfade.
#include "dsp/effects/drive/CalderMixtelKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
// About 0.282, the factor on the first stage's output when blend is 0.
const double dryLevel = std::pow(10.0, -11.0 / 20.0);

// Volume and sustain are the same for each test, and the expected levels and the 17.7 dB input
// gain hold at these settings. Reset comes last, so a run starts from clear state with the knobs
// in place.
void setMixtel(CalderMixtelKernel& kernel, float blend, float tone = 0.2f, float boost = 1.0f)
{
    kernel.prepare();
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.setVolume(0.63f);
    kernel.setSustain(0.31f);
    kernel.setBlend(blend);
    kernel.setTone(tone);
    kernel.setToneBoost(boost);
    kernel.reset();
}

// A new kernel for each call lets outputs at different blends be compared sample by sample.
std::vector<float> mixtel(float blend, const std::vector<float>& x)
{
    CalderMixtelKernel kernel;
    setMixtel(kernel, blend);
    return run(kernel, x);
}

// The first stage's printed points at x = -1, -0.8, -0.5, 0, 0.5 and 1 (entries 0, 6, 15, 30, 45, 60).
struct Point
{
    double x, y;
};
// Entry k stands for x = k / 30 - 1. The curve is not odd: -0.5 gives -0.748 but 0.5 gives 0.685,
// and only the negative side reaches full scale.
constexpr Point firstPoints[] = {{-1.0, -1.0}, {-0.8, -1.0},       {-0.5, -0.748327613},
                                 {0.0, 0.0},   {0.5, 0.684726119}, {1.0, 0.971464813}};

// The analog tone network at s = j w, a = tone position.
std::complex<double> toneResponse(bool boost, double a, double w)
{
    const std::complex<double> s(0.0, w);
    const double a2 = a * a;
    const double n0 = boost ? 2.3312883 : 3.642638 * a + 25.921013;
    const double n1 = boost ? 0.00043005275 : -3.0051763e-4 * a2 + 0.0097642 * a + 0.04519732;
    const double n2 =
        boost ? 5.192945e-7 * a + 8.100994e-8 : -8.113976e-7 * a2 + 2.2102472e-6 * a + 4.116447e-6;
    const double d0 = boost ? 5 * a + 8.511289 : 18.330137 * a + 102.82476;
    const double d1 = boost ? -4.125e-4 * a2 + 1.340265e-4 * a + 0.009340381
                            : -0.0015122364 * a2 + 0.049134485 * a + 0.24083403;
    const double d2 = boost ? -1.11375e-6 * a2 + 9.40005e-7 * a + 7.740494e-7
                            : -4.083038e-6 * a2 + 3.4460843e-6 * a + 2.1280317e-5;
    return (n0 + n1 * s + n2 * s * s) / (d0 + d1 * s + d2 * s * s);
}
} // namespace

TEST(CalderMixtelKernel, BlendAtZeroIsTheFirstStageAloneBelowTheDryLevel)
{
    std::vector<float> x;
    for (const Point& p : firstPoints)
        x.push_back(float(p.x / std::pow(10.0, 17.7 / 20.0)));
    x.push_back(-0.1043f); // -0.8 after the input gain and below: exactly -1
    // After the input gain this is about -3.84, far outside the table, where the end value is
    // held.
    x.push_back(-0.5f);
    const auto y = mixtel(0.0f, x);
    for (size_t i = 0; i < std::size(firstPoints); ++i)
        EXPECT_NEAR(y[i], firstPoints[i].y * dryLevel, 2e-6) << "x " << firstPoints[i].x;
    EXPECT_FLOAT_EQ(y[6], float(-dryLevel));
    EXPECT_FLOAT_EQ(y[7], float(-dryLevel));
}

// out = (1 - 0.9 b^2) D - 100 b^2 F with D the dry first stage and F the second path.
TEST(CalderMixtelKernel, BlendCrossfadesTheFirstStageWithTheInvertedSecondPath)
{
    const auto x = sine(110.0f, 0.3f, 4096, fs);
    const auto dry = mixtel(0.0f, x), full = mixtel(1.0f, x), half = mixtel(0.5f, x);
    double fuzzEnergy = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        // At b = 1 the mix is 0.1 D - 100 F, which is solved here for F.
        const double fuzz = (0.1 * dry[i] - full[i]) / 100.0;
        fuzzEnergy += fuzz * fuzz;
        // At b = 0.5, b^2 is 0.25, so the weights are 1 - 0.225 = 0.775 for D and 25 for F.
        ASSERT_NEAR(half[i], 0.775 * dry[i] - 25.0 * fuzz, 1e-5) << "sample " << i;
    }
    // A silent second path would satisfy the identity above as well, so F must be shown to carry
    // signal.
    EXPECT_GT(fuzzEnergy, 1e-3);
}

TEST(CalderMixtelKernel, TheSecondPathDoublesTheFrequency)
{
    CalderMixtelKernel kernel;
    setMixtel(kernel, 1.0f);
    const auto x = sine(110.0f, 0.05f, 19200, fs);
    const auto y = run(kernel, x);
    // An even curve folds both halves of the wave to the same side, so 110 Hz comes out mainly as
    // 220 Hz. The dry stage still adds a tenth of its 110 Hz at full blend.
    EXPECT_GT(amplitudeAt(y, 220.0f, fs, 9600), 2.0 * amplitudeAt(y, 110.0f, fs, 9600));
}

TEST(CalderMixtelKernel, SilenceGivesExactSilenceAndTheSecondCurveIsEven)
{
    // At blend 0.7 both paths are heard, the second with a factor of 100 * 0.49 = 49, so even a
    // tiny offset left in it would show.
    const auto y = mixtel(0.7f, std::vector<float>(512, 0.0f));
    for (float v : y)
        ASSERT_EQ(v, 0.0f);
    CalderMixtelKernel kernel;
    // The curve can be read after prepare alone, with no rate or knob set.
    kernel.prepare();
    for (const float v : {0.01f, 0.1f, 0.33f, 0.5f, 0.9f, 1.5f})
        EXPECT_NEAR(kernel.secondCurve.lookup(v), kernel.secondCurve.lookup(-v), 1e-6f) << v;
}

TEST(CalderMixtelKernel, TheToneNetworkIsItsAnalogResponseAndToneRaisesTheTreble)
{
    struct Case
    {
        bool boost;
        float tone;
    };
    for (const Case c : {Case{false, 0.0f}, Case{false, 1.0f}, Case{true, 0.0f}, Case{true, 0.6f}})
    {
        CalderMixtelKernel kernel;
        setMixtel(kernel, 1.0f, c.tone, c.boost ? 1.0f : 0.0f);
        for (const double hz : {100.0, 1000.0, 6000.0})
        {
            // The bilinear map bends the frequency axis: 6000 Hz at this rate corresponds to about
            // 6329 Hz in the analog network, while 100 Hz hardly moves. Comparing at the mapped
            // frequency allows a tolerance of 0.1 % even in the treble.
            const double w =
                2.0 * fs * std::tan(std::numbers::pi * hz / fs); // the bilinear map's analog frequency
            EXPECT_NEAR(responseAt(kernel.toneFilter, hz, fs), std::abs(toneResponse(c.boost, c.tone, w)),
                        1e-3 * std::abs(toneResponse(c.boost, c.tone, w)))
                << "boost " << c.boost << ", tone " << c.tone << ", " << hz << " Hz";
        }
    }
    CalderMixtelKernel dark, bright;
    setMixtel(dark, 1.0f, 0.0f, 0.0f);
    setMixtel(bright, 1.0f, 1.0f, 0.0f);
    // Taking 6000 Hz relative to 100 Hz cancels any overall gain change that the tone knob brings.
    EXPECT_GT(responseAt(bright.toneFilter, 6000.0, fs) / responseAt(bright.toneFilter, 100.0, fs),
              1.2 * responseAt(dark.toneFilter, 6000.0, fs) / responseAt(dark.toneFilter, 100.0, fs));
}

// The second path's filters fill and drain a wavefront within each block: any split into blocks, those
// shorter than the wavefront's depth included, gives the samples of whole blocks bit for bit.
TEST(CalderMixtelKernel, AnySplitIntoBlocksGivesTheSameSamples)
{
    const std::vector<float> x = guitarNote(196.0f, 0.5f, 1024, fs);
    const auto inBlocks = [&x](int size)
    {
        CalderMixtelKernel kernel;
        setMixtel(kernel, 0.67f);
        return run(kernel, x, size);
    };
    // The reference uses blocks of 256, the maximum that setMixtel declares, so it consists of
    // four blocks.
    const std::vector<float> whole = inBlocks(256);
    // The sizes 3, 5 and 63 do not divide 1024, so those runs end in a shorter block; 63 leaves 16
    // samples.
    for (const int size : {1, 2, 3, 5, 63})
    {
        const std::vector<float> split = inBlocks(size);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(split[i], whole[i]) << "blocks of " << size << ", sample " << i;
    }
}
