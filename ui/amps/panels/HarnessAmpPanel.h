#pragma once

#include "ui/amps/panels/FollowingAmpPanel.h"

// The panel of a head whose two channels can be bridged: a channel switch (parameter 11) and a bridge
// switch (parameter 4) make one combined channel value (parameter 3), 2 x bridge + (channel on ? 0 : 1),
// drawn as a cable harness:
//   value      0                1                2                3
//   channel    on               off              on               off
//   bridge     off              off              on               on
//   harness    "RedPigCables3"  "RedPigCables4"  "RedPigCables2"  "RedPigCables1"
// A touch of either switch writes the combined value before the switch's own; a refresh from the engine
// sets both switches from the combined value. The dark pilot lamp shows while the amp is bypassed
// (parameter 0). Main thread only.
class HarnessAmpPanel final : public FollowingAmpPanel
{
public:
    static constexpr int bypass = 0, combined = 3, bridgeSwitch = 4, channelSwitch = 11;
    static constexpr const char* harnessImages[] = {"RedPigCables3", "RedPigCables4", "RedPigCables2",
                                                    "RedPigCables1"};
    static constexpr const char* darkLampImage = "RedPigPilotOff";

    // The combined value of the two switches.
    static int dspValueForChannel(bool channel, bool bridge) { return 2 * int(bridge) + (channel ? 0 : 1); }

    using FollowingAmpPanel::FollowingAmpPanel;

    void loadView() override;
    void onButton(UXButton& control) override;

    juce::ImageComponent* bridgingCable = nullptr;
    juce::ImageComponent* offPilotLampImage = nullptr;

private:
    bool follows(int parameter) const override;
    void refreshFromEngine() override;
    void redraw(int parameter) override;
    // The switches from the combined value, then the harness.
    void updateGUI();
    void updateHarness();
    int switchesValue() const;
};
