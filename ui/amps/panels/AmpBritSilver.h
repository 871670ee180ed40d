#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

// The panel whose Gain and Master knobs pull out: while "Rythm" (8) is on the Gain knob (tag 1) is drawn
// pulled, while "Lead" (9) is on the Master knob (tag 3) is; pushed back, each draws the panel's film again
// at the same value. Main thread only.
class AmpBritSilver final : public MovingPartAmpPanel
{
public:
    static constexpr int gain = 1, master = 3, rythm = 8, lead = 9;
    static constexpr const char* pulledSample = "BritSilverDialsPulledFilmFirst";
    static constexpr const char* pulledFilm = "BritSilverDialsPulledFilm";

    using MovingPartAmpPanel::MovingPartAmpPanel;

    void engineValuesToControls() override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void adjustKnob(int tag);
};
