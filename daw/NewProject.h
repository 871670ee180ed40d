#pragma once

namespace QN::DAW
{
class Project;

// Number of audio tracks in a new project.
constexpr int newProjectAudioTracks = 8;

// Fills an empty project with the timeline of a new project and its graph nodes: the graph's audio input and
// output and MIDI input, the device-side audio input, output and MIDI input, the master, the drum track and
// eight audio tracks, connected input to tracks to master to output.
void buildNewProject(Project& project);

} // namespace QN::DAW
