#pragma once

#include "dsp/amps/american/Calder57PellinInputStage.h"
#include "dsp/amps/framework/Calder57PellinPowerStage.h"

namespace QN::ZRB::FX::VN3
{

// The small single-ended '57 amplifier: the input stage (instruments input, shelf, first triode) and
// the power stage (Volume pot, second triode, pentode output, supply with mains ripple) as one circuit
// solved per sample. The power half runs at the base rate or 2x by the oversampling setting; the input
// stage's curve at up to 4x.
class Calder57CustomPellinKernel
{
public:
    Calder57CustomPellinKernel();

    void prepare();
    void release();
    // The power circuit back to its operating point, filter and half-band states cleared.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setOversampling(bool on);
    void process(const float* in, float* out, int n);

    void setInstruments(float on) { input.setInstruments(int(on)); }
    void setVolume(float p) { power.setVolume(p); }

    int inputOversampling() const { return input.oversamplingCode(); }
    int powerOversampling() const { return powerCode; }

private:
    void clearConverters();
    void processBlock(float* samples, int n);
    void processPowerAmp(float* samples, int n);

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int powerCode = 0;
    float inputTrim;
    float outputTrim;
    Calder57PellinInputStage input;
    Calder57PellinPowerStage power;
    TK::SampleBuffer work;
    TK::HalfbandState up2{}, down2{};
};

} // namespace QN::ZRB::FX::VN3
