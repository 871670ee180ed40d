#pragma once

#include <juce_core/juce_core.h>

// Makes a WAV file whose writing stopped short (a full disk) claim only the audio it holds: its "data" chunk
// and RIFF sizes are cut, in place, to the whole frames present, so that nothing past them reads as silence.
// Returns the bytes of audio the file holds, or -1 when it is no WAV file or cannot be changed.
juce::int64 trimWavToWrittenData(const juce::File& file, int bytesPerFrame);
