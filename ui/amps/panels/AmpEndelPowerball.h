#pragma once

#include "ui/amps/panels/AmpEndelPanel.h"

// The two-channel Endel head: its clean and lead channels each have two modes and share knob positions,
// so the panel shows only the gain, volume, bass, middle and treble knobs and the bottom and bright switches
// of the channel and mode selected (switch0 the channel, switch1 open/focused, switch2 the mode). Main
// thread only.
class AmpEndelPowerball final : public AmpEndelPanel
{
public:
    using AmpEndelPanel::AmpEndelPanel;

    static constexpr int channelId = 19, openFocusedId = 20, modeId = 21;
    static constexpr const char* litBody = "EndelPowerballAmpBodyOn.png";
    static constexpr const char* unlitBody = "EndelPowerballAmpBody.png";
    static constexpr const char* logo = "EndelPowerballLogo";


    void adjustKnobsVisible() override;
    void updateGain();
    void updateEQ();
    void updateVolume();
    void updateBottomSwitch();
    void updateBrightSwitch();

protected:
    Front front() const override;

private:
    bool lead() const { return isOn(0); }
    bool highMode() const { return isOn(2); }
};
