// The offline renderer: whole blocks of a node's output into a file beside its final name, the transport as it
// was afterwards, and a cancelled or failed render that leaves no file behind.
#include "daw/ThreadedBouncer.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/Transport.h"
#include "daw/audio/OpenAudioFile.h"
#include "daw/studio/StudioNodesFactory.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/platform/FileSizeLimit.h"

#include <memory>

using namespace QN::DAW;

namespace
{
constexpr double rate = 1000.0;
// A render runs on for this many samples past the end of its range, so a range of 100 samples asks
// for 5100.
constexpr int tail = 5000; // five seconds at the rate
constexpr int block = ThreadedBouncer::graphBlockSize;

float clipSample(int i)
{
    // The values run from 1/128 to 89/128 and are never zero, so a dropped stretch of the clip
    // differs from the sound at every sample.
    return float((i % 89) + 1) / 128.0f;
}

// Counts how a render ends and keeps each reported percentage. The bouncer is given the address of
// this object, so the tests let the render thread stop before the listener goes out of scope.
struct Listener final : ThreadedBouncerListener
{
    void bounceCancelled() override { ++cancelled; }
    void bounceFinished() override { ++finished; }
    void bounceProgress(float percent) override { progress.push_back(percent); }

    // True after either ending. A failed render arrives as bounceCancelled, so a wait on finished
    // alone could be in vain.
    bool ended() const { return cancelled + finished > 0; }

    std::atomic<int> cancelled{0}, finished{0};
    std::vector<float> progress;
};

// A new project on an engine of its own without a rig, with a clip of clipSample values on audio track 1
// (played from its clips), prepared for blocks of `liveBlock`.
struct Studio
{
    Studio(const juce::File& folder, const juce::String& name, int liveBlock)
        : project(folder.getChildFile(name + ".daw"), ".daw")
    {
        engine.setup();
        engine.setNodesFactory(&factory);
        // The eight inputs and two outputs match what the live run passes to processBlock.
        engine.prepare(liveBlock, 8, 2, rate);
        buildNewProject(project);
        engine.setProject(&project);
        auto item = track().getItem();
        item.setProperty(IDs::fxButton, 0, false);
        juce::AudioBuffer<float> audio(1, 3000);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(0, i, clipSample(i));
        const auto file = project.getAudioFolder().getChildFile("Clip.wav");
        EXPECT_TRUE(project.getAudioFolder().createDirectory());
        // An earlier studio with the same audio folder may have written the clip already. Its
        // samples would be the same, so it is kept.
        if (!file.existsAsFile())
        {
            EXPECT_TRUE(writeWavFile(file, audio, rate, 16));
        }
        auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "Clip");
        EXPECT_TRUE(setupAudioClipFromFile(clip, file, 300));
        // The clip has its file and its id before it joins the track, so the track never holds it
        // half set up.
        clip.setProperty(IDs::clipId, 1, false);
        item.addChild(clip, -1, false);
    }

    Nodes::DawNode& node(int kind, int index) const
    {
        // The index counts from zero and is not checked, so the project must hold more than
        // `index` nodes of this kind. track() takes the second audio track.
        return *engine.getNodeById(engine.getNodeIdsWithChannelType(kind)[index]);
    }
    Nodes::DawNode& track() const { return node(NodeKind::audioTrack, 1); }
    Transport& transport() const { return *engine.getTransport(); }

    // Renders the node (the track when -1) into `file` over the range. The transport is not set freezing (the
    // managers' part), so that the master node keeps its live output gain.
    void bounce(Listener& listener, const juce::File& file, int64_t start, int64_t end, const juce::String& ext = ".wav",
                int bits = 24, int nodeId = -1)
    {
        // Range, listener and target are all in place before startBounce, because an empty range
        // reports its end before that call returns. A range of -1 to -1 stands for the transport's
        // locators.
        engine.setBounceRange(start, end);
        engine.getBouncer()->setListener(&listener);
        engine.getBouncer()->setSingleNodeMode(false);
        engine.addBounceTarget(nodeId == -1 ? track().getFilterId() : nodeId, file, bits, ext);
        engine.startBounce();
    }

