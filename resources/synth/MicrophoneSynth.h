#pragma once

#include "resources/synth/Manifest.h"

#include <vector>

namespace Resources
{

// A microphone's colouration from its kind ("dynamic", "condenser", "ribbon", "tube") and diaphragm
// ("small", "large"); optional presence, lowcut and highcut values (Hz) move the kind's defaults.
// Unity gain at 1 kHz.
std::vector<double> microphoneResponse(const ManifestItem& item, double fs, std::size_t n);

} // namespace Resources
