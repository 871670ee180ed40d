/*
 * Orders the two request types for the registry's map and forwards acquire and release to the
 * registry of the matching family. Both factory headers are included here because the registry
 * creates its factory with make_unique, which needs the complete type.
 */
#include "dsp/blocks/tables/SharedTables.h"

#include "dsp/blocks/impulse/ConvIRFactory.h"
#include "dsp/blocks/impulse/DiskRawIRFactory.h"

#include <tuple>

namespace QN::ZRB::TK::SharedTables
{

bool ConvIRRequest::operator<(const ConvIRRequest& other) const
{
    // The first request to arrive fixes zeroLatency and fade for every later holder of the entry.
    return std::tie(name, sampleRate, length, channel) <
           std::tie(other.name, other.sampleRate, other.length, other.channel);
}

bool DiskRawIRRequest::operator<(const DiskRawIRRequest& other) const
{
    // Here fade is part of the key, so two fades make two products.
    return std::tie(name, sampleRate, length, fade, channel) <
           std::tie(other.name, other.sampleRate, other.length, other.fade, other.channel);
}

void acquireConvIR(const ConvIRRequest& request, ConvIRHandle& handle)
{
    SharedTableRegistry<ConvIRTypes>::acquire(request, handle);
}

void releaseConvIR(ConvIRHandle& handle)
{
    SharedTableRegistry<ConvIRTypes>::release(handle);
}

void acquireDiskRawIR(const DiskRawIRRequest& request, DiskRawIRHandle& handle)
{
    SharedTableRegistry<DiskRawIRTypes>::acquire(request, handle);
}

void releaseDiskRawIR(DiskRawIRHandle& handle)
{
    SharedTableRegistry<DiskRawIRTypes>::release(handle);
}

} // namespace QN::ZRB::TK::SharedTables
