/*
 * Drives a MasterFxNode through the properties of its project item and checks the settings it
 * stores, the texts it shows and the sound it makes. Each test owns a Master, whose item and node
 * share one tree, so a property set on the item reaches the node with no further call. run() then
 * sends one block through the node in place. Channels 0 and 1 bring in the main mix and take the
 * output, 2 and 3 feed send 0, and 4 and 5 feed send 1.
 */
#include "daw/studio/MasterFxNode.h"
#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/studio/MasterFxParameters.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <cmath>

using namespace QN::DAW;
namespace P = MasterFxParameters;

namespace
{
constexpr int block = 256;
constexpr double rate = 44100.0;
// The master's output stage gain, applied with its meter.
constexpr float stageGain = 0.3f;

// Members are built in the order they are declared, so item has to stand before node, whose
// constructor takes it.
struct Master
{
    ProjectItem item = processorItem(NodeKind::masterFx);
    MasterFxNode node{3, item};
    juce::AudioBuffer<float> buffer{6, block};
    juce::MidiBuffer midi;

    Master() { node.prepareToPlay(rate, block); }
    // The position is the normalised value from 0 to 1, not the engine's unit. The last argument
    // keeps the change out of undo.
    void set(int index, float position) { item.setProperty(P::key(index), position, false); }
    float get(int index) const { return float(item.getProperty(P::key(index))); }
    // A 1 kHz sine of the amplitude on the channels given, silence elsewhere; then one block through the
    // node.
    void run(float amplitude, std::initializer_list<int> channels, int blockIndex = 0)
    {
        // The node writes its output over its input, so the buffer is cleared before each block or
        // the last output would be fed back in. Consecutive block numbers keep the sine in phase:
        // block 1 starts at sample 256, where block 0 stopped.
        buffer.clear();
        for (int c : channels)
            for (int i = 0; i < block; ++i)
                buffer.setSample(c, i,
                                 amplitude * std::sin(2.0f * float(M_PI) * 1000.0f *
                                                      float(blockIndex * block + i) / float(rate)));
        node.processBlock(buffer, midi);
    }
    float peak(int channel) const { return buffer.getMagnitude(channel, 0, block); }
};

// Spreads the eight kinds 0 to 7 evenly over 0 to 1. Kind 3 gives 3/7, about 0.429, which the
// descriptor turns back into 3.
float effectPosition(int kind)
{
    return float(kind) / 7.0f;
}

TEST(MasterFxNode, AFreshItemGetsEveryKeyWithItsDefaultAndTheSendMemories)
{
    Master master;
    // The test sets nothing itself: the defaults are there once the node has been built and
    // prepared.
    for (int index = 0; index < P::count; ++index)
    {
        ASSERT_TRUE(master.item.hasProperty(P::key(index))) << P::key(index).toString();
        EXPECT_FLOAT_EQ(master.get(index), P::normalisedDefault(index)) << P::key(index).toString();
    }
    // The item has one child per send, and each send has one child per effect kind. Index 7 is the
    // last of the eight.
    ASSERT_EQ(master.item.getNumChildren(), 2);
    for (int send = 0; send < 2; ++send)
    {
        const auto sendItem = master.item.getChild(send);
        EXPECT_EQ(sendItem.getProperty(IDs::name).toString(), "Send");
        ASSERT_EQ(sendItem.getNumChildren(), 8);
        EXPECT_EQ(sendItem.getChild(7).getProperty(IDs::name).toString(), "SendEffect");
    }
}

TEST(MasterFxNode, KeysMapAndShowAsTheirDescriptorsSay)
{
    // The engine's ratio value is 1 - 1/ratio: 0 shows as 1.0:1, and 0.9833 gives 1/0.0167, shown
    // as 59.9:1.
    const struct
    {
        int index;
        float position, engine;
        const char* text;
    } cases[] = {
        {P::compressorRatio, 1.0f, 0.9833f, "59.9:1"},      {P::compressorRatio, 0.0f, 0.0f, "1.0:1"},
        {P::compressorThreshold, 0.0f, -35.0f, "-35.0 dB"}, {P::band0Frequency, 1.0f, 20000.0f, "20.00 kHz"},
        {P::send0Effect, effectPosition(3), 3.0f, "Sine"},
    };
    Master master;
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Models::toEngineValue(P::descriptor(c.index), c.position), c.engine, 1e-3f) << c.text;
        master.set(c.index, c.position);
        EXPECT_EQ(master.node.getParameterText(P::key(c.index)), juce::String(c.text));
    }
    // The default position is 2/3, the value that 1 - 1/ratio gives for 3:1.
    EXPECT_NEAR(P::normalisedDefault(P::compressorRatio), 1.0f - 1.0f / 3.0f, 1e-6f);
    // A key that is not one of the master's parameters gives an empty text.
    EXPECT_EQ(master.node.getParameterText(IDs::volumeFader), juce::String());
    EXPECT_FLOAT_EQ(master.node.getParameterDefault(P::key(P::send0Mix)), 1.0f);
}

