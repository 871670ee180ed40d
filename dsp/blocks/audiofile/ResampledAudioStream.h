#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"

#include <memory>
#include <vector>

struct SwrContext;

namespace LAF
{

// A decoder's output converted to another sample rate (interleaved stereo floats). A seek restarts the
// converter on a frame where input and output grids meet and drops a settling margin, so a read at any
// position gives the samples a read from the start would.
class ResampledAudioStream
{
public:
    ResampledAudioStream(std::unique_ptr<AudioFileDecoder> source, int outputRate);
    ~ResampledAudioStream();
    ResampledAudioStream(const ResampledAudioStream&) = delete;
    ResampledAudioStream& operator=(const ResampledAudioStream&) = delete;

    bool isValid() const { return decoder != nullptr && (swr != nullptr || !converting()); }
    const AudioFileDecoder& source() const { return *decoder; }
    // Frames at the output rate.
    int64_t length() const { return frames; }
    void prepare(int maxFrames);
    bool seek(int64_t frame);
    int read(float* interleaved, int count);
    bool endedEarly() const { return decoder->endedEarly(); }
    // Samples that were NaN or infinite, replaced with 0: decoded ones before conversion, so that none
    // spreads through the converter's filter, and converted ones that overflowed (a frame decoded again
    // after a seek counts again).
    int64_t nonFiniteSamplesReplaced() const { return nonFinite; }

private:
    bool converting() const { return outRate != inRate; }
    bool restart(int64_t inputFrame);
    int decode(float* interleaved, int count);
    // Replaces the non-finite samples of `count` frames and counts them, a mono sample once.
    void replace(float* interleaved, int count);
    int convert(float* interleaved, int count);

    std::unique_ptr<AudioFileDecoder> decoder;
    SwrContext* swr = nullptr;
    int64_t inRate = 0;
    int64_t outRate = 0;
    int64_t frames = 0;
    int64_t position = 0;
    std::vector<float> input;
    std::vector<float> discard;
    bool inputDone = false;
    int64_t nonFinite = 0;
};

} // namespace LAF
