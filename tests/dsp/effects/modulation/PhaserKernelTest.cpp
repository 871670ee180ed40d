// The raised-cosine phaser: its table, its rates, tempo sync, its channel forms and its notches.
#include "dsp/effects/modulation/PhaserKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<PhaserKernel> makeKernel(int inputs, int outputs, float speed)
{
    auto kernel = std::make_unique<PhaserKernel>();
    kernel->prepare(inputs, outputs);
    kernel->setSampleRate(fs);
    kernel->setMaxBlockSize(256);
    kernel->reset();
    kernel->setSpeed(speed);
    return kernel;
}

// Runs the kernel over x (every input channel the same) in blocks, returning both outputs.
std::array<std::vector<float>, 2> play(PhaserKernel& kernel, const std::vector<float>& x, int block = 256)
{
    std::array<std::vector<float>, 2> y{std::vector<float>(x.size(), -9.0f),
                                        std::vector<float>(x.size(), -9.0f)};
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        const int n = int(std::min(x.size() - pos, size_t(block)));
        const float* in[2] = {x.data() + pos, x.data() + pos};
        float* out[2] = {y[0].data() + pos, y[1].data() + pos};
        kernel.process(in, out, n);
    }
    return y;
}
} // namespace

TEST(PhaserKernel, TheTableRunsFromItsHighestToItsLowestCorner)
{
    auto kernel = makeKernel(1, 1, 0.0f);
    EXPECT_NEAR(allpassCorner(kernel->coefficientTable.rows[0].b[0], fs), 1477.8, 0.1);
    EXPECT_NEAR(allpassCorner(kernel->coefficientTable.rows[66].b[0], fs), 224.9, 0.1);
}

TEST(PhaserKernel, SpeedAndTheSyncedNoteSetTheLfoRate)
{
    struct Case
    {
        float speed;
        bool sync;
        int division, type;
        float bpm, hz;
    };
    for (const Case c :
         {Case{0.0f, false, 3, 0, 120, 0.1f}, Case{1.0f, false, 3, 0, 120, 7.0f},
          Case{0.5f, false, 3, 0, 120, 1.825f}, Case{1.0f, true, 3, 0, 120, 2.0f}, // a quarter at 120 BPM
          Case{1.0f, true, 2, 2, 90, 4.5f}, // an eighth triplet at 90 BPM
          Case{1.0f, true, 4, 1, 5, 0.1f},  // a dotted half at 5 BPM is 18 s long
          Case{1.0f, true, 3, 0, 0, 7.0f}}) // no tempo yet: the free rate
    {
        auto kernel = makeKernel(1, 1, c.speed);
        kernel->setTempoSync(c.division, c.type, c.bpm);
        kernel->setBpmSync(c.sync ? 1.0f : 0.0f);
        EXPECT_NEAR(kernel->lfoIncrement * fs, c.hz, 1e-3f) << c.speed << " " << c.sync << " " << c.bpm;
    }
    // A note arriving while the sync is off waits for the sync.
    auto kernel = makeKernel(1, 1, 1.0f);
    kernel->setTempoSync(3, 0, 120.0f);
    EXPECT_NEAR(kernel->lfoIncrement * fs, 7.0f, 1e-3f);
}

TEST(PhaserKernel, TheChannelFormsWriteTheOutputsTheyName)
{
    struct Case
    {
        int inputs, outputs;
        bool first, second;
    };
    const auto x = sine(300.0f, 0.5f, 512, fs);
    for (const Case c : {Case{1, 1, true, false}, Case{1, 2, true, true}, Case{2, 2, true, true},
                         Case{2, 1, false, false}, Case{1, 3, false, false}})
    {
        auto kernel = makeKernel(c.inputs, c.outputs, 0.3f);
        const auto y = play(*kernel, x);
        EXPECT_EQ(y[0][100] != -9.0f, c.first) << c.inputs << " to " << c.outputs;
        EXPECT_EQ(y[1][100] != -9.0f, c.second) << c.inputs << " to " << c.outputs;
    }
}

TEST(PhaserKernel, TheSecondChannelSweepsTheOtherWay)
{
    auto kernel = makeKernel(1, 2, 1.0f);
    const auto x = sine(300.0f, 0.5f, 64, fs);
    play(*kernel, x, 64);
    // At the start of the cycle channel 0 is at the top corner and channel 1 next to the bottom one.
    EXPECT_NEAR(allpassCorner(kernel->stagesA[3].b[0], fs), 1477.8, 0.1);
    EXPECT_NEAR(allpassCorner(kernel->stagesB[3].b[0], fs), 224.9, 0.03 * 224.9);
    // Half a cycle of 7 Hz later they have changed places.
    play(*kernel, sine(300.0f, 0.5f, 3392, fs), 64); // 3456 samples: phase 0.504
    EXPECT_NEAR(allpassCorner(kernel->stagesA[3].b[0], fs), 224.9, 0.03 * 224.9);
    EXPECT_NEAR(allpassCorner(kernel->stagesB[3].b[0], fs), 1477.8, 0.03 * 1477.8);
}

TEST(PhaserKernel, AtTheTopCornerItNotchesWhereTheStagesTurnHalfAWayRound)
{
    // Four stages at 1477.8 Hz turn a tone by -pi at tan(pi/8) x 1477.8 Hz (612.1 Hz; 611.6 Hz after the
    // bilinear map) and leave it in phase at the corner; the 0.1 Hz LFO keeps them there for 0.39 s.
    auto kernel = makeKernel(1, 1, 0.0f);
    const auto level = [&](float hz)
    {
        kernel->reset();
        return amplitudeAt(play(*kernel, sine(hz, 0.5f, 9600, fs))[0], hz, fs, 400);
    };
    const double open = level(1477.8f);
    EXPECT_NEAR(open, 0.70794576 * 2.0 * 0.5, 0.01);
    EXPECT_LT(level(611.6f), 0.02 * open);
}

TEST(PhaserKernel, TheOutputDoesNotDependOnHowBlocksSplitTheUpdates)
{
    const auto x = sine(500.0f, 0.5f, 9600, fs);
    auto whole = makeKernel(1, 2, 1.0f), split = makeKernel(1, 2, 1.0f);
    const auto expected = play(*whole, x, 64);
    EXPECT_EQ(play(*split, x, 17), expected);
}

TEST(PhaserKernel, AResetForgetsWhatWasPlayed)
{
    EXPECT_TRUE(resetForgetsWhatWasPlayed([] { return makeKernel(1, 2, 0.7f); },
                                          [](PhaserKernel& k, const std::vector<float>& x)
                                          { return play(k, x); },
                                          sine(500.0f, 0.5f, 4800, fs)));
}
