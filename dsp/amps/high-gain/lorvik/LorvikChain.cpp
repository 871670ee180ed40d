#include "dsp/amps/high-gain/lorvik/LorvikChain.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include <algorithm>
#include <array>
#include <utility>

namespace QN::ZRB::FX::VN3
{

namespace
{
// K sections ticked in order in the short-chain form, their states held in registers and stored back when
// the run is over.
template <int K> class SectionRun
{
public:
    explicit SectionRun(TK::BiquadSection* const* sections)
        : from(sections), local(runsOf(sections, std::make_index_sequence<K>{}))
    {
    }
    SectionRun(const SectionRun&) = delete;
    SectionRun& operator=(const SectionRun&) = delete;
    ~SectionRun()
    {
        for (int k = 0; k < K; ++k)
            local[size_t(k)].keep(*from[k]);
    }

    [[gnu::always_inline]] float operator()(float x)
    {
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k)
            x = local[size_t(k)].tick(x);
        return x;
    }

private:
    template <size_t... k>
    static std::array<TK::ShortChainBiquadRun, K> runsOf(TK::BiquadSection* const* sections,
                                                         std::index_sequence<k...>)
    {
        return {TK::ShortChainBiquadRun(*sections[k])...};
    }

    TK::BiquadSection* const* from;
    std::array<TK::ShortChainBiquadRun, K> local;
};

template <int K> void runTogether(TK::BiquadSection* const* sections, float* samples, int n)
{
    SectionRun<K> run(sections);
    for (int i = 0; i < n; ++i)
        samples[i] = run(samples[i]);
}

template <int K> struct Count
{
};

// f(Count<K>{}) for K = count, 1 <= count <= 6.
template <typename F> void withCount(int count, F&& f)
{
    switch (count)
    {
    case 1: return f(Count<1>{});
    case 2: return f(Count<2>{});
    case 3: return f(Count<3>{});
    case 4: return f(Count<4>{});
    case 5: return f(Count<5>{});
    default:
        return f(Count<6>{});
    }
}
} // namespace

VANTOR_LATENCY_BOUND void LorvikChain::runStage(const LorvikStep& s, size_t i, float* samples, int n,
                                                const Run& run)
{
    run.stages.run(s.index, s.b, inGain[i], outGain[i], samples, n, run.oversampled);
}

// In as few passes of up to six as the count needs, the passes as even as they go: a lone section
// waits on its own recursion at every sample.
VANTOR_LATENCY_BOUND void LorvikChain::runSections(TK::BiquadSection* const* sections, int count,
                                                   float* samples, int n)
{
    while (count > 0)
    {
        const int passes = (count + 5) / 6, k = (count + passes - 1) / passes;
        withCount(k, [&]<int K>(Count<K>) { runTogether<K>(sections, samples, n); });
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
    // A gain folds into the step after it, or else the one before it, when that is a filter or a stage
    // running under the same condition.
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i].op == LorvikStep::Op::gain)
            folded[i] = foldGain(i, i + 1) || (i > 0 && foldGain(i, i - 1));
}

// A place that has none takes a series no place has run this block, which first hands its state back.
int LorvikChain::seriesFor(size_t at, int part)
{
    const int key = int(at) * 2 + part;
    int idle = -1;
    for (int g = 0; g < mostSeries; ++g)
    {
        if (seriesAt[size_t(g)] == key)
        {
            usedIn[size_t(g)] = blocks;
            return g;
        }
        if (usedIn[size_t(g)] != blocks && idle < 0) idle = g;
    }
    if (idle >= 0)
    {
        series[size_t(idle)].settle();
        seriesAt[size_t(idle)] = key;
        usedIn[size_t(idle)] = blocks;
    }
    return idle;
}

// A section is held by one series at most: a series built for other sections first takes them back from
// any that holds them (the flags may have moved a section to another place).
void LorvikChain::flush(size_t at, TK::BiquadSection* const* pending, int count, float* samples, int n)
{
    for (int part = 0; count > 0; ++part)
    {
        const int k = std::min(count, LorvikSectionSeries::mostSections);
        const std::span<TK::BiquadSection* const> these(pending, size_t(k));
        const int g = part < 2 ? seriesFor(at, part) : -1;
        if (g < 0 || !series[size_t(g)].runs(these))
        {
            for (int other = 0; other < mostSeries; ++other)
                if (other != g && series[size_t(other)].holdsAny(these)) series[size_t(other)].settle();
            if (g >= 0) series[size_t(g)].build(these);
        }
        if (g >= 0)
            series[size_t(g)].run(samples, n);
        else
            runSections(pending, k, samples, n);
        pending += k;
        count -= k;
    }
}

void LorvikChain::settleSeries()
{
    for (LorvikSectionSeries& s : series)
        s.settle();
}

bool LorvikChain::foldGain(size_t i, size_t j)
{
    if (j >= path.size() || path[j].when != path[i].when) return false;
    if (isFilter(path[j]))
        foldedGain[j] *= inGain[i];
    else if (path[j].op == LorvikStep::Op::stage)
        (j > i ? inGain[j] : outGain[j]) *= inGain[i];
    else
        return false;
    return true;
}

void LorvikChain::design(float fs)
{
    settleSeries();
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
    settleSeries();
    for (size_t i = 0; i < path.size(); ++i)
        sections[i].clearState();
}

void LorvikChain::clearWhen(uint32_t flag)
{
    settleSeries();
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i].when & flag) sections[i].clearState();
}

} // namespace QN::ZRB::FX::VN3
