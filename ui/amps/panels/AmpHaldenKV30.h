#pragma once

#include "ui/amps/panels/ThreeWaySwitchAmpPanel.h"

// The two-channel head with three-position switches ("Color", "Power 1", "Power 2"; their companions 21 to
// 23), pulled knobs and channel lamps: with "Cut Master" on, the Cut knob (tag 4) is drawn pulled out (a
// second knob of the same tag in its place); with "Gain Boost" on, the first Master knob (tag 5) is drawn
// pulled; the lamps show which channel plays. Main thread only.
class AmpHaldenKV30 final : public ThreeWaySwitchAmpPanel
{
public:
    static constexpr int cut = 4, master = 5, channel = 11, cutMaster = 12, gainBoost = 13;

    using ThreeWaySwitchAmpPanel::ThreeWaySwitchAmpPanel;

    // The pulled knob film, with the tablet's suffix on the tablet.
    std::string pulledSample() const;
    std::string pulledFilm() const;

    // The Cut knob drawn pulled (null when the layout has no Cut knob) and the two channel lamps.
    UXKnob* pulledCutKnob() const { return pulledCut; }
    const UXButton& channelLamp(int channelIndex) const { return *lamps[size_t(channelIndex)]; }

    double preferredCabButtonOffset() const override { return -50.0; }

    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void updateVisibleKnobs();
    void updateChannelLeds();

    UXKnob* pulledCut = nullptr;
    std::array<UXButton*, 2> lamps{};
};
