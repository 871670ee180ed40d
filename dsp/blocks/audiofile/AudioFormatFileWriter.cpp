#include "dsp/blocks/audiofile/AudioFormatFileWriter.h"

#include "dsp/blocks/audiofile/SampleConversion.h"

namespace LAF
{

int AudioFormatFileWriter::quantise(float x) const
{
    return floatToInt32(x);
}

bool AudioFormatFileWriter::open(const std::string& path)
{
    close();
    written = 0;
    spec.type = typeForPath(path);
    if (spec.type == AudioFileType::none)
    {
        reportUnsupported(path);
        return false;
    }
    encoder = createAudioFileEncoder(path, spec);
    if (encoder == nullptr)
    {
        reportCreateFailure(path);
        return false;
    }
    return true;
}

bool AudioFormatFileWriter::close()
{
    if (encoder == nullptr) return true;
    const bool ok = encoder->finish();
    encoder.reset();
    return ok;
}

void AudioFormatFileWriter::prepare(int frames)
{
    if (scratchLeft.size() < size_t(frames))
    {
        scratchLeft.resize(size_t(frames));
        scratchRight.resize(size_t(frames));
    }
}

bool AudioFormatFileWriter::write(StereoBufferPair pair, int count)
{
    if (encoder == nullptr || size_t(count) > scratchLeft.size()) return false;
    for (int i = 0; i < count; ++i)
    {
        scratchLeft[size_t(i)] = quantise(pair.left[i]);
        scratchRight[size_t(i)] = quantise(pair.right[i]);
    }
    const int* channels[2] = {scratchLeft.data(), scratchRight.data()};
    written += count;
    if (encoder->write(channels, count)) return true;
    reportWriteFailure();
    return false;
}

} // namespace LAF
