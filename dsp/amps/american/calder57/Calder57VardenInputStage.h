#pragma once

#include "dsp/amps/american/ChunkedTwoInputNetwork.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The preamp half of the two-input '57 kernel: the first triode as an inverting static curve, the
// Instrument and Microphone inputs' volume and tone network (4 capacitors, double precision), the Mode
// routing of the guitar into one input or both, and the second triode's curve, all at the host rate
// times the oversampling factor (code 0, 1, 2: 1x, 2x, 4x).
class Calder57VardenInputStage
{
public:
    // The network: states (x0, x1, x2, x3) = Microphone and Instrument coupling capacitors, the 520 pF
    // across the Instrument volume's wiper and the tone pot, the 4.9 nF; inputs (Instrument,
    // Microphone); output the volume pots' common node.
    using Network = TK::LinearStateSpaceFilter<4, double, 2>;

    Calder57VardenInputStage();

    void prepare();
    void release();
    // Clears the network, the low-passes and the half-band states.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // Stores the code and designs everything again for the new internal rate; the network state stays.
    void setOversampling(int code);
    int oversamplingCode() const { return oversampling; }

    // Pot positions 0..1; each rebuilds the network and keeps its state.
    void setTone(float p);
    void setInstVolume(float p);
    void setMicVolume(float p);
    // 0 Instrument input alone, 1 Microphone input alone, 2 both through their low-passes.
    void setMode(int m) { mode = m; }

    // n samples in place, n at most the maximum block size.
    void process(float* samples, int n);

    // The network's continuous matrices at pot positions (Tone, InstVol, MicVol) into `network`.
    static void writeNetwork(Network& network, float tone, float instVolume, float micVolume);
    float firstCurve(float grid) const { return curve1.lookup(grid); }
    float secondCurve(float grid) const { return curve2.lookup(grid); }

private:
    void rebuildNetwork();
    void designInputLowpasses();
    void runCurvesAndNetwork(float* samples, int m);

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int oversampling = 0;
    float internalRate = 0.0f;
    float tone = 0.5f, instVolume = 0.5f, micVolume = 0.5f;
    int mode = 0;
    TK::TransferCurveTable curve1, curve2;
    TK::FirstOrderSection instrumentLowpass, microphoneLowpass;
    Network network; // the network's matrices, which networkRun runs
    ChunkedTwoInputNetwork<4> networkRun;
    TK::SampleBuffer work, instrumentInput, microphoneInput;
    OversampledBlock rate;
};

} // namespace QN::ZRB::FX::VN3
