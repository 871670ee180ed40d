#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

#include <array>

class UXSwitch;

// The doubler: four voice switches (group, lower, unison, higher; tags 10 to 13, each standing for the
// mode tag - 10) of which exactly the one of the model's mode is on. A switch stores its mode unless it is
// the one applied last; a report of the mode (a preset, MIDI) moves them. The pan knob is held at the
// centre and disabled, as the editions without a pan of their own have it. Main thread only.
class StompDouble final : public SelectorStompPanel
{
public:
    static constexpr int mode = 4, pan = 1, firstVoiceTag = 10;
    static constexpr std::array<const char*, 4> voiceImages{"DoubleVoiceGroup", "DoubleVoiceLower", "DoubleVoiceUnison",
                                                            "DoubleVoiceHigher"};

    using SelectorStompPanel::SelectorStompPanel;

    void viewDidLoad() override;
    void loadView() override;
    void engineValuesToControls() override;
    void onMidiGuiParameterChanged(int parameter) override;

    // Stores the mode when it differs from the one applied last, and redraws the switches.
    void setDoubleMode(int mode);
    void onVoiceSwitch(UXButton& control);
    int doubleMode() const { return appliedMode; }
    const std::array<UXSwitch*, 4>& voiceSwitches() const { return voices; }

private:
    void followMode();
    void updateModeSwitches();

    std::array<UXSwitch*, 4> voices{};
    // The mode applied last; -1 for none.
    int appliedMode = -1;
};
