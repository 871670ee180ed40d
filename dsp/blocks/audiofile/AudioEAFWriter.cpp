/*
 * Narrows the general file writer to WAV and M4A at a fixed rate and depth, and reports its
 * failures as diagnostics. The base class calls `typeForPath` when opening and `encode` for each
 * block. `encode` quantizes the floats to 16 bits in the scratch that `prepare` sized and passes
 * them on as integers.
 */
#include "dsp/blocks/audiofile/AudioEAFWriter.h"

#include "dsp/blocks/audiofile/FormatStatus.h"
#include "dsp/blocks/audiofile/SampleConversion.h"
#include "platform/base/Diagnostics.h"

namespace LAF
{

AudioEAFWriter::AudioEAFWriter()
{
    // The rate and depth setters do nothing in this class, so these values hold for each file it
    // opens.
    spec.sampleRate = 44100;
    spec.bitsPerSample = 16;
}

bool AudioEAFWriter::open(const std::string& path)
{
    if (!AudioFormatFileWriter::open(path)) return false;
    Platform::diagnostic("Audio file opened for write at %s.", path.c_str());
    return true;
}

AudioFileType AudioEAFWriter::typeForPath(const std::string& path) const
{
    const AudioFileType type = audioFileTypeForPath(path);
    return type == AudioFileType::wave || type == AudioFileType::m4a ? type : AudioFileType::none;
}

void AudioEAFWriter::prepare(int frames)
{
    // Both vectors are resized together, so the size of the left one stands for both.
    if (scratchLeft.size() < size_t(frames))
    {
        scratchLeft.resize(size_t(frames));
        scratchRight.resize(size_t(frames));
    }
}

bool AudioEAFWriter::encode(AudioFileEncoder& encoder, StereoBufferPair pair, int count)
{
    // A block longer than the largest prepared size is refused, which the base class reports as a
    // write failure.
    if (size_t(count) > scratchLeft.size()) return false;
    for (int i = 0; i < count; ++i)
    {
        // The encoder takes full-scale 32-bit integers, so the sample moves to the upper half: 1
        // becomes 65536, and -1 passes through 0xFFFF to 0xFFFF0000, which is -65536.
        scratchLeft[size_t(i)] = int(uint32_t(uint16_t(floatToInt16(pair.left[i]))) << 16);
        scratchRight[size_t(i)] = int(uint32_t(uint16_t(floatToInt16(pair.right[i]))) << 16);
    }
    const int* channels[2] = {scratchLeft.data(), scratchRight.data()};
    return encoder.write(channels, count);
}

void AudioEAFWriter::reportUnsupported(const std::string& path) const
{
    Platform::diagnostic("File extension not supported for %s", path.c_str());
}

void AudioEAFWriter::reportCreateFailure(const std::string& path) const
{
    char status[12];
    Platform::diagnostic("Unable to initialize write stream with audio file %s. (%d) %s", path.c_str(),
                         unspecifiedStatus, formatStatus(status, unspecifiedStatus));
}

void AudioEAFWriter::reportWriteFailure() const
{
    char status[12];
    Platform::diagnostic("Unable to write audio file. (%d) %s", unspecifiedStatus,
                         formatStatus(status, unspecifiedStatus));
}

} // namespace LAF
