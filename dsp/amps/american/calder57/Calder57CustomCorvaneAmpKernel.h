#pragma once

#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpPreamp.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '57 amp (Normal and Bright channels, Bass, Treble, Presence): the preamp half and the
// push-pull power stage solved per sample. The power half runs at the base rate or 2x by the
// oversampling setting; the preamp's curves and tone network at up to 4x.
class Calder57CustomCorvaneAmpKernel
{
public:
    Calder57CustomCorvaneAmpKernel();

    void prepare();
    void release();
    // Both halves back to rest: the preamp's memories cleared, the power circuit at its operating point.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setOversampling(bool on);
    void process(const float* in, float* out, int n);

    // 1 selects the Bright channel, any other value the Normal channel.
    void setMode(float value) { preamp.setMode(value == 1.0f ? 2 : 0); }
    void setNormalVolume(float value) { preamp.setNormalVolume(value); }
    void setBrightVolume(float value) { preamp.setBrightVolume(value); }
    void setBass(float value) { preamp.setBass(value); }
    void setTreble(float value) { preamp.setTreble(value); }
    void setPresence(float value) { power.setPresence(value); }

    int preampOversampling() const { return preamp.oversamplingCode(); }
    int powerOversampling() const { return powerCode; }

private:
    void clearConverters();
    void processPowerAmp(float* samples, int n);

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int powerCode = 0;
    float inputTrim;
    float outputTrim;
    Calder57CustomCorvaneAmpPreamp preamp;
    Calder57CorvaneAmpPowerStage power;
    TK::SampleBuffer work;
    TK::HalfbandState up2{}, down2{};
};

} // namespace QN::ZRB::FX::VN3
