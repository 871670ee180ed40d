#include "dsp/effects/pitch/VarroOctoBlueKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
// The envelope response at its telling envelope values; a monotone cubic fills the grid between them.
constexpr double anchorEnvelopes[] = {0, 0.9, 1.8, 4.5, 9, 18, 27, 36, 45, 54, 63, 72, 81};
constexpr double anchorGains[] = {0.017032, 0.022136, 0.026463, 0.036518, 0.048056, 0.062936, 0.073136,
                                  0.081107, 0.087795, 0.093666, 0.098990, 0.103939, 0.108635};

// A flip-flop: `level` toggles between 0 and 9 when its clock rises from `before` to `after`.
void toggleOnRise(float before, float after, float& level)
{
    if (after > before) level = VarroOctoBlueKernel::high - level;
}
} // namespace

const std::array<float, VarroOctoBlueKernel::curveSize>& VarroOctoBlueKernel::curveValues()
{
    static const std::array<float, curveSize> values = []
    {
        using namespace QN::ZRB::FX::VN3;
        const std::vector<double> grid = uniformGrid(0.0, curveTop, curveSize);
        std::vector<CurveAnchor> anchors;
        for (size_t k = 0; k < std::size(anchorEnvelopes); ++k)
            anchors.push_back({anchorEnvelopes[k], anchorGains[k]});
        return toFloatTable<curveSize>(monotoneCubic(anchors, grid));
    }();
    return values;
}

void VarroOctoBlueKernel::prepare()
{
    envelopeCurve.release();
    envelopeCurve.setTable(curveValues().data(), curveSize, 0.0f, curveTop, 0.0f, 0.0f);
    follower.activate();
    follower.setAttack(10.0f);
    follower.setRelease(60.0f);
    follower.outputGain = dbToGain(-10.0f);
    markPrepared();
}

void VarroOctoBlueKernel::release()
{
    envelopeCurve.release();
    follower.deactivate();
    markReleased();
}

void VarroOctoBlueKernel::reset()
{
    inputHighpass.clearState();
    inputLowpass.clearState();
    inputShelf.clearState();
    outputHighpass.clearState();
    outputLowpass.clearState();
    follower.envelope = 0.0f;
    triggerLevel = previousInput = oneOctaveLevel = twoOctaveLevel = 0.0f;
}

void VarroOctoBlueKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    bilinearFirstOrder(inputHighpass.b, inputHighpass.a, 0.0f, 1.0f, 62.831856f, 1.0f, hz);
    bilinearSecondOrder(inputLowpass.b, inputLowpass.a, 100.00001f * 6283.1855f * 6283.1855f, 0.0f, 0.0f,
                        39478420.0f, 12566.371f, 1.0f, hz);
    bilinearFirstOrder(inputShelf.b, inputShelf.a, 7.943283f * 832.39557f, 7.943283f, 4680.9043f, 1.0f, hz);
    const float w = 2.0f * std::numbers::pi_v<float> * prewarpFrequency(1500.0f, hz);
    bilinearFirstOrder(outputLowpass.b, outputLowpass.a, 1.41f * w, 0.0f, w, 1.0f, hz);
    designOutputHighpass();
    follower.setSampleRate(hz);
}

void VarroOctoBlueKernel::setOutput(float x)
{
    if (!storeIfChanged(outputSetting, x)) return;
    outputCube = x * x * x;
    designOutputHighpass();
}

void VarroOctoBlueKernel::setBlend(float x)
{
    if (!storeIfChanged(blendSetting, x)) return;
    blendGain = 0.3f + 0.7f * x;
    blendOther = otherShare(blendGain);
}

void VarroOctoBlueKernel::designOutputHighpass()
{
    bilinearFirstOrder(outputHighpass.b, outputHighpass.a, 0.0f, 2.5f * outputCube, 1000.0f, 3.0f,
                       sampleRate);
}

// The trigger, the dividers, the envelope gate and the blend run in one pass per sample.
void VarroOctoBlueKernel::process(const float* in, float* out, int n)
{
    processInSeries(in, out, n, inputHighpass, inputLowpass, inputShelf);
    const float g = blendGain, other = blendOther;
    float envelope = follower.envelope;
    for (int i = 0; i < n; ++i)
    {
        const float r = out[i];
        const float trigger = triggerLevel, oneOctave = oneOctaveLevel;
        if (r > threshold && previousInput < threshold)
            triggerLevel = high;
        else if (r < -threshold && previousInput > -threshold)
            triggerLevel = 0.0f;
        previousInput = r;
        toggleOnRise(trigger, triggerLevel, oneOctaveLevel);
        toggleOnRise(oneOctave, oneOctaveLevel, twoOctaveLevel);
        envelope = EnvelopeFollower::follow(envelope, std::fabs(r), follower.attackCoefficient,
                                            follower.releaseCoefficient);
        const float gate = envelopeCurve.lookup(envelope * follower.outputGain);
        out[i] = gate * (g * triggerLevel + other * twoOctaveLevel);
    }
    follower.envelope = envelope;
    processInSeries(out, out, n, outputHighpass, outputLowpass);
}
