#pragma once

// The studio's strips over the studio screen's fixture (a real core, studio manager and a new project of
// eight audio tracks and a drum track), with the touches a user makes on their controls.
#include "daw/DawIdentifiers.h"
#include "daw/nodes/DawNode.h"
#include "tests/ui/studio/screens/main/StudioScreenFixture.h"
#include "ui/kit/UXButton.h"
#include "ui/studio/manager/StudioTrackNodes.h"

struct StripsTest : StudioScreenTest
{
    static QN::DAW::ProjectItem audioTrack(int i) { return StudioTrackNodes::item(i); }
    static QN::DAW::ProjectItem drumTrack()
    {
        return StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack);
    }

    // A block of the audio track's output with one sample at `peak`, metered by its node as the audio
    // thread does.
    static void playThrough(int track, float peak)
    {
        auto* node = StudioTrackNodes::node(track);
        juce::AudioBuffer<float> block(2, 64);
        block.clear();
        block.setSample(0, 10, peak);
        node->prepareMeter(64, 48000.0);
        node->meterBlock(block);
    }
    // A press and release in the middle of a control.
    static void tap(juce::Component& control)
    {
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        control.mouseDown(pointerAt(control, centre, 0.0, centre));
        control.mouseUp(pointerAt(control, centre, 80.0, centre));
        runFor(0.02);
    }
    // A drag up by `points` from the middle of a control.
    static void dragUp(juce::Component& control, float points)
    {
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        dragAcross(control, control, centre, centre.translated(0.0f, -points), 200.0);
        runFor(0.02);
    }
};
