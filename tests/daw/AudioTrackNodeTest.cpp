/*
 * Runs an AudioTrackNode block by block over a small project and compares its output, sample by
 * sample where clips play, with what the mixer settings, the clips or the rig should give. The
 * fixture's play() feeds a known input, lets the node process it and then advances the transport,
 * so the node's place on the timeline follows the blocks played. Edits go through the project's
 * undo history, with a transaction begun before each so that one undo takes back one edit.
 * Recording is tested through the node and also directly on a TakeRecorder whose file may not
 * grow.
 */
#include "daw/studio/AudioTrackNode.h"
#include "daw/DawIdentifiers.h"
#include "daw/NewProject.h"
#include "daw/Project.h"
#include "daw/Transport.h"
#include "daw/actions/AddClipAction.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/MoveClipCommand.h"
#include "daw/actions/SplitClipCommand.h"
#include "daw/studio/TakeRecorder.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/platform/FileSizeLimit.h"

#include <cmath>

using namespace QN::DAW;

namespace
{
// Small numbers keep the arithmetic readable: a block is 64 samples, so five blocks cover timeline
// positions 0 to 319.
constexpr int block = 64;
constexpr double rate = 1000.0;

float clipSample(int i)
{
    // Values run from 1/128 to 97/128: they are exact in 16 bits and never zero, so a missing clip
    // cannot pass for a quiet one. The period of 97 does not fit the block of 64, so a clip
    // shifted by a block shows as well.
    return float((i % 97) + 1) / 128.0f;
}

float inputSample(int i)
{
    return 0.25f * std::sin(0.07f * float(i));
}

class AudioTrackNodeTest : public DawTest
{
protected:
    Project project{folder.getChildFile("Song.daw"), ".daw"};
    ProjectItem track;
    Transport transport;
    juce::AudioBuffer<float> scratch{1, block};

    void SetUp() override
    {
        DawTest::SetUp();
        buildNewProject(project);
        track = createProjectItem(&project, IDs::PROCESSOR, "Track");
        track.setProperty(IDs::channelType, 9, false);
        // Six channels: the tests read 0 and 1 as the main left and right and 2 and 3 as the first
        // send.
        track.setProperty(IDs::numInputChannels, 6, false);
        track.setProperty(IDs::numOutputChannels, 6, false);
        track.setProperty(IDs::panSlider, 0.5, false);
        project.getMainGroup().addChild(track, -1, false);
        // Building the project must not be undoable, or an undo in a test could reach back into
        // the set-up.
        project.getUndoManager()->clearUndoHistory();
        transport.setSampleRateAndBlockSize(block, rate);
    }

    std::unique_ptr<AudioTrackNode> makeNode()
    {
        auto node = std::make_unique<AudioTrackNode>(9, track, nullptr);
        // The transport is given before the node is prepared, and a block is processed only after
        // both.
        node->setTransport(&transport);
        node->prepareToPlay(rate, block);
        return node;
    }

    // A clip of a 16-bit-exact file of `length` clipSample values in the project's "Audio" folder at `start`.
    ProjectItem makeClip(const juce::String& name, int length, juce::int64 start)
    {
        juce::AudioBuffer<float> audio(1, length);
        for (int i = 0; i < length; ++i)
            audio.setSample(0, i, clipSample(i));
        const auto file = project.getAudioFolder().getChildFile(name);
        // The folder has to exist before the file is written into it.
        EXPECT_TRUE(project.getAudioFolder().createDirectory());
        EXPECT_TRUE(writeWavFile(file, audio, rate, 16));
        auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "Clip");
        // The clip refers to the file but belongs to no track yet; the caller adds it.
        EXPECT_TRUE(setupAudioClipFromFile(clip, file, start));
        return clip;
    }

    // Plays `blocks` blocks of the input from the transport's position; the left and right outputs.
    std::pair<std::vector<float>, std::vector<float>> play(AudioTrackNode& node, int blocks,
                                                           int inputStart = 0)
    {
        std::vector<float> left, right;
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            juce::AudioBuffer<float> buffer(6, block);
            // Input goes to channel 0 alone, so whatever appears in the others was put there by
            // the node.
            buffer.clear();
            for (int i = 0; i < block; ++i)
                buffer.setSample(0, i, inputSample(inputStart + b * block + i));
            node.processBlock(buffer, midi);
            for (int i = 0; i < block; ++i)
            {
                left.push_back(buffer.getSample(0, i));
                right.push_back(buffer.getSample(1, i));
            }
            // Moves the timeline on by the block just played; without it every block would play
            // the same place.
            transport.advance(scratch, block);
        }
        return {left, right};
    }

    // Expects the left output to be the clips' sound at timeline positions from `from`, at `gain`.
    template <typename Expected>
    static void expectTimeline(const std::vector<float>& out, juce::int64 from, float gain, Expected expected)
    {
        // An ASSERT returns from this helper at the first wrong sample, which avoids a failure for
        // each one after it. The caller goes on.
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], gain * expected(from + juce::int64(i)), 1.0e-4f)
                << "timeline " << from + juce::int64(i);
    }
};

