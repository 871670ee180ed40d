/*
 * Times reading a whole audio file through the WAV reader and through the general reader, the
 * latter with or without conversion to 44100 Hz. Each benchmark gets a test file, generated on
 * first use and then shared by extension, and passes it with a configured reader to one common
 * loop. That loop works through the reader base class, so the same calls are timed for every
 * format.
 */
#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int block = 4096;
constexpr int seconds = 10;

// Ten seconds of a stereo sine at 48000 Hz in the given format, written once per process.
std::string sourceFile(const char* extension)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()) + extension))
            .string();
    // The process id in the name keeps concurrent runs apart. A file already there is reused, so
    // encoding happens once per extension, ahead of the timed loop.
    if (std::filesystem::exists(path)) return path;
    std::string error;
    auto writer = LAF::createAudioFileWriter(path, 48000, 16, error);
    std::vector<float> l(block), r(block);
    writer->prepare(block);
    // Whole blocks are written, so the 480000 frames round up to 118 blocks, or 483328 frames.
    for (int at = 0; at < 48000 * seconds; at += block)
    {
        for (int i = 0; i < block; ++i)
            l[size_t(i)] = r[size_t(i)] = float(0.5 * std::sin(0.05 * (at + i)));
        writer->write({l.data(), r.data()}, block);
    }
    writer->close();
    return path;
}

// Reads the whole file block by block; items are frames.
void readAll(benchmark::State& state, LAF::AudioFileReader& reader, const std::string& path)
{
    std::vector<float> l(block), r(block);
    reader.prepare(block);
    int64_t frames = 0;
    for (auto _ : state)
    {
        // Opening is part of the timed loop, so its cost counts in each pass.
        reader.open(path);
        for (int64_t at = 0; at + block <= reader.length(); at += block)
            benchmark::DoNotOptimize(reader.read({l.data(), r.data()}, at, block));
        frames += reader.length();
    }
    state.SetItemsProcessed(frames);
}

void BM_WavReaderMapped(benchmark::State& state)
{
    LAF::AudioWAVReader reader;
    readAll(state, reader, sourceFile(".wav"));
}

// The general reader at the file's rate (state.range(0) == 0) or converting to 44100 Hz.
void BM_DecodingReader(benchmark::State& state, const char* extension)
{
    LAF::AudioEAFReader reader;
    // The argument is only a switch: any non-zero value selects 44100 Hz, whatever the number.
    reader.setSampleRate(state.range(0) == 0 ? LAF::AudioEAFReader::fileRate : 44100);
    readAll(state, reader, sourceFile(extension));
}
} // namespace

BENCHMARK(BM_WavReaderMapped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodingReader, wav, ".wav")->Arg(0)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodingReader, flac, ".flac")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodingReader, m4a, ".m4a")->Arg(0)->Arg(44100)->Unit(benchmark::kMillisecond);
