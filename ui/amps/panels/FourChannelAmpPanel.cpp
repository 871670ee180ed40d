/*
 * Shows and changes the channel, mode and master section held by the engine. loadView creates the
 * plates and channel buttons once, and later updates only switch their visibility or pictures. A
 * press goes to onChannelSelect, which writes to the engine and draws nothing itself. The drawing
 * is done by updateChannel, which reads the engine again on a refresh, a parameter report or a
 * change of the companion's binding.
 */
#include "ui/amps/panels/FourChannelAmpPanel.h"

#include "controllers/Controllers.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/ImageTint.h"
#include "ui/kit/UXButton.h"

#include <algorithm>

namespace
{
// The channel buttons in a row at the right of the front, and the name plates along its top edge (the
// plates of one list share their place, one showing at a time), as fractions of the panel.
constexpr float buttonsLeft = 0.72f, buttonStep = 0.06f, buttonsY = 0.82f, buttonSize = 0.04f;
constexpr float platesY = 0.05f, plateWidth = 0.16f, plateHeight = 0.025f;
constexpr float backgroundX = 0.15f, channelX = 0.38f, modeX = 0.62f, masterX = 0.85f;

// An index outside the list hides every view: 2 with two plates leaves neither showing.
void showOnly(const std::vector<juce::Component*>& views, int shown)
{
    for (size_t tag = 0; tag < views.size(); ++tag)
        views[tag]->setVisible(int(tag) == shown);
}
} // namespace

// The upper bounds are inclusive, so 0.5 gives 1 and 0.51 gives 2. Values below 0 give 0 and
// values above 1 give 3, so the result is a valid channel without a clamp.
int FourChannelAmpPanel::channelOfCompanion(float value)
{
    return value <= 0.25f ? 0 : value <= 0.5f ? 1 : value <= 0.75f ? 2 : 3;
}

// Ownership of each plate passes to addView, and the returned list holds plain pointers. Their
// order must stay that of the images, because showOnly picks a plate by its index.
std::vector<juce::Component*> FourChannelAmpPanel::addPlates(std::span<const char* const> images, float x)
{
    std::vector<juce::Component*> plates;
    for (size_t tag = 0; tag < images.size(); ++tag)
    {
        auto plate = std::make_unique<juce::ImageComponent>();
        plate->setImage(ImageStore::shared().imageNamed(images[tag]).image, juce::RectanglePlacement::stretchToFit);
        // Plates are only pictures, so touches pass through them to what lies beneath.
        plate->setInterceptsMouseClicks(false, false);
        juce::Component& added = addView(std::move(plate));
        place(added, x, platesY, plateWidth, plateHeight);
        plates.push_back(&added);
    }
    return plates;
}

void FourChannelAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    backgroundViews = addPlates(backgroundImages, backgroundX);
    channelViews = addPlates(channelImages, channelX);
    channelModeViews = addPlates(modeImages, modeX);
    powerAmpViews = addPlates(masterImages, masterX);
    for (int tag = 0; tag < 4; ++tag)
    {
        auto& button = addView(std::make_unique<UXButton>());
        // This tag is the channel number 0 to 3, not a parameter id, and is compared with the
        // engine's channel value.
        button.setTag(tag);
        button.onTouchUpInside = [this, &button] { onChannelSelect(button); };
        // The button with tag 3 gets x = 0.72 + 0.06 x 3 = 0.90 of the panel.
        place(button, buttonsLeft + buttonStep * float(tag), buttonsY, buttonSize, buttonSize);
        channelSwitches.push_back(&button);
    }
}

void FourChannelAmpPanel::viewDidLoad()
{
    FilmStripAmpPanel::viewDidLoad();
    // Needs the list filled by loadView; before that there are no buttons to give the action to.
    for (UXButton* button : channelSwitches)
        setHoldAction(*button);
}

void FourChannelAmpPanel::engineValuesToControls()
{
    FilmStripAmpPanel::engineValuesToControls();
    updateChannel();
}

