#pragma once

#include <vector>

namespace QN::ZRB::TK
{

// Converts a buffer by the exact rational ratio of two integer rates with a Hann-windowed sinc kernel
// evaluated directly for every output sample. Used when impulse responses are (re)built, never on the
// audio thread. The result is not scaled: callers multiply by rateIn / rateOut to keep an impulse
// response's gain.
class RationalResampler
{
public:
    // Sizes the kernel table for zeroCrossings zero crossings per side at output rates up to rate.
    void init(int zeroCrossings, float rate);
    void release();
    bool isPrepared() const { return prepared; }

    // Writes outCount samples. Returns false, with out silent, when the ratio needs a longer kernel than
    // init sized (an output rate above the one given to init) or the resampler is not prepared.
    bool process(const float* in, int inCount, float* out, int outCount, float rateIn, float rateOut);

private:
    bool prepared = false;
    float rate = 0.0f;
    int zeroCrossings = 0;
    std::vector<float> table;
};

} // namespace QN::ZRB::TK
