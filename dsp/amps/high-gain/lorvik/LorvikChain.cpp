#include "dsp/amps/high-gain/lorvik/LorvikChain.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

LorvikChain::LorvikChain(std::span<const LorvikStep> steps) : path(steps)
{
    for (size_t i = 0; i < path.size(); ++i)
    {
        sections[i].init();
        const LorvikStep& s = path[i];
        if (s.op == LorvikStep::Op::gain) inGain[i] = TK::dbToGain(s.a);
        if (s.op == LorvikStep::Op::stage)
        {
            const float level = TK::dbToGain(s.c);
            inGain[i] = 1.0f / level;
            outGain[i] = TK::dbToGain(s.a) * level;
        }
    }
}

void LorvikChain::design(float fs)
{
    using Op = LorvikStep::Op;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const LorvikStep& s = path[i];
        const float k = TK::dbToGain(s.factorDb);
        const float hz = s.prewarped ? TK::prewarpFrequency(s.b, fs) : s.b;
        float b[3] = {1.0f, 0.0f, 0.0f}, a[2] = {0.0f, 0.0f};
        switch (s.op)
        {
        case Op::lowShelf:
            TK::designBiquadLowShelf(b, a, k, s.a, hz, s.c, fs);
            break;
        case Op::highShelf:
            TK::designBiquadHighShelf(b, a, k, s.a, hz, s.c, fs);
            break;
        case Op::peak:
            TK::designBiquadPeak(b, a, k, s.a, hz, s.c, fs);
            break;
        case Op::highpass:
            TK::designBiquadHighpass(b, a, k, hz, s.c, fs);
            break;
        case Op::lowpass:
            TK::designBiquadLowpass(b, a, k, hz, s.c, fs);
            break;
        case Op::onePoleHighpass:
            TK::designOnePoleHighpass(b, a, k, hz, fs);
            break;
        default:
            continue;
        }
        sections[i].setCoefficients(b, a);
    }
}

void LorvikChain::clear()
{
    for (size_t i = 0; i < path.size(); ++i)
        sections[i].clearState();
}

void LorvikChain::clearWhen(uint32_t flag)
{
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i].when & flag) sections[i].clearState();
}

} // namespace QN::ZRB::FX::VN3
