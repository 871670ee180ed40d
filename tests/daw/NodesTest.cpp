/*
 * Checks what nodes made by createInternalNode have in common: metering with a clip hold, the tap
 * of the audio output, and channel counts taken from the project item. A node is configured by
 * setting properties on its item first, then creating it and calling prepareToPlay. The metering
 * tests also prepare the meter and call the meter functions directly, with no audio processing in
 * between.
 */
#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/NodesFactory.h"
#include "daw/nodes/DeviceNode.h"
#include "tests/daw/DawTestSupport.h"

using namespace QN::DAW;

namespace
{
// A node prepared at 1000 Hz with its meter, so that the clip hold lasts 2000 samples.
std::unique_ptr<Nodes::DawNode> preparedTrack()
{
    // The hold comes last because its length is worked out from the sample rate the earlier calls
    // provide: 2 s at 1000 Hz is 2000 samples.
    auto node = createInternalNode(processorItem(NodeKind::audioInput));
    node->prepareToPlay(1000.0, 64);
    node->prepareMeter(64, 1000.0);
    node->setClipHoldFromSampleRate();
    return node;
}

TEST(Nodes, ClipHoldStartsAtASumOfTwoAndLastsTwoSeconds)
{
    // The magnitudes of both sides are added. -1.5 and 0.5 clip because 1.5 + 0.5 = 2, though
    // their signed sum is only -1, while 0.99 twice gives 1.98 and does not.
    const struct
    {
        float left, right;
        bool clips;
    } cases[] = {{1.0f, 1.0f, true}, {1.0f, 0.5f, false}, {-1.5f, 0.5f, true}, {0.99f, 0.99f, false}};
    for (const auto& c : cases)
    {
        auto node = preparedTrack();
        // With a single sample there is nothing after the clip to count down, so the counter still
        // shows the full 2000.
        juce::AudioBuffer<float> buffer(2, 1);
        buffer.setSample(0, 0, c.left);
        buffer.setSample(1, 0, c.right);
        node->meterBlock(buffer);
        EXPECT_EQ(node->isClipping(), c.clips) << c.left << " " << c.right;
        EXPECT_EQ(node->getClipHoldCounter(), c.clips ? 2000 : 0);
    }
}

TEST(Nodes, AChannelMeteredAloneClipsAtOneAndTheHoldRunsOut)
{
    auto node = preparedTrack();
    juce::AudioBuffer<float> buffer(3, 1000);
    buffer.clear();
    buffer.setSample(2, 0, 1.0f);
    node->meterChannel(buffer, 2, 1000);
    // The clip at sample 0 sets the counter to 2000, and the other 999 samples of the block each
    // take one off, leaving 1001.
    EXPECT_EQ(node->getClipHoldCounter(), 2000 - 999);
    EXPECT_GT(node->getLevel(), 0.9f);
    buffer.clear();
    node->meterChannel(buffer, 2, 1000);
    // Another 1000 quiet samples leave 1, so the node is still clipping until one more sample has
    // been metered.
    EXPECT_EQ(node->getClipHoldCounter(), 1);
    node->meterChannel(buffer, 2, 1);
    EXPECT_FALSE(node->isClipping());

    // Just below the limit of 1.0 for a single channel, so no new hold starts.
    buffer.setSample(2, 10, 0.99f);
    node->meterChannel(buffer, 2, 1000);
    EXPECT_FALSE(node->isClipping());
    node->meterChannel(buffer, 7, 1000); // no such channel
}

TEST(Nodes, MirroringNegatesTheLeftIntoTheRightOfStereoBuffersOnly)
{
    // With one channel there is no right side to write to, so the buffer must stay as it is.
    juce::AudioBuffer<float> mono(1, 4);
    mono.clear();
    mono.setSample(0, 1, 0.5f);
    Nodes::DawNode::mirrorInvertedChannel(mono);
    EXPECT_EQ(mono.getSample(0, 1), 0.5f);
    juce::AudioBuffer<float> stereo(2, 4);
    stereo.clear();
    stereo.setSample(0, 1, 0.5f);
    Nodes::DawNode::mirrorInvertedChannel(stereo);
    EXPECT_EQ(stereo.getSample(1, 1), -0.5f);
    EXPECT_EQ(stereo.getSample(0, 1), 0.5f);
}

TEST(Nodes, TheAudioOutputTapsOnlyBlocksOfItsPreparedLength)
{
    auto item = processorItem(NodeKind::audioOutput);
    // The counts are set before the node is created from the item.
    item.setProperty(IDs::numInputChannels, 2, false);
    item.setProperty(IDs::numOutputChannels, 2, false);
    auto node = createInternalNode(item);
    node->prepareToPlay(44100.0, 512);
    ASSERT_NE(node->getTapBuffer(), nullptr);
    juce::AudioBuffer<float> full(2, 512), half(2, 256);
    juce::MidiBuffer midi;
    // 256 samples do not fill the tap prepared for 512, so the tap must still hold silence
    // afterwards.
    half.clear();
    half.setSample(1, 0, 0.5f);
    node->processBlock(half, midi);
    EXPECT_EQ(node->getTapBuffer()->getSample(1, 0), 0.0f);
    full.clear();
    full.setSample(1, 0, 0.25f);
    node->processBlock(full, midi);
    EXPECT_EQ(node->getTapBuffer()->getSample(1, 0), 0.25f);
    EXPECT_EQ(full.getSample(1, 0), 0.25f) << "the block passes unchanged";
    // Names count from one, so index 2 is number 3. The node has only two outputs, so the name
    // does not depend on that channel existing.
    EXPECT_EQ(node->getOutputChannelName(2), "AudioOutput3");
}

TEST(Nodes, DeviceNodesTakeTheirChannelCountsFromTheItem)
{
    // An audio node takes its input and output counts when both are given. With one missing,
    // numChannels sets both sides, or 1 if that is missing too. Text is converted and counts are
    // limited, so "99999" becomes 64 and -4 becomes 0. The MIDI input ignores the separate counts.
    const struct
    {
        int type;
        std::vector<std::pair<const juce::Identifier*, juce::var>> keys;
        int inputs, outputs;
    } cases[] = {
        {NodeKind::audioInput, {{&IDs::numInputChannels, 8}, {&IDs::numOutputChannels, 6}}, 8, 6},
        {NodeKind::audioInput, {{&IDs::numInputChannels, 8}}, 1, 1},
        {NodeKind::audioInput, {{&IDs::numInputChannels, 8}, {&IDs::numChannels, 3}}, 3, 3},
        {NodeKind::audioOutput, {{&IDs::numInputChannels, "99999"}, {&IDs::numOutputChannels, -4}}, 64, 0},
        {NodeKind::midiInput, {{&IDs::numInputChannels, 8}, {&IDs::numOutputChannels, 8}}, 1, 1},
        {NodeKind::midiOutput, {{&IDs::numChannels, 2}}, 2, 2},
    };
    for (const auto& c : cases)
    {
        auto item = processorItem(c.type);
        for (const auto& [key, value] : c.keys)
            item.setProperty(*key, value, false);
        auto node = createInternalNode(item);
        ASSERT_NE(node, nullptr);
        node->prepareToPlay(44100.0, 64);
        EXPECT_EQ(node->getTotalNumInputChannels(), c.inputs) << c.type;
        EXPECT_EQ(node->getTotalNumOutputChannels(), c.outputs) << c.type;
        EXPECT_EQ(node->acceptsMidi(), c.type == NodeKind::midiInput || c.type == NodeKind::midiOutput);
        EXPECT_EQ(node->getRecordedFile(), juce::File());
        juce::PluginDescription description;
        node->fillInPluginDescription(description);
        EXPECT_EQ(description.uniqueId, 3);
        EXPECT_EQ(description.manufacturerName, "Holmvik");
    }
}
} // namespace
