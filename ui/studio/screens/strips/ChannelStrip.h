#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The base of a channel strip: the small console of one studio track. It knows the track it controls (for
// audio strips the 0-based audio track, for the drum strip 0) and, where the strip has one, the view of its
// send controls, which the phone's strip container places beside the strip. The host calls `timerCallback`
// several times a second to move the meter. Main thread only.
class ChannelStrip : public juce::Component
{
public:
    explicit ChannelStrip(int track = 0) : trackIndex(track) {}

    int getTrackIndex() const { return trackIndex; }
    void setTrackIndex(int track) { trackIndex = track; }
    // The view of the send controls; null when the strip has none.
    juce::Component* getSendsView() const { return sendsView; }

    // Refreshes the meter; every strip kind overrides it.
    virtual void timerCallback() {}
    // The host shows the strip (it binds its node and redraws) and takes it off screen.
    virtual void viewWillAppear() {}
    virtual void viewDidDisappear() {}

protected:
    void setSendsView(juce::Component* view) { sendsView = view; }

private:
    int trackIndex;
    juce::Component* sendsView = nullptr; // a part of the strip, owned by it
};
