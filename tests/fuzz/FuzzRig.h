#pragma once

// The default rig of the fuzz targets that play through the rig engine, made once, as the render command
// composes it.
#include "cli/RigRender.h"

#include <algorithm>
#include <cmath>

namespace fuzzrig
{
constexpr double rate = 48000.0;
constexpr int block = 256;

inline DspBridge& defaultRig()
{
    static const auto rig = []
    {
        auto r = cli::makeOfflineRig(rate, block);
        r->applyDefaultModels(DspBridge::defaultModels(), true);
        return r;
    }();
    return *rig;
}

inline bool allFinite(const float* samples, int count)
{
    return std::all_of(samples, samples + count, [](float x) { return std::isfinite(x); });
}
} // namespace fuzzrig
