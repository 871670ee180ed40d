/*
 * Compares the throughput of the float and double envelope followers on the same float input, with
 * one template timing both.
 */
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

// Samples per second of a follower over 512-sample blocks of a decaying tone burst.
template <typename Follower> void followerThroughput(benchmark::State& state)
{
    constexpr int blockSize = 512;
    Follower f;
    f.setSampleRate(48000.0f);
    f.setAttack(1.0f);
    f.setRelease(100.0f);
    std::vector<float> in(blockSize), out(blockSize);
    // The sine has a period of about 126 samples and decays to roughly 0.006 by the end. Each
    // iteration replays this block, so the follower meets a new onset every 512 samples.
    for (int i = 0; i < blockSize; ++i)
        in[size_t(i)] = std::sin(0.05f * float(i)) * std::exp(-0.01f * float(i));
    for (auto _ : state)
    {
        f.process(in.data(), out.data(), blockSize);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * blockSize);
}

} // namespace

BENCHMARK(followerThroughput<EnvelopeFollower>)->Name("EnvelopeFollower/float");
BENCHMARK(followerThroughput<EnvelopeFollowerD>)->Name("EnvelopeFollower/double");
