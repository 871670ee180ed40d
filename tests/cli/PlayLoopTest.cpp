// `vantor play --loop A B`: a loop inside the song plays twice; one that leaves the song is refused.
#include "tests/cli/CommandRun.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <filesystem>
#include <tuple>

namespace
{
// A two-second song of a 660 Hz tone.
struct PlayLoop : clitest::RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        clitest::writeFloatWav(input, EffectTest::sine(660.0f, 0.5f, 2 * 44100, 44100.0f), 44100.0);
    }
};

TEST_F(PlayLoop, ALoopThatLeavesTheSongIsRefusedWithItsLength)
{
    for (const auto& [a, b] : {std::pair{"0", "1e30"}, {"2.5", "3"}, {"1", "2.01"}, {"0", "1e38"}})
    {
        const auto run = clitest::runInChild("play", {input, "--loop", a, b, output});
        EXPECT_EQ(run.code, 2) << a << " " << b << "\n" << run.output;
        EXPECT_TRUE(run.says("--loop expects A B within the song's 2.000 s")) << run.output;
        EXPECT_FALSE(std::filesystem::exists(output)) << a << " " << b;
    }
}

TEST_F(PlayLoop, ALoopUpToTheSongsEndPlaysTwiceAtLevel)
{
    for (const auto& [a, b, frames] : {std::tuple{"0", "2", 4 * 44100}, {"1.5", "2", 44100}})
    {
        ASSERT_EQ(clitest::runCommand("play", {input, "--loop", a, b, output}), 0) << a << " " << b;
        double rate = 0;
        const auto channels = clitest::readAll(output, rate);
        ASSERT_FALSE(channels.empty());
        EXPECT_EQ(channels[0].size(), size_t(frames)) << a << " " << b;
        // Both passes carry the tone: no silent second half (0.5 peak, RMS 0.354).
        EXPECT_NEAR(EffectTest::rms(channels[0], size_t(frames / 2)), 0.354, 0.05) << a << " " << b;
    }
}
} // namespace
