/*
 * Compares the throughput of second- and fourth-order filter sections in float and double. One
 * template builds a section, gives it a 2000 Hz low-pass design that matches its order, fills a
 * buffer with repeatable noise and times process over it.
 */
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace QN::ZRB::TK;

namespace
{

constexpr int blockSize = 512;

std::vector<float> benchSignal()
{
    std::vector<float> x(blockSize);
    unsigned state = 1;
    for (auto& v : x)
    {
        // Unsigned arithmetic wraps, so the fixed seed gives the same sequence on every run. The
        // top 24 bits fit a float exactly, and the next line maps them to -0.5 up to but not
        // including 0.5.
        state = state * 1664525u + 1013904223u;
        v = float(state >> 8) / float(1u << 24) - 0.5f;
    }
    return x;
}

template <typename Section> void designFor(Section& s)
{
    using T = typename Section::Value;
    // Chosen at compile time because the setter takes five values for order 2 and nine otherwise;
    // the discarded call is never instantiated.
    if constexpr (Section::order == 2)
    {
        float b[3], a[2];
        designBiquadLowpass(b, a, 1.0f, 2000.0f, 0.7f, 48000.0f);
        s.setCoefficientValues(T(b[0]), T(b[1]), T(b[2]), T(a[0]), T(a[1]));
    }
    else
    {
        double b[5], a[4];
        designButterworthLowpass4D(b, a, 1.0f, 2000.0f, 48000.0f);
        s.setCoefficientValues(T(b[0]), T(b[1]), T(b[2]), T(b[3]), T(b[4]), T(a[0]), T(a[1]), T(a[2]),
                               T(a[3]));
    }
    s.clearState();
}

// Samples per second of one section running in place over 512-sample blocks.
template <typename Section> void sectionThroughput(benchmark::State& state)
{
    Section s;
    designFor(s);
    auto x = benchSignal();
    for (auto _ : state)
    {
        s.process(x.data(), x.data(), blockSize);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * blockSize);
}

} // namespace

BENCHMARK(sectionThroughput<BiquadSection>)->Name("BiquadSection/float");
BENCHMARK(sectionThroughput<BiquadSectionD>)->Name("BiquadSection/double");
BENCHMARK(sectionThroughput<FourthOrderSection>)->Name("FourthOrderSection/float");
BENCHMARK(sectionThroughput<FourthOrderSectionD>)->Name("FourthOrderSection/double");
