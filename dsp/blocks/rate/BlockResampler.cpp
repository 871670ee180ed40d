/*
 * Evaluates a cubic at n evenly spaced positions over the kept history and the new block, then
 * keeps the block's last three samples as history for the next call.
 */
#include "dsp/blocks/rate/BlockResampler.h"

namespace QN::ZRB::TK
{

void BlockResampler::reset()
{
    h0 = h1 = h2 = 0.0f;
}

void BlockResampler::process(const float* in, int m, float* out, int n)
{
    // The virtual sequence h0, h1, h2, in[0], ..., in[m - 1].
    const auto at = [this, in](int i) { return i == 0 ? h0 : i == 1 ? h1 : i == 2 ? h2 : in[i - 3]; };
    for (int j = 0; j < n; ++j)
    {
        // With m = 4 and n = 8, j = 3 gives p = 1.5, halfway between h2 and in[0].
        const float p = static_cast<float>(m) * static_cast<float>(j) / static_cast<float>(n);
        const int c = static_cast<int>(p);
        const float t = p - static_cast<float>(c);
        const float x0 = at(c);
        const float x1 = at(c + 1);
        const float x2 = at(c + 2);
        const float x3 = at(c + 3);
        const float c1 = 0.5f * (x2 - x0);
        const float c2 = x0 - 2.5f * x1 + 2.0f * x2 - 0.5f * x3;
        const float c3 = 0.5f * (x3 - x0) + 1.5f * (x1 - x2);
        out[j] = x1 + t * (c1 + t * (c2 + t * c3));
    }
    // `in` is read again here, so `out` must not overlap it.
    h0 = in[m - 3];
    h1 = in[m - 2];
    h2 = in[m - 1];
}

} // namespace QN::ZRB::TK
