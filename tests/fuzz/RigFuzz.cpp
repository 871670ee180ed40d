#include "cli/RigRender.h"
#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "tests/fuzz/FuzzInputFile.h"

#include <algorithm>
#include <cmath>

// WAV input (a float WAV can hold any sample value) decoded at the rig's rate and run through the default
// rig as the render command composes it. What the reader delivers must be finite, and so must the rig's
// output.
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int64_t maxFrames = 1 << 14;

DspBridge& defaultRig()
{
    static const auto rig = []
    {
        auto r = cli::makeOfflineRig(rate, block);
        r->applyDefaultModels(DspBridge::defaultModels(), true);
        return r;
    }();
    return *rig;
}

bool allFinite(const float* samples, int count)
{
    return std::all_of(samples, samples + count, [](float x) { return std::isfinite(x); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DspBridge& rig = defaultRig();
    std::string error;
    auto reader = LAF::openAudioFileForReading(writeFuzzInput(data, size, ".wav"), int(rate), error);
    if (reader == nullptr) return 0;
    const int64_t frames = std::min(reader->length(), maxFrames);
    std::vector<float> right(cli::renderChunkFrames);
    reader->prepare(cli::renderChunkFrames);
    int64_t at = 0;
    const auto read = [&](float* mono, int n)
    {
        if (!reader->read({mono, right.data()}, at, n)) return false;
        at += n;
        if (!allFinite(mono, n)) __builtin_trap();
        return true;
    };
    const auto write = [](const float* left, const float* out, int n)
    {
        if (!allFinite(left, n) || !allFinite(out, n)) __builtin_trap();
        return true;
    };
    cli::RenderStats stats;
    cli::renderStream(rig, frames, block, read, write, stats);
    return 0;
}
