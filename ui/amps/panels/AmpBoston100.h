#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <vector>

class UXKnob;

// The echo head's stepped knobs and their cycle buttons: "Output Gain" (3 positions, drawn high to low),
// "Mode" (4), "Echo" and "Chorus" (2 each, drawn inverted) and "Bypass" (2, with the LED). A knob turned,
// or a cycle button tapped, steps the parameter; a reported value moves the knob; the companions of Output
// Gain (6) and Mode (7) become steps by thirds. Holding a knob or its button learns the companion (for the
// two with one) or the parameter. Main thread only.
class AmpBoston100 final : public MovingPartAmpPanel
{
public:
    static constexpr int outputGain = 1, mode = 2, echo = 3, chorus = 4, bypass = 5;
    static constexpr int outputGainCompanion = 6, modeCompanion = 7;
    static constexpr float dragRatio = 30.0f;

    using MovingPartAmpPanel::MovingPartAmpPanel;

    // The parameter a knob position v stands for, and the knob position of a parameter value p.
    static float parameterOfKnob(int tag, float v);
    static float knobOfParameter(int tag, float p);
    // The value a tap of the cycle button of the tag gives a parameter at p.
    static float cycled(int tag, float p);

    // The cycle buttons, one under each stepped knob the layout has.
    const std::vector<UXButton*>& cycleButtons() const { return cycles; }
    // The first button with the tag, else the first knob, else null.
    UXButton* elementForParameter(int tag) const { return controlWithTag(tag); }

    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void onKnob(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void onKnobCycle(UXButton& button);
    void showDisplayText(int tag);

    std::vector<UXButton*> cycles;
};
