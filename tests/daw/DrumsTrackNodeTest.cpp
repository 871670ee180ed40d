/*
 * Plays a drum track node block by block and compares the sound frame by frame with what the clips
 * on its track call for. The fixture owns the transport, the track item and a small library of
 * synthetic patterns, in which the height of an impulse tells which hit is heard. A test makes a
 * node on the shared track, runs one block so that the gain leaves silence, adds clips, starts the
 * transport and collects the sounding frames. The node follows changes of the track by itself, so
 * tests edit the track and never tell the node. Audio blocks run under a guard that counts
 * allocations and locks.
 */
#include "daw/studio/DrumsTrackNode.h"
#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/Transport.h"
#include "daw/studio/DrumIdentifiers.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/daw/DrumTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>

using namespace QN::DAW;

namespace
{
// At this rate a beat at 120 bpm lasts 22050 samples, the number writePattern uses to place its
// hits.
constexpr double rate = 44100.0;
constexpr int block = 256;

// A drum library of its own: patterns recorded at 120 bpm, one impulse of height k + 1 per hit k.
class DrumsTrackTest : public DawTest
{
protected:
    // Transport and track are members, so they outlive the nodes, which are local to the tests and
    // refer to both.
    Transport transport;
    ProjectItem track = processorItem(NodeKind::drumsTrack);

    void SetUp() override
    {
        DawTest::SetUp();
        // Has to be set before a node is given clips, since the patterns are looked up by name in
        // this folder.
        setenv("VANTOR_RESOURCES", folder.getFullPathName().toRawUTF8(), 1);
        ASSERT_TRUE(folder.getChildFile("Drums").createDirectory());
        // The hits of Pat lie at frames 0, 22050, 44100 and 66150 of its recording, with the
        // heights 1, 2, 3 and 4.
        writePattern("Pat", {0.0, 1.0, 2.0, 3.0}, 4.0);
        writePattern("Pre", {0.0}, 1.0);
        writePattern("Post", {0.0, 1.0}, 2.0);
        writePattern("Cym", {0.0}, 0.1);
        transport.setSampleRateAndBlockSize(block, rate);
        transport.setBpm(120.0f);
    }
    void TearDown() override
    {
        unsetenv("VANTOR_RESOURCES");
        DawTest::TearDown();
    }

    // A flat pattern holds 1 all along instead of the impulses.
    void writePattern(const juce::String& name, std::initializer_list<double> beats, double length,
                      bool flat = false)
    {
        // The MIDI file gives the hits and the length in beats and the recording gives the sound.
        // Both carry the same name and have to agree on where the hits are.
        ASSERT_TRUE(writeDrumMidi(folder.getChildFile("Drums/" + name + ".mid"), beats, length));
        // The ten extra frames let the recording run slightly past its nominal length: 4 beats
        // give 88210 frames.
        juce::AudioBuffer<float> audio(1, int(length * 22050) + 10);
        audio.clear();
        if (flat) juce::FloatVectorOperations::fill(audio.getWritePointer(0), 1.0f, audio.getNumSamples());
        float height = 1.0f;
        for (double beat : beats)
            if (!flat) audio.setSample(0, int(beat * 22050), height++);
        juce::WavAudioFormat wav;
        // At 32 bits the WAV file holds floating point samples, so heights above 1 are not
        // clipped. The writer owns the stream once it is made, and completes the file when it goes
        // out of scope at the end of this method.
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
            new juce::FileOutputStream(folder.getChildFile("Drums/" + name + ".wav")), rate, 1, 32, {}, 0));
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()));
    }

    // Names are given as pairs of property and pattern, so a test sets just the parts it needs.
    // The item belongs to no project and is not on the track until the test adds it.
    ProjectItem clip(int id, float start, float end,
                     std::initializer_list<std::pair<juce::Identifier, juce::String>> names)
    {
        ProjectItem item(nullptr, juce::ValueTree(IDs::MIDICLIP));
        item.setProperty(IDs::clipId, id, false);
        item.setProperty(IDs::playStartBeat, start, false);
        item.setProperty(IDs::playEndBeat, end, false);
        for (const auto& [key, value] : names)
            item.setProperty(key, value, false);
        return item;
    }

    // The node is built on the shared track item. Properties set before this call are there from
    // the start, while later ones reach it as changes; some tests use both ways on purpose.
    std::unique_ptr<DrumsTrackNode> makeNode()
    {
        auto node = std::make_unique<DrumsTrackNode>(3, track);
        node->setTransport(&transport);
        node->prepareToPlay(rate, block);
        return node;
    }

    // Plays blocks from the position; returns the frames of the channel that carry sound.
    std::map<int64_t, float> play(DrumsTrackNode& node, int64_t from, int blocks, int channel = 0)
    {
        // Keyed by project sample, so a frame that sounds twice would appear once. The loop test,
        // where hits repeat, keeps a list instead.
        std::map<int64_t, float> heard;
        // Channels 0 and 1 are the main output, 2 and 3 the first send, 4 and 5 the second. The
        // buffer is not cleared between blocks, so the node has to write its silence itself.
        juce::AudioBuffer<float> buffer(6, block);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            // The position is set by hand for each block; the transport does not advance here.
            // Calling play again from 0 therefore repeats the same stretch.
            transport.setPosition(from + int64_t(b) * block);
            {
                // Covers the node's block alone. The map below allocates when it grows and must
                // stay outside the guard.
                RealTimeGuard guard;
                node.processBlock(buffer, midi);
                EXPECT_EQ(guard.allocations(), 0);
                EXPECT_EQ(guard.mutexLocks(), 0);
            }
            for (int i = 0; i < block; ++i)
                if (std::abs(buffer.getSample(channel, i)) > 1e-6f)
                    heard[from + int64_t(b) * block + i] = buffer.getSample(channel, i);
        }
        return heard;
    }
};

