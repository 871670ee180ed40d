/*
 * Carries a named resource through lookup, reading, WAV parsing and sample checks, and stops at
 * the first failed step with a reason on stderr. Later steps rely on earlier ones: the channel
 * index, frame count and rate are checked before the samples are read.
 */
#include "dsp/blocks/impulse/IrChannelLoader.h"

#include "dsp/blocks/impulse/IrWavReader.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/blocks/units/NonFinite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace QN::ZRB::TK::SharedTables
{

void reportUnusableIr(const std::string& name, const char* reason)
{
    std::fprintf(stderr, "SharedTables: no impulse response \"%s\": %s\n", name.c_str(), reason);
}

namespace
{
// Replaces NaN and infinite samples with 0 and prints one line with their number when there are any.
void replaceNonFinite(const std::string& name, std::vector<float>& samples)
{
    const int64_t replaced = QN::ZRB::TK::replaceNonFinite(samples.data(), samples.size());
    if (replaced > 0)
        std::fprintf(stderr,
                     "SharedTables: impulse response \"%s\": %lld non-finite samples replaced with 0\n",
                     name.c_str(), static_cast<long long>(replaced));
}
} // namespace

// The result counts only when true is returned: the loudness check comes after out is filled, so a
// response refused there leaves its samples and rate behind in out.
bool loadIrChannel(const std::string& name, int channel, IrChannel& out)
{
    VNK::Pak::ResourceLocation location;
    if (!VNK::Pak::locateResource(name, location))
    {
        reportUnusableIr(name, location.enciphered ? "stored enciphered, and there is no key" : "not found");
        return false;
    }
    std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
    if (!VNK::Pak::readResource(location, bytes))
    {
        reportUnusableIr(name, "cannot be read");
        return false;
    }
    IrWavReader reader;
    if (!reader.open(bytes))
    {
        reportUnusableIr(name, reader.failure());
        return false;
    }
    if (channel < 0 || channel >= reader.channelCount())
    {
        reportUnusableIr(name, "no such channel");
        return false;
    }
    if (reader.frameCount() < 1)
    {
        reportUnusableIr(name, "no samples");
        return false;
    }
    // The negation also refuses a NaN rate.
    if (!(reader.sampleRate() >= lowestIrRate && reader.sampleRate() <= highestIrRate))
    {
        reportUnusableIr(name, "unusable sample rate");
        return false;
    }
    out.sampleRate = reader.sampleRate();
    out.samples.assign(static_cast<std::size_t>(reader.frameCount()), 0.0f);
    reader.readChannel(channel, out.samples.data(), reader.frameCount());
    // Must run before the loudness test: an infinite sample would otherwise fail the whole
    // response, and a NaN, for which the comparison is false, would pass it unnoticed.
    replaceNonFinite(name, out.samples);
    // A magnitude of exactly 16 still passes.
    if (std::any_of(out.samples.begin(), out.samples.end(),
                    [](float x) { return std::fabs(x) > loudestIrSample; }))
    {
        reportUnusableIr(name, "samples beyond 16 (24 dB above full scale)");
        return false;
    }
    return true;
}

} // namespace QN::ZRB::TK::SharedTables
