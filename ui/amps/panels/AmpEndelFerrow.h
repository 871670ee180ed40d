#pragma once

#include "ui/amps/panels/AmpEndelPanel.h"

// The Endel E650 head: its channel-mode switch (switch1) swaps the two masters, knob2 shown in one mode
// and knob8 in the other. Main thread only.
class AmpEndelFerrow final : public AmpEndelPanel
{
public:
    using AmpEndelPanel::AmpEndelPanel;

    static constexpr int channelModeId = 9;
    static constexpr const char* litBody = "EndelFerrowAmpBodyOn.png";
    static constexpr const char* unlitBody = "EndelFerrowAmpBody.png";
    static constexpr const char* logo = "EndelFerrowLogo";

    void adjustKnobsVisible() override;

protected:
    Front front() const override;
};
