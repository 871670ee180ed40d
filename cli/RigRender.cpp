/*
 * Builds a rig or a whole core on an offline audio layer and streams audio through a rig without a
 * sound device. renderStream moves chunks from the read callback through one ChunkRenderer, which
 * cuts them into blocks for the rig, to the write callback. renderTail then goes on with the same
 * renderer and a silent input, so rig and adapter run on without a break. Time is taken around
 * processing only, not around reading and writing. The caller's RenderStats is added to, never
 * reset.
 */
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

// The rig behind the live path's block adapter, here with a block of one frame: every call passes
// through whole and without delay, processed with flush-to-zero on.
class ChunkRenderer
{
public:
    ChunkRenderer(AudioIOBaseDelegate& rig, int blockSize) : step{rig}, blockSize(blockSize)
    {
        adapter.setInputChannelCount(1);
        adapter.setOutputChannelCount(2);
        adapter.prepare(1);
        adapter.setMaxFrames(blockSize);
        adapter.reset();
    }

    // Renders `chunk` frames of `input` into `left` and `right`, adding the time it took to `stats`.
    void render(int chunk, RenderStats& stats)
    {
        const auto begin = std::chrono::steady_clock::now();
        // blockSize must be at least 1 or the loop would not advance, and chunk at most
        // renderChunkFrames, the size of the buffers. With 8192 frames in blocks of 300, 27 full
        // blocks are followed by one of 92.
        for (int offset = 0; offset < chunk; offset += blockSize)
        {
            const float* inputs[1] = {input.data() + offset};
            float* outputs[2] = {left.data() + offset, right.data() + offset};
            adapter.process(&step, &RigStep::process, inputs, outputs, std::min(blockSize, chunk - offset));
        }
        stats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

    std::vector<float> input = std::vector<float>(renderChunkFrames);
    std::vector<float> left = std::vector<float>(renderChunkFrames);
    std::vector<float> right = std::vector<float>(renderChunkFrames);

private:
    QN::ZRB::TK::BlockSizeAdapter adapter;
    RigStep step;
    int blockSize;
};

// The frames of a tail rendered since its last sound: written once the output sounds again, dropped
// when the render ends silent.
class SilentRun
{
public:
    explicit SilentRun(int64_t capacity)
    {
        // A hold adds at most one chunk, and renderTail stops once capacity is reached, so the
        // room reserved here is not outgrown and the buffers need not reallocate while rendering.
        left.reserve(size_t(capacity) + renderChunkFrames);
        right.reserve(size_t(capacity) + renderChunkFrames);
    }
    int64_t frames() const { return int64_t(left.size()); }
    void hold(const float* l, const float* r, int count)
    {
        left.insert(left.end(), l, l + count);
        right.insert(right.end(), r, r + count);
    }
    bool flush(const WriteFrames& write)
    {
        // Pieces of at most renderChunkFrames keep the sink to the same largest call size as the
        // rest of the render.
        for (size_t at = 0; at < left.size(); at += renderChunkFrames)
        {
            const int count = int(std::min<size_t>(renderChunkFrames, left.size() - at));
            if (!write(left.data() + at, right.data() + at, count)) return false;
        }
        left.clear();
        right.clear();
        return true;
    }

private:
    std::vector<float> left, right;
};

// The frames up to and with the last that sounds in either channel.
int soundingFrames(const float* left, const float* right, int count)
{
    // The test is a negated "both below" so that a NaN, for which < is false, counts as sound.
    // With only left[1] audible among 4 frames the result is 2.
    for (int n = count; n > 0; --n)
        if (!(std::abs(left[n - 1]) < silentLevel && std::abs(right[n - 1]) < silentLevel)) return n;
    return 0;
}

bool renderTail(ChunkRenderer& renderer, const RenderTail& tail, const WriteFrames& write, RenderStats& stats)
{
    // The buffer may still hold the last input chunk. Clearing it once is enough, as the rig gets
    // it through const pointers.
    std::fill(renderer.input.begin(), renderer.input.end(), 0.0f);
    SilentRun silent(tail.untilSilent ? tail.silentFrames : 0);
    int64_t written = 0;
    for (int64_t done = 0; done < tail.frames;)
    {
        const int chunk = int(std::min<int64_t>(renderChunkFrames, tail.frames - done));
        renderer.render(chunk, stats);
        done += chunk;
        const int sounding =
            tail.untilSilent ? soundingFrames(renderer.left.data(), renderer.right.data(), chunk) : chunk;
        if (sounding > 0)
        {
            // Counted before flush empties the run. The held silence goes out ahead of the new
            // frames, so a pause inside the tail keeps its length.
            written += silent.frames() + sounding;
            if (!silent.flush(write) || !write(renderer.left.data(), renderer.right.data(), sounding))
                return false;
        }
        if (!tail.untilSilent) continue;
        silent.hold(renderer.left.data() + sounding, renderer.right.data() + sounding, chunk - sounding);
        // The run is tested once per chunk: with silentFrames at 20000, two silent chunks (16384)
        // go on and a third (24576) ends the render. The held frames are then dropped unwritten.
        if (silent.frames() >= tail.silentFrames) break;
    }
    // Only written frames count, though seconds also covers the dropped ones.
    stats.tailFrames += written;
    stats.frames += written;
    return true;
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
                                             bool withUserData, Platform::UserDefaults* store,
                                             std::unique_ptr<Screens> screens, std::unique_ptr<StudioEngine> studio)
{
    loadResourcePacks();
    AppManager::Environment environment;
    // The factory goes into the core with the environment, so it holds copies of the rate and
    // block size, not references to this call's parameters.
    environment.makeAudioLayer = [=]
    { return std::make_unique<OfflineAudioIO>(int(std::lround(sampleRate)), blockSize); };
    environment.loadDefaultRig = withDefaultRig;
    environment.withUserData = withUserData;
    environment.userDefaults = store;
    environment.screens = std::move(screens);
    environment.studio = std::move(studio);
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
                  const WriteFrames& write, RenderStats& stats, const RenderTail& tail)
{
    ChunkRenderer renderer(rig, blockSize);
    // 20000 frames pass as chunks of 8192, 8192 and 3616. A failure returns at once, and chunks
    // already handed to the sink stay there.
    for (int64_t position = 0; position < frames; position += renderChunkFrames)
    {
        const int chunk = int(std::min<int64_t>(renderChunkFrames, frames - position));
        if (!read(renderer.input.data(), chunk)) return false;
        renderer.render(chunk, stats);
        if (!write(renderer.left.data(), renderer.right.data(), chunk)) return false;
        stats.frames += chunk;
    }
    return renderTail(renderer, tail, write, stats);
}

} // namespace cli
