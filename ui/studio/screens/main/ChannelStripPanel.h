#pragma once

#include "ui/kit/Idiom.h"
#include "ui/studio/screens/strips/ChannelStripContainer.h"
#include "ui/studio/timeline/StudioLayoutMetrics.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The sliding panel along the studio's left edge that holds the channel strip of the selected track, and
// the arithmetic of its positions: closed (0), open one strip wide (1) or, on the phone, two (2). The panel
// keeps the lane its strip was made for and shows that strip in its strip container. Main thread only.
class ChannelStripPanel final : public juce::Component
{
public:
    // Gesture recognisers of the panel take a press only this near the screen's left edge.
    static constexpr float edgeReach = 16.0f;

    ChannelStripPanel(Idiom idiom, StudioLayoutMetrics metrics);

    int state() const { return panelState; }
    int maxState() const { return idiom == Idiom::phone ? 2 : 1; }
    // The state a swipe with horizontal velocity `velocity` makes, fixed as the swipe begins: one less to
    // the left (not below 0), else one more (not above the greatest).
    int swipeTarget(double velocity) const;
    void setState(int state);
    // The position of the panel for a state, as the layout's left constraint: the tablet's panel starts
    // there, the phone's ends there.
    float leftConstraint(int state) const;
    // The panel's frame, and where the timeline beside it starts, in the screen, for a state.
    juce::Rectangle<int> frameFor(int state, int height) const;
    int timelineLeft(int state) const;
    static bool receivesTouchAt(float xInScreen) { return xInScreen <= edgeReach; }

    // The strip of a lane goes into the container; -1 before any.
    void createStripForTrack(int lane);
    int stripLane() const { return lane; }
    ChannelStripContainer& container() { return strips; }

    void paint(juce::Graphics& g) override;
    void resized() override { strips.setBounds(getLocalBounds()); }

private:
    const Idiom idiom;
    const StudioLayoutMetrics metrics;
    int panelState = 1;
    int lane = -1;
    ChannelStripContainer strips;
};
