#pragma once

#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/british-chime/tamber/TamberToneStack.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The TV50 head: an input network, three triode stages with networks between them that follow Gain, the
// passive treble/bass/middle stack, then a phase inverter, the Drive networks (a pot network, a shelf and
// two peaks that follow a 0.5 Hz smoothed copy of Drive), Volume and the push-pull stage on its supply,
// with a Gain- and Drive-dependent shelf after it. The stage curves run 4x with preamp oversampling on, the
// power stage 2x with power-amp oversampling on.
class TamberTV50Kernel : public AmpKernelFrame<TamberTV50Kernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The three triode stages (inverting, through 0 at 0, cut off below) and the phase inverter.
    static constexpr TamberStageCurve stageCurves[4] = {
        {2501, -10, 15, 0, -1.85885942, 88.415, -31.6, -133.31},
        {2501, -10, 15, 0, -0.666984558, 57.476, -19.0, -199.83},
        {2501, -10, 15, 0, 0.114056841, 58.613, -31.2, -173.9},
        {2501, -10, 15, 0.0602708384, 2.28876591, -120.90, 50.9, 153.1},
    };

    TamberTV50Kernel();

    void setVolume(float x);
    void setDrive(float x);
    void setBass(float x) { tone.setBass(x, sampleRate()); }
    void setMiddle(float x) { tone.setMiddle(x, sampleRate()); }
    void setTreble(float x) { tone.setTreble(x, sampleRate()); }
    void setGain(float x);

    float storedBass() const { return tone.bass(); }
    float storedMiddle() const { return tone.middle(); }
    float inputGain() const { return input; }
    float smoothedDrive() const { return drive.smoothed; }
    const TK::StateSpaceFilter3d& toneStack() const { return tone.filter(); }
    const FlexiPowerAmpStage<3>& powerStage() const { return power; }

private:
    friend AmpKernelFrame;

    // Drive as the knob stands, its smoothed copy and the knob at the previous block; the smoothed Drive
    // and the knob the Drive filters were last designed at.
    struct Drive
    {
        float knob = 0.6796875f, smoothed = 0.0f, previous = 0.0f;
        float designedSmoothed = -1.0f, designedKnob = -1.0f;
        TK::FirstOrderSection smoother{};
    };

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { power.reset(); }
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designFixedFilters();
    void designGainNetworks();
    void designGainShelf();
    void designDriveNetworks();
    void designDriveShelf();
    // The three above, from the smoothed Drive and the knob.
    void designDriveFilters();
    void followDrive(int n);

    float input = 0.5720687f, volume = 0.1372472f;
    float gain = 0.77f;
    Drive drive;
    TK::BiquadSection peak200{}, gainNetwork2{}, peak1200{}, gainShelf{}, outputShelf{};
    TK::FirstOrderSection inputLowpass{}, coupling{}, driveShelf{}, dcBlocker{};
    TK::ThirdOrderSection inputNetwork{}, gainNetwork1{};
    TK::BiquadSectionD drivePot{};
    OversampledStageCurve stage1, stage2, stage3, phaseInverter;
    TamberToneStack tone;
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
