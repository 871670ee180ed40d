/*
 * Builds the engine's graph from a project and checks its nodes, its connections, the problems it
 * reports and how it plays. The fixture sets up an engine with the real node factory and a new
 * project, and each test decides when to hand the project over. runBlock then sends one block
 * through the whole engine, with inputs and outputs held by the fixture. Other tests damage the
 * project first, drive the player without a graph, or count allocations and locks during playback.
 */
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/ProjectCheck.h"
#include "daw/nodes/DeviceNode.h"
#include "daw/studio/StudioNodesFactory.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <set>
#include <tuple>

using namespace QN::DAW;

namespace
{
using Graph = juce::AudioProcessorGraph;
// (source node, source channel, destination node, destination channel)
using Link = std::tuple<juce::uint32, int, juce::uint32, int>;
// The graph treats MIDI as one more channel with a special index, so a MIDI connection fits into
// the same Link as an audio one.
constexpr int midi = Graph::midiChannelIndex;

class EngineTest : public DawTest
{
protected:
    // The factory is declared before the engine that holds a pointer to it, so it is destroyed
    // after the engine.
    StudioNodesFactory factory;
    Engine engine;
    std::unique_ptr<Project> project;
    static constexpr int block = 256;
    std::array<std::vector<float>, 8> inputs;
    std::array<std::vector<float>, 2> outputs;

    void SetUp() override
    {
        DawTest::SetUp();
        engine.setup();
        engine.setNodesFactory(&factory);
        engine.prepare(block, 8, 2, 44100.0);
        project = std::make_unique<Project>(folder.getChildFile("Song.daw"), ".daw");
        buildNewProject(*project);
        // The outputs start at 1 and not at 0, so silence found there has to have been written.
        for (auto& channel : inputs)
            channel.assign(block, 0.25f);
        for (auto& channel : outputs)
            channel.assign(block, 1.0f);
    }

    void TearDown() override
    {
        // The project is declared after the engine and therefore destroyed first, so the engine
        // has to let go of it here.
        engine.setProject(nullptr);
        DawTest::TearDown();
    }

    // With the default of -1 the transport moves on by the length of the block, and with 0 it
    // stays where it is.
    void runBlock(int advance = -1)
    {
        const float* in[8];
        for (size_t c = 0; c < 8; ++c)
            in[c] = inputs[c].data();
        float* out[2] = {outputs[0].data(), outputs[1].data()};
        engine.processBlock(in, 8, out, 2, block, advance);
    }

    // A set, so that the order in which the engine makes its connections does not matter in a
    // comparison.
    std::set<Link> links() const
    {
        std::set<Link> found;
        for (const auto& c : engine.getGraph()->getConnections())
            found.emplace(c.source.nodeID.uid, c.source.channelIndex, c.destination.nodeID.uid,
                          c.destination.channelIndex);
        return found;
    }

    // Connects channel 0 to 0, 1 to 1 and so on, for the given number of channels.
    static void addChannels(std::set<Link>& to, juce::uint32 from, juce::uint32 into, int count)
    {
        for (int j = 0; j < count; ++j)
            to.emplace(from, j, into, j);
    }

