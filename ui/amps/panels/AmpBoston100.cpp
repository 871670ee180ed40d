/*
 * Connects the panel's stepped knobs, and a cycle button under each, to the engine's parameters. A
 * knob turn is converted from the 0 to 1 range to the parameter's steps, while a cycle press
 * advances the engine's own value; both then write it and show its text. Changes coming from the
 * engine take the opposite path and set the knobs, the switch and the lamp. Companion parameters
 * are translated to steps and written to the main parameter.
 */
#include "ui/amps/panels/AmpBoston100.h"

#include "app/core/AppManager.h"
#include "controllers/Controllers.h"
#include "ui/amps/panels/CompanionSteps.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/main/controls/UXSharedMappedImages.h"

#include <array>

namespace
{
// The stepped knobs in the order they are set up: their tags, positions and films.
struct SteppedKnob
{
    int tag;
    // Must agree with the ranges in parameterOfKnob and the wrap points in cycled: 3 for the
    // output gain, 4 for the mode.
    int positions;
    const char* sample;
    const char* film;
};
constexpr std::array<SteppedKnob, 5> steppedKnobs = {{
    {AmpBoston100::bypass, 2, "XP100BypassFilmFirst", "XP100BypassFilm"},
    {AmpBoston100::echo, 2, "XP100FxFilmFirst", "XP100FxFilm"},
    {AmpBoston100::chorus, 2, "XP100FxFilmFirst", "XP100FxFilm"},
    {AmpBoston100::outputGain, 3, "XP100OutputFilmFirst", "XP100OutputFilm"},
    {AmpBoston100::mode, 4, "XP100ModeFilmFirst", "XP100ModeFilm"},
}};
constexpr CompanionSteps outputGainSteps{{2, 1, 0, 0}}, modeSteps{{0, 1, 2, 3}};
// A cycle button: a small push button under its knob, in points of the amp area.
constexpr float buttonSize = 28.0f, buttonDrop = 8.0f;
} // namespace

// A mode knob at 1/3 gives 1, and an output gain knob at 0.5 gives 1. Echo and chorus run
// backwards, so a knob at 0 writes 1.
float AmpBoston100::parameterOfKnob(int tag, float v)
{
    switch (tag)
    {
    case outputGain: return 2.0f * v;
    case mode: return 3.0f * v;
    case echo:
    case chorus: return 1.0f - v;
    default: return v;
    }
}

// Undoes parameterOfKnob, so a change to one needs the same change in the other. Bypass is
// stricter here: any value but 0 puts the knob at 1.
float AmpBoston100::knobOfParameter(int tag, float p)
{
    switch (tag)
    {
    case outputGain: return p / 2.0f;
    case mode: return p / 3.0f;
    case echo:
    case chorus: return 1.0f - p;
    case bypass: return p != 0.0f ? 1.0f : 0.0f;
    default: return p;
    }
}

float AmpBoston100::cycled(int tag, float p)
{
    switch (tag)
    {
    // Mode runs 0, 1, 2, 3 and back to 0; output gain wraps after 2. The two-position parameters
    // just swap 0 and 1.
    case mode: return p + 1.0f >= 4.0f ? 0.0f : p + 1.0f;
    case outputGain: return p + 1.0f >= 3.0f ? 0.0f : p + 1.0f;
    case echo:
    case chorus:
    case bypass: return 1.0f - p;
    default: return p;
    }
}

