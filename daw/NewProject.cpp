#include "daw/NewProject.h"

#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"

namespace QN::DAW
{
namespace
{
struct NewNode
{
    int channelType;
    int inputs = -1; // no counts stored when negative
    int outputs = -1;
};

ProjectItem addNode(Project& project, ProjectItem& core, const NewNode& node)
{
    auto item = createProjectItem(&project, IDs::PROCESSOR, IDs::channelName);
    item.setProperty(IDs::filterId, juce::String(project.getNextNodeId()), false);
    item.setProperty(IDs::channelType, node.channelType, false);
    item.setProperty(IDs::edited, false, false);
    if (node.inputs >= 0)
    {
        item.setProperty(IDs::numInputChannels, node.inputs, false);
        item.setProperty(IDs::numOutputChannels, node.outputs, false);
    }
    core.addChild(item, -1, false);
    return item;
}

int idOf(const ProjectItem& item)
{
    return int(item.getProperty(IDs::filterId));
}

void setMixer(ProjectItem& track, const juce::var& fx)
{
    track.setProperty(IDs::volumeFader, double(0.7273f), false);
    track.setProperty(IDs::panSlider, 0.5, false);
    track.setProperty(IDs::auxFader1, 0.0, false);
    track.setProperty(IDs::auxFader2, 0.0, false);
    track.setProperty(IDs::eqLowKnob, 0.5, false);
    track.setProperty(IDs::eqMidKnob, 0.5, false);
    track.setProperty(IDs::eqHiKnob, 0.5, false);
    track.setProperty(IDs::mutedBySolo, 0, false);
    track.setProperty(IDs::fxButton, fx, false);
}

void setRecording(ProjectItem& track, int index)
{
    const bool first = index == 0;
    track.setProperty(IDs::invertInputPhase, 0, false);
    track.setProperty(IDs::recButton, first ? 1 : 0, false);
    track.setProperty(IDs::monitorButton, 1, false);
    track.setProperty(IDs::monitorDuringPlayback, 1, false);
    track.setProperty(IDs::isRealTime, first ? 1 : 0, false);
    track.setProperty(IDs::preferredInputChannel, index, false);
    track.setProperty(IDs::audioTrackIndex, index, false);
}

void addPlaylist(Project& project, ProjectItem& main)
{
    auto playlist = createProjectItem(&project, IDs::GROUP, IDs::playlistName);
    playlist.setProperty(IDs::lastClipId, 0, false);
    playlist.setProperty(IDs::projectLength, 3600, false);
    playlist.setProperty(IDs::playlistBpm, 120, false);
    playlist.setProperty(IDs::loopStart, 0.0, false);
    playlist.setProperty(IDs::loopEnd, 705600.0, false);
    main.addChild(playlist, 0, false);
}
} // namespace

void buildNewProject(Project& project)
{
    project.getRootTree().setProperty(IDs::projectVersion, "1.0.1", nullptr);
    auto main = project.getMainGroup();
    auto core = createProjectItem(&project, IDs::GROUP, IDs::coreName);
    core.setProperty(IDs::sampleRate, 44100.0, false);
    main.addChild(core, 0, false);
    addPlaylist(project, main);

    const auto graphIn = addNode(project, core, {NodeKind::internalAudioIn, 8, 8});
    const auto graphOut = addNode(project, core, {NodeKind::internalAudioOut, 2, 2});
    const auto graphMidi = addNode(project, core, {NodeKind::internalMidiIn});
    auto audioIn = addNode(project, core, {NodeKind::audioInput, 8, 8});
    auto audioOut = addNode(project, core, {NodeKind::audioOutput, 2, 2});
    auto midiIn = addNode(project, core, {NodeKind::midiInput});
    auto master = addNode(project, core, {NodeKind::masterFx, 6, 2});
    auto drums = addNode(project, core, {NodeKind::drumsTrack, 0, 6});
    audioIn.setProperty(IDs::inputConnection, idOf(graphIn), false);
    audioOut.setProperty(IDs::outputConnection, idOf(graphOut), false);
    midiIn.setProperty(IDs::inputMIDIConnection, idOf(graphMidi), false);
    master.setProperty(IDs::outputConnection, idOf(audioOut), false);
    drums.setProperty(IDs::outputConnection, idOf(master), false);
    setMixer(drums, true);
    for (int index = 0; index < newProjectAudioTracks; ++index)
    {
        auto track = addNode(project, core, {NodeKind::audioTrack, 8, 6});
        track.setProperty(IDs::inputConnection, idOf(audioIn), false);
        track.setProperty(IDs::inputMIDIConnection, idOf(midiIn), false);
        track.setProperty(IDs::outputConnection, idOf(master), false);
        setMixer(track, index == 0 ? 1 : 2);
        setRecording(track, index);
    }
}

} // namespace QN::DAW
