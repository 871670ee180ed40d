/*
 * Adds cymbals under the players' lock and mixes one of them into each block while the transport
 * plays. The block looks up the current item before and after rendering, and skips its work if an
 * edit holds the lock.
 */
#include "daw/studio/DrumCymbalPlayer.h"

#include "daw/studio/DrumPatternPlayer.h"

void DrumCymbalPlayer::addItem(juce::AudioBuffer<float> sample, DrumItemPlace place)
{
    auto item = std::make_unique<Item>();
    static_cast<DrumItemPlace&>(*item) = place;
    item->sample = std::move(sample);
    insert(std::move(item));
}

void DrumCymbalPlayer::render(juce::AudioBuffer<float>& block, int n)
{
    const juce::ScopedTryLock held(lock);
    if (!held.isLocked()) return;
    items.updateCurrent(transport);
    if (transport != nullptr && transport->isPlaying())
    {
        // A cymbal whose clip starts inside the block sounds from its first sample on.
        const int index = items.current >= 0 ? items.current : items.startingWithin(*transport, n);
        if (index >= 0)
        {
            const auto& item = items.at(index);
            const int64_t offset =
                transport->getSamplePosition() - int64_t(transport->beatsToSamples(item.startBeat));
            // With the play position at 1000 and the clip at 1200, the offset is -200, so the
            // sample begins 200 samples into the block.
            const int at = int(std::max<int64_t>(0, -offset));
            addDrumSamples(item.sample, std::max<int64_t>(0, offset), item.sample.getNumSamples(), n - at,
                           block, at, false);
        }
    }
    items.updateCurrent(transport);
}
