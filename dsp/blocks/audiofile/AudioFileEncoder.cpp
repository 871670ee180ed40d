/*
 * Checks the channel count and rate, then hands the spec to the encoder for its type.
 */
#include "dsp/blocks/audiofile/AudioFileEncoder.h"

#include "dsp/blocks/audiofile/FFmpegAudioFileEncoder.h"
#include "dsp/blocks/audiofile/JuceAudioFileEncoder.h"
#include "dsp/blocks/audiofile/WavFileEncoder.h"

namespace LAF
{

std::unique_ptr<AudioFileEncoder> createAudioFileEncoder(const std::string& path, const AudioFileSpec& spec)
{
    if (spec.channels < 1 || spec.channels > 2 || spec.sampleRate <= 0) return nullptr;
    if (spec.type == AudioFileType::m4a) return FFmpegAudioFileEncoder::create(path, spec);
    if (spec.type == AudioFileType::wave) return WavFileEncoder::create(path, spec);
    // AIFF, FLAC and Ogg end up here, and so does `none`, which is not filtered out above.
    return JuceAudioFileEncoder::create(path, spec);
}

} // namespace LAF
