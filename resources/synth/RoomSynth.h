#pragma once

#include "resources/synth/Manifest.h"

#include <vector>

namespace Resources
{

// A room reverb: after `predelay` ms a few early reflections, then a dense tail whose lows decay to -60 dB
// in `decay` seconds and whose highs in `highdecay` seconds. Unit energy.
std::vector<double> roomResponse(const ManifestItem& item, double fs, std::size_t n);

} // namespace Resources
