/*
 * Finds the playlist item again on every call through the engine's current project, so nothing
 * here keeps an item that belonged to a project since replaced.
 */
#include "ui/studio/manager/StudioPlaylist.h"

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"

QN::DAW::ProjectItem currentPlaylist()
{
    auto* project = QN::DAW::Engine::getInstance()->getProject();
    return project != nullptr ? project->getMainGroup().findItemByName(QN::DAW::IDs::playlistName)
                              : QN::DAW::ProjectItem();
}

void storeInPlaylist(const juce::Identifier& key, const juce::var& value)
{
    auto playlist = currentPlaylist();
    if (playlist.isValid()) playlist.setProperty(key, value, false);
}