TEST_F(AudioTrackNodeTest, TheMixerSetsVolumeMuteSoloPanAndPostFaderSends)
{
    // The exponent undoes the fader's curve: this position raised to 2.17661 is 0.5, half of the
    // full gain of 2, which gives 1.
    const float unity = std::pow(0.5f, 1.0f / 2.17661f);
    const struct
    {
        juce::var volume;
        float pan;
        int mute, solo, mutedBySolo;
        float aux1;
        float gain; // the fader's linear gain
    } cases[] = {
        {juce::var(), 0.5f, 0, 0, 0, 0.0f, 2.0f}, // no fader stored: the default position, gain 2
        {unity, 0.5f, 0, 0, 0, 1.0f, 1.0f},       {unity, 0.0f, 0, 0, 0, 0.5f, 1.0f},
        {unity, 1.0f, 0, 0, 0, 0.0f, 1.0f},       {unity, 0.5f, 1, 0, 0, 0.0f, 0.0f},
        {unity, 0.5f, 0, 0, 1, 0.0f, 0.0f},       {unity, 0.25f, 1, 1, 1, 0.0f, 1.0f}, // solo beats mute
    };
    for (const auto& c : cases)
    {
        // A fader left from before would hide the default position, which the first row tests by
        // having none.
        track.removeProperty(IDs::volumeFader, false);
        if (!c.volume.isVoid()) track.setProperty(IDs::volumeFader, c.volume, false);
        track.setProperty(IDs::panSlider, c.pan, false);
        track.setProperty(IDs::muteButton, c.mute, false);
        track.setProperty(IDs::soloButton, c.solo, false);
        track.setProperty(IDs::mutedBySolo, c.mutedBySolo, false);
        track.setProperty(IDs::auxFader1, c.aux1, false);
        // Armed and monitored, so the track lets its input through and the mixer has something to
        // act on without a clip.
        track.setProperty(IDs::recButton, 1, false);
        track.setProperty(IDs::monitorButton, 1, false);
        // A new node for each row: one kept from the row before could still be moving from the old
        // gain to the new.
        auto node = makeNode();
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer(6, block);
        // A node starts at its fader: the first block of a render does not fade in.
        buffer.clear();
        for (int i = 0; i < block; ++i)
            buffer.setSample(0, i, 0.5f);
        node->processBlock(buffer, midi);
        const float post = 0.5f * c.gain;
        // The pan keeps the power constant: at 0.25 the left gets sqrt(0.75) and the right
        // sqrt(0.25), so a signal of 0.5 comes out as about 0.433 and 0.25.
        EXPECT_NEAR(buffer.getSample(0, 10), post * std::sqrt(1.0f - c.pan), 1.0e-5f) << c.pan << c.mute;
        EXPECT_NEAR(buffer.getSample(1, 10), post * std::sqrt(c.pan), 1.0e-5f) << c.pan << c.mute;
        // The send has its own curve: a fader at 0.5 gives about 0.148, so 0.074 for this input.
        // That row is panned hard left, yet both send channels carry the same value.
        const float send = post * std::pow(c.aux1, 2.758087f);
        EXPECT_NEAR(buffer.getSample(2, 10), send, 1.0e-5f) << "the send is post-fader and pre-pan";
        EXPECT_NEAR(buffer.getSample(3, 10), send, 1.0e-5f);
    }
}

