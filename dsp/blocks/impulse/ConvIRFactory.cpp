/*
 * Turns a named response into a Convolver by checking the rate, loading one channel, fitting its
 * rate and length, and fading its end before the samples are partitioned. A failed stage prints a
 * diagnostic line and returns null. The caller holds the Convolver until it goes back through
 * destroy.
 */
#include "dsp/blocks/impulse/ConvIRFactory.h"

#include "dsp/blocks/impulse/IrChannelLoader.h"
#include "dsp/blocks/impulse/IrShaping.h"

#include "dsp/blocks/convolution/Convolver.h"

namespace QN::ZRB::TK::SharedTables
{

Convolver* ConvIRFactory::create(const ConvIRRequest& request)
{
    // Written as a negated range test so that a NaN rate, which fails both comparisons, is refused
    // too.
    if (!(request.sampleRate >= lowestIrRate && request.sampleRate <= highestIrRate))
    {
        reportUnusableIr(request.name, "unusable requested rate");
        return nullptr;
    }
    IrChannel ir;
    if (!loadIrChannel(request.name, request.channel, ir)) return nullptr;
    const auto frames = static_cast<int32_t>(ir.samples.size());
    std::vector<float> samples;
    int32_t length = request.length;
    if (request.sampleRate != ir.sampleRate)
    {
        const auto converted =
            static_cast<int32_t>(request.sampleRate * static_cast<float>(frames) / ir.sampleRate);
        length = length >= 1 ? length : converted;
        samples = convertIrRate(ir.samples, ir.sampleRate, request.sampleRate, length);
    }
    else
    {
        length = length >= 1 ? length : frames;
        samples = std::move(ir.samples);
        samples.resize(static_cast<std::size_t>(std::max(length, 0)), 0.0f);
    }
    if (length < 1)
    {
        reportUnusableIr(request.name, "no samples at the requested rate");
        return nullptr;
    }
    // The fade length truncates: a fade of 0.25 on 1001 samples gives 250, starting at sample 751.
    const auto faded = static_cast<int32_t>(request.fade * static_cast<float>(length));
    fadeOutIr(samples, length - faded, faded);
    constexpr int maxBlockSize = 64;
    return new Convolver(samples.data(), length, request.zeroLatency, maxBlockSize);
}

void ConvIRFactory::destroy(Convolver* product)
{
    delete product;
}

} // namespace QN::ZRB::TK::SharedTables
