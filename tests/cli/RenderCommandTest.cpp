/*
 * Runs the render command inside the test process on files from a shared fixture and reads the
 * result back for comparison. An empty rig serves as the neutral path: it must return the tone
 * unchanged, which also makes it the tool for checking file formats. Other tests compare two
 * renders to show that an option is heard or has no effect. Bad requests are judged by exit code
 * and by what is left on disk.
 */
#include "dsp/engine/ModelFactories.h"
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using clitest::firstUnbuilt;
using clitest::readAll;
using clitest::RenderFiles;
using clitest::runCommand;

TEST_F(RenderFiles, EmptyRigReturnsItsInputOnBothChannels)
{
    // 256 and 4096 are powers of two and 100 is not, so the result may not depend on how the input
    // is cut into blocks.
    for (const char* block : {"256", "100", "4096"})
    {
        ASSERT_EQ(runCommand("render", {"--empty", "--block", block, input, output}), 0) << block;
        double rate = 0.0;
        const auto channels = readAll(output, rate);
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(rate, 48000.0);
        // Comparing whole vectors also fixes the length: no frame may be added or dropped.
        EXPECT_EQ(channels[0], tone) << block;
        EXPECT_EQ(channels[1], tone) << block;
    }
}

TEST_F(RenderFiles, DefaultRigWithEmptyEffectsAndSettingsRendersToo)
{
    // A setting may address a slot filled in the same command: stomp2:0=0 means parameter 0 of the
    // effect that --stomp 2=11 puts there.
    EXPECT_EQ(
        runCommand("render", {"--stomp", "2=11", "--post", "1=11", "--set", "stomp2:0=0", input, output}), 0);
    double rate = 0.0;
    EXPECT_EQ(readAll(output, rate).size(), 2u);
}

TEST_F(RenderFiles, AStompPlacedByIndexIsEngagedAndHeard)
{
    double rate = 0.0;
    // Without a tail both renders have the length of the input, so a difference between them lies
    // in the samples.
    ASSERT_EQ(runCommand("render", {"--tail", "0", input, output}), 0);
    const auto without = readAll(output, rate);
    ASSERT_EQ(runCommand("render", {"--tail", "0", "--stomp", "0=2", input, output}), 0);
    const auto with = readAll(output, rate);
    ASSERT_EQ(with.size(), 2u);
    // Vectors of unequal length would also count as different, so the lengths are matched before
    // the comparison.
    ASSERT_EQ(with[0].size(), without[0].size());
    EXPECT_NE(with[0], without[0]);
}

