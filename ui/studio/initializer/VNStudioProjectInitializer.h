#pragma once

#include "daw/ProjectItem.h"
#include "ui/studio/initializer/StudioProjectInitializer.h"

#include <vector>

// The studio's project initializer. A new project gets the default layout of the multitrack engine (its
// "Playlist", its "Core" nodes with a drum track and eight audio tracks, the project version) and an
// "Audio" folder. A project read from disk is brought up to that layout by the conversions below, which
// change nothing in a project that is up to date. None of the writes is recorded for undo.
class VNStudioProjectInitializer final : public StudioProjectInitializer
{
public:
    void initialiseProject(QN::DAW::Project& project) override;
    void performConversions(QN::DAW::Project& project) override;

    // The conversions, in the order `performConversions` runs them.
    // Turns an older drum session "tracks.xml" beside the project into clips of the first drum track,
    // saving the project when it did.
    void convertBeatLoomContent(QN::DAW::Project& project);
    // Tops a project of fewer than eight audio tracks up to eight, inserted after the ones it has.
    void updateProjectPhoneVersionToPad(QN::DAW::Project& project);
    // Adds a drum track when there is none.
    void addBeatLoomNode(QN::DAW::Project& project);
    // Numbers the audio tracks without "audioTrackIndex", the highest id first, each recording the input
    // channel of its number.
    void updateTrackIndexesProperties(QN::DAW::Project& project);
    // Drops properties no longer used, rewrites channel counts and built-in connections, and makes the
    // last armed track (else track 0) the real-time one when no track is marked either way.
    void updateChannelsProperties(QN::DAW::Project& project);

    static void removeProperties(const std::vector<juce::Identifier>& keys, QN::DAW::ProjectItem& node);
};
