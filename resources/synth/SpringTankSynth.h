#pragma once

#include "resources/synth/Manifest.h"

#include <vector>

namespace Resources
{

// A spring reverb tank: `springs` springs in parallel between two transducers, each a feedback loop of its
// transit delay (`transit`, ms, for the first spring; the others are longer), a chain of allpass sections
// that disperses the wave (`dispersion`, the sections' coefficient) and a damping low-pass, with the loop
// gain set for a 60 dB decay in `decay` seconds. Unit energy.
std::vector<double> springTankResponse(const ManifestItem& item, double fs, std::size_t n);

} // namespace Resources
