/*
 * Turns the "Core" items of a project into an audio graph, runs it block by block and controls
 * recording and offline rendering around it. A rebuild makes a node per item, moves the nodes into
 * the graph under their filterId and only then wires them, collecting in buildProblems what could
 * not be placed or joined. The list `nodes` holds plain pointers for lookups and recording, while
 * ownership passes from madeNodes to the graph. Call setup before prepare and setProject, since
 * these act on the graph and transport it makes. The engine lock keeps recording starts and stops
 * apart from processBlock, which gives up instead of waiting.
 */
#include "daw/Engine.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/ProjectCheck.h"
#include "daw/ThreadedBouncer.h"
#include "daw/nodes/ChannelCounts.h"

#include <algorithm>
#include <mutex>

namespace QN::DAW
{
namespace
{
using Graph = juce::AudioProcessorGraph;

// Set while this thread runs a block under the engine lock: recording started from inside the block (a
// punch-in) then needs no second lock.
thread_local bool insideBlock = false;

std::atomic<Engine*> instance{nullptr};
// Checked before the mutex, so a call during construction returns null instead of building a
// second engine. Callers must be ready for that null.
std::atomic<bool> instanceBeingCreated{false};
std::recursive_mutex instanceMutex;

void zero(float* const* outputs, int outputCount, int samples)
{
    for (int c = 0; c < outputCount; ++c)
        if (outputs[c] != nullptr) std::fill_n(outputs[c], samples, 0.0f);
}

Graph::NodeID nodeId(int id)
{
    return Graph::NodeID{juce::uint32(id)};
}
} // namespace

Engine* Engine::getInstance()
{
    if (auto* engine = instance.load(std::memory_order_acquire)) return engine;
    if (instanceBeingCreated.load()) return nullptr;
    const std::lock_guard<std::recursive_mutex> held(instanceMutex);
    // Another thread may have finished the engine while this one waited for the mutex.
    if (auto* engine = instance.load()) return engine;
    instanceBeingCreated.store(true);
    auto* engine = new Engine();
    instanceBeingCreated.store(false);
    // Published only when complete; the release store pairs with the acquire loads, so a reader of
    // the pointer also sees the built object.
    instance.store(engine, std::memory_order_release);
    return engine;
}

bool Engine::exists()
{
    return instance.load(std::memory_order_acquire) != nullptr;
}

void Engine::deleteInstance()
{
    const std::lock_guard<std::recursive_mutex> held(instanceMutex);
    // The pointer is cleared before the destructor runs, so exists() is already false while the
    // engine is being torn down.
    delete instance.exchange(nullptr);
}

Engine::Engine() = default;

// Teardown runs from users to what they use: the renderer refers to the engine, the player to the
// graph, and the graph and its nodes to the transport. Changing the order would leave one of them
// with a dangling pointer.
Engine::~Engine()
{
    bouncer.reset();
    player.setProcessor(nullptr);
    clearNodes();
    graph.reset();
    transport.reset();
    Engine* self = this;
    // Clears the shared pointer only if it names this object, so destroying a separately made
    // Engine leaves the process's one registered.
    instance.compare_exchange_strong(self, nullptr);
    recorderThread.stopThread(1000);
}

void Engine::setup()
{
    juce::MessageManager::getInstance();
    bouncer.reset();
    // The old graph stays alive until the player has switched, because setProcessor still calls
    // releaseResources on it.
    auto previous = std::move(graph);
    graph = std::make_unique<Graph>();
    // A repeated setup keeps the existing transport and hands it to the new graph.
    if (transport == nullptr) transport = std::make_unique<Transport>(this);
    graph->setPlayHead(transport.get());
    player.setProcessor(graph.get());
    previous.reset();
    bouncer = std::make_unique<ThreadedBouncer>(*this);
    // The recorder thread runs from here on, so that a punch-in on the audio thread never has to start it.
    if (!recorderThread.isThreadRunning()) recorderThread.startThread();
}

void Engine::prepare(int blockSize, int inputs, int outputs, double sampleRate)
{
    player.setFormat(blockSize, inputs, outputs, sampleRate);
    const juce::ScopedLock held(lock);
    // The scratch buffer is passed to the transport on each advance; it is sized here so that
    // processBlock need not allocate it.
    scratch.setSize(1, std::max(blockSize, 1));
    // Negative sizes are cut to 0 before the unsigned conversion, which would turn -1 into
    // 4294967295.
    if (transport != nullptr) transport->setSampleRateAndBlockSize(juce::uint32(std::max(blockSize, 0)), sampleRate);
}

void Engine::setProject(Project* next)
{
    if (next == project) return;
    project = next;
    if (project == nullptr) return;
    const auto playlist = project->getMainGroup().findItemByName(IDs::playlistName);
    const double length = playlist.getPropertyOr(IDs::projectLength, 3600);
    // A NaN would pass through clamp unchanged, and converting it to int is undefined, so
    // non-finite lengths become 0 first. A length of -5 also gives 0, and a huge one stops at
    // longestProjectLength.
    if (transport != nullptr)
        transport->setProjectLength(int(std::clamp(std::isfinite(length) ? length : 0.0, 0.0, double(longestProjectLength))));
    rebuildGraph();
}

void Engine::clearNodes()
{
    // The plain pointers go first, before their owners, madeNodes and the graph, drop the nodes.
    nodes.clear();
    madeNodes.clear();
    if (graph != nullptr) graph->clear();
}

int Engine::createNodeForItem(const ProjectItem& item)
{
    const int id = item.getPropertyOr(IDs::filterId, 0);
    // The factory is asked first and the built-in nodes are the fallback. The id is returned even
    // if neither makes a node, so that addBuiltNodes can report the item.
    auto node = nodesFactory != nullptr ? nodesFactory->createNode(item) : nullptr;
    if (node == nullptr) node = createInternalNode(item);
    if (node == nullptr) return id;
    node->setTransport(transport.get());
    node->setRecorderThread(recorderThread);
    nodes.push_back(node.get());
    madeNodes.push_back(std::move(node));
    return id;
}

void Engine::rebuildGraph()
{
    if (graph == nullptr) return;
    nodes.clear();
    madeNodes.clear();
    // The asynchronous kind only queues an update, so the many small changes that follow do not
    // each cost a rebuild.
    graph->clear(Graph::UpdateKind::async);
    buildProblems.clear();
    if (project == nullptr) return;
    const auto core = project->getMainGroup().findItemByName(IDs::coreName);
    juce::Array<int> ids;
    for (int i = 0; i < core.getNumChildren(); ++i)
        if (const auto item = core.getChild(i); item.hasType(IDs::PROCESSOR)) ids.add(createNodeForItem(item));
    project->resolveMidiSequences();
    // Nodes must be in the graph before wiring, as it refuses connections to ids it does not know.
    addBuiltNodes(ids, madeNodes);
    connectNodes();
    // One rebuild of the finished graph, which the audio thread takes over at its next block.
    graph->removeIllegalConnections(Graph::UpdateKind::sync);
}

// Moves the made nodes into the graph in the order of `ids`; a node whose id is not positive or already in
// the graph stays out.
void Engine::addBuiltNodes(const juce::Array<int>& ids, std::vector<std::unique_ptr<Nodes::DawNode>>& made)
{
    for (const int id : ids)
    {
        // Nodes already moved out leave null entries, which the search skips. If two items both
        // have id 7, the first enters the graph; the second search finds the other node, which is
        // then left out because 7 is taken.
        const auto found = std::find_if(made.begin(), made.end(),
                                        [id](const auto& node) { return node != nullptr && node->getFilterId() == id; });
        if (found == made.end())
        {
            buildProblems.add("node " + juce::String(id) + ": no node of its channelType; left out");
            continue;
        }
        auto node = std::move(*found);
        if (id <= 0 || graph->getNodeForId(nodeId(id)) != nullptr)
        {
            buildProblems.add("node " + juce::String(id) + ": its filterId is not a free positive id; left out");
            // The refused node is destroyed at the end of this pass, so its plain pointer must
            // leave the list first.
            nodes.erase(std::find(nodes.begin(), nodes.end(), node.get()));
            continue;
        }
        // Kept because the graph takes ownership on the next line and `node` is empty afterwards.
        auto* added = node.get();
        graph->addNode(std::move(node), nodeId(id), Graph::UpdateKind::async);
        added->setGraph(*graph);
        added->setPlayHead(transport.get());
        added->prepareToPlay(graph->getSampleRate(), graph->getBlockSize());
    }
    made.clear();
}

bool Engine::connect(int source, int sourceChannel, int destination, int destinationChannel)
{
    return graph->addConnection({{nodeId(source), sourceChannel}, {nodeId(destination), destinationChannel}},
                                Graph::UpdateKind::async);
}

void Engine::connectNodes()
{
    for (auto* node : nodes)
        connectItem(*node);
}

// Reads an item's connection keys and makes each connection that is present. A refusal is recorded
// with the node, key and value, and wiring goes on with the next key.
void Engine::connectItem(Nodes::DawNode& node)
{
    const int a = node.getFilterId();
    const auto& item = node.getItem();
    const int shared = Nodes::channelCountOf(item, IDs::numChannels, 0);
    constexpr int midi = Graph::midiChannelIndex;
    const auto report = [&](const juce::Identifier& key, bool made)
    {
        if (!made)
            buildProblems.add("node " + juce::String(a) + ": " + key.toString() + " " + item.getProperty(key).toString() +
                              " was refused by the graph");
    };
    const auto other = [&](const juce::Identifier& key) { return int(item.getProperty(key)); };
    const auto firstOfType = [&](int type)
    {
        const auto ids = getNodeIdsWithChannelType(type);
        // With no such node the id is 0, which addBuiltNodes never admits, so the graph refuses
        // the connection and it is reported.
        return ids.isEmpty() ? 0 : ids[0];
    };
    if (item.hasProperty(IDs::inputMIDIConnection))
        report(IDs::inputMIDIConnection, connect(other(IDs::inputMIDIConnection), midi, a, midi));
    if (item.hasProperty(IDs::outputMIDIConnection))
        report(IDs::outputMIDIConnection, connect(a, midi, other(IDs::outputMIDIConnection), midi));
    if (item.hasProperty(IDs::inputConnection))
    {
        bool made = true;
        for (int j = 0; j < Nodes::channelCountOf(item, IDs::numInputChannels, shared); ++j)
            made = connect(other(IDs::inputConnection), j, a, j) && made;
        report(IDs::inputConnection, made);
    }
    if (item.hasProperty(IDs::outputConnection))
    {
        bool made = true;
        for (int j = 0; j < Nodes::channelCountOf(item, IDs::numOutputChannels, shared); ++j)
            made = connect(a, j, other(IDs::outputConnection), j) && made;
        report(IDs::outputConnection, made);
    }
    // The number is the first channel of a stereo pair: aux 1 uses channels 2 and 3, aux 2 uses 4
    // and 5, with equal numbers at both ends.
    const std::pair<const juce::Identifier*, int> auxSends[] = {{&IDs::aux1outputConnection, 2},
                                                                {&IDs::aux2outputConnection, 4}};
    for (const auto& [key, first] : auxSends)
        if (item.hasProperty(*key))
        {
            // Made on its own line so that a refused left channel does not keep the right one from
            // being tried.
            const bool left = connect(a, first, other(*key), first);
            report(*key, connect(a, first + 1, other(*key), first + 1) && left);
        }
    const std::pair<const juce::Identifier*, int> inputsByName[] = {{&IDs::inputConnectionName, 0},
                                                                    {&IDs::inputConnectionName2, 1}};
    // The property supplies the source channel and the table the destination: inputConnectionName
    // = 3 joins channel 3 of the first type 1 node to channel 0 of this one.
    for (const auto& [key, channel] : inputsByName)
        if (item.hasProperty(*key)) report(*key, connect(firstOfType(1), other(*key), a, channel));
    const std::pair<const juce::Identifier*, int> outputsByName[] = {{&IDs::outputConnectionName, 0},
                                                                     {&IDs::outputConnectionName2, 1}};
    for (const auto& [key, channel] : outputsByName)
        if (item.hasProperty(*key)) report(*key, connect(a, other(*key), firstOfType(2), channel));
}

void Engine::processBlock(const float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                          int samples, int advance)
{
    const juce::ScopedTryLock held(lock);
    if (!held.isLocked())
    {
        zero(outputs, outputCount, samples);
        return;
    }
    // Restores the earlier value on every way out, including the early return below.
    const juce::ScopedValueSetter<bool> inside(insideBlock, true);
    if (graph != nullptr)
    {
        if (transport != nullptr && transport->isFreezing())
        {
            zero(outputs, outputCount, samples);
            return;
        }
        player.process(inputs, inputCount, outputs, outputCount, samples);
    }
    // Comes after the graph has run, so the nodes render with the position at the block's start.
    // An advance of 0 differs from -1: it asks for no movement, while -1 means the block's length.
    if (transport != nullptr) transport->advance(scratch, advance == -1 ? samples : advance);
}

void Engine::bounceBlock(const float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                         int samples)
{
    player.process(inputs, inputCount, outputs, outputCount, samples);
    if (transport != nullptr) transport->advance(scratch, samples);
}

void Engine::setBounceRange(int64_t start, int64_t end)
{
    // Like the two methods below, this does nothing until setup has made the renderer.
    if (bouncer != nullptr) bouncer->setRange(start, end);
}

void Engine::addBounceTarget(int nodeId, const juce::File& file, int bitsPerSample, const juce::String& extension)
{
    if (bouncer != nullptr) bouncer->addTarget(nodeId, file, bitsPerSample, extension);
}

void Engine::startBounce()
{
    if (bouncer != nullptr) bouncer->start();
}

Nodes::DawNode* Engine::getNodeById(int id) const
{
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [id](const Nodes::DawNode* node) { return node->getFilterId() == id; });
    return found != nodes.end() ? *found : nullptr;
}

