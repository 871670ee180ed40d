/*
 * Runs the Lead amp model through the shared amp fixture and checks the sound it renders. Each
 * test brings up its own amps, feeds them plucks or silence and judges the samples returned. One
 * sweeps oversampling against low power, one switches the reverb through its parameter, and one
 * compares renders from before and after a release.
 */
#include "dsp/engine/models/Lead.h"

#include "tests/dsp/engine/models/AmpModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
struct LeadTest : AmpModelTest
{
    static void SetUpTestSuite() { registerSpringPack("lead"); }

    static void bringUp(Models::Lead& amp, bool oversampling, bool lowPower = false)
    {
        AmpModelTest::bringUp(amp, 2, oversampling, lowPower);
    }
};
} // namespace

TEST_F(LeadTest, PlaysAPhraseFiniteAndBounded)
{
    for (bool oversampling : {false, true})
        for (bool lowPower : {false, true})
        {
            Models::Lead amp;
            bringUp(amp, oversampling, lowPower);
            EXPECT_EQ(amp.name(), "LeadAmp");
            EXPECT_EQ(amp.cabParameterId(), 11);
            EXPECT_FLOAT_EQ(amp.reverbLevel(), 0.02f); // default 1 on the 0..10 scale over 0..0.2
            const auto y = render(amp, pluck(int(fs) * 2));
            float peak = 0.0f;
            for (float v : y)
            {
                // Checked before the peak, because std::max keeps the old peak when handed a NaN,
                // so the bounds below would not notice one.
                ASSERT_TRUE(std::isfinite(v));
                peak = std::max(peak, std::fabs(v));
            }
            EXPECT_GT(peak, 0.05f);
            EXPECT_LT(peak, 4.0f);
            amp.releaseResources();
            amp.destroyKernel();
        }
}

TEST_F(LeadTest, ReverbOffIsTheDryChainAndComesBackWithoutAnOldTail)
{
    const auto x = pluck(int(fs));
    Models::Lead dry, wet;
    bringUp(dry, false);
    bringUp(wet, false);
    dry.setParameterNormalized(5, 0.0f);
    const auto dryOut = render(dry, x);
    // The two amps differ only in parameter 5, so a difference here is the default reverb being
    // heard. This render also fills the wet amp's reverb for the steps below.
    EXPECT_NE(render(wet, x), dryOut);

    // Reverb down to 0 (not run while off), the dry chain left to settle, then up again:
    // what comes out of silence must not be the tail frozen in the reverb before.
    wet.setParameterNormalized(5, 0.0f);
    render(wet, std::vector<float>(size_t(fs), 0.0f));
    wet.setParameterNormalized(5, 1.0f);
    float tail = 0.0f;
    for (float v : render(wet, std::vector<float>(size_t(fs / 5), 0.0f)))
        tail = std::max(tail, std::fabs(v));
    EXPECT_LT(tail, 1e-4f);
}

TEST_F(LeadTest, PrepareAfterReleaseGivesTheSameOutput)
{
    const auto x = pluck(int(fs) / 2);
    Models::Lead amp;
    bringUp(amp, true);
    const auto first = render(amp, x);
    amp.releaseResources();
    // After a release the sample rate and block size are set again, then reset clears the state
    // before the second render.
    amp.prepare();
    amp.setSampleRate(fs);
    amp.setMaxBlockSize(block);
    amp.reset();
    const auto second = render(amp, x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(first[i], second[i], 1e-5f) << i;
}
