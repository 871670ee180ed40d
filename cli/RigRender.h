#pragma once

#include "app/core/AppManager.h"
#include "dsp/engine/DspBridge.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Offline rendering through the rig engine for the command-line front: the rig,
// its description, and the streaming block loop.
namespace cli
{

// A rig engine on an offline audio layer at `sampleRate`, past its start-up
// silence, with the resource packs loaded.
std::unique_ptr<DspBridge> makeOfflineRig(double sampleRate, int blockSize);
// The application core on an offline audio layer at `sampleRate` in blocks of at most `blockSize`, past its
// start-up silence, with the resource packs loaded: the edition's default rig, or every section empty.
// Without user data it leaves the user's folders alone. The settings are those of `store` (the standard
// store when null); what it asks of the screens, `screens` (none when null); the multitrack engine it brings
// up, `studio` (none when null).
std::unique_ptr<AppManager> startOfflineCore(double sampleRate, int blockSize, bool withDefaultRig,
                                             bool withUserData, Platform::UserDefaults* store = nullptr,
                                             std::unique_ptr<Screens> screens = nullptr,
                                             std::unique_ptr<StudioEngine> studio = nullptr);
// One line per section: its name and its model, or "empty".
std::string describeRig(const DspBridge& rig);

// The frames a render moves at a time between its source, the rig and its sink.
constexpr int renderChunkFrames = 8192;

struct RenderStats
{
    int64_t frames = 0;     // rendered, the tail's too
    int64_t tailFrames = 0; // rendered after the input
    int64_t replaced = 0;   // non-finite input samples the reader replaced with silence
    double seconds = 0.0;   // processing time

    // Audio duration over processing time.
    double realTimeFactor(double sampleRate) const
    {
        return seconds > 0.0 ? double(frames) / sampleRate / seconds : 0.0;
    }
};

// Fills `mono` with the next `frames` input frames; false when they cannot be read.
using ReadFrames = std::function<bool(float* mono, int frames)>;
// Takes the next `frames` rendered frames; false when they cannot be written.
using WriteFrames = std::function<bool(const float* left, const float* right, int frames)>;

// Below this level (-90 dBFS) an output is silent.
constexpr float silentLevel = 3.1622777e-5f;

// How a render goes on after its input, feeding the rig silence: `frames` frames; or, `untilSilent`, at
// most `frames` until the output has stayed silent for `silentFrames`, that silent end left out.
struct RenderTail
{
    int64_t frames = 0;
    bool untilSilent = false;
    int64_t silentFrames = 0;
};

// Streams `frames` input frames, and then the tail, through `rig` (mono in, stereo out) in chunks of at
// most `renderChunkFrames`, processed in blocks of at most `blockSize` frames with flush-to-zero on, as
// on the live path. Memory does not grow with the length. False as soon as a read or a write fails.
bool renderStream(AudioIOBaseDelegate& rig, int64_t frames, int blockSize, const ReadFrames& read,
                  const WriteFrames& write, RenderStats& stats, const RenderTail& tail = {});

} // namespace cli
