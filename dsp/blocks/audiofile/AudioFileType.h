#pragma once

#include <string>

namespace LAF
{

// The containers the audio-file layer writes, named by a path's extension.
enum class AudioFileType
{
    none,
    wave,
    aiff,
    flac,
    ogg,
    m4a
};

// By the extension, without regard to case: wav, aif/aiff, flac, ogg, m4a; anything else is none.
AudioFileType audioFileTypeForPath(const std::string& path);

// The extension after the last dot of the file name, lower-cased; empty when there is none.
std::string lowerCaseExtension(const std::string& path);

} // namespace LAF
