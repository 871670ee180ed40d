/*
 * Checks the envelope follower, the parameter smoother, the compressor and the two level meters on
 * short signals whose results can be worked out by hand. The compressor and the peak meter each
 * hold a follower, so attack and release times of 0 are used there to make the level follow at
 * once and leave only the gain, clip or hold logic to observe. Several tests carry state over from
 * one process call to the next, so the order of the calls within them matters.
 */
#include "dsp/blocks/units/CompressorCore.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/LevelMeter.h"
#include "dsp/blocks/units/ParameterSmoother.h"
#include "dsp/blocks/units/PeakMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

// The tests of this suite run once for each follower type; results are cast to double so that one
// set of checks serves both.
template <typename Follower> class EnvelopeFollowerTest : public ::testing::Test
{
};
using FollowerTypes = ::testing::Types<EnvelopeFollower, EnvelopeFollowerD>;
TYPED_TEST_SUITE(EnvelopeFollowerTest, FollowerTypes);

TYPED_TEST(EnvelopeFollowerTest, WithoutSampleRateTracksTheRectifiedInput)
{
    TypeParam f;
    f.setAttack(5.0f);
    f.setRelease(50.0f);
    // Times alone give no coefficients: without a rate they stay 0, and the envelope is simply the
    // absolute value of the input.
    EXPECT_EQ(0.0, double(f.attackCoefficient));
    EXPECT_EQ(0.0, double(f.releaseCoefficient));
    float x[] = {0.5f, -0.75f, 0.1f, -0.0f};
    f.process(x, x, 4); // in place
    EXPECT_EQ(0.5f, x[0]);
    EXPECT_EQ(0.75f, x[1]);
    EXPECT_FLOAT_EQ(0.1f, x[2]);
    EXPECT_EQ(0.0f, x[3]);
}

TYPED_TEST(EnvelopeFollowerTest, ReleaseFallsTwentyDecibelsInItsTime)
{
    TypeParam f;
    f.setSampleRate(44100.0f);
    f.setRelease(250.0f);
    // Starts from a full envelope: 250 ms at 44.1 kHz are 11025 samples, after which it must have
    // fallen to 0.1, which is -20 dB.
    f.envelope = 1;
    std::vector<float> silence(11025, 0.0f), out(11025);
    f.process(silence.data(), out.data(), 11025);
    EXPECT_NEAR(0.1, double(f.envelope), 1e-4);
    EXPECT_NEAR(0.1, double(out.back()), 1e-4);

    f.setGainDb(6.0f);
    // 6 dB is 10^(6/20) = 1.9953. The gain scales the output and not the envelope.
    EXPECT_NEAR(1.9953, double(f.outputGain), 1e-4);
    float one = 1.0f, y = 0.0f;
    f.setAttack(0.0f); // instant attack
    f.process(&one, &y, 1);
    EXPECT_NEAR(1.9953f, y, 1e-4f);
    // A call with no samples must leave y as it was.
    f.process(&one, &y, 0);
    EXPECT_NEAR(1.9953f, y, 1e-4f);
}

TEST(ParameterSmoother, CoefficientsNeedTimeAndRate)
{
    ParameterSmoother s;
    s.setTime(20.0f);
    EXPECT_TRUE(s.prepared);
    // With no rate, a is 1 and x is 0, so each step takes the whole target and nothing of the old
    // value.
    EXPECT_EQ(1.0f, s.a);
    EXPECT_EQ(0.0f, s.x);
    s.target = 0.5f;
    EXPECT_EQ(0.5f, s.next()); // no smoothing yet
    s.target = 2.0f;
    s.setSampleRate(44100.0f);
    // 20 ms at 44.1 kHz are 882 samples, and exp(-2 pi / 882) is 0.99290.
    EXPECT_NEAR(0.99290f, s.x, 1e-5f);
    EXPECT_FLOAT_EQ(1.0f - s.x, s.a);
    // Setting the rate moves the current value straight to the target, so no glide from the
    // earlier 0.5 follows.
    EXPECT_EQ(2.0f, s.current); // jumps to the target
    s.target = 0.0f;
    const float first = s.next();
    // One step is a times the target plus x times the old value: 0 + 0.9929 * 2, about 1.986.
    EXPECT_NEAR(2.0f * s.x, first, 1e-6f);
    s.snapToTarget();
    EXPECT_EQ(0.0f, s.current);
    s.release();
    EXPECT_FALSE(s.prepared);
}

