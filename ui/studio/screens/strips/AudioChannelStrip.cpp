/*
 * Shows one audio track's mixer controls and keeps them in step with the track's node. Changes of
 * the node arrive through the binding and go either to updateButtons or to the shared mixer
 * controls, while presses on arm, FX and selection go to the studio manager and leave the buttons'
 * looks to the update methods. One set of observers is registered in the constructor, a second
 * only while the strip is shown. viewWillAppear has to rebuild the binding before it redraws,
 * since the update methods do nothing while unbound. The idiom, fixed at construction, picks one
 * of two layouts and decides whether rig pictures exist.
 */
#include "ui/studio/screens/strips/AudioChannelStrip.h"

#include "app/storage/PresetsManager.h"
#include "daw/DawIdentifiers.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/main/carousel/VNCarousel.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/strips/StripImageNames.h"
#include "ui/studio/screens/strips/StudioRequests.h"
#include "ui/studio/screens/strips/TrackEditMenu.h"

#include <filesystem>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using StudioRequests::isRealTimeTrack;
using StudioRequests::withStudio;

namespace
{
constexpr double armHoldSeconds = 2.0;
constexpr const char* stompDescriptions = "StompCarouselsDescriptions";

// One source shared by all strips, held in a function-local static so that it exists at the first
// call, whichever caller comes first. It stays empty until it is set, and updatePreviewImage tests
// for that.
std::function<int(int)>& liveModelSource()
{
    static std::function<int(int)> source;
    return source;
}

} // namespace

void AudioChannelStrip::setLiveModelSource(std::function<int(int)> source)
{
    liveModelSource() = std::move(source);
}

AudioChannelStrip::AudioChannelStrip(int audioTrack, Idiom idiom, bool smallPhoneScreen)
    : ChannelStrip(audioTrack), controls(binding, idiom), recArmButton(StripImageNames::arm, 0),
      trackSelectionButton(StripImageNames::select, 0), layoutIdiom(idiom), smallPhone(smallPhoneScreen),
      binding(
          QN::DAW::NodeKind::audioTrack, audioTrack,
          [this](const auto& property) { propertyChanged(property); }, [this] { updateGui(); })
{
    setComponentID("AudioChannelStrip");
    controls.setHidesSendLines(smallPhone);
    controls.addTo(*this);
    // On the phone the sends are handed to the base class, and layoutPhone gives them no bounds.
    // On the tablet null is passed, because layoutTablet places them inside the strip.
    setSendsView(idiom == Idiom::phone ? &controls.sends : nullptr);
    controls.wirePan(panKnob);
    for (juce::Component* part :
         std::initializer_list<juce::Component*>{&panKnob, &recArmButton, &trackSelectionButton,
                                                 &trackIndexLabel, &fxButton, &inputChannelButton})
        addAndMakeVisible(part);
    // Only the tablet adds the pictures; layoutChain and updateChainPreview are likewise reached
    // or carried out only there.
    if (idiom == Idiom::tablet)
        for (auto& preview : stompPreviews)
            addAndMakeVisible(preview);
    trackIndexLabel.setText(juce::String(audioTrack + 1), juce::dontSendNotification);
    trackIndexLabel.setJustificationType(juce::Justification::centred);
    trackIndexLabel.setFont(appFont(16.0f, true));
    // The label lies exactly over the selection button and is added after it, so it must let
    // clicks through for a tap on the number to reach the button.
    trackIndexLabel.setInterceptsMouseClicks(false, false);
    trackIndexLabel.setColour(juce::Label::textColourId, juce::Colours::lightgrey);
    recArmButton.setComponentID("recArmButton");
    trackSelectionButton.setComponentID("trackSelectionButton");
    fxButton.setImage(0, StripImageNames::named(StripImageNames::fxOff));
    fxButton.setImage(VN4FxButton::selectedState, StripImageNames::named(StripImageNames::fxOn));
    fxButton.setImage(VN4FxButton::frozenState, StripImageNames::named(StripImageNames::fxFrozen));
    fxButton.onClick = [this] { fxPressed(); };
    recArmButton.onClick = [this] { armPressed(); };
    trackSelectionButton.onClick = [this] { didPressTrackSelectionButton(); };
    if (idiom == Idiom::phone)
    {
        armHold = std::make_unique<HoldRecogniser>(recArmButton, armHoldSeconds);
        armHold->onHold = [this](juce::Point<float>) { armButtonLongPressed(); };
    }
    // The notification observed below reports later changes only, so the present selection is read
    // once here.
    selectedTrackDidChange();
    observers.observe(names::Studio::pasteOperationComplete, this, &AudioChannelStrip::updateGui);
    observers.observe(StudioScreenNotifications::bounceOperationComplete, this,
                      &AudioChannelStrip::updateGui);
    observers.observe(names::Studio::audioTrackSelectedChanged, this,
                      &AudioChannelStrip::selectedTrackDidChange);
    observers.observe(names::Studio::engineChannelMapChanged, this, &AudioChannelStrip::updateButtons);
    updateGui();
}

