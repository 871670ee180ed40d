#pragma once

#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// A power-of-two ring delay whose delay can change while it runs: a change crossfades from the old read
// position to the new one, over as many samples as the read index moves. A change that arrives during a
// crossfade waits for it and then starts at once. The owner requests a maximum before it sets a delay and
// never sets a delay beyond it.
class CrossfadeDelayLine
{
public:
    // Reallocates the scratch buffers and rebuilds the ring.
    void setBlockSize(int n);
    // A millisecond maximum that arrived before the rate is applied now; otherwise rebuilds the ring.
    void setSampleRate(float fs);
    void setMaxDelayMs(float ms);
    void setMaxDelaySamples(int m);
    void setDelaySamples(int d);
    void setDelayMs(float ms) { setDelaySamples(int(sampleRate * ms / 1000.0f)); }
    // Zeroes the ring and reads at the delay behind the write index.
    void reset();
    // Writes the block, then reads n samples; in may equal out. Silence until the ring exists.
    void process(const float* in, float* out, int n);
    void processInPlace(float* buffer, int n) { process(buffer, buffer, n); }

    int delaySamples() const { return delay; }
    int ringLength() const { return int(ring.size()); }
    bool isCrossfading() const { return crossfading; }

private:
    void rebuild();
    void startCrossfade(int d, int unread);
    void readPlain(float* out, int n);
    void readRun(int32_t& index, float* out, int n);
    int readCrossfade(float* out, int n);

    int32_t blockSize = 0;
    float sampleRate = 0.0f;
    int32_t delay = 0;
    int32_t pendingDelay = -1;
    float maxDelayMs = 0.0f;
    int32_t maxDelay = -1;
    int32_t fadeLength = 0;
    int32_t fadePosition = 0;
    bool crossfading = false;
    bool pending = false;
    bool maxPending = false;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t targetReadIndex = 0;
    std::vector<float> ring;
    int32_t mask = 0;
    std::vector<float> scratchA, scratchB;
};

} // namespace QN::ZRB::TK
