#pragma once

#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// A pitch-synchronous splicing pitch shifter: reads a ring of recent input at a speed equal to the
// pitch ratio and, whenever the read head drifts too far from real time, jumps by whole pitch periods
// under a raised-cosine crossfade. Positions are relative to the write index: 0 is the slot after the
// newest sample, -1 the newest, -k the sample k steps back.
class SpliceShifter
{
public:
    static constexpr int fadeTableSize = 32768;
    static constexpr double defaultPeriod = 44100.0 / 110.0;

    // Configures (and resets) when both the rate and the block size are known.
    void setSampleRate(float fs);
    void setBlockSize(int n);
    void reset();
    // Read speed 2^(s/12).
    void setShift(float semitones);
    void setPeriod(float samples) { period = samples; }
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);

    int ringLength() const { return int(ring.size()); }
    double readPosition() const { return position; }
    int state() const { return spliceState; }

    // Entry i = 0.5 + 0.5 cos(π i / 32768), falling from 1 to 0; shared by every shifter.
    static const std::vector<float>& fadeTable();

private:
    enum State
    {
        reading = 0,
        forwardSplice = 1,
        backwardSplice = 2,
    };

    void configure();
    float sampleAt(double x) const;
    bool startsSplice(int remaining);
    void latch(double speed, double length);
    int splice(float* out, int count);

    float sampleRate = 0.0f;
    int blockSize = 0;
    std::vector<float> ring;
    int32_t mask = 0;
    int32_t writeIndex = 0;
    double ratio = 1.0;
    double period = defaultPeriod;
    double fadeStart = 0.0;
    double step = 1.0;
    double spliceLength = defaultPeriod;
    double inverseSpliceLength = 1.0 / defaultPeriod;
    int32_t fadeCount = 0;
    int32_t periodsAhead = 0;
    double position = 0.0;
    double blockStart = 0.0;
    int32_t spliceState = reading;
};

} // namespace QN::ZRB::TK