void AmpBoston100::loadView()
{
    MovingPartAmpPanel::loadView();
    learnsCompanion(outputGain, outputGainCompanion);
    learnsCompanion(mode, modeCompanion);
    for (const SteppedKnob& stepped : steppedKnobs)
        if (UXButton* knobOfTag = controlWithTag(stepped.tag))
        {
            const auto under = referenceFrame(*knobOfTag);
            auto& button = own(std::make_unique<UXButton>());
            button.setTag(stepped.tag);
            button.setImage(UXButton::State::normal, ImageStore::shared().imageNamed("XP100CycleButton"));
            // The callbacks hold a reference to the button, which stays valid because the panel
            // owns it and the button itself holds the callbacks.
            button.onTouchUpInside = [this, &button] { onKnobCycle(button); };
            button.setTimerAction(
                [this, &button]
                {
                    // A long hold acts on the parameter's own control, not on this small button.
                    if (UXButton* element = elementForParameter(button.tag())) onHoldTimeOut(*element);
                },
                holdToLearnSeconds);
            addAndMakeVisible(button);
            // Centred under the knob: a frame with centre x 100 and bottom 200 puts the button at
            // 86, 208.
            keepAt(button, {under.getCentreX() - buttonSize / 2.0f, under.getBottom() + buttonDrop, buttonSize,
                            buttonSize});
            cycles.push_back(&button);
        }
}

void AmpBoston100::setupKnobsConnections()
{
    MovingPartAmpPanel::setupKnobsConnections();
    for (const SteppedKnob& stepped : steppedKnobs)
        if (auto* control = dynamic_cast<UXKnobTrigger*>(controlWithTag(stepped.tag)))
        {
            control->triggerValuesCount = stepped.positions;
            control->useIntegerValues = false;
            setupKnob(*control, stepped.sample, stepped.film, true);
            control->prefersHorizontalMovements = true;
            control->prefersIntegerControlValues = false;
            control->invertValues = false;
            control->mouseToControlRatio = dragRatio;
            control->sendsTouchDown = true;
            // Comes after the settings above, so that the film is placed with them already in
            // force.
            control->displaceFilmForCurrentValue();
        }
}

void AmpBoston100::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    // Runs each id through the change handler, so a full refresh and a single change set the
    // controls by the same code.
    for (int id = 0; id <= bypass; ++id)
        onMidiGuiParameterChanged(id);
}

void AmpBoston100::showDisplayText(int tag)
{
    const ParameterRef shown = parameter(tag);
    modelParametersDelegate().postDisplayTextNotificationForParameter(shown);
    if (auto* control = dynamic_cast<UXKnob*>(elementForParameter(tag)))
        control->displayValueText = modelParametersDelegate().section(engineSection()).displayText(shown.id);
}

void AmpBoston100::onKnob(UXButton& control)
{
    write(control.tag(), parameterOfKnob(control.tag(), control.value()));
    showDisplayText(control.tag());
}

void AmpBoston100::onKnobCycle(UXButton& button)
{
    // While MIDI learn is active a press must not change the sound, so nothing is written.
    if (midiManager().midiLearnActive()) return;
    write(button.tag(), cycled(button.tag(), engineValue(button.tag())));
    // Follows the write, so that the text is asked for after the new value has been sent.
    showDisplayText(button.tag());
}

void AmpBoston100::onMidiGuiParameterChanged(int id)
{
    // Relies on the stepped parameters' ids lying together between outputGain and bypass. These
    // ids are handled completely here and do not reach the base class.
    if (id >= outputGain && id <= bypass)
    {
        const float p = engineValue(id);
        for (UXKnob* k : knobs)
            if (k->tag() == id)
            {
                k->setValue(knobOfParameter(id, p));
                k->repaint();
            }
        if (onOffSwitch && onOffSwitch->tag() == id) onOffSwitch->setValue(knobOfParameter(id, p));
        // The lamp shows while bypass is 0, that is, while the amp is not bypassed.
        if (id == bypass && onOffLed) onOffLed->setVisible(p == 0.0f);
        return;
    }
    // A companion's value is turned into a step and written to the main parameter before the base
    // class handles the companion's own id.
    if (id == outputGainCompanion) write(outputGain, float(outputGainSteps.stepOf(engineValue(id))));
    if (id == modeCompanion) write(mode, float(modeSteps.stepOf(engineValue(id))));
    MovingPartAmpPanel::onMidiGuiParameterChanged(id);
}
