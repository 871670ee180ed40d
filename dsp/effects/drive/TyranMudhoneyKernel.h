#pragma once

#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TablePortCircuit.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/drive/RailedAmplifierRun.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A distortion built around an op-amp gain stage and a diode clipper. The op-amp stage is a
// four-state circuit (the gain network and the amplifier's own response) whose output is the
// amplifier's open-loop curve with its rails -3 and +4, solved exactly each sample: the curve is a line
// between the rails, so sheared by the circuit's self-coupling it is a clamped line (RailedAmplifierRun).
// "Boost" changes the gain network and the filter in front of it.
class TyranMudhoneyKernel : public EffectKernel
{
public:
    static constexpr int diodeCurveSize = 901;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    void setGain(float knob);
    void setTone(float knob);
    void setLevel(float value) { level = value; }
    void setBoost(float on);

    // The diode curve over [-9, 9] in steps of 0.02, computed once.
    static const std::array<float, diodeCurveSize>& diodeCurveValues();

    // Read by the tests: the op-amp circuit and the filters in front of it.
    const TK::TablePortCircuit<4>& opAmpCircuit() const { return opAmp; }
    const TK::FirstOrderSection& boostLowpassSection() const { return boostLowpass; }
    const TK::BiquadSection& boostPeakSection() const { return boostPeak; }
    const TK::FirstOrderSection& gainLowpassSection() const { return gainLowpass; }

private:
    void rebuildCircuit();
    void designPreFilters();
    void designTone();
    void designBack();
    void keepFrontState();
    void settleFront();
    void designFront();
    template <typename Visit> void forFrontStates(Visit&& visit);
    bool stateFinite() const;

    float inputGain = 1.0f;
    TK::FirstOrderSection inputHighpass;
    TK::TablePortCircuit<4> opAmp;
    RailedAmplifierRun amplifierRun;
    TK::FirstOrderSection boostLowpass;
    TK::BiquadSection boostPeak;
    TK::FirstOrderSection gainLowpass;
    TK::FirstOrderSection postHighpass;
    float stageGain = 1.0f;
    TK::TransferCurveTable diodeCurve;
    TK::FirstOrderSection toneFilter;
    TK::BiquadSection outputHighpass;
    float level = 1.0f;
    // The linear runs in chunks: the input high-pass and the boost's or the gain's filters in front of the
    // amplifier; the tone and the output high-pass after the diodes. The front's state where its chunk
    // under way began is kept in its sections' words after each block (the words of the filters out of use
    // keep their last run's); the back's lives in the back alone.
    TK::ChunkedSystem<4> front;
    TK::ChunkedSystem<3> back;
    // The output high-pass's words as the back's states: words = outputBasis times states.
    std::array<std::array<double, 2>, 2> outputBasis{{{1.0, 0.0}, {0.0, 1.0}}};
    float outputTrim = 1.0f;
    float gain = 0.5f;
    bool boost = false;
    float tone = 0.5f;
};

} // namespace QN::ZRB::FX::VN3
