/*
 * Loads one channel, takes its samples over as they are or converts their rate, then fades the
 * end. The product sits in a unique_ptr until the last line, so an early return frees it, and
 * destroy deletes what create handed out.
 */
#include "dsp/blocks/impulse/DiskRawIRFactory.h"

#include "dsp/blocks/impulse/IrChannelLoader.h"
#include "dsp/blocks/impulse/IrShaping.h"

namespace QN::ZRB::TK::SharedTables
{

DiskRawIR* DiskRawIRFactory::create(const DiskRawIRRequest& request)
{
    const bool keepsRate = request.sampleRate == 0.0f;
    if (!keepsRate && !(request.sampleRate >= lowestIrRate && request.sampleRate <= highestIrRate))
    {
        reportUnusableIr(request.name, "unusable requested rate");
        return nullptr;
    }
    IrChannel ir;
    if (!loadIrChannel(request.name, request.channel, ir)) return nullptr;
    const auto frames = static_cast<int32_t>(ir.samples.size());
    auto product = std::make_unique<DiskRawIR>();
    if (keepsRate || request.sampleRate == ir.sampleRate)
    {
        product->length = request.length >= 1 ? request.length : frames;
        product->sampleRate = ir.sampleRate;
        product->samples = std::move(ir.samples);
        product->samples.resize(static_cast<std::size_t>(product->length), 0.0f);
    }
    else
    {
        // Without a requested length the converted count truncates: 1001 frames taken from 48000
        // to 44100 Hz give 919.66, so 919 samples.
        product->length =
            request.length >= 1
                ? request.length
                : static_cast<int32_t>(request.sampleRate * static_cast<float>(frames) / ir.sampleRate);
        product->sampleRate = request.sampleRate;
        product->samples = convertIrRate(ir.samples, ir.sampleRate, request.sampleRate, product->length);
    }
    if (product->length < 1)
    {
        reportUnusableIr(request.name, "no samples at the requested rate");
        return nullptr;
    }
    // Here the untouched part truncates and the fade takes the remainder: a fade of 0.25 on 10
    // samples keeps 7 and fades 3.
    const auto kept = static_cast<int32_t>((1.0f - request.fade) * static_cast<float>(product->length));
    fadeOutIr(product->samples, kept, product->length - kept);
    return product.release();
}

void DiskRawIRFactory::destroy(DiskRawIR* product)
{
    delete product;
}

} // namespace QN::ZRB::TK::SharedTables
