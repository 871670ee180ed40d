/*
 * Cuts a clip by copying it whole and then trimming both: the copy becomes the right piece, the
 * original the left. The original's new ends are recorded, while the copy is prepared unrecorded
 * and enters the track by a recorded insertion. The position has to lie inside the clip.
 */
#include "daw/actions/SplitClipCommand.h"

#include "daw/DawIdentifiers.h"
#include "daw/MidiFiles.h"
#include "daw/actions/ClipEdits.h"

namespace QN::DAW::Actions
{

namespace
{
// A fade-in that the split cuts is shortened by this many samples on the left piece (or dropped).
constexpr juce::int64 cutFadeInShortening = 44100;
} // namespace

// The id and the beat flag read the member clip, which is declared first and so already set.
SplitClipCommand::SplitClipCommand(ProjectItem clipItem, double at)
    : clip(std::move(clipItem)), position(at), newClipId(nextClipId(clip)), isBeat(isBeatClip(clip))
{
}

bool SplitClipCommand::perform()
{
    auto right = copyProjectItem(clip);
    if (isBeat)
        splitBeats(right);
    else
        splitSamples(right);
    flipUpdateAction(clip);
    right.setProperty(IDs::clipId, newClipId, false);
    insertFirst(clip.getParent(), right);
    return true;
}

void SplitClipCommand::splitBeats(ProjectItem& right)
{
    const double start = clip.getPropertyOr(IDs::playStartBeat, 0.0);
    MIDI::RefMidiMessageSequence::Ptr later = new MIDI::RefMidiMessageSequence();
    auto* own = dynamic_cast<MIDI::RefMidiMessageSequence*>(clip.getProperty(IDs::midiSequence).getObject());
    // The sequence is split relative to the clip's start: cutting at beat 6 a clip that starts at
    // 4 splits it at 2.
    MIDI::splitSequence(own, later.get(), position - start);
    right.setProperty(IDs::midiSequence, juce::var(later.get()), false);
    right.setProperty(IDs::playStartBeat, position, false);
    clip.setProperty(IDs::playEndBeat, position, true);
}

void SplitClipCommand::splitSamples(ProjectItem& right)
{
    const auto at = juce::int64(position);
    // The offset is the left piece's length, and split is the same point in the wave: a clip at
    // 1000 that plays from wave sample 200, cut at 1500, gives 500 and 700.
    const juce::int64 offset = at - sampleProperty(clip, IDs::playStartSample);
    const juce::int64 split = offset + sampleProperty(clip, IDs::waveStartSample);
    const juce::int64 fadeIn = sampleProperty(clip, IDs::fadeInSample);
    const juce::int64 fadeOut = sampleProperty(clip, IDs::fadeOutSample);
    right.setProperty(IDs::waveStartSample, split, false);
    right.setProperty(IDs::fadeInSample, 0, false);
    right.setProperty(IDs::playStartSample, at, false);
    // The fade-out point counts from the clip's start, so the right piece's moves back by the
    // offset: 800 becomes 300 for an offset of 500.
    right.setProperty(IDs::fadeOutSample, fadeOut >= offset ? fadeOut - offset : 0, false);
    right.setProperty(IDs::isSelected, false, false);
    // The right piece was copied before this and keeps the old play and wave ends.
    clip.setProperty(IDs::playEndSample, at, true);
    clip.setProperty(IDs::waveEndSample, split, true);
    // With a fade-in of 60000, an offset of 50000 leaves 50000 - 44100 = 5900, and one of 30000
    // leaves 0.
    if (offset < fadeIn)
        clip.setProperty(IDs::fadeInSample, offset > cutFadeInShortening ? offset - cutFadeInShortening : 0,
                         true);
    clip.setProperty(IDs::fadeOutSample, offset, true);
}

} // namespace QN::DAW::Actions
