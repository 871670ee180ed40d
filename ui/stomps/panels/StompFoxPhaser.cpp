/*
 * Computes one mode parameter from two controls that the panel adds itself, a switch and a
 * selector. A touch or a report of either runs `adjustRange`, which writes the combined value from
 * the controls as they stand. The lamp instead follows the engine's value of the switch, through
 * `refreshCurrentStateSwitch`.
 */
#include "ui/stomps/panels/StompFoxPhaser.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnobTrigger.h"


void StompFoxPhaser::loadView()
{
    ProxySelectorStompPanel::loadView();
    // The combined mode is the panel's to compute: its own knob would bypass the switch and the range.
    if (UXButton* combined = controlWithTag(combinedMode)) combined->setVisible(false);
    auto& selector = addExtra<UXKnobTrigger>(range, &StompControllerBase::onKnob, 0.75f, 0.54f, 0.26f, 0.26f);
    selector.triggerValuesCount = rangePositions;
    selector.useIntegerValues = true;
    rangeSelector = &selector;
    auto& toggle = addExtra<UXSwitch>(modeSwitch, &StompControllerBase::onButton, 0.25f, 0.54f, 0.12f, 0.18f);
    toggle.setImage(UXButton::State::normal, ImageStore::shared().imageNamed("ToggleOff"));
    toggle.setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("ToggleOn"));
    modeToggle = &toggle;
    modeLED = &own(std::make_unique<juce::ImageComponent>());
    modeLED->setImage(ImageStore::shared().imageNamed("LedOn").image);
    // Clicks pass through the lamp to whatever lies under it.
    modeLED->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*modeLED);
    place(*modeLED, 0.25f, 0.54f, 0.0625f, 0.0625f, 0.14f);
}

void StompFoxPhaser::engineValuesToControls()
{
    ProxySelectorStompPanel::engineValuesToControls();
    refreshCurrentStateSwitch();
}

void StompFoxPhaser::onKnob(UXButton& control)
{
    // `adjustRange` reads the selector itself, so it need not wait for the base to handle the
    // touch.
    if (control.tag() == range) adjustRange();
    ProxySelectorStompPanel::onKnob(control);
}

void StompFoxPhaser::onButton(UXButton& control)
{
    ProxySelectorStompPanel::onButton(control);
    if (control.tag() == modeSwitch) adjustRange();
    // The lamp reads the engine, so it is set after the base has handled the press.
    refreshCurrentStateSwitch();
}

void StompFoxPhaser::onMidiGuiParameterChanged(int parameterId)
{
    ProxySelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    // A report of `combinedMode` stops here, so the panel does not answer it with another write.
    if (parameterId != modeSwitch && parameterId != range) return;
    adjustRange();
    refreshCurrentStateSwitch();
}

void StompFoxPhaser::adjustRange()
{
    if (!modeToggle || !rangeSelector) return;
    const float on = modeToggle->value();
    // Switch on (1) with the selector at 2 stores 3; switch off stores 0 wherever the selector
    // stands.
    write(combinedMode, on < 1.0f ? 0.0f : on + rangeSelector->value());
}

void StompFoxPhaser::refreshCurrentStateSwitch()
{
    if (modeLED) modeLED->setVisible(engineValue(modeSwitch) == 1.0f);
}
