/*
 * Maps a row of switches onto one mode parameter, as a radio group. A press goes through
 * `onVoiceSwitch` to `setDoubleMode`, which may write the mode; a refresh or a mode report goes
 * through `followMode`, which reads it. Both paths set `appliedMode` and end in
 * `updateModeSwitches`, which redraws the row from it.
 */
#include "ui/stomps/panels/StompDouble.h"

#include "app/core/AppManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"

namespace
{
// The voice switches stand in a row under the dials.
constexpr float voiceRow = 0.645f, voiceWidth = 0.2f, voiceHeight = 0.1f;
constexpr float voiceColumns[] = {0.14f, 0.38f, 0.62f, 0.86f};
} // namespace

void StompDouble::viewDidLoad()
{
    SelectorStompPanel::viewDidLoad();
    // -1 equals no switch's mode, so the next press writes unless `followMode` has read the engine
    // first.
    appliedMode = -1;
}

void StompDouble::loadView()
{
    SelectorStompPanel::loadView();
    auto& images = ImageStore::shared();
    for (size_t i = 0; i < voices.size(); ++i)
    {
        UXSwitch& voice = own(std::make_unique<UXSwitch>());
        voice.setTag(firstVoiceTag + int(i));
        voice.setImage(UXButton::State::normal, images.imageNamed(voiceImages[i]));
        voice.setImage(UXButton::State::highlighted, images.imageNamed(std::string(voiceImages[i]) + "On"));
        voice.onValueChanged = [this, &voice] { onVoiceSwitch(voice); };
        addAndMakeVisible(voice);
        place(voice, voiceColumns[i], voiceRow, voiceWidth, voiceHeight);
        voices[i] = &voice;
    }
}

void StompDouble::engineValuesToControls()
{
    SelectorStompPanel::engineValuesToControls();
    followMode();
}

void StompDouble::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId == mode) followMode();
}

void StompDouble::setDoubleMode(int newMode)
{
    if (newMode != appliedMode)
    {
        appliedMode = newMode;
        write(mode, float(newMode));
    }
    // Runs even when nothing was written: a press on the lit voice must leave it on.
    updateModeSwitches();
}

void StompDouble::onVoiceSwitch(UXButton& control)
{
    setDoubleMode(control.tag() - firstVoiceTag);
}

void StompDouble::followMode()
{
    // The cast drops the fraction: 2.9 becomes mode 2.
    appliedMode = int(engineValue(mode));
    updateModeSwitches();
}

void StompDouble::updateModeSwitches()
{
    for (UXSwitch* voice : voices)
        if (voice)
        {
            voice->setValue(voice->tag() - firstVoiceTag == appliedMode ? 1.0f : 0.0f);
            voice->repaint();
        }
    // An edition containing "cantrel" leaves here with its pan knob untouched. For others the knob
    // is set on each update, so a full refresh cannot leave it off centre.
    if (modelParametersDelegate().edition().find("cantrel") != std::string::npos) return;
    if (UXButton* panKnob = controlWithTag(pan))
    {
        panKnob->setAlpha(0.99f);
        panKnob->setEnabled(false);
        panKnob->setValue(0.5f);
    }
}
