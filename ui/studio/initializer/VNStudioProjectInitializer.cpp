/*
 * Builds the default layout for a new project and upgrades a loaded one in five steps. Each step
 * takes a fresh list of the "Core" nodes, so it also sees the nodes that earlier steps added. The
 * steps recognise nodes by their channel type and tie them together by writing one node's id into
 * another's connection property. They depend on their order: tracks must exist before they are
 * numbered, and the numbers must exist before the real-time track is chosen.
 */
#include "ui/studio/initializer/VNStudioProjectInitializer.h"

#include "daw/DawIdentifiers.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"
#include "daw/ProjectSaver.h"
#include "daw/studio/DrumSessionConverter.h"

#include <algorithm>

namespace IDs = QN::DAW::IDs;
namespace NodeKind = QN::DAW::NodeKind;
using QN::DAW::Project;
using QN::DAW::ProjectItem;

namespace
{
ProjectItem coreOf(Project& project)
{
    return project.getMainGroup().findItemByName(IDs::coreName);
}

int typeOf(const ProjectItem& node)
{
    // A node without a channel type reads as 0.
    return node.getPropertyOr(IDs::channelType, 0);
}

int idOf(const ProjectItem& node)
{
    return node.getProperty(IDs::filterId);
}

// The nodes of "Core" in order; none without a "Core" group.
std::vector<ProjectItem> nodesOf(Project& project)
{
    const auto core = coreOf(project);
    std::vector<ProjectItem> nodes;
    // The handles are gathered into a separate list, so a caller can add nodes to the group
    // without disturbing its own loop.
    for (int i = 0; i < core.getNumChildren(); ++i)
        nodes.push_back(core.getChild(i));
    return nodes;
}

int highestNodeId(const std::vector<ProjectItem>& nodes)
{
    // Starting from 0 makes an empty list give 0.
    int highest = 0;
    for (const auto& node : nodes)
        highest = std::max(highest, idOf(node));
    return highest;
}

void setChannels(ProjectItem& node, int inputs, int outputs)
{
    node.setProperty(IDs::numInputChannels, inputs, false);
    node.setProperty(IDs::numOutputChannels, outputs, false);
}

// The channel counts of each node type, and the built-in node its connection names (0: none).
struct ChannelLayout
{
    int channelType;
    int inputs;
    int outputs;
    const juce::Identifier* connection = nullptr;
    int connectedType = 0;
};

// Looked up by channel type in `updateChannelsProperties`; a type without a row here keeps the
// channel counts it has.
const ChannelLayout channelLayouts[] = {
    {NodeKind::internalAudioIn, 8, 8},
    {NodeKind::audioInput, 8, 8, &IDs::inputConnection, NodeKind::internalAudioIn},
    {NodeKind::internalAudioOut, 2, 2},
    {NodeKind::audioOutput, 2, 2, &IDs::outputConnection, NodeKind::internalAudioOut},
    {NodeKind::audioTrack, 8, 6},
    {NodeKind::masterFx, 6, 2},
    {NodeKind::drumsTrack, 0, 6},
};
} // namespace

void VNStudioProjectInitializer::initialiseProject(Project& project)
{
    QN::DAW::buildNewProject(project);
    // An empty `File` as the result means there is no folder to create.
    const auto audio = QN::DAW::freeChildFile(project.getFile().getParentDirectory(), "Audio", {});
    if (audio != juce::File()) audio.createDirectory();
}

void VNStudioProjectInitializer::performConversions(Project& project)
{
    // The old drum session is converted before `addBeatLoomNode` runs, so it can only go into a
    // drum track the project already had, not into one added below.
    convertBeatLoomContent(project);
    updateProjectPhoneVersionToPad(project);
    addBeatLoomNode(project);
    updateTrackIndexesProperties(project);
    updateChannelsProperties(project);
}

void VNStudioProjectInitializer::convertBeatLoomContent(Project& project)
{
    for (auto& node : nodesOf(project))
    {
        if (typeOf(node) != NodeKind::drumsTrack) continue;
        const auto session = project.getFile().getSiblingFile("tracks.xml");
        // The project is saved only when the session file exists and its conversion reports
        // success. In `performConversions` this save comes before the later steps, so it does not
        // contain their changes.
        if (session.existsAsFile() && DrumSessionConverter::convert(session, node))
            QN::DAW::saveToDocumentFile(project);
        // Ends the search at the first drum track, whether or not anything was converted.
        return;
    }
}

