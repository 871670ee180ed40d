/*
 * Builds the preamp's controls for a tablet or a phone and keeps them in step with the engine.
 * Touches are written to the engine as parameter values, and the update methods read the engine
 * back to redraw buttons, wheel and digits. The data selection decides which parameter the wheel
 * edits, the display shows and a hold on the wheel learns. Power overrides the rest: while
 * bypassed, the buttons are cleared and take no clicks, and power-on restores them from the
 * engine.
 */
#include "ui/amps/panels/AmpBritValvePre.h"

#include "app/core/AppManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnobTrigger.h"

#include <algorithm>

namespace
{
// The controls' parameters: volume, gain, bass, middle, treble, presence.
constexpr int volumeId = 3;
// Positions of the phone's knobs: gain in 21 steps, the tone controls in 13.
constexpr int gainSteps = 21, toneSteps = 13;

// Where the views stand (centres as fractions of the panel, sizes of its width).
struct ValvePreGeometry
{
    // The initialisers below are positional, so a field added or moved here must be added or moved
    // in both of them.
    float buttonsY, channelX, dataX, buttonStep, buttonSize;
    float knobsY, knobX, knobStep, knobSize, wheelX, wheelSize;
    float shiftX, shiftY, shiftSize, footX, footY, footSize;
};
// knobStep is zero because a tablet has no row of data knobs to space out.
constexpr ValvePreGeometry tabletGeometry{0.55f, 0.12f, 0.38f, 0.05f, 0.035f, 0.5f, 0.93f, 0.0f, 0.06f,
                                          0.82f, 0.1f, 0.3f, 0.82f, 0.03f, 0.05f, 0.5f, 0.06f};
// dataX and the wheel fields are zero because loadView reads them only for a tablet.
constexpr ValvePreGeometry phoneGeometry{0.65f, 0.15f, 0.0f, 0.12f, 0.1f, 0.35f, 0.1f, 0.16f, 0.13f,
                                         0.0f, 0.0f, 0.7f, 0.65f, 0.09f, 0.85f, 0.88f, 0.13f};
constexpr float digitsX = 0.66f, digitsY = 0.42f, digitWidth = 0.03f, digitHeight = 0.05f;
} // namespace

int AmpBritValvePre::channelOfCompanion(float companion)
{
    // Upper bounds are inclusive: 0.25 still gives channel 0, 0.26 gives 1, and whatever lies
    // above 0.75 gives 3.
    return companion <= 0.25f ? 0 : companion <= 0.5f ? 1 : companion <= 0.75f ? 2 : 3;
}

int AmpBritValvePre::displayNumber(int parameter, float value)
{
    // The conversion truncates, so gain at 0.99 is 19.8 and shows 19; 20 appears only at full
    // value. Parameters outside the data range are truncated without scaling.
    if (parameter == firstDataId) return int(value * 20.0f);
    return parameter > firstDataId && parameter < firstDataId + dataParameters ? int(value * 12.0f) : int(value);
}

void AmpBritValvePre::loadView()
{
    for (size_t d = 0; d < digits.size(); ++d)
        digits[d] = ImageStore::shared().imageNamed(digitPrefix + std::to_string(d));
    const bool tablet = isTablet();
    const ValvePreGeometry& at = tablet ? tabletGeometry : phoneGeometry;
    // Order matters: volume comes first, so the wheel or the phone's gain knob is knob[1], the
    // index used by updateDisplay and engineValuesToControls. On a phone, gain (4) lands one step
    // right of volume at 0.26 and presence (8) at 0.9.
    std::vector<PanelControl> controls{{ParamId(volumeId), ControlKind::knob, at.knobX, at.knobsY, at.knobSize}};
    if (tablet)
        controls.push_back({ParamId(wheelTag), ControlKind::knob, at.wheelX, at.knobsY, at.wheelSize});
    else
        for (int id = firstDataId; id < firstDataId + dataParameters; ++id)
            controls.push_back({ParamId(id), ControlKind::selector,
                                at.knobX + float(id - volumeId) * at.knobStep, at.knobsY, at.knobSize});
    // Bass Shift is the first toggle in the list; updateSwitches and allSwitches expect it in
    // switches[0].
    controls.push_back({ParamId(bassShiftId), ControlKind::toggle, at.shiftX, at.shiftY, at.shiftSize});
    controls.push_back({ParamId(bypassId), ControlKind::toggle, at.footX, at.footY, at.footSize});
    loadFront(std::move(controls), bypassId);

    // A button's tag is its index in the row and also the value it writes. The third data button
    // writes 2 to dataId, which makes parameter 6 the selected one. The inner lambda copies the
    // parameter because it outlives this call.
    const auto addRow = [&](std::vector<UXButton*>& row, int count, float x, const char* image, int parameter) {
        for (int tag = 0; tag < count; ++tag)
        {
            UXButton& button = addButton(image, [this, parameter](UXButton& b) { write(parameter, float(b.tag())); },
                                         x + float(tag) * at.buttonStep, at.buttonsY, at.buttonSize);
            button.setTag(tag);
            setHoldAction(button);
            row.push_back(&button);
        }
    };
    addRow(channelSwitches, channels, at.channelX, channelButtonImage, channelId);
    // On a phone the data row stays empty and the digit pointers stay null, which the update
    // methods have to allow for.
    if (!tablet) return;
    addRow(dataSwitches, dataParameters, at.dataX, dataButtonImage, dataId);
    displayLeftDigit = &addPicture(digitsX, digitsY, digitWidth, digitHeight);
    displayRightDigit = &addPicture(digitsX + digitWidth, digitsY, digitWidth, digitHeight);
}

