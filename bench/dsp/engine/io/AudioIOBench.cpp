#include "dsp/engine/io/AudioIO.h"
#include "dsp/engine/io/BlockSizeAdapter.h"
#include "dsp/engine/io/InputFilterBank.h"
#include "platform/services/SimulatedAppLifecycle.h"
#include "platform/services/SimulatedAudioIOUnit.h"
#include "platform/services/SimulatedAudioSession.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
struct Copier
{
    void step(float* const* in, float* const* out, int n)
    {
        for (int i = 0; i < n; ++i)
            out[0][i] = out[1][i] = in[0][i];
    }
};

struct PassThrough : AudioIOBaseDelegate
{
    void process(float* const* in, float* const* out, int, int, int n, const AudioTimeStamp*) override
    {
        for (int i = 0; i < n; ++i)
            out[0][i] = out[1][i] = in[0][i];
    }
};

// Eight inputs and two outputs through the adapter; the callback size is the argument
// (a multiple of the block, or 250 for callbacks that do not line up with it).
void blockSizeAdapter(benchmark::State& bench)
{
    const int frames = int(bench.range(0));
    TK::BlockSizeAdapter adapter;
    adapter.setInputChannelCount(8);
    adapter.setOutputChannelCount(2);
    adapter.prepare(4);
    adapter.setMaxFrames(4096);
    adapter.reset();
    std::vector<std::vector<float>> in(8, std::vector<float>(size_t(frames), 0.25f));
    std::vector<std::vector<float>> out(2, std::vector<float>(size_t(frames)));
    std::array<const float*, 8> inputs{};
    for (size_t c = 0; c < 8; ++c)
        inputs[c] = in[c].data();
    float* outputs[] = {out[0].data(), out[1].data()};
    Copier copier;
    for (auto _ : bench)
    {
        adapter.process(&copier, &Copier::step, inputs.data(), outputs, frames);
        benchmark::DoNotOptimize(outputs[0]);
    }
    bench.SetItemsProcessed(bench.iterations() * frames);
}

// One render callback of the audio layer on the simulated unit: input render, gain stages, the
// adapter and a pass-through delegate, eight inputs on a two-channel session.
void audioIORender(benchmark::State& bench)
{
    const int frames = int(bench.range(0));
    Platform::SimulatedAudioSession session;
    Platform::SimulatedAudioIOUnit unit;
    Platform::SimulatedAppLifecycle app;
    PassThrough rig;
    AudioIO audio(8, 2, true, session, unit, app);
    audio.setDelegate(&rig);
    audio.setSampleRate(48000.0f);
    audio.setBufferSize(frames);
    audio.unmuteInput();
    audio.start();
    unit.inputSignal = [](int, int64_t) { return 0.25f; };
    std::vector<std::vector<float>> out(2, std::vector<float>(size_t(frames)));
    Platform::AudioBufferList list;
    list.count = 2;
    for (auto _ : bench)
    {
        for (int c = 0; c < 2; ++c)
            list.buffers[c] = {1, uint32_t(frames) * 4u, out[size_t(c)].data()};
        unit.pump(frames, list);
        benchmark::DoNotOptimize(out[0].data());
    }
    bench.SetItemsProcessed(bench.iterations() * frames);
}

// Three peak bands over a block of 256 samples.
void inputFilterBank(benchmark::State& bench)
{
    TK::InputFilterBank bank;
    bank.setSampleRate(48000.0f);
    bank.loadPreset(4);
    std::vector<float> buffer(256);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = std::sin(0.05f * float(i));
    for (auto _ : bench)
    {
        bank.process(buffer.data(), buffer.data(), 256);
        benchmark::DoNotOptimize(buffer.data());
    }
    bench.SetItemsProcessed(bench.iterations() * 256);
}
} // namespace

BENCHMARK(blockSizeAdapter)->Arg(128)->Arg(250)->Arg(256);
BENCHMARK(audioIORender)->Arg(128)->Arg(256);
BENCHMARK(inputFilterBank);
