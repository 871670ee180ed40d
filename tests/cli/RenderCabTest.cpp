/*
 * Checks that a rig holding just a cabinet plays the impulse response its engine built. A single
 * unit sample goes through the rig in memory, and the output from that sample on is compared with
 * the response read from the engine. The same input then goes through the render command as a file
 * and must match the same response, which ties the command's options to the parameters set
 * directly.
 */
#include "cli/Command.h"
#include "cli/RigRender.h"
#include "dsp/engine/cab/CabModel.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

constexpr int impulseAt = 8192; // past the first rebuild of the cabinet's settings
// The 2048 frames from the impulse on must hold the whole response, since the tests read one
// output sample for each of its samples.
constexpr int frames = impulseAt + 2048;
// 8192 is 32 blocks of 256, so the impulse is the first sample of a block.
constexpr int block = 256;

std::vector<float> impulse()
{
    std::vector<float> x(frames, 0.0f);
    x[impulseAt] = 1.0f;
    return x;
}

// Gives -1 if no render command is found, a value apart from the 0 and 2 the tests expect.
int runRender(const std::vector<std::string>& args)
{
    const cli::Command* render = cli::findCommand("render");
    return render ? cli::runCommand(*render, args) : -1;
}

// The rig's left output for `input`, rendered as the render command does.
std::vector<float> renderLeft(DspBridge& rig, const std::vector<float>& input)
{
    std::vector<float> left;
    // Keeps the place in the input between calls of the reading callback, which gets one block at
    // a time.
    size_t read = 0;
    cli::RenderStats stats;
    cli::renderStream(
        rig, int64_t(input.size()), block,
        [&](float* mono, int frames)
        {
            std::copy_n(input.data() + read, frames, mono);
            read += size_t(frames);
            return true;
        },
        [&](const float* l, const float*, int frames)
        {
            left.insert(left.end(), l, l + frames);
            return true;
        },
        stats);
    return left;
}

// The built response of a rig that holds only the cabinet, on `row` with the given settings.
std::vector<float> builtResponse(int row, const std::vector<std::pair<int, float>>& settings,
                                 std::vector<float>& rendered)
{
    auto rig = cli::makeOfflineRig(48000.0, block);
    rig->setupCabModel();
    // Parameter 0 of the cabinet section is the row; it is set ahead of the other settings.
    rig->setParameter({Section::cab, ParamId(0)}, float(row));
    for (const auto& [id, value] : settings)
        rig->setParameter({Section::cab, ParamId(id)}, value);
    // Rendering comes before the response is read, because the settings are built into it while
    // the rig runs.
    rendered = renderLeft(*rig, impulse());
    auto* cab = dynamic_cast<Models::CabModel*>(rig->modelInSection(RigSection::cab));
    // An empty result makes the caller's assertion fail before any sample is compared.
    if (!cab) return {};
    const auto* engine = cab->engine();
    // Copies the samples out, as the rig and its engine are gone when this returns.
    return {engine->currentImpulse(), engine->currentImpulse() + engine->impulseLength()};
}

TEST(RenderCab, AnImpulseThroughTheCabinetGivesTheBuiltResponse)
{
    std::vector<float> rendered;
    const auto response = builtResponse(4, {{11, 0.0f}, {2, 0.4f}}, rendered);
    ASSERT_FALSE(response.empty());
    double energy = 0.0;
    for (std::size_t i = 0; i < response.size(); ++i)
    {
        // Convolving a unit sample with a response returns the response itself, so output sample
        // 8192 + i equals response[i].
        ASSERT_NEAR(rendered[impulseAt + i], response[i], 1e-5f) << i;
        energy += double(response[i]) * response[i];
    }
    // A response of zeros would match a silent output, so it must carry some energy.
    EXPECT_GT(energy, 1e-3);
    EXPECT_LT(std::abs(response[0]), 0.999f); // a real cabinet, not the unit impulse

    // The command: --cab after --empty and --set cab:ID=VALUE give the same output.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vantor-render-cab-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs at the same time out of each other's files.
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.wav").string(), out = (folder / "out.wav").string();
    {
        juce::WavAudioFormat wav;
        // The writer owns the released stream and finishes the file when this block ends, before
        // the command opens it.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(juce::File(in).createOutputStream().release(), 48000.0, 1, 32, {}, 0));
        const auto x = impulse();
        const float* channels[1] = {x.data()};
        ASSERT_TRUE(writer->writeFromFloatArrays(channels, 1, frames));
    }
    ASSERT_EQ(runRender({"--empty", "--cab", "4", "--set", "cab:11=0", "--set", "cab:2=0.4", in, out}), 0);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(juce::File(out).createInputStream().release(), true));
    ASSERT_TRUE(reader);
    juce::AudioBuffer<float> buffer(2, frames);
    reader->read(&buffer, 0, frames, 0, true, true);
    for (std::size_t i = 0; i < response.size(); ++i)
        ASSERT_NEAR(buffer.getSample(0, int(impulseAt + i)), response[i], 1e-5f) << i;
    std::filesystem::remove_all(folder);
}

TEST(RenderCab, BadCabinetRowsFail)
{
    // 68 and -1 are outside the cabinet rows and x is no number.
    for (const char* row : {"68", "-1", "x"})
        EXPECT_EQ(runRender({"--cab", row, "in.wav", "out.wav"}), 2) << row;
}

} // namespace
