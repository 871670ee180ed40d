/*
 * Runs real transforms through two in-place FFTW plans that the constructor makes once on scratch.
 * forward and inverse work directly on a suitably aligned buffer and otherwise go through scratch,
 * which is why one instance cannot serve two threads at once. The aligned variants convert between
 * FFTW's n + 2 float layout and the packed one.
 */
#include "dsp/blocks/convolution/RealFFT.h"

#include "dsp/blocks/convolution/VectorOps.h"

#include <cstring>
#include <fftw3.h>
#include <mutex>

namespace QN::ZRB::TK
{

namespace
{

/** FFTW's planner is not thread-safe, and plans are made on several loading threads. */
std::mutex& plannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

/** Spectrum in FFTW's half-complex order (DC at 0, Nyquist at n) to the packed order and back. */
void toPacked(float* buffer, std::uint32_t n)
{
    // DC and Nyquist of a real signal have no imaginary part, so Nyquist fits where DC's zero was.
    buffer[1] = buffer[n];
}

void fromPacked(float* buffer, std::uint32_t n)
{
    // Nyquist must be moved out before its place is zeroed as DC's imaginary part.
    buffer[n] = buffer[1];
    buffer[n + 1] = 0.0f;
    buffer[1] = 0.0f;
}

} // namespace

RealFFT::RealFFT(int n)
    : scratch(n + 2), size(static_cast<std::uint32_t>(n)), halfSize(size / 2),
      inverseScale(1.0f / static_cast<float>(n))
{
    auto* data = scratch.data();
    auto* spectrum = reinterpret_cast<fftwf_complex*>(data);
    const std::lock_guard lock(plannerMutex());
    // FFTW_ESTIMATE chooses a plan without timing trial transforms, which keeps the time under the
    // lock short.
    forwardPlan = fftwf_plan_dft_r2c_1d(n, data, spectrum, FFTW_ESTIMATE);
    inversePlan = fftwf_plan_dft_c2r_1d(n, spectrum, data, FFTW_ESTIMATE);
}

RealFFT::~RealFFT()
{
    // Destroying a plan touches planner state too; in FFTW only execution may run concurrently.
    const std::lock_guard lock(plannerMutex());
    fftwf_destroy_plan(forwardPlan);
    fftwf_destroy_plan(inversePlan);
}

void RealFFT::forwardAligned(float* buffer)
{
    fftwf_execute_dft_r2c(forwardPlan, buffer, reinterpret_cast<fftwf_complex*>(buffer));
    toPacked(buffer, size);
}

void RealFFT::inverseAligned(float* buffer)
{
    fromPacked(buffer, size);
    fftwf_execute_dft_c2r(inversePlan, reinterpret_cast<fftwf_complex*>(buffer), buffer);
    // FFTW does not normalise: forward followed by inverse would return the signal times n.
    multiplyBy(buffer, inverseScale, static_cast<int>(size));
}

void RealFFT::forward(float* buffer)
{
    // A plan may run on another array only if that array is aligned like the one it was planned
    // on.
    if (fftwf_alignment_of(buffer) == 0)
    {
        // FFTW's half-complex order uses the two slack floats; they are given back as they were.
        const float slack[2] = {buffer[size], buffer[size + 1]};
        forwardAligned(buffer);
        buffer[size] = slack[0];
        buffer[size + 1] = slack[1];
        return;
    }
    auto* work = scratch.data();
    // Only n floats travel each way, so the caller's slack is never touched on this path.
    std::memcpy(work, buffer, sizeof(float) * size);
    forwardAligned(work);
    std::memcpy(buffer, work, sizeof(float) * size);
}

void RealFFT::inverse(float* buffer)
{
    if (fftwf_alignment_of(buffer) == 0)
    {
        const float slack[2] = {buffer[size], buffer[size + 1]};
        inverseAligned(buffer);
        buffer[size] = slack[0];
        buffer[size + 1] = slack[1];
        return;
    }
    auto* work = scratch.data();
    std::memcpy(work, buffer, sizeof(float) * size);
    inverseAligned(work);
    std::memcpy(buffer, work, sizeof(float) * size);
}

} // namespace QN::ZRB::TK
