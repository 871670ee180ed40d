#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW::Audio
{

// Writes a peak-normalised mono copy of a clip's audio file: the source's first channel scaled so that its
// highest positive sample is full scale (by at most 60 dB), in the source's rate and bit depth, padded with
// silence to a whole number of 2048-sample blocks.
class ClipNormalizer
{
public:
    ClipNormalizer(const juce::File& sourceFile, const juce::File& targetFile)
        : sourceFile(sourceFile), targetFile(targetFile)
    {
    }

    // Writes the copy, or with `force` rewrites it; without force an existing one is kept. False when the
    // source cannot be read or the copy cannot be written (an old file then stays).
    bool normalize(bool force);

private:
    juce::File sourceFile;
    juce::File targetFile;
};

} // namespace QN::DAW::Audio
