// What the render does to its output's level and length: --gain, --normalize, the tail after the
// input, and the warnings and the refusal of an output a user could not use.
#include "tests/cli/CommandRun.h"
#include "tests/cli/RenderSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using clitest::ChildRun;
using clitest::contents;
using clitest::peakOf;
using clitest::RenderFiles;
using clitest::runInChild;

namespace
{
// Decibels to amplitude: 10^(-90/20) = 3.1622777e-5.
constexpr float silentLevel = 3.1622777e-5f; // -90 dBFS
constexpr double rate = 48000.0;

// Gives an empty vector for a file without channels, so a caller's length check fails before a
// sample is indexed.
std::vector<float> leftOf(const std::string& path)
{
    double fileRate = 0.0;
    const auto channels = clitest::readAll(path, fileRate);
    return channels.empty() ? std::vector<float>{} : channels[0];
}
} // namespace

TEST_F(RenderFiles, GainAndNormalizeScaleTheOutput)
{
    const float tonePeak = peakOf(tone);
    struct Case
    {
        std::vector<std::string> args;
        int code;
        float scale; // of the output over the input
    };
    // A gain in decibels scales by 10^(dB/20): -6 gives 0.50118723. Normalizing to -1 dBFS aims at
    // 10^(-1/20) = 0.89125094, so the scale is that divided by the peak of the tone. Cases with
    // code 2 are not rendered, and their scale is unused.
    for (const Case& c : std::vector<Case>{
             {{"--gain", "-6"}, 0, 0.50118723f},
             {{"--gain", "0"}, 0, 1.0f},
             {{"--normalize"}, 0, 0.89125094f / tonePeak}, // a peak of -1 dBFS
             {{"--gain", "3", "--normalize"}, 2, 0.0f},
             {{"--gain", "loud"}, 2, 0.0f},
             {{"--gain"}, 2, 0.0f},
         })
    {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto args = c.args;
        // The empty rig adds no colour of its own, so the output is the tone times the scale. With
        // the files put last, a bare --gain is followed by the input path, which is no number.
        args.insert(args.begin(), "--empty");
        args.insert(args.end(), {input, output});
        const ChildRun run = runInChild("render", args);
        ASSERT_EQ(run.code, c.code) << run.output;
        if (c.code != 0) continue;
        const auto left = leftOf(output);
        // Nothing sounds after the input in an empty rig, so no tail may be added.
        ASSERT_EQ(left.size(), tone.size());
        for (size_t i = 0; i < tone.size(); ++i)
            ASSERT_NEAR(left[i], tone[i] * c.scale, 1e-6f) << i;
    }
}

TEST_F(RenderFiles, TheTailGoesOnUntilTheOutputFallsSilentOrAsLongAsAsked)
{
    const int64_t toneFrames = int64_t(tone.size());
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        // Equal bounds ask for an exact length; unequal ones leave room for when the echoes fade.
        int64_t least, most; // frames after the input
    };
    // The delay must sound for at least 0.36 s, or 17280 frames. With Feedback at 10 the echoes do
    // not fade, so the tail has to run to nearly 10 s, which is the upper limit in both cases. An
    // asked tail of 0.5 s is exactly 24000 frames at 48 kHz.
    for (const Case& c : std::vector<Case>{
             {"a delay's echoes", {"--stomp", "0=Delay"}, int64_t(0.36 * rate), int64_t(10 * rate)},
             {"echoes that never die away",
              {"--stomp", "0=Delay", "--set", "stomp0:Feedback=10"},
              int64_t(9 * rate),
              int64_t(10 * rate)},
             {"no tail", {"--stomp", "0=Delay", "--tail", "0"}, 0, 0},
             {"a tail as asked", {"--tail", "0.5"}, 24000, 24000},
             {"no sound after the input", {}, 0, 0},
         })
    {
        SCOPED_TRACE(c.what);
        auto args = c.args;
        args.insert(args.begin(), "--empty");
        args.insert(args.end(), {input, output});
        const ChildRun run = runInChild("render", args);
        ASSERT_EQ(run.code, 0) << run.output;
        double fileRate = 0.0;
        const auto channels = clitest::readAll(output, fileRate);
        ASSERT_EQ(channels.size(), 2u);
        const int64_t tail = int64_t(channels[0].size()) - toneFrames;
        EXPECT_GE(tail, c.least);
        EXPECT_LE(tail, c.most);
        // Fixed lengths are settled by the two bounds, and without a tail there is no sample after
        // the input to look at.
        if (c.least == c.most || tail == 0) continue;
        // A tail until silence holds the echoes and ends on the last sound.
        EXPECT_GT(peakOf(channels[0], tone.size()), 0.01f);
        // The last sound may be on either channel, so the louder of the two final samples is
        // compared.
        EXPECT_GE(std::max(std::abs(channels[0].back()), std::abs(channels[1].back())), silentLevel);
    }
    EXPECT_EQ(runInChild("render", {"--tail", "-1", input, output}).code, 2);
}

TEST_F(RenderFiles, ASilentOrLoudOutputIsSaidAndOneThatIsNotFiniteIsRefused)
{
    clitest::writeFloatWav((folder / "silence.wav").string(), std::vector<float>(4800, 0.0f));
    struct Case
    {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // 20 dB of gain brings the tone to +13.4 dBFS, so it peaks near -6.6 dBFS by itself and 5 dB
    // leaves it at about -1.6, well below the warning level. 1000 dB is a factor of 10^50, beyond
    // the largest float of about 3.4 * 10^38, so the samples overflow to infinity.
    for (const Case& c : std::vector<Case>{
             {{"silence.wav", output}, 0, "warning: the output is silent throughout"},
             {{"--gain", "20", input, output}, 0, "warning: the output peaks at +13.4 dBFS, above +6 dBFS"},
             {{"--gain", "5", input, output}, 0, ""},
             {{"--gain", "1000", input, output}, 1, "the output is not finite"},
             {{"--gain", "1000", "--normalize", input, output}, 2, "exclude each other"},
         })
    {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Written anew for each case, so that a refused render can be told from one that replaced
        // the file.
        clitest::writeText(output, "old output");
        auto args = c.args;
        args.insert(args.begin(), "--empty");
        const ChildRun run = runInChild("render", args);
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_TRUE(run.says(c.says)) << run.output;
        // Works both ways: a warning must appear where one is expected and must be absent from the
        // other cases.
        EXPECT_EQ(run.says("warning"), std::string(c.says).starts_with("warning")) << run.output;
        if (c.code == 1) clitest::expectOneLineError(run, c.says, "an output that is not finite");
        EXPECT_TRUE(c.code == 0 || contents(output) == "old output")
            << "a refused render keeps the old output";
        // No hidden file may remain beside the output, whether the render succeeded or was
        // refused.
        EXPECT_TRUE(hiddenNames().empty());
    }
}
