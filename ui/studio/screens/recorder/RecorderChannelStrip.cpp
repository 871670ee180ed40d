#include "ui/studio/screens/recorder/RecorderChannelStrip.h"

#include "daw/DawIdentifiers.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/studio/screens/strips/StripImageNames.h"
#include "ui/studio/screens/strips/StudioRequests.h"
#include "ui/studio/screens/strips/TrackEditMenu.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

RecorderChannelStrip::RecorderChannelStrip(int audioTrack)
    : recArmButton(StripImageNames::arm, 0), trackSelectionButton(StripImageNames::select, 0),
      trackIndex(audioTrack),
      binding(
          QN::DAW::NodeKind::audioTrack, audioTrack,
          [this](const juce::Identifier& property)
          {
              if (property == IDs::recButton || property == IDs::preferredInputChannel) updateButtons();
          },
          [this] { projectLoaded(); }),
      armHold(recArmButton, armHoldSeconds)
{
    setComponentID("RecorderChannelStrip");
    meter.setLogScale(true);
    recArmButton.setComponentID("recArmButton");
    trackSelectionButton.setComponentID("trackSelectionButton");
    trackSelectionLabel.setText(juce::String(audioTrack + 1), juce::dontSendNotification);
    trackSelectionLabel.setJustificationType(juce::Justification::centred);
    trackSelectionLabel.setFont(appFont(18.0f, true));
    trackSelectionLabel.setInterceptsMouseClicks(false, false);
    recArmButton.onClick = [this] { armPressed(); };
    trackSelectionButton.onClick = [this] { didPressTrackSelectionButton(); };
    armHold.onHold = [this](juce::Point<float>) { armButtonLongPressed(); };
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &meter, &recArmButton, &trackSelectionButton, &trackSelectionLabel, &inputChannelButton})
        addAndMakeVisible(part);
    sectedTrackDidChange();
    updateButtons();
    observers.observe(names::Studio::audioTrackSelectedChanged, this,
                      &RecorderChannelStrip::sectedTrackDidChange);
    observers.observe(names::Studio::engineChannelMapChanged, this, &RecorderChannelStrip::updateButtons);
}

RecorderChannelStrip::~RecorderChannelStrip() = default;

void RecorderChannelStrip::updateButtons()
{
    if (!binding.isBound()) return;
    recArmButton.setSelected(binding.flag(IDs::recButton));
    inputChannel.updateTitle();
}

void RecorderChannelStrip::timerCallback()
{
    if (binding.isBound()) meter.setValue(binding.level());
}

void RecorderChannelStrip::projectLoaded()
{
    if (getParentComponent() != nullptr) updateGui();
}

void RecorderChannelStrip::viewWillAppear()
{
    binding.rebuild();
    projectLoaded();
    shownObservers.removeAll();
    shownObservers.observe(names::Studio::transportStateDidChange, this,
                           &RecorderChannelStrip::updateButtons);
}

void RecorderChannelStrip::viewDidDisappear()
{
    shownObservers.removeAll();
}

void RecorderChannelStrip::armPressed()
{
    StudioRequests::withStudio([this](StudioManager& studio) { studio.toggleArmForTrack(trackIndex); });
}

void RecorderChannelStrip::didPressTrackSelectionButton()
{
    StudioRequests::withStudio([this](StudioManager& studio) { studio.setRealTimeAudioTrack(trackIndex); });
}

void RecorderChannelStrip::armButtonLongPressed()
{
    TrackEditMenu::present(trackIndex);
}

void RecorderChannelStrip::sectedTrackDidChange()
{
    const bool selected = StudioRequests::isRealTimeTrack(trackIndex);
    trackSelectionButton.setSelected(selected);
    trackSelectionLabel.setColour(juce::Label::textColourId,
                                  selected ? juce::Colours::black : juce::Colours::lightgrey);
}

void RecorderChannelStrip::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0x30000000));
    g.drawVerticalLine(getWidth() - 1, 0.0f, float(getHeight()));
}

// From the top: the number on its selection button, the meter, the arm button and the input button; a
// strip too short for a meter between them keeps it in a column at its right edge.
void RecorderChannelStrip::resized()
{
    constexpr int least = 40;
    auto area = getLocalBounds().reduced(4);
    const bool beside = area.getHeight() - 30 - 24 - 38 < least;
    if (beside) meter.setBounds(area.removeFromRight(8).reduced(0, 2));
    trackSelectionButton.setBounds(area.removeFromTop(30));
    trackSelectionLabel.setBounds(trackSelectionButton.getBounds());
    inputChannelButton.setBounds(area.removeFromBottom(24));
    area.removeFromBottom(4);
    recArmButton.setBounds(area.removeFromBottom(34).withSizeKeepingCentre(40, 34));
    if (!beside)
        meter.setBounds(area.reduced(0, 6).withSizeKeepingCentre(12, std::max(0, area.getHeight() - 12)));
}
