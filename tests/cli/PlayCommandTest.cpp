/*
 * Runs `play` on a generated tone and judges the WAV it writes by length, pitch and level. The
 * fixture writes a fresh song before each test, and the tests read the result back through one
 * helper that also checks the sample rate. Refusals are told apart by exit code.
 */
#include "tests/cli/CommandRun.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <cmath>

namespace
{
// A two-second mono song of a 660 Hz tone: the same in both channels, so voice cancelling removes it.
struct PlayFiles : clitest::RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        clitest::writeFloatWav(input, EffectTest::sine(660.0f, 0.5f, 2 * 44100, 44100.0f), 44100.0);
    }

    std::vector<float> played()
    {
        double rate = 0;
        auto channels = clitest::readAll(output, rate);
        EXPECT_EQ(rate, 44100.0);
        return channels.empty() ? std::vector<float>{} : channels[0];
    }
};

TEST_F(PlayFiles, RendersTheSongAtASpeedWithItsPitch)
{
    struct Case
    {
        const char* speed;
        double seconds;
    };
    // At speeds other than 1 the expected length is 2 s divided by the speed, plus 0.1 s: 2 / 0.5
    // + 0.1 = 4.1.
    for (const auto& [speed, seconds] : {Case{"1", 2.0}, Case{"0.5", 4.1}, Case{"2", 1.1}})
    {
        ASSERT_EQ(clitest::runCommand("play", {input, "--speed", speed, output}), 0) << speed;
        const auto out = played();
        EXPECT_NEAR(double(out.size()) / 44100.0, seconds, 0.01) << speed;
        EXPECT_LT(std::fabs(EffectTest::cents(EffectTest::peakFrequency(out, 660.0, 44100.0f, 11025), 660.0)), 10.0)
            << speed;
    }
}

TEST_F(PlayFiles, VoiceCancellingAndTheLoop)
{
    ASSERT_EQ(clitest::runCommand("play", {input, "--voice-cancel", output}), 0);
    // The tone's RMS is 0.5 / sqrt(2), about 0.354, so the limit is about 0.035.
    EXPECT_LT(EffectTest::rms(played(), 4410), 0.5 / std::sqrt(2.0) * 0.1); // more than 20 dB down

    ASSERT_EQ(clitest::runCommand("play", {input, "--loop", "0.5", "1.0", output}), 0);
    EXPECT_EQ(played().size(), size_t(44100)); // twice half a second
}

TEST_F(PlayFiles, RefusesWhatItCannotPlay)
{
    EXPECT_EQ(clitest::runCommand("play", {input}), 2);
    EXPECT_EQ(clitest::runCommand("play", {input, "--speed", "3", output}), 2);
    EXPECT_EQ(clitest::runCommand("play", {input, "--loop", "1", "0.5", output}), 2);
    EXPECT_EQ(clitest::runCommand("play", {input, input}), 2);
    // The arguments are now in order and the content is at fault, hence 1 instead of 2.
    clitest::writeText(input, "not audio");
    EXPECT_EQ(clitest::runCommand("play", {input, output}), 1);
    EXPECT_FALSE(std::filesystem::exists(output));
}
} // namespace