TEST(MasterFxNode, EachEffectKindRemembersItsOwnSendSettings)
{
    Master master;
    // These two values are kept for the kind selected now. Changing the kind loads the other
    // kind's values into the same keys, so 0.4 and 0.25 give way to 1.0 and return when the first
    // kind is selected again.
    master.set(P::send0Input, 0.4f);
    master.set(P::send0Adjust, 0.25f);
    master.set(P::send0Effect, effectPosition(1)); // Plate to Hall: Hall's own (default) settings
    EXPECT_FLOAT_EQ(master.get(P::send0Input), 1.0f);
    EXPECT_FLOAT_EQ(master.get(P::send0Adjust), 1.0f);
    master.set(P::send0Input, 0.7f);
    master.set(P::send0Effect, effectPosition(2)); // back to Plate
    EXPECT_FLOAT_EQ(master.get(P::send0Input), 0.4f);
    EXPECT_FLOAT_EQ(master.get(P::send0Adjust), 0.25f);
    master.set(P::send0Effect, effectPosition(1));
    EXPECT_FLOAT_EQ(master.get(P::send0Input), 0.7f);
    EXPECT_FLOAT_EQ(master.get(P::send1Input), 1.0f) << "send 1 keeps its own";
}

TEST(MasterFxNode, WithEverythingOffTheMainMixPassesThroughTheStageGain)
{
    for (const bool eqAtZeroDb : {false, true})
    {
        // A new master for each pass, so no filter state from the first reaches the second. With
        // the equaliser off the samples must match exactly; at 0 dB the filters may run and are
        // allowed a rounding error of 1e-5.
        Master master;
        master.set(P::eqOn, eqAtZeroDb ? 1.0f : 0.0f);
        // The send channels are fed too, so a send that leaked while switched off would show up in
        // the main mix.
        master.run(0.5f, {0, 1, 2, 3, 4, 5});
        juce::AudioBuffer<float> expected(1, block);
        // Halving a float is exact, so multiplying by 0.5 before or after the stage gain rounds to
        // the same value. That is why a tolerance of zero can hold.
        for (int i = 0; i < block; ++i)
            expected.setSample(
                0, i, stageGain * 0.5f * std::sin(2.0f * float(M_PI) * 1000.0f * float(i) / float(rate)));
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                ASSERT_NEAR(master.buffer.getSample(c, i), expected.getSample(0, i),
                            eqAtZeroDb ? 1e-5f : 0.0f)
                    << "eq " << eqAtZeroDb << " channel " << c << " sample " << i;
        for (int c = 2; c < 6; ++c)
            EXPECT_EQ(master.peak(c), 0.0f) << "only two outputs carry sound";
    }
}

