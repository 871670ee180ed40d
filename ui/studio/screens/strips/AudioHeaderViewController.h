#pragma once

#include "ui/kit/SectionButton.h"
#include "ui/kit/UXSwitch.h"
#include "ui/studio/screens/lanes/StudioHeaderView.h"
#include "ui/studio/screens/strips/GuardedObservers.h"
#include "ui/studio/screens/strips/MainQueueItemDelegate.h"
#include "ui/studio/screens/strips/VN4FxButton.h"

#include <memory>

// The header of an audio track's lane: its number, mute and solo switches, the arm button and the FX
// button with its three looks. Mute and solo write the track's item (without undo); arm, FX and a tap on
// the header's background while the studio is stopped are asked of the studio manager (the tap makes the
// track the real-time track). Any change of the item redraws the buttons. Main thread only.
class AudioHeaderViewController final : public StudioHeaderView
{
public:
    // The frames of the FX animation, not started here.
    static constexpr double fxAnimationSeconds = 0.5;

    AudioHeaderViewController(const QN::DAW::ProjectItem& track, int audioTrack);

    void updateButtons();
    void fxButtonPressed();
    void recButtonPressed();
    bool isNumberHighlighted() const { return highlighted; }

    UXSwitch muteButton, soloButton;
    VN4FxButton fxButton;
    SectionButton recButton;
    juce::ImageComponent fxAnimationView;
    juce::Label trackNumberLabel;

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void highlightNumber(bool on);
    void selectedTrackDidChange(const Platform::Notification& notification);

    std::shared_ptr<MainQueueItemDelegate> delegate;
    bool highlighted = false;
    GuardedObservers observers;
};
