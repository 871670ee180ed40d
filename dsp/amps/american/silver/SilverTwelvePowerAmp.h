#pragma once

#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/MultiOutputStateSpaceFilter.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"

namespace QN::ZRB::FX::VN3
{

// The power half of the two-channel amp: a solved push-pull stage whose two node-voltage inputs come
// from a five-state supply network, followed by a presence peak, a low-pass, a DC-blocking high-pass
// and the output gain. The supply is driven by its constant source (set by the supply constant g) and
// by the stage's two currents through their gains; it starts at (2g, g, g, 340, 0.00203) and glides to
// rest, e to 4g + 2.8 and f to 3g + 2.1 with no current drawn. The stage runs at fs or at 2 fs.
class SilverTwelvePowerAmp
{
public:
    using SupplyNetwork5d = TK::MultiOutputStateSpaceFilter<5, 5, 2>;

    SilverTwelvePowerAmp();

    void prepare();
    void release();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // The supply back at its reset state and the outputs it reads, the 2x states and the output
    // filters cleared.
    void reset();
    // A change rebuilds the supply network at the new rate (its state reset).
    void setOversampling(bool on);

    void setSupplyVoltage(float x) { supply = 125.0f * x; }
    void setCurrentGainA(float x) { gainA = -x; }
    void setCurrentGainB(float x) { gainB = -x; }
    void setInputGainDb(float dB);
    void setOutputGainDb(float dB);

    // in may equal out; n is at most the maximum block size.
    void process(const float* in, float* out, int n);

    bool isReady() const { return ready; }
    bool isOversampling() const { return oversampling; }
    // The supply outputs the stage reads on the next sample.
    float supplyE() const { return e; }
    float supplyF() const { return f; }
    float outputGain() const { return outGain; }

private:
    void computeSupplyNetwork();
    void resetSupply();
    void runStage(float* samples, int n);

    bool ready = false;
    bool oversampling = false;
    float sampleRate = 0.0f;
    float supply = 125.0f;
    float gainA = -1.0f, gainB = -1.0f;
    float e = 0.0f, f = 0.0f;
    float inGain = 1.0f;
    float outGain = 1.0f;
    SolvedNonlinearityTable table;
    SupplyNetwork5d network;
    TK::BiquadSection presence{}, lowpass{};
    TK::FirstOrderSection highpass{};
    TK::HalfbandState up{}, down{};
    TK::SampleBuffer work;
};

} // namespace QN::ZRB::FX::VN3
