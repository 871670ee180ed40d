#pragma once

// The drum track of a new project "Song" on a fresh studio manager, with clips placed on it by their beats and
// pattern names (no pattern files needed: the views read the clips' items).
#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/studio/DrumIdentifiers.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/studio/manager/StudioTracksFixture.h"

class DrumTrackTest : public StudioTracksTest
{
protected:
    static QN::DAW::ProjectItem drums() { return StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack); }
    static QN::DAW::Project& project() { return *drums().getProject(); }

    // A clip of the pattern from `start` to `end` beats, added without undo.
    static QN::DAW::ProjectItem addClip(const juce::String& pattern, double start, double end)
    {
        auto clip = QN::DAW::createProjectItem(&project(), QN::DAW::IDs::MIDICLIP, "MidiClip");
        clip.setProperty(QN::DAW::IDs::playStartBeat, start, false);
        clip.setProperty(QN::DAW::IDs::playEndBeat, end, false);
        clip.setProperty(DrumIDs::drumSampleName, pattern, false);
        auto track = drums();
        track.addChild(clip, -1, false);
        project().getUndoManager()->clearUndoHistory();
        return clip;
    }
};
