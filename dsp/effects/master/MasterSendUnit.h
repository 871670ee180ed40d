#pragma once

#include "dsp/blocks/units/StereoChorus.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/master/StereoTempoDelay.h"
#include "dsp/effects/reverb/StereoAllpassDiffuser.h"

#include <cstdint>

// One send effect of the master bus: a stereo send bus in, a stereo return out, through one of eight
// effect types (three reverbs, two choruses, three synced delays). All three effects exist at once; the
// type picks the one that runs and how the generic "Mix" and "Adjust" controls are mapped onto it. The
// effects mix in the dry bus themselves; the input and output gains act as one gain after the effect.
// Switched off, the unit is silent and clears its effects.
struct MasterSendUnit : EffectKernel
{
    enum Effect : int32_t
    {
        shortReverb = 0,
        longReverb = 1,
        longestReverb = 2,
        slowChorus = 3,
        fastChorus = 4,
        straightDelay = 5,
        tripletDelay = 6,
        dottedDelay = 7,
    };

    bool enabled = false;
    float inputGain = 1.0f;
    float mix = 1.0f;
    float outputGain = 1.0f;
    float adjust = 0.5f;
    int32_t effectType = shortReverb;
    // 0 until the owner sets a tempo, so that the first setTempo applies the settings.
    float tempo = 0.0f;
    StereoAllpassDiffuser reverb;
    QN::ZRB::TK::StereoChorus chorus;
    StereoTempoDelay delay;

    void prepare();
    void release();
    void setSampleRate(float fs);
    // Nothing when n is the stored block size.
    void setMaxBlockSize(int n);
    void reset();
    // Two inputs to two outputs.
    void process(const float* const* in, float* const* out, int n);

    // Off silences the unit and clears its effects.
    void setEnabled(bool on);
    void setInputGain(float x) { inputGain = x; }
    void setOutputGain(float x) { outputGain = x; }
    // Each of these applies the settings of the current type when its value changed; a new type also
    // clears the effects. Types outside 0..7 are limited to that range.
    void setMix(float x);
    void setAdjust(float x);
    void setEffect(int type);
    void setTempo(float bpm);

private:
    void applySettings();
    void applyReverb(float decaySeconds, float toneValue);
    void applyChorus(float rateValue, int waveform);
    void applyDelay(int noteType);
};
