/*
 * Maps a path to a container type by the extension of its last component, which is lower-cased
 * first so that the comparisons can be exact.
 */
#include "dsp/blocks/audiofile/AudioFileType.h"

#include <algorithm>
#include <cctype>

namespace LAF
{

std::string lowerCaseExtension(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: `/a.b/song` has no extension, while
    // `/a/song.WAV` gives `wav`.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

AudioFileType audioFileTypeForPath(const std::string& path)
{
    const std::string ext = lowerCaseExtension(path);
    if (ext == "wav") return AudioFileType::wave;
    // `aifc`, which the decoder side accepts, is not listed and gives none.
    if (ext == "aif" || ext == "aiff") return AudioFileType::aiff;
    if (ext == "flac") return AudioFileType::flac;
    if (ext == "ogg") return AudioFileType::ogg;
    if (ext == "m4a") return AudioFileType::m4a;
    return AudioFileType::none;
}

} // namespace LAF
