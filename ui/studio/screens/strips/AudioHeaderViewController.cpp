/*
 * Connects the buttons of an audio track's lane header to the track's item and to the studio
 * manager. Mute and solo write the item directly, while arm and FX only send a request. Changes of
 * the item come back through the delegate to updateButtons, which reads all four states afresh.
 * The highlight of the track number follows a separate path: it is read from the studio once at
 * construction and from selection notifications after that.
 */
#include "ui/studio/screens/strips/AudioHeaderViewController.h"

#include "daw/DawIdentifiers.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/strips/StripImageNames.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace
{
void setLook(UXButton& control, const char* name)
{
    // The highlighted picture is found by name, as the normal picture's name with the lit suffix
    // added, so both must exist under matching names.
    control.setImage(UXButton::State::normal, StripImageNames::named(name));
    control.setImage(UXButton::State::highlighted,
                     StripImageNames::named(std::string(name) + StripImageNames::litSuffix));
}
} // namespace

AudioHeaderViewController::AudioHeaderViewController(const QN::DAW::ProjectItem& track, int audioTrack)
    : StudioHeaderView(track, audioTrack), recButton(StripImageNames::arm, 0),
      delegate(MainQueueItemDelegate::make([this](const juce::Identifier&) { updateButtons(); }))
{
    setComponentID("AudioHeaderViewController");
    // From here on a change of any property of the item leads to a full updateButtons; the
    // property's name is ignored.
    getItemWrapper().setDelegate(delegate);
    setLook(muteButton, StripImageNames::mute);
    setLook(soloButton, StripImageNames::solo);
    muteButton.setComponentID(IDs::muteButton.toString());
    soloButton.setComponentID(IDs::soloButton.toString());
    recButton.setComponentID("recButton");
    fxButton.setImage(0, StripImageNames::named(StripImageNames::fxOff));
    fxButton.setImage(VN4FxButton::selectedState, StripImageNames::named(StripImageNames::fxOn));
    fxButton.setImage(VN4FxButton::frozenState, StripImageNames::named(StripImageNames::fxFrozen));
    muteButton.onValueChanged = [this]
    { getItemWrapper().getItem()->setProperty(IDs::muteButton, double(muteButton.value()), false); };
    soloButton.onValueChanged = [this]
    {
        // The item is written before the studio is told, so the new solo value is already in place
        // when soloButtonPressed runs.
        getItemWrapper().getItem()->setProperty(IDs::soloButton, double(soloButton.value()), false);
        if (auto* studio = StudioManager::shared()) studio->soloButtonPressed();
    };
    fxButton.onClick = [this] { fxButtonPressed(); };
    recButton.onClick = [this] { recButtonPressed(); };
    fxAnimationView.setImage(StripImageNames::named(StripImageNames::fxOff).image);
    fxAnimationView.setInterceptsMouseClicks(false, false);
    trackNumberLabel.setText(juce::String(audioTrack + 1), juce::dontSendNotification);
    trackNumberLabel.setJustificationType(juce::Justification::centred);
    trackNumberLabel.setFont(appFont(20.0f, true));
    // Lets a tap on the number pass to the header, where mouseUp handles it as a tap on the
    // background.
    trackNumberLabel.setInterceptsMouseClicks(false, false);
    for (juce::Component* part : std::initializer_list<juce::Component*>{&trackNumberLabel, &muteButton,
                                                                         &soloButton, &recButton, &fxButton})
        addAndMakeVisible(part);
    // Selection notifications tell only of later changes, so the current real-time track is
    // compared here.
    if (auto* studio = StudioManager::shared()) highlightNumber(studio->realTimeAudioTrack() == audioTrack);
    updateButtons();
    observers.observe(names::Export::freezeEnd, this, &AudioHeaderViewController::updateButtons);
    observers.observe(names::Studio::audioTrackSelectedChanged, this,
                      &AudioHeaderViewController::selectedTrackDidChange);
}

void AudioHeaderViewController::updateButtons()
{
    // The item is used without a null test: the wrapper must hold one whenever this runs,
    // including the calls from the observers.
    const auto* item = getItemWrapper().getItem();
    muteButton.setValue(float(double(item->getProperty(IDs::muteButton))));
    soloButton.setValue(float(double(item->getProperty(IDs::soloButton))));
    recButton.setSelected(int(item->getProperty(IDs::recButton)) == 1);
    // The same coding as in the channel strip: 1 selects the button, 2 freezes it, and anything
    // else clears both looks.
    const int fx = int(item->getProperty(IDs::fxButton));
    fxButton.setSelected(fx == 1);
    fxButton.setFreezed(fx == 2);
}

void AudioHeaderViewController::fxButtonPressed()
{
    if (auto* studio = StudioManager::shared()) studio->fxPressedForTrack(getTrackIndex());
}

void AudioHeaderViewController::recButtonPressed()
{
    // The button's look is not touched here; it changes when updateButtons next reads the item.
    if (auto* studio = StudioManager::shared()) studio->toggleArmForTrack(getTrackIndex());
}

void AudioHeaderViewController::selectedTrackDidChange(const Platform::Notification& notification)
{
    // A notification without a track index yields -1, which equals no 0-based track number, so the
    // highlight goes off.
    highlightNumber(notification.userInfo.get(names::SongPlayer::trackIndex, -1) == getTrackIndex());
}

void AudioHeaderViewController::highlightNumber(bool on)
{
    // Kept beside the colour so that isNumberHighlighted can answer without reading the label.
    highlighted = on;
    trackNumberLabel.setColour(juce::Label::textColourId,
                               on ? juce::Colour(0xffffa221) : juce::Colours::lightgrey);
}

void AudioHeaderViewController::mouseUp(const juce::MouseEvent& event)
{
    auto* studio = StudioManager::shared();
    // Three cases do nothing: no studio, a playing studio, and a release outside the header, so a
    // press can be called off by dragging away before letting go.
    if (studio == nullptr || studio->isPlaying() || !getLocalBounds().contains(event.getPosition())) return;
    studio->setRealTimeAudioTrack(getTrackIndex());
}

void AudioHeaderViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff202124));
    g.setColour(juce::Colour(0xff3a3b3d));
    g.drawHorizontalLine(getHeight() - 1, 0.0f, float(getWidth()));
}

// The number on the left; mute and solo above arm and FX on the right.
void AudioHeaderViewController::resized()
{
    // In a header of 168 by 68 the margin leaves 160 by 60: the number takes 40, and each button
    // gets a cell of 60 by 30, less 2 on every side. With an odd height the lower row is one point
    // taller.
    auto area = getLocalBounds().reduced(4);
    trackNumberLabel.setBounds(area.removeFromLeft(area.getWidth() / 4));
    auto top = area.removeFromTop(area.getHeight() / 2);
    muteButton.setBounds(top.removeFromLeft(top.getWidth() / 2).reduced(2));
    soloButton.setBounds(top.reduced(2));
    recButton.setBounds(area.removeFromLeft(area.getWidth() / 2).reduced(2));
    fxButton.setBounds(area.reduced(2));
    fxAnimationView.setBounds(fxButton.getBounds());
}