AudioChannelStrip::~AudioChannelStrip() = default;

void AudioChannelStrip::updateGui()
{
    // Without a node there are no values to show, so the controls keep what they last displayed.
    if (!binding.isBound()) return;
    controls.updateGui();
    updateButtons();
}

void AudioChannelStrip::updateButtons()
{
    if (!binding.isBound()) return;
    // One property carries both looks: 1 is selected, 2 is frozen, and any other value clears
    // both. The two flags are set on every pass so that going from 2 to 1 also takes the frozen
    // look away.
    const int fx = binding.integer(IDs::fxButton);
    fxButton.setSelected(fx == 1);
    fxButton.setFreezed(fx == 2);
    recArmButton.setSelected(binding.integer(IDs::recButton) == 1);
    inputChannel.updateTitle();
}

void AudioChannelStrip::propertyChanged(const juce::Identifier& property)
{
    // These three properties belong to the strip's own buttons, which are redrawn together; any
    // other property is passed to the mixer controls, which redraw by property.
    if (property == IDs::recButton || property == IDs::preferredInputChannel || property == IDs::fxButton)
        updateButtons();
    else
        controls.updateControl(property);
}

void AudioChannelStrip::selectedTrackDidChange()
{
    // The state is asked for rather than taken from the notification, which lets the constructor
    // call this method directly as well.
    const bool selected = isRealTimeTrack(getTrackIndex());
    trackSelectionButton.setSelected(selected);
    trackIndexLabel.setColour(juce::Label::textColourId,
                              selected ? juce::Colours::black : juce::Colours::lightgrey);
}

std::string AudioChannelStrip::displayValueForParameter(const juce::Identifier& property) const
{
    return binding.displayText(property);
}

void AudioChannelStrip::viewWillAppear()
{
    // The order matters: updateGui returns at once on an unbound strip, so the binding is rebuilt
    // first.
    binding.rebuild();
    updateGui();
    updateChainPreview();
    // Clearing first keeps a second appearance without a disappearance between from registering
    // the same observers twice.
    shownObservers.removeAll();
    shownObservers.observe(names::Studio::transportStateDidChange, this, &AudioChannelStrip::updateButtons);
    shownObservers.observe(names::Core::presetLoaded, this, &AudioChannelStrip::updateChainPreview);
}

void AudioChannelStrip::viewDidDisappear()
{
    shownObservers.removeAll();
}

void AudioChannelStrip::fxPressed()
{
    withStudio([this](StudioManager& studio) { studio.fxPressedForTrack(getTrackIndex()); });
}

void AudioChannelStrip::armPressed()
{
    withStudio([this](StudioManager& studio) { studio.toggleArmForTrack(getTrackIndex()); });
}

void AudioChannelStrip::didPressTrackSelectionButton()
{
    withStudio([this](StudioManager& studio) { studio.setRealTimeAudioTrack(getTrackIndex()); });
}

void AudioChannelStrip::masterFxPreviewPressed()
{
    // The notification names no track, so the strip's track is requested as the real-time one
    // before the notification is posted.
    didPressTrackSelectionButton();
    Platform::NotificationCenter::shared().post(StudioScreenNotifications::displayMasterFxFromStrip);
}

void AudioChannelStrip::armButtonLongPressed()
{
    TrackEditMenu::present(getTrackIndex());
}

void AudioChannelStrip::updateChainPreview()
{
    if (layoutIdiom != Idiom::tablet) return;
    // The index of a picture is also the section of the rig it shows, 0 to 3 for the four
    // pictures.
    for (int section = 0; section < int(stompPreviews.size()); ++section)
        updatePreviewImage(stompPreviews[size_t(section)], section, stompDescriptions);
}

void AudioChannelStrip::updatePreviewImage(juce::ImageComponent& view, int section,
                                           const std::string& descriptionFile)
{
    auto* studio = StudioManager::shared();
    auto* presets = PresetsManager::shared();
    if (studio == nullptr || presets == nullptr) return;
    const auto path = studio->presetPathForTrack(getTrackIndex());
    // A saved preset file is required even for the real-time track: without one the method ends
    // before the live model is asked for, and the old picture stays.
    if (path.empty() || !std::filesystem::exists(path)) return;
    int model = presets->modelIndexForPresetFile(path, section);
    // The live model replaces the saved one outright, even when it is -1. With 7 in the preset and
    // 12 in the live rig, the picture is that of 12; with -1 in the live rig it stays as it was
    // and does not fall back to 7.
    if (isRealTimeTrack(getTrackIndex()) && liveModelSource()) model = liveModelSource()(section);
    if (model == -1) return;
    const auto name = VNCarousel::thumbnailNameForModelIndex(model, descriptionFile);
    // An empty name means there is no thumbnail for the model, and the picture is then cleared so
    // that it cannot show the previous model.
    view.setImage(name.empty() ? juce::Image() : StripImageNames::named(name).image);
}

