#pragma once

// The studio's screens over a real offline core with a project loaded (the main screen's fixture), with
// the items of the project's audio tracks and master node at hand, and a page shown in a frame the way the
// mixer shows it.
#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/nodes/DawNode.h"
#include "platform/base/Notifications.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/studio/screens/main/StudioScreenFixture.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/studio/manager/StudioTrackNodes.h"

struct MixerTest : StudioScreenTest
{
    juce::Component pageFrame;

    void TearDown() override
    {
        pageFrame.removeAllChildren();
        StudioScreenTest::TearDown();
    }

    static QN::DAW::ProjectItem track(int index) { return StudioTrackNodes::item(index); }
    static QN::DAW::ProjectItem master()
    {
        return StudioTrackNodes::item(0, QN::DAW::NodeKind::masterFx);
    }
    static QN::DAW::Nodes::DawNode& masterNode()
    {
        return *StudioTrackNodes::node(0, QN::DAW::NodeKind::masterFx);
    }

    // Puts the page on screen in a frame of the size given.
    template <typename Page> Page& show(Page& page, juce::Rectangle<int> bounds)
    {
        pageFrame.setBounds(bounds);
        pageFrame.setVisible(true);
        page.setBounds(pageFrame.getLocalBounds());
        pageFrame.addAndMakeVisible(page);
        return page;
    }

    // A user's turn of a knob: a press on its centre and a drag up by `points`.
    static void turn(UXKnob& knob, float points)
    {
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        dragAcross(knob, knob, centre, centre.translated(0.0f, -points), 200.0);
    }
    // Two taps on the control's centre in quick succession.
    static void doubleTap(juce::Component& control)
    {
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        for (int tap = 1; tap <= 2; ++tap)
        {
            control.mouseDown(pointerAt(control, centre, 100.0 * tap, centre, {}, tap));
            control.mouseUp(pointerAt(control, centre, 100.0 * tap + 30.0, centre, {}, tap));
        }
    }
    // Lets queued item changes reach the pages.
    static void settle() { runFor(0.05); }
};