    // Members are destroyed in reverse order, so the factory, whose address the engine is given,
    // outlives the engine.
    StudioNodesFactory factory{nullptr};
    Engine engine;
    Project project;
};

// Runs a live engine first and collects what two of its nodes put out. Each node is then rendered
// twice in a fresh studio, once over a given range and once from the locators, and the file must
// match the live samples.
TEST_F(DawTest, AGraphRenderWritesTheLiveSoundInWholeBlocksAndPutsTheTransportBack)
{
    // 10 blocks and 100 samples from the start to the end plus the tail: the last 100 are not rendered.
    constexpr int64_t start = 200;
    constexpr int64_t end = start + 10 * block + 100 - tail;
    constexpr float total = 10 * block + 100;
    // The track with the clip, and the graph's output (where the armed real-time track's input would come
    // back round if the render fed its output in again).
    const std::pair<int, int> targets[] = {{NodeKind::audioTrack, 1}, {NodeKind::audioOutput, 0}};
    // The live sound: each target's output in blocks of the render's size, from the same start.
    Studio live(folder, "Live", block);
    live.transport().setPosition(start);
    live.transport().play();
    // Indexed by target and then by channel; each vector grows to 10 * block samples.
    std::vector<float> expected[2][2];
    std::vector<float> silence(block, 0.0f), left(block), right(block);
    const float* inputs[8];
    std::fill(std::begin(inputs), std::end(inputs), silence.data());
    for (int b = 0; b < 10; ++b)
    {
        float* outputs[] = {left.data(), right.data()};
        live.engine.processBlock(inputs, 8, outputs, 2, block);
        for (size_t t = 0; t < 2; ++t)
            for (int c = 0; c < 2; ++c)
            {
                // The output is copied after each block, before the next processBlock call
                // produces new output.
                const auto* tap = live.node(targets[t].first, targets[t].second).getTapBuffer();
                expected[t][c].insert(expected[t][c].end(), tap->getReadPointer(c), tap->getReadPointer(c) + block);
            }
    }

    // Given as a range, and as the locators.
    int bounces = 0;
    for (size_t t = 0; t < 2; ++t)
        for (const bool fromLocators : {false, true})
        {
            SCOPED_TRACE(juce::String(targets[t].first) + (fromLocators ? " locators" : " range"));
            const auto name = "Bounce" + juce::String(++bounces);
            Studio studio(folder, name, 64);
            auto& transport = studio.transport();
            // In the range case the locators lie away from the range, so a render that wrongly
            // took 400 to 800 would give a file of another length.
            transport.setLeftLocator(fromLocators ? start : 400);
            transport.setRightLocator(fromLocators ? end : 800);
            // Looping and position 123 are there to be disturbed: the render starts at 200 and has
            // to run on past the right locator, yet both settings must be back afterwards.
            transport.setLooping(true);
            transport.setPosition(123);
            Listener listener;
            const auto file = folder.getChildFile(name + ".wav");
            studio.bounce(listener, file, fromLocators ? -1 : start, fromLocators ? -1 : end, ".wav", 24,
                          studio.node(targets[t].first, targets[t].second).getFilterId());
            // The report of the end and the exit of the thread are separate events, so both are
            // awaited before the file and the transport are read.
            ASSERT_TRUE(runMessagesUntil([&] { return listener.ended() && !studio.engine.getBouncer()->isThreadRunning(); }));
            EXPECT_EQ(listener.finished, 1);
            EXPECT_EQ(listener.cancelled, 0);
            ASSERT_EQ(listener.progress.size(), 10u);
            // Each report gives the position where its block begins, measured against the full
            // length. The first is 0 and the tenth is 9 * block / (10 * block + 100), a little
            // under 90 percent, so 100 is never reported.
            for (size_t b = 0; b < 10; ++b)
                EXPECT_FLOAT_EQ(listener.progress[b], float(b * block) / total * 100.0f);

            const auto reader = Audio::openAudioFile(file);
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->lengthInSamples, 10 * block);
            EXPECT_EQ(reader->numChannels, 2u);
            EXPECT_EQ(reader->bitsPerSample, 24u);
            EXPECT_EQ(reader->sampleRate, rate);
            juce::AudioBuffer<float> written(2, 10 * block);
            ASSERT_TRUE(reader->read(&written, 0, 10 * block, 0, true, true));
            float loudest = 0.0f;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 10 * block; ++i)
                {
                    // One step of a 24-bit sample is 1/8388608, about 1.2e-7, so the tolerance
                    // leaves room for some eight steps of rounding.
                    ASSERT_NEAR(written.getSample(c, i), expected[t][c][size_t(i)], 1.0e-6f) << c << " " << i;
                    loudest = std::max(loudest, std::abs(expected[t][c][size_t(i)]));
                }
            // Without this check, a silent live run and a silent render would match and pass.
            EXPECT_GT(loudest, 0.01f) << "the clip sounds in the render";

            EXPECT_EQ(transport.getLeftLocator(), fromLocators ? start : 400);
            EXPECT_EQ(transport.getRightLocator(), fromLocators ? end : 800);
            EXPECT_EQ(transport.getSamplePosition(), 123);
            EXPECT_TRUE(transport.isLooping());
            EXPECT_FALSE(transport.isPlaying());
            EXPECT_FALSE(transport.isFreezing());
            // The render works in blocks of graphBlockSize, so the graph has to return to the 64
            // it was prepared with.
            EXPECT_EQ(studio.engine.getGraph()->getBlockSize(), 64);
            // The studios share one folder, so it holds one finished file for each render so far.
            EXPECT_EQ(filesIn(folder), bounces) << "no temporary file is left";
        }
}

