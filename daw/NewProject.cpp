/*
 * Fills an empty project with its groups, then with graph nodes from a table, then with the audio
 * tracks. Nodes name each other by id, so a node can only be connected to one made before it. The
 * "Core" group must exist before the first node is made, because createNodeItem looks it up by
 * name. Everything is written without undo.
 */
#include "daw/NewProject.h"

#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"

#include <map>

namespace QN::DAW
{
namespace
{
// A node of a new project before the audio tracks, in "Core" order.
struct DefaultNode
{
    int channelType;
    int inputs = -1; // no counts stored when negative
    int outputs = -1;
    const juce::Identifier* connection = nullptr; // the key naming the node it connects to, if any
    int connectedType = 0;                        // that node's type, made earlier
};

// The order of rows matters: a row's connected type must stand above it, or the id lookup in
// addDefaultNodes throws. Each type appears once, since ids are remembered by type.
const DefaultNode defaultNodes[] = {
    {NodeKind::internalAudioIn, 8, 8},
    {NodeKind::internalAudioOut, 2, 2},
    {NodeKind::internalMidiIn},
    {NodeKind::audioInput, 8, 8, &IDs::inputConnection, NodeKind::internalAudioIn},
    {NodeKind::audioOutput, 2, 2, &IDs::outputConnection, NodeKind::internalAudioOut},
    {NodeKind::midiInput, -1, -1, &IDs::inputMIDIConnection, NodeKind::internalMidiIn},
    {NodeKind::masterFx, 6, 2, &IDs::outputConnection, NodeKind::audioOutput},
    {NodeKind::drumsTrack, 0, 6, &IDs::outputConnection, NodeKind::masterFx},
};

void setMixerDefaults(ProjectItem& track)
{
    // The float is widened to double, so the stored value carries the float's rounding.
    track.setProperty(IDs::volumeFader, double(0.7273f), false);
    track.setProperty(IDs::auxFader1, 0.0, false);
    track.setProperty(IDs::auxFader2, 0.0, false);
    track.setProperty(IDs::panSlider, 0.5, false);
    track.setProperty(IDs::fxButton, true, false);
    track.setProperty(IDs::invertInputPhase, 0, false);
    track.setProperty(IDs::mutedBySolo, 0, false);
    track.setProperty(IDs::eqLowKnob, 0.5, false);
    track.setProperty(IDs::eqMidKnob, 0.5, false);
    track.setProperty(IDs::eqHiKnob, 0.5, false);
}

void setChannels(ProjectItem& node, int inputs, int outputs)
{
    node.setProperty(IDs::numInputChannels, inputs, false);
    node.setProperty(IDs::numOutputChannels, outputs, false);
}

void addAudioTrack(Project& project, int index, const std::map<int, int>& ids)
{
    // The node arrives with the mixer defaults already set; the "fxButton" below replaces the
    // default one.
    auto track = createNodeItem(project, NodeKind::audioTrack, project.getNextNodeId(), -1);
    setChannels(track, 8, 6);
    // Track 0 prefers input channel 0, track 7 channel 7, which uses up the eight channels of the
    // audio input node.
    track.setProperty(IDs::preferredInputChannel, index, false);
    track.setProperty(IDs::audioTrackIndex, index, false);
    // The three lookups throw unless the table nodes were made first.
    track.setProperty(IDs::inputMIDIConnection, ids.at(NodeKind::midiInput), false);
    track.setProperty(IDs::inputConnection, ids.at(NodeKind::audioInput), false);
    track.setProperty(IDs::outputConnection, ids.at(NodeKind::masterFx), false);
    const bool live = index == 0;
    track.setProperty(IDs::recButton, live ? 1 : 0, false);
    track.setProperty(IDs::isRealTime, live ? 1 : 0, false);
    track.setProperty(IDs::fxButton, live ? 1 : 2, false);
    track.setProperty(IDs::monitorButton, 1, false);
    track.setProperty(IDs::monitorDuringPlayback, 1, false);
}

ProjectItem addGroup(Project& project, const juce::String& name)
{
    auto group = createProjectItem(&project, IDs::GROUP, name);
    // Index 0 puts each new group in front, so "Playlist", though added second, comes before
    // "Core".
    project.getMainGroup().addChild(group, 0, false);
    // The returned item shares its node with the project, so properties set on it later land in
    // the project's tree.
    return group;
}
} // namespace

ProjectItem createNodeItem(Project& project, int channelType, int filterId, int insertIndex)
{
    auto node = createProjectItem(&project, IDs::PROCESSOR, IDs::channelName);
    // Kept as text; readers such as getNodeIdOfType convert it back to a number.
    node.setProperty(IDs::filterId, juce::String(filterId), false);
    node.setProperty(IDs::channelType, channelType, false);
    node.setProperty(IDs::edited, false, false);
    if (channelType == NodeKind::audioTrack || channelType == NodeKind::drumsTrack) setMixerDefaults(node);
    // The node is inserted with its first properties complete, so listeners on the project see one
    // added child. What callers set afterwards reaches them as separate changes. Without a "Core"
    // group addChild does nothing and the node stays outside the project.
    project.getMainGroup().findItemByName(IDs::coreName).addChild(node, insertIndex, false);
    return node;
}

int getNodeIdOfType(Project& project, int channelType)
{
    const auto core = project.getMainGroup().findItemByName(IDs::coreName);
    // Runs forwards so that the first match wins, unlike findItemByName, which searches from the
    // end.
    for (int i = 0; i < core.getNumChildren(); ++i)
        if (const auto node = core.getChild(i); int(node.getPropertyOr(IDs::channelType, 0)) == channelType)
            return node.getProperty(IDs::filterId);
    return 0;
}

void addDefaultNodes(Project& project)
{
    // Maps a channel type to the id of the node made for it.
    std::map<int, int> ids;
    for (const auto& made : defaultNodes)
    {
        // With the node counter at 0, the table gets ids 1 to 8 and the audio tracks 9 to 16. The
        // device audio input, for example, is node 4 and stores 1, the id of the graph's audio
        // input, as its "inputConnection".
        const int id = project.getNextNodeId();
        auto node = createNodeItem(project, made.channelType, id, -1);
        if (made.inputs >= 0) setChannels(node, made.inputs, made.outputs);
        if (made.connection != nullptr) node.setProperty(*made.connection, ids.at(made.connectedType), false);
        ids[made.channelType] = id;
    }
    for (int index = 0; index < newProjectAudioTracks; ++index)
        addAudioTrack(project, index, ids);
}

void buildNewProject(Project& project)
{
    addGroup(project, IDs::coreName).setProperty(IDs::sampleRate, 44100.0, false);
    auto playlist = addGroup(project, IDs::playlistName);
    playlist.setProperty(IDs::lastClipId, 0, false);
    // Counted in tenths of a second, so 3600 is six minutes.
    playlist.setProperty(IDs::projectLength, 3600, false);
    playlist.setProperty(IDs::playlistBpm, 120, false);
    playlist.setProperty(IDs::loopStart, 0.0, false);
    playlist.setProperty(IDs::loopEnd, 705600.0, false);
    project.getRootTree().setProperty(IDs::projectVersion, "1.0.1", nullptr);
    // Comes last because the nodes go into the "Core" group made above.
    addDefaultNodes(project);
}

} // namespace QN::DAW
