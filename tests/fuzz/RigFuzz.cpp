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

bool allFinite(const std::vector<float>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](float x) { return std::isfinite(x); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DspBridge& rig = defaultRig();
    std::string error;
    auto reader = LAF::openAudioFileForReading(writeFuzzInput(data, size, ".wav"), int(rate), error);
    if (reader == nullptr) return 0;
    const int64_t frames = std::min(reader->length(), maxFrames);
    std::vector<float> input(static_cast<size_t>(frames)), right(block);
    reader->prepare(block);
    for (int64_t at = 0; at < frames; at += block)
    {
        const int n = int(std::min<int64_t>(block, frames - at));
        if (!reader->read({input.data() + at, right.data()}, at, n)) return 0;
    }
    if (!allFinite(input)) __builtin_trap();
    const auto result = cli::renderThrough(rig, input, rate, block);
    if (!allFinite(result.audio.left) || !allFinite(result.audio.right)) __builtin_trap();
    return 0;
}
