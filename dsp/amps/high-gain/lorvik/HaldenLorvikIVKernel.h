#pragma once

#include "dsp/amps/high-gain/lorvik/LorvikHead.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/MultiOutputStateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The three-channel Lorvik head: Rhythm 1 and Rhythm 2 share one passive tone network (one output each),
// the lead channel has its own stack, Gain low-pass, drive and bright shelves; each channel its Master
// and presence network; then the graphic equaliser and the pentode power stage on its sagging supply.
// Selecting a channel restarts the whole head from silence.
class HaldenLorvikIVKernel : public LorvikHead<HaldenLorvikIVKernel>
{
public:
    static constexpr const char* springResponse = "ZRBResLegacy/HaldenWexleyLorvik4/SpringReverb.wav";

    HaldenLorvikIVKernel();

    void setBright(float on);
    void setTrebleRhy1(float x);
    void setTrebleRhy2(float x);
    void setTrebleShiftRhy(float on);
    void setBassRhy(float x);
    void setMiddleRhy(float x);
    void setGainRhy1(float x);
    void setGainRhy2(float x);
    void setTrebleLead(float x);
    void setTrebleShiftLead(float on);
    void setBassLead(float x);
    void setMiddleLead(float x);
    void setGainLead(float x);
    void setMidGain(float on);
    // Each channel's Master: stored, and applied while its channel plays.
    void setMaster1(float x) { setChannelMaster(0, x); }
    void setMaster2(float x) { setChannelMaster(1, x); }
    void setMaster3(float x) { setChannelMaster(2, x); }
    // The channel (0..2, truncated): resets the head, rebuilds the channel's networks, applies its Master.
    void setChannel(float x);
    void setLeadBright(float on) { leadBright = on != 0.0f; }
    void setPresenceRhy1(float x);
    void setPresenceRhy2(float x);
    void setPresenceRhy1Pulled(float on);
    void setPresenceLead(float x);
    void setPresenceLeadPulled(float on);
    // True while the "Pentodes" switch is off.
    void setPentodes(float off) { pentodesOff = off != 0.0f; }

    float masterGain() const { return master; }

private:
    friend AmpKernelFrame;
    friend LorvikHead;

    void designStages();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void setChannelMaster(int which, float x);
    void updateRhythmNetwork();
    void updateLeadToneStack() { circuit.setLeadToneStack(trebleLead, bassLead, middleLead, trebleShiftLead); }
    void updateLeadGainFilter();
    void updatePresenceRhy1();
    void updatePresenceRhy2();
    void updatePresenceLead();
    uint32_t flags() const;
    // The presence network's sections of the active channel and its pull switch.
    LorvikCircuit::Presence presenceSections();
    void runHook(int id, float* samples, int n);
    void runRhythmNetwork(float* samples, int n);

    bool bright = false, trebleShiftRhy = false, trebleShiftLead = false, midGain = true;
    float trebleRhy1 = 0.5f, trebleRhy2 = 0.5f, bassRhy = 0.5f, middleRhy = 0.5f, gainRhy1 = 0.5f, gainRhy2 = 0.5f;
    float trebleLead = 0.5f, bassLead = 0.5f, middleLead = 0.5f, gainLead = 0.1f;
    std::array<float, 3> masters{0.1f, 0.1f, 0.1f};
    float master = 0.1f;
    int active = 0;
    bool leadBright = false;
    float presenceRhy1 = 0.0f, presenceRhy2 = 0.0f, presenceLead = 0.0f;
    bool presenceRhy1Pulled = false, presenceLeadPulled = false;
    bool pentodesOff = false;
    // On a 16-byte boundary: the -O2 build reads its matrices in aligned pairs when it designs them.
    alignas(16) TK::MultiOutputStateSpaceFilter<4, 1, 2> network;
    TK::BiquadSection leadGainLowpass{}; // first order
    // The gain-dependent output shelves of the rhythm channels.
    TK::BiquadSection rhythm1Voicing{}, rhythm2Low{}, rhythm2Mid{}, rhythm2High{};
    TK::BiquadSection presenceRhy1Shelf{}, presenceRhy2ShelfA{}, presenceRhy2ShelfB{}, presenceRhy2Peak5k{},
        presenceRhy2Peak54{}, presenceLeadPeakA{}, presenceLeadPeakB{}, leadPulledPeak10k{}, leadPulledPeak54{};
};

} // namespace QN::ZRB::FX::VN3