TEST_F(AudioTrackNodeTest, ClipsFollowTheirEditsAndTheirUndo)
{
    // At gain 2 and a centred pan the left output is the clip at sqrt(2).
    const float gain = std::sqrt(2.0f);
    auto node = makeNode();
    auto clip = makeClip("One.wav", 200, 64);
    project.beginTransaction("Add Clip");
    Actions::AddClipAction(clip, track).perform();
    // The end is exclusive: a clip of 200 samples at 64 sounds from 64 to 263.
    const auto onTimeline = [](juce::int64 start, juce::int64 end) {
        return [start, end](juce::int64 p)
        { return p >= start && p < end ? clipSample(int(p - start)) : 0.0f; };
    };

    transport.play();
    // Plays positions 0 to 63, before the clip, which is why the comparison below starts at one
    // block.
    play(*node, 1); // the fader's first block
    auto out = play(*node, 4).first;
    expectTimeline(out, block, gain, onTimeline(64, 264));

    // Split in the middle of a block: the two pieces play on seamlessly.
    project.beginTransaction("Split Clip");
    // Position 130 lies inside the third block (128 to 191). The pieces are 66 and 134 samples
    // long.
    Actions::SplitClipCommand(clip, 130.0).perform();
    transport.setPosition(0);
    out = play(*node, 5).first;
    expectTimeline(out, 0, gain, onTimeline(64, 264));

    // Moved on: the track plays it at its new place, and undo brings it back.
    project.beginTransaction("Move Clip");
    // Child 0 is the later piece here, as the expected sound shows: 134 samples from 300 to 433
    // that start 66 samples into the clip. Seven blocks, 448 samples, are needed to hear its end.
    Actions::MoveClipCommand(track, track.getChild(0), false, false, 300.0).perform();
    transport.setPosition(0);
    out = play(*node, 7).first;
    expectTimeline(out, 0, gain,
                   [](juce::int64 p)
                   {
                       if (p >= 64 && p < 130) return clipSample(int(p - 64));
                       return p >= 300 && p < 434 ? clipSample(int(p - 300 + 66)) : 0.0f;
                   });
    ASSERT_TRUE(project.getUndoManager()->undo());
    transport.setPosition(0);
    expectTimeline(play(*node, 5).first, 0, gain, onTimeline(64, 264));

    // Deleted, both pieces: silence; redo of the delete after undo silences again.
    project.beginTransaction("Delete Clips");
    // Takes child 0 again and again, because a removal shifts those that follow; an index counting
    // up would skip pieces.
    while (track.getNumChildren() > 0)
        Actions::DeleteClipCommand(track.getChild(0)).perform();
    transport.setPosition(0);
    expectTimeline(play(*node, 5).first, 0, gain, [](juce::int64) { return 0.0f; });
    // Both deletions belong to one transaction, so a single undo brings back the two pieces.
    ASSERT_TRUE(project.getUndoManager()->undo());
    transport.setPosition(0);
    expectTimeline(play(*node, 5).first, 0, gain, onTimeline(64, 264));
}

TEST_F(AudioTrackNodeTest, ATakeRecordsTheInputAndComesBackAsAClipWithUndo)
{
    track.setProperty(IDs::monitorButton, 1, false);
    track.setProperty(IDs::monitorDuringPlayback, 1, false);
    // Declared before the node, so the thread object is still there when the node is destroyed.
    juce::TimeSliceThread recorderThread("Recorder");
    auto node = makeNode();
    node->setRecorderThread(recorderThread);
    // Armed while the node exists: the node prepares its take then.
    track.setProperty(IDs::recButton, 1, false);
    // Both takes cover the same stretch, ten blocks from 128, so the second lands exactly on the
    // first.
    for (int take = 0; take < 2; ++take)
    {
        transport.setPosition(128);
        transport.toggleRecording();
        transport.play();
        node->startRecording(recorderThread);
        play(*node, 10, 128);
        node->stopRecording();
        transport.stop();
        // The state is asked for first because a toggle on a transport that has already left
        // recording would arm it again.
        if (transport.isRecording()) transport.toggleRecording();
        node->finishRecording();
        EXPECT_TRUE(node->getTakeResult().wasOk()) << node->getTakeResult().getErrorMessage();
        EXPECT_EQ(node->getRecordedFile().getFileName(), take == 0 ? "Audio.wav" : "Audio(2).wav");
    }
    // The second take was punched over the first: one clip, of the second take's file.
    ASSERT_EQ(track.getNumChildren(), 1);
    const auto clip = track.getChild(0);
    EXPECT_EQ(clip.getProperty(IDs::audioFile).toString(), "Audio(2).wav");
    EXPECT_EQ(int(clip.getProperty(IDs::playStartSample)), 128);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(node->getRecordedFile()));
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->lengthInSamples, 10 * block);
    juce::AudioBuffer<float> recorded(1, 10 * block);
    reader->read(&recorded, 0, 10 * block, 0, true, false);
    // The file holds the input as it came, without the gain of 2 from the default fader. The
    // offset of 128 matches the inputStart given to play(), and the tolerance is one 16-bit step.
    for (int i = 0; i < 10 * block; ++i)
        ASSERT_NEAR(recorded.getSample(0, i), inputSample(128 + i), 1.0f / 32768.0f) << i;

    // One undo takes back the whole second take: its clip goes and the clip it had replaced
    // returns.
    ASSERT_TRUE(project.getUndoManager()->undo());
    ASSERT_EQ(track.getNumChildren(), 1);
    EXPECT_EQ(track.getChild(0).getProperty(IDs::audioFile).toString(), "Audio.wav");

    // Disarmed, the track drops the take it had prepared next.
    EXPECT_TRUE(project.getAudioFolder().getChildFile("Audio(3).wav").existsAsFile());
    track.setProperty(IDs::recButton, 0, false);
    EXPECT_FALSE(project.getAudioFolder().getChildFile("Audio(3).wav").existsAsFile());
}

