#pragma once

#include "dsp/amps/bass-acoustic/ChunkedCompactFilter.h"
#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/ParameterSmoother.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The all-tube bass head with one channel: three triode stages, each a stored curve (4x between half-band
// filters while oversampling) followed by its linear network: the first by the coupling network with the
// "Ultra Lo" switch and the smoothed Gain, the second by the tone stack with its own triode, Bass, Treble
// and the "Ultra Hi" cathode bypass, the third by the resonant midrange circuit with its three centres;
// then Master. The power amp is the push-pull pentode circuit of the tube bass heads, two tubes per side,
// followed by a DC-blocking high-pass.
class AmblerV4BRKernel : public AmpKernelFrame<AmblerV4BRKernel>
{
public:
    static constexpr AmpContract contract{.workBlocks = 2,
                                          .interStageGainDb = -20.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    static const StoredCurve stage1Curve, stage2Curve, stage3Curve;

    AmblerV4BRKernel();

    void setUltraLo(float on);
    void setUltraHi(float on);
    void setGain(float x) { gain.target = std::pow(x, 2.72f); }
    void setBass(float x);
    void setMidrange(float x);
    void setMidSelect(float position);
    void setTreble(float x);
    void setMaster(float x) { master = x; }

    // The continuous networks at the stored controls, as the filters are built from them.
    ContinuousSystem<4> ultraLoSystem() const;
    ContinuousSystem<6> toneStackSystem() const;
    ContinuousSystem<4> midSystem() const;
    const TK::TransferCurveTable& stageTable(int i) const { return stages[size_t(i)].table; }
    float gainValue() const { return gain.current; }
    const TubePowerAmpCircuit& powerAmp() const { return power; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void buildUltraLoNetwork();
    void buildToneStack();
    void buildMidCircuit();

    bool ultraLo = false, ultraHi = false;
    TK::ParameterSmoother gain;
    float bass = 0.5f, midrange = 0.5f, treble = 0.5f, master = 0.5f;
    int midSelect = 0;
    ChunkedCompactFilter<4> ultraLoNetwork, midCircuit;
    ChunkedCompactFilter<6> toneStack;
    std::array<OversampledStageCurve, 3> stages;
    TubePowerAmpCircuit power;
    TK::FirstOrderSection outputHighPass{};
};

} // namespace QN::ZRB::FX::VN3
