#pragma once

#include "dsp/effects/reverb/hv4/EffectParameterBank.h"

#include <algorithm>
#include <optional>

namespace QN::ZRB::FX::HV4::Effects
{

// The base of the effect library: a static descriptor of parameters, per-parameter ramps towards their
// targets, optional tempo-synchronised values, and a process call that cuts the host's block into
// sub-blocks and lets the effect recompute its coefficients between sub-blocks only when a parameter moved.
//
// An effect derives as `class E : public AutomatedEffect<E>` and hides what it does differently:
// `setSampleRate`, `setMaxBlockSize` and `reset` (each calling the base's first where it extends it),
// `updateParameters` (recomputes what depends on the parameters whose changed flag is set),
// `processBlock(inL, inR, outL, outR, n)` (one sub-block) and `shownValue` (what `displayValue` shows).
// Nothing is virtual.
//
// Audio comes as two channel pointers in and two out. Threads: the owner calls everything on one thread
// (the audio thread), never two calls at once.
template <class Effect> class AutomatedEffect : public EffectParameterBank
{
public:
    explicit AutomatedEffect(const EffectDescriptor& descriptor) : EffectParameterBank(descriptor) {}

    void setSampleRate(float rate)
    {
        sampleRate = rate;
        resyncTempoValues();
    }
    // The sub-block size, at least one frame; effects size their scratch buffers to it.
    void setMaxBlockSize(int frames) { subBlockSize = std::max(frames, 1); }
    void reset() {}

    void setTempo(float bpm)
    {
        tempo = bpm;
        resyncTempoValues();
    }
    void setTempoSync(bool on)
    {
        if (switchTempoSync(on)) markAllParametersChanged();
    }
    void markAllParametersChanged()
    {
        markAllChanged();
        self().updateParameters();
    }

    // Writes 1000 times the display value of normalised value v of parameter `index` to out and returns 0;
    // returns 1 (out unchanged) for a parameter the effect does not show.
    int displayValue(int index, float& out, float v)
    {
        const std::optional<float> shown = self().shownValue(index, v);
        if (!shown) return 1;
        out = 1000.0f * *shown;
        return 0;
    }

    void process(const float* const* inputs, float* const* outputs, int frames)
    {
        for (int done = 0; done < frames;)
        {
            const int n = std::min(frames - done, subBlockSize);
            if (advanceParameters(n)) self().updateParameters();
            self().processBlock(inputs[0] + done, inputs[1] + done, outputs[0] + done, outputs[1] + done, n);
            done += n;
        }
    }

protected:
    // What an effect plays before its rate is set and its lines exist: the inputs unchanged.
    static void passThrough(const float* inL, const float* inR, float* outL, float* outR, int n)
    {
        std::copy(inL, inL + n, outL);
        std::copy(inR, inR + n, outR);
    }
    // The display value of normalised value v of parameter `index`; none for a parameter not shown.
    std::optional<float> shownValue(int, float) const { return std::nullopt; }
    void updateParameters() {}
    void processBlock(const float*, const float*, float*, float*, int) {}

private:
    Effect& self() { return static_cast<Effect&>(*this); }
};

} // namespace QN::ZRB::FX::HV4::Effects
