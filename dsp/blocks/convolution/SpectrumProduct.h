#pragma once

namespace QN::ZRB::TK
{

/** Products of packed real spectra (the layout of RealFFT): floats [0] and [1] (DC and Nyquist) are two
    independent reals, every following pair one complex bin. `floatCount` is the transform size n. */

/** out = a × b. `out` may be `a` or `b`. */
void spectrumMultiply(float* out, const float* a, const float* b, int floatCount);
/** acc += a × b. */
void spectrumMultiplyAdd(float* acc, const float* a, const float* b, int floatCount);

/** acc += a × b over `floatCount` (even) floats read as interleaved complex values only. */
void complexMultiplyAdd(float* acc, const float* a, const float* b, int floatCount);

} // namespace QN::ZRB::TK
