#pragma once

#include "ui/amps/panels/FollowingAmpPanel.h"

// The panel of a two-channel head whose clean and lead channels have views of their own: "Channel"
// (parameter 0) shows the clean view on 0 and the lead view otherwise, and the two switches of the clean
// channel (switch1 and switch2) take touches, at full strength, only on the clean channel; at half
// strength otherwise. Drawn after every refresh from the engine, every touch of the channel switch and every
// report of the channel. Main thread only.
class ChannelViewsAmpPanel final : public FollowingAmpPanel
{
public:
    static constexpr int channel = 0;
    static constexpr const char* cleanImage = "SJ50CleanChannel";
    static constexpr const char* leadImage = "SJ50LeadChannel";

    using FollowingAmpPanel::FollowingAmpPanel;

    void loadView() override;

    juce::Component* cleanChannelView = nullptr;
    juce::Component* leadChannelView = nullptr;

private:
    bool follows(int parameter) const override { return parameter == channel; }
    // The channel views and the clean channel's switches.
    void redraw(int parameter) override;
};
