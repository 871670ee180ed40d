/*
 * Designs a windowed-sinc low-pass and hands it to a partitioned convolver that does the
 * filtering. init fixes the tap count and cutoff, which setSampleRate needs to compute the
 * coefficients, so the filter can only run after both.
 */
#include "dsp/blocks/convolution/SincLowpassFir.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace QN::ZRB::TK
{

SincLowpassFir::~SincLowpassFir()
{
    // Skips the release when init never ran or release was already called.
    if (ready) release();
}

void SincLowpassFir::design(float* taps, int count, float cutoff, float sampleRate)
{
    const double pi = std::numbers::pi;
    const double omega = 2.0 * pi * cutoff / sampleRate;
    const int middle = count / 2;
    for (int i = 0; i < count; ++i)
    {
        const double k = i - middle;
        // At the centre the quotient would be 0 / 0; its limit is omega / pi, for 1000 Hz at 48000
        // Hz about 0.0417.
        const double sinc = i == middle ? 2.0 * cutoff / sampleRate : std::sin(omega * k) / (pi * k);
        const double hann = 0.5 + 0.5 * std::cos(2.0 * pi * k / count);
        taps[i] = static_cast<float>(sinc * hann);
    }
}

void SincLowpassFir::init(int taps_, float cutoff_)
{
    taps = taps_;
    cutoff = cutoff_;
    convolver.plan(taps, 0);
    ready = true;
}

void SincLowpassFir::setMaxBlockSize(int n)
{
    maxBlock = n;
    convolver.setMaxBlockSize(n);
}

// Allocates a temporary and evaluates a sine and cosine for nearly every tap.
void SincLowpassFir::setSampleRate(float fs)
{
    sampleRate = fs;
    std::vector<float> coefficients(static_cast<std::size_t>(taps));
    design(coefficients.data(), taps, cutoff, fs);
    convolver.setImpulse(coefficients.data(), taps);
    convolver.reset();
}

void SincLowpassFir::process(const float* in, float* out, int n)
{
    convolver.process(in, out, n);
}

// After taps − 1 zeros no earlier input contributes any more.
void SincLowpassFir::processSilence(float* buffer, int n)
{
    std::memset(buffer, 0, sizeof(float) * static_cast<std::size_t>(n));
    convolver.process(buffer, buffer, n);
}

void SincLowpassFir::reset()
{
    convolver.reset();
}

void SincLowpassFir::release()
{
    convolver.release();
    ready = false;
}

} // namespace QN::ZRB::TK
