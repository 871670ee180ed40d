#pragma once

#include "dsp/amps/high-gain/lorvik/LorvikHead.h"
#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The single-channel Lorvik head: the IV's lead stack as its one tone stack and a Volume network after
// it, then "Lead" switches in the lead gain path and "Rhythm" picks between the two rhythm voicings (or
// adds a shelf to the lead path); "Deep", "Bass Shift" and "Bright" add their networks. The presence
// peak, the graphic equaliser and the power stage on its sagging supply follow.
class HaldenLorvikIIIKernel : public LorvikHead<HaldenLorvikIIIKernel>
{
public:
    static constexpr const char* springResponse = "ZRBResLegacy/HaldenWexleyLorvik3/SpringReverb.wav";

    HaldenLorvikIIIKernel();

    void setVolume(float x);
    void setBright(float on);
    void setTreble(float x);
    void setTrebleShift(float on);
    void setBass(float x);
    void setBassShift(float on);
    void setMiddle(float x);
    void setRhythm(float on);
    void setMaster(float x) { masterGain = x; }
    void setDeep(float on);
    // Switches the lead path in or out and restarts the reverb from silence.
    void setLead(float on);
    void setLeadMaster(float x) { leadMaster = x; }
    void setLeadBright(float on) { leadBright = on != 0.0f; }
    void setPresence(float x);

private:
    friend AmpKernelFrame;
    friend LorvikHead;

    void designStages();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void updateToneStack() { circuit.setLeadToneStack(treble, bass, middle, lead && trebleShift); }
    void updateVolumeFilter();
    void updatePresence();
    uint32_t flags() const;
    void runHook(int id, float* samples, int n);

    float volume = 0.1f, treble = 0.5f, bass = 0.5f, middle = 0.5f, leadMaster = 0.5f, presence = 0.0f;
    float masterGain = 1.0f;
    bool bright = false, trebleShift = false, bassShift = false, rhythm = false, deep = false, lead = false;
    bool leadBright = false;
    TK::BiquadSection volumeLowpass{}; // first order
    TK::BiquadSection presencePeak{};
};

} // namespace QN::ZRB::FX::VN3
