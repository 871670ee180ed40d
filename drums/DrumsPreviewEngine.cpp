/*
 * Loads a drum pattern on a background thread and plays its hits as slices of one recording,
 * placed by beat. The message side writes a pending name and starts the thread; run builds a
 * complete Pattern and swapIn exchanges it under swapLock. The renderer keeps its own sample
 * position and turns it into beats with samplesPerBeat. Nothing sounds until a tempo has been set,
 * the preview is enabled and a pattern is loaded.
 */
#include "drums/DrumsPreviewEngine.h"

#include "daw/studio/DrumResources.h"

#include <cmath>

DrumsPreviewEngine::DrumsPreviewEngine() : juce::Thread("DrumPreviewLoader") {}

DrumsPreviewEngine::~DrumsPreviewEngine()
{
    // Waits without limit, so that run has finished with the members before they are destroyed.
    stopThread(-1);
}

void DrumsPreviewEngine::setSampleRate(double sampleRate)
{
    rate.store(sampleRate);
}

void DrumsPreviewEngine::setBpm(float bpm)
{
    // At 44100 Hz and 120 bpm a beat is 22050 samples. The rate is read at this moment, so a new
    // rate counts from the next call; a tempo of 0 or less keeps the old value.
    if (bpm > 0.0f) samplesPerBeat.store(int(std::nearbyint(rate.load() * 60.0 / double(bpm))));
}

void DrumsPreviewEngine::loadPreview(const juce::String& name)
{
    restartPending.store(true);
    {
        const juce::ScopedLock held(pendingLock);
        pendingName = name;
    }
    // startThread does nothing while the thread runs, so an earlier load has to end first for the
    // new name to be read.
    waitForThreadToExit(-1);
    startThread();
}

void DrumsPreviewEngine::setPreviewEnabled(bool on)
{
    enabled.store(on);
    // Switching off also discards the pattern, so playing again takes another loadPreview.
    if (!on) swapIn(nullptr);
}

bool DrumsPreviewEngine::hasPattern() const
{
    const juce::ScopedLock held(swapLock);
    return pattern != nullptr;
}

// Reads the pending pattern: its recording whole and its hits as slices; nothing when either file is missing.
void DrumsPreviewEngine::run()
{
    juce::String name;
    {
        const juce::ScopedLock held(pendingLock);
        name = pendingName;
    }
    DrumResources::Recording recording;
    const auto hits = DrumResources::readHits(name);
    if (hits->getNumEvents() == 0 || !DrumResources::loadRecording(name, recording))
    {
        swapIn(nullptr);
        return;
    }
    auto next = std::make_unique<Pattern>();
    // The slices need the recording's length, so they are cut before the audio is moved out.
    next->slices = DrumPatternPlayer::sliceHits(*hits, recording.sampleRate, recording.audio.getNumSamples());
    next->lengthBeats = float(hits->getEndTime());
    next->recording = std::move(recording.audio);
    swapIn(std::move(next));
}

// The old pattern is freed here, after the swap, never on the audio thread.
void DrumsPreviewEngine::swapIn(std::unique_ptr<Pattern> next)
{
    {
        const juce::ScopedLock held(swapLock);
        std::swap(pattern, next);
        // Voices hold indices into the old pattern's slices, so they are cleared under the same
        // lock as the swap.
        position = 0;
        voices.fill({});
    }
    // After the swap next holds the old pattern; freeing it outside the lock keeps the lock short.
    next.reset();
}

void DrumsPreviewEngine::renderVoices(juce::AudioBuffer<float>& block, int from, int n)
{
    for (auto& voice : voices)
    {
        if (voice.slice < 0) continue;
        const auto& slice = pattern->slices[size_t(voice.slice)];
        const int64_t left = (slice.end - slice.first) - voice.played;
        // The voice plays to the end of its slice or of the block, whichever comes first; a
        // used-up slice frees the voice on the following pass.
        const int count = int(std::min<int64_t>(left, n - from));
        if (count <= 0)
        {
            voice.slice = -1;
            continue;
        }
        addDrumSamples(pattern->recording, slice.first + voice.played, slice.end, count, block, from, true);
        voice.played += count;
    }
}

// A new hit takes the next voice in turn, cutting what it played.
void DrumsPreviewEngine::startVoice(int slice, int offset, juce::AudioBuffer<float>& block, int n)
{
    auto& voice = voices[size_t(nextVoice)];
    nextVoice = (nextVoice + 1) % voiceCount;
    voice = {slice, 0};
    const auto& s = pattern->slices[size_t(slice)];
    const int count = int(std::min<int64_t>(s.end - s.first, n - offset));
    if (count <= 0) return;
    addDrumSamples(pattern->recording, s.first, s.end, count, block, offset, true);
    voice.played = count;
}

void DrumsPreviewEngine::renderNextBlock(juce::AudioBuffer<float>& block, int n)
{
    // If the loader holds the lock the block is skipped rather than waited for, and the position
    // stands still.
    const juce::ScopedTryLock held(swapLock);
    const int perBeat = samplesPerBeat.load();
    if (!held.isLocked() || !enabled.load() || pattern == nullptr || perBeat <= 0 || n <= 0) return;
    if (restartPending.exchange(false)) voices.fill({});
    // Voices already sounding go first; a hit started below renders its own part of this block,
    // and would otherwise be added twice.
    renderVoices(block, 0, n);
    const double startBeat = double(position) / perBeat;
    const double endBeat = startBeat + double(n) / perBeat;
    for (size_t k = 0; k < pattern->slices.size(); ++k)
    {
        const double beat = pattern->slices[k].beat;
        // The half-open range gives a hit on a block boundary to the later block only. With 22050
        // samples per beat, position 22016 and 512 samples, beat 1 starts at offset 34.
        if (startBeat <= beat && beat < endBeat)
            startVoice(int(k), int(int64_t(beat * perBeat) - position), block, n);
    }
    position += n;
    if (double(pattern->lengthBeats) * perBeat < double(position))
    {
        position = 0;
        // Makes the next block drop voices still sounding from the end of the loop.
        restartPending.store(true);
    }
}