juce::Array<int> Engine::getNodeIdsWithChannelType(int channelType) const
{
    juce::Array<int> ids;
    // The ids come in list order, which follows the items under "Core"; connectItem relies on this
    // when it takes the first. Items without a channelType match type 0.
    for (const auto* node : nodes)
        if (int(node->getItem().getPropertyOr(IDs::channelType, 0)) == channelType)
            ids.add(node->getItem().getPropertyOr(IDs::filterId, 0));
    return ids;
}

void Engine::startRecordingOnAllNodes()
{
    const auto start = [this]
    {
        for (auto* node : nodes)
            node->startRecording(recorderThread);
    };
    // The calling thread already holds the lock through processBlock, and the thread start below
    // is kept off the audio path.
    if (insideBlock) return start();
    // Started before the lock is taken, so that blocks are not silenced while the thread comes up.
    if (!recorderThread.isThreadRunning()) recorderThread.startThread();
    // This side waits for a running block to end; a block arriving meanwhile fails its try-lock
    // and is silent, so all nodes start between two blocks.
    const juce::ScopedLock held(lock);
    start();
}

void Engine::stopRecordingOnAllNodes()
{
    const auto stop = [this]
    {
        for (auto* node : nodes)
            node->stopRecording();
    };
    if (insideBlock) return stop();
    // As when starting, waiting here means that no block sees some nodes stopped and others still
    // recording.
    const juce::ScopedLock held(lock);
    stop();
}

} // namespace QN::DAW
