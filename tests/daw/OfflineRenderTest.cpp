// A new project played offline through the engine's graph, its real-time track running the rig engine, into
// a WAV file.
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/Project.h"
#include "daw/studio/StudioNodesFactory.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/dsp/engine/RigTestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

using namespace QN::DAW;

namespace
{
constexpr int block = 64;
constexpr int blocks = 100;
constexpr double rate = 44100.0;
// The master's output stage gain, applied with its meter.
constexpr float masterGain = 0.3f;

float inputSample(int frame)
{
    return 0.02f * std::sin(0.05f * float(frame));
}

TEST_F(DawTest, AProjectPlaysThroughTheGraphAndTheRigIntoAWavFile)
{
    RigTest::Rig rig(block);
    DspBridgeProcessWrapper liveRig(*rig.bridge);
    StudioNodesFactory factory(&liveRig);
    Engine engine;
    engine.setup();
    engine.setNodesFactory(&factory);
    engine.prepare(block, 8, 2, rate);
    Project project(folder.getChildFile("Song.daw"), ".daw");
    buildNewProject(project);
    engine.setProject(&project);
    engine.getTransport()->play();

    // The same rig, fresh, plays the input directly: the graph must pass its sound on through the track's
    // mixer and the master.
    RigTest::Rig reference(block);
    const auto file = folder.getChildFile("Mix.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::FileOutputStream(file), rate, 2, 32, {}, 0));
        ASSERT_NE(writer, nullptr);
        std::vector<float> left(block), right(block);
        std::array<std::vector<float>, 8> channels;
        for (auto& channel : channels)
            channel.assign(block, 0.0f);
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < block; ++i)
                channels[0][size_t(i)] = inputSample(b * block + i);
            const float* inputs[8];
            for (size_t c = 0; c < 8; ++c)
                inputs[c] = channels[c].data();
            float* outputs[2] = {left.data(), right.data()};
            engine.processBlock(inputs, 8, outputs, 2, block);
            ASSERT_TRUE(writer->writeFromFloatArrays(outputs, 2, block));
        }
    }
    EXPECT_EQ(engine.getTransport()->getSamplePosition(), blocks * block);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->lengthInSamples, blocks * block);
    juce::AudioBuffer<float> mix(2, blocks * block);
    ASSERT_TRUE(reader->read(&mix, 0, blocks * block, 0, true, true));

    std::vector<float> in(block), left(block), right(block);
    float loudest = 0.0f;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < block; ++i)
            in[size_t(i)] = inputSample(b * block + i);
        float* outputs[2] = {left.data(), right.data()};
        reference.bridge->processChain(in.data(), outputs, block);
        // The track's fader rises from silence over the first block; after it the new project's mixer is at
        // unity volume (within 0.02 %) and panned centre, a gain of sqrt(0.5) on either side.
        for (int i = 0; i < block && b > 0; ++i)
        {
            const float centre = masterGain * std::sqrt(0.5f);
            ASSERT_NEAR(mix.getSample(0, b * block + i), left[size_t(i)] * centre,
                        2.0e-4f * std::fabs(left[size_t(i)]) + 1.0e-7f)
                << "frame " << b * block + i;
            ASSERT_NEAR(mix.getSample(1, b * block + i), right[size_t(i)] * centre,
                        2.0e-4f * std::fabs(right[size_t(i)]) + 1.0e-7f)
                << "frame " << b * block + i;
            loudest = std::max(loudest, std::fabs(left[size_t(i)]));
        }
    }
    EXPECT_GT(loudest, 0.01f) << "the rig gave sound";
}
} // namespace
