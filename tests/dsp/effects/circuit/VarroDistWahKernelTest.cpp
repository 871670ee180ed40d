// The distortion wah: the pedal moves the wah's peak, the distortion adds harmonics that grow with
// its gain, auto mode pulls the pedal by the input's envelope, and a glide steps through the table.
#include "dsp/effects/circuit/VarroDistWahKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;

struct DistWah
{
    VarroDistWahKernel kernel;

    explicit DistWah(bool distortion, float pedal = 4.5f, float gain = 0.5f, float volume = 0.6f)
    {
        EffectTest::prepareKernel(kernel, fs);
        kernel.setPedal(pedal);
        kernel.setGain(gain);
        kernel.setVolume(volume);
        kernel.setAutoSwitch(0.0f);
        kernel.setDistortionOn(distortion ? 1.0f : 0.0f);
        kernel.reset();
        kernel.currentPedal = pedal;
    }
};

// The frequency (on a grid of 1/24 octave) where the wah alone passes a sine loudest.
float peakFrequency(float pedal)
{
    float best = 0.0f;
    double loudest = 0.0;
    for (float hz = 200.0f; hz < 4000.0f; hz *= std::pow(2.0f, 1.0f / 24.0f))
    {
        DistWah wah(false, pedal);
        const auto y = EffectTest::run(wah.kernel, EffectTest::sine(hz, 0.01f, 4800, fs));
        const double level = EffectTest::amplitudeAt(y, hz, fs, 2400);
        if (level > loudest)
        {
            loudest = level;
            best = hz;
        }
    }
    return best;
}
} // namespace

TEST(VarroDistWahKernel, ThePedalMovesTheWahPeakUpAlongItsFrequencyCurve)
{
    struct Case
    {
        float pedal;
        float curveHz; // the frequency curve at the loaded table entry
    };
    // Entries 0, 31 and 71 of the table: positions 1, 4.444... and 8.888...
    for (const Case c : {Case{1.0f, 314.0f}, Case{4.5f, 544.2f}, Case{9.0f, 1541.5f}})
    {
        const float peak = peakFrequency(c.pedal);
        EXPECT_NEAR(std::log2(peak / c.curveHz), 0.0, 0.12) << "pedal " << c.pedal << ": peak at " << peak;
    }
    EXPECT_LT(peakFrequency(2.0f), peakFrequency(6.0f));
}

TEST(VarroDistWahKernel, TheDistortionAddsHarmonicsThatGrowWithItsGain)
{
    // At this level the stage starts to clip at a Gain of about 0.2; from about 0.35 on the clipped
    // wave is square and its harmonics settle.
    const auto x = EffectTest::sine(220.0f, 0.1f, 9600, fs);
    DistWah clean(false);
    std::vector<double> ratios = {
        EffectTest::harmonicRatio(EffectTest::run(clean.kernel, x), 220.0f, fs, 4800)};
    for (const float gain : {0.21f, 0.23f, 0.26f, 0.3f})
    {
        DistWah driven(true, 4.5f, gain);
        ratios.push_back(EffectTest::harmonicRatio(EffectTest::run(driven.kernel, x), 220.0f, fs, 4800));
    }
    EXPECT_TRUE(EffectTest::growsBy(ratios, 1.2));
    EXPECT_LT(ratios.front(), 0.01);
    EXPECT_GT(ratios.back(), 0.5);
}

TEST(VarroDistWahKernel, WithTheDistortionOffGainAndVolumeAreNotHeardButTheGainsApply)
{
    const auto x = EffectTest::sine(500.0f, 0.2f, 2400, fs);
    DistWah a(false, 4.5f, 0.1f, 0.1f), b(false, 4.5f, 1.0f, 1.0f);
    const auto ya = EffectTest::run(a.kernel, x), yb = EffectTest::run(b.kernel, x);
    EXPECT_EQ(ya, yb);
    // The wah alone, scaled by the squared output gain (-15 dB).
    VarroDistWahKernel::PeakSet peak =
        a.kernel.peakCoefficients[size_t(VarroDistWahKernel::tableIndex(4.5f))];
    QN::ZRB::TK::BiquadSection section;
    section.setCoefficients(peak.b, peak.a);
    VarroDistWahKernel::LowpassSet low =
        a.kernel.lowpassCoefficients[size_t(VarroDistWahKernel::tableIndex(4.5f))];
    QN::ZRB::TK::FirstOrderSection lowpass;
    lowpass.setCoefficients(low.b, low.a);
    std::vector<float> expected(x.size());
    section.process(x.data(), expected.data(), int(x.size()));
    lowpass.process(expected.data(), expected.data(), int(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(ya[i], expected[i] * 0.17782794f, 1e-6f) << i;
}

TEST(VarroDistWahKernel, TheTableIndexOfAPositionAndAGlideThroughOneBlock)
{
    struct Case
    {
        float position;
        int index;
    };
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, 0}, Case{NAN, 0}, Case{1.140625f, 1}, Case{5.5f, 40},
                         Case{9.99f, 79}, Case{10.0f, 80}, Case{12.0f, 80}})
        EXPECT_EQ(VarroDistWahKernel::tableIndex(c.position), c.index) << c.position;

    // A glide from 1 to 10 over 64 samples loads position 1 + 9k/64 at sample k.
    DistWah glide(false, 1.0f);
    DistWah reference(false, 1.0f);
    glide.kernel.setPedal(10.0f);
    const auto x = EffectTest::sine(700.0f, 0.2f, 64, fs);
    std::vector<float> y(64), expected(64);
    glide.kernel.process(x.data(), y.data(), 64);
    for (int k = 0; k < 64; ++k)
    {
        reference.kernel.loadWahCoefficients(1.0f + 9.0f * float(k) / 64.0f);
        reference.kernel.wahPeak.process(&x[size_t(k)], &expected[size_t(k)], 1);
        reference.kernel.wahLowpass.process(&expected[size_t(k)], &expected[size_t(k)], 1);
        expected[size_t(k)] *= 0.17782794f;
    }
    EXPECT_EQ(glide.kernel.currentPedal, 10.0f);
    for (size_t k = 0; k < 64; ++k)
        ASSERT_NEAR(y[k], expected[k], 1e-6f) << k;
}

