#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace QN::DAW::MIDI
{

// The notes of a MIDI clip: a message sequence that a project item's property can hold by reference.
class RefMidiMessageSequence : public juce::MidiMessageSequence, public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<RefMidiMessageSequence>;
};

} // namespace QN::DAW::MIDI
