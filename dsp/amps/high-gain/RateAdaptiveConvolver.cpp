/*
 * Convolves with a stored response after fitting the response, and for long ones also the rate of
 * the convolution, to the engine's rate. A new response or engine rate ends in update, which picks
 * the stage's factor and then loads the response as given or resampled. process follows that
 * choice: straight convolution at factor 1, otherwise decimate, convolve and interpolate through
 * the two reduced buffers.
 */
#include "dsp/amps/high-gain/RateAdaptiveConvolver.h"

#include "dsp/blocks/impulse/IrResampler.h"

#include <algorithm>
#include <bit>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int resamplerTaps = 128, resamplerZeroCrossings = 64;
} // namespace

void RateAdaptiveConvolver::prepare()
{
    convolver.plan(0, 0);
    stage.prepare();
}

void RateAdaptiveConvolver::release()
{
    convolver.release();
    stage.release();
    impulse = {};
    resampled = {};
    reducedIn = {};
    reducedOut = {};
}

void RateAdaptiveConvolver::setImpulse(const float* samples, int length, int preZeros_, int postZeros_,
                                       float impulseRate_)
{
    impulse.assign(samples, samples + length);
    preZeros = preZeros_;
    postZeros = postZeros_;
    impulseRate = impulseRate_;
    update();
}

void RateAdaptiveConvolver::setSampleRate(float rate_)
{
    rate = rate_;
    update();
}

void RateAdaptiveConvolver::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    reducedIn.assign(size_t(n), 0.0f);
    reducedOut.assign(size_t(n), 0.0f);
    convolver.setMaxBlockSize(n);
    stage.setMaxBlockSize(n);
}

void RateAdaptiveConvolver::reset()
{
    convolver.reset();
    stage.reset();
}

void RateAdaptiveConvolver::update()
{
    if (rate == 0.0f || impulse.empty()) return;
    const bool longResponse = int(impulse.size()) > shortResponse;
    // A 2048-sample response at 44.1 kHz in an engine at 96 kHz gives factor 2, since 96 >= 88.2,
    // and a target of 48 kHz, so it is still resampled. One at 48 kHz in an engine at 192 kHz
    // gives factor 4 and a target of exactly 48 kHz, so it loads as given.
    const int factor = !longResponse ? 1 : rate >= 4.0f * impulseRate ? 4 : rate >= 2.0f * impulseRate ? 2 : 1;
    stage.setFactor(factor);
    const float target = rate / float(stage.getFactor());
    if (target == impulseRate)
    {
        load(impulse.data(), int(impulse.size()));
        processingRate = impulseRate;
    }
    else
    {
        resampleTo(target);
        processingRate = target;
    }
}

void RateAdaptiveConvolver::load(const float* taps, int count)
{
    convolver.release();
    convolver.plan(count, 0);
    convolver.setMaxBlockSize(maxBlockSize);
    convolver.setImpulse(taps, count);
}

// The response padded with its zeros and converted to `target`, into the smallest power of two of samples
// that holds it.
void RateAdaptiveConvolver::resampleTo(float target)
{
    const int count = int(impulse.size()) + preZeros + postZeros;
    // Truncates before rounding up: 2048 samples without padding, from 48 to 44.1 kHz, make
    // 1881.6, then 1881, then 2048. The max keeps at least one sample.
    const int size = int(std::bit_ceil(unsigned(std::max(1, int(double(count) * target / impulseRate)))));
    std::vector<float> padded(size_t(count), 0.0f);
    std::copy(impulse.begin(), impulse.end(), padded.begin() + preZeros);
    resampled.assign(size_t(size), 0.0f);
    TK::IrResampler resampler;
    resampler.init(count, resamplerTaps, resamplerZeroCrossings, impulseRate, target);
    resampler.process(padded.data(), count, resampled.data(), size);
    resampler.release();
    load(resampled.data(), size);
}

void RateAdaptiveConvolver::process(const float* in, float* out, int n)
{
    if (stage.getFactor() == 1)
    {
        convolver.process(in, out, n);
        return;
    }
    int reduced = n;
    stage.decimate(in, reducedIn.data(), reduced);
    // A short block may hold no kept sample, as with three of every four one-sample blocks at
    // factor 4. interpolate still runs then, because out needs its n samples and the stream
    // positions must move on.
    if (reduced > 0) convolver.process(reducedIn.data(), reducedOut.data(), reduced);
    stage.interpolate(reducedOut.data(), out, n);
}

} // namespace QN::ZRB::FX::VN3
