#pragma once

#include "daw/ProjectItem.h"

// The current project's "Playlist" group, which keeps its timeline length, tempo and loop; an invalid
// item while no project is loaded.
QN::DAW::ProjectItem currentPlaylist();
// Writes a setting of the group without undo; nothing while no project is loaded.
void storeInPlaylist(const juce::Identifier& key, const juce::var& value);