// The end is expected before startBounce returns, with no messages run in between. The tail is not
// added to an empty range, which would otherwise leave 5000 samples to render.
TEST_F(DawTest, ARangeOfNothingFinishesAtOnceWithoutARender)
{
    Studio studio(folder, "Song", 64);
    Listener listener;
    studio.bounce(listener, folder.getChildFile("Nothing.wav"), 0, 0);
    EXPECT_EQ(listener.finished, 1);
    EXPECT_FALSE(studio.engine.getBouncer()->isThreadRunning());
    EXPECT_FALSE(studio.engine.getBouncer()->isRendering());
}

TEST_F(DawTest, ACancelledRenderKeepsTheOldFileAndTellsOnlyTheCanceller)
{
    Studio studio(folder, "Song", 64);
    const auto file = folder.getChildFile("Mix.wav");
    ASSERT_TRUE(file.replaceWithText("the mix before"));
    studio.transport().setPosition(77);
    Listener listener;
    // With the tail this is 65000 samples, long enough for the render to be still under way at the
    // third progress report.
    studio.bounce(listener, file, 0, 60000);
    ASSERT_TRUE(runMessagesUntil([&] { return listener.progress.size() >= 3; }));
    studio.engine.getBouncer()->cancel();
    // cancel() tells the listener before it returns, while the thread may still be running. The
    // same count once the thread has stopped shows that the ending is not reported twice.
    EXPECT_EQ(listener.cancelled, 1);
    ASSERT_TRUE(runMessagesUntil([&] { return !studio.engine.getBouncer()->isThreadRunning(); }));
    EXPECT_EQ(listener.finished, 0);
    EXPECT_EQ(listener.cancelled, 1);
    EXPECT_LT(listener.progress.size(), 60u);
    // A cancelled render leaves a failed result as well, so the result alone does not tell a
    // cancel from an error.
    EXPECT_FALSE(studio.engine.getBouncer()->getResult().wasOk());
    EXPECT_EQ(file.loadFileAsString(), "the mix before");
    EXPECT_EQ(filesIn(folder), 1) << "the temporary file is gone";
    EXPECT_EQ(studio.transport().getSamplePosition(), 77);
    EXPECT_FALSE(studio.transport().isPlaying());
    EXPECT_FALSE(studio.transport().isFreezing());
}

