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
/** Σ a[i]·b[i]. */
float dotProduct(const float* a, const float* b, int count);

} // namespace QN::ZRB::TK
