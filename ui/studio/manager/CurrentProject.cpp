/*
 * Reaches the engine's transport and the playlist item, looking both up at each call rather than
 * keeping them, so a change of project needs no update here.
 */
#include "ui/studio/manager/CurrentProject.h"

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"

QN::DAW::Transport& engineTransport()
{
    auto* engine = QN::DAW::Engine::getInstance();
    // Setup runs only while the transport is missing, so repeated calls reuse it.
    if (engine->getTransport() == nullptr) engine->setup();
    return *engine->getTransport();
}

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