TEST_F(DrumsTrackTest, FillsTakeTheirLengthsFromTheClipsEnds)
{
    // Pre lasts 1 beat from the clip's start and Post 2 beats up to its end. A clip of 8 beats
    // leaves the pattern beats 1 to 6. A clip of 2 beats leaves it nothing, since it would run
    // from 1 to 0, and the two fills overlap.
    const struct
    {
        float end;
        float patternFrom, patternTo, postFrom;
    } cases[] = {{8.0f, 1.0f, 6.0f, 6.0f}, {2.0f, 1.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // Made before the clip is added, so the items checked below come from the node's reaction
        // to the new child.
        auto node = makeNode();
        track.addChild(clip(5, 0.0f, c.end,
                            {{DrumIDs::drumSampleName, "Pat"},
                             {DrumIDs::drumPrefillSampleName, "Pre"},
                             {DrumIDs::drumPostfillSampleName, "Post"}}),
                       -1, false);
        const auto& player = node->getPatternPlayer();
        ASSERT_EQ(player.getNumItems(), 3);
        // The three parts share one player. The pattern has the clip's own id, and each fill has
        // that id plus a fixed offset.
        const auto* pattern = player.findItem(5);
        const auto* pre = player.findItem(5 + DrumsTrackNode::prefillOffset);
        const auto* post = player.findItem(5 + DrumsTrackNode::postfillOffset);
        ASSERT_TRUE(pattern && pre && post);
        // The active range counts from the item's own start beat, so the start is added to get
        // project beats.
        EXPECT_EQ(pattern->startBeat + pattern->activeFrom, c.patternFrom);
        EXPECT_EQ(pattern->startBeat + pattern->activeTo, c.patternTo);
        EXPECT_EQ(pre->startBeat, 0.0f);
        EXPECT_EQ(pre->activeTo, 1.0f);
        EXPECT_EQ(post->startBeat, c.postFrom);
        EXPECT_EQ(post->startBeat + post->activeTo, c.end);
        EXPECT_LT(player.indexOf(pattern), player.indexOf(pre)) << "equal starts keep the order of adding";
        track.removeAllChildren(false);
        EXPECT_EQ(player.getNumItems(), 0);
    }
}

TEST_F(DrumsTrackTest, ClipsPlayOnTheBeatGridAtTwoTemposAndRemovalTakesEverything)
{
    for (const float bpm : {120.0f, 90.0f})
    {
        transport.setBpm(bpm);
        // At this fader position the gain is about 1, so the heights heard are those of the
        // recording.
        track.setProperty(IDs::volumeFader, 0.7273, false);
        auto node = makeNode();
        play(*node, 0, 1); // the fader's ramp from silence
        transport.play();
        auto item =
            clip(2, 1.0f, 5.0f, {{DrumIDs::drumSampleName, "Pat"}, {DrumIDs::drumCymbalSampleName, "Cym"}});
        track.addChild(item, -1, false);
        std::map<int64_t, float> expected;
        // Hits fall on beats 1 to 4: frames 22050, 44100, 66150 and 88200 at 120 bpm, and 29400,
        // 58800, 88200 and 117600 at 90 bpm. The pattern was recorded at 120, so at 90 the hits
        // move apart but keep their height.
        for (int k = 0; k < 4; ++k)
            expected[int64_t(transport.beatsToSamples(1.0f + float(k)))] = float(k + 1);
        // The cymbal's impulse joins the first hit.
        expected.begin()->second += 1.0f;
        // Runs to about beat 6, one beat past the end of the clip, to catch sound that does not
        // stop with it.
        const auto heard = play(*node, 0, int(transport.beatsToSamples(6.0f)) / block);
        // An equal count means that each hit is a single frame: stretching must not smear or
        // repeat an impulse.
        ASSERT_EQ(heard.size(), expected.size()) << bpm;
        for (const auto& [frame, value] : expected)
        {
            ASSERT_EQ(heard.count(frame), 1u) << bpm << " bpm frame " << frame;
            EXPECT_NEAR(heard.at(frame), value, 1e-3f) << bpm << " bpm frame " << frame;
        }
        EXPECT_EQ(node->getCymbalPlayer().getNumItems(), 1);
        track.removeAllChildren(false);
        EXPECT_EQ(node->getCymbalPlayer().getNumItems(), 0);
        // The transport is still playing, so the silence comes from the removal and not from a
        // stop.
        EXPECT_TRUE(play(*node, 0, int(transport.beatsToSamples(6.0f)) / block).empty());
        track.addChild(item, -1, false); // as an undo of the removal puts it back
        EXPECT_EQ(node->getCymbalPlayer().getNumItems(), 1);
        EXPECT_EQ(node->getPatternPlayer().getNumItems(), 1);
        transport.stop();
        // Leaves the shared track empty for the node of the next tempo.
        track.removeAllChildren(false);
    }
}

TEST_F(DrumsTrackTest, MuteSoloVolumeAndPostFaderSends)
{
    // Solo wins over both kinds of mute. Without it, either the track's own mute or the one caused
    // by another track's solo is enough to silence the track.
    const struct
    {
        int solo, mute, mutedBySolo;
        bool sounds;
    } switches[] = {{0, 0, 0, true}, {0, 1, 0, false}, {1, 1, 0, true}, {0, 0, 1, false}, {1, 0, 1, true}};
    for (const auto& s : switches)
    {
        track.setProperty(DrumIDs::soloButton, s.solo, false);
        track.setProperty(DrumIDs::muteButton, s.mute, false);
        track.setProperty(IDs::mutedBySolo, s.mutedBySolo, false);
        // Opens the second send and leaves the first at its default, which has to be closed.
        track.setProperty(IDs::auxFader2, 1.0, false);
        // The loop checks the gain of a track that has no fader value, so the property must be
        // gone before the node is made.
        track.removeProperty(IDs::volumeFader, false);
        auto node = makeNode();
        play(*node, 0, 1);
        track.addChild(clip(1, 0.0f, 4.0f, {{DrumIDs::drumSampleName, "Pat"}}), -1, false);
        transport.play();
        // One block from 0 holds just the first hit of Pat, of height 1, which the gain of 2
        // brings to 2. The next hit is at frame 22050.
        const auto main = play(*node, 0, 1);
        // Plays the same block again and reads the second send this time.
        const auto send2 = play(*node, 0, 1, 4);
        EXPECT_EQ(main.size(), s.sounds ? 1u : 0u) << s.solo << s.mute << s.mutedBySolo;
        if (s.sounds)
        {
            EXPECT_NEAR(main.at(0), 2.0f, 1e-4f) << "without a fader value the gain is 2";
            EXPECT_NEAR(send2.at(0), 2.0f, 1e-4f) << "the send follows the fader";
        }
        EXPECT_TRUE(play(*node, 0, 1, 2).empty()) << "send 1 is closed";
        transport.stop();
        track.removeAllChildren(false);
    }
}

TEST_F(DrumsTrackTest, AVolumeChangeRampsOverTheNextBlock)
{
    // Impulses could not show a ramp; with a constant 1 the output is the gain itself, frame by
    // frame.
    writePattern("Flat", {0.0}, 1.0, true);
    track.setProperty(IDs::volumeFader, 0.7273, false);
    auto node = makeNode();
    play(*node, 0, 1);
    track.addChild(clip(1, 0.0f, 1.0f, {{DrumIDs::drumSampleName, "Flat"}}), -1, false);
    transport.play();
    auto heard = play(*node, 0, 1);
    ASSERT_EQ(heard.size(), size_t(block));
    EXPECT_NEAR(heard.at(block - 1), 1.0f, 1e-3f);
    // Changed between two blocks, so the whole ramp lies in the next one: gain 1 at frame 256, 0.5
    // at frame 384, and silence from frame 512.
    track.setProperty(IDs::volumeFader, 0.0, false);
    heard = play(*node, block, 1);
    EXPECT_NEAR(heard.at(block), 1.0f, 1e-2f) << "the ramp starts at the old gain";
    EXPECT_NEAR(heard.at(block + block / 2), 0.5f, 1e-2f);
    EXPECT_TRUE(play(*node, 2 * block, 1).empty());
    EXPECT_EQ(node->getParameterText(IDs::eqLowKnob), "-15.0 dB");
    // An identifier that is no parameter of the node gives an empty text.
    EXPECT_EQ(node->getParameterText(IDs::name), "");
}
} // namespace

