// The plain echo: its time free and synced, its feedback, its level and its channel routing.
#include "dsp/effects/delay/DelayKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/delay/EchoTimeCases.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
// The expected delays in this file are sample counts at this rate: 250 ms gives 0.25 * 48000 =
// 12000.
constexpr float fs = 48000.0f;

using Setting = EchoTime::Case;

// Builds a kernel at full level whose smoothed values have already settled, so a test can expect
// the exact delay from the first sample. The settings must come before the reset, which makes the
// smoothed delay and levels jump to whatever targets are set by then.
std::unique_ptr<DelayKernel> makeKernel(const Setting& s, float feedback, int inputs = 1, int outputs = 1)
{
    auto kernel = std::make_unique<DelayKernel>();
    kernel->prepare(inputs, outputs);
    kernel->setSampleRate(fs);
    kernel->setMaxBlockSize(256);
    kernel->setLevel(1.0f);
    kernel->setFeedback(feedback);
    EchoTime::apply(*kernel, s);
    kernel->reset(); // the smoothed delay and levels jump to their targets
    return kernel;
}

// Works in place on its own copy of x, with input and output pointing at the same samples, so the
// caller keeps the dry signal to compare with. The kernel's state carries over from block to block
// and from call to call.
std::vector<float> runMono(DelayKernel& kernel, std::vector<float> x, int block = 256)
{
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        float* channel = x.data() + pos;
        const float* in[1] = {channel};
        float* out[1] = {channel};
        // The last block may be shorter: 52800 samples make 206 blocks of 256 and one of 64.
        kernel.process(in, out, int(std::min(x.size() - pos, size_t(block))));
    }
    return x;
}
} // namespace

TEST(DelayKernel, TheEchoArrivesAtItsTimeFreeOrSyncedAndWithinOneSecond)
{
    // The synced rows carry 360 ms, which would be 17280 samples, so their expected delays show
    // that the tempo decides instead. The triplet is 48000 * 60 / 90 / 2 * 2 / 3 = 10666.67, cut
    // to 10666; the dotted half would last 3 s.
    const Setting settings[] = {
        {"250 ms", 250, false, 2, 0, 120, 12000},
        {"1 ms", 1, false, 2, 0, 120, 48},
        {"1000 ms is the longest", 1000, false, 2, 0, 120, 48000},
        {"a quarter at 120 BPM", 360, true, 3, 0, 120, 24000},
        {"a dotted eighth at 100 BPM", 360, true, 2, 1, 100, 21600},
        {"an eighth triplet at 90 BPM", 360, true, 2, 2, 90, 10666},
        {"a dotted half at 60 BPM is cut to a second", 360, true, 4, 1, 60, 48000},
        {"no tempo reads the sample being written", 360, true, 3, 0, 0, 0},
    };
    for (const Setting& s : settings)
    {
        auto kernel = makeKernel(s, 0.0f);
        // 1.1 s of signal leaves room for the longest echo, at sample 48000.
        const auto x = impulse(int(1.1f * fs));
        EXPECT_EQ(firstDeparture(runMono(*kernel, x), x), s.delay) << s.name;
    }
}

TEST(DelayKernel, EachRepeatIsTheLastTimesTheFeedback)
{
    const Setting s{"100 ms", 100, false, 2, 0, 120, 4800};
    for (const float feedback : {0.3f, 0.6f, 1.0f})
    {
        auto kernel = makeKernel(s, feedback);
        // A low burst, far below the 2.3 kHz low-pass of the loop.
        const auto x = burst(150.0f, 0.5f, 960, int(0.7f * fs), fs);
        // The windows start one delay in, past the dry burst, and are one delay long. The burst
        // lasts 960 of those 4800 samples, so each window holds one repeat.
        const auto peaks = windowPeaks(runMono(*kernel, x), s.delay, s.delay, 5);
        for (size_t k = 1; k < peaks.size(); ++k)
            EXPECT_NEAR(peaks[k] / peaks[k - 1], feedback, 0.03f * feedback) << feedback << " repeat " << k;
    }
}

