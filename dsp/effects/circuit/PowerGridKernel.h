#pragma once

#include "dsp/blocks/filters/CircuitSolving.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TablePortCircuit.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/UniformPortCurve.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// An overdrive pedal modelled as a circuit: five cascaded gain stages, each a
// small network whose port is its amplifying element's input current, solved
// through that current's sheared table and followed by the stages' shared
// transfer curve; then a band-pass coupling filter, an active three-band tone
// network around an amplifier that limits at its rails, a 15 Hz high-pass and
// the volume. It starts (and resets) at rest for its settings: the gain stages
// settled on silence and the filters after them holding what that leaves, so
// that silence in is silence out from the first sample.
struct PowerGridKernel : EffectKernel
{
    PowerGridKernel() = default;
    PowerGridKernel(const PowerGridKernel&) = delete;
    PowerGridKernel& operator=(const PowerGridKernel&) = delete;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    void setVolume(float knob);
    void setGain(float knob);
    void setBass(float knob);
    void setMid(float knob);
    void setTreble(float knob);

    // The S-shaped taper of the tone pots: 0, 0.5 and 1 at 0, 0.5 and 1.
    static float tonePot(float knob);

    // A network stepped per sample with the table of its nonlinear element.
    template <int N> using Stage = TK::TablePortCircuit<N>;

    Stage<2> stage1;
    TK::TransferCurveTable transferCurve;
    Stage<3> stage2;
    Stage<2> stage3;
    Stage<3> stage4;
    Stage<2> stage5;
    Stage<7> toneNetwork;
    // The stages' and the tone network's sheared tables sampled evenly, which the samples read.
    std::array<TK::UniformPortCurve, 5> stageCurves;
    TK::UniformPortCurve toneCurve;
    TK::FilterSection<2, float> couplingBandPass;
    TK::FilterSection<1, float> outputHighpass;
    float volumeGain = 1.0f;
    float gain = 0.5f;
    float bass = 0.5f;
    float mid = 0.5f;
    float treble = 0.5f;
    // The reference reads the sheared tables themselves, each stage over the block in turn.
    CircuitSolving solving = CircuitSolving::predicted;

private:
    void computeGainStages();
    void computeToneNetwork();
    void loadOperatingPoint();
    // The five gain stages with their transfer curves, in place.
    void runStages(float* out, int n);
    void runReferenceStages(float* out, int n);
    // The tone network's amplifier output, in place.
    void runToneNetwork(float* out, int n);
};

} // namespace QN::ZRB::FX::VN3
