#pragma once

#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/SectionButton.h"
#include "ui/studio/screens/strips/ChannelStrip.h"
#include "ui/studio/screens/strips/GuardedObservers.h"
#include "ui/studio/screens/strips/InputChannelChooser.h"
#include "ui/studio/screens/strips/MixerStripControls.h"
#include "ui/studio/screens/strips/TrackNodeBinding.h"
#include "ui/studio/screens/strips/VN4FxButton.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// The channel strip of one audio track: its number, meter, volume, pan, mute, solo, the two sends, a
// three-band EQ, record arm, FX state, the real-time track button, the interface input it records from and,
// on the tablet, pictures of the stomps of its rig. Every value lives in the track node's item: a control
// writes its property, and a change from anywhere redraws the control. Arming, FX, solo logic, the real-time
// track, erasing and input routing are asked of the studio manager. On the phone a long press on the arm
// button opens the track's edit menu. Main thread only.
class AudioChannelStrip : public ChannelStrip
{
public:
    // Where the strips find the model the live rig holds in a section (the application core); none leaves
    // the real-time track's pictures to its saved preset.
    static void setLiveModelSource(std::function<int(int section)> source);

    AudioChannelStrip(int audioTrack, Idiom idiom, bool smallPhoneScreen = false);
    ~AudioChannelStrip() override;

    // Binds the node of the strip's audio track anew.
    void rebuildFromNode() { binding.rebuild(); }
    bool isBound() const { return binding.isBound(); }
    void updateGui();
    void updateButtons();
    void updateSends() { controls.updateSends(); }
    virtual void updateChainPreview();
    // The node's text of the property's current value; empty while unbound.
    std::string displayValueForParameter(const juce::Identifier& property) const;
    void timerCallback() override { controls.timerCallback(); }

    // Shown: bind and redraw, the rig pictures, and follow the transport and preset loads until hidden.
    void viewWillAppear() override;
    void viewDidDisappear() override;

    // The actions that do not write the node.
    void fxPressed();
    void armPressed();
    void didPressTrackSelectionButton();
    void masterFxPreviewPressed();
    void didPressChannelButton() { inputChannel.open(); }
    void armButtonLongPressed();
    void didSelectChannel(int channel) { inputChannel.didSelectChannel(channel); }
    // The open input-channel picker; null when none is open.
    ChannelSelectionViewController* channelPicker() const { return inputChannel.picker(); }

    MixerStripControls controls;
    UXKnob panKnob;
    juce::Label trackIndexLabel;
    SectionButton recArmButton, trackSelectionButton;
    VN4FxButton fxButton;
    juce::TextButton inputChannelButton;
    std::array<juce::ImageComponent, 4> stompPreviews;

    void resized() override;
    void paint(juce::Graphics& g) override;

protected:
    Idiom idiom() const { return layoutIdiom; }
    // One rig picture: the thumbnail of the model that the track's saved preset (or, for the real-time
    // track, the live rig) holds in the section, from the carousel description file; unchanged without a
    // preset or a model, cleared for a model the file lacks.
    void updatePreviewImage(juce::ImageComponent& view, int section, const std::string& descriptionFile);
    // The part of the tablet strip above the mixer controls that the rig pictures take.
    virtual int chainHeight() const { return 60; }
    virtual void layoutChain(juce::Rectangle<int> area);

private:
    void propertyChanged(const juce::Identifier& property);
    void selectedTrackDidChange();
    void layoutTablet();
    void layoutPhone();

    const Idiom layoutIdiom;
    const bool smallPhone;
    TrackNodeBinding binding;
    InputChannelChooser inputChannel{binding, inputChannelButton};
    std::unique_ptr<HoldRecogniser> armHold;
    GuardedObservers observers;
    GuardedObservers shownObservers;
};
