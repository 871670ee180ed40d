#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW::Audio
{

// Writes the peak file beside a clip's audio file ("name.peak"): one unsigned byte per block of
// `samplesPerPeak` source samples, 255 times the block's highest positive sample of the louder of the first
// two channels, from which the clip views draw its waveform.
class PeakFileBuilder
{
public:
    PeakFileBuilder(const juce::File& sourceFile, juce::int64 samplesPerPeak);

    const juce::File& getPeakFile() const { return peakFile; }
    // Writes the peak file, or with `force` rewrites it; without force an existing one is kept. False when
    // the source cannot be read or the file cannot be written (an old file then stays).
    bool build(bool force);

private:
    juce::File sourceFile;
    juce::File peakFile;
    juce::int64 samplesPerPeak;
};

} // namespace QN::DAW::Audio
