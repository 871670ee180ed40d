#include "dsp/blocks/audiofile/AudioEAFWriter.h"

#include "dsp/blocks/audiofile/SampleConversion.h"

#include <cstdio>

namespace LAF
{

AudioEAFWriter::AudioEAFWriter()
{
    spec.sampleRate = 44100;
    spec.bitsPerSample = 16;
}

bool AudioEAFWriter::open(const std::string& path)
{
    if (!AudioFormatFileWriter::open(path)) return false;
    std::printf("Audio file opened for write at %s.\n", path.c_str());
    return true;
}

AudioFileType AudioEAFWriter::typeForPath(const std::string& path) const
{
    const AudioFileType type = audioFileTypeForPath(path);
    return type == AudioFileType::wave || type == AudioFileType::m4a ? type : AudioFileType::none;
}

int AudioEAFWriter::quantise(float x) const
{
    return int(uint32_t(floatToInt16(x)) << 16);
}

void AudioEAFWriter::reportUnsupported(const std::string& path) const
{
    std::printf("File extension not supported for %s\n", path.c_str());
}

void AudioEAFWriter::reportCreateFailure(const std::string& path) const
{
    std::printf("Unable to initialize write stream with audio file %s. (%d) %s\n", path.c_str(), -1, "-1");
}

void AudioEAFWriter::reportWriteFailure() const
{
    std::printf("Unable to write audio file. (%d) %s\n", -1, "-1");
}

} // namespace LAF
