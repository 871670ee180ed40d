#pragma once

#include "dsp/amps/british-crunch/brit9000/Brit9000Circuits.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/TwoStepLaneStateSpace.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"
#include "dsp/blocks/units/PreparedDesigns.h"

#include <atomic>

namespace QN::ZRB::FX::VN3
{

// A British lead head: input filters, a triode stage curve, two shelves, then two circuits solved per
// sample (a triode stage whose plate load is the Gain pot's upper leg, and the Gain pot's lower leg into
// clipping diodes), a second stage curve and the bass/middle/treble stack; the curves and circuits run
// at 4x with preamp oversampling. The power amp: Volume, a ten-state input network shaped by Presence,
// and the solved output stage loaded by its diode supply at 2x with power-amp oversampling (a plain
// curve with the full model off). "Power Select" picks one of two variants of the input network, the
// output stage table and the supply's rest state.
class Brit9000Kernel : public AmpKernelFrame<Brit9000Kernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true,
                                          .fullPowerAmpModelAtStart = false};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.preparesKnobs = true});

    Brit9000Kernel();

    void setVolume(float v);
    void setPreamp(float x);
    void setGain(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setPresence(float x);
    // 0 or 1; any other value keeps the table and lets the supply start from zero.
    void setPowerSelect(float x);
    // Main thread: designs the preamp's circuits for a Preamp or Gain about to be set, so that the audio
    // thread takes them.
    void prepareKnob(void (Brit9000Kernel::*set)(float), float x);

    int powerSelect() const { return select; }
    const Brit9000TriodeCircuit& triodeCircuit() const { return circuits.current().triode; }
    const Brit9000ClipCircuit& clipCircuit() const { return circuits.current().clip; }
    const DiodeSupplyPowerStage& powerStage() const { return power; }
    const Brit9000RestPoint& restPoint() const { return circuits.current().rest; }

private:
    friend AmpKernelFrame;

    // The knobs and the rate the preamp's circuits are designed for.
    struct CircuitKnobs
    {
        float preamp = 0.5f, gain = 0.5f;
        double rate = 0.0;
        bool operator==(const CircuitKnobs&) const = default;
    };
    // Both circuits with the rest point of their design. A single-precision step measures its state from
    // the rest it was last reset to, with the design of that moment, so circuits designed ahead are
    // tagged with that design's knobs as well as their own.
    struct PreampCircuits
    {
        Brit9000TriodeCircuit triode;
        Brit9000ClipCircuit clip;
        Brit9000RestPoint rest{};
        CircuitKnobs knobs{};
    };
    struct CircuitsTag
    {
        CircuitKnobs knobs, rested;
        bool operator==(const CircuitsTag&) const = default;
    };
    static void designCircuits(PreampCircuits& c, const CircuitKnobs& knobs, bool clipToo);
    void useCircuits(bool clipToo);
    void publishCircuits();

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void applyOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);
    void runCircuits(float* samples, int count);
    void processOversampledPreamp(const float* in, float* out, int n);

    void designInputFilters();
    void designToneStack();
    void designPowerAmpInput();
    void resetCircuits();
    void resetSupply();
    void clearPreampConverters();
    int preampCode() const { return preampOversampling() ? 2 : 0; }

    int select = 1;
    float inputGain = 1.0f;
    float preamp = 0.5f, gain = 0.5f, bass = 0.5f, middle = 0.5f, treble = 0.5f, presence = 0.5f;
    float volumeGain = 0.1f;
    TK::FirstOrderSection inputLowpass{}, inputHighpass{}, shelf1{}, shelf2{};
    TK::StateSpaceFilter3d toneStack;
    TK::StateSpaceFilter10d inputNetwork1, inputNetwork2;
    // The active input network's weights for two samples a step.
    TK::TwoStepLaneStateSpace<10> inputNetworkSteps;
    TK::TransferCurveTable stageCurve1, stageCurve2;
    // Designed where Preamp or Gain is set, or ahead on the main thread by prepareKnob.
    TK::PreparedDesigns<PreampCircuits, CircuitsTag> circuits;
    CircuitKnobs rested{}; // the audio thread's: the design in use at the last reset
    // For the main thread: the design at the last reset and the circuits' rate, published by the audio
    // thread; and the main thread's own Preamp and Gain.
    std::atomic<float> restedPreamp{0.0f}, restedGain{0.0f};
    std::atomic<double> restedRate{0.0}, publishedRate{0.0};
    CircuitKnobs preparedKnobs{};
    SolvedNonlinearityTable stageTable1, stageTable0;
    const SolvedNonlinearityTable* activeTable = &stageTable1;
    DiodeSupplyPowerStage power;
    TK::TransferCurveTable curve1, curve0;
    TK::LookaheadOversampler4x stage1Rate, stage2Rate;
    OversampledBlock circuitRate, powerRate;
};

} // namespace QN::ZRB::FX::VN3
