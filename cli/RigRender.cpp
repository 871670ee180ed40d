#include "cli/RigRender.h"

#include "app/core/RigComposition.h"
#include "cli/ResourcePacks.h"

#include "dsp/engine/io/BlockSizeAdapter.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace cli
{
namespace
{
// The block adapter's processing call, handed on to the rig.
struct RigStep
{
    AudioIOBaseDelegate& rig;
    void process(float* const* inputs, float* const* outputs, int frames)
    {
        rig.process(inputs, outputs, 1, 2, frames, nullptr);
    }
};

int64_t countBeyondFullScale(const float* samples, int count)
{
    return std::count_if(samples, samples + count, [](float x) { return std::abs(x) > 1.0f; });
}
} // namespace

std::unique_ptr<DspBridge> makeOfflineRig(double sampleRate, int blockSize)
{
    loadResourcePacks();
    auto rig = composeRig(std::make_unique<OfflineAudioIO>(int(std::lround(sampleRate)), blockSize));
    rig->endStartupMute();
    return rig;
}

std::unique_ptr<AppManager> startOfflineCore(double sampleRate, int blockSize, bool withDefaultRig,
                                             bool withUserData, Platform::UserDefaults* store)
{
    loadResourcePacks();
    AppManager::Environment environment;
    environment.makeAudioLayer = [=]
    { return std::make_unique<OfflineAudioIO>(int(std::lround(sampleRate)), blockSize); };
    environment.loadDefaultRig = withDefaultRig;
    environment.withUserData = withUserData;
    environment.userDefaults = store;
    auto core = std::make_unique<AppManager>(std::move(environment));
    core->dspBridge().endStartupMute();
    return core;
}

std::string describeRig(const DspBridge& rig)
{
    std::string text;
    for (int s = 0; s < RigSection::count; ++s)
    {
        text += "  " + std::string(RigSection::name(s)) + ": ";
        const Models::ModelBase* model = rig.modelInSection(s);
        if (!model)
            text += "empty";
        else
        {
            const char* kind = s == RigSection::amp ? "amp" : s == RigSection::cab ? "cabinet" : "effect";
            text +=
                std::string(model->name()) + " (" + kind + " " + std::to_string(model->modelIndex()) + ")";
            if (model->isBypassed()) text += ", bypassed";
        }
        text += "\n";
    }
    return text;
}

bool renderStream(AudioIOBaseDelegate& rig, int64_t frames, int blockSize, const ReadFrames& read,
                  const WriteFrames& write, RenderStats& stats)
{
    // The live path's block adapter, here with a block of one frame: every call
    // passes through whole and without delay, processed with flush-to-zero on.
    QN::ZRB::TK::BlockSizeAdapter adapter;
    adapter.setInputChannelCount(1);
    adapter.setOutputChannelCount(2);
    adapter.prepare(1);
    adapter.setMaxFrames(blockSize);
    adapter.reset();
    RigStep step{rig};
    std::vector<float> input(renderChunkFrames), left(renderChunkFrames), right(renderChunkFrames);
    for (int64_t position = 0; position < frames; position += renderChunkFrames)
    {
        const int chunk = int(std::min<int64_t>(renderChunkFrames, frames - position));
        if (!read(input.data(), chunk)) return false;
        const auto begin = std::chrono::steady_clock::now();
        for (int offset = 0; offset < chunk; offset += blockSize)
        {
            const float* inputs[1] = {input.data() + offset};
            float* outputs[2] = {left.data() + offset, right.data() + offset};
            adapter.process(&step, &RigStep::process, inputs, outputs, std::min(blockSize, chunk - offset));
        }
        stats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        stats.beyondFullScale +=
            countBeyondFullScale(left.data(), chunk) + countBeyondFullScale(right.data(), chunk);
        if (!write(left.data(), right.data(), chunk)) return false;
        stats.frames += chunk;
    }
    return true;
}

} // namespace cli
