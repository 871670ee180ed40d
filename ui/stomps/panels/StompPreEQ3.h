#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

#include <array>

class UXThreeWaySwitch;

// The three-band pre-EQ: a three-way band switch (which the layout record lacks) picks the band whose
// frequency, width and gain knobs show, and the band's background. Each press steps the band down (high,
// mid, low, high...). Under MIDI a hidden proxy from 0 to 1 stands for the switch: holding the switch
// learns it, its thirds pick the band and its automation tints the switch. Main thread only.
class StompPreEQ3 final : public SelectorStompPanel
{
public:
    static constexpr int band = 1, proxy = 12;
    // The ids of each band's frequency, width and gain knobs, low (0) to high (2).
    static constexpr std::array<std::array<int, 3>, 3> bandKnobs{{{4, 7, 10}, {3, 6, 9}, {2, 5, 8}}};
    static constexpr std::array<const char*, 3> backgrounds{
        "KrastolFenwickEQLowBackground", "KrastolFenwickEQMIDBackground", "KrastolFenwickEQHIGHBackground"};
    static constexpr std::array<const char*, 3> switchImages{
        "KrastolFenwickSwitchDown", "KrastolFenwickSwitchMiddle", "KrastolFenwickSwitchUp"};

    using SelectorStompPanel::SelectorStompPanel;

    // The band a proxy value stands for: its thirds.
    static int bandOf(float proxyValue);

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onHoldTimeOut(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    UXThreeWaySwitch* bandSwitch() const { return switch1; }
    const juce::ImageComponent* stompBackground() const { return background; }

private:
    void updateFilterKnobs();

    UXThreeWaySwitch* switch1 = nullptr;
    juce::ImageComponent* background = nullptr;
};
