#pragma once

#include "resources/synth/Manifest.h"

#include <vector>

namespace Resources
{

// A fixed equaliser: optional `highpass` and `lowpass` corners (Hz) and `peaks`, a comma-separated list of
// frequency:gain-dB:Q bands.
std::vector<double> equaliserResponse(const ManifestItem& item, double fs, std::size_t n);

} // namespace Resources