TEST(VarroDistWahKernel, AutoModeMovesThePositionFromThePedalTowardsOneAsTheEnvelopeRises)
{
    DistWah wah(false, 7.0f);
    struct Case
    {
        float envelope;
        float position;
    };
    for (const Case c :
         {Case{0.0f, 7.0f}, Case{0.05f, 7.0f}, Case{0.275f, 4.0f}, Case{0.5f, 1.0f}, Case{2.0f, 1.0f}})
        EXPECT_NEAR(wah.kernel.autoPosition(c.envelope), c.position, 1e-5f) << c.envelope;
    DistWah down(false, 1.0f);
    EXPECT_EQ(down.kernel.autoPosition(0.9f), 1.0f);
}

TEST(VarroDistWahKernel, InAutoModeTheBlocksFirstEnvelopeValueSetsItsPosition)
{
    // From rest, a block silent at its first sample and loud after it plays at the pedal's own
    // position; after a loud block the envelope stands high and the next block plays at position 1.
    // In place and out of place agree.
    std::vector<float> quietStart(128, 0.9f), loudStart(128, 0.9f);
    quietStart[0] = 0.0f;
    const auto play = [](std::vector<float> x, bool inPlace)
    {
        DistWah wah(false, 8.0f);
        wah.kernel.setAutoSwitch(1.0f);
        std::vector<float> y(x.size());
        if (x[0] != 0.0f) EffectTest::run(wah.kernel, std::vector<float>(4800, 0.9f));
        wah.kernel.process(x.data(), inPlace ? x.data() : y.data(), int(x.size()));
        return std::pair{inPlace ? x : y, wah.kernel.wahPeak.b[0]};
    };
    DistWah atPedal(false, 8.0f), atOne(false, 1.0f);
    const auto [quiet, quietB0] = play(quietStart, false);
    const auto [loud, loudB0] = play(loudStart, false);
    EXPECT_EQ(quietB0, atPedal.kernel.peakCoefficients[size_t(VarroDistWahKernel::tableIndex(8.0f))].b[0]);
    EXPECT_EQ(loudB0, atOne.kernel.peakCoefficients[0].b[0]);
    EXPECT_EQ(play(loudStart, true).first, loud);
    EXPECT_EQ(play(quietStart, true).first, quiet);
}

TEST(VarroDistWahKernel, TheDistortedPathStaysWithinItsClipAndTurningItOnClearsTheFilters)
{
    DistWah wah(true, 1.0f, 1.0f, 1.0f);
    auto y = EffectTest::run(wah.kernel, EffectTest::sine(110.0f, 1.0f, 9600, fs));
    for (float v : y)
        ASSERT_TRUE(std::isfinite(v));
    EXPECT_GT(EffectTest::rms(y), 0.01);
    wah.kernel.setDistortionOn(1.0f);
    EXPECT_EQ(wah.kernel.wahPeak.s[0], 0.0f);
    EXPECT_EQ(wah.kernel.clipLowpass.s[0], 0.0f);
    std::vector<float> none;
    wah.kernel.process(none.data(), none.data(), 0);
    EXPECT_EQ(wah.kernel.wahPeak.s[0], 0.0f);
}

TEST(VarroDistWahKernel, AResetInAutoModeAlsoClearsTheEnvelope)
{
    DistWah wah(true, 6.0f);
    wah.kernel.setAutoSwitch(1.0f);
    const auto x = EffectTest::sine(300.0f, 0.5f, 4800, fs);
    const auto first = EffectTest::run(wah.kernel, x);
    wah.kernel.reset();
    EXPECT_EQ(EffectTest::run(wah.kernel, x), first);
}

TEST(VarroDistWahKernel, AGlideWithinOneTableEntryPlaysAsTheSteadyPedalWithOrWithoutTheDistortion)
{
    const auto x = EffectTest::sine(700.0f, 0.2f, 512, fs);
    for (const bool distortion : {false, true})
    {
        DistWah steady(distortion, 5.0001f), glide(distortion, 5.0f);
        glide.kernel.setPedal(5.0001f);
        EXPECT_EQ(EffectTest::run(glide.kernel, x), EffectTest::run(steady.kernel, x))
            << "distortion " << distortion;
    }
}
