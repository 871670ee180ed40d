#pragma once

#include "ui/amps/panels/AmpLamp.h"
#include "ui/amps/panels/FollowingAmpPanel.h"

#include <array>

// The panel of a two-channel head with channel LEDs and a Treble knob that pulls out: its knobs draw black
// (the channel gains and volumes, parameters 2 to 5), beige (the others) or pulled beige (knob9, the
// pulled Treble) dials. "Channel" (parameter 1, 0 clean) shows the clean LED with knob5 and knob6 or the
// drive LED with knob7 and knob8; "Pull" (parameter 6) shows knob9 pulled out in place of knob4, the two
// turning together as one "Treble" (parameter 9); both LEDs light while the amp runs (Bypass, parameter 12,
// at 0). Main thread only.
class PulledKnobAmpPanel final : public FollowingAmpPanel
{
public:
    static constexpr int channel = 1, pull = 6, treble = 9, bypass = 12;
    static constexpr TagFilm blackFilm{-1, "RadleyBlackDialFilmFirst.png", "RadleyBlackDialFilm.png"};
    static constexpr TagFilm beigeFilm{-1, "RadleyBeigeDialFilmFirst.png", "RadleyBeigeDialFilm.png"};
    static constexpr TagFilm pulledFilm{-1, "RadleyPulledBeigeDialFilmFirst.png", "RadleyPulledBeigeDialFilm.png"};
    static constexpr const char* ledOffImage = "RadleyRG100LedOff";
    static constexpr const char* ledOnImage = "RadleyRG100LedOn";

    using FollowingAmpPanel::FollowingAmpPanel;

    void loadView() override;
    void setupKnobsConnections() override;
    void onKnob(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    AmpLamp* cleanChannelLED = nullptr;
    AmpLamp* driveChannelLED = nullptr;

private:
    bool follows(int parameter) const override { return parameter == channel || parameter == pull || parameter == bypass; }
    // The LEDs and the knobs of the channel and of the Treble's state.
    void redraw(int parameter) override;
};
