#pragma once

#include "dsp/amps/british-crunch/PentodePushPullStage.h"
#include "dsp/amps/british-crunch/sj50/SJ50Circuits.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A two-channel head built of circuits solved sample by sample: a clean channel (with Bright and
// Crunch) and a lead channel, each with its own input stage, Pre Gain, Bass, Mid, Treble and Post Gain,
// into three shared triode stages and a triode driving the tone stack; then the pentode push-pull output
// section on its rectified-mains supply with Presence and Resonance. One tone stack serves both
// channels: each channel's tone settings are kept and loaded into it when the channel is selected. Up
// to 48 kHz both halves run at twice the rate.
class SJ50Kernel : public AmpKernelFrame<SJ50Kernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = false,
                                          .oversampling = OversamplingRoute::none,
                                          .workBlocks = 2};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    enum Channel : int
    {
        clean = 0,
        lead = 1,
    };
    // A channel's tone settings (engine values).
    struct Tone
    {
        float bass = 0.5f, treble = 0.5f, mid = 0.5f;
    };

    SJ50Kernel();

    // Selects the clean (0) or lead (any other value) channel. A new channel's tone settings go into the
    // tone stack; the channel's input stage and the second and third stages start again from rest, even
    // when the channel stays.
    void setChannel(float v);
    void setCleanPreGain(float v);
    void setCleanPostGain(float v);
    void setLeadPreGain(float v);
    void setLeadPostGain(float v);
    // A tone setting of channel ch: stored for it, and heard at once when ch plays.
    template <int ch, float Tone::*value> void setTone(float v) { setToneValue(ch, value, v); }
    void setBright(float v);
    void setCrunch(float v);
    void setPresence(float v);
    void setResonance(float v);

    int channel() const { return active; }
    // Whether both halves run at twice the rate (up to 48 kHz).
    bool oversampled() const { return sampleRate() <= 48000.0f; }
    const Tone& toneStack() const { return tone; }
    const Tone& storedTone(int ch) const { return memory[size_t(ch)]; }
    float preGainTaper(int ch) const { return preGain[size_t(ch)]; }
    float resonanceTaper() const { return resonance; }
    double presenceOhms() const;
    double resonanceOhms() const;
    const SJ50LeadInput& leadInputStage() const { return leadInput; }
    const SJ50CleanInput& cleanInputStage() const { return cleanInput; }
    const SJ50GainStage& secondStage() const { return second; }
    const SJ50GainStage& thirdStage() const { return third; }
    const SJ50FourthStage& fourthStage() const { return fourth; }
    const SJ50ToneStage& toneStage() const { return toneDriver; }
    const PentodePushPullStage& powerStage() const { return power; }

private:
    friend AmpKernelFrame;

    // The operating point of the whole chain behind each channel's input stage.
    struct ChainRest
    {
        SJ50Rest<4> second, third;
        SJ50Rest<3> fourth;
        SJ50Rest<7> tone;
    };

    void buildTables();
    void freeTables();
    void designStages();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    bool designed() const { return isPrepared() && sampleRate() > 0.0f; }
    double preampRate() const { return oversampled() ? 2.0 * sampleRate() : double(sampleRate()); }
    void setToneValue(int ch, float Tone::*value, float v);
    void applyTone(const Tone& t);
    void selectChannel(int ch);
    void buildLeadInput();
    void buildCleanInput();
    void buildSecondStage();
    void tabulateGainStages();
    void buildToneStage();
    void buildPowerStage();
    void restInputStage(int ch);
    void restSecondAndThird();
    void computeRests();
    template <typename InputStage, int N>
    ChainRest chainBehind(const InputStage& input, const SJ50Rest<N>& rest, int ch);
    template <typename InputStage> void runPreamp(InputStage& input, float* x, int n);
    void runChannel(float* x, int n);

    std::array<Tone, 2> memory{};
    Tone tone{};
    std::array<float, 2> preGain{0.5f, 0.5f}, postGain{0.5f, 0.5f};
    float presence = 0.5f, resonance = 0.5f;
    int active = clean;
    bool bright = false, crunch = false;
    SJ50LeadInput leadInput;
    SJ50CleanInput cleanInput;
    SJ50GainStage second, third;
    SJ50FourthStage fourth;
    // The currents of the gain stages, whose circuits no control changes, over their port voltages, for
    // each channel (its second stage's circuit and the chain's rests).
    std::array<TriodePortTable, 2> secondPorts, thirdPorts, fourthPorts;
    SJ50ToneStage toneDriver;
    // The tone stage's currents at the middle of its controls, for each channel's rest; every tone setting
    // reads them.
    std::array<TriodePortTable, 2> tonePorts;
    PentodePushPullStage power{sj50PowerNumbers};
    TK::FirstOrderSection outputHighpass{}, powerInput{};
    OversampledBlock preampRate2x, powerRate2x;
    SJ50Rest<10> leadRest{};
    SJ50Rest<13> cleanRest{};
    std::array<ChainRest, 2> chainRest{};
};

} // namespace QN::ZRB::FX::VN3
