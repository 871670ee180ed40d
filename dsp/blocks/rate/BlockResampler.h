#pragma once

namespace QN::ZRB::TK
{

// Stretches or squeezes each block of m input samples to exactly n output samples by Catmull-Rom
// interpolation, carrying the last three input samples between blocks; the output lags the input by two
// input samples and consecutive blocks join without a seam.
class BlockResampler
{
public:
    void reset();

    // Reads m >= 3 samples from in, writes n samples to out.
    void process(const float* in, int m, float* out, int n);

private:
    float h0 = 0.0f;
    float h1 = 0.0f;
    float h2 = 0.0f;
};

} // namespace QN::ZRB::TK
