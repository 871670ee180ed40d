#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/studio/screens/mixer/NodeItemListener.h"
#include "ui/studio/screens/mixer/VNAnalogMeter.h"
#include "ui/studio/screens/strips/ChannelSelectionDelegate.h"
#include "ui/studio/screens/strips/ChannelSelectionViewController.h"
#include "ui/studio/screens/strips/VN4FxButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace QN::DAW::Nodes
{
class DawNode;
}

// The tablet mixer's track input page: per audio track a needle meter with a clip LED (25 times a second
// while shown), and the mute, FX, solo and arm buttons and the input-channel button. Mute and solo write the
// track item's values without undo; FX, arm, solo's mutes, erasing (a 3-second press on arm, after asking)
// and the input routing are asked of the studio manager. The buttons follow the track items. Main thread only.
class TrackPreViewController final : public juce::Component,
                                     private ChannelSelectionDelegate,
                                     private juce::Timer
{
public:
    static constexpr int trackCount = 8;
    static constexpr int refreshMs = 40;
    static constexpr double erasePressSeconds = 3.0;

    TrackPreViewController();
    ~TrackPreViewController() override;

    juce::Button& muteButton(int track) const { return *columns[size_t(track)].mute; }
    VN4FxButton& fxButton(int track) const { return *columns[size_t(track)].fx; }
    juce::Button& soloButton(int track) const { return *columns[size_t(track)].solo; }
    juce::Button& armButton(int track) const { return *columns[size_t(track)].arm; }
    juce::Button& channelSelectionButton(int track) const { return *columns[size_t(track)].channel; }
    const VNAnalogMeter& meter(int track) const { return *columns[size_t(track)].meter; }
    const juce::Component& led(int track) const { return *columns[size_t(track)].led; }
    int indexOfChangingChannelTrack() const { return changingChannelTrack; }
    // The picker open for a channel button; null when none is.
    ChannelSelectionViewController* channelPicker() const { return picker ? picker->picker.get() : nullptr; }
    bool isTimerEnabled() const { return isTimerRunning(); }

    void viewWillAppear();
    void viewDidDisappear();
    void rebuildFromProject();
    void updateButtons();
    void updateGUI();
    void didSelectChannel(int channel) override;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    // The arm button: a press held for `erasePressSeconds` runs `onHold`, and its release then clicks nothing.
    struct ArmButton final : juce::TextButton
    {
        ArmButton() : juce::TextButton("REC") {}
        std::function<void()> onHold;
        void mouseDown(const juce::MouseEvent& event) override;
        void mouseUp(const juce::MouseEvent& event) override;
        OneShotTimer hold;
        bool held = false;
    };
    struct Column
    {
        std::unique_ptr<juce::TextButton> mute, solo, channel;
        std::unique_ptr<ArmButton> arm;
        std::unique_ptr<VN4FxButton> fx;
        std::unique_ptr<VNAnalogMeter> meter;
        std::unique_ptr<juce::ImageComponent> led;
    };
    void timerCallback() override { updateGUI(); }
    void build(int track);
    void armLongPressed(int track);
    void didPressChannelButton(int track);
    static QN::DAW::Nodes::DawNode* nodeOfTrack(int track);

    std::vector<Column> columns;
    int changingChannelTrack = -1;
    std::unique_ptr<ChannelSelectionViewController::Presented> picker;
    NodeItemListener listener;
    Platform::ScopedObservers always;
};
