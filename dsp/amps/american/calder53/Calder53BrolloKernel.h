#pragma once

#include "dsp/amps/american/calder53/Calder53BrolloPowerStage.h"
#include "dsp/amps/american/calder53/Calder53BrolloStage.h"
#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The small two-knob '53 amp: the preamp stage (gain curve, Volume and Tone network) and the push-pull
// power stage solved per sample, with the Version switch: "New" (0) adds a two-band peaking EQ after the
// power stage, both positions pick their own power-stage components. The power half runs at the base
// rate or 2x by the oversampling setting; the preamp's curve at up to 4x.
class Calder53BrolloKernel
{
public:
    Calder53BrolloKernel();

    void prepare();
    void release();
    // The preamp network and the EQ cleared, the power stage at the Version's operating point.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setOversampling(bool on);
    void process(const float* in, float* out, int n);

    void setVolume(float value) { stage.setVolume(value); }
    void setTone(float value) { stage.setTone(value); }
    // Non-zero selects "Worn Out", zero "New".
    void setVersion(float value);

    int preampOversampling() const { return stage.oversamplingCode(); }
    int powerOversampling() const { return powerCode; }

private:
    void clearConverters();
    void designVersionEq();
    void processPowerAmp(float* samples, int n);

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int powerCode = 0;
    float inputTrim;
    float outputTrim;
    Calder53BrolloStage stage;
    Calder53BrolloPowerStage power;
    TK::SampleBuffer work;
    TK::HalfbandState up2{}, down2{};
    int version = 1;
    TK::BiquadSection lowPeak, highPeak;
};

} // namespace QN::ZRB::FX::VN3
