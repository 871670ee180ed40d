#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/amps/framework/FlexiPowerAmpMember.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/amps/framework/SupplyPortStateSpaceFilter.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A tube power section loaded by its supply: the output tubes are a solved
// three-input table, the supply network a small circuit with the supply diode
// as its one nonlinear port, stepped once per (optionally 2x oversampled)
// sample. Heavier drive draws more current, the supply sags and the sag feeds
// back into the tubes, which see the node voltages one step late (see
// runCircuit). With the full circuit model off a memoryless table
// waveshaper (the tubes at their quiescent node voltages) stands in.
//
// The stage starts (and, unless its member says otherwise, resets) at its rest
// state: the supply settled with no drive, or the state the member gives, and
// the output the tubes give there taken off, so that silence in is silence out
// from the first sample.
//
// One mechanism serves every member; a member only brings its numbers.
template <int N>
class FlexiPowerAmpStage : public FlexiAmpVN3::PowerAmp
{
public:
    explicit FlexiPowerAmpStage(const FlexiPowerAmpMember& member);

    void prepare() override;
    void release() override;
    void process(float* buffer, int frames) override;
    void setSampleRate(float fs) override;
    void setMaxBlockSize(int frames) override;
    void reset() override;
    void setVolume(float v) override { volume = v; }
    void setOversampling(bool on) override;
    void setFullCircuitModel(bool on) override { fullCircuitModel = on; }
    void setCurrentGainA(float x) override
    {
        currentGainA = -x;
        combineTubeCurrents();
    }
    void setCurrentGainB(float x) override
    {
        currentGainB = -x;
        combineTubeCurrents();
    }
    void setSupplyVoltage(float x) override { supplyVoltage = x * member.supplyScale; }
    void setInputGainDb(float dB) override;
    void setOutputGainDb(float dB) override;

    // The supply node voltages the table reads at the step after next, without the previous sample's o2
    // (for meters and tests).
    float tableNodeVoltage(int input) const { return input == 0 ? firstTableInput(circuit.X) : secondTableInput(circuit.X); }
    // The parts of the circuit step as built, for tests that check the step against its definition.
    const SupplyPortStateSpaceFilter<N>& supplyNetwork() const { return circuit; }
    const TK::BreakpointTable& supplyDiodeTable() const { return portCurve; }
    const SolvedNonlinearityTable& tubeTable() const { return table; }
    bool isReady() const { return ready; }

private:
    void buildCircuit();
    void setInitialState();
    void settleCircuit();
    void keepRestState();
    void restoreRestState();
    void designOutputFilters();
    // Lets the table's fourth output be the tube currents' share of the port voltage.
    void combineTubeCurrents();
    // Steps the circuit over samples[0..frames) in place, each sample times drive first; Oversampled, twice
    // a sample at the doubled rate; SummedSecondInput, with the table's second input summed as the member's
    // summedState says.
    template <bool Oversampled, bool SummedSecondInput>
    void runCircuit(float* __restrict samples, int frames, float drive);
    // The memoryless stand-in over samples[0..frames), the same way.
    void runWaveshaper(float* buffer, int frames, float drive);
    // runCircuit, oversampled or not, in the member's form of the table's second input; compiled for the
    // wider vector units too, as the circuit's step is a chain of sums that fused multiply-adds shorten.
    VANTOR_LATENCY_BOUND void stepCircuit(float* samples, int frames, float drive, bool oversampled);
    bool runsCircuit() const { return fullCircuitModel || !member.hasWaveshaper; }
    float firstTableInput(const std::array<float, 4>& x) const { return x[size_t(member.tableStates[0])]; }
    float secondTableInput(const std::array<float, 4>& x) const
    {
        const float s2 = x[size_t(member.tableStates[1])];
        return member.summedState < 0 ? s2 : s2 + x[size_t(member.summedState)];
    }

    const FlexiPowerAmpMember& member;
    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    float volume;
    bool oversampling = false;
    bool fullCircuitModel = true;
    float currentGainA = -1.0f;
    float currentGainB = -1.0f;
    float supplyVoltage = 0.0f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    TK::HalfbandState upState{};
    TK::HalfbandState downState{};
    TK::SampleBuffer work;
    SolvedNonlinearityTable table;
    SupplyPortStateSpaceFilter<N> circuit;
    typename SupplyPortStateSpaceFilter<N>::Row restX{}, restU{};
    float restPortCurrent = 0.0f;
    float keptO2 = 0.0f; // the last sample's o2, where the member keeps it over blocks
    std::array<float, 4> tableStatesKept{}; // the states the next step's table read takes (a step old)
    float restOutput = 0.0f;     // the table's output at rest, taken off every sample
    float waveshaperRest = 0.0f; // the waveshaper's output for no drive
    TK::BreakpointTable portCurve;
    int32_t portCell = 0; // where the last port read landed, the start of the next
    TK::TransferCurveTable waveshaper;
    std::array<TK::FirstOrderSection, 4> outputFilters{};
    int outputFilterCount = 1;
};

extern template class FlexiPowerAmpStage<2>;
extern template class FlexiPowerAmpStage<3>;
extern template class FlexiPowerAmpStage<4>;

// The concrete stages, named after the circuit they model.
#define VANTOR_FLEXI_POWER_AMP(Amp, states, memberData)                                                    \
    namespace Amp                                                                                          \
    {                                                                                                      \
    class PowerAmp final : public FlexiPowerAmpStage<states>                                              \
    {                                                                                                      \
    public:                                                                                                \
        PowerAmp() : FlexiPowerAmpStage<states>(FlexiPowerAmpMembers::memberData) {}                      \
    };                                                                                                     \
    }

VANTOR_FLEXI_POWER_AMP(MarlowJCM800, 3, jcm800)
VANTOR_FLEXI_POWER_AMP(MarlowJCM900, 3, jcm900)
VANTOR_FLEXI_POWER_AMP(HaldenTripleXenode, 3, haldenTripleXenode)
VANTOR_FLEXI_POWER_AMP(CordaAC30, 4, cordaAC30)
VANTOR_FLEXI_POWER_AMP(PelhamZMT5150, 2, pelhamZMT5150)
VANTOR_FLEXI_POWER_AMP(CalderCorvane50W, 4, calderCorvane50W)
VANTOR_FLEXI_POWER_AMP(CalderStelvar, 3, calderStelvar)

#undef VANTOR_FLEXI_POWER_AMP

} // namespace QN::ZRB::FX::VN3
