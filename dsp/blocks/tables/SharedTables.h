#pragma once

#include "dsp/blocks/tables/SharedTableRegistry.h"

#include <string>
#include <vector>

namespace QN::ZRB::TK
{
class Convolver;
}

namespace QN::ZRB::TK::SharedTables
{

// A response prepared for convolution. Requests that differ only in zeroLatency or fade share one entry.
struct ConvIRRequest
{
    ConvIRRequest(std::string irName, bool zeroLatencyKind, int32_t channelIndex, int32_t wantedLength,
                  float wantedRate, float fadeFraction)
        : name(std::move(irName)), sampleRate(wantedRate), zeroLatency(zeroLatencyKind),
          channel(channelIndex), length(wantedLength), fade(fadeFraction)
    {
    }

    std::string name;
    float sampleRate;
    bool zeroLatency;
    int32_t channel;
    int32_t length; // below 1: the whole converted response
    float fade;     // fraction of the length faded out at the end

    bool operator<(const ConvIRRequest& other) const;
};

// A response as plain samples.
struct DiskRawIRRequest
{
    DiskRawIRRequest(std::string irName, int32_t wantedLength, int32_t channelIndex, float wantedRate,
                     float fadeFraction)
        : name(std::move(irName)), sampleRate(wantedRate), length(wantedLength), fade(fadeFraction),
          channel(channelIndex)
    {
    }

    std::string name;
    float sampleRate; // 0 keeps the file's rate
    int32_t length;   // below 1: the whole file
    float fade;
    int32_t channel;

    bool operator<(const DiskRawIRRequest& other) const;
};

struct DiskRawIR
{
    std::vector<float> samples;
    int32_t length = 0;
    float sampleRate = 0.0f; // the rate of the samples
};

class ConvIRFactory;
class DiskRawIRFactory;

struct ConvIRTypes
{
    using Request = ConvIRRequest;
    using Product = Convolver;
    using Factory = ConvIRFactory;
};

struct DiskRawIRTypes
{
    using Request = DiskRawIRRequest;
    using Product = DiskRawIR;
    using Factory = DiskRawIRFactory;
};

using ConvIRHandle = SharedTableEntry<ConvIRTypes>*;
using DiskRawIRHandle = SharedTableEntry<DiskRawIRTypes>*;

// The handle becomes the shared entry for the request; release gives the reference back and nulls the
// handle (a null handle is ignored). Never called on the audio thread.
void acquireConvIR(const ConvIRRequest& request, ConvIRHandle& handle);
void releaseConvIR(ConvIRHandle& handle);
void acquireDiskRawIR(const DiskRawIRRequest& request, DiskRawIRHandle& handle);
void releaseDiskRawIR(DiskRawIRHandle& handle);

} // namespace QN::ZRB::TK::SharedTables
