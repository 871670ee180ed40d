#pragma once

namespace QN::ZRB::TK
{

/** Float array kernels of the convolution blocks. Pointers need no alignment; compiled for the host's
    widest vector unit where the processor has one. */

/** dst[i] += src[i]. */
void addTo(float* dst, const float* src, int count);
/** dst[i] += src[i]·factor. */
void addScaled(float* dst, const float* src, float factor, int count);
/** buffer[i] *= factor. */
void multiplyBy(float* buffer, float factor, int count);
/** dst[i] = src[i]·factor. */
void copyScaled(float* dst, const float* src, float factor, int count);
/** Direct FIR: out[i] = Σ_j history[i + j]·reversedTaps[j] for i < n, j < tapCount. */
void directFir(const float* history, const float* reversedTaps, int tapCount, float* out, int n);

} // namespace QN::ZRB::TK
