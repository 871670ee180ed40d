/*
 * Sends each block down two parallel paths, a plain delay and the quadrature filter, then joins
 * them sample by sample into a level, a gain and an output. The knob setters only move targets,
 * which process approaches through the smoothers one step per sample. Both paths write to buffers
 * sized by setMaxBlockSize, so that call and prepare, which sets the delay and the taps, must come
 * before process.
 */
#include "dsp/effects/dynamics/HaldenHoldfastKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/units/CompressorCore.h"

#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
// The quadrature taps: zero at even positions and at 63, antisymmetric about 32.
constexpr float quadratureTaps[HaldenHoldfastKernel::tapCount] = {
    0, -3.8144119e-06f, 0, -0.0001029711f, 0, -0.00047662359f, 0, -0.001307979f,
    0, -0.002782438f,   0, -0.0050927312f, 0, -0.0084497118f,  0, -0.01310337f,
    0, -0.01938316f,    0, -0.027777711f,  0, -0.039103109f,   0, -0.05489593f,
    0, -0.078478888f,   0, -0.1185796f,    0, -0.20741311f,    0, -0.63571298f,
    0, 0.63255602f,     0, 0.2043179f,     0, 0.1156055f,      0, 0.075680546f,
    0, 0.052321009f,    0, 0.036790472f,   0, 0.02575592f,     0, 0.01766932f,
    0, 0.01170253f,     0, 0.007354612f,   0, 0.0042841751f,   0, 0.0022300519f,
    0, 0.00097144942f,  0, 0.00030733101f, 0, 4.595521e-05f,   0, 0};
constexpr float glideMs = 20.0f;
} // namespace

void HaldenHoldfastKernel::prepare()
{
    inPhaseDelay.allocate(latency);
    inPhaseDelay.setDelay(latency);
    quadratureFilter.init(tapCount);
    quadratureFilter.setTaps(quadratureTaps, tapCount);
    thresholdSmoother.setTime(glideMs);
    makeupSmoother.setTime(glideMs);
    // The targets have to be computed before the snap, or the smoothers would start from stale
    // values and glide during the first block.
    updateTargets();
    thresholdSmoother.snapToTarget();
    makeupSmoother.snapToTarget();
    amount = 1.0f;
    detector.setAttack(0.5f);
    detector.setRelease(100.0f);
    markPrepared();
}

void HaldenHoldfastKernel::release()
{
    inPhaseDelay.release();
    quadratureFilter.release();
    inPhaseBuffer.init();
    quadratureBuffer.init();
    thresholdSmoother.release();
    makeupSmoother.release();
    markReleased();
}

void HaldenHoldfastKernel::reset()
{
    detector.envelope = 0.0f;
    gain = 1.0f;
    inPhaseDelay.clear();
    quadratureFilter.reset();
    // The knob settings survive a reset; only a glide in progress is cut short.
    thresholdSmoother.snapToTarget();
    makeupSmoother.snapToTarget();
}

void HaldenHoldfastKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    thresholdSmoother.setSampleRate(fs);
    makeupSmoother.setSampleRate(fs);
    detector.setSampleRate(fs);
}

void HaldenHoldfastKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    quadratureFilter.setMaxBlockSize(frames);
    allocateSampleBuffer(inPhaseBuffer, frames);
    allocateSampleBuffer(quadratureBuffer, frames);
}

void HaldenHoldfastKernel::setOutput(float x)
{
    output = x;
    updateTargets();
}

void HaldenHoldfastKernel::setCompression(float x)
{
    compression = x;
    updateTargets();
}

void HaldenHoldfastKernel::updateTargets()
{
    // At compression 0.5 the threshold is -25 dB, about 0.056 linear.
    thresholdSmoother.target = dbToGain(-50.0f * compression);
    // With both knobs at 0.5 the output term cancels the -10 dB and 40·0.5^1.6 leaves about 13.2
    // dB, a factor of 4.6. Compression must not be negative, as pow would then return NaN.
    makeupSmoother.target = dbToGain(40.0f * std::pow(compression, 1.6f) + 20.0f * output - 10.0f);
}

void HaldenHoldfastKernel::process(const float* in, float* out, int n)
{
    float* inPhase = inPhaseBuffer.data.get();
    float* quadrature = quadratureBuffer.data.get();
    // Both paths read the whole input before the loop writes any output, which is what lets in
    // equal out.
    inPhaseDelay.process(in, inPhase, n);
    quadratureFilter.process(in, quadrature, n);
    const float attack = detector.attackCoefficient, release = detector.releaseCoefficient, share = amount;
    float env = detector.envelope, g = gain;
    for (int i = 0; i < n; ++i)
    {
        const float threshold = thresholdSmoother.next(), makeup = makeupSmoother.next();
        const float magnitude = std::sqrt(inPhase[i] * inPhase[i] + quadrature[i] * quadrature[i]);
        env = EnvelopeFollower::follow(env, magnitude, attack, release);
        g = CompressorCore::gainFor(env, threshold, share);
        // Make-up stays out of g, so the published gain shows the reduction alone.
        out[i] = inPhase[i] * g * makeup;
    }
    detector.envelope = env;
    gain = g;
}
