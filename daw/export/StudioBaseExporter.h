#pragma once

#include "daw/ThreadedBouncer.h"
#include "dsp/engine/DspBridgeDawExportDelegate.h"

#include <atomic>
#include <cstdint>

namespace QN::DAW
{
class Engine;
}
class AudioTrackNode;

// The shared base of the studio's offline render jobs (freezes and exports): hears the engine's renderer,
// keeps the job's progress and running state, and puts the engine and the rig into offline mode around a
// render and back. Each job says how a render ends for it and whether it renders one node or the whole graph.
class StudioBaseExporter : public QN::DAW::ThreadedBouncerListener
{
public:
    explicit StudioBaseExporter(QN::DAW::Engine& engine);

    // Both ends of a render come to `renderEnded`: finished (the files written whole) or not (cancelled or
    // failed; the renderer's result says which).
    void bounceCancelled() override { renderEnded(false); }
    void bounceFinished() override { renderEnded(true); }
    void bounceProgress(float percent) override { progress = percent / 100.0f; }

    // The rig's export interface, set once before any job starts.
    void setEngineSource(DspBridgeDawExportDelegate* delegate) { engineSource = delegate; }
    bool isRunning() const { return running; }
    // 0 to 1, of the current render.
    float getProgress() const { return progress; }

    // The smallest play start of audio track n's audio clips; the project's length when it has none (or there
    // is no such track).
    int64_t getTrackClipsStart(int n) const;
    // The largest play end of audio track n's audio clips; 0 when it has none.
    int64_t getTrackClipsEnd(int n) const;

protected:
    virtual void renderEnded(bool finished) = 0;
    virtual bool rendersSingleNode() const = 0;

    // Start: the rig muted at the render's block size, the graph non-real-time and the transport freezing (the
    // live path outputs silence). Not start: everything as before.
    void prepareEngineForRender(bool start);
    // The graph non-real-time and the transport freezing, or neither.
    void holdGraphOffline(bool on);
    // Audio track n (in the engine's node order), or null.
    AudioTrackNode* getAudioTrack(int n) const;
    QN::DAW::ThreadedBouncer* getBouncer() const;

    QN::DAW::Engine& engine;
    std::atomic<bool> running{false};

private:
    DspBridgeDawExportDelegate* engineSource = nullptr;
    int savedBlockSize = 512;
    std::atomic<float> progress{0.0f};
};
