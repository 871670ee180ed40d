// The equalisers that take channel lists: which outputs each layout writes, and both channels alike.
#include "dsp/effects/eq/ParametricEQKernel.h"
#include "dsp/effects/eq/TobrinSelk30EQKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Plays two channels through each equaliser and judges the layouts by which output buffers change.
// play fills both outputs with a marker value before processing, so a channel the kernel leaves
// alone still holds it afterwards. The parametric kernel learns its layout from prepare, while
// play passes two input and two output pointers whatever that layout is.
constexpr float fs = 48000.0f;
constexpr float untouched = 7.0f;

struct Outputs
{
    std::vector<float> left, right;
};

// Both outputs take their length from left, so right must be at least as long.
template <typename Kernel>
Outputs play(Kernel& kernel, const std::vector<float>& left, const std::vector<float>& right)
{
    Outputs out{std::vector<float>(left.size(), untouched), std::vector<float>(left.size(), untouched)};
    const float* in[2] = {left.data(), right.data()};
    float* o[2] = {out.left.data(), out.right.data()};
    kernel.process(in, o, int(left.size()));
    return out;
}
} // namespace

TEST(StereoEqKernels, TheParametricBandWritesTheOutputsItsLayoutNames)
{
    const auto left = EffectTest::sine(1000.0f, 0.5f, 1024, fs),
               right = EffectTest::sine(300.0f, 0.5f, 1024, fs);
    struct Case
    {
        int inputs, outputs;
        bool writesLeft, writesRight;
    };
    for (const Case c :
         {Case{1, 1, true, false}, Case{1, 2, true, true}, Case{2, 2, true, true}, Case{2, 1, false, false}})
    {
        SCOPED_TRACE(std::to_string(c.inputs) + " in, " + std::to_string(c.outputs) + " out");
        ParametricEQKernel kernel;
        kernel.prepare(c.inputs, c.outputs);
        kernel.setSampleRate(fs);
        kernel.setMaxBlockSize(1024);
        // A 12 dB boost takes the 0.5 sines to about 2 at most, well short of the marker 7, so
        // filtered audio is not mistaken for an unwritten buffer.
        kernel.setGain(12.0f);
        const Outputs out = play(kernel, left, right);
        EXPECT_EQ(out.left[100] != untouched, c.writesLeft);
        EXPECT_EQ(out.right[100] != untouched, c.writesRight);
        if (c.inputs == 1 && c.outputs == 2)
        {
            EXPECT_EQ(out.right, out.left);
        }
        if (c.inputs == 2 && c.outputs == 2)
        {
            // The two inputs differ in frequency, so equal outputs would mean that one channel had
            // been copied to the other.
            EXPECT_NE(out.right, out.left);
        }
    }
}

TEST(StereoEqKernels, TheThirtyBandBanksFilterEachChannelAlike)
{
    TobrinSelk30EQKernel kernel;
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(1024);
    kernel.setBandGain<17>(12.0f); // 1 kHz
    const auto x = EffectTest::sine(1000.0f, 0.1f, 4096, fs);
    const Outputs out = play(kernel, x, x);
    EXPECT_EQ(out.left, out.right);
    // Dividing by the input's amplitude over the same span leaves the band's gain alone; starting
    // at 2048 skips the filters' onset.
    EXPECT_NEAR(EffectTest::decibels(EffectTest::amplitudeAt(out.left, 1000.0f, fs, 2048) /
                                     EffectTest::amplitudeAt(x, 1000.0f, fs, 2048)),
                12.0, 0.5);
}
