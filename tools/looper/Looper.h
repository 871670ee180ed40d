#pragma once

#include "tools/MetronomeClick.h"
#include "tools/looper/LoopState.h"
#include "tools/looper/LooperListener.h"
#include "tools/looper/LooperTrack.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace QN::ZRB::TK
{

// The four-track phrase looper. All tracks share one play position and one loop length: the first layer
// fixes the length (free, or rounded to whole beats in tempo mode, after a bar of count-in), every later
// layer records exactly one loop from the loop start. `process` works in place on the rig's stereo block:
// it records, optionally silences the live signal, adds every playing layer and, in tempo mode, a click.
//
// The layers are held in memory. Their raw files (and the session file "Looper.xml") are written by the
// looper's own file thread whenever a layer is finished, never on the audio thread; every file is replaced
// whole. The controls run on the main thread and take effect at the next block.
class Looper final : public LooperSourceListener
{
public:
    static constexpr int trackCount = 4;

    Looper();
    ~Looper() override;

    void setSampleRate(float rate);
    void setBlockSize(int frames);
    void setListener(LooperListener* l);
    void setWorkingDirectory(const std::string& folder);
    void setMetronomeSamplePath(const std::string& path) { metronome.loadSample(path); }
    void setMuteInput(bool on) { inputMute.store(on); }
    void setRightChannelInverted(bool on) { rightChannelInverted.store(on); }

    // Audio thread.
    void process(float* left, float* right, int n);

    void recordStart() { armRecording(false); }
    void recordStop();
    void playStart(int t);
    void playStop(int t);
    void playAll();
    void stopAll();
    bool clearTrack(int t);
    void clear();
    void setVolume(int t, float v) { tracks[size_t(t)].setVolume(v); }
    float getVolume(int t) const { return tracks[size_t(t)].getVolume(); }
    void setTempo(float bpm);
    float getTempo() const { return tempo.load(); }
    void enableTempoMode(bool on);
    bool isTempoModeEnabled() const { return tempoMode.load(); }
    void enableAutoMode(bool on) { autoMode.store(on); }
    bool isAutoModeEnabled() const { return autoMode.load(); }

    int trackState(int t) const;
    int64_t trackDuration(int t) const;
    bool isActive() const;
    bool isRecording() const { return recording.load(); }
    bool canStopRecording() const;
    float getPosition() const;
    float getCountDown() const;
    // The recording's waveform since the last call: its samples and their number.
    const float* getData(int& count);
    int64_t loopLength() const { return duration.load(); }

    std::string audioFilePath(int t, int channel) const;
    std::string legacyAudioFilePath(int t) const;
    std::string cachePath(int t) const;
    void saveSession();
    void loadSession();
    // Waits until every finished layer and the session are on disk (tests, shutdown).
    void flush();

    // Layers shorter than this cannot be stopped from the screens.
    static constexpr int64_t shortestStoppable = 22050;

private:
    void recordingStarted() override;
    void recordedBlock() override { countInLength.store(0); }
    void recordingComplete() override { recordStop(); }

    void armRecording(bool autoStart);
    void processTracks(float* left, float* right, int n);
    void renderClick(int n);
    int64_t computeLoopLength();
    int firstTrackWithoutContent() const;
    bool anyContent() const;
    void changed();
    void openTrackFiles(int t);
    void migrateLegacyFile(int t);
    void writeSession();
    void emptyTrackFiles(int t);
    void fileThread();

    std::atomic<float> sampleRate{0.0f};
    int blockSize = 256;
    std::atomic<int64_t> position{0};
    std::atomic<int64_t> duration{0};
    std::atomic<bool> recording{false};
    std::atomic<int> recordIndex{0};
    std::atomic<bool> tempoMode{false};
    std::atomic<float> tempo{120.0f};
    std::atomic<bool> autoMode{false};
    std::atomic<bool> autoStartPending{false};
    std::atomic<int64_t> countInLength{0};
    std::atomic<bool> inputMute{false};
    std::atomic<bool> rightChannelInverted{false};
    std::string workingDirectory;
    std::array<LooperTrack, trackCount> tracks;
    MetronomeClick metronome;
    LooperListener* listener = nullptr;
    std::vector<float> waveformBuffer;
    std::vector<float> clickBuffer;

    // The file thread: layers finished on the audio thread are marked here and written by it.
    std::array<std::atomic<bool>, trackCount> unsavedTracks{};
    std::atomic<bool> unsavedSession{false};
    std::mutex files;
    std::condition_variable fileWork;
    bool stopping = false;
    std::thread writer;
};

} // namespace QN::ZRB::TK
