#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <array>
#include <vector>

// The combo with a built-in effect: "Fx State" (3) turns it on, the two-position "Fx Type" slider (4)
// chooses the chorus (0) or the delay (1), each with a sub-panel of its controls, and "BpmSync" (13) swaps
// the free Rate and Time knobs for tempo-division knobs (11, 12). The model also keeps the choice as
// "Effect" (2): 0 none, 1 the chorus, 2 the delay; the panel keeps it in step with the two switches, and
// shows the sub-panel of the type. Main thread only.
class AmpXJTripleAC30 final : public MovingPartAmpPanel
{
public:
    static constexpr int effect = 2, fxState = 3, fxType = 4, rate = 5, time = 7, bpmSync = 13;
    static constexpr int chorusDivision = 11, delayDivision = 12;
    // The phone's control strip moves this far right, per effect type, for the delay's wider sub-panel.
    static constexpr float phoneShift = 92.0f;

    using MovingPartAmpPanel::MovingPartAmpPanel;

    // "Effect" of a state and a type.
    static int combined(int state, int type) { return state + (state > 0 ? type : 0); }

    // The sub-panel of an effect type: the chorus's (0) or the delay's (1).
    const juce::Component& subPanel(int type) const { return *panels[size_t(type)]; }

    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void adjustKnobsVisible();
    void updateCurrentFx();
    void setShown(int tag, bool shown);

    std::array<juce::ImageComponent*, 2> panels{};
};
