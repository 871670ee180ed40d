/*
 * Carries one file from `open` to `close` through an encoder built from `spec`, with hooks that
 * let subclasses change the type choice, the sample conversion and the reporting. The encoder
 * pointer doubles as the open state.
 */
#include "dsp/blocks/audiofile/AudioFormatFileWriter.h"

namespace LAF
{

bool AudioFormatFileWriter::open(const std::string& path)
{
    discard();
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
    // With nothing open this succeeds, so a second `close` returns true even after a first one
    // that failed.
    if (encoder == nullptr) return true;
    const bool ok = encoder->finish();
    encoder.reset();
    return ok;
}

bool AudioFormatFileWriter::encode(AudioFileEncoder& e, StereoBufferPair pair, int count)
{
    const float* channels[2] = {pair.left, pair.right};
    return e.writeFloat(channels, count);
}

bool AudioFormatFileWriter::write(StereoBufferPair pair, int count)
{
    if (encoder == nullptr) return false;
    if (!encode(*encoder, pair, count))
    {
        reportWriteFailure();
        return false;
    }
    // Only blocks the encoder accepted are counted.
    written += count;
    return true;
}

} // namespace LAF
