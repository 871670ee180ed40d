/*
 * Turns two input switches into one mode value and draws the cables to match. On a load the
 * engine's mode sets the switches; on a touch or a report the switches set the mode. In both cases
 * updateCables runs last, because it reads the mode back from the engine.
 */
#include "ui/amps/panels/AmpCalder57CustomRuduri.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"

#include <utility>

namespace
{
// The input switches beside the jacks, when the layout has none: the model keeps them off the sound.
constexpr AmpFrame switchFrames[] = {{380.0f, 240.0f, 36.0f, 54.0f}, {460.0f, 240.0f, 36.0f, 54.0f}};
} // namespace

void AmpCalder57CustomRuduri::loadView()
{
    MovingPartAmpPanel::loadView();
    // The switches stand for the mode: its own control goes.
    if (UXButton* modeControl = controlWithTag(mode)) modeControl->setVisible(false);
    // A switch is made only for a tag the layout lacks, so a layout's own switches keep their
    // place and pictures.
    for (const auto& [tag, frame] : {std::pair{instMic, switchFrames[0]}, std::pair{singleBridge, switchFrames[1]}})
        if (!controlWithTag(tag))
            if (auto* made = addSwitch<UXSwitch>(tag, frame))
            {
                made->setImage(UXButton::State::normal, ImageStore::shared().imageNamed("ToggleOff"));
                made->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("ToggleOn"));
            }
    // The order is fixed: updateCables and the accessors reach the cables by index.
    cables = {&addPicture("Calder57RuduriInputCable", {cableOff, 190.0f, 420.0f, 90.0f}),
              &addPicture("Calder57RuduriPatchCable1", {610.0f, 150.0f, 140.0f, 60.0f}),
              &addPicture("Calder57RuduriPatchCable2", {610.0f, 150.0f, 220.0f, 60.0f}),
              &addPicture("Calder57RuduriUnusedPatchCable", {790.0f, 150.0f, 90.0f, 60.0f})};
}

bool AmpCalder57CustomRuduri::switchOn(int tag) const
{
    // The control's value wins over the engine's; the engine value serves only when no control
    // carries the tag.
    const UXButton* control = controlWithTag(tag);
    return control ? control->value() != 0.0f : engineValue(tag) != 0.0f;
}

void AmpCalder57CustomRuduri::updateModeValue()
{
    write(mode, float(modeOf(switchOn(instMic), switchOn(singleBridge))));
}

void AmpCalder57CustomRuduri::updateCables()
{
    // The cable slides 56 points right when on, taking its right edge from 193 to 249.
    moveX(*cables[0], switchOn(instMic) ? cableOn : cableOff);
    const int m = int(engineValue(mode));
    // An unknown mode leaves the jumper cables as they were.
    if (m < 0 || m > 3) return;
    cables[1]->setVisible(m == 2);
    cables[2]->setVisible(m == 3);
    cables[3]->setVisible(m < 2);
}

void AmpCalder57CustomRuduri::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    const int m = int(engineValue(mode));
    // The mode is read as two bits: 2 turns the first switch off and the second on, 3 turns both
    // on.
    if (m >= 0 && m <= 3)
        for (const auto& [tag, bit] : {std::pair{instMic, 1}, std::pair{singleBridge, 2}})
            if (UXButton* control = controlWithTag(tag)) control->setValue((m & bit) != 0 ? 1.0f : 0.0f);
    updateCables();
}

void AmpCalder57CustomRuduri::onButton(UXButton& control)
{
    MovingPartAmpPanel::onButton(control);
    if (control.tag() != instMic && control.tag() != singleBridge) return;
    // The mode must be written before the cables are updated, or the jumpers would be chosen from
    // the old mode.
    updateModeValue();
    updateCables();
}

void AmpCalder57CustomRuduri::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter != instMic && parameter != singleBridge) return;
    updateModeValue();
    updateCables();
}
