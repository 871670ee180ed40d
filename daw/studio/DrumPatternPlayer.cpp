/*
 * Cuts a recording into slices at its note-ons and mixes them into audio blocks, placing each
 * slice at the beat of its hit. For a block, render refreshes items.current, then renderPlaying
 * asks nextItemIndex, boundaryInBlock and samplesToBoundary where the current item hands over, and
 * renderItem adds the hits of up to two items through addDrumSamples. Those three helpers depend
 * on items.current, so render updates it before they run.
 */
#include "daw/studio/DrumPatternPlayer.h"

#include <cmath>

namespace
{
// 60 unless the sequence has tempo events; the last one wins.
double sequenceTempo(const juce::MidiMessageSequence& hits)
{
    double tempo = 60.0;
    for (const auto* event : hits)
        if (event->message.isTempoMetaEvent() && event->message.getTempoSecondsPerQuarterNote() > 0.0)
            tempo = 60.0 / event->message.getTempoSecondsPerQuarterNote();
    return tempo;
}
} // namespace

void addDrumSamples(const juce::AudioBuffer<float>& recording, int64_t first, int64_t end, int m,
                    juce::AudioBuffer<float>& block, int at, bool spreadMono)
{
    // The copy stops at the slice's end, at the recording's end or after m samples, whichever
    // comes first. With first 100, end 400 and m 512 in a recording of 1000 samples, 300 samples
    // are added if the block has room.
    const int64_t until = std::min<int64_t>({end, int64_t(recording.getNumSamples()), first + m});
    const int count = int(std::min<int64_t>(until - first, block.getNumSamples() - at));
    if (first < 0 || at < 0 || count <= 0 || recording.getNumChannels() == 0) return;
    const int sources = recording.getNumChannels();
    const int channels = std::min(block.getNumChannels(), spreadMono && sources == 1 ? 2 : sources);
    for (int c = 0; c < channels; ++c)
        block.addFrom(c, at, recording, std::min(c, sources - 1), int(first), count);
}

std::vector<DrumHitSlice> DrumPatternPlayer::sliceHits(const juce::MidiMessageSequence& hits,
                                                       double sampleRate, int64_t length)
{
    const double tempo = sequenceTempo(hits);
    std::vector<double> times;
    // The first note-on is moved to 0 and later ones keep their own times, so the first slice also
    // covers whatever the recording holds before its first hit.
    for (const auto* event : hits)
        if (event->message.isNoteOn()) times.push_back(times.empty() ? 0.0 : event->message.getTimeStamp());
    // Counts samples as if at 60 beats a minute, cuts to a whole number, then scales to the
    // sequence's tempo: beat 1.5 at 44100 Hz and tempo 120 gives 66150 / 120 * 60 = 33075.
    const auto sampleOf = [&](double beat)
    { return int64_t(double(int64_t(beat * sampleRate)) / tempo * 60.0); };
    std::vector<DrumHitSlice> slices;
    for (size_t k = 0; k < times.size(); ++k)
        slices.push_back(
            {times[k], sampleOf(times[k]), k + 1 < times.size() ? sampleOf(times[k + 1]) : length});
    return slices;
}

void DrumPatternPlayer::addItem(juce::AudioBuffer<float> recording, double recordingRate,
                                const juce::MidiMessageSequence& hits, DrumItemPlace place)
{
    auto item = std::make_unique<Item>();
    static_cast<DrumItemPlace&>(*item) = place;
    item->slices = sliceHits(hits, recordingRate, recording.getNumSamples());
    item->recording = std::move(recording);
    insert(std::move(item));
}

bool DrumPatternPlayer::movePlace(int32_t id, float startBeat, float endBeat, float activeFrom,
                                  float activeTo)
{
    const juce::ScopedLock held(lock);
    auto* item = items.find(id);
    if (item == nullptr) return false;
    item->startBeat = startBeat;
    item->endBeat = endBeat;
    item->activeFrom = activeFrom;
    item->activeTo = activeTo;
    // The slices are counted in beats from the item's start and stay valid. The order must be
    // restored because nextItemIndex takes the following item from current + 1.
    items.moveToSortedPlace(id);
    return true;
}

