#pragma once

#include "dsp/blocks/filters/StereoEqBand.h"

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A list of stereo peaking bands run in list order on both channels. Each band starts at 1000 Hz, Q 0.7,
// 0 dB (a pass-through); its owner sets it through `band`. prepare and release allocate and free (main
// thread); the rest does not.
class StereoEqBandBank
{
public:
    // Replaces the list by `count` bands at the stored rate and block size, each prepared.
    void prepare(int count);
    void release();
    void setSampleRate(float sampleRate);
    // Passes n to every band when it changed.
    void setMaxBlockSize(int n);
    // Clears every band's filter state.
    void reset();
    // Both channels in place.
    void process(float* const* channels, int n);
    // Band i, or nullptr when i is out of range.
    StereoEqBand* band(int i);

private:
    std::unique_ptr<StereoEqBand[]> bands;
    int count = 0;
    float fs = 44100.0f;
    int32_t blockSize = 0;
};

} // namespace QN::ZRB::TK
