#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <array>

// The panel whose two input switches ("Inst Mic" and "Single Bridge") make its "Mode": 0 with both off, 1
// with only the first on, 2 with only the second, 3 with both. The input cable moves with the first switch
// and a jumper cable shows which inputs are bridged: the unused jumper for modes 0 and 1, the first jumper
// for 2, the second for 3. Main thread only.
class AmpCalder57CustomRuduri final : public MovingPartAmpPanel
{
public:
    static constexpr int mode = 0, instMic = 4, singleBridge = 5;
    static constexpr float cableOff = -227.0f, cableOn = -171.0f;

    using MovingPartAmpPanel::MovingPartAmpPanel;

    // The mode the two switches make.
    static int modeOf(bool first, bool second) { return (first ? 1 : 0) + (second ? 2 : 0); }

    const juce::ImageComponent& mainCable() const { return *cables[0]; }
    const juce::ImageComponent& patchCable1() const { return *cables[1]; }
    const juce::ImageComponent& patchCable2() const { return *cables[2]; }
    const juce::ImageComponent& nonUsedPatchCable() const { return *cables[3]; }

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void updateModeValue();
    void updateCables();
    bool switchOn(int tag) const;

    std::array<juce::ImageComponent*, 4> cables{};
};
