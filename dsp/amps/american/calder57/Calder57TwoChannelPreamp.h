#pragma once

#include "dsp/amps/american/ChunkedTwoInputNetwork.h"
#include "dsp/amps/american/calder57/Calder57ChunkedToneNetwork.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/GridIndexedCurve.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <span>

namespace QN::ZRB::FX::VN3
{

// An entry of the volume network: a polynomial in the InstVol (i) and MicVol (m) pot positions,
// coefficients of 1, m, i, m^2, i m, i m^2, i^2, i^2 m, i^2 m^2.
using VolumePolynomial = std::array<double, 9>;

// What the two kernels built on the preamp give it: the first stage's curve, the tone network's input
// pole, the volume network's numerators over their common denominator Q (Q normalised to a constant
// term of 1; A[3][3] over Q (1 - i)) and whether the tone setters skip a value they already hold.
struct Calder57TwoChannelVariant
{
    std::span<const CurveAnchor> firstStage; // from its maximum at the lower end of the range
    float firstStageRange;                   // the curve covers [-range, range] in steps of 0.01
    float firstStageSlopeAbove;
    float toneInputPole;
    VolumePolynomial q;
    std::array<std::array<VolumePolynomial, 6>, 6> a; // columns 2 and 3 equal but in row 3
    std::array<VolumePolynomial, 6> c;                // C[2] = C[3]
    bool toneSkipsUnchanged;
};

// The preamp half of the two-channel '57 kernels: the guitar into the Microphone and the Instrument
// channel, the Mode's attenuation and low-pass of each for the bridged modes, each channel's first
// triode as a curve, the two-input volume network with the InstVol and MicVol pots, and the tone
// network with the Bass and Treble pots around the second triode, its one nonlinear port solved by a
// sheared table. The curves and the tone network run at 1x, 2x or 4x (code 0, 1, 2), the low-passes
// and the volume network at the base rate.
class Calder57TwoChannelPreamp
{
public:
    using VolumeNetwork = TK::LinearStateSpaceFilter<6, double, 2>; // inputs (Microphone, Instrument)
    using ToneNetwork = TK::SinglePortStateSpaceFilter<5>;

    explicit Calder57TwoChannelPreamp(const Calder57TwoChannelVariant& variant);

    void prepare();
    void release();
    // The low-passes, the volume network and the half-band states cleared, the tone network at its rest
    // (no input: the port at the plate voltage of a grid at 0 V, both coupling capacitors charged to it,
    // the output 0; the network holds the swings from it, all zero).
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // Rebuilds the tone network for the new rate and loads its operating point.
    void setOversampling(int code);
    int oversamplingCode() const { return oversampling; }

    // 0 Microphone channel alone, 1 Instrument alone, 2 and 3 both (bridged); any other value none.
    // A channel not heard is not run; one heard again starts its curve's half-band states from rest.
    void setMode(int m);
    // Pot positions 0..1, kept within [0.001, 0.999].
    void setBass(float p);
    void setTreble(float p);
    void setInstVolume(float p);
    void setMicVolume(float p);

    // n samples in place, n at most the maximum block size.
    void process(float* samples, int n);

    // The continuous volume network at positions (i, m), clamped, into `network`.
    static void writeVolumeNetwork(VolumeNetwork& network, const Calder57TwoChannelVariant& variant,
                                   float inst, float mic);
    float firstStage(float grid) const { return micCurve.lookup(grid); }
    // The port curve as built, before the shear by the network's self resistance.
    static float portCurve(float grid);

private:
    void computeInputFilters();
    void computeVolumeNetwork();
    void computeToneNetwork();
    void runVolumeNetwork(float* out, int n);
    void runToneNetwork(float* samples, int n);
    bool micHeard() const { return mode == 0 || mode == 2 || mode == 3; }
    bool instHeard() const { return mode == 1 || mode == 2 || mode == 3; }

    const Calder57TwoChannelVariant& variant;
    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    float bass = 0.5f, treble = 0.5f, micVolume = 0.5f, instVolume = 0.5f;
    int mode = 0;
    int oversampling = 0;
    TK::TransferCurveTable micCurve, instCurve;
    ToneNetwork tone; // the network's matrices, which toneRun runs
    Calder57ChunkedToneNetwork toneRun;
    TK::BreakpointTable port;
    TK::GridIndexedCurve portCells; // the sheared port as the tone network reads it
    VolumeNetwork volume; // the network's matrices, which volumeRun runs
    ChunkedTwoInputNetwork<6> volumeRun;
    TK::FirstOrderSection lowpass7k, lowpass5k;
    std::array<float, 5> toneOutput{};
    float portToOutput = 0.0f;
    // The Microphone and Instrument curves and the tone network at the oversampling code.
    OversampledCurveStep micStep, instStep;
    OversampledBlock toneRate;
    TK::SampleBuffer micFast, instFast, toneFast, micChannel, instChannel;
    // A block of the port's values at the tone network's rate, then the network's pair sums.
    TK::SampleBuffer plates;
};

} // namespace QN::ZRB::FX::VN3
