#pragma once

#include "dsp/blocks/convolution/NonUniformConvolver.h"
#include "dsp/blocks/tables/SharedTables.h"

namespace QN::ZRB::TK
{

// Convolves with the fixed impulse response of the special cabinet, shared through the registry.
// Life cycle: init → setSampleRate (loads; main thread) → setMaxBlockSize (before or after) → process …
// → release. Without a usable response in the pack it passes the signal through.
class StonemanCabConvolver
{
public:
    static constexpr const char* resourceName = "ZRBResLegacy/StonemanX100/StonemanCab.wav";

    StonemanCabConvolver() = default;
    ~StonemanCabConvolver();

    StonemanCabConvolver(const StonemanCabConvolver&) = delete;
    StonemanCabConvolver& operator=(const StonemanCabConvolver&) = delete;

    void init();
    void release();
    void setSampleRate(int irLength, float rate);
    void setMaxBlockSize(int n);
    void reset() { convolver.reset(); }
    // n ≤ the maximum block size; in may equal out.
    void process(const float* in, float* out, int n) { convolver.process(in, out, n); }

    bool isReady() const { return ready; }
    const SharedTables::DiskRawIRHandle& handle() const { return ir; }

private:
    bool ready = false;
    float fs = 0.0f;
    int maxBlockSize = 0;
    int irLength = 0;
    SharedTables::DiskRawIRHandle ir = nullptr;
    NonUniformConvolver convolver;
};

} // namespace QN::ZRB::TK
