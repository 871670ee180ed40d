#pragma once

#include "dsp/blocks/audiofile/AudioFormatFileWriter.h"

namespace LAF
{

// Writes stereo WAV files whatever the path's extension: 16- or 24-bit integer PCM with a 44-byte header, or
// 32-bit float.
class AudioWAVWriter : public AudioFormatFileWriter
{
public:
    AudioWAVWriter() { spec.bitsPerSample = 16; }

protected:
    AudioFileType typeForPath(const std::string&) const override { return AudioFileType::wave; }
};

} // namespace LAF
