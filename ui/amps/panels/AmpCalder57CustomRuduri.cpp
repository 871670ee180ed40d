#include "ui/amps/panels/AmpCalder57CustomRuduri.h"

#include "ui/kit/UXButton.h"

#include <utility>

void AmpCalder57CustomRuduri::loadView()
{
    MovingPartAmpPanel::loadView();
    cables = {&addPicture("Calder57RuduriInputCable", {cableOff, 190.0f, 420.0f, 90.0f}),
              &addPicture("Calder57RuduriPatchCable1", {610.0f, 150.0f, 140.0f, 60.0f}),
              &addPicture("Calder57RuduriPatchCable2", {610.0f, 150.0f, 220.0f, 60.0f}),
              &addPicture("Calder57RuduriUnusedPatchCable", {790.0f, 150.0f, 90.0f, 60.0f})};
}

bool AmpCalder57CustomRuduri::switchOn(int tag) const
{
    const UXButton* control = controlWithTag(tag);
    return control ? control->value() != 0.0f : engineValue(tag) != 0.0f;
}

void AmpCalder57CustomRuduri::updateModeValue()
{
    write(mode, float(modeOf(switchOn(instMic), switchOn(singleBridge))));
}

void AmpCalder57CustomRuduri::updateCables()
{
    moveX(*cables[0], switchOn(instMic) ? cableOn : cableOff);
    const int m = int(engineValue(mode));
    if (m < 0 || m > 3) return;
    cables[1]->setVisible(m == 2);
    cables[2]->setVisible(m == 3);
    cables[3]->setVisible(m < 2);
}

void AmpCalder57CustomRuduri::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    const int m = int(engineValue(mode));
    if (m >= 0 && m <= 3)
        for (const auto& [tag, bit] : {std::pair{instMic, 1}, std::pair{singleBridge, 2}})
            if (UXButton* control = controlWithTag(tag)) control->setValue((m & bit) != 0 ? 1.0f : 0.0f);
    updateCables();
}

void AmpCalder57CustomRuduri::onButton(UXButton& control)
{
    MovingPartAmpPanel::onButton(control);
    if (control.tag() != instMic && control.tag() != singleBridge) return;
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