TEST_F(DrumsTrackTest, TheTrackEqBringsEachBandToItsKnobsGain)
{
    writePattern("Flat", {0.0}, 1.0, true);
    // The knobs reach 15 dB either way: position 1 multiplies the signal by about 5.62, and
    // position 0 by about 0.178.
    const float boost = std::pow(10.0f, 15.0f / 20.0f);
    // A steady signal is what the low shelf acts on; the mid peak and the high shelf leave it alone.
    const struct
    {
        const juce::Identifier& knob;
        float position;
        bool setBeforeTheNode;
        float gain;
    } cases[] = {{IDs::eqLowKnob, 1.0f, false, boost},
                 {IDs::eqLowKnob, 0.0f, true, 1.0f / boost},
                 {IDs::eqMidKnob, 1.0f, false, 1.0f},
                 {IDs::eqHiKnob, 0.0f, false, 1.0f}};
    for (const auto& c : cases)
    {
        track.setProperty(IDs::volumeFader, 0.7273, false);
        if (c.setBeforeTheNode) track.setProperty(c.knob, c.position, false);
        auto node = makeNode();
        play(*node, 0, 1);
        if (!c.setBeforeTheNode) track.setProperty(c.knob, c.position, false);
        track.addChild(clip(1, 0.0f, 1.0f, {{DrumIDs::drumSampleName, "Flat"}}), -1, false);
        transport.play();
        // The filter needs time to settle after the sound begins. The check reads frame 8192, the
        // first of the block after 32 whole ones and well inside the 22050 frames of the pattern.
        const int settled = 32;
        const auto heard = play(*node, 0, settled + 1);
        ASSERT_EQ(heard.count(settled * block), 1u) << c.knob.toString();
        // The tolerance is a fraction of the gain, so cut and boost are held to the same relative
        // accuracy.
        EXPECT_NEAR(heard.at(settled * block), c.gain, 2e-3f * c.gain) << c.knob.toString() << " " << c.position;
        transport.stop();
        track.removeAllChildren(false);
        // Removes the knob's value so that it does not act in the next case.
        track.removeProperty(c.knob, false);
    }
}

