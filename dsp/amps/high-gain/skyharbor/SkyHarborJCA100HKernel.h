#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborPowerAmp.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborSections.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The 100-watt two-channel head. The preamp: a first triode curve, the Gain filter and a second curve,
// then the channel's voicing; the drive channel adds a parallel path (its Drive Gain filter and two more
// curves) split off after the first curve; then a third curve, the three-knob stack and the channel's
// master. The power amp (shared with the 20-watt head): Presence and the push-pull stage on its sagging
// choke-fed supply, always the full circuit. The curves run at 4x with preamp oversampling, the power
// stage at 2x with power-amp oversampling.
class SkyHarborJCA100HKernel : public AmpKernelFrame<SkyHarborJCA100HKernel>
{
public:
    static constexpr AmpContract contract{.halves = AmpHalves::inPlace,
                                          .workBlocks = 4,
                                          .scratchBuffers = 1,
                                          .interStageGainDb = 15.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    SkyHarborJCA100HKernel();

    void setGain(float x);
    void setDriveGain(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setMaster(float x);
    void setDriveMaster(float x);
    void setPresence(float x);
    // Normal (0) or drive (any other value); the master of that channel applies at once.
    void setChannel(float x);

    bool driveChannel() const { return drive; }
    float masterGain() const { return masterLevel; }
    float storedBass() const { return bass; }
    const SkyHarborPowerAmp& powerAmp() const { return power; }

    // The curves in the order the stages hold them.
    enum Curve
    {
        first,
        second,
        third,
        driveFirst,
        driveSecond,
    };

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling() { stages.clear(); }
    void clearPowerAmpOversampling() { power.clearConverters(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }
    void designFixedSections();
    void designGainFilter();
    void designDriveFilter();
    void designToneStack();
    void selectMaster();
    void curveStage(int i, float* samples, int n)
    {
        stages.run(i, samples, n, preampOversampling() ? 1 : 0, workBuffer());
    }
    void processDrivePath(float* samples, float* mainPath, int n);

    float gain = 0.5f, driveGain = 0.5f, master = 0.5f, driveMaster = 0.5f;
    float bass = 0.5f, middle = 0.5f, treble = 0.5f, presence = 0.0f;
    bool drive = false;
    float masterLevel = 1.0f;
    TK::FirstOrderSection s1, s2, s3, s4, s5, s6, s7, s8;
    TK::ThirdOrderSection gainSection, driveVoicing, driveSection;
    TK::BiquadSection normalVoicing;
    TK::FirstOrderSection d1, d2, d3, d4, d5, d6, d7;
    SkyHarborSections::CurveStages<5> stages;
    TK::StateSpaceFilter3d toneStack;
    SkyHarborPowerAmp power;
};

} // namespace QN::ZRB::FX::VN3
