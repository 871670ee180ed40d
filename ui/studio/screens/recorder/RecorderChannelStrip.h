#pragma once

#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/SectionButton.h"
#include "ui/kit/SettingsMeter.h"
#include "ui/studio/screens/strips/GuardedObservers.h"
#include "ui/studio/screens/strips/InputChannelChooser.h"
#include "ui/studio/screens/strips/TrackNodeBinding.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The narrow strip of one audio track on the tape recorder page: the track number, a meter, record arm, the
// button that makes the track the real-time track and the input-channel button. It binds its track's node
// when made; a track the project lacks leaves it unbound and still. Arming the track anywhere selects its
// arm button; a long press on the arm button opens the track's edit menu. Main thread only.
class RecorderChannelStrip : public juce::Component
{
public:
    static constexpr double armHoldSeconds = 2.0;

    explicit RecorderChannelStrip(int audioTrack);
    ~RecorderChannelStrip() override;

    int getTrackIndex() const { return trackIndex; }
    bool isBound() const { return binding.isBound(); }
    void rebuildFromNode() { binding.rebuild(); }
    void updateGui() { updateButtons(); }
    void updateButtons();
    void timerCallback();

    // Shown: bind and redraw, and follow the transport until hidden.
    void viewWillAppear();
    void viewDidDisappear();

    void armPressed();
    void didPressTrackSelectionButton();
    void didPressChannelButton() { inputChannel.open(); }
    void didSelectChannel(int channel) { inputChannel.didSelectChannel(channel); }
    void armButtonLongPressed();
    ChannelSelectionViewController* channelPicker() const { return inputChannel.picker(); }

    SettingsMeter meter;
    SectionButton recArmButton, trackSelectionButton;
    juce::Label trackSelectionLabel;
    juce::TextButton inputChannelButton;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void sectedTrackDidChange();
    void projectLoaded();

    const int trackIndex;
    TrackNodeBinding binding;
    InputChannelChooser inputChannel{binding, inputChannelButton};
    HoldRecogniser armHold;
    GuardedObservers observers;
    GuardedObservers shownObservers;
};

// The strip the recorder page makes, one per audio track 0 to 7.
class VN4RecorderChannelStripViewController final : public RecorderChannelStrip
{
public:
    using RecorderChannelStrip::RecorderChannelStrip;
};
