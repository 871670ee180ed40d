/*
 * Times the way from a stored impulse response to usable samples, in three depths: decoding a WAV
 * held in memory, loading a raw response by name, and building a convolver from one. The two that
 * load by name share a temporary pack of synthetic responses, which has to be registered before
 * their factories are asked for anything. Each load is repeated in full per iteration, and the
 * item counts are added up inside the loop.
 */
#include "dsp/blocks/impulse/ConvIRFactory.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/blocks/impulse/DiskRawIRFactory.h"
#include "dsp/blocks/impulse/IrWavReader.h"
#include "dsp/blocks/impulse/IrWavWriter.h"
#include "dsp/blocks/pack/PakWriter.h"
#include "dsp/blocks/pack/ResourcePack.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace TK = QN::ZRB::TK;

namespace
{
std::vector<float> ramp(std::size_t n)
{
    std::vector<float> x(n);
    // A sawtooth that repeats every 100 samples, from -0.5 up to 0.49, so the content is the same
    // on each run.
    for (std::size_t i = 0; i < n; ++i)
        x[i] = float(i % 100) / 100.0f - 0.5f;
    return x;
}

// A pack with one cabinet-sized and one reverb-sized response, registered once.
void registerBenchPack()
{
    // The static initialiser runs on the first call only, so every benchmark can call this without
    // writing or registering the pack twice. The process id in the file name keeps benchmark
    // processes running at the same time from overwriting each other's pack.
    static const bool registered = []
    {
        QN::VNK::Pak::PakWriter writer;
        writer.add("bench/cab.wav", TK::encodeIrWav({ramp(2048)}, 48000, TK::IrWavFormat::float32));
        writer.add("bench/spring.wav", TK::encodeIrWav({ramp(110250)}, 44100, TK::IrWavFormat::pcm24));
        const auto path =
            std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()) + ".pak");
        writer.write(path.string());
        QN::VNK::Pak::registerPackFile(path.string());
        return true;
    }();
    (void)registered;
}

// Locating, reading and decoding one raw response at the file's rate; items are samples delivered.
void rawResponseLoad(benchmark::State& state, const char* name, int length)
{
    registerBenchPack();
    TK::SharedTables::DiskRawIRFactory factory;
    for (auto _ : state)
    {
        // The response is owned by the loop body, so freeing it is part of the timed iteration.
        std::unique_ptr<TK::SharedTables::DiskRawIR> ir(
            factory.create(TK::SharedTables::DiskRawIRRequest(name, length, 0, 0, 0.1f)));
        benchmark::DoNotOptimize(ir->samples.data());
        // Counts what the load returned rather than the requested length, which is 0 for the
        // spring response.
        state.SetItemsProcessed(state.items_processed() + ir->length);
    }
}

void BM_RawCabinetPieceLoad(benchmark::State& state)
{
    rawResponseLoad(state, "bench/cab.wav", 2048);
}
void BM_RawSpringResponseLoad(benchmark::State& state)
{
    rawResponseLoad(state, "bench/spring.wav", 0);
}

// Loading the spring-sized response at its own rate and partitioning it into a convolver; items are samples.
void BM_SpringConvolverLoad(benchmark::State& state)
{
    registerBenchPack();
    TK::SharedTables::ConvIRFactory factory;
    for (auto _ : state)
    {
        std::unique_ptr<TK::Convolver> convolver(
            factory.create(TK::SharedTables::ConvIRRequest("bench/spring.wav", false, 0, 0, 44100, 0)));
        benchmark::DoNotOptimize(convolver.get());
        // Must match the ramp length given to bench/spring.wav in registerBenchPack: 110250
        // samples, or 2.5 s at 44100 Hz.
        state.SetItemsProcessed(state.items_processed() + 110250);
    }
}

// Decoding 24-bit samples of one channel from memory; items are frames.
void BM_WavReadChannel24(benchmark::State& state)
{
    const std::string bytes = TK::encodeIrWav({ramp(65536), ramp(65536)}, 48000, TK::IrWavFormat::pcm24);
    std::vector<float> out(65536);
    for (auto _ : state)
    {
        // A stream is used up by reading, so each iteration needs a new one along with a new
        // reader. Copying the bytes into it is therefore included in the measured time.
        std::istringstream stream(bytes);
        TK::IrWavReader reader;
        reader.open(stream);
        benchmark::DoNotOptimize(reader.readChannel(1, out.data(), 65536));
        state.SetItemsProcessed(state.items_processed() + 65536);
    }
}
} // namespace

BENCHMARK(BM_RawCabinetPieceLoad);
BENCHMARK(BM_RawSpringResponseLoad);
BENCHMARK(BM_SpringConvolverLoad);
BENCHMARK(BM_WavReadChannel24);