// Compares the button with the engine's channel, not with what is drawn. Picking another channel
// leaves that channel's mode as it was, so only a further press steps it.
void FourChannelAmpPanel::onChannelSelect(UXButton& button)
{
    const int picked = int(engineValue(channel));
    if (button.tag() != picked)
    {
        write(channel, float(button.tag()));
        return;
    }
    // With channel 2 picked this is parameter 11 + 2 = 13.
    const int mode = firstMode + picked;
    const int now = int(engineValue(mode));
    // Any mode other than 0 or 1 goes back to 0.
    write(mode, float(now == 0 ? 1 : now == 1 ? 2 : 0));
}

void FourChannelAmpPanel::updateChannel()
{
    // Both values are clamped because they choose pictures and plates by index: a channel of 5 is
    // drawn as 3.
    const int picked = std::clamp(int(engineValue(channel)), 0, 3);
    const int mode = std::clamp(int(engineValue(firstMode + picked)), 0, 2);
    const bool tinted = parameterIsAutomated(channelMidi);
    for (UXButton* button : channelSwitches)
    {
        NamedImage shown =
            ImageStore::shared().imageNamed(button->tag() == picked ? modeButtonImages[size_t(mode)] : buttonOffImage);
        if (tinted) shown = filledImage(shown, colorForAutomatedParameter(channelMidi));
        button->setImage(UXButton::State::highlighted, {});
        button->setImage(UXButton::State::normal, shown);
    }
    showOnly(channelViews, picked);
    showOnly(channelModeViews, mode);
    // Channels 0 and 1 share the first background, channels 2 and 3 the second.
    showOnly(backgroundViews, picked > 1 ? 1 : 0);
    updatePowerAmpForChannel(picked);
}

void FourChannelAmpPanel::updatePowerAmpForChannel(int picked)
{
    const int mode = int(engineValue(firstMode + picked));
    // Channel 2 in mode 1 reads parameter 15 + 3 x 2 + 1 = 22, whose value is the index of the
    // plate to show.
    showOnly(powerAmpViews, int(engineValue(firstMaster + 3 * picked + mode)));
}

UXButton* FourChannelAmpPanel::buttonForParameter(int id) const
{
    // The order settles which control is returned when a base button has the same tag, 0 to 3, as
    // a channel button.
    for (const std::vector<UXButton*>* list : {&buttons, &channelSwitches})
        if (const auto found = std::ranges::find_if(*list, [id](const UXButton* b) { return b->tag() == id; });
            found != list->end())
            return *found;
    return nullptr;
}

void FourChannelAmpPanel::onMidiGuiParameterChanged(int parameterId)
{
    FilmStripAmpPanel::onMidiGuiParameterChanged(parameterId);
    // Parameters 11 to 14 are the modes. Each one redraws, even that of a channel not picked,
    // since updateChannel reads the whole state anyway.
    if (parameterId == channel || (parameterId >= firstMode && parameterId < firstMaster))
        updateChannel();
    else if (parameterId == channelMidi)
        write(channel, float(channelOfCompanion(engineValue(channelMidi))));
    else if (parameterId >= firstMaster && parameterId <= lastSwitch)
    {
        // Covers the master sections and the switches after them, 15 to 32. A parameter without a
        // control is skipped, but the plates are still redrawn.
        if (UXButton* control = buttonForParameter(parameterId)) control->setValue(engineValue(parameterId));
        updateChannel();
    }
}

void FourChannelAmpPanel::onMidiGuiParameterAutomated(int parameterId)
{
    FilmStripAmpPanel::onMidiGuiParameterAutomated(parameterId);
    // The buttons' tint depends on whether the companion is bound, so a change of binding needs a
    // redraw.
    if (parameterId == channelMidi) updateChannel();
}

void FourChannelAmpPanel::onHoldTimeOut(UXButton& control)
{
    // The channel buttons are recognised by address, because their tags are channel numbers and do
    // not match the channel parameter's id.
    const bool channelControl = control.tag() == channel || std::ranges::find(channelSwitches, &control) !=
                                                                  channelSwitches.end();
    if (!channelControl) return FilmStripAmpPanel::onHoldTimeOut(control);
    Controllers& midi = midiManager();
    // The companion is learned, not the stepped channel parameter. A hold while a learn is already
    // running does nothing.
    if (!midi.midiLearnActive()) midi.midiLearnStartSection(::index(engineSection()), channelMidi);
}
