#pragma once

#include "daw/CustomAudioProcessorPlayer.h"
#include "daw/NodesFactory.h"
#include "daw/Transport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace QN::DAW
{
class Project;
class ThreadedBouncer;

// The multitrack engine: the audio graph of the current project's "Core" nodes, the player that runs it and
// the transport. Building and rewiring the graph happen on the message thread and reach the audio thread as
// one finished graph, swapped in by JUCE's graph; `processBlock` (audio thread) allocates nothing and never
// waits.
class Engine : public TransportRecorder
{
public:
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The process's engine, made on first use; null when asked from inside its own construction.
    static Engine* getInstance();
    // Whether the process's engine is made; asking makes none.
    static bool exists();
    static void deleteInstance();

    // Makes the graph, the transport, the offline renderer and the recorder thread (message thread, once).
    void setup();
    void prepare(int blockSize, int inputs, int outputs, double sampleRate);
    void setNodesFactory(NodesFactory* factory) { nodesFactory = factory; }
    // Makes `project` current and builds its graph; nothing when it is current already.
    void setProject(Project* project);
    Project* getProject() const { return project; }

    void rebuildGraph();
    int createNodeForItem(const ProjectItem& item);
    void connectNodes();
    void clearNodes();
    // What the last build left out: items without a node, ids that collide, connections the graph refused.
    const juce::StringArray& getBuildProblems() const { return buildProblems; }

    // One block: the graph through the player, then the transport advances by `advance` samples (the block's
    // length when -1). Silence, and no advance, while an offline render runs or recording is being started.
    void processBlock(const float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                      int samples, int advance = -1);

    // The offline renderer's block (its "BounceThread", under the message manager lock): the graph through the
    // player, then the transport advances by the block. Takes no lock.
    void bounceBlock(const float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                     int samples);
    // Releases the graph, as a stopped device does; `prepare` brings it back.
    void releasePlayer() { player.audioDeviceStopped(); }
    ThreadedBouncer* getBouncer() const { return bouncer.get(); }
    void setBounceRange(int64_t start, int64_t end);
    void addBounceTarget(int nodeId, const juce::File& file, int bitsPerSample, const juce::String& extension);
    void startBounce();

    Nodes::DawNode* getNodeById(int id) const;
    juce::Array<int> getNodeIdsWithChannelType(int channelType) const;
    int getNodeCount() const { return int(nodes.size()); }
    Nodes::DawNode* getNode(int index) const { return nodes[size_t(index)]; }
    Transport* getTransport() const { return transport.get(); }
    juce::AudioProcessorGraph* getGraph() const { return graph.get(); }
    CustomAudioProcessorPlayer& getPlayer() { return player; }

    void startRecordingOnAllNodes() override;
    void stopRecordingOnAllNodes() override;

private:
    bool connect(int source, int sourceChannel, int destination, int destinationChannel);
    void connectItem(Nodes::DawNode& node);
    void addBuiltNodes(const juce::Array<int>& ids, std::vector<std::unique_ptr<Nodes::DawNode>>& made);

    Project* project = nullptr;
    std::unique_ptr<juce::AudioProcessorGraph> graph;
    CustomAudioProcessorPlayer player;
    std::unique_ptr<Transport> transport;
    std::unique_ptr<ThreadedBouncer> bouncer;
    juce::AudioBuffer<float> scratch{1, 1};
    NodesFactory* nodesFactory = nullptr;
    std::vector<Nodes::DawNode*> nodes;
    std::vector<std::unique_ptr<Nodes::DawNode>> madeNodes; // made, not yet in the graph
    juce::TimeSliceThread recorderThread{"Audio Recorder Thread"};
    juce::CriticalSection lock;
    juce::StringArray buildProblems;
};

} // namespace QN::DAW
