#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/convolution/NonUniformConvolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

using QN::ZRB::TK::ConvolutionProcessor;
using QN::ZRB::TK::Convolver;
using QN::ZRB::TK::NonUniformConvolver;

namespace
{

constexpr double sampleRate = 48000.0;

std::vector<float> noise(std::size_t length, unsigned seed, bool decaying)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<float> v(length);
    for (std::size_t i = 0; i < length; ++i)
        v[i] = d(random) *
               (decaying ? std::exp(-3.0f * static_cast<float>(i) / static_cast<float>(length)) : 0.5f);
    return v;
}

/** CPU time of this thread in microseconds: preemption by other processes does not count. */
double threadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

/** Runs blocks of `block` samples through `process` and reports the real-time factor (audio seconds per
    CPU second, from the timed loop) and the worst CPU time of one block (from two seconds of audio run
    after the timed loop, each block clocked). The signal state is first run in past one response length
    so that every partition is busy. */
template <typename Process>
void runBlocks(benchmark::State& state, int irLength, int block, Process&& process)
{
    const auto input = noise(1 << 16, 1, false);
    std::vector<float> output(static_cast<std::size_t>(block));
    std::size_t position = 0;
    const auto next = [&]() -> const float*
    {
        position = position + 2 * static_cast<std::size_t>(block) > input.size() ? 0 : position + block;
        return input.data() + position;
    };
    for (int done = 0; done < irLength + 8192; done += block)
        process(next(), output.data(), block);

    for (auto _ : state)
    {
        process(next(), output.data(), block);
        benchmark::DoNotOptimize(output.data());
    }
    const double audioSeconds = static_cast<double>(state.iterations()) * block / sampleRate;
    state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);

    double worst = 0.0;
    for (int done = 0; done < 2 * static_cast<int>(sampleRate); done += block)
    {
        const float* in = next();
        const double start = threadMicroseconds();
        process(in, output.data(), block);
        worst = std::max(worst, threadMicroseconds() - start);
    }
    state.counters["worst_block_us"] = worst;
}

/** Args: response length, call block size, zero latency. Kinds 0 and 2 are built for the call block;
    responses of 8192 samples and more (kinds 1 and 3) have plans for blocks of 64 only. */
void BM_ConvolutionProcessor(benchmark::State& state)
{
    const int irLength = static_cast<int>(state.range(0));
    const int block = static_cast<int>(state.range(1));
    const bool zeroLatency = state.range(2) != 0;
    const auto h = noise(static_cast<std::size_t>(irLength), 2, true);
    const int convolverBlock = irLength >= Convolver::longResponseLength ? 64 : block;
    const Convolver convolver(h.data(), irLength, zeroLatency, convolverBlock);
    ConvolutionProcessor processor;
    processor.create();
    processor.setMaxBlockSize(block);
    processor.setConvolver(&convolver);
    processor.reset();
    state.SetLabel("kind " + std::to_string(convolver.getKind()));
    runBlocks(state, irLength, block,
              [&](const float* in, float* out, int n) { processor.process(in, out, n); });
}

void BM_NonUniformConvolver(benchmark::State& state)
{
    const int irLength = static_cast<int>(state.range(0));
    const int block = static_cast<int>(state.range(1));
    const auto h = noise(static_cast<std::size_t>(irLength), 2, true);
    NonUniformConvolver convolver;
    convolver.plan(irLength, 0);
    convolver.setMaxBlockSize(block);
    convolver.setImpulse(h.data(), irLength);
    convolver.reset();
    runBlocks(state, irLength, block,
              [&](const float* in, float* out, int n) { convolver.process(in, out, n); });
}

void processorArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"ir", "block", "zeroLatency"});
    for (const int zeroLatency : {0, 1})
        for (const int ir : {2048, 8192, 65536})
            for (const int block : {64, 256})
                b->Args({ir, block, zeroLatency});
}

void nonUniformArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"ir", "block"});
    for (const int ir : {2048, 8192, 65536})
        for (const int block : {64, 256})
            b->Args({ir, block});
}

} // namespace

BENCHMARK(BM_ConvolutionProcessor)->Apply(processorArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NonUniformConvolver)->Apply(nonUniformArguments)->Unit(benchmark::kMicrosecond);
