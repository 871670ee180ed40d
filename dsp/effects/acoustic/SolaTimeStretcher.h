#pragma once

#include "dsp/blocks/units/RingBuffer.h"

#include <cstdint>
#include <vector>

// Lengthens a stream by a factor above 1, segment by segment (synchronous overlap-add): each segment of
// S samples yields about factor S samples by replaying its last L samples, each join a crossfade of S/4
// samples at the lag where the segment's tail best matches the signal before it. The rounding of each
// segment's yield is carried to the next. The output starts with 1.5 factor S samples of silence, so
// that reads of what was written keep up.
class SolaTimeStretcher
{
public:
    // Segments of fs / segmentRate samples (rounded); room for blocks of maxBlock samples.
    void configure(float sampleRate, float segmentRate, int maxBlock, float factor);
    // Empties both rings and writes the leading silence.
    void reset();
    // Pushes m samples; every full segment is stretched into the output.
    void write(const float* in, int m);
    // Reads n samples of the output (silence for any the output does not hold yet).
    void read(float* out, int n);

    int segmentLength() const { return segment; }
    int leadingSilence() const { return preRoll; }

private:
    void stretchSegment();

    QN::ZRB::TK::RingBuffer outputRing;
    std::vector<float> input;  // the segment being gathered
    std::vector<float> window; // the crossfade's fade-out, from 1 towards 0
    std::vector<float> crossfade;
    std::vector<float> assembly;
    int32_t segment = 0;
    int32_t crossfadeLength = 0;
    int32_t outputPerSegment = 0;
    int32_t preRoll = 0;
    int32_t gathered = 0;
    int32_t carry = 0;
};
