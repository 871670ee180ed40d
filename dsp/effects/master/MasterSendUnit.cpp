/*
 * Turns the generic mix and adjust values into parameters of the selected effect and runs only
 * that effect on the bus. A change of mix, adjust, tempo or type goes through applySettings, which
 * rewrites the current effect's parameters from the stored values; the other two effects keep
 * older settings until a type of theirs is chosen. The gains bypass that path and are read afresh
 * for each block.
 */
#include "dsp/effects/master/MasterSendUnit.h"

#include <algorithm>

using QN::ZRB::TK::StereoChorus;

void MasterSendUnit::prepare()
{
    reverb.prepare();
    chorus.init();
    delay.prepare();
    markPrepared();
}

void MasterSendUnit::release()
{
    reverb.release();
    chorus.release();
    delay.release();
    markReleased();
}

void MasterSendUnit::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    reverb.setSampleRate(fs);
    chorus.setSampleRate(fs);
    delay.setSampleRate(fs);
}

void MasterSendUnit::setMaxBlockSize(int n)
{
    if (n == maxBlockSize) return;
    EffectKernel::setMaxBlockSize(n);
    // Of the three effects, only the reverb is told the block size.
    reverb.setMaxBlockSize(n);
}

void MasterSendUnit::reset()
{
    reverb.reset();
    chorus.clear();
    delay.reset();
}

void MasterSendUnit::process(const float* const* in, float* const* out, int n)
{
    // The outputs are written even when the unit is off, so the return holds zeros and not what
    // the buffers held before.
    if (!enabled)
    {
        std::fill_n(out[0], n, 0.0f);
        std::fill_n(out[1], n, 0.0f);
        return;
    }
    // The choice relies on the enum order: 0 to 2 reverb, 3 and 4 chorus, the rest delay. A new
    // type has to sit inside its group.
    if (effectType <= longestReverb)
        reverb.process(in, out, n);
    else if (effectType <= fastChorus)
        chorus.process(in, out, n);
    else
        delay.process(in, out, n);
    const float gain = inputGain * outputGain;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            out[c][i] *= gain;
}

void MasterSendUnit::setEnabled(bool on)
{
    enabled = on;
    if (!on) reset();
}

void MasterSendUnit::setMix(float x)
{
    if (storeIfChanged(mix, x)) applySettings();
}

void MasterSendUnit::setAdjust(float x)
{
    if (storeIfChanged(adjust, x)) applySettings();
}

void MasterSendUnit::setTempo(float bpm)
{
    if (storeIfChanged(tempo, bpm)) applySettings();
}

void MasterSendUnit::setEffect(int type)
{
    // Limiting comes before the comparison, so a request for type 9 while 7 runs counts as no
    // change and leaves the delay's contents alone.
    type = std::clamp(type, int(shortReverb), int(dottedDelay));
    if (type == effectType) return;
    effectType = type;
    applySettings();
    reset();
}

void MasterSendUnit::applySettings()
{
    switch (effectType)
    {
    case shortReverb:
        // With adjust at 0.5 the three reverbs get decay times of 1.3, 6 and 11 seconds.
        return applyReverb(0.6f + 1.4f * adjust, 0.0f);
    case longReverb:
        return applyReverb(4.0f + 4.0f * adjust, 1.0f);
    case longestReverb:
        return applyReverb(8.0f + 6.0f * adjust, 0.5f);
    case slowChorus:
        return applyChorus(0.105f, StereoChorus::sine);
    case fastChorus:
        return applyChorus(0.5f, StereoChorus::triangle);
    case straightDelay:
        return applyDelay(0);
    case tripletDelay:
        return applyDelay(2);
    default:
        return applyDelay(1);
    }
}

void MasterSendUnit::applyReverb(float decaySeconds, float toneValue)
{
    reverb.setDecayTime(decaySeconds);
    reverb.setTone(toneValue);
    reverb.setMix(mix);
}

// The chorus halves its mix value, so 2·mix gives a wet share of mix.
void MasterSendUnit::applyChorus(float rateValue, int waveform)
{
    chorus.setDepth(adjust);
    chorus.setMix(2.0f * mix);
    chorus.setRate(rateValue);
    chorus.setMode(waveform);
}

// "Adjust" picks the note: 0 the 1/32 note .. 4 (at 1) the half note.
void MasterSendUnit::applyDelay(int noteType)
{
    // The conversion truncates, so adjust 0.74 gives 2.96 and division 2, and division 4 needs a
    // full 1.
    const int division = std::clamp(int(adjust * 4.0f), 0, 4);
    delay.setSyncEnabled(true);
    delay.setTempoSyncLeft(division, noteType, tempo);
    delay.setTempoSyncRight(division, noteType, tempo);
    delay.setWetLevel(mix);
    delay.setDryLevel(1.0f - mix);
    delay.setFeedback(0.25f);
}