// The locators lie at samples 22050 and 55125. The first pass starts at 0 and plays hits 1, 2 and
// 3; after each jump back hits 2 and 3 come again. Hit 4, at sample 66150, lies beyond the right
// locator and is never heard.
TEST_F(DrumsTrackTest, ALoopBetweenTheLocatorsReplaysTheHitsOnTheBeatGrid)
{
    track.setProperty(IDs::volumeFader, 0.7273, false);
    auto node = makeNode();
    play(*node, 0, 1);
    track.addChild(clip(1, 0.0f, 4.0f, {{DrumIDs::drumSampleName, "Pat"}}), -1, false);
    // From beat 1 to beat 2.5: the block that holds the right locator carries no hit.
    transport.setLeftLocatorBeats(1.0);
    transport.setRightLocatorBeats(2.5);
    transport.setLooping(true);
    transport.setPosition(0);
    transport.play();
    std::vector<std::pair<int64_t, float>> heard; // the project sample and height of each sounding frame
    juce::AudioBuffer<float> buffer(6, block), scratch(1, block);
    juce::MidiBuffer midi;
    // As the engine runs it: a block, then the transport moves; three passes, each ended by a jump back.
    for (int jumps = 0; jumps < 3;)
    {
        // Read before the transport advances, because the frames of this block count from here.
        const int64_t from = transport.getSamplePosition();
        {
            RealTimeGuard guard;
            node->processBlock(buffer, midi);
            EXPECT_EQ(guard.allocations(), 0);
        }
        for (int i = 0; i < block; ++i)
            if (std::abs(buffer.getSample(0, i)) > 1e-6f) heard.emplace_back(from + i, buffer.getSample(0, i));
        transport.advance(scratch, block);
        // While playing, the position falls only when the loop jumps back. The third jump ends the
        // test right after the third pass.
        if (transport.getSamplePosition() < from) ++jumps;
    }
    const auto beat = [&](float b) { return int64_t(transport.beatsToSamples(b)); };
    // The hits in the order they are heard, three from the first pass and two from each of the
    // others. Repeated positions are why a list is compared here.
    const std::vector<std::pair<int64_t, float>> hits = {{beat(0), 1.0f}, {beat(1), 2.0f}, {beat(2), 3.0f},
                                                         {beat(1), 2.0f}, {beat(2), 3.0f}, {beat(1), 2.0f},
                                                         {beat(2), 3.0f}};
    ASSERT_EQ(heard.size(), hits.size());
    for (size_t k = 0; k < hits.size(); ++k)
    {
        EXPECT_EQ(heard[k].first, hits[k].first) << "hit " << k;
        EXPECT_NEAR(heard[k].second, hits[k].second, 1e-3f) << "hit " << k;
    }
    transport.stop();
}
