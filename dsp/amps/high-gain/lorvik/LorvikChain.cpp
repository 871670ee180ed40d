#include "dsp/amps/high-gain/lorvik/LorvikChain.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

namespace
{
template <int K> void runTogether(TK::BiquadSection* const* sections, float* samples, int n)
{
    std::array<TK::BiquadSection, K> local;
    for (int k = 0; k < K; ++k)
        local[size_t(k)] = *sections[k];
    for (int i = 0; i < n; ++i)
    {
        float x = samples[i];
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k)
            x = local[size_t(k)].tick(x);
        samples[i] = x;
    }
    for (int k = 0; k < K; ++k)
        *sections[k] = local[size_t(k)];
}
} // namespace

// In as few passes of up to four as the count needs, the passes as even as they go: a lone section
// waits on its own recursion at every sample.
void LorvikChain::runSections(TK::BiquadSection* const* sections, int count, float* samples, int n)
{
    while (count > 0)
    {
        const int passes = (count + 3) / 4, k = (count + passes - 1) / passes;
        if (k == 4) runTogether<4>(sections, samples, n);
        if (k == 3) runTogether<3>(sections, samples, n);
        if (k == 2) runTogether<2>(sections, samples, n);
        if (k == 1) runTogether<1>(sections, samples, n);
        count -= k;
        sections += k;
    }
}

LorvikChain::LorvikChain(std::span<const LorvikStep> steps) : path(steps)
{
    foldedGain.fill(1.0f);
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
    // A gain folds into the filter after it, or else the one before it, when that filter runs under the
    // same condition.
    for (size_t i = 0; i < path.size(); ++i)
    {
        if (path[i].op != LorvikStep::Op::gain) continue;
        for (size_t j : {i + 1, i - 1})
            if (j < path.size() && isFilter(path[j]) && path[j].when == path[i].when)
            {
                folded[i] = true;
                foldedGain[j] *= inGain[i];
                break;
            }
    }
}

void LorvikChain::design(float fs)
{
    using Op = LorvikStep::Op;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const LorvikStep& s = path[i];
        const float k = TK::dbToGain(s.factorDb) * foldedGain[i];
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
