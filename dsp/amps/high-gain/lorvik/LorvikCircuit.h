#pragma once

#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/EnvelopePeakFilter.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/amps/high-gain/lorvik/LorvikChain.h"
#include "dsp/amps/high-gain/lorvik/LorvikPaths.h"
#include "dsp/amps/high-gain/lorvik/LorvikTriodeStages.h"
#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/DirectSectionRun.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// What the two Lorvik heads share: the six triode stages on their curve, the four signal paths, the lead
// tone stack with its drive shelf, the spring reverb, the graphic equaliser, the power stage on its diode
// supply (or its curve, with the full model off), the output high-pass and the two envelope-controlled
// peaks. A head brings its own tone networks, presence and channel logic through the paths' hooks.
class LorvikCircuit
{
public:
    struct Numbers
    {
        const char* springResponse;
        DiodeSupplyPowerStage::RestState supplyRest; // the supply's operating point
    };

    explicit LorvikCircuit(const Numbers& numbers);

    void build();
    void release();
    // Every fixed design, the equaliser, the lead stack and drive shelf, the supply (at powerRate, from
    // its operating point), the output high-pass, the envelope peaks and the reverb's rate.
    void design(float fs, float powerRate);
    // The supply again, only when the rate it runs at changes.
    void designSupply(float powerRate);
    void setMaxBlockSize(int n) { spring.setMaxBlockSize(n); }
    void setLowPowerMode(bool on) { spring.setLowPowerMode(on); }
    // Every state of the shared parts, the supply at its operating point.
    void clear();
    void clearPowerOversampling();
    void clearPreampOversampling() { stages.clear(); }

    void setLeadDrive(float x);
    // The input peak designed at every sample, the reference its stepped design is checked against.
    void setExactEnvelope(bool exact);
    // The lead stack at its controls (positions before the taper); the state stays.
    void setLeadToneStack(float treble, float bass, float middle, bool trebleShift);
    // Stores slider k (0..4) and rebuilds the equaliser; an equal value changes nothing.
    void setBand(int k, float v);
    void setReverbLevel(float engineValue) { reverbLevel = 0.4f * engineValue; }
    void clearReverb() { spring.clear(); }
    // Clears the filter states of the path steps that wait for `flag` (a switch's own filters).
    void clearPathWhen(uint32_t flag);

    // The preamp after the input envelope: the front, then the lead or the rhythm path. own(id, samples,
    // n) runs the hooks the head keeps; toneLowpass is the head's section after its tone network, or null.
    template <typename Hook>
    void runPreamp(float* samples, int n, uint32_t flags, bool oversampled, float* fast,
                   TK::BiquadSection* toneLowpass, Hook&& own)
    {
        const std::array<TK::BiquadSection*, LorvikHeld::count> held{&leadDriveShelf, toneLowpass};
        const LorvikChain::Run run{flags, stages, oversampled, held.data()};
        const auto hook = [&](int id, float* s, int count)
        {
            if (!runShared(id, s, count, fast)) own(id, s, count);
        };
        front.process(samples, n, run, hook);
        (flags & LorvikWhen::lead ? lead : rhythm).process(samples, n, run, hook);
    }

    // The sections of a head's presence network, in order; null for those it does not run now.
    using Presence = std::array<TK::BiquadSection*, 3>;

    // The power amp: masterGain, the equaliser when on, then the power path with the head's presence.
    template <typename Hook>
    void runPowerAmp(float* samples, int n, uint32_t flags, float masterGain, bool eqOn, float* fast,
                     const Presence& presence, Hook&& own)
    {
        applyBlockGain(samples, n, masterGain);
        if (eqOn) runEq(samples, n);
        std::array<TK::BiquadSection*, LorvikHeld::count> held{};
        for (size_t k = 0; k < presence.size(); ++k)
            held[LorvikHeld::presenceFirst + k] = presence[k];
        const LorvikChain::Run run{flags, stages, false, held.data()};
        power.process(samples, n, run,
                      [&](int id, float* s, int count)
                      {
                          if (!runShared(id, s, count, fast)) own(id, s, count);
                      });
    }

    // How the power stage runs in the blocks to come.
    void setPowerStageMode(bool oversampled, bool fullModel)
    {
        powerOversampled = oversampled;
        fullPowerModel = fullModel;
    }

    EnvelopePeakFilter inputEnvelope, leadEnvelope;
    TK::StateSpaceFilter4d leadToneStack;
    void runLeadToneStack(float* samples, int n) { leadToneChunks.process(samples, samples, n); }

    const SolvedNonlinearityTable& powerTable() const { return table; }
    const DiodeSupplyPowerStage& supply() const { return powerStage; }

private:
    bool runShared(int id, float* samples, int n, float* fast);
    void runEq(float* samples, int n);
    void runPowerStage(float* samples, int n, float* fast);
    void runOutputHighpass(float* samples, int n);

    const Numbers& numbers;
    LorvikTriodeStages stages;
    LorvikChain front, lead, rhythm, power;
    float leadDrive = 0.1f;
    TK::BiquadSection leadDriveShelf{};
    TK::SpringReverbStage spring;
    float reverbLevel = 1.0f;
    std::array<float, 5> bands{0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    TK::StateSpaceFilter10d eq;
    TK::ChunkedStateSpace<10> eqChunks; // the equaliser's run
    TK::ChunkedStateSpace<4> leadToneChunks;
    SolvedNonlinearityTable table;
    DiodeSupplyPowerStage powerStage;
    TK::TransferCurveTable fallback;
    TK::HalfbandState powerUp{}, powerDown{};
    TK::FirstOrderSection outputHighpass{}; // its design; it runs in direct form from highpassLast
    TK::FirstOrderMemory highpassLast;
    float sampleRate = 0.0f, supplyRate = 0.0f;
    bool prepared = false;
    bool powerOversampled = false, fullPowerModel = true;
};

} // namespace QN::ZRB::FX::VN3
