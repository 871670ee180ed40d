/*
 * Gives the screens one object through which to drive and query the looper. Simple settings and
 * queries are forwarded inline, and calls that also post a notification are defined in the source
 * file. The manager owns the listener wrapper but only refers to the looper.
 */
#pragma once

#include "tools/looper/Looper.h"

#include <memory>
#include <string>

namespace QN::ZRB::TK
{

// Turns the looper's change reports, which may come from the audio thread, into
// Notifications::Looper::changed posts on the main queue, one per report.
class LooperListenerWrapper final : public LooperListener
{
public:
    void looperChanged() override;
    // The looper follows a rate change with looperChanged, so observers still hear of it as an
    // ordinary change.
    void sampleRateChanged(double, double) override {}
};

// The main-thread facade of the looper: forwards every call and announces what changed.
class LooperManager
{
public:
    explicit LooperManager(Looper& looper);
    ~LooperManager();
    // The looper holds a raw pointer to this manager's wrapper, and a copy's destructor would
    // disconnect it.
    LooperManager(const LooperManager&) = delete;
    LooperManager& operator=(const LooperManager&) = delete;

    void setWorkingDirectory(const std::string& folder) { mpLooper.setWorkingDirectory(folder); }
    void setMetronomeSamplePath(const std::string& path) { mpLooper.setMetronomeSamplePath(path); }
    void setMuteInput(bool on) { mpLooper.setMuteInput(on); }
    bool isActive() const { return mpLooper.isActive(); }
    bool isRecording() const { return mpLooper.isRecording(); }
    void saveSession() { mpLooper.saveSession(); }
    void loadSession() { mpLooper.loadSession(); }
    std::string cachePathForTrack(int t) const { return mpLooper.cachePath(t); }
    // Names the left channel's file only.
    std::string audioFilePathForTrack(int t) const { return mpLooper.audioFilePath(t, 0); }
    void setTempo(float bpm);
    float getTempo() const { return mpLooper.getTempo(); }
    void enableTempoMode(bool on) { mpLooper.enableTempoMode(on); }
    bool isTempoModeEnabled() const { return mpLooper.isTempoModeEnabled(); }
    void enableAutoMode(bool on) { mpLooper.enableAutoMode(on); }
    bool isAutoModeEnabled() const { return mpLooper.isAutoModeEnabled(); }
    // Narrows the looper's 64-bit sample count to int.
    int trackDuration(int t) const { return int(mpLooper.trackDuration(t)); }
    void clear();
    bool clearTrack(int t);
    void recordStart();
    void recordStop();
    bool canStopRecording() const { return mpLooper.canStopRecording(); }
    void playStart(int t);
    void playStop(int t);
    void playAll();
    void stopAll();
    // Takes the volume first and the track second, the reverse of Looper::setVolume.
    void setVolume(float v, int t) { mpLooper.setVolume(t, v); }
    float getVolumeForTrack(int t) const { return mpLooper.getVolume(t); }
    // The result is one of the LoopState values, as an int.
    int trackState(int t) const { return mpLooper.trackState(t); }
    const float* getData(int& count) { return mpLooper.getData(count); }
    float getPosition() const { return mpLooper.getPosition(); }
    float getCountDown() const { return mpLooper.getCountDown(); }

private:
    void postActive();

    // Not owned; it must outlive the manager, whose destructor still calls it.
    Looper& mpLooper;
    std::unique_ptr<LooperListenerWrapper> mpListener;
};

} // namespace QN::ZRB::TK
