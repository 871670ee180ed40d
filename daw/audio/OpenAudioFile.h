#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace QN::DAW::Audio
{

// A reader of the regular file in any of the basic formats; null when it is no readable audio file. The
// length of a WAV or AIFF file is at most the frames its bytes can hold, whatever its header states.
std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file);
// Replaces the file with the bytes, atomically; false, keeping the old file, when it cannot.
bool replaceWithBytes(const juce::File& file, const juce::MemoryBlock& bytes);

} // namespace QN::DAW::Audio
