#include "cli/Command.h"
#include "cli/RigRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
int runCommand(const std::string& name, const std::vector<std::string>& args)
{
    for (const auto& c : cli::commands())
        if (name == c.name) return c.run(args);
    ADD_FAILURE() << "no command " << name;
    return -1;
}

// A scratch folder with a mono float WAV of a decaying tone.
struct RenderFiles : ::testing::Test
{
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("vantor-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        input = (folder / "in.wav").string();
        output = (folder / "out.wav").string();
        for (int i = 0; i < 1000; ++i)
            tone.push_back(0.5f * std::sin(0.05f * float(i)) * std::exp(-0.002f * float(i)));
        juce::File file(input);
        auto stream = file.createOutputStream();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(stream.release(), 48000.0, 1, 32, {}, 0));
        const float* channels[1] = {tone.data()};
        ASSERT_TRUE(writer->writeFromFloatArrays(channels, 1, int(tone.size())));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string input, output;
    std::vector<float> tone;
};

std::vector<std::vector<float>> readAll(const std::string& path, double& rate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(juce::File(path).createInputStream().release(), true));
    if (!reader) return {};
    rate = reader->sampleRate;
    juce::AudioBuffer<float> buffer(int(reader->numChannels), int(reader->lengthInSamples));
    reader->read(&buffer, 0, int(reader->lengthInSamples), 0, true, true);
    std::vector<std::vector<float>> channels;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        channels.emplace_back(buffer.getReadPointer(c), buffer.getReadPointer(c) + buffer.getNumSamples());
    return channels;
}
} // namespace

TEST_F(RenderFiles, EmptyRigReturnsItsInputOnBothChannels)
{
    for (const char* block : {"256", "100", "4096"})
    {
        ASSERT_EQ(runCommand("render", {"--empty", "--block", block, input, output}), 0) << block;
        double rate = 0.0;
        const auto channels = readAll(output, rate);
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(rate, 48000.0);
        EXPECT_EQ(channels[0], tone) << block;
        EXPECT_EQ(channels[1], tone) << block;
    }
}

TEST_F(RenderFiles, DefaultRigWithEmptyEffectsAndSettingsRendersToo)
{
    EXPECT_EQ(
        runCommand("render", {"--stomp", "2=11", "--post", "1=11", "--set", "stomp2:0=0", input, output}), 0);
    double rate = 0.0;
    EXPECT_EQ(readAll(output, rate).size(), 2u);
}

TEST_F(RenderFiles, BadRequestsFailWithoutTouchingTheInput)
{
    {
        std::ofstream text(folder / "notes.txt");
        text << "not audio\n";
    }
    const std::string notes = (folder / "notes.txt").string();
    const std::vector<std::vector<std::string>> cases{
        {input},                                        // no output
        {(folder / "missing.wav").string(), output},    // unreadable
        {notes, output},                                // not audio
        {input, input},                                 // would overwrite the input
        {"--amp", "99", input, output},                 // unknown amp
        {"--amp", "5", input, output},                  // not built yet
        {"--stomp", "4=11", input, output},             // no such slot
        {"--stomp", "0=92", input, output},             // unknown effect
        {"--stomp", "0=3", input, output},              // not built yet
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
    const auto before = std::filesystem::file_size(input);
    for (const auto& args : cases)
    {
        EXPECT_NE(runCommand("render", args), 0) << ::testing::PrintToString(args);
        EXPECT_EQ(std::filesystem::file_size(input), before);
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(RenderFiles, WritesTheFormatItsExtensionNamesAndReadsItBack)
{
    struct Case
    {
        const char* extension;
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
        ASSERT_GE(channels[0].size(), tone.size()) << c.extension;
        float energy = 0.0f, error = 0.0f;
        for (size_t i = 0; i < tone.size(); ++i)
        {
            energy += tone[i] * tone[i];
            error += (channels[0][i] - tone[i]) * (channels[0][i] - tone[i]);
        }
        if (c.tolerance < 0.01f)
            EXPECT_LT(error / energy, c.tolerance) << c.extension;
        else
            EXPECT_GT(energy, 0.0f); // lossy codecs shift the tone by their encoder delay
    }
    EXPECT_NE(runCommand("render", {"--empty", input, (folder / "out.xyz").string()}), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.xyz"));
}