    ProjectItem core() const { return project->getMainGroup().findItemByName("Core"); }
};

TEST_F(EngineTest, ANewProjectBuildsItsSixteenNodesAndTheirConnections)
{
    engine.setProject(project.get());
    EXPECT_TRUE(engine.getBuildProblems().isEmpty()) << engine.getBuildProblems().joinIntoString("\n");
    ASSERT_EQ(engine.getNodeCount(), 16);
    ASSERT_EQ(engine.getGraph()->getNumNodes(), 16);
    // Nodes 1 to 8 in order, so name i belongs to id i + 1. The first three are the graph's own
    // ends, the next three the project's nodes next to them. Ids 9 to 16 are the audio tracks.
    const juce::String names[] = {"Audio Input", "Audio Output", "Midi Input",  "AudioInput",
                                  "AudioOutput", "MidiInput",    "MasterFXChannel", "DrumsChannel"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(engine.getNodeById(i + 1)->getName(), names[i]);
    EXPECT_EQ(engine.getNodeById(16)->getName(), "AudioTrackNode");
    EXPECT_EQ(engine.getNodeById(5)->getOutputChannelName(2), "AudioOutput3");
    EXPECT_EQ(engine.getNodeById(99), nullptr);
    EXPECT_EQ(engine.getNodeIdsWithChannelType(NodeKind::audioTrack),
              juce::Array<int>({9, 10, 11, 12, 13, 14, 15, 16}));

    // Sound runs from the graph's input through node 4 to the tracks, from tracks and drums into
    // the master, and through node 5 to the graph's output. Tracks take 8 channels in and send 6
    // to the master. MIDI goes through node 6 to each track. That makes 139 links.
    std::set<Link> expected;
    addChannels(expected, 1, 4, 8);
    addChannels(expected, 5, 2, 2);
    expected.emplace(3, midi, 6, midi);
    for (juce::uint32 track = 9; track <= 16; ++track)
    {
        addChannels(expected, 4, track, 8);
        expected.emplace(6, midi, track, midi);
        addChannels(expected, track, 7, 6);
    }
    addChannels(expected, 8, 7, 6);
    addChannels(expected, 7, 5, 2);
    // Equality also finds links that should not be there.
    EXPECT_EQ(links(), expected);
}

TEST_F(EngineTest, TheCurrentProjectIsNotRebuiltAndAnotherOneIs)
{
    engine.setProject(project.get());
    // Node addresses tell whether the graph was rebuilt: giving the same project again has to
    // leave the same object in place.
    auto* first = engine.getNodeById(9);
    engine.setProject(project.get());
    EXPECT_EQ(engine.getNodeById(9), first);

    Project other(folder.getChildFile("Other.daw"), ".daw");
    buildNewProject(other);
    // Child 0 is node 1, the graph's audio input. Without a type it gets no node, and so node 4,
    // which takes its input from it, reports a refused connection.
    other.getMainGroup().findItemByName("Core").getChild(0).setProperty(IDs::channelType, 0, false);
    engine.setProject(&other);
    EXPECT_EQ(engine.getNodeCount(), 15) << "the item without a known type gets no node";
    EXPECT_EQ(engine.getBuildProblems(),
              juce::StringArray({"node 1: no node of its channelType; left out",
                                 "node 4: inputConnection 1 was refused by the graph"}));
    // The other project is local and ends with this test, before TearDown, so the engine has to be
    // moved off it here.
    engine.setProject(project.get());
    EXPECT_EQ(engine.getNodeCount(), 16);
    EXPECT_NE(engine.getNodeById(9), first);
}

// Child i normally has the id i + 1, so the items changed here are nodes 10 to 15. Three get no
// node, for a duplicate id, a negative id and a missing type, which leaves 13 of 16. The others
// keep their node and lose just the connections that cannot be made.
TEST_F(EngineTest, HostileNodeItemsAreLeftOutAndReported)
{
    auto nodes = core();
    nodes.getChild(9).setProperty(IDs::filterId, "9", false);    // collides with the first audio track
    nodes.getChild(10).setProperty(IDs::filterId, "-3", false);  // not a usable id
    nodes.getChild(11).setProperty(IDs::inputConnection, 4000, false); // points nowhere
    nodes.getChild(12).setProperty(IDs::numInputChannels, 1000000000, false);
    nodes.getChild(13).setProperty(IDs::outputConnectionName, 77, false);
    nodes.getChild(14).removeProperty(IDs::channelType, false);
    project->getMainGroup().findItemByName("Playlist").setProperty(IDs::projectLength, "1e300", false);
    engine.setProject(project.get());
    EXPECT_EQ(engine.getTransport()->getLengthInSamples(), int64_t(longestProjectLength) * 44100)
        << "an absurd length is limited";
    const auto problems = engine.getBuildProblems();
    EXPECT_EQ(engine.getNodeCount(), 13) << problems.joinIntoString("\n");
    EXPECT_EQ(engine.getGraph()->getNumNodes(), 13);
    // The items left out come first and the refused connections after them, each in the order of
    // the project, because the nodes have to exist before they can be connected.
    EXPECT_EQ(problems, juce::StringArray({"node 9: its filterId is not a free positive id; left out",
                                           "node -3: its filterId is not a free positive id; left out",
                                           "node 15: no node of its channelType; left out",
                                           "node 12: inputConnection 4000 was refused by the graph",
                                           "node 13: inputConnection 4 was refused by the graph",
                                           "node 14: outputConnectionName 77 was refused by the graph"}));
    // The track with an absurd count connects the channels that exist and plays.
    EXPECT_TRUE(engine.getGraph()->isConnected({{Graph::NodeID{4}, 7}, {Graph::NodeID{13}, 7}}));
    // Playing shows that the graph made from the damaged items can also be processed.
    engine.getTransport()->play();
    runBlock();
    runBlock();
}

// Two ways to hold the position: an advance of 0 for a single block, and freezing, which holds it
// even when the block asks for the normal advance and also clears the outputs.
TEST_F(EngineTest, FreezingSilencesTheOutputAndHoldsThePosition)
{
    engine.setProject(project.get());
    engine.getTransport()->play();
    runBlock();
    EXPECT_EQ(engine.getTransport()->getSamplePosition(), block);
    runBlock(0);
    EXPECT_EQ(engine.getTransport()->getSamplePosition(), block) << "an advance of 0 holds the position";
    engine.getTransport()->setFreezing(true);
    runBlock();
    EXPECT_EQ(engine.getTransport()->getSamplePosition(), block);
    for (const auto& channel : outputs)
        EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](float v) { return v == 0.0f; }));
}

