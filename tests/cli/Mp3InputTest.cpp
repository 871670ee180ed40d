// MP3s as the common encoder writes them by default (an info frame first, CBR or VBR) render and play
// whole, as loud as the same song in a WAV.
#include "tests/cli/CommandRun.h"
#include "tests/dsp/blocks/audiofile/Mp3TestFile.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <cmath>

namespace
{
using Mp3Input = clitest::RenderFiles;

TEST_F(Mp3Input, RendersAndPlaysWholeAtTheLevelOfTheSameSongInAWav)
{
    const int rate = 44100;
    const std::vector<float> song = EffectTest::sine(330.0f, 0.5f, rate * 3 / 2, float(rate));
    clitest::writeFloatWav(input, song, rate);
    // The first channel of a file the command wrote, over the song's length; empty when it is shorter.
    const auto played = [&](const std::string& file)
    {
        double fileRate = 0.0;
        const auto channels = clitest::readAll(file, fileRate);
        EXPECT_EQ(fileRate, double(rate)) << file;
        if (channels.empty() || channels[0].size() < song.size()) return std::vector<float>{};
        return std::vector<float>(channels[0].begin(), channels[0].begin() + std::ptrdiff_t(song.size()));
    };
    for (const char* command : {"render", "play"})
    {
        const auto args = [&](const std::string& in, const std::string& out)
        {
            return std::string(command) == "render" ? std::vector<std::string>{"--empty", in, out}
                                                    : std::vector<std::string>{in, out};
        };
        ASSERT_EQ(clitest::runCommand(command, args(input, output)), 0) << command;
        const double wavLevel = EffectTest::rms(played(output), 0);
        for (const auto mode : {LAFTest::Mp3Rate::constant, LAFTest::Mp3Rate::variable})
        {
            const std::string mp3 =
                (folder / (mode == LAFTest::Mp3Rate::constant ? "cbr.mp3" : "vbr.mp3")).string();
            ASSERT_TRUE(LAFTest::writeMp3(mp3, song, rate, mode));
            const clitest::ChildRun run = clitest::runInChild(command, args(mp3, output));
            ASSERT_EQ(run.code, 0) << command << " " << mp3 << "\n" << run.output;
            const auto out = played(output);
            ASSERT_FALSE(out.empty()) << command << " " << mp3 << " came out short";
            EXPECT_NEAR(20.0 * std::log10(EffectTest::rms(out, 0) / wavLevel), 0.0, 0.5)
                << command << " " << mp3;
        }
    }
}
} // namespace
