#pragma once

#include "dsp/amps/american/velmira/CalderVelmiraModalStep.h"
#include "dsp/amps/american/velmira/CalderVelmiraPowerAmp.h"
#include "dsp/amps/american/velmira/CalderVelmiraTriodePieces.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/DirectSectionRun.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The Velmira: four triode stages with their coupling shelves, two cascaded gain networks, the
// Treble/Bass/Middle stack and the Volume section; then the spring reverb's send and return, the phase
// inverter and the push-pull power amp on its supply, and the output shelf. The triode curves run at 4x
// with preamp oversampling on, the power amp at 2x with power-amp oversampling on.
class CalderVelmiraKernel : public AmpKernelFrame<CalderVelmiraKernel>
{
public:
    // The oversampling setting reaches the triode steps and the power amp whether or not the kernel is
    // prepared; the 4x work buffer of the triode steps (also the reverb's send) and the reverb's return.
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4,
                                          .scratchBuffers = 1};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});

    static constexpr const char* springResponse = "ZRBResLegacy/CalderVelmira/SpringReverb.wav";

    CalderVelmiraKernel();

    void setLowPowerMode(bool on) { spring.setLowPowerMode(on); }

    void setGain1(float g);
    void setGain2(float g);
    void setTreble(float t);
    void setBass(float b);
    void setMiddle(float m);
    void setVolume(float v);
    // r in 0..0.316; 0 skips the reverb and clears the spring and its send, so that a raise starts from
    // silence.
    void setReverb(float r);

    float bass() const { return bassValue; }
    float middle() const { return middleValue; }

private:
    static constexpr int stages = 5; // four preamp triodes and the phase inverter

    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void applyOversampling();
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    // Every filter, network, half-band and reverb state cleared; the supply at its rest state.
    void clearState();
    // The input trim from in into out, then the preamp in place; with the reverb on, the reverb's send
    // into the work buffer as well.
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);
    void runPhaseInverter(float* samples, const float* wet, int n);
    // The power amp's high-pass and gain, the output shelf and level, in place.
    void runOutputSeries(float* samples, int n);
    // Triode k (2 or 3) over a block with a step of the base rate before and after it: at 4x on the
    // curve's pieces in the look-ahead passes, otherwise on its table at the base rate.
    template <typename Before, typename After>
    [[gnu::always_inline]] void runOnPieces(int k, float* samples, int n, Before&& before, After&& after)
    {
        if (preampOversampling())
            fourTimes[size_t(k - 2)].process(samples, n, pieces[size_t(k - 2)], before, after);
        else
            triodeSteps[size_t(k)].process(triodes[size_t(k)], samples, n, 0, workBuffer(), before, after);
    }

    void designFilters();
    void rebuildToneStack();
    void designVolumeSection();
    void rebuildGain1();
    void rebuildGain2();

    float gain1 = 0.636484f, gain2 = 0.559146f, trebleValue = 0.43125f, bassValue = 0.526656f,
          middleValue = 0.464781f, volume = 0.2421875f, reverb = 0.03703125f;
    std::array<TK::TransferCurveTable, stages> triodes;
    std::array<OversampledCurveStep, stages> triodeSteps;
    // The first two triodes and the phase inverter take small signals (the inverter with the tone stack
    // turned down), where the table's straight lines between its points are heard against the pieces;
    // the third and fourth triodes read the pieces at 4x.
    std::array<CalderVelmiraTriodePieces, 2> pieces;
    std::array<TK::LookaheadOversampler4x, 2> fourTimes;
    TK::FirstOrderSection inputShelf, stage2Shelf, stage3Shelf, stage3Coupling, stage4Shelf, volumeSection,
        toneCoupling, dryLowpass, sendHighpass, powerHighpass, outputShelf;
    TK::BiquadSection sumLowpass, driverHighpass;
    TK::FirstOrderMemory powerHighpassMemory, outputShelfMemory; // their states, run in direct form
    TK::StateSpaceFilter4d gain1Network, gain2Network, toneStack;
    CalderVelmiraModes gain1Modes, gain2Modes, toneModes;
    TK::SpringReverbStage spring;
    CalderVelmiraPowerAmp power;
};

} // namespace QN::ZRB::FX::VN3
