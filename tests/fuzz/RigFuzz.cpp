#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRig.h"

#include <algorithm>

// WAV input (a float WAV can hold any sample value) decoded at the rig's rate and run through the default
// rig as the render command composes it. What the reader delivers must be finite, and so must the rig's
// output.
namespace
{
constexpr int64_t maxFrames = 1 << 14;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DspBridge& rig = fuzzrig::defaultRig();
    std::string error;
    auto reader = LAF::openAudioFileForReading(writeFuzzInput(data, size, ".wav"), int(fuzzrig::rate), error);
    if (reader == nullptr) return 0;
    const int64_t frames = std::min(reader->length(), maxFrames);
    std::vector<float> right(cli::renderChunkFrames);
    reader->prepare(cli::renderChunkFrames);
    int64_t at = 0;
    const auto read = [&](float* mono, int n)
    {
        if (!reader->read({mono, right.data()}, at, n)) return false;
        at += n;
        if (!fuzzrig::allFinite(mono, n)) __builtin_trap();
        return true;
    };
    const auto write = [](const float* left, const float* out, int n)
    {
        if (!fuzzrig::allFinite(left, n) || !fuzzrig::allFinite(out, n)) __builtin_trap();
        return true;
    };
    cli::RenderStats stats;
    cli::renderStream(rig, frames, fuzzrig::block, read, write, stats);
    return 0;
}