TEST(MasterFxNode, SendsEqAndCompressorWorkOnTheBusWithoutAllocating)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<int, float>> settings;
        std::initializer_list<int> fed;
        float lowest, highest; // the output peak per input peak over the last block, before the stage gain
    } cases[] = {
        {"send 0 off is silent", {}, {2, 3}, 0.0f, 0.0f},
        {"send 0 returns its bus", {{P::send0Active, 1.0f}}, {2, 3}, 0.05f, 4.0f},
        {"send 1 delay returns its bus",
         {{P::send1Active, 1.0f}, {P::send1Adjust, 0.0f}, {P::send1Mix, 0.5f}},
         {4, 5},
         0.05f,
         4.0f},
        {"send 1 does not hear bus 0", {{P::send1Active, 1.0f}}, {2, 3}, 0.0f, 0.0f},
        {"eq band 1 up 15 dB", {{P::eqOn, 1.0f}, {P::band1Gain, 1.0f}}, {0, 1}, 4.0f, 6.5f},
        {"compressor pulls the level down",
         {{P::compressorOn, 1.0f}, {P::compressorRatio, 1.0f}, {P::compressorMakeup, 0.5f}},
         {0, 1},
         0.05f,
         0.5f},
    };
    for (const auto& c : cases)
    {
        // Settings are made before the guard exists, so only the processing counts towards
        // allocations and locks.
        Master master;
        for (const auto& [index, position] : c.settings)
            master.set(index, position);
        float peak = 0.0f;
        {
            RealTimeGuard guard;
            // 40 blocks are 10240 samples, about 0.23 s, which gives the delay and the compressor
            // time to respond. Only the last block is left in the buffer to be measured.
            for (int b = 0; b < 40; ++b)
                master.run(0.5f, c.fed, b);
            // Dividing by 0.5 * 0.3 = 0.15 makes 1.0 mean unchanged level. A boost of 15 dB is a
            // factor of about 5.6, inside the 4.0 to 6.5 allowed for the equaliser case.
            peak = std::max(master.peak(0), master.peak(1)) / (0.5f * stageGain);
            EXPECT_EQ(guard.allocations(), 0) << c.what;
            EXPECT_EQ(guard.mutexLocks(), 0) << c.what;
        }
        EXPECT_GE(peak, c.lowest) << c.what;
        EXPECT_LE(peak, c.highest) << c.what;
    }
}

TEST(MasterFxNode, TheGainReadingDropsAtOnceAndRecoversSlowly)
{
    Master master;
    master.set(P::compressorOn, 1.0f);
    master.set(P::compressorRatio, 1.0f);
    master.set(P::compressorThreshold, 0.0f);
    EXPECT_FLOAT_EQ(master.node.getCompressorGain(), 1.0f);
    // The threshold stands at -35 dB and a peak of 0.9 is about -1 dB, so the signal is far above
    // it. 20 blocks last about 116 ms.
    for (int b = 0; b < 20; ++b)
        master.run(0.9f, {0, 1}, b);
    const float reduced = master.node.getCompressorGain();
    EXPECT_LT(reduced, 0.3f);
    // Two silent blocks are only 512 samples, about 12 ms, so the reading may have begun to rise
    // but must still be within 0.1 of its low point.
    master.run(0.0f, {});
    master.run(0.0f, {});
    const float soon = master.node.getCompressorGain();
    EXPECT_GT(soon, reduced);
    EXPECT_LT(soon, reduced + 0.1f) << "recovers slowly";
    // Switching off has to take effect within the next block: the peak is back at 0.9 * 0.3 =
    // 0.27, although the gain was still reduced just before.
    master.set(P::compressorOn, 0.0f);
    master.run(0.9f, {0, 1});
    EXPECT_NEAR(master.peak(0), 0.9f * stageGain, 0.01f) << "off passes the mix";
}

TEST(MasterFxNode, KeysOfOtherItemsAndUnknownKeysChangeNothing)
{
    Master master;
    // An item two levels below the master's gets one of the master's own keys. The change must not
    // be taken for one of the master item, whose value stays 0.
    auto child = master.item.getChild(0).getChild(0);
    child.setProperty(P::key(P::eqOn), 1.0f, false);
    master.item.setProperty("somethingElse", 1, false);
    EXPECT_FLOAT_EQ(master.get(P::eqOn), 0.0f);
    master.item.removeProperty(P::key(P::eqOn), false);
    master.node.resendMasterProperties();
    EXPECT_FLOAT_EQ(master.get(P::eqOn), 0.0f) << "a removed key comes back with its default";
}
} // namespace
