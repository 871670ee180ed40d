/*
 * Fills audio blocks by walking the read position along the timeline: each pass either copies a
 * stretch of the clip found there and ramps its gain, or jumps the silent gap to the next clip.
 * addItem inserts by start position and the lookups take the first match, so the list's order
 * decides which clip plays. Changes to the list hold the lock, while the audio callback only tries
 * it and moves the position on even when it fails.
 */
#include "daw/audio/SequenceSource.h"

#include <algorithm>
#include <cmath>

namespace QN::DAW::Audio
{

namespace
{
// The height at distance `along` on the straight line that rises by `rise` over `run`.
float heightAlong(float along, float run, float rise)
{
    const float slope = std::sqrt(run * run + rise * rise);
    return slope > 0.0f ? rise * along / slope : rise;
}

// Copies the item's audio at file positions [from, from + samples) into the region; positions outside the
// file stay as they are (silent). A mono clip fills every channel.
void copyAudio(const juce::AudioBuffer<float>& audio, juce::int64 from, juce::AudioBuffer<float>& buffer,
               int start, int samples)
{
    // Clamps the range to the file and shifts the target by what was cut. With from = -100 and 512
    // samples, file samples 0 to 411 land 100 samples after start, as far as the file reaches.
    const juce::int64 first = std::max<juce::int64>(from, 0);
    const juce::int64 last = std::min<juce::int64>(from + samples, audio.getNumSamples());
    if (audio.getNumChannels() == 0 || first >= last) return;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        // Extra output channels repeat the file's last channel.
        const int source = std::min(channel, audio.getNumChannels() - 1);
        buffer.copyFrom(channel, start + int(first - from), audio, source, int(first), int(last - first));
    }
}
} // namespace

float SequenceItem::gainAt(juce::int64 position) const
{
    const auto p = float(position);
    const auto s = float(clip.playStartSample);
    const auto e = float(timelineEnd());
    const float a = clip.amplitude;
    const auto fadeIn = float(clip.fadeInSample);
    const float fadeOutStart = s + float(clip.fadeOutSample);
    // The end position itself still gets a gain, because render asks for the gain just past a
    // stretch's last sample as the end of its ramp.
    if (p > e) return 0.0f;
    // Without a fade-in the height at distance 0 would be 0 and the clip would start silent.
    if (p == s && fadeIn == 0.0f) return a;
    if (p <= s + fadeIn) return heightAlong(p - s, fadeIn, a);
    // The fade-out runs from its offset to the clip's end: a clip at 1000 with length 400 and
    // offset 300 falls from 1300 to 1400 and is at about half its amplitude at 1350.
    if (p >= fadeOutStart) return a - heightAlong(p - fadeOutStart, e - fadeOutStart, a);
    return a;
}

void SequenceSource::addItem(std::unique_ptr<juce::AudioFormatReader> reader, const ClipPlacement& clip)
{
    if (reader == nullptr) return;
    auto item = std::make_unique<SequenceItem>();
    item->clip = clip;
    item->audio.setSize(int(reader->numChannels), int(reader->lengthInSamples));
    // The whole file is decoded before the lock is taken, so the audio thread is not shut out
    // while the file is read.
    reader->read(&item->audio, 0, item->audio.getNumSamples(), 0, true, true);
    const juce::ScopedLock held(lock);
    // Items with equal starts keep the order in which they were added, so the earlier one is found
    // first.
    const auto at = std::upper_bound(items.begin(), items.end(), clip.playStartSample,
                                     [](juce::int64 start, const auto& other)
                                     { return start < other->clip.playStartSample; });
    items.insert(at, std::move(item));
}

void SequenceSource::removeItem(int index)
{
    if (index < 0 || index >= getNumItems()) return;
    const juce::ScopedLock held(lock);
    items.erase(items.begin() + index);
}

void SequenceSource::clear()
{
    const juce::ScopedLock held(lock);
    items.clear();
}

int SequenceSource::indexOfItem(const SequenceItem* item) const
{
    const auto found =
        std::find_if(items.begin(), items.end(), [item](const auto& other) { return other.get() == item; });
    return found == items.end() ? -1 : int(found - items.begin());
}

SequenceItem* SequenceSource::findItemByClipId(int clipId) const
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [clipId](const auto& item) { return item->clip.clipId == clipId; });
    return found == items.end() ? nullptr : found->get();
}

void SequenceSource::prepareToPlay(int, double rate)
{
    const juce::ScopedLock held(lock);
    sampleRate = rate;
}

void SequenceSource::releaseResources()
{
    const juce::ScopedLock held(lock);
    sampleRate = 0.0;
}

juce::int64 SequenceSource::getTotalLength() const
{
    const juce::ScopedLock held(lock);
    if (items.empty()) return 0;
    return items.back()->clip.playStartSample + items.back()->audio.getNumSamples();
}

const SequenceItem* SequenceSource::itemAt(juce::int64 position) const
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [position](const auto& item) { return item->covers(position); });
    return found == items.end() ? nullptr : found->get();
}

juce::int64 SequenceSource::samplesToNextItem(juce::int64 position) const
{
    for (const auto& item : items)
        if (item->clip.playStartSample >= position && item->clip.totalLength != 0)
            return item->clip.playStartSample - position;
    return -1;
}

void SequenceSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& info)
{
    if (info.buffer != nullptr) info.clearActiveBufferRegion();
    // Waiting here could stall the audio callback. The block was cleared above, so giving up
    // leaves silence.
    const juce::ScopedTryLock held(lock);
    if (!held.isLocked())
    {
        // Time passes for a skipped block too, so the clips stay in step with the timeline
        // afterwards.
        readPosition += info.numSamples;
        return;
    }
    render(info.buffer, info.startSample, info.numSamples);
}

void SequenceSource::render(juce::AudioBuffer<float>* buffer, int start, int samples)
{
    while (samples > 0)
    {
        if (const auto* item = itemAt(readPosition))
        {
            const int now = int(std::min<juce::int64>(samples, item->timelineEnd() - readPosition));
            if (buffer != nullptr)
            {
                // Turns the timeline position into a file position: at 1200, a clip placed at 1000
                // that plays from file sample 500 reads from 700.
                const juce::int64 from =
                    readPosition - item->clip.playStartSample + item->clip.waveStartSample;
                copyAudio(item->audio, from, *buffer, start, now);
                // The gain runs linearly between the stretch's two ends, so a fade that starts or
                // ends inside the stretch is spread over all of it.
                buffer->applyGainRamp(start, now, item->gainAt(readPosition),
                                      item->gainAt(readPosition + now));
            }
            readPosition += now;
            start += now;
            samples -= now;
            continue;
        }
        const juce::int64 gap = samplesToNextItem(readPosition);
        // A gap of -1 means no clip lies ahead, and 0 means one starts here without covering the
        // position, where a step of 0 would loop forever. A gap that fills the block leaves the
        // rest silent.
        if (gap <= 0 || gap >= samples)
        {
            readPosition += samples;
            return;
        }
        // With 512 samples left and a gap of 200, the next pass has 312 samples for the clip.
        readPosition += gap;
        start += int(gap);
        samples -= int(gap);
    }
}

} // namespace QN::DAW::Audio
