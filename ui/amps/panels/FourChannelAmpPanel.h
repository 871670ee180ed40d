#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

#include <array>
#include <span>
#include <vector>

// The panel of a four-channel head with three modes per channel and two master sections. "Channel"
// (parameter 9, 0 to 3) picks the channel, its continuous MIDI companion (parameter 10) picks it by
// quarters, each channel has its mode (parameters 11 to 14, 0 to 2) and each channel and mode its master
// section (parameters 15 to 26, 15 + 3 x channel + mode, 0 or 1); 27 to 32 are the "Mid Shift" switches.
// A channel button picks its channel, or on the channel already picked steps its mode 0, 1, 2, 0; the lit
// button shows the mode's colour and the others are dark (all tinted while the companion is bound). Only the
// picked channel's view, its mode's view, its master section's view and the background of its channel pair
// show. Holding a channel button learns the companion. Main thread only.
class FourChannelAmpPanel final : public FilmStripAmpPanel
{
public:
    static constexpr int channel = 9, channelMidi = 10, firstMode = 11, firstMaster = 15, lastSwitch = 32;
    static constexpr const char* buttonOffImage = "WendoVMButtonOff";
    static constexpr std::array<const char*, 3> modeButtonImages = {"WendoVMButtonOnGreen", "WendoVMButtonOnOrange",
                                                                    "WendoVMButtonOnRed"};
    static constexpr std::array<const char*, 4> channelImages = {"WendoVMChannel1", "WendoVMChannel2",
                                                                 "WendoVMChannel3", "WendoVMChannel4"};
    static constexpr std::array<const char*, 3> modeImages = {"WendoVMModeGreen", "WendoVMModeOrange", "WendoVMModeRed"};
    static constexpr std::array<const char*, 2> masterImages = {"WendoVMMaster1", "WendoVMMaster2"};
    static constexpr std::array<const char*, 2> backgroundImages = {"WendoVMBackground12", "WendoVMBackground34"};

    // The channel a companion value picks: up to 0.25 the first, up to 0.5 the second, up to 0.75 the third,
    // above it the fourth.
    static int channelOfCompanion(float value);

    using FilmStripAmpPanel::FilmStripAmpPanel;

    void loadView() override;
    void viewDidLoad() override;
    void engineValuesToControls() override;
    void onHoldTimeOut(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    void onChannelSelect(UXButton& button);
    void updateChannel();
    void updatePowerAmpForChannel(int picked);
    // The control whose tag is the id: a button of the base first, then a channel button; null otherwise.
    UXButton* buttonForParameter(int id) const;

    // Each view's tag is its index in its list.
    std::vector<UXButton*> channelSwitches;
    std::vector<juce::Component*> channelViews, channelModeViews, powerAmpViews, backgroundViews;

private:
    std::vector<juce::Component*> addPlates(std::span<const char* const> images, float x);
};