void VNStudioProjectInitializer::updateProjectPhoneVersionToPad(Project& project)
{
    const auto nodes = nodesOf(project);
    const int tracks = int(std::count_if(nodes.begin(), nodes.end(),
                                         [](const ProjectItem& node) { return typeOf(node) == NodeKind::audioTrack; }));
    if (tracks >= QN::DAW::newProjectAudioTracks) return;
    // Taken once, before the loop adds any track, so it covers only the nodes that were there at
    // the start.
    const int highest = highestNodeId(nodes);
    const int midi = QN::DAW::getNodeIdOfType(project, NodeKind::midiInput);
    const int input = QN::DAW::getNodeIdOfType(project, NodeKind::audioInput);
    const int master = QN::DAW::getNodeIdOfType(project, NodeKind::masterFx);
    // With five of the eight tracks present, the loop adds three, at positions 5, 6 and 7.
    for (int position = tracks; position < QN::DAW::newProjectAudioTracks; ++position)
    {
        auto track = QN::DAW::createNodeItem(project, NodeKind::audioTrack, project.getNextNodeId() + highest, position);
        setChannels(track, 8, 6);
        track.setProperty(IDs::inputMIDIConnection, midi, false);
        track.setProperty(IDs::inputConnection, input, false);
        track.setProperty(IDs::outputConnection, master, false);
        track.setProperty(IDs::recButton, 0, false);
        track.setProperty(IDs::monitorButton, 1, false);
        track.setProperty(IDs::monitorDuringPlayback, 1, false);
    }
}

void VNStudioProjectInitializer::addBeatLoomNode(Project& project)
{
    const auto nodes = nodesOf(project);
    // An empty list means the "Core" group is absent or has no nodes; such a project gets no drum
    // track.
    if (nodes.empty() || std::any_of(nodes.begin(), nodes.end(),
                                     [](const ProjectItem& node) { return typeOf(node) == NodeKind::drumsTrack; }))
        return;
    const int master = QN::DAW::getNodeIdOfType(project, NodeKind::masterFx);
    // The list was read after the audio tracks were topped up, so this id is also above theirs.
    auto drums = QN::DAW::createNodeItem(project, NodeKind::drumsTrack, highestNodeId(nodes) + 1, -1);
    drums.setProperty(IDs::outputConnection, master, false);
    setChannels(drums, 0, 6);
}

void VNStudioProjectInitializer::updateTrackIndexesProperties(Project& project)
{
    std::vector<ProjectItem> unnumbered;
    for (auto& node : nodesOf(project))
        if (typeOf(node) == NodeKind::audioTrack && !node.hasProperty(IDs::audioTrackIndex)) unnumbered.push_back(node);
    // Sorted by ascending id and then numbered from the back: unnumbered tracks with ids 4, 7 and
    // 9 get the numbers 2, 1 and 0.
    std::stable_sort(unnumbered.begin(), unnumbered.end(),
                     [](const ProjectItem& a, const ProjectItem& b) { return idOf(a) < idOf(b); });
    const int count = int(unnumbered.size());
    for (int number = 0; number < count; ++number)
    {
        auto& track = unnumbered[size_t(count - 1 - number)];
        track.setProperty(IDs::audioTrackIndex, number, false);
        track.setProperty(IDs::preferredInputChannel, number, false);
    }
}

void VNStudioProjectInitializer::updateChannelsProperties(Project& project)
{
    static const std::vector<juce::Identifier> unused{
        IDs::numChannels,          IDs::aux1outputConnection, IDs::aux2outputConnection, IDs::inputConnectionName,
        IDs::inputConnectionName2, IDs::outputConnectionName, IDs::outputConnectionName2};
    auto nodes = nodesOf(project);
    bool marked = false;
    // Holds an `audioTrackIndex`, not a place in the node list; it stays 0 when no armed track is
    // found.
    int realTime = 0;
    for (auto& node : nodes)
    {
        removeProperties(unused, node);
        const int type = typeOf(node);
        const auto layout = std::find_if(std::begin(channelLayouts), std::end(channelLayouts),
                                         [type](const ChannelLayout& l) { return l.channelType == type; });
        if (layout == std::end(channelLayouts)) continue;
        setChannels(node, layout->inputs, layout->outputs);
        // The id is looked up again on each run, so the connection follows the built-in node that
        // the project has now.
        if (layout->connection != nullptr)
            node.setProperty(*layout->connection, QN::DAW::getNodeIdOfType(project, layout->connectedType), false);
        if (type != NodeKind::audioTrack) continue;
        // The presence of the property counts, not its value: a track marked false also keeps the
        // existing choice. Among unmarked armed tracks the later one overwrites the earlier, so
        // armed tracks with indexes 2 and then 5 leave 5 here.
        if (node.hasProperty(IDs::isRealTime)) marked = true;
        else if (int(node.getProperty(IDs::recButton)) == 1) realTime = node.getPropertyOr(IDs::audioTrackIndex, 0);
    }
    if (marked) return;
    // Each audio track gets the property, true or false, so the next run finds it and leaves the
    // choice alone, even if other tracks are armed by then. The comparison is by index, and a
    // track without one counts as 0.
    for (auto& node : nodes)
        if (typeOf(node) == NodeKind::audioTrack)
            node.setProperty(IDs::isRealTime, int(node.getPropertyOr(IDs::audioTrackIndex, 0)) == realTime, false);
}

void VNStudioProjectInitializer::removeProperties(const std::vector<juce::Identifier>& keys, ProjectItem& node)
{
    for (const auto& key : keys)
        if (node.hasProperty(key)) node.removeProperty(key, false);
}