void AudioChannelStrip::paint(juce::Graphics& g)
{
    controls.paintStrip(g, *this);
}

void AudioChannelStrip::resized()
{
    if (layoutIdiom == Idiom::tablet)
        layoutTablet();
    else
        layoutPhone();
}

// Stomp pictures side by side under the header.
void AudioChannelStrip::layoutChain(juce::Rectangle<int> area)
{
    // Whole-number division can leave a few points free on the right: 130 points give four cells
    // of 32, each holding a 28-point picture, with 2 points over.
    const int w = area.getWidth() / int(stompPreviews.size());
    for (auto& preview : stompPreviews)
        preview.setBounds(area.removeFromLeft(w).reduced(2));
}

// The tablet strip: the number and selection at the top, the rig pictures, the track buttons, then the EQ
// and the sends in a column beside pan, the fader and the meter, mute and solo at the bottom.
void AudioChannelStrip::layoutTablet()
{
    // Each removeFrom call cuts a piece off `area` and leaves the rest for the next, so the order
    // of these lines is the layout.
    auto area = getLocalBounds().reduced(6);
    trackSelectionButton.setBounds(area.removeFromTop(28).withSizeKeepingCentre(80, 28));
    trackIndexLabel.setBounds(trackSelectionButton.getBounds());
    layoutChain(area.removeFromTop(chainHeight()));
    area.removeFromTop(6);
    auto buttons = area.removeFromTop(32);
    area.removeFromTop(6);
    recArmButton.setBounds(buttons.removeFromLeft(44).reduced(2));
    fxButton.setBounds(buttons.removeFromLeft(44).reduced(2));
    inputChannelButton.setBounds(buttons.reduced(2));
    // Taken before the split into columns, so that both columns end above mute and solo.
    auto bottom = area.removeFromBottom(34);
    controls.muteButton.setBounds(bottom.removeFromLeft(bottom.getWidth() / 2).reduced(4, 2));
    controls.soloButton.setBounds(bottom.reduced(4, 2));
    auto knobs = area.removeFromLeft(area.getWidth() / 2);
    // A fifth of the column at most, so the three EQ knobs leave at least two fifths to the sends.
    // A column 250 high gives rows of 50 with 42-point knobs and 100 for the sends; one 400 high
    // is held to 56 and leaves 232.
    const int knobHeight = std::min(56, knobs.getHeight() / 5);
    for (UXKnob* knob : {&controls.eqHiKnob, &controls.eqMidKnob, &controls.eqLowKnob})
        knob->setBounds(
            knobs.removeFromTop(knobHeight).withSizeKeepingCentre(knobHeight - 8, knobHeight - 8));
    controls.sends.setBounds(knobs);
    // The right column still has its full height here, so pan lines up with the top EQ knob.
    panKnob.setBounds(area.removeFromTop(knobHeight).withSizeKeepingCentre(knobHeight - 8, knobHeight - 8));
    controls.meter.setBounds(area.removeFromRight(14).reduced(0, 8));
    controls.volumeSlider.setBounds(area.reduced(8, 4));
}

// The phone strip, 80 points wide: number, input, arm and FX, pan and EQ, mute and solo, fader and meter;
// its sends stand in a column of their own that the container places.
void AudioChannelStrip::layoutPhone()
{
    auto area = getLocalBounds().reduced(3);
    trackSelectionButton.setBounds(area.removeFromTop(24).reduced(8, 0));
    trackIndexLabel.setBounds(trackSelectionButton.getBounds());
    inputChannelButton.setBounds(area.removeFromTop(22));
    auto buttons = area.removeFromTop(30);
    recArmButton.setBounds(buttons.removeFromLeft(buttons.getWidth() / 2).reduced(2));
    fxButton.setBounds(buttons.reduced(2));
    // The knob rows have a fixed height and are cut before the bottom row, so a shorter strip
    // first takes its height from the fader and meter.
    for (UXKnob* k : {&panKnob, &controls.eqHiKnob, &controls.eqMidKnob, &controls.eqLowKnob})
        k->setBounds(MixerStripControls::knobIn(
            area.removeFromTop(MixerStripControls::knobSide + MixerStripControls::captionHeight + 2)));
    auto bottom = area.removeFromBottom(26);
    controls.muteButton.setBounds(bottom.removeFromLeft(bottom.getWidth() / 2).reduced(2));
    controls.soloButton.setBounds(bottom.reduced(2));
    controls.meter.setBounds(area.removeFromRight(10).reduced(0, 4));
    // The fader gets what is left: in a strip 80 wide, 74 inside the margin, less 10 for the meter
    // and 6 on each side, which makes 52.
    controls.volumeSlider.setBounds(area.reduced(6, 2));
}
