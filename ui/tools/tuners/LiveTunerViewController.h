#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/tools/tuners/LiveTunerView.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QN::ZRB::TK
{
class TunerManager;
}

// The live-performance screen's tuner panel: reads the basic tuner every 0.04 s into its large display and
// carries the mute button. Main thread only.
class LiveTunerViewController : public juce::Component, private juce::Timer
{
public:
    static constexpr int tickMilliseconds = 40;

    LiveTunerViewController(QN::ZRB::TK::TunerManager& tuner, Idiom idiom);
    ~LiveTunerViewController() override;

    void enableTimer(bool on);
    void timerCallback() override;
    LiveTunerView& tunerView() { return view; }
    juce::Button& muteButton() { return mute; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void tunerMuteObserver();

    QN::ZRB::TK::TunerManager& manager;
    LiveTunerView view;
    juce::TextButton mute{"Mute"};
    Platform::ScopedObservers observers;
};
