#pragma once

#include "dsp/blocks/audiofile/PcmLayout.h"

#include <cstdio>
#include <optional>

namespace LAF
{

// Walks the chunks of a RIFF/WAVE `file` (of `fileSize` bytes) to its samples, refusing any coding
// `isDecodablePcm` refuses. A "data" size beyond the end of the file is cut to the whole frames there.
std::optional<PcmLayout> readWavLayout(std::FILE* file, int64_t fileSize);

} // namespace LAF