TEST(DelayKernel, LevelZeroPassesTheInputAndFullLevelAddsTheWholeEcho)
{
    const Setting s{"10 ms", 10, false, 2, 0, 120, 480};
    const auto x = burst(150.0f, 0.5f, 240, 2400, fs);
    auto silent = makeKernel(s, 0.5f);
    silent->setLevel(0.0f);
    // Without this reset the level would glide down from 1 and let some echo through, and the
    // exact comparison would fail.
    silent->reset();
    EXPECT_EQ(runMono(*silent, x), x);
    auto full = makeKernel(s, 0.0f);
    const auto y = runMono(*full, x);
    // The burst ends at sample 240 and feedback is 0, so from sample 480 on there is only the
    // single echo.
    EXPECT_NEAR(peak(y, s.delay) / peak(x), 1.0f, 0.03f);
}

TEST(DelayKernel, AFeedbackLoopAtFullGainStaysBounded)
{
    const Setting s{"5 ms", 5, false, 2, 0, 120, 240};
    auto kernel = makeKernel(s, 1.0f);
    // Two seconds at a delay of 240 samples send the signal round the loop about 400 times, enough
    // for a runaway to show.
    const auto y = runMono(*kernel, sine(300.0f, 1.0f, int(2.0f * fs), fs));
    EXPECT_LT(peak(y), 1.0f + 3.0f * 1.3f); // dry plus the clamped loop through the slight filter peak
}

TEST(DelayKernel, ATimeChangeGlidesInWholeSamplesAndKeepsTheTail)
{
    auto kernel = makeKernel({"200 ms", 200, false, 2, 0, 120, 9600}, 0.5f);
    const auto x = burst(150.0f, 0.5f, 960, int(0.5f * fs), fs);
    auto y = runMono(*kernel, std::vector<float>(x.begin(), x.begin() + 4800));
    // No reset follows, since the delay has to glide here. At sample 4800 the burst is already
    // written, but its first echo, due at 9600, has not yet played.
    kernel->setTime(100.0f);
    const auto rest = runMono(*kernel, std::vector<float>(x.begin() + 4800, x.end()));
    y.insert(y.end(), rest.begin(), rest.end());
    // The echo of the burst written before the change still comes back.
    EXPECT_GT(peak(y, 4800), 0.1f);
    for (const float v : y)
        ASSERT_TRUE(std::isfinite(v));
}

TEST(DelayKernel, OneInputToTwoOutputsGivesTwoEqualChannelsAndOtherCountsTouchNothing)
{
    const Setting s{"10 ms", 10, false, 2, 0, 120, 480};
    const auto x = impulse(2400);
    auto kernel = makeKernel(s, 0.5f, 1, 2);
    // The fill value 7 exposes an output that is never written: two untouched channels would still
    // be equal, but would depart from x before sample 480.
    std::vector<float> left(x.size(), 7.0f), right(x.size(), 7.0f);
    const float* in[1] = {x.data()};
    float* out[2] = {left.data(), right.data()};
    kernel->process(in, out, int(x.size()));
    EXPECT_EQ(left, right);
    EXPECT_EQ(firstDeparture(left, x), s.delay);

    auto unusual = makeKernel(s, 0.5f, 2, 1);
    std::vector<float> untouched(x.size(), 7.0f);
    const float* in2[2] = {x.data(), x.data()};
    float* out1[1] = {untouched.data()};
    unusual->process(in2, out1, int(x.size()));
    EXPECT_EQ(untouched, std::vector<float>(x.size(), 7.0f));
}

TEST(DelayKernel, TwoChannelsEchoEachOnItsOwn)
{
    const Setting s{"10 ms", 10, false, 2, 0, 120, 480};
    auto kernel = makeKernel(s, 0.5f, 2, 2);
    const auto x = impulse(2400);
    // With silence on the second input, a sample leaking across from the first channel breaks the
    // exact comparison below.
    const std::vector<float> silence(x.size());
    std::vector<float> left(x.size()), right(x.size());
    const float* in[2] = {x.data(), silence.data()};
    float* out[2] = {left.data(), right.data()};
    kernel->process(in, out, int(x.size()));
    EXPECT_EQ(firstDeparture(left, x), s.delay);
    EXPECT_EQ(right, silence);
}
