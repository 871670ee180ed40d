#pragma once

#include "dsp/amps/american/calder/TriodeCurveStage.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/AmpTremoloStage.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The knob values a combo's tone stack is built from (pot fractions before any taper).
struct ComboToneKnobs
{
    float bass, mid, treble;
};

// What makes one of the American reverb combos: its trims, triodes, tone stack, bright capacitor, reverb
// send and power section. The circuit between them is the same for every combo.
struct CalderReverbComboNumbers
{
    float inputTrimDb;
    std::array<TriodeCurveRows, 3> triodes;
    // Writes the continuous four-state tone stack for the knobs.
    void (*writeToneStack)(TK::StateSpaceFilter4d& stack, const ComboToneKnobs& knobs);
    float brightCapacitance; // across the volume pot while bright is on
    bool brightAtStart;      // a combo without a Bright switch keeps its capacitor in
    float volumeMax;
    float volume, bass, mid, treble;
    float reverbHighPassSetting; // 0..1 over 10 to 5010 Hz
    float reverbReturnDb;
    float reverbLevel;
    const char* springResponse;
    const FlexiPowerAmpMember* power;
    // The triodes' 4x form run two steps ahead (TriodeCurveData::lookahead).
    bool lookaheadTriodes = true;
};

// An American tube combo with spring reverb and tremolo. The preamp: input trim and shelf, the first
// triode, the tone stack, the volume pot (with its bright capacitor), a second shelf and triode; the
// reverb is sent from there through a high-pass and returns past the coupling network into the third
// triode; an 85 Hz high-pass and the tremolo follow. The power half is the supply-coupled power section.
// Triodes run 4x oversampled (two steps ahead) with the preamp oversampling setting, the power circuit 2x. The frame's two
// buffers are the reverb's send and its return.
class CalderReverbComboKernel : public AmpKernelFrame<CalderReverbComboKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .scratchBuffers = 2};
    static constexpr TK::KernelCapabilities capabilities =
        contract.capabilities({.lowPowerMode = true, .preparesKnobs = true});

    // Which combo: the row's recipe holds it.
    struct Numbers
    {
        const CalderReverbComboNumbers* combo;
    };

    explicit CalderReverbComboKernel(const Numbers& which);
    explicit CalderReverbComboKernel(const CalderReverbComboNumbers& numbers);

    void setLowPowerMode(bool on) { springReverb.setLowPowerMode(on); }

    void setVolume(float x);
    void setBass(float x);
    void setMid(float x);
    void setTreble(float x);
    void setBright(float on);
    // 0 skips the send and clears the reverb, so that raising it again starts from silence.
    void setReverb(float x);
    void setSpeed(float x) { tremolo.setSpeed(x); }
    void setDepth(float x) { tremolo.setDepth(x); }
    // Main thread, before a knob input receives x: a reverb raised above 0 gets its response built.
    void prepareKnob(void (CalderReverbComboKernel::*set)(float), float x);

    float reverbLevel() const { return level; }
    float volumeValue() const { return volume; }
    ComboToneKnobs toneKnobs() const { return tone; }
    const TriodeCurveStage& triode(int i) const { return triodes[size_t(i)]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() { power.setOversampling(powerAmpOversampling()); }
    void allocateStages(int n);
    void clearPreampOversampling();
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    // The input trim and the preamp up to the tremolo, from in into out.
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n) { power.process(samples, n); }

    void designVolumeNetwork();
    void designToneStack();
    void coupleWithReverb(float* samples, int n);

    const CalderReverbComboNumbers& numbers;
    float inputTrim, reverbReturn;
    float volume;
    ComboToneKnobs tone;
    bool bright;
    float level;
    TK::FirstOrderSection inputShelf{}, volumeNetwork{}, secondShelf{}, reverbHighPass{}, lowCut{};
    TK::BiquadSection coupling{};
    TK::StateSpaceFilter4d toneStack;
    std::array<TriodeCurveStage, 3> triodes;
    TK::SpringReverbStage springReverb;
    TK::AmpTremoloStage tremolo;
    FlexiPowerAmpStage<3> power;
};

namespace CalderReverbCombos
{
extern const CalderReverbComboNumbers vardenReverb;
extern const CalderReverbComboNumbers corvaneReverb;
} // namespace CalderReverbCombos

} // namespace QN::ZRB::FX::VN3
