#pragma once

#include "daw/studio/DrumPatternPlayer.h"
#include "daw/studio/DrumsPreviewSource.h"

#include <array>
#include <atomic>
#include <memory>

// The drum screen's pattern preview: plays one pattern of the drum library in a loop at the studio's tempo,
// on its own clock, whatever the transport does. Its hits are slices of the recording started by four
// voices, so the pattern follows any tempo without stretching. A loader thread reads the files and swaps the
// new pattern in under a lock that the audio thread only tries: while it is held, or while the preview is
// off, a block adds nothing.
class DrumsPreviewEngine final : public DrumsPreviewSource, private juce::Thread
{
public:
    static constexpr int voiceCount = 4;

    DrumsPreviewEngine();
    ~DrumsPreviewEngine() override;

    void setSampleRate(double sampleRate) override;
    // Samples per beat from the rate and the tempo, rounded to the nearest (halves to even).
    void setBpm(float bpm) override;
    int getSamplesPerBeat() const { return samplesPerBeat.load(); }
    // Loads the pattern on the loader thread; an unknown or empty name silences the preview.
    void loadPreview(const juce::String& name);
    // Waits until the loader has finished the last request (message thread).
    void waitForLoad() { waitForThreadToExit(-1); }
    void setPreviewEnabled(bool on);
    void renderNextBlock(juce::AudioBuffer<float>& block, int n) override;
    bool hasPattern() const;

private:
    struct Pattern
    {
        juce::AudioBuffer<float> recording;
        std::vector<DrumPatternPlayer::Slice> slices;
        float lengthBeats = 0.0f;
    };
    struct Voice
    {
        int slice = -1;
        int64_t played = 0;
    };

    void run() override;
    void swapIn(std::unique_ptr<Pattern> next);
    void startVoice(int slice, int offset, juce::AudioBuffer<float>& block, int n);
    void renderVoices(juce::AudioBuffer<float>& block, int from, int n);

    juce::CriticalSection swapLock;
    std::unique_ptr<Pattern> pattern;
    juce::String pendingName;
    juce::CriticalSection pendingLock;
    std::array<Voice, voiceCount> voices{};
    int nextVoice = 0;
    std::atomic<double> rate{44100.0};
    std::atomic<int> samplesPerBeat{0};
    int64_t position = 0;
    std::atomic<bool> enabled{false};
    std::atomic<bool> restartPending{false};
};