TEST_F(DawTest, TheExtensionChoosesTheFormatAndATargetThatCannotBeWrittenFailsTheRender)
{
    // A plain file stands where Plain/In.wav needs a folder, so that target cannot be created.
    ASSERT_TRUE(folder.getChildFile("Plain").replaceWithText("a file, not a folder"));
    struct Case
    {
        const char* name;
        const char* extension;
        int bits;
        bool knownNode;
        int writtenBits; // 0: the render fails and writes nothing
    };
    // The extension handed to the bouncer decides, not the file's name, and its case counts:
    // Upper.aif is asked for as .AIF and fails. AIFF asked for at 32 bits is written at 24.
    const Case cases[] = {{"Wav.wav", ".wav", 16, true, 16},  {"Aiff.aif", ".aif", 32, true, 24},
                          {"Upper.aif", ".AIF", 16, true, 0}, {"Other.mp3", ".mp3", 16, true, 0},
                          {"Plain/In.wav", ".wav", 16, true, 0}, {"Unknown.wav", ".wav", 16, false, 0}};
    // One studio serves the cases in turn, so each render starts from the state the one before it
    // left.
    Studio studio(folder, "Song", 64);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Listener listener;
        const auto file = folder.getChildFile(c.name);
        studio.bounce(listener, file, 0, 100, c.extension, c.bits, c.knownNode ? -1 : 999);
        ASSERT_TRUE(runMessagesUntil([&] { return listener.ended() && !studio.engine.getBouncer()->isThreadRunning(); }));
        EXPECT_EQ(listener.finished, c.writtenBits != 0 ? 1 : 0);
        // A failed render ends in bounceCancelled, the same call that a cancel makes.
        EXPECT_EQ(listener.cancelled, c.writtenBits != 0 ? 0 : 1);
        EXPECT_EQ(studio.engine.getBouncer()->getResult().wasOk(), c.writtenBits != 0);
        EXPECT_FALSE(studio.transport().isFreezing());
        const auto reader = Audio::openAudioFile(file);
        ASSERT_EQ(reader != nullptr, c.writtenBits != 0);
        if (reader == nullptr) continue;
        EXPECT_EQ(reader->bitsPerSample, unsigned(c.writtenBits));
        EXPECT_EQ(reader->getFormatName(), c.writtenBits == 24 ? "AIFF file" : "WAV file");
        // 100 samples and the tail make 5100. Four whole blocks fit and a fifth does not only
        // while the block is 1021 to 1275 samples, so a graphBlockSize outside that range changes
        // this count.
        EXPECT_EQ(reader->lengthInSamples, 4 * block) << "5.1 seconds: four whole blocks";
    }
}

TEST_F(DawTest, ARenderThatFillsTheDiskIsReportedAsFailedAndKeepsTheOldFile)
{
    const auto file = folder.getChildFile("Full.wav");
    ASSERT_TRUE(file.replaceWithText("the mix before"));
    // Room for the clip and about a quarter of the render's 65 blocks.
    const bool ran = withFileSizeLimit(100000,
                                       [&]
                                       {
                                           // At 24 bits in stereo a sample takes 6 bytes, so
                                           // 100000 bytes are used up after some 16600 of the
                                           // 65000 samples. The clip, 3000 samples of 2 bytes,
                                           // fits.
                                           Studio studio(folder, "Full", 64);
                                           Listener listener;
                                           studio.bounce(listener, file, 0, 60000);
                                           // The outcome is folded into one value, so a false
                                           // result does not say which condition failed.
                                           return runMessagesUntil(
                                                      [&] { return listener.ended() &&
                                                                   !studio.engine.getBouncer()->isThreadRunning(); }) &&
                                                  listener.cancelled == 1 && listener.finished == 0 &&
                                                  listener.progress.size() < 65 &&
                                                  studio.engine.getBouncer()->getResult().failed();
                                       });
    EXPECT_TRUE(ran) << "the failed write was reported";
    EXPECT_EQ(file.loadFileAsString(), "the mix before");
    EXPECT_EQ(filesIn(folder), 1) << "the temporary file is gone";
}
} // namespace
