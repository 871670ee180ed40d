#include "dsp/amps/high-gain/ConvolverRateStage.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Linear-phase low-passes found by linear programming: the centre coefficient and its seven neighbours on
// either side held to their five-decimal values, the passband within 0.01 dB, the response falling
// monotonically through the transition levels to within 0.02 dB of each, the stopband peak as low as those
// constraints allow. Both end in zeros up to their stored length.
// FIR H: 125 taps about coefficient 62, flat to 0.23 of its rate, -7.1 dB at 0.25, -63.6 dB at 0.27, below
// -100 dB from 0.3.
constexpr std::array<float, ConvolverRateStage::halfbandTaps> halfbandCoefficients = {
    3.517459e-07f, -4.7691014e-05f, -0.00014066619f, -0.0001542422f, -2.2355469e-05f, 7.521188e-05f,
    -2.2453678e-05f, -0.00010246615f, 5.2870797e-05f, 0.000153471f, -8.488e-05f, -0.00022052613f,
    0.00014098955f, 0.00034965877f, -0.00016022768f, -0.00047294426f, 0.0002105288f, 0.0006476805f,
    -0.00026029878f, -0.0008633376f, 0.00032332406f, 0.0011588689f, -0.00031600773f, -0.001373954f,
    0.00049881946f, 0.0018299181f, -0.00057937606f, -0.002328329f, 0.0006648062f, 0.0029104217f,
    -0.0007644622f, -0.0036122878f, 0.00085080427f, 0.0044133277f, -0.0009748721f, -0.005393936f,
    0.0010798309f, 0.006536178f, -0.0011971409f, -0.0078952955f, 0.00131483f, 0.009509209f, -0.0014582811f,
    -0.0115059f, 0.00152605f, 0.013862532f, -0.001626885f, -0.01680347f, 0.001729686f, 0.020581057f,
    -0.0018048424f, -0.025629824f, 0.0016976799f, 0.032376263f, -0.0019638264f, -0.0431555f, 0.0020355f,
    0.0619945f, -0.0020845f, -0.105102286f, 0.0021061269f, 0.3179745f, 0.4978855f, 0.3179745f, 0.0021061269f,
    -0.105102286f, -0.0020845f, 0.0619945f, 0.0020355f, -0.0431555f, -0.0019638264f, 0.032376263f,
    0.0016976799f, -0.025629824f, -0.0018048424f, 0.020581057f, 0.001729686f, -0.01680347f, -0.001626885f,
    0.013862532f, 0.00152605f, -0.0115059f, -0.0014582811f, 0.009509209f, 0.00131483f, -0.0078952955f,
    -0.0011971409f, 0.006536178f, 0.0010798309f, -0.005393936f, -0.0009748721f, 0.0044133277f,
    0.00085080427f, -0.0036122878f, -0.0007644622f, 0.0029104217f, 0.0006648062f, -0.002328329f,
    -0.00057937606f, 0.0018299181f, 0.00049881946f, -0.001373954f, -0.00031600773f, 0.0011588689f,
    0.00032332406f, -0.0008633376f, -0.00026029878f, 0.0006476805f, 0.0002105288f, -0.00047294426f,
    -0.00016022768f, 0.00034965877f, 0.00014098955f, -0.00022052613f, -8.488e-05f, 0.000153471f,
    5.2870797e-05f, -0.00010246615f, -2.2453678e-05f, 7.521188e-05f, -2.2355469e-05f, -0.0001542422f,
    -0.00014066619f, -4.7691014e-05f, 3.517459e-07f, 0.0f, 0.0f, 0.0f};

// FIR Q: 31 taps about coefficient 15, flat to 0.1 of its rate, -12.4 dB at 0.2, -32.8 dB at 0.23, below
// -73 dB from 0.25.
constexpr std::array<float, ConvolverRateStage::quarterbandTaps> quarterbandCoefficients = {
    -0.000438175f, -0.00022219367f, 0.001589036f, 0.0031517306f, 2.4503222e-05f, -0.007467571f,
    -0.009002417f, 0.0051131966f, 0.0240655f, 0.017832866f, -0.0255955f, -0.0644945f, -0.026132246f,
    0.1149745f, 0.2857245f, 0.3629055f, 0.2857245f, 0.1149745f, -0.026132246f, -0.0644945f, -0.0255955f,
    0.017832866f, 0.0240655f, 0.0051131966f, -0.009002417f, -0.007467571f, 2.4503222e-05f, 0.0031517306f,
    0.001589036f, -0.00022219367f, -0.000438175f, 0.0f};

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
    return halfbandCoefficients;
}

const std::array<float, ConvolverRateStage::quarterbandTaps>& ConvolverRateStage::quarterbandFilter()
{
    return quarterbandCoefficients;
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
