#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW
{
class Project;

// Number of audio tracks in a new project.
constexpr int newProjectAudioTracks = 8;

// A graph node item named "Channel" with the id as its text "filterId", the "channelType", "edited" false
// and, for audio and drum tracks, the mixer defaults; inserted into the "Core" group at `insertIndex` (-1
// appends) without undo, so that no undo step can take a node of the project's layout away.
ProjectItem createNodeItem(Project& project, int channelType, int filterId, int insertIndex);
// The "filterId" of the first node of "Core" with the channel type; 0 (no node) when none has it.
int getNodeIdOfType(Project& project, int channelType);
// Appends the graph nodes of a new project to "Core", with ids from the project's node counter: the graph's
// audio input and output and MIDI input, the device-side audio input, output and MIDI input, the master,
// the drum track and eight audio tracks, connected input to tracks to master to output. Track 0 is armed
// and runs the live rig; the others play their frozen rig sound.
void addDefaultNodes(Project& project);
// Fills an empty project with the "Playlist" group of a new project's timeline, the "Core" group and its
// default nodes, and the project version.
void buildNewProject(Project& project);

} // namespace QN::DAW
