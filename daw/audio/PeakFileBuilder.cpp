/*
 * Reduces the source audio to one level byte per block and hands over the finished bytes in a
 * single replacement, so a read or write that fails leaves an earlier peak file in place.
 */
#include "daw/audio/PeakFileBuilder.h"

#include "daw/audio/OpenAudioFile.h"

#include <algorithm>

namespace QN::DAW::Audio
{

// At least one sample per peak, since a step of zero would keep the loop in build from ever
// advancing.
PeakFileBuilder::PeakFileBuilder(const juce::File& source, juce::int64 perPeak)
    : sourceFile(source), peakFile(source.withFileExtension("peak")),
      samplesPerPeak(std::max<juce::int64>(1, perPeak))
{
}

bool PeakFileBuilder::build(bool force)
{
    if (!force && peakFile.existsAsFile()) return true;
    const auto reader = openAudioFile(sourceFile);
    if (reader == nullptr) return false;
    juce::MemoryOutputStream bytes;
    // A peak is the louder of the first two channels; a mono file has only the one to read.
    const int channels = std::min(2, int(reader->numChannels));
    for (juce::int64 start = 0; start < reader->lengthInSamples; start += samplesPerPeak)
    {
        juce::Range<float> levels[2];
        const auto count = std::min(samplesPerPeak, juce::int64(reader->lengthInSamples) - start);
        reader->readMaxLevels(start, count, levels, channels);
        // The 0 floor makes a block that stays below zero give 0; a peak of 0.5 gives 127.5,
        // stored as 127.
        const float peak = std::max({0.0f, levels[0].getEnd(), channels > 1 ? levels[1].getEnd() : 0.0f});
        bytes.writeByte(char(juce::uint8(std::min(255.0f, 255.0f * peak))));
    }
    return replaceWithBytes(peakFile, bytes.getMemoryBlock());
}

} // namespace QN::DAW::Audio
