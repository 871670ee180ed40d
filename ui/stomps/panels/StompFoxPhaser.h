#pragma once

#include "ui/stomps/panels/ProxySelectorStompPanel.h"

// The foot phaser: its range selector (a proxy selector of four positions) and its mode switch, which the
// layout record lacks, combine into the model's mode parameter: 0 with the switch off, else 1 + the range
// position. A lamp shows the mode switch. Main thread only.
class StompFoxPhaser final : public ProxySelectorStompPanel
{
public:
    static constexpr int combinedMode = 1, modeSwitch = 4, range = 5, rangePositions = 4;

    using ProxySelectorStompPanel::ProxySelectorStompPanel;

    void loadView() override;
    void engineValuesToControls() override;
    void onKnob(UXButton& control) override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    const juce::ImageComponent* modeLight() const { return modeLED; }

private:
    // Stores the combined mode from the switch and the range selector as they stand.
    void adjustRange();
    void refreshCurrentStateSwitch();

    UXButton* modeToggle = nullptr;
    UXButton* rangeSelector = nullptr;
    juce::ImageComponent* modeLED = nullptr;
};
