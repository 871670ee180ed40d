#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW
{
class Transport;
}

// What the studio manager works on of the engine: its transport and its current project.

// The engine's transport; the engine is set up first when nothing has set it up yet (main thread).
QN::DAW::Transport& engineTransport();
// The current project's "Playlist" group, which keeps its timeline length, tempo and loop; an invalid
// item while no project is loaded.
QN::DAW::ProjectItem currentPlaylist();
// Writes a setting of the group without undo; nothing while no project is loaded.
void storeInPlaylist(const juce::Identifier& key, const juce::var& value);
