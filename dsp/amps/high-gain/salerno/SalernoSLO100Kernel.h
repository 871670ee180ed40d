#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/OversampledRestCurve.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The two-channel lead head: a normal channel (Gain with Crunch and Bright) and, with the Drive Switch on,
// a parallel overdrive path (Drive Gain, two stages) added before the last stage; Master or Drive Master
// by the switch, the treble/middle/bass stack and Presence in the power-amp half, then the push-pull stage
// on its sagging supply (or its curve at rest without the full model). The five stage curves run 4x with
// preamp oversampling, the power stage 2x with power-amp oversampling.
class SalernoSLO100Kernel : public AmpKernelFrame<SalernoSLO100Kernel>
{
public:
    // The power stage's 2x work buffer; the overdrive path's buffer.
    static constexpr AmpContract contract{
        .fullPowerAmpModel = true, .workBlocks = 2, .scratchBuffers = 1, .interStageGainDb = -45.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    SalernoSLO100Kernel();

    void setGain(float x);
    void setCrunch(float x);
    void setBright(float x);
    void setDriveSwitch(float x);
    void setDriveGain(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setMaster(float x);
    void setDriveMaster(float x);
    void setPresence(float x);

    float masterGain() const { return master; }
    const DiodeSupplyPowerStage& powerStage() const { return power; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { powerRate.clear(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designGainFilter();
    void designDrive();
    void designToneStack();
    void designPresence();
    void clearDrivePath();

    float gain = 0.375f, driveGain = 0.640625f, bass = 0.47017047f, middle = 0.46875f, treble = 0.477983f;
    float normalMaster = 0.3181818f, driveMaster = 0.3181818f, presence = 0.734375f;
    bool crunch = true, bright = false, drive = true;
    float master = 0.3181818f;

    TK::FirstOrderSection s1{}, s2{}, s3{}, s4{}, s5{}, s6{}, s7{}, s8{};
    TK::BiquadSection gainFilter{}, peak5k{}, dip225{};
    TK::ThirdOrderSection driveFilter{};
    TK::FirstOrderSection d1{}, d2{}, d3{}, d4{}, d5{};
    // C1, C2, V1, V2, C3.
    std::array<OversampledRestCurve, 5> stages;
    TK::StateSpaceFilter3d toneStack;
    TK::BiquadSection presenceFilter{};
    SolvedNonlinearityTable currents;
    DiodeSupplyPowerStage power;
    TK::TransferCurveTable restCurve;
    OversampledBlock powerRate;
    TK::FirstOrderSection outputHighpass{};
};

} // namespace QN::ZRB::FX::VN3
