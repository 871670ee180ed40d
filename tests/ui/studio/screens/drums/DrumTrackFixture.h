#pragma once

// The drum track of a new project "Song" on a fresh studio manager, with clips of patterns placed on it by
// their beats, the patterns' files in a drum library of the test's own.
#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/studio/DrumIdentifiers.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/studio/manager/StudioTracksFixture.h"
#include "tests/ui/studio/screens/lanes/DrumPatternFiles.h"

class DrumTrackTest : public StudioTracksTest
{
protected:
    void SetUp() override
    {
        StudioTracksTest::SetUp();
        environment.set("VANTOR_RESOURCES", path("resources").c_str());
    }

    static QN::DAW::ProjectItem drums() { return StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack); }
    static QN::DAW::Project& project() { return *drums().getProject(); }

    // A clip of the pattern from `start` to `end` beats, added without undo.
    static QN::DAW::ProjectItem addClip(const juce::String& pattern, double start, double end)
    {
        writePattern(pattern, int(end - start));
        auto clip = QN::DAW::createProjectItem(&project(), QN::DAW::IDs::MIDICLIP, "MidiClip");
        EXPECT_TRUE(QN::DAW::setupMidiClipFromFile(clip, DrumResources::folder().getChildFile(pattern + ".mid"), true, start));
        clip.setProperty(QN::DAW::IDs::playEndBeat, end, false);
        clip.setProperty(QN::DAW::IDs::clipId, project().getNextClipId(), false);
        clip.setProperty(DrumIDs::drumSampleName, pattern, false);
        auto track = drums();
        track.addChild(clip, -1, false);
        project().getUndoManager()->clearUndoHistory();
        return clip;
    }
};
