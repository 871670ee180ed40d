#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"
#include "dsp/blocks/audiofile/PcmLayout.h"

#include <optional>
#include <vector>

namespace LAF
{

// Decodes uncompressed files (WAV, AIFF) from a stream, with the layout their chunk walk gives and the same
// sample decoding as the WAV reader. A read of frames the file does not hold fails.
class PcmFileDecoder : public AudioFileDecoder
{
public:
    using LayoutReader = std::optional<PcmLayout> (*)(std::FILE* file, int64_t fileSize);

    static std::unique_ptr<PcmFileDecoder> open(const std::string& path, LayoutReader readLayout);
    ~PcmFileDecoder() override;
    PcmFileDecoder(const PcmFileDecoder&) = delete;
    PcmFileDecoder& operator=(const PcmFileDecoder&) = delete;

    double sampleRate() const override { return layout.sampleRate; }
    int64_t length() const override { return layout.frames; }
    bool isMono() const override { return layout.channels == 1; }
    int formatKind() const override { return 1; }
    int maxPacketFrames() const override { return 0; }
    void prepare(int maxFrames) override;
    bool seek(int64_t frame) override;
    int read(float* interleaved, int count) override;
    bool endedEarly() const override { return failed; }

private:
    PcmFileDecoder(std::FILE* f, const PcmLayout& l) : file(f), layout(l) {}

    std::FILE* file;
    PcmLayout layout;
    std::vector<uint8_t> scratch;
    int64_t next = 0;
    bool failed = false;
};

} // namespace LAF