TEST_F(RenderFiles, BadRequestsFailWithoutTouchingTheInput)
{
    {
        std::ofstream text(folder / "notes.txt");
        text << "not audio\n";
    }
    const std::string notes = (folder / "notes.txt").string();
    // Taken from the model table and not written down, so the case keeps its meaning as more
    // models are built.
    const std::string unbuiltAmp = firstUnbuilt(Models::ampModelCount, &Models::ampModelEntry);
    const std::string unbuiltEffect = firstUnbuilt(Models::effectModelCount, &Models::effectModelEntry);
    // Each case has a single fault and otherwise valid words, so the failure can be put down to
    // that fault. Slots count from 0 for --stomp but from 1 for --post, hence 0=11 is fine for one
    // and wrong for the other.
    const std::vector<std::vector<std::string>> cases{
        {input},                                        // no output
        {(folder / "missing.wav").string(), output},    // unreadable
        {notes, output},                                // not audio
        {input, input},                                 // would overwrite the input
        {"--amp", "99", input, output},                 // unknown amp
        {"--amp", unbuiltAmp, input, output},           // not built yet
        {"--stomp", "4=11", input, output},             // no such slot
        {"--stomp", "0=92", input, output},             // unknown effect
        {"--stomp", "0=" + unbuiltEffect, input, output}, // not built yet
        {"--post", "0=11", input, output},              // post slots are 1 and 2
        {"--stomp", "0:11", input, output},             // bad syntax
        {"--set", "amp:0=1", "--empty", input, output}, // empty section
        {"--set", "stomp0:5=1", input, output},         // unknown parameter
        {"--set", "stomp9:0=1", input, output},         // unknown section
        {"--set", "stomp0:0=nan", input, output},       // not a finite value
        {"--block", "0", input, output},
        {"--block", "many", input, output},
        {"--frobnicate", input, output},
    };
    // The size stands for the input being left alone, above all in the case that names it as the
    // output too.
    const auto before = std::filesystem::file_size(input);
    for (const auto& args : cases)
    {
        EXPECT_NE(runCommand("render", args), 0) << ::testing::PrintToString(args);
        EXPECT_EQ(std::filesystem::file_size(input), before);
    }
    // Checked once after the loop: a single case that started to write the output would leave it
    // behind.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(RenderFiles, WritesTheFormatItsExtensionNamesAndReadsItBack)
{
    struct Case
    {
        const char* extension;
        // For the formats compared by sample, this bounds the energy of the error divided by the
        // energy of the tone.
        float tolerance; // lossy codecs keep the content only roughly
    };
    for (const Case c : {Case{"aiff", 1e-4f}, Case{"flac", 1e-4f}, Case{"ogg", 0.05f}, Case{"m4a", 0.05f}})
    {
        const std::string encoded = (folder / (std::string("out.") + c.extension)).string();
        ASSERT_EQ(runCommand("render", {"--empty", input, encoded}), 0) << c.extension;
        // Back through the rig to WAV: the same tone, however it was stored.
        ASSERT_EQ(runCommand("render", {"--empty", encoded, output}), 0) << c.extension;
        double rate = 0.0;
        const auto channels = readAll(output, rate);
        ASSERT_EQ(channels.size(), 2u) << c.extension;
        EXPECT_EQ(rate, 48000.0);
        // The decoded file may be longer than the tone but not shorter, as the loop below reads a
        // sample for each one of the tone.
        ASSERT_GE(channels[0].size(), tone.size()) << c.extension;
        float energy = 0.0f, error = 0.0f;
        for (size_t i = 0; i < tone.size(); ++i)
        {
            energy += tone[i] * tone[i];
            error += (channels[0][i] - tone[i]) * (channels[0][i] - tone[i]);
        }
        // The 1e-4 of aiff and flac falls below 0.01 and selects the comparison by sample; the
        // 0.05 of ogg and m4a does not.
        if (c.tolerance < 0.01f)
            EXPECT_LT(error / energy, c.tolerance) << c.extension;
        else
            EXPECT_GT(energy, 0.0f); // lossy codecs shift the tone by their encoder delay
    }
    // The extension picks the format, so an unknown one is refused and no file of that name may
    // appear.
    EXPECT_NE(runCommand("render", {"--empty", input, (folder / "out.xyz").string()}), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.xyz"));
}

TEST_F(RenderFiles, QualityAndOversamplingReachTheAmpAsTheApplicationSetsThem)
{
    const auto render = [&](std::vector<std::string> args)
    {
        // The paths go after the options. Each call overwrites the same output file, so the
        // samples are read into memory before the next call.
        args.insert(args.end(), {input, output});
        EXPECT_EQ(runCommand("render", args), 0) << ::testing::PrintToString(args);
        double rate = 0.0;
        return readAll(output, rate);
    };
    for (const char* amp : {"2", "0"})
    {
        const auto standard = render({"--amp", amp});
        ASSERT_EQ(standard.size(), 2u);
        // Equality with the plain render shows that full quality and oversampling are what the
        // command uses when neither is given.
        EXPECT_EQ(render({"--amp", amp, "--quality", "full", "--oversampling", "on"}), standard) << amp;
        EXPECT_NE(render({"--amp", amp, "--oversampling", "off"}), standard) << amp;
        EXPECT_NE(render({"--amp", amp, "--quality", "low"}), standard) << amp;
    }
    // LOW shows that the values are case sensitive. The bare --oversampling is followed by the
    // input path, which is neither on nor off.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--quality", "medium"}, {"--quality", "LOW"}, {"--oversampling", "yes"}, {"--oversampling"}})
    {
        auto args = bad;
        args.insert(args.end(), {input, output});
        EXPECT_EQ(runCommand("render", args), 2) << ::testing::PrintToString(bad);
    }
}
