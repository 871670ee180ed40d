#include "dsp/amps/high-gain/ConvolverRateStage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
// A Kaiser-windowed sinc of `length` taps (odd) with its cutoff at `cutoff` of the rate, the rest of the
// array zero.
template <size_t Stored> std::array<float, Stored> kaiserLowpass(int length, double cutoff, double beta)
{
    std::array<float, Stored> taps{};
    const int centre = length / 2;
    const double window0 = std::cyl_bessel_i(0.0, beta);
    for (int k = 0; k < length; ++k)
    {
        const int n = k - centre;
        const double r = double(n) / centre;
        const double sinc = n == 0 ? 2.0 * cutoff : std::sin(2.0 * std::numbers::pi * cutoff * n) / (std::numbers::pi * n);
        taps[size_t(k)] = float(sinc * std::cyl_bessel_i(0.0, beta * std::sqrt(1.0 - r * r)) / window0);
    }
    return taps;
}

// Keeps the samples of in[0..n) at even positions of the stream, `phase` being the stream position of
// in[0] modulo 2; returns how many were kept.
int keepEven(const float* in, float* out, int n, int& phase)
{
    int kept = 0;
    for (int t = (phase & 1); t < n; t += 2)
        out[kept++] = in[t];
    phase = (phase + n) & 1;
    return kept;
}

// Writes n samples of a stream at twice the rate of in: gain times the next sample of in at even stream
// positions, zero between them; returns how many samples of in were read.
int stuffZeros(const float* in, float* out, int n, int& phase, float gain)
{
    int read = 0;
    for (int t = 0; t < n; ++t)
        out[t] = ((phase + t) & 1) == 0 ? gain * in[read++] : 0.0f;
    phase = (phase + n) & 1;
    return read;
}

void filter(TK::ConvolutionProcessor& p, const float* in, float* out, int n)
{
    if (n > 0) p.process(in, out, n);
}
} // namespace

const std::array<float, ConvolverRateStage::halfbandTaps>& ConvolverRateStage::halfbandFilter()
{
    static const auto taps = kaiserLowpass<halfbandTaps>(2 * halfbandDelay + 1, 0.2489425, 8.495);
    return taps;
}

const std::array<float, ConvolverRateStage::quarterbandTaps>& ConvolverRateStage::quarterbandFilter()
{
    static const auto taps = kaiserLowpass<quarterbandTaps>(2 * quarterbandDelay + 1, 0.181455, 6.01);
    return taps;
}

void ConvolverRateStage::prepare()
{
    halfband = std::make_unique<TK::Convolver>(halfbandFilter().data(), halfbandTaps, true, filterBlockSize);
    quarterband =
        std::make_unique<TK::Convolver>(quarterbandFilter().data(), quarterbandTaps, true, filterBlockSize);
    for (Direction* d : {&down, &up})
    {
        d->halfband.create();
        d->quarterband.create();
        d->halfband.setConvolver(halfband.get());
        d->quarterband.setConvolver(quarterband.get());
    }
    prepared = true;
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
}

void ConvolverRateStage::release()
{
    for (Direction* d : {&down, &up})
    {
        d->halfband.release();
        d->quarterband.release();
    }
    halfband.reset();
    quarterband.reset();
    first = {};
    second = {};
    prepared = false;
}

void ConvolverRateStage::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    first.assign(size_t(n), 0.0f);
    second.assign(size_t(n), 0.0f);
    if (!prepared) return;
    for (Direction* d : {&down, &up})
    {
        d->halfband.setMaxBlockSize(n);
        d->quarterband.setMaxBlockSize(n);
    }
    reset();
}

void ConvolverRateStage::setFactor(int f)
{
    if (f == factor) return;
    factor = f;
    reset();
}

int ConvolverRateStage::latency() const
{
    switch (factor)
    {
    case 2:
        return 2 * halfbandDelay;
    case 4:
        return 2 * quarterbandDelay + 2 * 2 * halfbandDelay; // FIR H runs at half the rate
    default:
        return 0;
    }
}

void ConvolverRateStage::reset()
{
    for (Direction* d : {&down, &up})
    {
        d->halfband.reset();
        d->quarterband.reset();
        d->fullPhase = d->halfPhase = 0;
    }
}

void ConvolverRateStage::decimate(const float* in, float* out, int& count)
{
    const int n = count;
    if (factor == 2)
    {
        filter(down.halfband, in, first.data(), n);
        count = keepEven(first.data(), out, n, down.fullPhase);
    }
    else if (factor == 4)
    {
        filter(down.quarterband, in, first.data(), n);
        const int half = keepEven(first.data(), second.data(), n, down.fullPhase);
        filter(down.halfband, second.data(), first.data(), half);
        count = keepEven(first.data(), out, half, down.halfPhase);
    }
    else
        std::copy(in, in + n, out);
}

void ConvolverRateStage::interpolate(const float* in, float* out, int n)
{
    if (factor == 2)
    {
        stuffZeros(in, first.data(), n, up.fullPhase, 2.0f);
        filter(up.halfband, first.data(), out, n);
    }
    else if (factor == 4)
    {
        const int half = (n + 1 - (up.fullPhase & 1)) / 2; // the even stream positions among the n
        stuffZeros(in, first.data(), half, up.halfPhase, 2.0f);
        filter(up.halfband, first.data(), second.data(), half);
        stuffZeros(second.data(), first.data(), n, up.fullPhase, 2.0f);
        filter(up.quarterband, first.data(), out, n);
    }
    else
        std::copy(in, in + n, out);
}

} // namespace QN::ZRB::FX::VN3
