#pragma once

#include "dsp/amps/american/ChunkedTwoInputNetwork.h"
#include "dsp/amps/american/calder57/Calder57ChunkedToneNetwork.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/GridIndexedCurve.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The two triode stages' curves, plate signal against grid signal over [-5, 5] V in steps of 0.01 V:
// the first stage of either channel, and the second stage from its grid-to-cathode voltage.
const std::array<float, 1001>& corvaneFirstStageCurve();
const std::array<float, 1001>& corvaneSecondStageCurve();

// The volume network of the two-channel '57 amp at Normal Volume a and Bright Volume d (linear pot
// positions) seen from one channel (0 Normal, 1 Bright), the other channel's input held at zero: both
// first-stage plates through their coupling capacitors onto their 1 M volume pots, the Bright pot's
// upper part bridged by its bright capacitor, both wipers mixed through 270 k into the second stage's
// grid (with its leak, stopper and input capacitance). States: the two coupling capacitors, the mixing
// node's and the grid's capacitance, the bright capacitor.
ContinuousSystem<5> corvaneVolumeNetwork(double a, double d, int channel);

// The tone network after the second stage at tapered Bass c and Treble g, from the stage's plate
// signal to the output: a cathode follower drives the Treble pot (its upper part bridged by the treble
// capacitor), whose lower end sits on the bass node, which the Bass pot and its capacitors load; the
// wiper feeds the power stage's input through a coupling capacitor.
ContinuousSystem<4> corvaneToneStack(double c, double g);

// The preamp half of the two-channel '57 amp: the selected channel's first triode (an inverting curve,
// oversampled), the two-input volume network at the base rate, then the second triode with its
// cathode lag and the tone network as one circuit with the triode as its nonlinear port, oversampled.
// Oversampling codes: 0 none, 1 2x, 2 4x.
class Calder57CustomCorvaneAmpPreamp
{
public:
    Calder57CustomCorvaneAmpPreamp();

    void prepare();
    void release();
    // Clears the half-band states and the networks' memories; matrices and pots are kept.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setOversampling(int code);
    int oversamplingCode() const { return oversampling; }
    // 0 Normal, 2 Bright; the channel left is zeroed once so that no stale block is heard from it.
    void setMode(int channel);
    int channel() const { return selected; }
    void setNormalVolume(float value);
    void setBrightVolume(float value);
    void setBass(float value);
    void setTreble(float value);
    bool isReady() const { return ready; }

    // n samples (at most the maximum block size) from in to out; in and out may be the same block.
    void process(const float* in, float* out, int n);
    void process(float* samples, int n) { process(samples, samples, n); }

private:
    void rebuildVolumeNetwork();
    void rebuildToneNetwork();
    void runFirstStage(float* samples, int n);
    void runToneNetwork(float* samples, int n);

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    TK::SampleBuffer normalInput, brightInput;
    int oversampling = 0;
    OversampledCurveStep firstStageRate;
    OversampledBlock toneRate;
    TK::SampleBuffer work;
    // A block of the second stage's values at the tone network's rate, then the network's pair sums.
    TK::SampleBuffer plates;
    TK::TransferCurveTable firstStage;
    int selected = 0;
    float normalVolume = 0.5f, brightVolume = 0.5f, bass = 0.5f, treble = 0.5f;
    TK::StateSpaceFilter5dTwoInput volume; // the network's matrices, which volumeRun runs
    ChunkedTwoInputNetwork<5> volumeRun;
    TK::StateSpaceFilter5f tone; // the network's matrices, which toneRun runs
    Calder57ChunkedToneNetwork toneRun;
    TK::BreakpointTable secondStage;
    TK::GridIndexedCurve secondStageCells; // the sheared curve as the tone network reads it
    std::array<float, 5> toneRow{};
    float portToOutput = 0.0f;
};

} // namespace QN::ZRB::FX::VN3
