#pragma once

#include "dsp/blocks/rate/ResamplingBuffer.h"

#include <vector>

namespace QN::ZRB::TK
{

class GrainAnalyzer;

// Lays the newest complete grain of its analyzer down again every output
// period (the grain spacing), which sets the output pitch: grains repeat when
// the input period is longer than the spacing and are skipped when it is
// shorter. Grains are laid at a whole number of work samples and the work
// buffer is resampled by the small remaining ratio, so the spacing can be
// fractional.
class GrainSynthesizer
{
public:
    explicit GrainSynthesizer(int blockSize);

    void setBlockSize(int n);
    void reset();
    void setAnalyzer(GrainAnalyzer* a) { analyzer = a; }
    // Output period in samples; applied at the next grain.
    void setGrainSpacing(float x);
    void process(float* out, int n);

    int hop() const { return hopSize; }
    float resamplerStep() const { return resampler.currentStep(); }

    static constexpr int slotCount = 256;

private:
    struct Slot
    {
        int grain = 0;
        int offset = -1; // -1: finished
    };

    int countdown = 0;
    int hopSize = 200;
    GrainAnalyzer* analyzer = nullptr;
    ResamplingBuffer resampler;
    std::vector<float> work;
    std::vector<Slot> slots;
    int readIndex = 0;
    int writeIndex = -1;
};

} // namespace QN::ZRB::TK
