#pragma once

#include "resources/synth/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Resources
{

// One synthesised response, mono, at its sample rate.
struct BuiltResource
{
    std::string name;
    std::vector<float> samples;
    uint32_t sampleRate = 0;
};

// The resource names a manifest item stands for: a cabinet's pieces (impedance, the four microphone
// placements, the tweeter when it has one), otherwise the item's own name.
std::vector<std::string> resourceNames(const ManifestItem& item);

// Synthesises every resource of the manifest. Throws std::runtime_error on an unknown kind, a bad value or
// a name listed twice.
std::vector<BuiltResource> buildResources(const std::vector<ManifestItem>& items);

} // namespace Resources
