#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace LAF
{

// Decodes Ogg Vorbis through libvorbisfile, which seeks to the exact frame. The format states no length:
// it is what the file's pages hold, and a file cut short (ending inside a page or before the page that
// closes its stream) fails the read that reaches its end.
class VorbisFileDecoder : public AudioFileDecoder
{
public:
    static std::unique_ptr<VorbisFileDecoder> open(const std::string& path);
    ~VorbisFileDecoder() override;
    VorbisFileDecoder(const VorbisFileDecoder&) = delete;
    VorbisFileDecoder& operator=(const VorbisFileDecoder&) = delete;

    double sampleRate() const override { return rate; }
    int64_t length() const override { return frames; }
    bool isMono() const override { return mono; }
    int formatKind() const override { return 3; }
    int maxPacketFrames() const override { return 0; }
    void prepare(int) override {}
    bool seek(int64_t frame) override;
    int read(float* interleaved, int count) override;
    bool endedEarly() const override { return failed; }

private:
    VorbisFileDecoder() = default;

    OggVorbis_File vorbis = {};
    bool opened = false;
    double rate = 0.0;
    int64_t frames = 0;
    int64_t next = 0;
    bool mono = false;
    bool cut = false;
    bool failed = false;
};

} // namespace LAF
