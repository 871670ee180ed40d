#pragma once

#include "dsp/blocks/audiofile/PcmLayout.h"

#include <optional>

namespace LAF
{

// Walks the chunks of an AIFF or AIFF-C `file` (of `fileSize` bytes) to its samples: big-endian integer
// PCM, or AIFF-C's little-endian ("sowt") or 32-bit float ("fl32") coding; anything `isDecodablePcm`
// refuses is refused. The frames are those the header states, so that a file cut short fails its reads
// where the data ends.
std::optional<PcmLayout> readAiffLayout(std::FILE* file, int64_t fileSize);

} // namespace LAF
