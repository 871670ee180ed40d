/*
 * Renders the drum players block by block against a transport and compares the non-zero output
 * samples, keyed by frame, with a computed map. Recordings carry single impulses or rising values,
 * so that a sample's height tells which slice or place in the sound it came from. Clock::play()
 * sets the position before each block and by default checks that rendering neither allocates nor
 * locks a mutex. Two further tests check the slicing and the order of items without rendering.
 */
#include "daw/Transport.h"
#include "daw/studio/DrumCymbalPlayer.h"
#include "daw/studio/DrumPatternPlayer.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <map>

using QN::DAW::Transport;

namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;
constexpr double patternTempo = 120.0;

// Hits at these beats of a pattern recorded at 120 bpm.
juce::MidiMessageSequence hitsAt(std::initializer_list<double> beats, bool withTempo = true)
{
    juce::MidiMessageSequence hits;
    // A tempo event holds microseconds per beat: 60000000 / 120 = 500000.
    if (withTempo) hits.addEvent(juce::MidiMessage::tempoMetaEvent(int(60.0e6 / patternTempo)), 0.0);
    for (double beat : beats)
        hits.addEvent(juce::MidiMessage::noteOn(10, 36, uint8_t(100)), beat);
    // One note-off is enough: updateMatchedPairs() ends an earlier hit where the next one of the
    // same note starts.
    hits.addEvent(juce::MidiMessage::noteOff(10, 36), 4.0);
    hits.updateMatchedPairs();
    return hits;
}

// A mono recording that is silent but for one impulse at the start of each slice, of height slice + 1.
juce::AudioBuffer<float> markedRecording(const juce::MidiMessageSequence& hits, int length)
{
    juce::AudioBuffer<float> recording(1, length);
    recording.clear();
    // The impulses are placed with sliceHits() itself, so tests built on this recording cannot
    // show a wrong slice start; the slicing test checks that with fixed numbers. The length must
    // reach past the last slice's first sample.
    const auto slices = DrumPatternPlayer::sliceHits(hits, rate, length);
    for (size_t k = 0; k < slices.size(); ++k)
        recording.setSample(0, int(slices[k].first), float(k + 1));
    return recording;
}

struct Clock
{
    Transport transport;
    explicit Clock(float bpm)
    {
        transport.setSampleRateAndBlockSize(block, rate);
        transport.setBpm(bpm);
        transport.play();
    }
    // Renders consecutive blocks from the position; the non-zero samples of channel `channel` by frame.
    template <typename Player>
    std::map<int64_t, float> play(Player& player, int64_t from, int blocks, int channel = 0,
                                  bool guarded = true)
    {
        std::map<int64_t, float> heard;
        juce::AudioBuffer<float> buffer(2, block);
        for (int b = 0; b < blocks; ++b)
        {
            const int64_t at = from + int64_t(b) * block;
            transport.setPosition(at);
            buffer.clear();
            {
                // The guard's scope ends before the results are stored, because inserting into the
                // map allocates.
                RealTimeGuard guard;
                player.render(buffer, block);
                if (guarded)
                {
                    EXPECT_EQ(guard.allocations(), 0);
                    EXPECT_EQ(guard.mutexLocks(), 0);
                }
            }
            for (int i = 0; i < block; ++i)
                if (buffer.getSample(channel, i) != 0.0f) heard[at + i] = buffer.getSample(channel, i);
        }
        return heard;
    }
};

TEST(DrumPatternPlayer, HitsStartOnTheBeatGridAtEveryTempo)
{
    const struct
    {
        float bpm;
        float start;
        int64_t from;
    } cases[] = {{120.0f, 0.0f, 0}, {90.0f, 0.0f, 0}, {90.0f, 2.0f, 0}, {150.0f, 1.0f, 300}};
    const auto hits = hitsAt({0.0, 1.0, 2.5, 3.0});
    for (const auto& c : cases)
    {
        Clock clock(c.bpm);
        DrumPatternPlayer player;
        player.setTransport(&clock.transport);
        // Two items back to back: the boundary between them falls inside a block.
        player.addItem(markedRecording(hits, 100000), rate, hits, {1, c.start, c.start + 4, 0, 4});
        player.addItem(markedRecording(hits, 100000), rate, hits, {2, c.start + 4, c.start + 8, 0, 4});
        std::map<int64_t, float> expected;
        for (float item : {c.start, c.start + 4})
        {
            float height = 1.0f;
            for (double beat : {0.0, 1.0, 2.5, 3.0})
            {
                // Expected frames follow the transport's tempo, not the recording's: at 90 bpm a
                // beat is 29400 samples, so the hit at 2.5 of an item at beat 0 is due at 73500,
                // although its slice starts at 55125 in the recording.
                const auto at = int64_t(clock.transport.beatsToSamples(float(item + beat)));
                if (at >= c.from) expected[at] = height;
                height += 1.0f;
            }
        }
        // Rounds up to cover both items: at 120 bpm, 8 beats are 176400 samples, or about 344.5
        // blocks, so 345 are rendered.
        const int blocks = int(clock.transport.beatsToSamples(c.start + 8) / block) + 1;
        const auto heard = clock.play(player, c.from, blocks);
        EXPECT_EQ(heard, expected) << c.bpm << " bpm from beat " << c.start;
    }
}

