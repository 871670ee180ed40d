// The envelope filter's channel layouts: mono, mono to stereo, linked stereo, and nothing for others.
#include "dsp/effects/filter/EnvFilterKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

TEST(EnvFilterKernel, MonoFeedsBothOutputsStereoFiltersEachChannelAndOtherLayoutsWriteNothing)
{
    constexpr float fs = 48000.0f;
    const auto left = EffectTest::sine(220.0f, 0.5f, 1024, fs),
               right = EffectTest::sine(3000.0f, 0.5f, 1024, fs);
    struct Case
    {
        int inputs, outputs;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{2, 2}, Case{2, 1}})
    {
        SCOPED_TRACE(std::to_string(c.inputs) + " in, " + std::to_string(c.outputs) + " out");
        EnvFilterKernel kernel;
        kernel.prepare(c.inputs, c.outputs);
        kernel.setSampleRate(fs);
        kernel.setMaxBlockSize(256);
        kernel.reset();
        kernel.setCutoff(0.1f); // 411 Hz
        kernel.setDepth(0.0f);
        std::vector<float> outLeft(left.size(), 7.0f), outRight(left.size(), 7.0f);
        const float* in[2] = {left.data(), right.data()};
        float* out[2] = {outLeft.data(), outRight.data()};
        kernel.process(in, out, int(left.size()));
        const bool writes = !(c.inputs == 2 && c.outputs == 1);
        EXPECT_EQ(outLeft[100] != 7.0f, writes);
        if (c.outputs == 2 && c.inputs == 1)
        {
            EXPECT_EQ(outRight, outLeft);
        }
        if (c.inputs == 2 && c.outputs == 2)
        {
            // The 3 kHz tone of the right channel lies far above the cutoff; the 220 Hz left one does not.
            EXPECT_GT(EffectTest::rms(outLeft, 512), 4.0 * EffectTest::rms(outRight, 512));
        }
        if (c.outputs == 1)
        {
            EXPECT_EQ(outRight[100], 7.0f);
        }
    }
}
