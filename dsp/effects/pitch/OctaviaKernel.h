#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

// An octave-up fuzz: the amplified, slightly offset input is full-wave rectified (doubling its
// fundamental), freed of its DC by a 20 Hz high-pass, clipped hard and asymmetrically (at 0.05 above
// and -1 below) and scaled to the output level. The high-pass starts (and resets) settled on silence,
// the rectified offset already taken off, so that silence in is silence out from the first sample.
struct OctaviaKernel : EffectKernel
{
    static constexpr float minimumDrive = 2.818383f;  // 9 dB
    static constexpr float maximumDrive = 11.220184f; // 21 dB
    static constexpr float outputScale = 14.125375f;  // 23 dB

    float driveGain = minimumDrive;
    float level = 0.5f;
    QN::ZRB::TK::FirstOrderSection highpass;

    // Puts the high-pass, the only state of the kernel, at its rest on silence.
    void reset();
    void setSampleRate(float hz);
    // Drive gain = minimum + x² · (maximum / minimum): 2.818383 at 0, 6.799454 at 1.
    void setDrive(float x) { driveGain = minimumDrive + x * x * (maximumDrive / minimumDrive); }
    // Level = x³ · output scale.
    void setVolume(float x) { level = x * x * x * outputScale; }
    // In may equal out.
    void process(const float* in, float* out, int n);
};
