#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace LAF
{

// A decoded audio file at its own sample rate, delivered as interleaved stereo floats (mono is
// doubled). Reads move forward from the last seek.
class AudioFileDecoder
{
public:
    virtual ~AudioFileDecoder() = default;
    virtual double sampleRate() const = 0;
    virtual int64_t length() const = 0;
    // The file has one channel, delivered on both sides.
    virtual bool isMono() const = 0;
    // 1 linear PCM, 4 MPEG audio layers 1 to 3, 3 anything else.
    virtual int formatKind() const = 0;
    // The frames of the largest coded packet; 0 when packets do not matter.
    virtual int maxPacketFrames() const = 0;
    // Sizes internal buffers for reads of up to `frames`.
    virtual void prepare(int frames) = 0;
    virtual bool seek(int64_t frame) = 0;
    // Up to `frames` frames; fewer only at the end of the file.
    virtual int read(float* interleaved, int frames) = 0;
    // The file ended (or could not be decoded) before its stated length, or, for a format that states
    // none, was cut short.
    virtual bool endedEarly() const = 0;
};

// Opens `path` with the decoder its extension calls for: WAV and AIFF with our own chunk walks, Ogg Vorbis
// through libvorbisfile, M4A/MP4/AAC, FLAC and MP3 through FFmpeg. A file without an extension goes to the
// first of them that decodes its content. Null for any other extension and when the file cannot be decoded.
std::unique_ptr<AudioFileDecoder> openAudioFileDecoder(const std::string& path);

} // namespace LAF
