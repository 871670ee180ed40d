/*
 * Runs a stereo chorus over two different test signals and compares its output with the input,
 * scaled or delayed, where the settings make that exact. Other tests check how rate and depth map
 * to Hz and samples, and that modulation separates the channels. The fixture prepares the chorus
 * at 48 kHz; each test sets its controls, then calls run.
 */
#include "dsp/blocks/units/StereoChorus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::StereoChorus;

namespace
{

struct StereoChorusFixture : ::testing::Test
{
    void SetUp() override
    {
        chorus.init();
        chorus.setSampleRate(48000.0f);
        // 2000 samples outlast the 576-sample delay, so the delayed signal is heard as well as the
        // silence before it.
        for (int i = 0; i < 2000; ++i)
        {
            left.push_back(std::sin(0.01f * float(i)));
            right.push_back(std::cos(0.023f * float(i)));
        }
    }
    void run()
    {
        outL.assign(left.size(), 0.0f);
        outR.assign(left.size(), 0.0f);
        const float* in[] = {left.data(), right.data()};
        float* out[] = {outL.data(), outR.data()};
        chorus.process(in, out, int(left.size()));
    }

    StereoChorus chorus;
    std::vector<float> left, right, outL, outR;
    // An output gain of 2 dB: 10^(2/20).
    const float gain = 1.2589254f;
};

} // namespace

TEST_F(StereoChorusFixture, DryMixIsTheInputWithTheOutputGain)
{
    chorus.setDepth(1.0f);
    chorus.setRate(0.5f);
    chorus.setMix(0.0f);
    run();
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_NEAR(gain * left[i], outL[i], 1e-6f);
        ASSERT_NEAR(gain * right[i], outR[i], 1e-6f);
    }
}

TEST_F(StereoChorusFixture, NoDepthIsATwelveMillisecondDelay)
{
    EXPECT_EQ(576.0f, chorus.centreDelay());
    chorus.setDepth(0.0f);
    // At mix 2 only the delayed signal is left: the first 576 outputs are 0, with no trace of the
    // input.
    chorus.setMix(2.0f);
    run();
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_NEAR(i >= 576 ? gain * left[i - 576] : 0.0f, outL[i], 1e-5f) << i;
        ASSERT_NEAR(i >= 576 ? gain * right[i - 576] : 0.0f, outR[i], 1e-5f) << i;
    }
}

TEST_F(StereoChorusFixture, RateAndDepthLaws)
{
    chorus.setRate(0.0f);
    EXPECT_FLOAT_EQ(0.1f, chorus.rate());
    chorus.setRate(1.0f);
    EXPECT_FLOAT_EQ(8.699999f, chorus.rate());
    chorus.setDepth(1.0f);
    // Above 1 Hz the excursion shrinks as the rate rises: 8 / 8.7 ms is about 44.1 samples, and
    // half of that 22.07.
    EXPECT_NEAR(48000.0f * (8.0f / 8.699999f * 0.001f) * 0.5f, chorus.depthDelay(), 1e-3f);
    chorus.setRate(0.0f); // below 1 Hz the excursion is depth/2 ms: 4 ms
    // The rate alone was changed, so depthDelay must follow it without another setDepth: 4 ms at
    // 48 samples a ms is 192.
    EXPECT_NEAR(192.0f, chorus.depthDelay(), 1e-3f);
}

TEST_F(StereoChorusFixture, ModulatedChannelsDifferAndStayFinite)
{
    // 7 and -2 stand for mode numbers out of range, which must still give a finite, modulated
    // output.
    for (int mode : {int(StereoChorus::triangle), int(StereoChorus::sine), 7, -2})
    {
        chorus.setMode(mode);
        chorus.setDepth(1.0f);
        chorus.setRate(1.0f);
        chorus.setMix(1.0f);
        chorus.clear();
        const auto sameInput = left;
        // With both inputs alike, a difference between the outputs can come only from the chorus
        // treating its channels differently.
        right = sameInput;
        run();
        float difference = 0.0f;
        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(outL[i]) && std::isfinite(outR[i]));
            difference = std::max(difference, std::fabs(outL[i] - outR[i]));
        }
        EXPECT_GT(difference, 0.01f) << mode;
    }
}
