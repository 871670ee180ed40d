#pragma once

#include "dsp/effects/eq/PreEQ3Kernel.h"

// The three-band equaliser as its panel drives it: each band's frequency and gain knob passes through a
// chain, a curve from the knob position to hertz or decibels, then that value's place in the band's range
// (logarithmic for frequencies, linear for the gain), which is what the kernel takes.
struct PreEQ3Panel : PreEQ3Kernel
{
    template <int band> void setFrequencyKnob(float p) { setBandFrequency(band, frequencyOfKnob(band, p)); }
    template <int band> void setWidthKnob(float x) { setBandWidth(band, x); }
    template <int band> void setGainKnob(float p) { setBandGain(band, gainOfKnob(p)); }

    // A band's frequency knob and the gain knobs through their chains.
    static float frequencyOfKnob(int band, float position);
    static float gainOfKnob(float position);
};
