/*
 * Keeps one engine parameter, `band`, in step with what the panel shows: the switch position, the
 * background and the visible knobs. A press, an engine refresh and a MIDI change all end in
 * `updateFilterKnobs`, which reads the band back from the engine, so a new band must be written
 * before that call.
 */
#include "ui/stomps/panels/StompPreEQ3.h"

#include "controllers/Controllers.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXThreeWaySwitch.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace
{
// The input knob and the switch share the top row; the shown band's three knobs stand below them.
constexpr float topRow = 0.16f, bandRow = 0.42f, knobSize = 0.24f;
constexpr float bandColumns[] = {0.2f, 0.5f, 0.8f};
constexpr int input = 0;
} // namespace

int StompPreEQ3::bandOf(float proxyValue)
{
    // Each third includes its lower edge. 0.5 gives 1, while values below 0 fall to 0 and values
    // above 1 to 2.
    if (proxyValue >= 0.6666667f) return 2;
    return proxyValue >= 0.33333334f ? 1 : 0;
}

void StompPreEQ3::loadView()
{
    SelectorStompPanel::loadView();
    background = &own(std::make_unique<juce::ImageComponent>());
    background->setInterceptsMouseClicks(false, false);
    background->setImagePlacement(juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible(*background, 1);
    place(*background, 0.5f, 0.3f, 0.9f, 0.5f);
    if (UXButton* inputKnob = controlWithTag(input)) place(*inputKnob, 0.25f, topRow, 0.2f, 0.2f);
    // All nine knobs are placed, three deep on the same three spots; `updateFilterKnobs` leaves
    // one band's set visible.
    for (const auto& knobs : bandKnobs)
        for (size_t i = 0; i < knobs.size(); ++i)
            if (UXButton* shown = controlWithTag(knobs[i])) place(*shown, bandColumns[i], bandRow, knobSize, knobSize);
    switch1 = &addExtra<UXThreeWaySwitch>(band, &StompControllerBase::onButton, 0.75f, topRow, 0.13f, 0.2f);
    switch1->setImageNames({switchImages.begin(), switchImages.end()});
}

void StompPreEQ3::engineValuesToControls()
{
    SelectorStompPanel::engineValuesToControls();
    updateFilterKnobs();
}

void StompPreEQ3::onButton(UXButton& control)
{
    if (control.tag() != band || !switch1) return SelectorStompPanel::onButton(control);
    // The switch steps first and its new state is stored next. Refreshing before the write would
    // set the switch back to the old band.
    switch1->previousState();
    write(band, float(switch1->internalState()));
    updateFilterKnobs();
}

void StompPreEQ3::onHoldTimeOut(UXButton& control)
{
    if (control.tag() != band) return SelectorStompPanel::onHoldTimeOut(control);
    Controllers& midi = midiManager();
    // A learn already running is left alone.
    if (!midi.midiLearnActive()) midi.midiLearnStartSection(index(engineSection()), proxy);
}

void StompPreEQ3::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    // A proxy of 0.5 is stored as band 1, before the refresh below reads it.
    if (parameterId == proxy) write(band, float(bandOf(engineValue(proxy))));
    if (parameterId == band || parameterId == proxy) updateFilterKnobs();
}

void StompPreEQ3::onMidiGuiParameterAutomated(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterAutomated(parameterId);
    if (parameterId == proxy && switch1) tint(*switch1, proxy);
}

void StompPreEQ3::updateFilterKnobs()
{
    // The cast drops the fraction and the clamp keeps the array index valid: 1.9 shows band 1, 7
    // shows band 2.
    const int shown = std::clamp(int(engineValue(band)), 0, 2);
    if (switch1) switch1->setInternalState(shown);
    if (background) background->setImage(ImageStore::shared().imageNamed(backgrounds[size_t(shown)]).image);
    for (size_t b = 0; b < bandKnobs.size(); ++b)
        for (const int id : bandKnobs[b])
            if (UXButton* bandKnob = controlWithTag(id)) bandKnob->setVisible(int(b) == shown);
}
