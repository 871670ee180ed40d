#pragma once

#include "daw/ProjectItem.h"
#include "daw/export/StudioBaseExporter.h"

#include <juce_events/juce_events.h>

#include <cstdint>

// What the two freeze jobs share: a track rendered on its own through the live rig into its freeze file, and
// the track's freeze clip and buttons afterwards. Project changes are made on the message thread only.
class TrackFreezeJob : public StudioBaseExporter, protected juce::AsyncUpdater
{
public:
    using StudioBaseExporter::StudioBaseExporter;
    ~TrackFreezeJob() override { cancelPendingUpdate(); }

    // "Track%dFreeze.wav" in the project's "Audio" folder.
    static juce::File freezeFileOf(const QN::DAW::ProjectItem& track, int trackIndex);

protected:
    // The rig button's values: off, through the live rig, frozen.
    static constexpr int fxOff = 0;
    static constexpr int fxLive = 1;
    static constexpr int fxFrozen = 2;

    // The track's buttons as they were before the freeze.
    struct SavedButtons
    {
        juce::var fx;
        juce::var rec;
    };
    // How a track's freeze went.
    enum class Outcome
    {
        rendered, // the freeze file was written whole
        noClips,  // nothing to render
        failed    // cancelled, or the file could not be written
    };

    bool rendersSingleNode() const override { return true; }

    // Saves the buttons, then sets the rig button and arms the track (without undo), so that the track plays
    // its clips through the live rig.
    static SavedButtons armForFreeze(QN::DAW::ProjectItem track);
    // Renders the track's clips from `start` to `end` (plus the renderer's tail) into its freeze file, before
    // the mixer, with the graph held offline.
    void renderTrack(AudioTrackNode& track, int trackIndex, int64_t start, int64_t end);
    static void endTrackRender(AudioTrackNode* track);
    // Message thread. A track rendered or without clips gets the new freeze clip in place of the old one (both
    // undoable, in a transaction of their own), "edited" false and its buttons back, the rig button as frozen
    // when it was on. A failed freeze leaves the track as it was.
    static void finishFreeze(AudioTrackNode* track, int trackIndex, const SavedButtons& saved, int64_t clipsStart,
                             Outcome outcome);
};
