// The clip-and-tone drive: high-pass, drive, hard clip, tone low-pass, level.
#include "dsp/effects/drive/DistortionKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

DistortionKernel makeKernel(DistortionKernel::Numbers numbers = {})
{
    DistortionKernel kernel(numbers);
    kernel.prepare();
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.setLevel(1.0f);
    kernel.setTone(1.0f);
    kernel.setCharacter(0.0f);
    kernel.setGain(0.0f);
    return kernel;
}
} // namespace

TEST(DistortionKernel, GainAtZeroIsUnityAndLevelIsItsSquareLaw)
{
    // A 1 kHz tone well above the high-pass and below the tone corner passes at the level alone.
    for (const float levelKnob : {1.0f, 0.5f, 0.0f})
    {
        auto kernel = makeKernel();
        kernel.setLevel(levelKnob);
        const auto y = run(kernel, sine(1000.0f, 0.5f, 9600, fs));
        EXPECT_NEAR(amplitudeAt(y, 1000.0f, fs, 4800), 0.5 * 0.473 * levelKnob * levelKnob, 0.01)
            << levelKnob;
        EXPECT_LT(harmonicRatio(y, 1000.0f, fs, 4800), 1e-3) << levelKnob;
    }
}

TEST(DistortionKernel, ConstantInputIsRemovedByTheHighpass)
{
    auto kernel = makeKernel();
    const auto y = run(kernel, std::vector<float>(48000, 0.5f));
    EXPECT_LT(std::fabs(y.back()), 1e-5f);
}

TEST(DistortionKernel, FullClippingGivesASquareOfTheLevel)
{
    auto kernel = makeKernel({.lowpassHz = 20000.0f, .lowpassSpanHz = 0.0f});
    kernel.setGain(1.0f); // +45 dB
    kernel.setLevel(0.5f);
    const auto y = run(kernel, sine(200.0f, 1.0f, 9600, fs));
    // Away from the zero crossings every sample sits at ±level, smoothed only by the 20 kHz tone corner.
    int flat = 0;
    for (size_t i = 4800; i < y.size(); ++i)
        if (std::fabs(std::fabs(y[i]) - 0.473f * 0.25f) < 2e-3f) ++flat;
    EXPECT_GT(flat, int(0.9 * 4800));
}

TEST(DistortionKernel, HarmonicsGrowWithTheGain)
{
    double previous = -1.0;
    for (const float gainKnob : {0.0f, 0.3f, 0.6f, 1.0f})
    {
        auto kernel = makeKernel();
        kernel.setGain(gainKnob);
        const auto y = run(kernel, sine(440.0f, 0.3f, 9600, fs));
        const double ratio = harmonicRatio(y, 440.0f, fs, 4800);
        EXPECT_GT(ratio, previous) << gainKnob;
        previous = ratio;
    }
}

TEST(DistortionKernel, ToneAndCharacterMoveTheirCorners)
{
    struct Case
    {
        void (DistortionKernel::*set)(float);
        float hz;    // a band the corner moves over
        bool raises; // whether the knob at 1 passes more of it than at 0
    };
    for (const Case c : {Case{&DistortionKernel::setTone, 5000.0f, true},
                         Case{&DistortionKernel::setCharacter, 150.0f, false}})
    {
        double amplitude[2];
        for (const int at : {0, 1})
        {
            auto kernel = makeKernel();
            (kernel.*c.set)(float(at));
            amplitude[at] = amplitudeAt(run(kernel, sine(c.hz, 0.1f, 9600, fs)), c.hz, fs, 4800);
        }
        EXPECT_EQ(amplitude[1] > 2.0 * amplitude[0], c.raises) << c.hz;
        EXPECT_EQ(amplitude[0] > 2.0 * amplitude[1], !c.raises) << c.hz;
    }
}

TEST(DistortionKernel, TheStoredToneKeepsTheFilterStateAndNoBlockIsEmpty)
{
    auto kernel = makeKernel();
    const auto x = sine(300.0f, 0.5f, 512, fs);
    std::vector<float> y(x.size());
    kernel.process(x.data(), y.data(), 256);
    const float state = kernel.lowpass.s[0];
    kernel.setTone(1.0f);
    EXPECT_EQ(kernel.lowpass.s[0], state);
    kernel.process(x.data(), y.data(), 0);
    EXPECT_EQ(kernel.lowpass.s[0], state);

    // In place gives what distinct buffers give.
    auto inPlace = makeKernel();
    auto buffer = x;
    inPlace.process(buffer.data(), buffer.data(), 512);
    auto apart = makeKernel();
    EXPECT_EQ(buffer, run(apart, x, 512));
}