// Returns the index of the item that follows the current one, or -1 for none. While looping the
// result can be at or before the current index, which the two methods below take as the sign of a
// wrap.
int DrumPatternPlayer::nextItemIndex() const
{
    const int current = items.current;
    const bool inside = current + 1 < items.size();
    if (!transport->isLooping()) return inside ? current + 1 : -1;
    if (current < 0) return -1;
    const double loopStart = transport->getLeftLocatorBeats();
    const double loopEnd = transport->getRightLocatorBeats();
    if (inside)
    {
        // The wrap comes first when the loop ends at or before the next item's start. With a loop
        // from 0 to 8, items starting at 0, 4 and 8, and the position at 6, the item active at
        // beat 0 follows, not the third one.
        const bool wraps =
            loopEnd <= double(items.at(current + 1).startBeat) && transport->getPositionInBeats() < loopEnd;
        return wraps ? items.activeAt(loopStart) : current + 1;
    }
    return items.activeAt(loopEnd) < 0 ? -1 : items.activeAt(loopStart);
}

bool DrumPatternPlayer::boundaryInBlock(int n) const
{
    const int next = nextItemIndex();
    if (next < 0) return false;
    const float beat = next > items.current ? items.at(next).startBeat : items.at(items.current).endBeat;
    const auto x = int64_t(transport->beatsToSamples(beat));
    const int64_t position = transport->getSamplePosition();
    return position <= x && x < position + n;
}

int64_t DrumPatternPlayer::samplesToBoundary() const
{
    const int next = nextItemIndex();
    if (next < 0) return -1;
    const double beat = transport->getPositionInBeats();
    if (next > items.current)
        return int64_t(transport->beatsToSamples(float(items.at(next).startBeat - beat)));
    const double end =
        transport->isLooping() ? transport->getRightLocatorBeats() : items.at(items.current).endBeat;
    return int64_t(transport->beatsToSamples(float(end - beat)));
}

void DrumPatternPlayer::render(juce::AudioBuffer<float>& block, int n)
{
    const juce::ScopedTryLock held(lock);
    if (!held.isLocked()) return;
    items.updateCurrent(transport);
    if (transport != nullptr && transport->isPlaying()) renderPlaying(block, n);
    items.updateCurrent(transport);
}

// The current item up to the boundary, the next one after it; with no current item, the first one that
// starts inside the block plays from its start.
void DrumPatternPlayer::renderPlaying(juce::AudioBuffer<float>& block, int n)
{
    const int64_t position = transport->getSamplePosition();
    if (items.current < 0)
    {
        const int first = items.startingWithin(*transport, n);
        if (first < 0) return;
        const auto& item = items.at(first);
        const auto start = int64_t(transport->beatsToSamples(item.startBeat + item.activeFrom));
        renderItem(item, block, int(start - position), n - int(start - position), start);
        return;
    }
    int d = n;
    // Without a boundary d stays n and the current item fills the block. A d below n means that
    // boundaryInBlock found a next item, so nextItemIndex is not -1 below.
    if (boundaryInBlock(n)) d = int(std::clamp<int64_t>(samplesToBoundary(), 0, n));
    renderItem(items.at(items.current), block, 0, d, position);
    if (d < n) renderItem(items.at(nextItemIndex()), block, d, n - d, position + d);
}

// The segment [o0, o0 + m0) of the block, which starts at the project sample `from`: the hits that start in
// it from their first sample, those that started earlier from where they are now. Hit times are compared
// in samples, so a hit on a block's end starts at the next block's first sample.
void DrumPatternPlayer::renderItem(const Item& item, juce::AudioBuffer<float>& block, int o0, int m0,
                                   int64_t from) const
{
    for (const auto& slice : item.slices)
    {
        const auto hit = int64_t(transport->beatsToSamples(float(slice.beat) + item.startBeat));
        if (hit >= from + m0) continue;
        // With from 1000 and m0 512, a hit at 1200 goes 200 samples into the segment for up to 312
        // samples. A slice of 500 samples that started at 700 still has 200 left, read from first
        // + 300.
        if (hit >= from)
            addDrumSamples(item.recording, slice.first, slice.end, int(from + m0 - hit), block,
                           o0 + int(hit - from), true);
        else if (hit + (slice.end - slice.first) > from)
            addDrumSamples(item.recording, slice.first + (from - hit), slice.end, m0, block, o0, true);
    }
}
