/*
 * Renders DrumsPreviewEngine block by block and checks at which sample each drum hit sounds and
 * how loud it is. The fixture writes a small pattern and its audio into a temporary library, which
 * the engine finds through an environment variable. Tests enable the preview, load a pattern, wait
 * for the load and then collect the samples that are not zero. The last test reaches the engine
 * through a drum track node, which passes on the transport's tempo and mixes the preview into its
 * output.
 */
#include "drums/DrumsPreviewEngine.h"
#include "daw/NodeKinds.h"
#include "daw/Transport.h"
#include "daw/studio/DrumsTrackNode.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/daw/DrumTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <map>

namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;

TEST(DrumsPreviewEngine, SamplesPerBeatRoundToTheNearest)
{
    const struct
    {
        double rate;
        float bpm;
        // The rate times 60 over the tempo: 44100 * 60 / 97 = 27278.35 gives 27278. At 0 bpm that
        // quotient has no value, and 0 is expected.
        int samples;
    } cases[] = {{44100, 120, 22050}, {48000, 90, 32000}, {44100, 97, 27278}, {44100, 0, 0}};
    for (const auto& c : cases)
    {
        DrumsPreviewEngine engine;
        engine.setSampleRate(c.rate);
        engine.setBpm(c.bpm);
        EXPECT_EQ(engine.getSamplesPerBeat(), c.samples) << c.rate << " " << c.bpm;
    }
}

// A four-beat pattern at 120 bpm with one impulse of height k + 1 per hit k, in a library of its own.
class DrumsPreviewTest : public DawTest
{
protected:
    DrumsPreviewEngine engine;

    void SetUp() override
    {
        DawTest::SetUp();
        // Has to be set before a pattern is loaded. It holds for the whole process, so TearDown
        // removes it again.
        setenv("VANTOR_RESOURCES", folder.getFullPathName().toRawUTF8(), 1);
        ASSERT_TRUE(folder.getChildFile("Drums").createDirectory());
        ASSERT_TRUE(writeDrumMidi(folder.getChildFile("Drums/Beat.mid"), {0, 1, 2, 3}, 4));
        // Four beats of 22050 samples, the beat length at 44100 Hz and 120 bpm.
        juce::AudioBuffer<float> audio(1, 88200);
        audio.clear();
        // Different heights tell the hits apart, and starting at 1 keeps the first from being lost
        // among the zeros that play() skips.
        for (int k = 0; k < 4; ++k)
            audio.setSample(0, k * 22050, float(k + 1));
        juce::WavAudioFormat wav;
        // 32 bits makes a float file, which keeps heights above 1. The writer is destroyed as
        // SetUp returns, which completes the file before a test loads it.
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
            new juce::FileOutputStream(folder.getChildFile("Drums/Beat.wav")), rate, 1, 32, {}, 0));
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()));
        engine.setSampleRate(rate);
        engine.setBpm(120.0f);
    }
    void TearDown() override
    {
        unsetenv("VANTOR_RESOURCES");
        DawTest::TearDown();
    }

    // Loading runs in the background; without the wait a test could render before the pattern has
    // arrived.
    void load(const juce::String& name)
    {
        engine.loadPreview(name);
        engine.waitForLoad();
    }

    // Maps sample positions, counted from the start of this call, to the left channel's values
    // other than zero.
    std::map<int64_t, float> play(int blocks)
    {
        std::map<int64_t, float> heard;
        juce::AudioBuffer<float> buffer(2, block);
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            {
                // The guard covers the render call alone, since filling the map below allocates.
                RealTimeGuard guard;
                engine.renderNextBlock(buffer, block);
                EXPECT_EQ(guard.allocations(), 0);
                EXPECT_EQ(guard.mutexLocks(), 0);
            }
            for (int i = 0; i < block; ++i)
                if (buffer.getSample(0, i) != 0.0f)
                {
                    // Position 22050, for example, is block 43, sample 34: 43 * 512 + 34.
                    heard[int64_t(b) * block + i] = buffer.getSample(0, i);
                    EXPECT_EQ(buffer.getSample(1, i), buffer.getSample(0, i))
                        << "a mono loop plays on both sides";
                }
        }
        return heard;
    }
};

TEST_F(DrumsPreviewTest, APatternLoopsAloneRestartingAfterTheBlockThatPassesItsEnd)
{
    engine.setPreviewEnabled(true);
    load("Beat");
    ASSERT_TRUE(engine.hasPattern());
    // 88200 samples; the block that ends at 88576 is the last, the next starts the pattern again.
    const std::map<int64_t, float> expected = {{0, 1},     {22050, 2},  {44100, 3},  {66150, 4},
                                               {88576, 1}, {110626, 2}, {132676, 3}, {154726, 4}};
    // 346 blocks end at 177152, just where a third pass would begin, so exactly two are heard.
    EXPECT_EQ(play(2 * 173), expected);
}

TEST_F(DrumsPreviewTest, TheTempoMovesTheHitsWithoutStretchingThem)
{
    engine.setBpm(90.0f);
    engine.setPreviewEnabled(true);
    load("Beat");
    const std::map<int64_t, float> expected = {{0, 1}, {29400, 2}, {58800, 3}, {88200, 4}};
    // 229 whole blocks, 117248 samples: past the last hit at 88200 but short of the pattern's end
    // at 117600, so it does not restart.
    EXPECT_EQ(play(117600 / block), expected);
}

TEST_F(DrumsPreviewTest, MissingFilesOffOrEmptyNamesAreSilent)
{
    for (const char* name : {"", "NoSuchPattern"})
    {
        engine.setPreviewEnabled(true);
        load(name);
        EXPECT_FALSE(engine.hasPattern()) << name;
        EXPECT_TRUE(play(4).empty()) << name;
    }
    load("Beat");
    engine.setPreviewEnabled(false);
    EXPECT_TRUE(play(4).empty());
    engine.setPreviewEnabled(true);
    EXPECT_TRUE(play(4).empty()) << "switching off drops the pattern";
    load("Beat");
    // One block reaches only the first hit, as the second is 22050 samples away.
    EXPECT_EQ(play(1).size(), 1u);
}

TEST_F(DrumsPreviewTest, TheDrumTrackMixesThePreviewInExceptWhileFreezing)
{
    QN::DAW::Transport transport;
    transport.setSampleRateAndBlockSize(block, rate);
    transport.setBpm(90.0f);
    // Declared after the transport it points to, so it is destroyed first.
    DrumsTrackNode node(3, processorItem(QN::DAW::NodeKind::drumsTrack));
    node.setPreview(&engine);
    node.setTransport(&transport);
    node.prepareToPlay(rate, block);
    EXPECT_EQ(engine.getSamplesPerBeat(), 29400) << "the preview takes the transport's tempo";
    transport.setBpm(120.0f);
    EXPECT_EQ(engine.getSamplesPerBeat(), 22050);
    engine.setPreviewEnabled(true);
    load("Beat");
    juce::AudioBuffer<float> buffer(6, block);
    juce::MidiBuffer midi;
    for (const bool freezing : {true, false})
    {
        transport.setFreezing(freezing);
        node.processBlock(buffer, midi); // the fader's ramp from silence
        // Loading again starts the pattern over, so its first hit, of height 1, falls on sample 0
        // of the block measured next, where the fader doubles it to 2.
        load("Beat");
        node.processBlock(buffer, midi);
        EXPECT_EQ(buffer.getSample(0, 0), freezing ? 0.0f : 2.0f) << "stopped transport, fader at 2";
    }
    node.setPreview(nullptr);
}
} // namespace
