/*
 * Runs the shared out-of-place plans on packed buffers, with spectrum as the scratch between the
 * packed layout and FFTW's. Both directions overwrite that scratch, and signal too when the
 * caller's buffer lacks the plans' alignment, so nothing carries over between calls.
 */
#include "dsp/blocks/fft/RealFFT.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/fft/FftPlanner.h"

#include <cstring>
#include <fftw3.h>

namespace QN::ZRB::TK
{

namespace
{

fftwf_complex* asComplex(float* p)
{
    return reinterpret_cast<fftwf_complex*>(p);
}

} // namespace

RealFFT::RealFFT(int n)
    : spectrum(n + 2), signal(n + 2), size(static_cast<std::uint32_t>(n)), halfSize(size / 2),
      inverseScale(1.0f / static_cast<float>(n))
{
    const FftPlanner::Plans plans = FftPlanner::plansFor(n);
    forwardPlan = plans.forward;
    inversePlan = plans.inverse;
}

bool RealFFT::isPlanAligned(float* buffer)
{
    // signal stands for the buffers the plans were made on, since both are AlignedBuffers.
    return fftwf_alignment_of(buffer) == fftwf_alignment_of(signal.data());
}

void RealFFT::forward(float* buffer)
{
    // Covers bins 1 to n/2 - 1: for n = 8, the six floats s[2] to s[7].
    const auto bytes = sizeof(float) * (size - 2);
    float* s = spectrum.data();
    if (isPlanAligned(buffer))
        fftwf_execute_dft_r2c(forwardPlan, buffer, asComplex(s));
    else
    {
        std::memcpy(signal.data(), buffer, sizeof(float) * size);
        fftwf_execute_dft_r2c(forwardPlan, signal.data(), asComplex(s));
    }
    // FFTW's order has the real Nyquist bin at n and zero imaginary parts at 1 and n + 1.
    buffer[0] = s[0];
    buffer[1] = s[size];
    std::memcpy(buffer + 2, s + 2, bytes);
}

void RealFFT::inverse(float* buffer)
{
    float* s = spectrum.data();
    // FFTW's transforms are unnormalised, so a round trip would grow by n; scaling here makes
    // inverse undo forward.
    s[0] = buffer[0] * inverseScale;
    s[1] = 0.0f;
    s[size] = buffer[1] * inverseScale;
    s[size + 1] = 0.0f;
    copyScaled(s + 2, buffer + 2, inverseScale, static_cast<int>(size) - 2);
    if (isPlanAligned(buffer))
        fftwf_execute_dft_c2r(inversePlan, asComplex(s), buffer);
    else
    {
        fftwf_execute_dft_c2r(inversePlan, asComplex(s), signal.data());
        std::memcpy(buffer, signal.data(), sizeof(float) * size);
    }
}

} // namespace QN::ZRB::TK