// Records what the player hands its processor, and doubles it.
struct Probe final : Nodes::DawNode
{
    Probe() : DawNode(0, {}) {}
    int channels = 0;
    std::vector<float> firstSamples;
    const juce::String getName() const override { return "Probe"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        channels = buffer.getNumChannels();
        firstSamples.clear();
        // One sample per channel is enough, as the test fills each input with a constant of its
        // own.
        for (int c = 0; c < channels; ++c)
            firstSamples.push_back(buffer.getSample(c, 0));
        buffer.applyGain(2.0f);
    }
};

// With 8 inputs and 2 outputs the processor gets one buffer of 8 channels and works in place. The
// first two channels become the outputs: inputs 1 and 2, doubled, arrive as 2 and 4.
TEST_F(EngineTest, ThePlayerHandsItsProcessorEveryInputAndKeepsTheOutputsItWasGiven)
{
    CustomAudioProcessorPlayer player;
    Probe probe;
    player.setProcessor(&probe);
    player.setFormat(block, 8, 2, 48000.0);
    for (size_t c = 0; c < 8; ++c)
        inputs[c].assign(block, float(c + 1));
    const float* in[8];
    for (size_t c = 0; c < 8; ++c)
        in[c] = inputs[c].data();
    float* out[2] = {outputs[0].data(), outputs[1].data()};
    player.process(in, 8, out, 2, block);
    EXPECT_EQ(probe.channels, 8);
    EXPECT_EQ(probe.firstSamples, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(outputs[0][0], 2.0f);
    EXPECT_EQ(outputs[1][block - 1], 4.0f);

    // A block longer than the format cannot be processed without allocating: it is silent.
    std::vector<float> longer(block * 2, 1.0f);
    float* longOut[1] = {longer.data()};
    player.process(in, 1, longOut, 1, block * 2);
    EXPECT_TRUE(std::all_of(longer.begin(), longer.end(), [](float v) { return v == 0.0f; }));
    // The probe is declared after the player and destroyed before it, so the player must not keep
    // pointing to it.
    player.setProcessor(nullptr);
}

TEST_F(EngineTest, PlayingAllocatesNothingAndTakesOnlyTheGraphsOwnNodeLocks)
{
    engine.setProject(project.get());
    auto& transport = *engine.getTransport();
    // Recording with punch on, so the guarded blocks run that path too. Both locators, at samples
    // 768 and 1280, lie within the 5376 samples this test plays.
    transport.setRightLocator(block * 3);
    transport.setLeftLocator(block * 5);
    transport.setPunchEnabled(true);
    transport.toggleRecording();
    transport.play();
    runBlock(); // the graph takes over its first render sequence
    constexpr int blocks = 20;
    // Taken out of the guard's scope first, so that the work of the checks is not counted.
    int allocations = 0, locks = 0;
    {
        RealTimeGuard guard;
        for (int b = 0; b < blocks; ++b)
            runBlock();
        allocations = guard.allocations();
        locks = guard.mutexLocks();
    }
    EXPECT_EQ(allocations, 0);
    // JUCE's graph takes each node's callback lock around its block; nothing else holds those while it plays,
    // and the engine and the player only ever try their own locks.
    EXPECT_EQ(locks, blocks * engine.getNodeCount());
    // Counts the block before the guard as well: 21 blocks of 256 samples.
    EXPECT_EQ(transport.getSamplePosition(), (blocks + 1) * block);
}
} // namespace