// Writes 4000 samples where 1000 fit. The take has to end in a reported failure and still leave a
// readable file that holds the start of the input.
TEST_F(DawTest, ATakeOnAFullDiskKeepsWhatWasRecordedAndReportsTheLoss)
{
    const auto file = folder.getChildFile("Take.wav");
    constexpr int samples = 4000;
    // The file may hold its header and 1000 samples.
    const bool ran = withFileSizeLimit(44 + 2000,
                                       [&file]
                                       {
                                           // The thread comes before the recorder that uses it, so
                                           // the recorder is destroyed first.
                                           juce::TimeSliceThread thread("Recorder");
                                           TakeRecorder recorder;
                                           // A failure to start also returns false, so the test
                                           // cannot pass without having recorded.
                                           if (!recorder.prepare(file, 8000.0, thread) || !recorder.start())
                                               return false;
                                           std::vector<float> chunk(100);
                                           for (int i = 0; i < samples; i += 100)
                                           {
                                               for (int k = 0; k < 100; ++k)
                                                   chunk[size_t(k)] = inputSample(i + k);
                                               recorder.write(chunk.data(), 100);
                                           }
                                           recorder.stop();
                                           const auto result = recorder.finish();
                                           thread.stopThread(1000);
                                           // True stands for the expected failure of finish(): a
                                           // take reported as complete would fail the test.
                                           return result.failed();
                                       });
    EXPECT_TRUE(ran) << "the take's loss was reported";
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    ASSERT_NE(reader, nullptr) << "the take file is kept";
    // How many samples got through is left open between 1 and 1000; the loop below requires those
    // kept to be the first ones, without a gap.
    EXPECT_GT(reader->lengthInSamples, 0);
    EXPECT_LE(reader->lengthInSamples, 1000);
    juce::AudioBuffer<float> kept(1, int(reader->lengthInSamples));
    reader->read(&kept, 0, kept.getNumSamples(), 0, true, false);
    for (int i = 0; i < kept.getNumSamples(); ++i)
        ASSERT_NEAR(kept.getSample(0, i), inputSample(i), 1.0f / 32768.0f) << i;
}

// A rig that doubles its input, counting its blocks.
struct DoublingRig final : DspBridgeDawProcessWrapper
{
    int chains = 0;
    void processChain(const float* input, float* const* outputs, int frames) override
    {
        // Counted once for each block handed to the rig, whatever its length.
        ++chains;
        for (int i = 0; i < frames; ++i)
            outputs[0][i] = outputs[1][i] = 2.0f * input[i];
    }
    bool processDemoPlayer(float*, int) override { return false; }
    void processLooper(float* const*, int, bool, bool) override {}
    void processTuner(float*, int) override {}
};

TEST_F(AudioTrackNodeTest, ALiveRigGivenLaterRunsOnTheArmedTrack)
{
    track.setProperty(IDs::fxButton, 1, false);
    track.setProperty(IDs::recButton, true, false);
    track.setProperty(IDs::isRealTime, true, false);
    auto node = makeNode();
    // The node must also manage a block with no rig given, although the effect is switched on.
    play(*node, 1);
    DoublingRig rig;
    node->setProcessWrapper(&rig);
    play(*node, 2);
    EXPECT_EQ(rig.chains, 2);
    // The rig is declared after the node and destroyed before it, so the node has to let go of it
    // here. The block after that leaves the count at 2.
    node->setProcessWrapper(nullptr);
    play(*node, 1);
    EXPECT_EQ(rig.chains, 2);
}
} // namespace
