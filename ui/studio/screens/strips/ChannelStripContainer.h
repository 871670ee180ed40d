#pragma once

#include "ui/kit/Idiom.h"
#include "ui/studio/screens/strips/ChannelStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The holder of the studio main screen's channel strip: it shows the strip of one studio track (0 the drum
// track, n audio track n - 1), made by the views factory, and replaces it when the selection changes. On the
// tablet the strip fills the container; on the phone the strip and its sends stand side by side at the
// right edge, 80 points each, over the channel background. While shown it moves the strip's meter 15 times
// a second, except while the studio freezes. Main thread only.
class ChannelStripContainer final : public juce::Component, private juce::Timer
{
public:
    static constexpr int refreshHz = 15;
    static constexpr int phoneColumn = 80;

    explicit ChannelStripContainer(Idiom idiom);
    ~ChannelStripContainer() override;

    // Replaces the strip by a new one for the studio track; a track the project lacks leaves none.
    void createStripForTrack(int track);
    ChannelStrip* currentStrip() const { return strip.get(); }

    void activateTimer(bool on);
    bool isTimerActive() const { return isTimerRunning(); }
    void timerCallback() override;

    void viewWillAppear();
    void viewDidDisappear();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    const Idiom idiom;
    std::unique_ptr<ChannelStrip> strip;
    juce::ImageComponent stripBackground;
    bool shown = false;
};