TEST(DrumPatternPlayer, SlicingFollowsTheHitsAndTheFileTempo)
{
    // The first hit is moved to the start; without a tempo event a beat is a second of the recording.
    const struct
    {
        juce::MidiMessageSequence hits;
        // A slice ends where the next begins, and the last at the given length, here 1000, even
        // where that lies before its first sample. In the second case only the first hit moves,
        // from 0.5 to 0; the other keeps its beat 1.0, at 22050.
        std::vector<DrumPatternPlayer::Slice> slices;
    } cases[] = {
        {hitsAt({1.0}), {{0.0, 0, 1000}}},
        {hitsAt({0.5, 1.0}), {{0.0, 0, 22050}, {1.0, 22050, 1000}}},
        {hitsAt({0.0, 1.0}, false), {{0.0, 0, 44100}, {1.0, 44100, 1000}}},
    };
    for (const auto& c : cases)
    {
        const auto slices = DrumPatternPlayer::sliceHits(c.hits, rate, 1000);
        ASSERT_EQ(slices.size(), c.slices.size());
        for (size_t k = 0; k < slices.size(); ++k)
        {
            EXPECT_EQ(slices[k].beat, c.slices[k].beat);
            EXPECT_EQ(slices[k].first, c.slices[k].first);
            EXPECT_EQ(slices[k].end, c.slices[k].end);
        }
    }
}

TEST(DrumPatternPlayer, ItemsKeepStartOrderAndAddingOrderOnEqualStarts)
{
    DrumPatternPlayer player;
    const auto hits = hitsAt({0.0});
    for (const auto& [id, start] : {std::pair{1, 4.0f}, {2, 0.0f}, {3, 4.0f}, {4, 2.0f}})
        player.addItem(juce::AudioBuffer<float>(1, 10), rate, hits, {id, start, start + 4, 0, 4});
    const auto order = [&]
    {
        std::vector<int> ids;
        // Entry k is the position of id k + 1. The starts 4, 0, 4, 2 sort the ids as 2, 4, 1, 3,
        // which reads as 2, 0, 3, 1 here.
        for (int id : {1, 2, 3, 4})
            ids.push_back(player.indexOf(player.findItem(id)));
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 3, 1}));
    EXPECT_TRUE(player.movePlace(2, 4.0f, 8.0f, 0, 4));
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 2, 0})) << "moved after the items that start no later";
    EXPECT_FALSE(player.movePlace(9, 0, 1, 0, 1));
    EXPECT_EQ(player.findItem(9), nullptr);
    // An index past the end changes nothing.
    player.removeItemAt(7);
    EXPECT_EQ(player.getNumItems(), 4);
    player.removeItem(1);
    EXPECT_EQ(player.getNumItems(), 3);
}

TEST(DrumPatternPlayer, AStoppedTransportAddsNothing)
{
    Clock clock(120.0f);
    DrumPatternPlayer player;
    player.setTransport(&clock.transport);
    const auto hits = hitsAt({0.0, 1.0});
    player.addItem(markedRecording(hits, 50000), rate, hits, {1, 0, 4, 0, 4});
    // While playing, the hit at beat 0 would sound in the first block, so an empty result comes
    // from the stop.
    clock.transport.stop();
    EXPECT_TRUE(clock.play(player, 0, 4).empty());
}

TEST(DrumCymbalPlayer, ACymbalRingsOnceFromItsClipsStart)
{
    juce::AudioBuffer<float> sample(1, 700);
    for (int i = 0; i < 700; ++i)
        sample.setSample(0, i, float(i + 1));
    const struct
    {
        // The clip starts at beat 1, frame 22050. The second case enters 300 samples into the
        // ring, so the first value heard has to be 301, without the player having rendered the
        // start.
        int64_t from;
        int blocks;
    } cases[] = {{0, 50}, {22050 + 300, 4}};
    for (const auto& c : cases)
    {
        Clock clock(120.0f);
        DrumCymbalPlayer player;
        player.setTransport(&clock.transport);
        player.addItem(sample, {7, 1.0f, 9.0f, 0, 8.0f});
        std::map<int64_t, float> expected;
        for (int64_t i = std::max<int64_t>(0, c.from - 22050); i < 700; ++i)
            expected[22050 + i] = float(i + 1);
        EXPECT_EQ(clock.play(player, c.from, c.blocks), expected) << c.from;
        EXPECT_TRUE(clock.play(player, c.from, c.blocks, 1).empty())
            << "a mono sample stays on the first channel";
    }
}
} // namespace