std::vector<UXButton*> AmpBritValvePre::allSwitches() const
{
    std::vector<UXButton*> all = dataSwitches;
    all.insert(all.end(), channelSwitches.begin(), channelSwitches.end());
    if (switches[0]) all.push_back(switches[0]);
    return all;
}

void AmpBritValvePre::engineValuesToControls()
{
    // The step counts go in before the base call passes the engine values to the knobs.
    if (!isTablet())
        for (size_t k = 1; k < 6; ++k)
            if (auto* stepped = dynamic_cast<UXKnobTrigger*>(knob[k]))
                stepped->triggerValuesCount = k == 1 ? gainSteps : toneSteps;
    BodyAmpPanel::engineValuesToControls();
    updateGUI();
}

void AmpBritValvePre::onKnob(UXButton& control)
{
    // The wheel's tag names no parameter of its own, so its value goes to the selected one, and is
    // dropped while bypassed.
    if (control.tag() != wheelTag) return BodyAmpPanel::onKnob(control);
    if (engineValue(bypassId) == 0.0f) write(selectedParameter(), control.value());
}

void AmpBritValvePre::onHoldTimeOut(UXButton& control)
{
    // Row buttons are recognised by address, since their tags are small indices that collide with
    // parameter numbers. The data button with tag 1 would otherwise pass for channelId, which is
    // why the channel test excludes data buttons.
    const auto in = [&control](const std::vector<UXButton*>& row) { return std::ranges::find(row, &control) != row.end(); };
    const bool data = in(dataSwitches);
    const bool channel = !data && (in(channelSwitches) || control.tag() == channelId);
    if (!data && !channel && control.tag() != wheelTag) return BodyAmpPanel::onHoldTimeOut(control);
    Controllers& midi = midiManager();
    if (midi.midiLearnActive()) return;
    // A channel button learns the continuous companion instead of the channel itself; data button
    // 2 learns parameter 6; the wheel learns whatever is selected.
    const int learnt = channel ? channelMidiId : data ? control.tag() + firstDataId : selectedParameter();
    midi.midiLearnStartSection(::index(engineSection()), learnt);
}

void AmpBritValvePre::onMidiGuiParameterChanged(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterChanged(parameterId);
    // A companion report is translated into a channel and written on: 0.6 becomes channel 2.
    if (parameterId == bypassId)
        updatePowerState();
    else if (parameterId == channelId)
        updateChannel();
    else if (parameterId == dataId)
        updateSelection();
    else if (parameterId == channelMidiId)
        write(channelId, float(channelOfCompanion(engineValue(channelMidiId))));
    else if (parameterId == selectedParameter())
        updateDisplay();
}

void AmpBritValvePre::onMidiGuiParameterAutomated(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterAutomated(parameterId);
    // The size check keeps a phone, whose data row is empty, from indexing past the end.
    if (parameterId >= firstDataId && parameterId < firstDataId + dataParameters &&
        size_t(parameterId - firstDataId) < dataSwitches.size())
        tint(*dataSwitches[size_t(parameterId - firstDataId)], parameterId);
    // The channel buttons share one companion, so they are tinted together.
    if (parameterId == channelMidiId)
        for (UXButton* button : channelSwitches)
            tint(*button, channelMidiId);
}

void AmpBritValvePre::updateGUI()
{
    updateChannel();
    updateSelection();
    updateSwitches();
    // Power comes last because, when bypassed, it clears the values the calls above have just set.
    updatePowerState();
}

void AmpBritValvePre::updateChannel()
{
    const int channel = int(engineValue(channelId));
    for (UXButton* button : channelSwitches)
        button->setValue(button->tag() == channel ? 1.0f : 0.0f);
}

void AmpBritValvePre::updateSelection()
{
    const int selected = int(engineValue(dataId));
    for (UXButton* button : dataSwitches)
        button->setValue(button->tag() == selected ? 1.0f : 0.0f);
    updateDisplay();
}

void AmpBritValvePre::updateDisplay()
{
    if (!isTablet()) return;
    const int p = selectedParameter();
    const float v = engineValue(p);
    const SectionView view = modelParametersDelegate().section(engineSection());
    if (UXButton* wheel = knob[1])
    {
        // The double-tap default has to follow the selection, as one wheel serves five parameters.
        wheel->setDoubleTapSetsValue(view.defaultValue(ParamId(p)));
        wheel->setValue(v);
        wheel->repaint();
    }
    // The unclamped number is kept for displayedNumber; only the digits are limited to two places.
    // 13 splits into 1 and 3, and 7 shows as 07.
    shownNumber = displayNumber(p, v);
    const int n = std::clamp(shownNumber, 0, 99);
    displayLeftDigit->setImage(digits[size_t(n / 10)].image, juce::RectanglePlacement::stretchToFit);
    displayRightDigit->setImage(digits[size_t(n % 10)].image, juce::RectanglePlacement::stretchToFit);
}

void AmpBritValvePre::updateSwitches()
{
    if (switches[0]) switches[0]->setValue(engineValue(bassShiftId) != 0.0f ? 1.0f : 0.0f);
}

void AmpBritValvePre::updatePowerState()
{
    const bool off = engineValue(bypassId) != 0.0f;
    for (juce::Component* digit : {displayLeftDigit, displayRightDigit})
        if (digit) digit->setVisible(!off);
    for (UXButton* control : allSwitches())
    {
        control->setInterceptsMouseClicks(!off, !off);
        if (off) control->setValue(0.0f);
    }
    // Power-on reads the engine again because the bypassed state zeroed the buttons.
    if (off) return;
    updateChannel();
    updateSelection();
    updateSwitches();
}