TEST(CompressorCore, GainAboveTheThreshold)
{
    // The full gain is the threshold over the level, 0.5 / 1 = 0.5, and the amount blends it with
    // 1: an amount of 0.5 gives 0.75.
    struct Case
    {
        float amount, expectedGain;
    } cases[] = {{1.0f, 0.5f}, {0.5f, 0.75f}, {0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        CompressorCore core;
        core.activate();
        EXPECT_TRUE(core.follower.active);
        core.setSampleRate(48000.0f);
        core.setAttack(0.0f); // the envelope follows at once
        core.setRelease(0.0f);
        core.setMakeupGain(6.0f);
        core.threshold = 0.5f;
        core.amount = c.amount;
        std::vector<float> l(16, 1.0f), r(16, -1.0f), r2(16, 1.0f), outL(16), outR(16);
        const float* in[] = {l.data(), r2.data()};
        float* out[] = {outL.data(), outR.data()};
        core.process(in, out, 16);
        // The current gain excludes the make-up gain, which shows only in the outputs below.
        EXPECT_FLOAT_EQ(c.expectedGain, core.currentGain) << c.amount;
        EXPECT_NEAR(c.expectedGain * 1.9953f, outL.back(), 1e-4f) << c.amount;
        EXPECT_NEAR(c.expectedGain * 1.9953f, outR.back(), 1e-4f) << c.amount;

        // Opposite channels cancel in the linked detector: no compression.
        const float* cancel[] = {l.data(), r.data()};
        core.process(cancel, out, 16);
        EXPECT_EQ(1.0f, core.currentGain);
        core.currentGain = 0.3f;
        core.resetGain();
        EXPECT_EQ(1.0f, core.currentGain);
    }
}

TEST(PeakMeter, ClipFlagAndRunLimit)
{
    PeakMeter meter;
    meter.prepare();
    EXPECT_TRUE(meter.follower.active);
    meter.setSampleRate(48000.0f);
    meter.setAttack(0.0f);
    meter.setRelease(10.0f);
    float above = 1.5f;
    meter.process(&above, 1);
    EXPECT_TRUE(meter.clip);
    meter.reset();
    EXPECT_FALSE(meter.clip);

    // Exactly full scale counts as a clip once the run reaches the limit (at once with limit 0).
    float full[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    meter.process(full, 1);
    EXPECT_TRUE(meter.clip);
    meter.reset();
    // A run of full-scale samples is counted across calls: two do not reach the limit of 3, and
    // one more in the next call does.
    meter.fullScaleRunLimit = 3;
    meter.process(full, 2);
    EXPECT_FALSE(meter.clip);
    meter.process(full, 1);
    EXPECT_TRUE(meter.clip);
}

TEST(PeakMeter, ClipReleaseAndPeakReading)
{
    PeakMeter meter;
    meter.prepare();
    // Set before the rate, since the count of release samples is worked out from both: 1 ms at 48
    // kHz is 48.
    meter.clipReleaseMs = 1.0f;
    meter.setSampleRate(48000.0f); // 48 release samples
    meter.setAttack(0.0f);
    meter.setRelease(0.0f);
    EXPECT_EQ(48, meter.clipReleaseSamples);
    std::vector<float> x(40, 0.25f);
    x[0] = 2.0f;
    meter.process(x.data(), int(x.size()));
    // Only 39 samples have followed the clip at index 0, fewer than the 48 needed to release it.
    EXPECT_TRUE(meter.clip);
    EXPECT_EQ(2.0f, meter.readPeak());
    EXPECT_EQ(2.0f, meter.readPeak()); // twice without processing: the same value
    // Starting at index 1 leaves out the loud sample, so no new clip restarts the release.
    meter.process(x.data() + 1, 20);
    EXPECT_FALSE(meter.clip);                 // 48 samples after the clip
    EXPECT_FLOAT_EQ(0.25f, meter.readPeak()); // the new block started from 0
}

TEST(PeakMeter, HeldPeakRisesAndIsReleasedAfterTheHoldTime)
{
    PeakMeter meter;
    meter.prepare();
    meter.setSampleRate(1000.0f);
    meter.setAttack(0.0f);
    meter.setRelease(0.0f);
    float loud = 0.8f, quiet[10] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    meter.process(&loud, 1);
    // Reading lets the peak start again from 0 at the next block, so the held value staying at 0.8
    // is not just the old peak.
    meter.readPeak();
    meter.process(quiet, 10);
    EXPECT_EQ(0.8f, meter.heldPeak); // hold 0: only rises

    meter.reset();
    meter.setHoldTime(3.0f);
    // At 1000 Hz one millisecond is one sample. The held peak outlasts three quiet samples, and
    // the fourth lets it drop to 0.1.
    EXPECT_EQ(3, meter.holdSamples);
    meter.process(&loud, 1);
    meter.readPeak();
    meter.process(quiet, 3);
    EXPECT_EQ(0.8f, meter.heldPeak);
    meter.process(quiet, 1);
    EXPECT_FLOAT_EQ(0.1f, meter.heldPeak);
    meter.release();
    EXPECT_FALSE(meter.initialised);
}

TEST(LevelMeter, GainAndDecayingPeak)
{
    LevelMeter meter;
    meter.markPrepared();
    meter.setReleaseTime(1.0f);
    meter.setSampleRate(100.0f);
    meter.setBlockSize(10);
    // The factor is per sample: 1 s at 100 Hz is 100 samples, and the 100th root of 0.1 is about
    // 0.977.
    EXPECT_NEAR(std::pow(0.1f, 0.01f), meter.decay, 1e-7f);
    meter.gain = 0.5f;
    float x[10] = {0.0f, 1.0f, -2.0f}, y[10];
    meter.process(x, y, 10);
    EXPECT_EQ(-1.0f, y[2]);
    // The peak is taken after the gain, |-2 * 0.5| = 1, and is not decayed by the samples behind
    // it in the same block.
    EXPECT_EQ(1.0f, meter.peak.load());
    const float zeros[100] = {};
    float sink[100];
    // Ten blocks of ten zeros make up the 100 samples of the release time.
    for (int i = 0; i < 10; ++i)
        meter.process(zeros, sink, 10);
    EXPECT_NEAR(0.1f, meter.peak, 1e-5f); // -20 dB in the release time

    // The stereo peak is the peak of (|L| + |R|)/2.
    meter.peak = 0.0f;
    meter.gain = 1.0f;
    // The frames give (0.5 + 0.3) / 2 = 0.4 and (0 + 0.9) / 2 = 0.45; the larger is the peak.
    const float l[] = {0.5f, 0.0f}, r[] = {-0.3f, 0.9f};
    float outL[2], outR[2];
    const float* in[] = {l, r};
    float* out[] = {outL, outR};
    meter.processStereo(in, out, 2);
    EXPECT_FLOAT_EQ(0.45f, meter.peak.load());
    EXPECT_EQ(-0.3f, outR[0]);

    // Switching metering off clears the peak, but the gain still applies: -2 * 2 = -4.
    meter.setMetering(false);
    EXPECT_EQ(0.0f, meter.peak.load());
    meter.gain = 2.0f;
    meter.process(x, y, 3);
    EXPECT_EQ(-4.0f, y[2]);
    EXPECT_EQ(0.0f, meter.peak.load());
}

TEST(LevelMeter, ZeroRateKeepsOnlyTheCurrentBlock)
{
    LevelMeter meter;
    meter.setSampleRate(0.0f);
    // A decay of 0 drops the earlier peak at the next block, so one silent sample brings it from
    // 0.5 to 0.
    EXPECT_EQ(0.0f, meter.decay);
    float x[] = {0.5f, 0.0f}, y[2];
    meter.process(x, y, 1);
    EXPECT_EQ(0.5f, meter.peak.load());
    meter.process(x + 1, y, 1);
    EXPECT_EQ(0.0f, meter.peak.load());
}

// The peak is found wherever it lies in a block (in any of the four lanes or the samples after the last
// whole four) and a NaN sample neither becomes nor clears it, in one channel and two.
TEST(LevelMeter, PeakAnywhereInTheBlock)
{
    // The lengths cover less than one group of four, whole groups, and groups with three samples
    // left over.
    for (int n : {1, 4, 7, 8, 11})
        for (int at = 0; at < n; ++at)
        {
            LevelMeter meter;
            meter.setSampleRate(0.0f); // no decay: the peak is this block's
            const auto count = size_t(n);
            std::vector<float> x(count, 0.1f), y(count);
            x[size_t(at)] = -0.8f;
            // The NaN sits right after the peak, wrapping to the start at the end. With one sample
            // that place is the peak itself, so it keeps its value.
            x[size_t((at + 1) % n)] = n > 1 ? std::nanf("") : x[size_t(at)];
            meter.process(x.data(), y.data(), n);
            EXPECT_EQ(0.8f, meter.peak.load()) << n << " samples, peak at " << at;
            std::vector<float> r(count, 0.0f), outL(count), outR(count);
            const float* in[] = {x.data(), r.data()};
            float* out[] = {outL.data(), outR.data()};
            meter.processStereo(in, out, n);
            // The right channel is silent, so the peak is (0.8 + 0) / 2; the 0.8 from the call
            // before is gone because the decay is 0.
            EXPECT_EQ(0.4f, meter.peak.load()) << n << " samples, peak at " << at;
        }
}
