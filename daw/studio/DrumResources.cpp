/*
 * Turns a pattern or cymbal name into a file of the drum folder, then decodes its recording or
 * reads its hits, with no cache here between calls.
 */
#include "daw/studio/DrumResources.h"

#include "daw/MidiFiles.h"
#include "platform/services/AppFolders.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace DrumResources
{
juce::File folder()
{
    return juce::File(Platform::currentAppFolders().resources).getChildFile("Drums");
}

bool loadRecording(const juce::String& name, Recording& into)
{
    const auto file = folder().getChildFile(name + ".wav");
    if (name.isEmpty() || !file.existsAsFile()) return false;
    juce::WavAudioFormat wav;
    // The reader takes over the released stream; the flag true deletes the stream if no reader can
    // be made from it.
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr || reader->numChannels == 0) return false;
    into.audio.setSize(int(reader->numChannels), int(reader->lengthInSamples));
    into.sampleRate = reader->sampleRate;
    return reader->read(&into.audio, 0, int(reader->lengthInSamples), 0, true, true);
}

QN::DAW::MIDI::RefMidiMessageSequence::Ptr readHits(const juce::String& name)
{
    const auto file = folder().getChildFile(name + ".mid");
    // A missing file gives an empty sequence instead of a null pointer, because callers such as
    // fillLength dereference the result directly.
    if (name.isEmpty() || !file.existsAsFile()) return new QN::DAW::MIDI::RefMidiMessageSequence();
    return QN::DAW::MIDI::readMidiFile(file, true);
}

float roundedLength(const juce::MidiMessageSequence& hits)
{
    return std::round(float(hits.getEndTime()));
}
} // namespace DrumResources
